#!/usr/bin/env python3
"""Writes the shipped language files data/Lang/<Language>.lng from the UTF-8 tables beside this
script (texts-*.txt).

A table holds one block per key:

    [0001] a note on where the text is shown
    it = Frasi interne
    de = Interne Sätze
    en = Built-in sentences
    es = Frases internas
    fr = Phrases internes

The Italian line is the text the translations are made from; it also makes Italian.lng, so that
Italian can be chosen again once another language is in use. Italian.lng gives the built-in
Italian texts of the tutor's main window (its message table and praise, read from
src/lessons/mainwindowtexts.cpp) as far as a language file can (the reader drops the blanks at
either end of a value), and the texts of the code both programs share (src/common/langtext.cpp). Lines starting with '#' are comments.

Every value is checked before anything is written: present for every language, not empty, no
blank at either end (the reader drops them), no quote pair around it (the reader drops that too),
at most 511 characters, encodable in Windows-1252, no German sharp s (Swiss spelling), the same
'&' accelerators as the Italian text, and a leading '-' with the blanks after it exactly as the
Italian text has them (the window title joins the level texts after the source text with it,
spaced alike in every language).

In French, the blank before ? ! : ; and » and after « is written as a no-break space, so a line
never starts with the mark.

Output: Windows-1252, CR LF, section [Strings] with InfoAuthor and MailAuthor first, then the
numbered keys in ascending order.

Usage: tools/lang/make_lng.py [--check] [output folder]   (default: data/Lang of the project)
--check writes nothing and fails when a shipped file differs from what the tables give.
"""
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = {"it": "Italian", "de": "German", "en": "English", "es": "Spanish", "fr": "French"}
MAX_LENGTH = 511
HEADER_KEYS = ("InfoAuthor", "MailAuthor")


def accelerators(text):
    """The '&' accelerators of a caption: single '&' not part of '&&', and the count of '&&'."""
    doubled = text.count("&&")
    single = len(re.findall(r"(?<!&)&(?!&)", text))
    return single, doubled


def read_tables(paths):
    blocks = {}
    errors = []
    for path in paths:
        name = os.path.basename(path)
        key = None
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip("\n")
                where = f"{name}:{number}"
                if not line.strip() or line.startswith("#"):
                    continue
                m = re.match(r"^\[([^\]]+)\]", line)
                if m:
                    key = m.group(1)
                    if key in blocks:
                        errors.append(f"{where}: key {key} appears twice")
                    if not (re.fullmatch(r"\d{4}", key) or key in HEADER_KEYS):
                        errors.append(f"{where}: {key} is not a four-digit key")
                    blocks[key] = {}
                    continue
                m = re.match(r"^(it|de|en|es|fr) = (.*)$", line)
                if not m or key is None:
                    errors.append(f"{where}: expected 'xx = text' inside a block: {line!r}")
                    continue
                lang, value = m.groups()
                if lang in blocks[key]:
                    errors.append(f"{where}: {key} has two '{lang}' lines")
                blocks[key][lang] = value
    return blocks, errors


def check(blocks):
    errors = []
    for key, texts in blocks.items():
        italian = texts.get("it")
        if italian is None:
            errors.append(f"{key}: no Italian text")
        for lang in LANGUAGES:
            value = texts.get(lang)
            where = f"{key} ({lang})"
            if value is None:
                errors.append(f"{where}: missing")
                continue
            if not value:
                errors.append(f"{where}: empty")
            if value != value.strip():
                errors.append(f"{where}: blank at the start or end")
            if len(value) > MAX_LENGTH:
                errors.append(f"{where}: {len(value)} characters, more than {MAX_LENGTH}")
            if len(value) >= 2 and value[0] == value[-1] and value[0] in "'\"":
                errors.append(f"{where}: enclosed in quotes, which the reader drops")
            if "\r" in value or "\n" in value or "\t" in value:
                errors.append(f"{where}: control character")
            try:
                value.encode("cp1252")
            except UnicodeEncodeError as e:
                errors.append(f"{where}: not in Windows-1252: {value[e.start:e.end]!r}")
            if lang == "de" and "ß" in value:
                errors.append(f"{where}: sharp s (Swiss German writes ss)")
            if italian is not None and key not in HEADER_KEYS and accelerators(value) != accelerators(italian):
                errors.append(f"{where}: '&' accelerators differ from the Italian text")
            if italian is not None and key not in HEADER_KEYS and dash(value) != dash(italian):
                errors.append(f"{where}: begins with {dash(value)!r} where the Italian text has {dash(italian)!r}")
    return errors


def dash(text):
    """A leading '-' and the blanks after it, or '' without one."""
    m = re.match(r"- *", text)
    return m.group(0) if m else ""


