/*
 * Pins the screen-size thresholds with a table of boundary sizes, and the layout of the too-small
 * message by splitting it into lines.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "tutor/startupcheck.h"

namespace {

// ---- Screen ----

struct ScreenCase {
    int w, h;
    bool runs, large;
};

TEST(StartupCheck, ScreenDecisions)
{
    // Running needs at least 800 x 600 inclusive, while large needs both sides strictly above 1000
    // x 750: 1280 x 750 fails on height, 1001 x 751 passes.
    const ScreenCase cases[] = {
        {800, 600, true, false},  {799, 600, false, false}, {800, 599, false, false}, {1024, 768, true, true},
        {1000, 800, true, false}, {1280, 750, true, false}, {1001, 751, true, true},  {0, 0, false, false},
        {640, 480, false, false}, {1920, 1080, true, true},
    };
    for (const auto& c : cases) {
        const ScreenDecision d = CheckScreen(c.w, c.h);
        EXPECT_EQ(d.runs, c.runs) << c.w << "x" << c.h;
        EXPECT_EQ(d.large, c.large) << c.w << "x" << c.h;
    }
}

TEST(StartupCheck, TooSmallMessageHasSixLinesTheFourthEmpty)
{
    const QStringList lines = ScreenTooSmallMessage().split('\n');
    // Must be fatal, since the indexing below would run past a shorter list.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QString::fromUtf8("La risoluzione minima per l'utilizzo di questo programma è:"));
    EXPECT_EQ(lines[1], "800 x 600 pixel.");
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[5], "Modify your video settings and try again.");
}

}  // namespace
