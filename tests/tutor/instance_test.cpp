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
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include "support/testutil.h"

namespace {

const QString kLockName = "Tastivia_CH.lock";
const QString kNoLockNote = "Avvio senza il blocco di istanza unica: ";

// Tells whether a file in a folder was opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool opened()
    {
        alignas(inotify_event) char events[4096];
        while (fd_ >= 0 && ::read(fd_, events, sizeof events) > 0)
            opened_ = true;
        return opened_;
    }

private:
    int fd_;
    bool opened_ = false;
};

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
            p->waitForFinished(testutil::HangLimitMs);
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

    // Waits until `done` holds or the program ends; false when neither happened by the hang limit.
    static bool waitFor(QProcess* p, const std::function<bool()>& done)
    {
        constexpr int pollMs = 50;  // a step of the poll, which ends early when the program does
        QDeadlineTimer deadline(testutil::HangLimitMs);
        while (!deadline.hasExpired()) {
            if (done())
                return true;
            if (p->state() == QProcess::NotRunning)
                return done();
            p->waitForFinished(pollMs);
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
    ASSERT_TRUE(second->waitForFinished(testutil::HangLimitMs));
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
        OpenWatch programFolder(home.dir.path());
        QProcess* p = start(c.fullDisk);
        QString err;
        const bool told = waitFor(p, [&] {
            err += QString::fromLocal8Bit(p->readAllStandardError());
            return err.contains(kNoLockNote + lockPath() + ": " + c.reason);
        });
        EXPECT_TRUE(told) << err.toStdString();
        // It goes on running: its load, which comes after the lock, reads the program folder.
        EXPECT_TRUE(waitFor(p, [&] { return programFolder.opened(); }));
        EXPECT_EQ(p->state(), QProcess::Running) << p->exitCode();
        p->kill();
        p->waitForFinished(testutil::HangLimitMs);
        QDir().rmdir(lockPath());
    }
}

}  // namespace
