// The tutor's start against its single-instance lock, on the built program: only another running
// copy ends a start silently; any other failure of the lock is told and the tutor runs without it.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

#include "support/testutil.h"

namespace {

const QString kLockName = "Tastivia_CH.lock";
const QString kNoLockNote = "Avvio senza il blocco di istanza unica: ";

class TutorInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(testutil::runTool("cp", {"-r", TASTIVIA_SOURCE_DIR "/data/.", home.path()}).exitCode, 0);
        // The runtime folder as the system makes it: the user's own, mode 0700.
        QDir().mkdir(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        for (auto& p : started) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QString runtime() const { return work.path("runtime"); }
    QString lockPath() const { return runtime() + "/" + kLockName; }

    QProcess* start(bool fullDisk = false)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime());
        env.insert("TMPDIR", work.path());  // a runtime folder Qt refuses is replaced inside it
        env.insert("TASTIVIA_HOME", home.dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        if (fullDisk)
            p->setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit none{0, 0};
                setrlimit(RLIMIT_FSIZE, &none);
            });
        p->start(TASTIVIA_PROGRAM, {});
        started.push_back(std::move(p));
        return started.back().get();
    }

    // Waits until `done` holds or the program ends; false when neither happened in time.
    static bool waitFor(QProcess* p, const std::function<bool()>& done, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (done())
                return true;
            if (p->state() == QProcess::NotRunning)
                return done();
            p->waitForFinished(50);
        }
        return false;
    }

    testutil::TempFolder home;
    testutil::TempFolder work;
    std::vector<std::unique_ptr<QProcess>> started;
};

TEST_F(TutorInstance, ASecondCopyEndsSilentlyAndAStaleLockIsTakenOver)
{
    // A lock left by a copy that no longer runs.
    testutil::writeFile(lockPath(), "999999999\nTastivia_CH\n\n");
    QProcess* first = start();
    ASSERT_TRUE(waitFor(first, [&] {
        return testutil::readFile(lockPath()).startsWith(QByteArray::number(first->processId()) + "\n");
    })) << testutil::readFile(lockPath()).toStdString();

    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(second->readAllStandardError()).contains(kNoLockNote));
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(TutorInstance, ALockThatCannotBeHadIsToldAndTheTutorRuns)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool fullDisk;
        QString reason;
    };
    const Case cases[] = {
        {"folder where the lock file should be", [&] { QDir().mkdir(lockPath()); }, false, qt_error_string(EISDIR)},
        {"full disk", [] {}, true, qt_error_string(EFBIG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        QProcess* p = start(c.fullDisk);
        QString err;
        const bool told = waitFor(p, [&] {
            err += QString::fromLocal8Bit(p->readAllStandardError());
            return err.contains(kNoLockNote + lockPath() + ": " + c.reason);
        });
        EXPECT_TRUE(told) << err.toStdString();
        // It goes on running.
        EXPECT_FALSE(p->waitForFinished(1500));
        EXPECT_EQ(p->state(), QProcess::Running) << p->exitCode();
        p->kill();
        p->waitForFinished(5000);
        QDir().rmdir(lockPath());
    }
}

}  // namespace
