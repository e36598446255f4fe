/*
 * Backs the tests with whole-file access, bounded tool runs, a wait on file times, and two guards
 * that change process or thread state for one scope. Failures come back as values: an empty array,
 * a default ToolResult or false. Each guard records in its constructor what its destructor needs
 * to put back, so a guard whose first query failed leaves that setting alone.
 */
#include "testutil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace testutil {

int SkipAwareResult(int result)
{
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    // Only a zero result is replaced, so a failing run with skipped tests still reports its
    // failure.
    return result == 0 && run.skipped_test_count() > 0 ? SkippedExitCode : result;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

ToolResult runTool(const QString& program, const QStringList& args, const QString& locale)
{
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(HangLimitMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

namespace {

bool capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set)
{
    // Pid 0 means the calling thread; other threads keep their capabilities.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

PermissionsApply::PermissionsApply()
{
    if (geteuid() != 0)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (!capabilities(data, false))
        return;
    // Only the effective set shrinks. The permitted set stays, which lets the destructor raise
    // both bits again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = capabilities(data, true);
}

PermissionsApply::~PermissionsApply()
{
    if (!lowered_)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (capabilities(data, false)) {
        data[0].effective |= (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        capabilities(data, true);
    }
}

FileSizeLimit::FileSizeLimit(long bytes)
{
    // The signal's default action would end the process; ignored, it lets the write fail with
    // EFBIG.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    saved_ = long(limit.rlim_cur);
    savedValid_ = true;
    // The hard limit is untouched, so the soft one can be raised again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    if (savedValid_) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(saved_);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, oldHandler_);
}

bool WaitUntilSettled(const QString& path)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < HangLimitMs) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return false;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const qint64 changed = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
        // Zero nanoseconds suggests whole-second file times, hence the longer margin: a change at
        // 10.4 s settles after 10.7 s, one at exactly 10 s after 12.5 s.
        const qint64 step = st.st_ctim.tv_nsec == 0 ? 2'500'000'000 : 300'000'000;
        if (changed < qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec - step)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace testutil
