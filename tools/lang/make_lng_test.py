#!/usr/bin/env python3
"""Table test of tools/lang/make_lng.py: how it reads the C++ tables of texts and languages, and
which of their rows it finds wrong against the Italian of the texts-*.txt blocks."""

import importlib.util
import re
import shutil
import tempfile
import unittest
from pathlib import Path
from unittest import mock

HERE = Path(__file__).resolve().parent
TOOL = HERE / "make_lng.py"
found = importlib.util.spec_from_file_location("make_lng", TOOL)
make_lng = importlib.util.module_from_spec(found)
found.loader.exec_module(make_lng)

BLOCKS = {
    "0001": {"it": "Frasi interne"},
    "0013": {"it": "Premi il pulsante"},
    "0014": {"it": "Seleziona il file"},
    "0094": {"it": "Punteggio"},
    "0095": {"it": "Media:"},
}


def table(rows):
    return "// clang-format off\nconstexpr TextRow<Index> kTexts[] = {\n" + rows + "};\n// clang-format on\n"


GOOD_ROWS = '    {Score,   "0094", "Punteggio"},\n    {Average, "0095", "Media: "},  // the reader drops the blank\n'

# The tool's lists of framed and respelt rows, as the cases below know them.
FRAMES = {
    "MessageBuiltInSentences": ("- ", " "),
    "MessageWelcomeStart": ("", " < Enter> "),
    "MessageChooseFile": ("\r\n", ""),
}
SPELLINGS = {
    "ResultsRunDone": "Complimenti! Hai terminato l'eserczio di dattilografia.",
    "TextReportPerSecond": "Battute / sec",
    "TextReportPerMinute": "Battute / min",
    "kOther.Average": "",
}

# (case, C++ source, what the tool reports; empty: nothing). Every framed or respelt row is
# named in the source, so that the tool finds them all.
FRAMED = (
    '    {MessageBuiltInSentences, "0001", "- Frasi interne "},\n'
    '    {MessageWelcomeStart, "0013", "Premi il pulsante < Enter> "},\n'
    '    {MessageChooseFile, "0014", "\\r\\nSeleziona il file"},\n'
    '    {ResultsRunDone, "0094", "Complimenti! Hai terminato l\'eserczio di dattilografia."},\n'
    '    {TextReportPerSecond, "0094", "Battute / sec"},\n'
    '    {TextReportPerMinute, "0094", "Battute / min"},\n'
    "};\nconstexpr TextRow<Index> kOther[] = {\n"
    '    {Average, "0095", ""},  // respelt in this table only\n'
)
CASES = [
    ("rows as the blocks give them", table(GOOD_ROWS + FRAMED), []),
    (
        "two rows' keys swapped",
        table('    {Score, "0095", "Punteggio"},\n    {Average, "0094", "Media:"},\n' + FRAMED),
        [
            "x/t.cpp kTexts: Score: 'Punteggio' built in, 'Media:' for key 0095 in texts-*.txt",
            "x/t.cpp kTexts: Average: 'Media:' built in, 'Punteggio' for key 0094 in texts-*.txt",
        ],
    ),
    (
        "a row whose key has no block",
        table(GOOD_ROWS + '    {Level, "0102", "Livello "},\n' + FRAMED),
        ["x/t.cpp kTexts: Level: key 0102 is in no texts-*.txt"],
    ),
    (
        "a text split over two literals",
        table('    {Score, "0094", "Punt"\n                    "eggio"},\n' + FRAMED),
        [],
    ),
    (
        "a frame lost",
        table(FRAMED.replace('"- Frasi interne "', '"Frasi interne"')),
        ["x/t.cpp kTexts: MessageBuiltInSentences: 'Frasi interne' is not framed by '- ' and ' '"],
    ),
    (
        "a respelt text changed",
        table(FRAMED.replace("eserczio", "esercizio")),
        [
            "x/t.cpp kTexts: ResultsRunDone: \"Complimenti! Hai terminato l'esercizio di dattilografia.\" built in, "
            "\"Complimenti! Hai terminato l'eserczio di dattilografia.\" expected"
        ],
    ),
    (
        "a respelling kept to its table",
        table('    {Average, "0095", ""},\n' + FRAMED),
        ["x/t.cpp kTexts: Average: '' built in, 'Media:' for key 0095 in texts-*.txt"],
    ),
    (
        "a key looked up past the tables",
        table(GOOD_ROWS + FRAMED) + 'QString tip() { return GetLangText(QStringLiteral("0094")); }\n',
        ["x/t.cpp:16: key 0094 outside a table of TextRow rows"],
    ),
    (
        "a row the tool cannot read",
        table('    {Score, kScoreKey, "Punteggio"},\n' + FRAMED),
        ['x/t.cpp kTexts: row 1 cannot be read: {Score, kScoreKey, "Punteggio"}'],
    ),
    (
        "a framed row gone",
        table(GOOD_ROWS + FRAMED.replace("MessageChooseFile", "Other").replace('"\\r\\nSeleziona', '"Seleziona')),
        ["MessageChooseFile: no row of that name in the C++ tables"],
    ),
]

