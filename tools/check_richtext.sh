#!/usr/bin/env bash
# Lists every use of a Qt entry point that reads a text as markup (rich text, HTML, Markdown) in
# src/, outside the files that exist to show texts as they stand: the plain-text label and tool
# tips, the message box (its text set as plain text) and the help window (which reads only the
# program folder's help file). A text from a file or the user that reaches one of these entry
# points is read as markup, and a picture in it makes the program read any file it names: such a
# text goes through PlainLabel, ShowPlainToolTip or ShowMessage instead. Comments and string
# literals are skipped; a use may run over several lines. Exits 1 on any.
#
# What it cannot see (a label reached through a pointer of another type, a text format chosen at
# run time) the window tests check as every widget is shown (tests/support/plaintextwatch.h).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

exec python3 - "$@" <<'EOF'
import pathlib
import re
import sys

ALLOWED = {
    "src/common/gui/plaintext.h",
    "src/common/gui/plaintext.cpp",
    "src/common/gui/messagebox.cpp",
    "src/common/gui/helpwindow.h",
    "src/common/gui/helpwindow.cpp",
}

# The classes that read their text as markup unless told otherwise.
MARKUP = r"(?:QLabel|QMessageBox)"
ENTRY = [
    # Tool tips shown by hand, What's This texts, markup formats and roles.
    r"\bQToolTip\s*::\s*showText\b",
    r"\bQWhatsThis\b",
    r"\bsetWhatsThis\b",
    r"\bQt\s*::\s*(?:RichText|AutoText|MarkdownText|ToolTipRole|WhatsThisRole)\b",
    # Documents and widgets that read markup.
    r"\b(?:set|insert|append)(?:Html|Markdown)\s*\(",
    r"\bfrom(?:Html|Markdown)\s*\(",
    r"\bQText(?:Document|Edit|Browser)\b",
    r"\b(?:QStaticText|QGraphicsTextItem|QInputDialog|QProgressDialog|QErrorMessage)\b",
    # A label or message box made here: with new, as an object or member, as a temporary, through
    # a smart pointer, or as the base of a class of our own.
    r"\bnew\s+" + MARKUP + r"\b",
    r"\b" + MARKUP + r"\s+[A-Za-z_]\w*\s*[({;=,\[]",
    r"(?<![\w:])" + MARKUP + r"\s*[({]",
    r"\b(?:make_unique|make_shared|unique_ptr|shared_ptr|QScopedPointer|QSharedPointer)\s*<\s*" + MARKUP + r"\s*>",
    r"\b(?:class|struct)\s+\w+[^;{]*:[^;{]*\b" + MARKUP + r"\b",
    # A label or message box looked up among a window's children (the toolkit's own among them),
    # or reached through a cast and given a text at once.
    r"\bfindChild(?:ren)?\s*<\s*" + MARKUP + r"\s*\*\s*>",
    r"\b(?:qobject_cast|static_cast|dynamic_cast|reinterpret_cast)\s*<\s*" + MARKUP
    + r"\s*\*\s*>\s*\([^;]*?\)\s*->\s*set(?:Text|TextFormat)\s*\(",
    # The toolkit's message boxes and their texts.
    r"\bQMessageBox\s*::\s*(?:information|warning|critical|question|about|aboutQt)\s*\(",
    r"\bsetInformativeText\s*\(",
    # Tool tips of items and tabs, shown by the views themselves.
    r"\bset(?:Tab|Item)ToolTip\b",
    r"\bsetToolTipsVisible\b",
    r"\b\w*[Ii]tem\w*\s*(?:\([^;(){}]*\)|\[[^;\]]*\])?\s*(?:->|\.)\s*setToolTip\s*\(",
]
PATTERN = re.compile("|".join("(?:%s)" % e for e in ENTRY))

# Comments and string and character literals, replaced by blanks that keep the line breaks.
SKIP = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(m):
    return re.sub(r"[^\n]", " ", m.group(0))


def hits(folder, allowed):
    """(file, line, text) of every use in the C++ files under folder."""
    for path in sorted(pathlib.Path(folder).rglob("*")):
        name = path.as_posix()
        if path.suffix not in (".h", ".cpp") or name in allowed:
            continue
        text = path.read_text(encoding="utf-8")
        code = SKIP.sub(blank, text)
        # Includes name headers, not uses.
        code = re.sub(r"^[ \t]*#[^\n]*", blank, code, flags=re.M)
        lines = text.split("\n")
        found = sorted({code.count("\n", 0, m.start()) + 1 for m in PATTERN.finditer(code)})
        for line in found:
            yield name, line, lines[line - 1]


# --expect FOLDER: the check itself is checked; the lines it must list end in "// reads markup".
if sys.argv[1:2] == ["--expect"]:
    folder = sys.argv[2]
    listed = {(f, n) for f, n, _ in hits(folder, set())}
    marked = set()
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix in (".h", ".cpp"):
            for n, text in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
                if text.rstrip().endswith("// reads markup"):
                    marked.add((path.as_posix(), n))
    for f, n in sorted(marked - listed):
        print("%s:%d: not listed" % (f, n))
    for f, n in sorted(listed - marked):
        print("%s:%d: listed, but shows its text as it stands" % (f, n))
    sys.exit(0 if listed == marked and marked else 1)

bad = False
for name, line, text in hits("src", ALLOWED):
    print("%s:%d: reads text as markup: %s" % (name, line, text.strip()))
    bad = True
sys.exit(1 if bad else 0)
EOF
