#pragma once
// Small helpers of every test: temporary folders, whole-file reads and writes, running a tool, and
// file permissions and size limits that hold for one scope.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace testutil {

// The limit of every wait in a test: it bounds a hang, not speed, so only a hang reaches it, on a
// sanitizer build at twice as many jobs as cores on a busy machine. The X server scripts read it
// here (tests/tutor/xserver.sh): whole seconds, on this one line.
inline constexpr int HangLimitMs = 120000;

// A test program's exit status when no test failed and one or more were skipped: ctest shows the
// program as skipped (SKIP_RETURN_CODE in tests/CMakeLists.txt), not as passed.
inline constexpr int SkippedExitCode = 77;

// What a test program returns after RUN_ALL_TESTS() gave `result`.
int SkipAwareResult(int result);

// A fresh temporary folder for one test, removed when it goes out of scope.
struct TempFolder {
    QTemporaryDir dir;
    QString path(const QString& name = {}) const { return name.isEmpty() ? dir.path() + '/' : dir.filePath(name); }
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// Waits until the last change of path (its change time, which no user can set) lies further back
// than the clock step of file times, so that a reader may keep what it read. False when path is
// missing, or at the hang limit.
bool WaitUntilSettled(const QString& path);

// An outside tool run to its end with LC_ALL set to `locale` (when given).
struct ToolResult {
    int exitCode = -1;  // -1 when it did not start, crashed or reached the hang limit
    QString out;
    QString err;
};
ToolResult runTool(const QString& program, const QStringList& args, const QString& locale = {});

// While it lives, the calling thread obeys file permissions even when it runs as root: it lowers
// the capabilities that let root write into any folder and read any file. Nothing changes for
// another user.
class PermissionsApply {
public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    bool lowered_ = false;
};

// While it lives, no file of this process grows beyond `bytes`: a write past it fails as on a
// full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long saved_ = -1;
    bool savedValid_ = false;
    void (*oldHandler_)(int) = nullptr;
};

// While it lives, the limits a case of a table asks for: file permissions that hold even for root
// (PermissionsApply), a disk that takes no more bytes (FileSizeLimit of 0).
class CaseLimits {
public:
    CaseLimits(bool obeyPermissions, bool diskFull)
    {
        if (obeyPermissions)
            obey_.emplace();
        if (diskFull)
            full_.emplace(0);
    }

private:
    std::optional<PermissionsApply> obey_;
    std::optional<FileSizeLimit> full_;
};

}  // namespace testutil
