#!/usr/bin/env python3
"""Lists every text file of the tree whose encoding or line ends differ from what .editorconfig
gives it (charset utf-8 or latin1, end_of_line lf or crlf), and exits 1 on any. latin1 stands for
Windows-1252 here: such a file must decode as Windows-1252 and must not have been re-encoded as
UTF-8. Files with a NUL byte (sounds, pictures) are not text and are skipped."""

import re
import subprocess
import sys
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


def problems(data, charset, eol):
    found = []
    if charset == "utf-8":
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            found.append("not UTF-8")
    elif charset == "latin1":
        try:
            data.decode("cp1252")
        except UnicodeDecodeError:
            found.append("not Windows-1252")
        if any(b >= 0x80 for b in data):
            try:
                data.decode("utf-8")
                found.append("re-encoded as UTF-8")
            except UnicodeDecodeError:
                pass
    crlf = data.count(b"\r\n")
    if eol == "lf" and b"\r" in data:
        found.append("has CR line ends")
    elif eol == "crlf" and (data.count(b"\n") != crlf or data.count(b"\r") != crlf):
        found.append("has line ends other than CR LF")
    return found


def main():
    root = Path(__file__).resolve().parent.parent
    sections = read_sections(root / ".editorconfig")
    files = subprocess.run(
        ["git", "ls-files", "-z", "-co", "--exclude-standard"], cwd=root, capture_output=True, check=True
    ).stdout.split(b"\0")
    bad = 0
    for name in files:
        if not name:
            continue
        rel = name.decode("utf-8", "surrogateescape")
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
        if b"\0" in data:
            continue
        found = problems(data, charset, eol)
        if found:
            print(f"{rel}: {', '.join(found)}; .editorconfig gives it charset {charset}, end_of_line {eol}")
            bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
