#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/help.h"
#include "common/singleinstance.h"
#include "common/waits.h"
#include "support/testutil.h"

namespace {

TEST(SingleInstance, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    testutil::TempFolder tmp;
    SingleInstance first, second;
    ASSERT_TRUE(first.acquire(tmp.path(), "Tastivia_CH.lock"));
    EXPECT_FALSE(second.acquire(tmp.path(), "Tastivia_CH.lock"));
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_TRUE(second.acquire(tmp.path(), "Tastivia_CH.lock"));
}

TEST(SingleInstance, StaleLockOfAFinishedProcessIsTakenOver)
{
    testutil::TempFolder tmp;
    // A lock file left by a process that no longer runs (pid far above any in use).
    testutil::writeFile(tmp.path("Tastivia_CH.lock"), "999999999\nTastivia_CH\n\n");
    SingleInstance inst;
    EXPECT_TRUE(inst.acquire(tmp.path(), "Tastivia_CH.lock"));
}

// ---- Waits ----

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
    EXPECT_LT(took, 5000);  // it ends although events never stop coming
    EXPECT_GT(ticks, 5);    // and they were handled meanwhile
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
        {5500, 3, 8000},  {5500, 0, 5000}, {5500, -2, 3000},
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

// ---- Help ----

TEST(Help, ResolvesTopicAndMissingFile)
{
    testutil::TempFolder tmp;
    const QString folder = tmp.path();
    HelpRequest r = ResolveHelp(folder, -5, "Impossibile trovare il file della guida");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.message, "Impossibile trovare il file della guida Tastivia.html");
    EXPECT_EQ(r.path, folder + "Tastivia.html");

    testutil::writeFile(folder + "Tastivia.html", "<html></html>");
    struct Case {
        int topic;
        const char* anchor;
    };
    for (const Case c : {Case{-5, ""}, Case{0, ""}, Case{1000, "1000"}, Case{1001, "1001"}}) {
        r = ResolveHelp(folder, c.topic, "x");
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.anchor, QString(c.anchor)) << c.topic;
    }
}

TEST(Help, AFolderNamedLikeTheHelpFileIsNotIt)
{
    testutil::TempFolder tmp;
    QDir(tmp.path()).mkdir("Tastivia.html");
    EXPECT_FALSE(ResolveHelp(tmp.path(), 0, "x").found);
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
    WaitWithMessages(5000);
    EXPECT_LT(clock.elapsed(), 1000);
    SetProgramClosing(false);
}

}  // namespace
