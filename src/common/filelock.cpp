/*
 * Takes a lock file and, when that fails, works out a cause that can be shown. TakeLock first
 * rejects whatever lies at the path and is no plain file, then lets QLockFile try. Only after a
 * failed try does explain run: it asks whether a live process holds the lock, and otherwise probes
 * the folder with a small write. LockPathAt builds the path of such a lock from an open folder.
 */
#include "common/filelock.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <signal.h>

#include "common/langtext.h"

namespace {

bool heldByRunningProcess(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0)
        return false;
    // A lock taken on another machine cannot be checked from here.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it exists but
    // belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Makes, writes and drops a small file in the lock's folder: what fails there is what stopped
// the lock.
LockFailure probeFolder(const QString& lockPath)
{
    LockFailure f;
    QTemporaryFile probe(QFileInfo(lockPath).absolutePath() + QStringLiteral("/.probe-XXXXXX"));
    if (!probe.open()) {
        f.code = probe.error();
        f.reason = probe.errorString();
        return f;
    }
    // Bytes are written too, since a full disk can still allow an empty file.
    const QByteArray bytes(64, '\n');
    if (probe.write(bytes) != bytes.size() || !probe.flush()) {
        f.code = probe.error();
        f.reason = probe.errorString();
    }
    return f;
}

LockFailure explain(const QLockFile& lock, const QString& lockPath)
{
    if (lock.error() == QLockFile::LockFailedError && heldByRunningProcess(lock))
        return {true, QFileDevice::TimeOutError, {}};
    LockFailure f = probeFolder(lockPath);
    if (lock.error() == QLockFile::PermissionError) {
        f.code = QFileDevice::PermissionsError;
        if (f.reason.isEmpty())
            f.reason = qt_error_string(EACCES);
    }
    // The probe may succeed, as with a leftover lock file in a writable folder; a failure must
    // still not carry NoError.
    if (f.code == QFileDevice::NoError)
        f.code = QFileDevice::UnspecifiedError;
    if (f.reason.isEmpty())
        f.reason = lock.error() == QLockFile::LockFailedError ? SharedText(SharedTextId::BadLockFile)
                                                              : SharedText(SharedTextId::UnknownError);
    return f;
}

}  // namespace

bool TakeLock(QLockFile& lock, const QString& lockPath, int timeoutMs, LockFailure* failure)
{
    const QFileInfo info(lockPath);
    // exists() follows links, so a link that leads nowhere shows only through isSymLink().
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        if (failure)
            *failure = {false, QFileDevice::OpenError,
                        info.isDir() ? qt_error_string(EISDIR) : SharedText(SharedTextId::NotRegularFile)};
        return false;
    }
    if (lock.tryLock(timeoutMs))
        return true;
    if (failure)
        *failure = explain(lock, lockPath);
    return false;
}

QString LockPathAt(int folderFd, const QByteArray& name)
{
    // Folder 7 and name a.ini give /proc/self/fd/7/a.ini.lock, which means that folder only inside
    // this process.
    return QStringLiteral("/proc/self/fd/%1/").arg(folderFd) + QFile::decodeName(name) + QStringLiteral(".lock");
}