def c_strings(source, name):
    """The string literals of the C++ array `name` in source, in order, unescaped."""
    m = re.search(re.escape(name) + r"\{(.*?)\};", source, re.S)
    if not m:
        return None
    body = re.sub(r"//[^\n]*", "", m.group(1))
    escapes = {"r": "\r", "n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
    return [re.sub(r"\\(.)", lambda e: escapes.get(e.group(1), e.group(0)), lit)
            for lit in re.findall(r'"((?:[^"\\]|\\.)*)"', body)]


# How the main window's loader turns a key's text into a message-table entry (index: prefix,
# suffix), and, for entry 12, the ending the built-in text has instead of the loader's " <Enter>":
# the built-in text writes it "< Enter> ", which no language file can give, so the key's own text is
# what stands before it.
MESSAGE_FRAMES = {0: ("- ", " "), 13: ("\r\n", "")}
BUILTIN_ENTER = " < Enter> "


def builtin_italian(root):
    """Key -> built-in Italian text of the tutor's main window, as the language file must give it;
    the errors found on the way."""
    path = os.path.join(root, "src", "lessons", "mainwindowtexts.cpp")
    try:
        with open(path, encoding="utf-8") as f:
            source = f.read()
    except OSError as e:
        return {}, [f"{path}: {e.strerror}"]
    keys = c_strings(source, "kMessageKeys")
    texts = c_strings(source, "kDefaultMessages")
    strong = c_strings(source, "kStrongPraise")
    mild = c_strings(source, "kMildPraise")
    if not keys or not texts or len(keys) != len(texts) or not strong or not mild:
        return {}, [f"{path}: the built-in message table or praise could not be read"]
    expected, errors = {}, []

    def expect(key, text, where):
        if key in expected and expected[key] != text:
            errors.append(f"{where}: key {key} is built in twice with different texts")
        expected[key] = text

    for i, (key, text) in enumerate(zip(keys, texts)):
        where = f"built-in message {i}"
        if i == 12:
            if not text.endswith(BUILTIN_ENTER):
                errors.append(f"{where} does not end with {BUILTIN_ENTER!r}")
                continue
            text = text[: -len(BUILTIN_ENTER)]
        prefix, suffix = MESSAGE_FRAMES.get(i, ("", ""))
        if not (text.startswith(prefix) and text.endswith(suffix)):
            errors.append(f"{where} is not framed by {prefix!r} and {suffix!r}")
            continue
        # The reader drops the blanks at either end of the key's text.
        expect(key, text[len(prefix): len(text) - len(suffix)].strip(" "), where)
    for first, praise in ((48, strong), (55, mild)):
        for i, text in enumerate(praise):
            expect(f"{first + i:04d}", text.strip(" "), f"built-in praise {first + i}")
    shared_path = os.path.join(root, "src", "common", "langtext.cpp")
    try:
        with open(shared_path, encoding="utf-8") as f:
            shared = c_strings(f.read(), "kSharedTexts[] = ")
    except OSError as e:
        return expected, errors + [f"{shared_path}: {e.strerror}"]
    if not shared or len(shared) % 2:
        return expected, errors + [f"{shared_path}: the shared texts could not be read"]
    for key, text in zip(shared[::2], shared[1::2]):
        expect(key, text, f"built-in shared text {key}")
    return expected, errors


def check_builtin(blocks, root):
    expected, errors = builtin_italian(root)
    for key, text in expected.items():
        italian = blocks.get(key, {}).get("it")
        if italian != text:
            errors.append(f"{key} (it): {italian!r} in the table, {text!r} built in")
    return errors


def typeset(value, lang):
    if lang == "fr":
        value = re.sub(r" (?=[?!:;\u00bb])", "\u00a0", value)
        value = re.sub(r"(?<=\u00ab) ", "\u00a0", value)
    return value


def file_bytes(blocks, lang):
    def order(key):
        return (0, HEADER_KEYS.index(key)) if key in HEADER_KEYS else (1, int(key))

    lines = [f"; Tastivia and Frasilab - {LANGUAGES[lang]} interface texts", "[Strings]"]
    for key in sorted(blocks, key=order):
        lines.append(f"{key}={typeset(blocks[key][lang], lang)}")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main(argv):
    check_only = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out_dir = args[0] if args else os.path.join(HERE, "..", "..", "data", "Lang")
    blocks, errors = read_tables(sorted(glob.glob(os.path.join(HERE, "texts-*.txt"))))
    errors += check(blocks)
    errors += check_builtin(blocks, os.path.join(HERE, "..", ".."))
    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1
    stale = []
    for lang, name in LANGUAGES.items():
        path = os.path.join(out_dir, name + ".lng")
        data = file_bytes(blocks, lang)
        if check_only:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    if stale:
        print("out of date, run tools/lang/make_lng.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
