/*
 * Checks the text report on a typed file: the verdicts on speed and accuracy, the count of
 * character classes, the eight lines of figures and the texts around them. A verdict object holds
 * the four words and two grade letters; judging speed and errors sets the letters, and the overall
 * verdict is then read from the pair, so both must be set first. The figures go from elapsed days,
 * keystrokes and errors through CalcolaStatistiche to MostraReportLines. The texts come from
 * built-in Italian defaults or from a lookup by key.
 */
#include <gtest/gtest.h>

#include "results/resultssummary.h"
#include "results/textreport.h"

namespace {

const std::array<QString, 4> Words = {"Ottimo", "Buono", "Sufficiente", "Insufficiente"};

// Gives a new object with the words filled in and no grade set. Taking a fresh one for each case
// keeps a letter from an earlier case from hiding one that was not written.
TextReportVerdicts verdicts()
{
    TextReportVerdicts v;
    v.VerdictWords = Words;
    return v;
}

}  // namespace

TEST(GiudizioVelocita, BoundsBelongToTheLowerBand)
{
    struct Case {
        bool expert;
        float perMinute;
        const char* word;
    };
    // The bounds are 240, 180 and 120 per minute for an expert, and 150, 100 and 50 otherwise. A
    // speed must be above a bound to get the better word: 240.1 is Ottimo and 240.0 is Buono.
    const Case cases[] = {
        {true, 240.1f, "Ottimo"},       {true, 240.0f, "Buono"},       {true, 180.1f, "Buono"},
        {true, 180.0f, "Sufficiente"},  {true, 120.1f, "Sufficiente"}, {true, 120.0f, "Insufficiente"},
        {true, 0.0f, "Insufficiente"},  {false, 150.1f, "Ottimo"},     {false, 150.0f, "Buono"},
        {false, 100.0f, "Sufficiente"}, {false, 50.1f, "Sufficiente"}, {false, 50.0f, "Insufficiente"},
    };
    for (const Case& c : cases) {
        TextReportVerdicts v = verdicts();
        EXPECT_EQ(v.GiudizioVelocita(c.perMinute, c.expert), QString(c.word)) << c.perMinute << " " << c.expert;
        // The call both returns the word and stores the grade letter, which GiudizioComplessivo
        // needs later.
        EXPECT_EQ(v.SpeedGrade, QChar(c.word[0]));
    }
}

TEST(GiudizioErroriTesto, LettersOnTheErrorRatioBounds)
{
    struct Case {
        bool expert;
        int keystrokes, errors;
        char grade;
    };
    // On an error bound the better grade wins, the other way round from speed: for a beginner 3 of
    // 100 is still B, and 31 of 1000, 3.1 %, is S. With no keystrokes, one error counts as 1 of 1
    // and gives I, while no errors gives O.
    const Case cases[] = {
        {false, 100, 3, 'B'}, {false, 1000, 31, 'S'}, {false, 100, 2, 'O'}, {false, 100, 5, 'I'},
        {true, 200, 1, 'O'},  {true, 400, 3, 'B'},    {true, 100, 1, 'S'},  {true, 100, 2, 'I'},
        {true, 0, 0, 'O'},    {false, 0, 1, 'I'},  // no keystrokes: judged as one
    };
    for (const Case& c : cases) {
        TextReportVerdicts v = verdicts();
        v.GiudizioErrori(c.keystrokes, c.errors, c.expert);
        EXPECT_EQ(v.AccuracyGrade, QChar(c.grade)) << c.errors << "/" << c.keystrokes;
    }
}

TEST(GiudizioComplessivo, TableOfGrades)
{
    const char* table[4][4] = {
        {"Ottimo", "Buono", "Sufficiente", "Insufficiente"},
        {"Ottimo", "Buono", "Sufficiente", "Insufficiente"},
        {"Buono", "Buono", "Sufficiente", "Insufficiente"},
        {"Insufficiente", "Insufficiente", "Insufficiente", "Insufficiente"},
    };
    // The position of a letter here is its row and column in the table, so the two orders must
    // stay the same.
    const QString grades = "OBSI";
    for (int s = 0; s < 4; ++s)
        for (int a = 0; a < 4; ++a) {
            TextReportVerdicts v = verdicts();
            v.SpeedGrade = grades[s];
            v.AccuracyGrade = grades[a];
            EXPECT_EQ(v.GiudizioComplessivo(), QString(table[s][a])) << s << a;
        }
    // Without both letters, or with a letter outside the four, the verdict is an empty text. The
    // same object is filled step by step to try the three situations.
    TextReportVerdicts unset = verdicts();
    EXPECT_EQ(unset.GiudizioComplessivo(), QString());
    unset.SpeedGrade = 'O';
    EXPECT_EQ(unset.GiudizioComplessivo(), QString());
    unset.AccuracyGrade = 'X';
    EXPECT_EQ(unset.GiudizioComplessivo(), QString());
}