# (file under src, two of its keys whose Italian texts differ)
SWAPS = [
    ("lessons/mainwindowtexts.cpp", "0042", "0043"),
    ("lessons/mainwindowtexts.cpp", "0062", "0116"),
    ("editor/editortexts.cpp", "2106", "2108"),
    ("editor/editortexts.cpp", "2125", "2127"),
    ("game/playtexts.cpp", "0303", "0304"),
    ("results/resultstexts.cpp", "0086", "0112"),
    ("results/textreport.cpp", "0075", "0136"),
    ("common/languagechooser.cpp", "0202", "0205"),
    ("common/languagechooser.cpp", "2134", "2137"),
    ("app/gui/frmabout.cpp", "0067", "0068"),
    ("app/gui/frminput.cpp", "0012", "0138"),
]

LANGUAGES = "inline constexpr InterfaceLanguage InterfaceLanguages[] = {\n{}};\n"
ITALIAN = '    {"Italian", "it", QLocale::Italian, "1040"},\n'
GERMAN = '    {"German",  "de", QLocale::German,  "1031"},\n'
# (case, rows of the language table, the languages read, what the tool reports)
LANGUAGE_CASES = [
    ("Italian first", ITALIAN + GERMAN, {"it": "Italian", "de": "German"}, []),
    ("Italian not first", GERMAN + ITALIAN, {"de": "German", "it": "Italian"}, ["the first language is not"]),
    ("a language twice", ITALIAN + GERMAN + GERMAN, {"it": "Italian", "de": "German"}, ["German (de) is listed twice"]),
]


class MakeLngTest(unittest.TestCase):
    @mock.patch.dict(make_lng.BUILTIN_FRAMES, FRAMES, clear=True)
    @mock.patch.dict(make_lng.BUILTIN_SPELLINGS, SPELLINGS, clear=True)
    def test_text_tables(self):
        for case, source, expected in CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as src:
                (Path(src) / "x").mkdir()
                (Path(src) / "x" / "t.cpp").write_text(source, encoding="utf-8")
                self.assertEqual(make_lng.check_builtin(BLOCKS, src), expected)

    def test_every_caption_table_of_the_tree_is_checked(self):
        # Two keys swapped in a window's texts, in a copy of the tree: the tool names the file.
        languages, errors = make_lng.read_languages(make_lng.SOURCE_DIR)
        blocks, read_errors = make_lng.read_tables(sorted(HERE.glob("texts-*.txt")), languages)
        self.assertEqual(errors + read_errors, [])
        for path, a, b in SWAPS:
            with self.subTest(path), tempfile.TemporaryDirectory() as tmp:
                src = Path(tmp) / "src"
                shutil.copytree(make_lng.SOURCE_DIR, src)
                source = (src / path).read_text(encoding="utf-8")
                swapped = {a: b, b: a}
                changed = re.sub(rf"\b({a}|{b})\b", lambda m: swapped[m.group(1)], source)
                self.assertNotEqual(changed, source)
                (src / path).write_text(changed, encoding="utf-8")
                found = make_lng.check_builtin(blocks, str(src))
                self.assertTrue(any(e.startswith(path + " ") for e in found), found)

    def test_language_table(self):
        for case, rows, languages, expected in LANGUAGE_CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as src:
                path = Path(src) / make_lng.LANGUAGE_TABLE
                path.parent.mkdir()
                path.write_text(LANGUAGES.replace("{}", rows, 1), encoding="utf-8")
                read, errors = make_lng.read_languages(src)
                self.assertEqual(read, languages)
                self.assertEqual(len(errors), len(expected), errors)
                for error, part in zip(errors, expected):
                    self.assertIn(part, error)


if __name__ == "__main__":
    unittest.main()
