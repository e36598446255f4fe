// Waits that keep the windows working, and their end when the program quits.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/waits.h"
#include "support/testutil.h"

namespace {

TEST(Waits, WaitWithMessagesReturns258AfterItsTimeWhileEventsKeepComing)
{
    int ticks = 0;
    QTimer busy;
    busy.setInterval(2);
    QObject::connect(&busy, &QTimer::timeout, [&] { ++ticks; });
    busy.start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitWithMessages(200, nullptr, 0), 258);
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 199);
    EXPECT_LT(took, testutil::HangLimitMs);  // it ends although events never stop coming
    EXPECT_GT(ticks, 5);                     // and they were handled meanwhile
    EXPECT_FALSE(ProgramClosing());
}

TEST(Waits, ZeroHandlesPendingEventsAndNegativeReturnsAtOnce)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(WaitWithMessages(0), 258);
    EXPECT_TRUE(ran);
    EXPECT_EQ(WaitWithMessages(-5), 258);
}

TEST(Waits, WaitSecondsEndsAtTheRightClockSecond)
{
    struct Case {
        qint64 start;
        int seconds;
        qint64 end;
    };
    const Case cases[] = {
        {1000, 1, 2000},  // started just after a second began: nearly one second
        {1999, 1, 2000},  // just before it ends: almost at once
        {5500, 3, 8000}, {5500, 0, 5000}, {5500, -2, 3000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaitSecondsEnd(c.start, c.seconds), c.end) << c.start << " " << c.seconds;
}

TEST(Waits, WaitSecondsZeroMakesOnePassThatHandlesEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitSeconds(0, true);
    EXPECT_TRUE(ran);
}

// Last in this program: after the application's exit no event loop of this process runs again.
TEST(WaitsAtExit, TheApplicationsExitEndsAnEndlessWait)
{
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(WaitWithMessages(-1), 258);
    EXPECT_TRUE(ProgramClosing());
    // Once closing, waits no longer block.
    QElapsedTimer clock;
    clock.start();
    WaitWithMessages(testutil::HangLimitMs);
    EXPECT_LT(clock.elapsed(), testutil::HangLimitMs);
    SetProgramClosing(false);
}

}  // namespace
