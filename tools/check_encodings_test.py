#!/usr/bin/env python3
"""Table test of tools/check_encodings.py: which contents it finds wrong under which section."""

import importlib.util
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parent / "check_encodings.py"
found = importlib.util.spec_from_file_location("check_encodings", TOOL)
check = importlib.util.module_from_spec(found)
found.loader.exec_module(check)


def cp(text):
    return text.encode("cp1252")


def utf8(text):
    return text.encode("utf-8")


# (case, contents, charset, end_of_line, what the checker reports; empty: nothing)
CASES = [
    # Windows-1252 files as they should be.
    ("language file", cp("[Strings]\r\n0001=Grüße\r\n0002=è à ü\r\n"), "latin1", "crlf", []),
    ("sentence file with separators", b"1=Chi fa da s\xe9\xa6\xa6fa per tre.\r\n", "latin1", "crlf", []),
    ("separator after è reads as UTF-8", b"1=non c'\xe8\xa6\xa6i topi ballano.\r\n", "latin1", "crlf", []),
    ("plain ASCII", b"[Strings]\r\n0001=abc\r\n", "latin1", "crlf", []),
    # UTF-8 text in a Windows-1252 file, alone or beside Windows-1252 text.
    ("whole file saved as UTF-8", utf8("[Strings]\r\n0001=Grüße\r\n"), "latin1", "crlf", ["UTF-8 text on line 2"]),
    (
        "Grüße appended to a language file",
        cp("[Strings]\r\n0001=Schließen\r\n") + utf8("0002=Grüße\r\n"),
        "latin1",
        "crlf",
        ["UTF-8 text on line 3"],
    ),
    (
        "é appended to a sentence file",
        b"1=Chi fa da s\xe9\xa6\xa6fa per tre.\r\n" + utf8("2=café\r\n"),
        "latin1",
        "crlf",
        ["UTF-8 text on line 2"],
    ),
    (
        "Grüße appended to a line of Windows-1252 text",
        cp("[Strings]\r\n0001=Interne Sätze") + utf8(" Grüße") + b"\r\n",
        "latin1",
        "crlf",
        ["UTF-8 text on line 2"],
    ),
    (
        "café appended to a sentence with separators",
        b"1=Il M\xfcnster di Basilea\xa6\xa6\xe8 una bella chiesa gotica." + utf8(" café") + b"\r\n",
        "latin1",
        "crlf",
        ["UTF-8 text on line 1"],
    ),
    ("UTF-8 after a Windows-1252 letter", cp("0001=é") + utf8("ü\r\n"), "latin1", "crlf", ["UTF-8 text on line 1"]),
    ("ä in a test language file", cp("0001=ö\r\n") + utf8("0002=ä\r\n"), "latin1", "crlf", ["UTF-8 text on line 2"]),
    ("UTF-8 euro sign, dash and dots", cp("a=ü\r\n") + utf8("b=€ – …\r\n"), "latin1", "crlf", ["UTF-8 text on line 2"]),
    ("UTF-8 byte-order mark", b"\xef\xbb\xbf[Strings]\r\n", "latin1", "crlf", ["begins with a UTF-8 byte-order mark"]),
    ("many lines", utf8("é\r\n" * 7), "latin1", "crlf", ["UTF-8 text on line 1, 2, 3, 4, 5, ..."]),
    # Not Windows-1252, UTF-16, NUL bytes.
    ("byte Windows-1252 lacks", b"a=\x81\r\n", "latin1", "crlf", ["not Windows-1252"]),
    (
        "UTF-16 little-endian",
        "[Strings]\r\n0001=Grüße\r\n".encode("utf-16-le"),
        "latin1",
        "crlf",
        ["saved as UTF-16 without a byte-order mark"],
    ),
    ("UTF-16 with its mark", "[Strings]\r\n0001=Grüße\r\n".encode("utf-16"), "latin1", "crlf", ["saved as UTF-16"]),
    ("UTF-16 big-endian mark", b"\xfe\xff\x00a\x00\r\x00\n", "latin1", "crlf", ["saved as UTF-16"]),
    ("UTF-16 source file", "int x;\n".encode("utf-16"), "utf-8", "lf", ["saved as UTF-16"]),
    (
        "UTF-16 source file without its mark",
        "// Grüße\nint x;\n".encode("utf-16-le"),
        "utf-8",
        "lf",
        ["saved as UTF-16 without a byte-order mark"],
    ),
    (
        "UTF-16 big-endian source without its mark",
        "int x;\n".encode("utf-16-be"),
        "utf-8",
        "lf",
        ["saved as UTF-16 without a byte-order mark"],
    ),
    ("NUL byte", b"a=b\x00\r\n", "latin1", "crlf", ["has NUL bytes"]),
    # UTF-8 files and line ends.
    ("UTF-8 source", utf8("// Grüße\n"), "utf-8", "lf", []),
    ("Windows-1252 in a UTF-8 file", cp("// Grüße\n"), "utf-8", "lf", ["not UTF-8"]),
    ("CR in an LF file", b"a\r\n", "utf-8", "lf", ["has CR line ends"]),
    ("bare LF in a CR LF file", b"a\r\nb\n", "latin1", "crlf", ["has line ends other than CR LF"]),
    ("bare CR in a CR LF file", b"a\rb\r\n", "latin1", "crlf", ["has line ends other than CR LF"]),
]


class CheckEncodingsTest(unittest.TestCase):
    def test_cases(self):
        for name, data, charset, eol, expected in CASES:
            with self.subTest(name):
                self.assertFalse(check.is_binary(data, charset))
                self.assertEqual(check.problems(data, charset, eol), expected)

    def test_pictures_and_sounds_are_skipped(self):
        self.assertTrue(check.is_binary(b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", "utf-8"))
        self.assertTrue(check.is_binary(b"RIFF\x24\x00\x00\x00WAVE", "utf-8"))

    def test_build_trees_are_skipped_whatever_their_name(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            for name in ["out/CMakeCache.txt", "out/tests/x.cpp", "src/a.cpp", "src/out.cpp", "outer/b.cpp"]:
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_bytes(b"")
            names = ["out/tests/x.cpp", "out/CMakeCache.txt", "src/a.cpp", "src/out.cpp", "outer/b.cpp", "top.txt"]
            kept = ["src/a.cpp", "src/out.cpp", "outer/b.cpp", "top.txt"]
            self.assertEqual(check.outside_build_trees(root, names), kept)


if __name__ == "__main__":
    sys.exit(unittest.main())