TEST(ContaCaratteri, ClassesByWindowsCode)
{
    struct Case {
        const char* text;
        CharacterCounts n;  // upper, lower, digits, punctuation, special, blanks
    };
    // Line breaks and tabs fall in no class, so the counts can add up to less than the length of
    // the text. The double quote is special, not punctuation. The emoji takes two UTF-16 units in
    // a QString but counts once.
    const Case cases[] = {
        {"Ciao, Mondo!", {2, 7, 0, 2, 0, 1}},
        {"è€\"#@[`{~", {0, 0, 0, 0, 9, 0}},
        {"a\r\nb\tc\r\n", {0, 3, 0, 0, 0, 0}},
        {"0 9;:?.", {0, 0, 2, 4, 0, 1}},
        {"Zz😀ő", {1, 1, 0, 0, 2, 0}},  // outside Windows-1252: special, one per character
        {"", {}},
    };
    for (const Case& c : cases) {
        const CharacterCounts n = ContaCaratteri(QString::fromUtf8(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(n.upper, c.n.upper);
        EXPECT_EQ(n.lower, c.n.lower);
        EXPECT_EQ(n.digits, c.n.digits);
        EXPECT_EQ(n.punctuation, c.n.punctuation);
        EXPECT_EQ(n.special, c.n.special);
        EXPECT_EQ(n.blanks, c.n.blanks);
    }
}

TEST(MostraReport, EightLinesFromTheFigures)
{
    const auto T = LoadTextReportDefaultTexts().Testi;
    struct Case {
        const char* name;
        double seconds;
        int keystrokes, errors, words;
        QChar dp;
        std::array<const char*, 8> lines;
    };
    // The cases cover the places where a division or a clock could go wrong. 0.4 s rounds to 0 s
    // and gives a rate of 0.0; no keystrokes gives 0.0% for both shares; and 25 hours stay 25 and
    // do not wrap to 1. In the first case 1000 x 60 / 465 is 129.03, shown as 129,0.
    const Case cases[] = {
        {"465 s",
         465,
         1000,
         15,
         180,
         ',',
         {"Tempo totale impiegato: 00:07:45", "Numero  battute: 1000", "Battute esatte: 985",
          "Rapporto battute esatte/totali: 98,5%", "Numero errori: 15", "Rapporto errori/battute: 1,5%",
          "Battute / min: 129,0", "Parole contenute nel file: 180"}},
        {"no errors",
         180,
         400,
         0,
         70,
         '.',
         {"Tempo totale impiegato: 00:03:00", "Numero  battute: 400", "Battute esatte: 400",
          "Rapporto battute esatte/totali: 100.0%", "Numero errori: 0", "Rapporto errori/battute: 0.0%",
          "Battute / min: 133.3", "Parole contenute nel file: 70"}},
        {"0 s",
         0.4,
         12,
         1,
         2,
         '.',
         {"Tempo totale impiegato: 00:00:00", "Numero  battute: 12", "Battute esatte: 11",
          "Rapporto battute esatte/totali: 91.7%", "Numero errori: 1", "Rapporto errori/battute: 8.3%",
          "Battute / min: 0.0", "Parole contenute nel file: 2"}},
        {"0 keystrokes",
         60,
         0,
         0,
         0,
         '.',
         {"Tempo totale impiegato: 00:01:00", "Numero  battute: 0", "Battute esatte: 0",
          "Rapporto battute esatte/totali: 0.0%", "Numero errori: 0", "Rapporto errori/battute: 0.0%",
          "Battute / min: 0.0", "Parole contenute nel file: 0"}},
        {"25 h",
         25 * 3600 + 61,
         90061,
         0,
         1,
         '.',
         {"Tempo totale impiegato: 25:01:01", "Numero  battute: 90061", "Battute esatte: 90061",
          "Rapporto battute esatte/totali: 100.0%", "Numero errori: 0", "Rapporto errori/battute: 0.0%",
          "Battute / min: 60.0", "Parole contenute nel file: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Elapsed time is passed in days, hence the division by 86400, the seconds in a day.
        const TextReportStats s = CalcolaStatistiche(c.seconds / 86400.0, c.keystrokes, c.errors);
        const auto lines = MostraReportLines(T, s, c.keystrokes, c.errors, c.words, c.dp);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(lines[std::size_t(i)], QString::fromUtf8(c.lines[std::size_t(i)]));
    }
    // Seconds are rounded from the elapsed days, past the 16-bit range.
    EXPECT_EQ(CalcolaStatistiche(40000.0 / 86400.0, 1, 0).ElapsedSeconds, 40000);
    // A negative elapsed time is held at zero.
    EXPECT_EQ(CalcolaStatistiche(-1.0, 1, 0).ElapsedSeconds, 0);
}

// The shares of correct and wrong keystrokes and the keystrokes per second come from the whole
// numbers, so exact halves round up as they should.
TEST(CalcolaStatistiche, ExactHalvesOfTheRatiosRoundUp)
{
    struct Case {
        int seconds, keystrokes, errors;
        const char* correct;    // "#0.0%"
        const char* perSecond;  // "0.0"
        const char* wrong;      // "##0.0%", as the summary line shows it
    };
    // The two shares are rounded separately, so they need not add up to 100: 1 error in 2000 is
    // 0.05 % and shows 0.1%, while the 99.95 % correct shows 100.0%. For the rate, 147 keystrokes
    // in 420 s are 0.35 per second and show 0.4.
    const Case cases[] = {
        {600, 2000, 1, "100.0%", "3.3", "0.1%"},    {420, 147, 0, "100.0%", "0.4", "0.0%"},
        {60, 2000, 3, "99.9%", "33.3", "0.2%"},  // 99.85 % and 0.15 %
        {40, 5, 0, "100.0%", "0.1", "0.0%"},     // 0.125 per second
        {2, 5, 0, "100.0%", "2.5", "0.0%"},         {100, 400, 2, "99.5%", "4.0", "0.5%"},
        {10, 25, 0, "100.0%", "2.5", "0.0%"},       {8, 12, 3, "75.0%", "1.5", "25.0%"},
        {20, 3, 0, "100.0%", "0.2", "0.0%"},         // 0.15 per second
        {60, 80, 7, "91.3%", "1.3", "8.8%"},         // 8.75 %
        {60, 400, 1, "99.8%", "6.7", "0.3%"},        // 0.25 %
        {60, 400, 3, "99.3%", "6.7", "0.8%"},        // 0.75 %
        {60, 400, 201, "49.8%", "6.7", "50.3%"},     // 50.25 %, just below .5 in floating point
        {60, 2000, 1001, "50.0%", "33.3", "50.1%"},  // 50.05 %
        {60, 400, 199, "50.3%", "6.7", "49.8%"},     // 50.25 % correct
    };
    // The labels are left blank, so a line holds just the separator and the figure, and the checks
    // do not depend on the wording.
    std::array<QString, TextReportTextCount> T;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keystrokes << " keystrokes, " << c.errors << " errors, " << c.seconds
                                        << " s");
        const TextReportStats s = CalcolaStatistiche(c.seconds / 86400.0, c.keystrokes, c.errors);
        const auto lines = MostraReportLines(T, s, c.keystrokes, c.errors, 0, '.');
        EXPECT_EQ(lines[3], ": " + QString::fromLatin1(c.correct));
        EXPECT_EQ(FormatNumber(s.KeystrokesPerSecond, 1, '.'), QString::fromLatin1(c.perSecond));
        EXPECT_EQ(lines[5], ": " + QString::fromLatin1(c.wrong));
        // The stored ratio stays single precision.
        EXPECT_EQ(s.ErrorRatio, float(double(c.errors) / double(c.keystrokes)));
    }
}

TEST(TextReportTexts, DefaultsKeepTheirSpellingAndTheLanguageFileFillsEveryKey)
{
    // The two blanks in "Numero  battute" are part of the text; the report lines checked above
    // contain them as well.
    const TextReportTexts d = LoadTextReportDefaultTexts();
    EXPECT_EQ(d.Testi[TextReportPdfFailed],
              QString("Impossibile creare il file pdf:"));  // the path and the cause follow
    EXPECT_EQ(d.Testi[TextReportKeystrokes], QString("Numero  battute"));
    EXPECT_EQ(d.cmdCreaPDFCaption, QString("Crea file pdf"));

    // The lookup answers with the key itself, so a text filled from the wrong key shows up at
    // once.
    const TextReportTexts l =
        LoadTextReportLanguageTexts([](const QString& key) { return key == "0152" ? QString() : "T" + key; });
    EXPECT_EQ(l.cmdChiudiCaption, QString("T0075"));
    EXPECT_EQ(l.cmdCreaPDFCaption, QString("T0136"));
    EXPECT_EQ(l.Testi[TextReportPerSecond], QString("T0091"));
    EXPECT_EQ(l.Testi[TextReportObtainedBy], QString("T0101"));
    EXPECT_EQ(l.Testi[TextReportOverallVerdict], QString("T0150"));
    EXPECT_EQ(l.Testi[TextReportVerdict], QString());  // missing key
}
