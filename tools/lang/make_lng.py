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

The languages, and the two-letter codes of their lines, are the rows of InterfaceLanguages in
src/common/interfacelanguages.h; Italian comes first. The Italian line is the text the
translations are made from; it also makes Italian.lng, so that Italian can be chosen again once
another language is in use. Italian.lng gives the built-in Italian texts as far as a language file
can (the reader drops the blanks at either end of a value): every table of TextRow rows in src/
(src/common/texttable.h: a text's name, key and built-in Italian) is read, and each row's key must
have a block whose Italian is the row's text. BUILTIN_FRAMES and BUILTIN_SPELLINGS name the rows
whose built-in text differs from it on purpose. A key written as a text elsewhere in the code
(QStringLiteral("0042")) is refused: it would be looked up past the tables. Lines starting with
'#' are comments.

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
MAX_LENGTH = 511
HEADER_KEYS = ("InfoAuthor", "MailAuthor")


def accelerators(text):
    """The '&' accelerators of a caption: single '&' not part of '&&', and the count of '&&'."""
    doubled = text.count("&&")
    single = len(re.findall(r"(?<!&)&(?!&)", text))
    return single, doubled


def read_tables(paths, languages):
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
                m = re.match(r"^(\w+) = (.*)$", line)
                if m and m.group(1) not in languages:
                    errors.append(f"{where}: {m.group(1)} is no language of {LANGUAGE_TABLE}")
                    continue
                if not m or key is None:
                    errors.append(f"{where}: expected 'xx = text' inside a block: {line!r}")
                    continue
                lang, value = m.groups()
                if lang in blocks[key]:
                    errors.append(f"{where}: {key} has two '{lang}' lines")
                blocks[key][lang] = value
    return blocks, errors


def check(blocks, languages):
    errors = []
    for key, texts in blocks.items():
        italian = texts.get("it")
        if italian is None:
            errors.append(f"{key}: no Italian text")
        for lang in languages:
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


SOURCE_DIR = os.path.join(HERE, "..", "..", "src")
LANGUAGE_TABLE = os.path.join("common", "interfacelanguages.h")
C_ESCAPES = {"r": "\r", "n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
C_LITERAL = r'"(?:[^"\\\n]|\\.)*"'


def c_text(literals):
    """The text of adjacent C++ string literals; None for an escape other than \\r \\n \\t \\" \\\\ \\'."""
    text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
    if any(e not in C_ESCAPES for e in re.findall(r"\\(.)", text)):
        return None
    return re.sub(r"\\(.)", lambda e: C_ESCAPES[e.group(1)], text)


def c_rows(body, fields):
    """The rows of a C++ table's body whose brace-enclosed fields match the regular expressions
    `fields` (one group each); the errors for rows that do not."""
    body = re.sub(r"//[^\n]*", "", body)
    rows, errors = [], []
    for number, row in enumerate(re.findall(r"\{((?:" + C_LITERAL + r"|[^{}\"])*)\}", body), 1):
        m = re.fullmatch(r"\s*" + r"\s*,\s*".join(fields) + r"\s*,?\s*", row)
        if not m:
            errors.append(f"row {number} cannot be read: {{{row.strip()}}}")
            continue
        rows.append(m.groups())
    return rows, errors


def read_languages(src):
    """The interface languages of the C++ table, as {code: name}; the errors found on the way."""
    path = os.path.join(src, LANGUAGE_TABLE)
    try:
        with open(path, encoding="utf-8") as f:
            source = f.read()
    except OSError as e:
        return {}, [f"{path}: {e.strerror}"]
    m = re.search(r"InterfaceLanguages\[\]\s*=\s*\{(.*?)\n\};", source, re.S)
    if not m:
        return {}, [f"{path}: the table InterfaceLanguages cannot be found"]
    rows, errors = c_rows(m.group(1), [r'"(\w+)"', r'"([a-z]{2})"', r"QLocale::(\w+)", r'"(\d+)"'])
    errors = [f"{path}: InterfaceLanguages {e}" for e in errors]
    languages = {}
    for name, code, _, _ in rows:
        if code in languages or name in languages.values():
            errors.append(f"{path}: the language {name} ({code}) is listed twice")
        languages[code] = name
    if next(iter(languages), None) != "it":
        errors.append(f"{path}: the first language is not the built-in Italian (it)")
    return languages, errors


def text_tables(src):
    """Every C++ table of TextRow rows under src, as (where, [(name, key, italian)]); the errors
    found on the way."""
    tables, errors = [], []
    for path in sorted(glob.glob(os.path.join(src, "**", "*.cpp"), recursive=True) +
                       glob.glob(os.path.join(src, "**", "*.h"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for m in re.finditer(r"TextRow<[\w:]+>\s+(\w+)\[\]\s*=\s*\{(.*?)\n\};", source, re.S):
            where = f"{os.path.relpath(path, src)} {m.group(1)}"
            rows, row_errors = c_rows(m.group(2), [r"([\w:]+)", r'"(\d{4})"', r"((?:" + C_LITERAL + r"\s*)+)"])
            errors += [f"{where}: {e}" for e in row_errors]
            read = []
            for name, key, literals in rows:
                text = c_text(literals)
                if text is None:
                    errors.append(f"{where}: {name} has an escape the tool does not read")
                    continue
                read.append((name, key, text))
            if not read:
                errors.append(f"{where}: no row")
            tables.append((where, read))
        # A key written as a text in the code is looked up past every table, unchecked.
        for m in re.finditer(r'(?:QStringLiteral|QLatin1String|QString::fromLatin1)\("(\d{4})"\)', source):
            line = source.count("\n", 0, m.start()) + 1
            errors.append(f"{os.path.relpath(path, src)}:{line}: key {m.group(1)} outside a table of TextRow rows")
    if not tables:
        errors.append(f"{src}: no table of TextRow rows")
    return tables, errors


# How a loader frames a key's text in a table's entry, by the row's name (or "kTable.Name" for one
# table's row): the built-in text is the prefix, the key's text and the suffix. The welcome's
# built-in text ends in "< Enter> ", which no language file can give (the loader appends
# " <Enter>" to the key's text); a language file's text is followed by the product name, or by
# the chooser's language and translator, where the built-in text holds them.
BUILTIN_FRAMES = {
    "MessageBuiltInSentences": ("- ", " "),
    "MessageWelcomeStart": ("", " < Enter> "),
    "MessageChooseFile": ("\r\n", ""),
    "EditorAboutDescription": ("", " Tastivia"),
    "ChooserLanguageLabel": ("", " Italiano [Default]"),
    "ChooserAuthorLabel": ("", " [Default]"),
}

# Built-in texts spelt otherwise than the Italian of their key, by the row's name (or
# "kTable.Name"): "" where the control has no text of its own and only a language file gives one.
BUILTIN_SPELLINGS = {
    "ResultsRunDone": "Complimenti! Hai terminato l'eserczio di dattilografia.",
    "TextReportPerSecond": "Battute / sec",
    "TextReportPerMinute": "Battute / min",
    # main window: the finger pictures
    "ControlFingerMapToolTip": "",
    # editor: the language button's tool tip (the file shares the chooser's caption) and the
    # information window, whose help button has one key for caption and tool tip
    "EditorLanguageToolTip": "Seleziona la lingua",
    "EditorAboutHelpMissing": "Impossibile trovare il file della guida:",
    "EditorAboutHelpToolTip": "Guida in linea",
    "EditorAboutReadThe": "Per l'uso del programma leggere la",
    "EditorAboutNote": "",
    # game: the speed bar's frame is spaced otherwise, the closing button has no accelerator
    "PlaySpeedCaption": "Velocità  < min - max >",
    "PlayCloseCaption": "Chiudi",
    # results: a language file gives each answer button one key for caption and tool tip
    "ResultsContinueToolTip": "Ritorna all'esercizio precedente",
    "ResultsQuitToolTip": "Chiude il programma",
    "TextReportCloseCaption": "Chiudi",
    "kTutorChooserTexts.ChooserCloseToolTip": "",
    # the tutor's information window: the layout and screen notes are one text each
    "AboutFreeUse": "",
    "AboutScreenFirstLine": "Impostazione video raccomandate  1024x768 o  800x600 pixel ",
    "AboutScreenSecondLine": "",
    "AboutLayoutNote": "N.B. Questa versione del programma è specifica per tastiere con  lay-out   "
                       "svizzero  (tedesco o francese)",
    "AboutLayoutName": "",
    "InputCloseToolTip": "",
}


def check_builtin(blocks, src):
    """Every row of the C++ tables against the Italian of its key: the key is in a table, and the
    row's text is its Italian in the frame of the row, but for the blanks at either end, which
    the reader of the language files drops."""
    tables, errors = text_tables(src)
    seen = set()
    for where, rows in tables:
        for name, key, text in rows:
            # A name shared by two tables is told apart by its table: "kTable.Name".
            qualified = where.split()[-1] + "." + name
            seen.update((name, qualified))
            italian = blocks.get(key, {}).get("it")
            if italian is None:
                errors.append(f"{where}: {name}: key {key} is in no texts-*.txt")
                continue
            spelling = BUILTIN_SPELLINGS.get(qualified, BUILTIN_SPELLINGS.get(name))
            if spelling is not None:
                if text != spelling:
                    errors.append(f"{where}: {name}: {text!r} built in, {spelling!r} expected")
                continue
            prefix, suffix = BUILTIN_FRAMES.get(qualified, BUILTIN_FRAMES.get(name, ("", "")))
            if not (text.startswith(prefix) and text.endswith(suffix)):
                errors.append(f"{where}: {name}: {text!r} is not framed by {prefix!r} and {suffix!r}")
                continue
            text = text[len(prefix): len(text) - len(suffix)].strip(" ")
            if text != italian:
                errors.append(f"{where}: {name}: {text!r} built in, {italian!r} for key {key} in texts-*.txt")
    for name in sorted((BUILTIN_FRAMES.keys() | BUILTIN_SPELLINGS.keys()) - seen):
        errors.append(f"{name}: no row of that name in the C++ tables")
    return errors


def typeset(value, lang):
    if lang == "fr":
        value = re.sub(r" (?=[?!:;\u00bb])", "\u00a0", value)
        value = re.sub(r"(?<=\u00ab) ", "\u00a0", value)
    return value


def file_bytes(blocks, lang, name):
    def order(key):
        return (0, HEADER_KEYS.index(key)) if key in HEADER_KEYS else (1, int(key))

    lines = [f"; Tastivia and Frasilab - {name} interface texts", "[Strings]"]
    for key in sorted(blocks, key=order):
        lines.append(f"{key}={typeset(blocks[key][lang], lang)}")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main(argv):
    check_only = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out_dir = args[0] if args else os.path.join(HERE, "..", "..", "data", "Lang")
    languages, errors = read_languages(SOURCE_DIR)
    if not errors:
        blocks, errors = read_tables(sorted(glob.glob(os.path.join(HERE, "texts-*.txt"))), languages)
        errors += check(blocks, languages)
        errors += check_builtin(blocks, SOURCE_DIR)
    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1
    stale = []
    for lang, name in languages.items():
        path = os.path.join(out_dir, name + ".lng")
        data = file_bytes(blocks, lang, name)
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
