#!/usr/bin/env python3
"""Lists every text file of the tree whose encoding or line ends differ from what .editorconfig
gives it (charset utf-8 or latin1, end_of_line lf or crlf), and exits 1 on any. latin1 stands for
Windows-1252 here: such a file must decode as Windows-1252, and no line of it may hold text saved as
UTF-8, the whole line or a part of it beside Windows-1252 text (see utf8_lines). A file saved as
UTF-16, with a byte-order mark or without one (see utf16_without_mark), is wrong under either
charset, and so is a NUL byte in a Windows-1252 file. Other files with a NUL byte (sounds, pictures)
are not text and are skipped."""

import re
import subprocess
import sys
import unicodedata
from pathlib import Path


def glob_to_regex(glob):
    """An .editorconfig section name as a regular expression over paths relative to the root."""
    if "/" in glob:
        glob = glob.lstrip("/")
    else:
        glob = "**/" + glob
    return re.compile(translate(glob) + r"\Z")


def translate(glob):
    out, i = "", 0
    while i < len(glob):
        c = glob[i]
        if glob.startswith("**/", i):
            out += "(?:.*/)?"
            i += 3
            continue
        if glob.startswith("**", i):
            out += ".*"
            i += 2
            continue
        if c == "*":
            out += "[^/]*"
        elif c == "?":
            out += "[^/]"
        elif c == "{":
            j = glob.index("}", i)
            out += "(?:" + "|".join(translate(a) for a in glob[i + 1 : j].split(",")) + ")"
            i = j
        elif c == "[":
            j = glob.index("]", i)
            out += glob[i : j + 1]
            i = j
        else:
            out += re.escape(c)
        i += 1
    return out


def read_sections(path):
    """The sections of .editorconfig in order: (pattern, {property: value})."""
    sections = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line[0] in "#;":
            continue
        if line.startswith("[") and line.endswith("]"):
            sections.append((glob_to_regex(line[1:-1]), {}))
        elif "=" in line and sections:
            key, value = (s.strip().lower() for s in line.split("=", 1))
            sections[-1][1][key] = value
    return sections


UTF16_MARKS = (b"\xff\xfe", b"\xfe\xff")
UTF8_MARK = b"\xef\xbb\xbf"
# The characters of Windows-1252 above ASCII.
CP1252_CHARACTERS = frozenset(bytes([b]).decode("cp1252", "ignore") for b in range(0x80, 0x100)) - {""}


def utf8_lines(data):
    """The numbers (from 1) of the lines that hold text saved as UTF-8 in a Windows-1252 file.

    Such a line holds a multi-byte UTF-8 sequence that reads as a character Windows-1252 has: text
    meant for the file, saved in the wrong encoding, whether it fills the line or was added to
    Windows-1252 text. The line is read as UTF-8 with every byte that is no part of a valid sequence
    set aside, so a Windows-1252 letter just before the UTF-8 text does not hide it. Windows-1252
    text that happens to be valid UTF-8 reads as characters that Windows-1252 lacks (the "è¦¦" of a
    sentence file reads as one CJK character) and passes: the UTF-8 forms of the Windows-1252
    characters begin with Â, Ã, Å, Æ, Ë or â followed by a sign such as ¦ or €, which the texts of
    these files do not hold."""
    found = []
    for number, line in enumerate(data.split(b"\n"), 1):
        if all(b < 0x80 for b in line):
            continue
        if any(c in CP1252_CHARACTERS for c in line.decode("utf-8", "replace")):
            found.append(number)
    return found


def utf16_without_mark(data):
    """True for text saved as UTF-16 without a byte-order mark: it has NUL bytes (the high bytes of
    its ASCII characters) and reads as UTF-16 of one byte order into characters at least half of
    which are ASCII, with no NUL, no other control character than tab, line ends and form feed, and
    no unassigned or private-use character. A picture, a sound or a stray NUL byte in text does not
    read so in either byte order."""
    if b"\0" not in data or len(data) % 2:
        return False
    for codec in ("utf-16-le", "utf-16-be"):
        try:
            text = data.decode(codec)
        except UnicodeDecodeError:
            continue
        ascii_count = sum(c < "\x80" for c in text)
        if 2 * ascii_count >= len(text) and all(
            c in "\t\n\r\f" or unicodedata.category(c) not in ("Cc", "Cn", "Co") for c in text
        ):
            return True
    return False


def is_binary(data, charset):
    """True for a file that is not text (a NUL byte) and is not meant to be: skipped."""
    return (
        b"\0" in data
        and charset != "latin1"
        and not data.startswith(UTF16_MARKS)
        and not utf16_without_mark(data)
    )


def line_list(numbers, most=5):
    shown = ", ".join(str(n) for n in numbers[:most])
    return shown + (", ..." if len(numbers) > most else "")


def problems(data, charset, eol):
    if data.startswith(UTF16_MARKS):
        return ["saved as UTF-16"]
    if utf16_without_mark(data):
        return ["saved as UTF-16 without a byte-order mark"]
    found = []
    if charset == "utf-8":
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            found.append("not UTF-8")
    elif charset == "latin1":
        if b"\0" in data:
            found.append("has NUL bytes")
        try:
            data.decode("cp1252")
        except UnicodeDecodeError:
            found.append("not Windows-1252")
        if data.startswith(UTF8_MARK):
            found.append("begins with a UTF-8 byte-order mark")
        lines = utf8_lines(data)
        if lines:
            found.append("UTF-8 text on line " + line_list(lines))
    crlf = data.count(b"\r\n")
    if eol == "lf" and b"\r" in data:
        found.append("has CR line ends")
    elif eol == "crlf" and (data.count(b"\n") != crlf or data.count(b"\r") != crlf):
        found.append("has line ends other than CR LF")
    return found


def outside_build_trees(root, names):
    """The names (paths relative to root) that lie in no folder below root holding a CMakeCache.txt:
    a build tree's files are made by the build, whatever the folder is called."""
    known = {}

    def in_build_tree(folder):
        if folder == Path("."):
            return False
        if folder not in known:
            known[folder] = (root / folder / "CMakeCache.txt").is_file() or in_build_tree(folder.parent)
        return known[folder]

    return [name for name in names if not in_build_tree(Path(name).parent)]


def main():
    root = Path(__file__).resolve().parent.parent
    sections = read_sections(root / ".editorconfig")
    files = subprocess.run(
        ["git", "ls-files", "-z", "-co", "--exclude-standard"], cwd=root, capture_output=True, check=True
    ).stdout.split(b"\0")
    bad = 0
    names = [name.decode("utf-8", "surrogateescape") for name in files if name]
    for rel in outside_build_trees(root, names):
        path = root / rel
        if not path.is_file():
            continue
        props = {}
        for pattern, values in sections:
            if pattern.match(rel):
                props.update(values)
        charset, eol = props.get("charset"), props.get("end_of_line")
        if not charset and not eol:
            continue
        data = path.read_bytes()
        if is_binary(data, charset):
            continue
        found = problems(data, charset, eol)
        if found:
            print(f"{rel}: {', '.join(found)}; .editorconfig gives it charset {charset}, end_of_line {eol}")
            bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
