/*
 * Checks the rules that turn figures into judgements: a score into a symbol and its icon, an error
 * rate into one of four words, and a score into the width of its text. The functions work on their
 * arguments alone, with the words and the text measure passed in, so the tests need no window or
 * font.
 */
#include <gtest/gtest.h>

#include "results/verdicts.h"

namespace {
// Best to worst; the verdict is picked by position, so the order matters.
const std::array<QString, 4> kWords = {"Ottimo", "Buono", "Sufficiente", "Insufficiente"};
}  // namespace

TEST(IndiceSimbolo, BandBounds)
{
    // Each band ends on a multiple of 20: 20 is still symbol 0 and 21 is symbol 1. Scores below 0
    // or above 100 take the first or last symbol.
    const std::pair<int, int> cases[] = {{-32768, 0}, {-1, 0}, {0, 0},  {20, 0}, {21, 1},  {40, 1},   {41, 2},
                                         {60, 2},     {61, 3}, {80, 3}, {81, 4}, {100, 4}, {32767, 4}};
    for (auto [score, index] : cases)
        EXPECT_EQ(IndiceSimbolo(score), index) << "score " << score;
}

TEST(JudgementIcon, CategoryChoosesTheSet)
{
    for (int i = 0; i < JudgementIconsPerSet; ++i) {
        // The second set starts five numbers after the first, which leaves room for the indexes 0
        // to 4 that IndiceSimbolo gives.
        EXPECT_EQ(JudgementIcon(0, i), 420 + i);
        EXPECT_EQ(JudgementIcon(1, i), 425 + i);
    }
}

TEST(GiudizioErrori, BoundsBelongToTheBetterVerdict)
{
    struct Case {
        bool expert;
        int keystrokes, errors;
        const char* verdict;
    };
    // The same 6 errors in 400 keystrokes, 1.5 %, are Insufficiente for an expert and Ottimo for a
    // beginner.
    const Case cases[] = {
        // Expert: 0.5 / 0.75 / 1.0 percent.
        {true, 200, 0, "Ottimo"},
        {true, 200, 1, "Ottimo"},           // 0.5
        {true, 1000, 6, "Buono"},           // 0.6
        {true, 400, 3, "Buono"},            // 0.75
        {true, 1000, 8, "Sufficiente"},     // 0.8
        {true, 100, 1, "Sufficiente"},      // 1.0
        {true, 1000, 11, "Insufficiente"},  // 1.1
        {true, 100, 2, "Insufficiente"},
        {true, 400, 6, "Insufficiente"},  // 1.5
        // Beginner: 2 / 3 / 4 percent.
        {false, 100, 0, "Ottimo"},
        {false, 1, 0, "Ottimo"},
        {false, 100, 2, "Ottimo"},
        {false, 1000, 21, "Buono"},  // 2.1
        {false, 100, 3, "Buono"},
        {false, 1000, 31, "Sufficiente"},
        {false, 100, 4, "Sufficiente"},
        {false, 1000, 41, "Insufficiente"},
        {false, 100, 5, "Insufficiente"},
        {false, 400, 6, "Ottimo"},       // 1.5
        {false, 1, 5, "Insufficiente"},  // more errors than keystrokes
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiudizioErrori(c.keystrokes, c.errors, c.expert, kWords), QString::fromLatin1(c.verdict))
            << (c.expert ? "expert " : "beginner ") << c.errors << "/" << c.keystrokes;
}

TEST(GiudizioErrori, NoKeystrokesGivesNoVerdict)
{
    // Unlike the text report's verdict, which counts zero keystrokes as one, this function returns
    // an empty text for zero or fewer.
    EXPECT_EQ(GiudizioErrori(0, 0, false, kWords), QString());
    EXPECT_EQ(GiudizioErrori(-3, 1, true, kWords), QString());
}

TEST(GiudizioErrori, WordsComeFromTheTable)
{
    const std::array<QString, 4> german = {"Sehr gut", "Gut", "Genügend", "Ungenügend"};
    // 5 % is above the beginner's last bound of 4 %, so the fourth word is taken.
    EXPECT_EQ(GiudizioErrori(100, 5, false, german), QString("Ungenügend"));
}

TEST(LarghezzaPunteggio, MeasuresTheDisplayedScoreRoundedHalfToEven)
{
    // A font whose digits are 1.5 units wide.
    auto measure = [](const QString& text) { return 1.5 * text.size(); };
    EXPECT_EQ(LarghezzaPunteggio(7, measure), 2);  // 1.5 -> 2
    EXPECT_EQ(LarghezzaPunteggio(0, measure), 2);  // "0"
    EXPECT_EQ(LarghezzaPunteggio(45, measure), 3);
    // Three digits measure 4.5, and only this case tells half to even, which gives 4, from half
    // away from zero, which would give 5.
    EXPECT_EQ(LarghezzaPunteggio(100, measure), 4);  // 4.5 -> 4
    EXPECT_LT(LarghezzaPunteggio(7, measure), LarghezzaPunteggio(100, measure));
    EXPECT_EQ(FormatScore(0), QString("0"));
    EXPECT_EQ(FormatScore(100), QString("100"));
}
