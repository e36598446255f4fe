/*
 * Checks the figures behind a results report: sentence speeds become scores, five sentences become
 * a level, and the levels reached become one overall summary. Speeds are in keystrokes per second
 * and are shown per minute, so 2.5 reads 150. The first tests feed hand-made runs through that
 * chain, from sentence to level to run. The later ones check the rounding and formatting of
 * shares, numbers and dates. One test fills the global program state instead of passing arguments,
 * and resets it before and after.
 */
#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "app/modclavo.h"
#include "results/resultssummary.h"

namespace {

// Sentences count from 1, so the first value goes to slot 1 and slot 0 stays zero. Slots past the
// end of the list stay zero too, which lets a test fill just the levels it looks at. The length is
// not checked here: the callers pass at most fifteen values, five for each of three levels.
RunSpeeds speedsOf(std::initializer_list<float> values)
{
    RunSpeeds s{};
    std::size_t i = 1;
    for (float v : values)
        s[i++] = v;
    return s;
}

}  // namespace

TEST(ResultsSentenceScore, FloorCappedAtHundredZeroStaysZero)
{
    struct Case {
        float speed, ratio;
        int score;
    };
    // The score is speed x ratio x 100: 2.48 x 0.4 gives 99.2 and scores 99, while 20.0 x 0.4
    // gives 800 and is held at 100. The ratio sets how fast full marks are: 2.5 at 0.4, but 5.0 at
    // 0.2.
    const Case cases[] = {{2.5f, 0.4f, 100}, {3.0f, 0.4f, 100}, {20.0f, 0.4f, 100}, {0.0f, 0.4f, 0},
                          {2.0f, 0.4f, 80},  {2.48f, 0.4f, 99}, {2.46f, 0.4f, 98},  {2.5f, 0.2f, 50},
                          {5.0f, 0.2f, 100}, {0.01f, 0.4f, 0},  {1.03f, 0.4f, 41}};
    for (const Case& c : cases)
        EXPECT_EQ(ResultsSentenceScore(c.speed, c.ratio), c.score) << c.speed << " x " << c.ratio;
}

TEST(SummariseLevel, RowsAndAverage)
{
    // The last argument is the number of the level's first sentence, not of the level: 1 starts
    // level 1 and 11 starts level 3.
    const LevelResult lv = SummariseLevel(speedsOf({2.5f, 3.0f, 0.0f, 2.0f, 2.48f}), 0.4f, 1);
    EXPECT_EQ(lv.level, 1);
    const int scores[] = {100, 100, 0, 80, 99};
    const int perMinute[] = {150, 180, 0, 120, 149};  // 148.8 rounds up
    for (int i = 0; i < SentencesPerRunLevel; ++i) {
        EXPECT_EQ(lv.sentences[std::size_t(i)].number, i + 1);
        EXPECT_EQ(lv.sentences[std::size_t(i)].score, scores[i]);
        EXPECT_EQ(lv.sentences[std::size_t(i)].perMinute, perMinute[i]);
    }
    // The sentence at speed zero still counts in the average, so the sum is divided by five and
    // not by the four sentences that have a speed.
    EXPECT_EQ(lv.averageScore, 76);  // 379 / 5 = 75.8
    EXPECT_FLOAT_EQ(lv.averageSpeed, (2.5f + 3.0f + 0.0f + 2.0f + 2.48f) / 5.0f);
    EXPECT_EQ(lv.averagePerMinute, 120);  // 119.76
    // An average of 76 lies in the band from 61 to 80, which has symbol 3.
    EXPECT_EQ(lv.symbolIndex, 3);
}

TEST(SummariseLevel, AverageScoreRoundsToNearest)
{
    // 100, 100, 100, 99, 98 -> 497 / 5 = 99.4 -> 99.
    EXPECT_EQ(SummariseLevel(speedsOf({0, 0, 0, 0, 0, 2.5f, 2.6f, 9.0f, 2.48f, 2.46f}), 0.4f, 6).averageScore, 99);
    // 20, 10, 13, 10, 10 -> 63 / 5 = 12.6 -> 13.
    const LevelResult low =
        SummariseLevel(speedsOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.25f, 0.33f, 0.25f, 0.25f}), 0.4f, 11);
    // The level number is worked out from first sentence 11; the ten zeros before it only fill
    // levels 1 and 2.
    EXPECT_EQ(low.level, 3);
    EXPECT_EQ(low.averageScore, 13);
    EXPECT_EQ(low.symbolIndex, 0);
}

