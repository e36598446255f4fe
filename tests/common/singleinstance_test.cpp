// One running copy per user: the lock, its stale copies and the failures around it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "common/singleinstance.h"
#include "support/testutil.h"

namespace {

TEST(SingleInstance, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    testutil::TempFolder tmp;
    SingleInstance first, second;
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
    // The flags stand last with false as their default, so most rows can leave them out; limitSize
    // comes first, which is why the read-only row has to spell out false before its true.
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> prepare;  // folder: where the lock goes
        Outcome outcome;
        QString reason;  // the system's text in failure()
        bool limitSize = false;
        bool obeyPermissions = false;
    };
    // Stands before the table because the first row's lambda refers to it, and outside the loop so
    // that its lock is still held while the other object tries.
    SingleInstance running;
    const Case cases[] = {
        {"held by a running process",
         [&](const QString& f) { ASSERT_EQ(running.acquire(f, name), Outcome::Acquired); },
         Outcome::OtherCopyRuns,
         {}},
        {"stale lock of a finished process",
         [&](const QString& f) { testutil::writeFile(f + "/" + name, "999999999\nTastivia_CH\n\n"); },
         Outcome::Acquired,
         {}},
        {"read-only folder", [](const QString& f) { QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner); },
         Outcome::Unavailable, qt_error_string(EACCES), false, true},
        {"full folder", [](const QString&) {}, Outcome::Unavailable, qt_error_string(EFBIG), true},
        {"folder where the lock file should be", [&](const QString& f) { QDir(f).mkdir(name); }, Outcome::Unavailable,
         qt_error_string(EISDIR)},
        {"file where the folder should be",
         [](const QString& f) {
             // A file cannot be written where a folder stands, so the folder goes first; the
             // lock's path then has a plain file as its parent.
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
            // Lives just for this block, so the limits are set after the case is prepared and end
            // before the results are checked.
            const testutil::CaseLimits limits(c.obeyPermissions, c.limitSize);
            got = inst.acquire(folder, name);
        }
        EXPECT_EQ(got, c.outcome);
        EXPECT_EQ(inst.held(), c.outcome == Outcome::Acquired);
        if (c.outcome == Outcome::Unavailable) {
            // The text must begin with the lock's full path and a colon and end with the system's
            // message for the error; whatever stands between is not checked.
            EXPECT_TRUE(inst.failure().startsWith(folder + "/" + name + ": ")) << inst.failure().toStdString();
            EXPECT_TRUE(inst.failure().endsWith(c.reason)) << inst.failure().toStdString();
        } else {
            EXPECT_TRUE(inst.failure().isEmpty());
        }
        // Nothing is left behind in the folder by the attempt.
        if (QFileInfo(folder).isDir()) {
            // The lock itself may stay, so only names containing ".probe" count, hidden ones
            // included. The case that puts a file in the folder's place is skipped, having nothing
            // to list.
            EXPECT_TRUE(QDir(folder)
                            .entryList(QDir::Hidden | QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)
                            .filter(".probe")
                            .isEmpty());
        }
        // Undoes the read-only case, so that the temporary folder can be removed with its
        // contents.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Only the first row takes this lock; the other passes make the call with nothing held.
        running.release();
    }
}

}  // namespace
