/*
 * Checks the letter columns of the game on their own, without a session: scoring by height,
 * spacing, reset and the random range they draw from. The random tests use fixed seeds, so each
 * run draws the same sequence.
 */
#include <gtest/gtest.h>
#include <set>

#include "common/practicerandom.h"
#include "game/lettercolumns.h"

using namespace play;

TEST(LetterColumns, ScoreFromHeightOnA550HighArea)
{
    struct Case {
        int top;
        int points;
    };
    // With an area 550 high, a top of 71 or less scores the full 100, negative tops included; 72
    // is the first to lose a point.
    for (const Case c :
         {Case{71, 100}, Case{72, 99}, Case{300, 52}, Case{545, 1}, Case{-30, 100}, Case{0, 100}, Case{549, 0}})
        EXPECT_EQ(ScoreFromHeight(c.top, 550), c.points) << c.top;
}

TEST(LetterColumns, ColumnsSitOneGapApartInsideTheArea)
{
    struct Case {
        int width;
        int gap;
    };
    for (const Case c : {Case{880, 18}, Case{755, 11}}) {
        EXPECT_EQ(ColumnGap(c.width), c.gap);
        LetterColumns cols;
        LayoutLetterColumns(cols, c.width);
        EXPECT_EQ(cols.lblLetter[0].Left, c.gap);
        for (int i = 1; i < ColumnCount; ++i)
            EXPECT_EQ(cols.lblLetter[std::size_t(i)].Left - cols.lblLetter[std::size_t(i - 1)].Left,
                      LetterWidth + c.gap);
        // The last column must still end inside the area, so the gap may not be rounded up too
        // far.
        EXPECT_LE(cols.lblLetter[17].Left + LetterWidth, c.width);
    }
}

TEST(LetterColumns, ResetHidesEverythingAndDrawsTopsFromTheDifficultysRange)
{
    PracticeRandom rng(3);
    LetterColumns cols;
    struct Case {
        int mode;
        int min;
    };
    // Order matters: all cases share one cols object, and mode 5 expects the -220 that mode 2 left
    // in StartTopMin.
    for (const Case c : {Case{0, -50}, Case{1, -160}, Case{2, -220}, Case{5, -220}}) {
        std::set<int> tops;
        for (int n = 0; n < 200; ++n) {
            // Dirty every label first, so that a reset which skips one is noticed.
            for (auto* arr : {&cols.lblLetter, &cols.lblSmileOK, &cols.lblSmileNOT, &cols.lblScore})
                for (PlayLabel& l : *arr)
                    l.Visible = true;
            cols.lblLetter[4].ForeColor = Red;
            cols.ColumnSpeed[4] = 7;
            ResetLetters(cols, c.mode, rng);
            EXPECT_EQ(cols.StartTopMin, c.min);
            for (int i = 0; i < ColumnCount; ++i) {
                const auto k = std::size_t(i);
                EXPECT_FALSE(cols.lblLetter[k].Visible || cols.lblSmileOK[k].Visible || cols.lblSmileNOT[k].Visible ||
                             cols.lblScore[k].Visible);
                EXPECT_EQ(cols.lblLetter[k].ForeColor, White);
                EXPECT_EQ(cols.ColumnSpeed[k], 0);
                tops.insert(cols.lblLetter[k].Top);
            }
        }
        // Training modes keep the previous lowest start.
        EXPECT_EQ(*tops.begin(), c.min) << c.mode;
        EXPECT_EQ(*tops.rbegin(), 0) << c.mode;
    }
}

TEST(LetterColumns, RandomBetweenCoversItsRangeAndNothingElse)
{
    PracticeRandom rng(11);
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n)
        seen.insert(RandomBetween(rng, 0, 17));
    // Eighteen different values from 0 to 17 prove that both bounds are included.
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 17);
}