TEST(SummariseResults, TotalsForEachLevelReached)
{
    // Level 1: five sentences at 2.0 (80 points); level 2 at 1.5 (60); level 3 at 1.03 (41).
    const auto speeds =
        speedsOf({2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.03f, 1.03f, 1.03f, 1.03f, 1.03f});
    struct Case {
        int currentLevel, shown, scoreSum, overallScore, overallPerMinute;
    };
    // The overall score is the mean of the level averages already rounded: 80 + 60 = 140, and 140
    // / 2 = 70. A current level outside 1 to 3 is not an error and falls back to one level.
    const Case cases[] = {
        {1, 1, 80, 80, 120}, {2, 2, 140, 70, 105},  // (120 + 90) / 2
        {3, 3, 181, 60, 91},                        // 181 / 3 = 60.33; (2 + 1.5 + 1.03) * 60 / 3 = 90.6
        {0, 1, 80, 80, 120},                        // out of range: the first level alone
        {4, 1, 80, 80, 120},
    };
    for (const Case& c : cases) {
        const ResultsSummary s = SummariseResults(speeds, 0.4f, c.currentLevel, 7, 700);
        EXPECT_EQ(s.levelsShown, c.shown) << "level " << c.currentLevel;
        // A wrong count has to stop the test here, because the loop below indexes the levels up to
        // that count.
        ASSERT_EQ(int(s.levels.size()), c.shown);
        for (int k = 0; k < c.shown; ++k)
            EXPECT_EQ(s.levels[std::size_t(k)].firstSentence, k * 5 + 1);
        EXPECT_EQ(s.averageScoreSum, c.scoreSum) << "level " << c.currentLevel;
        EXPECT_EQ(s.overallScore, c.overallScore) << "level " << c.currentLevel;
        EXPECT_EQ(s.overallPerMinute, c.overallPerMinute) << "level " << c.currentLevel;
        // 7 errors in 700 keystrokes. The two counts belong to the whole run, so the ratio is the
        // same whichever level was reached.
        EXPECT_DOUBLE_EQ(s.errorRatio, 0.01);
    }
    const ResultsSummary three = SummariseResults(speeds, 0.4f, 3, 0, 0);
    EXPECT_EQ(three.levels[1].averageScore, 60);
    EXPECT_EQ(three.levels[2].averageScore, 41);
    EXPECT_EQ(three.overallSymbolIndex, 2);
}

TEST(SummariseResults, ZeroKeystrokesDivideByOne)
{
    // With no keystrokes the divisor becomes 1, so the error ratio is a plain 0 and not a division
    // by zero.
    const ResultsSummary s = SummariseResults(speedsOf({}), 0.4f, 1, 0, 0);
    EXPECT_EQ(s.ratioKeystrokes, 1);
    EXPECT_EQ(s.errorRatio, 0.0);
    EXPECT_EQ(s.overallScore, 0);
    EXPECT_EQ(s.overallPerMinute, 0);
}

TEST(SummariseResults, ReadsTheProgramState)
{
    // The state is global and shared with other tests, so it is cleared first and again at the
    // end. The EXPECT checks between do not leave the test when they fail, so the last reset is
    // still reached.
    modClavo.reset();
    modClavo.SentenceSpeeds = speedsOf({2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f});
    modClavo.LevelRatio = 0.2f;
    modClavo.CurrentLevel = 2;
    modClavo.TotalErrors = 6;
    modClavo.TotalKeystrokes = 400;
    // This overload takes its inputs from the state: 2.5 x 0.2 gives 50 points, 2.5 x 60 gives 150
    // per minute, and 6 / 400 gives 0.015.
    const ResultsSummary s = SummariseResults(modClavo);
    EXPECT_EQ(s.levelsShown, 2);
    EXPECT_EQ(s.overallScore, 50);
    EXPECT_EQ(s.overallPerMinute, 150);
    EXPECT_DOUBLE_EQ(s.errorRatio, 0.015);
    modClavo.reset();
}

