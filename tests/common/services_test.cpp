/*
 * Checks three services: the lock that lets one copy of the program run, the waits that keep
 * handling events, and the lookup of the help file. The lock and help tests build their files in a
 * temporary folder of their own and compare the outcome with what was prepared there. The wait
 * tests share the application's event loop and a closing flag that outlives a test, so the test
 * that makes the application exit has to stay at the end and puts the flag back.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "common/help.h"
#include "common/singleinstance.h"
#include "common/waits.h"
#include "support/testutil.h"

namespace {

TEST(SingleInstance, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    testutil::TempFolder tmp;
    SingleInstance first, second;
    // Asserted, since the refusal below means nothing unless the first object holds the lock. Both
    // objects live in this process, so the refusal works between two objects and not just between
    // two processes.
    ASSERT_EQ(first.acquire(tmp.path(), "Tastivia_CH.lock"), SingleInstance::Outcome::Acquired);
    EXPECT_EQ(second.acquire(tmp.path(), "Tastivia_CH.lock"), SingleInstance::Outcome::OtherCopyRuns);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(tmp.path(), "Tastivia_CH.lock"), SingleInstance::Outcome::Acquired);
}

TEST(SingleInstance, StaleLockOfAFinishedProcessIsTakenOver)
{
    testutil::TempFolder tmp;
    // A lock file left by a process that no longer runs (pid far above any in use).
    testutil::writeFile(tmp.path("Tastivia_CH.lock"), "999999999\nTastivia_CH\n\n");
    SingleInstance inst;
    EXPECT_EQ(inst.acquire(tmp.path(), "Tastivia_CH.lock"), SingleInstance::Outcome::Acquired);
}

TEST(SingleInstance, OnlyARunningCopyEndsTheStartOtherFailuresAreToldAndRunWithoutTheLock)
{
    using Outcome = SingleInstance::Outcome;
    const QString name = "Tastivia_CH.lock";
    // The two flags come last and default to false, so a row names them only when it needs a
    // limit: the read-only row passes false, true and the full folder row passes true.
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> prepare;  // folder: where the lock goes
        Outcome outcome;
        QString reason;  // the system's text in failure()
        bool limitSize = false;
        bool obeyPermissions = false;
    };
    SingleInstance running;
    const Case cases[] = {
        {"held by a running process",
         [&](const QString& f) { ASSERT_EQ(running.acquire(f, name), Outcome::Acquired); }, Outcome::OtherCopyRuns,
         {}},
        {"stale lock of a finished process",
         [&](const QString& f) { testutil::writeFile(f + "/" + name, "999999999\nTastivia_CH\n\n"); },
         Outcome::Acquired, {}},
        {"read-only folder", [](const QString& f) { QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner); },
         Outcome::Unavailable, qt_error_string(EACCES), false, true},
        {"full folder", [](const QString&) {}, Outcome::Unavailable, qt_error_string(EFBIG), true},
        {"folder where the lock file should be", [&](const QString& f) { QDir(f).mkdir(name); },
         Outcome::Unavailable, qt_error_string(EISDIR)},
        {"file where the folder should be",
         [](const QString& f) {
             // The folder must go before a file can take its path; the lock's path then runs
             // through a plain file, which gives ENOTDIR.
             QDir(f).removeRecursively();
             testutil::writeFile(f, "x");
         },
         Outcome::Unavailable, qt_error_string(ENOTDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder tmp;
        const QString folder = tmp.path("run");
        QDir().mkpath(folder);
        c.prepare(folder);
        SingleInstance inst;
        Outcome got;
        {
            // Optionals, so that a limit exists just in the cases that ask for it and ends with
            // this block, before the checks and the clean-up use the folder.
            std::optional<testutil::PermissionsApply> obey;
            std::optional<testutil::FileSizeLimit> full;
            if (c.obeyPermissions)
                obey.emplace();
            if (c.limitSize)
                full.emplace(0);
            got = inst.acquire(folder, name);
        }
        EXPECT_EQ(got, c.outcome);
        EXPECT_EQ(inst.held(), c.outcome == Outcome::Acquired);
        if (c.outcome == Outcome::Unavailable) {
            EXPECT_TRUE(inst.failure().startsWith(folder + "/" + name + ": ")) << inst.failure().toStdString();
            EXPECT_TRUE(inst.failure().endsWith(c.reason)) << inst.failure().toStdString();
        } else {
            EXPECT_TRUE(inst.failure().isEmpty());
        }
        // Nothing is left behind in the folder by the attempt.
        if (QFileInfo(folder).isDir()) {
            EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)
                            .filter(".probe")
                            .isEmpty());
        }
        // The read-only case took the write permission away; it is given back so that the
        // temporary folder can be emptied.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        running.release();
    }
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
    // The timer fires about every 2 ms, so a wait that began its count anew at each event would
    // never reach 200 ms.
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
    // -1 is different: the last test uses it as a wait without end.
    EXPECT_EQ(WaitWithMessages(-5), 258);
}

TEST(Waits, WaitSecondsEndsAtTheRightClockSecond)
{
    struct Case {
        qint64 start;
        int seconds;
        qint64 end;
    };
    // The end is the start cut down to its whole second plus the seconds asked: 5500 and 3 give
    // 5000 + 3000 = 8000, while -2 gives 3000, an end already past.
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
    // The name is joined to the folder as it stands, so the folder has to bring its own closing
    // slash.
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
    // The exit gives the same 258 as a wait whose time ran out, so a caller tells the two apart
    // with ProgramClosing().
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