TEST(FormatShare, OneDecimalWithTheGivenSeparator)
{
    struct Case {
        int part, whole;
        QChar dp;
        const char* text;
    };
    // Exact halves go up: 201 of 400 is 50.25 % and shows 50.3%. A small negative share that
    // rounds to zero loses its minus sign, and a whole of zero or below gives 0.0%.
    const Case cases[] = {
        {15, 1000, '.', "1.5%"}, {15, 1000, ',', "1,5%"},       {0, 400, ',', "0,0%"},    {1, 3, '.', "33.3%"},
        {2, 3, '.', "66.7%"},    {5, 1, '.', "500.0%"},         {201, 400, '.', "50.3%"}, {201, 400, ',', "50,3%"},
        {7, 80, '.', "8.8%"},    {1, 800, '.', "0.1%"},         {1, 16, ',', "6,3%"},     {-201, 400, '.', "-50.3%"},
        {-1, 3000, '.', "0.0%"}, {32767, 1, '.', "3276700.0%"}, {3, 0, '.', "0.0%"},      {3, -4, '.', "0.0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShare(c.part, c.whole, c.dp), QString::fromLatin1(c.text)) << c.part << " of " << c.whole;
}

// Every share the counters can give, against exact rounding of the fraction: the tenths t of
// part / whole satisfy (2t - 1) * whole <= 2000 * part < (2t + 1) * whole. The counters stop at
// 32767; errors may outnumber the accepted keystrokes, so both orders are covered, the parts
// above the whole up to the counters' limit for the small wholes where they give the largest shares.
TEST(ShareTenths, EveryCountRoundsLikeTheExactFraction)
{
    constexpr int Limit = 32767;
    long long wrong = 0;
    std::string first;
    // For 1 of 16 the exact value is 62.5 tenths, so t must be 63: 125 x 16 = 2000 is not above
    // 2000 x 1, and 127 x 16 = 2032 is above it.
    const auto check = [&](int part, int whole) {
        const long long t = ShareTenths(part, whole);
        const long long twice = 2000LL * part;
        if ((2 * t - 1) * whole <= twice && twice < (2 * t + 1) * whole)
            return;
        // The loops try over 536 million pairs, so misses are counted and only the first is
        // described; an EXPECT for each pair could flood the output.
        if (wrong++ == 0)
            first = std::to_string(part) + " of " + std::to_string(whole) + " gives " + std::to_string(t);
    };
    for (int whole = 1; whole <= Limit; ++whole)
        for (int part = 0; part <= whole; ++part)
            check(part, whole);
    for (int whole = 1; whole <= 64; ++whole)
        for (int part = whole + 1; part <= Limit; ++part)
            check(part, whole);
    EXPECT_EQ(wrong, 0) << "first: " << first;
    // Below zero (more errors than keystrokes in the correct share) halves round away from zero.
    for (int whole = 1; whole <= 400; ++whole)
        for (int part = 1; part <= 2 * whole; ++part)
            ASSERT_EQ(ShareTenths(-part, whole), -ShareTenths(part, whole)) << part << " of " << whole;
    EXPECT_EQ(ShareTenths(201, 400), 503);
    EXPECT_EQ(ShareTenths(5, 0), 0);
}

TEST(RoundNoDecimals, HalfAwayFromZero)
{
    // 148.5 tells this rule from rounding halves to even, which would give 148.
    EXPECT_EQ(RoundNoDecimals(148.5), 149);
    EXPECT_EQ(RoundNoDecimals(149.5), 150);
    EXPECT_EQ(RoundNoDecimals(0.49), 0);
    EXPECT_EQ(RoundNoDecimals(-2.5), -3);
}

TEST(FormatNumber, HalvesRoundAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        QChar dp;
        const char* text;
    };
    // 0.25 is exact in binary, so it is a true half. 1000.05 is stored slightly below its written
    // value and must still give 1000.1. NaN, infinity and 1e300 come out as zero with the decimals
    // asked for.
    const Case cases[] = {
        {2.5, 0, '.', "3"},
        {3.5, 0, '.', "4"},
        {-2.5, 0, '.', "-3"},
        {0.49, 0, '.', "0"},
        {0.25, 1, '.', "0.3"},
        {0.25, 1, ',', "0,3"},
        {-0.25, 1, '.', "-0.3"},
        {133.3333, 1, ',', "133,3"},
        {0.0, 1, ',', "0,0"},
        {-0.04, 1, '.', "0.0"},
        {1e300, 1, '.', "0"},
        {1000.05, 1, '.', "1000.1"},
        {std::numeric_limits<double>::quiet_NaN(), 1, '.', "0.0"},
        {std::numeric_limits<double>::infinity(), 0, '.', "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.dp), QString::fromLatin1(c.text)) << c.value;
}

TEST(ReportDateTime, LocaleNamesAndTimeWithoutZone)
{
    // The time carries a zone on purpose: the checks below make sure that its name does not get
    // into the text.
    const QDateTime when(QDate(2025, 3, 3), QTime(9, 5, 7), QTimeZone::utc());
    const QLocale it(QLocale::Italian, QLocale::Italy);
    // The flag chooses between brackets and a dash around the time. The day has two digits here,
    // but one in ReportLongDate.
    EXPECT_EQ(ReportDateTime(when, it, true), QString::fromUtf8("lunedì, 03 marzo 2025 (09:05:07)"));
    EXPECT_EQ(ReportDateTime(when, it, false), QString::fromUtf8("lunedì, 03 marzo 2025 - 09:05:07"));
    const QString c = ReportDateTime(when, QLocale::c(), true);
    EXPECT_TRUE(c.startsWith("Monday, 03 March 2025 (")) << c.toStdString();
    EXPECT_FALSE(c.contains("UTC")) << c.toStdString();
    EXPECT_TRUE(c.endsWith("09:05:07)")) << c.toStdString();
    EXPECT_EQ(ReportLongDate(when.date(), it), QString::fromUtf8("lunedì 3 marzo 2025"));
}
