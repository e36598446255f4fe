#pragma once
// Taking a QLockFile, and why it could not be taken: another running process holds it, or the
// folder or the disk failed, told with the system's own text.

#include <QFileDevice>
#include <QLockFile>
#include <QString>

struct LockFailure {
    bool heldByOther = false;                            // a running process holds the lock
    QFileDevice::FileError code = QFileDevice::NoError;  // TimeOutError when held by another
    QString reason;                                      // the system's text; empty when held
};

// Takes `lock`, whose file is lockPath, waiting up to timeoutMs for another holder. On failure
// `failure` (when given) says why. Something other than a plain file at lockPath (a folder, a
// link, a FIFO) is a fault and is never read; a lock file that names no running process and
// cannot be removed is a fault too, not a holder.
bool TakeLock(QLockFile& lock, const QString& lockPath, int timeoutMs, LockFailure* failure = nullptr);

// The path of the lock file of name in the open folder folderFd, reached through the descriptor,
// so that the lock lies beside the file written whatever is renamed or linked on the way. The
// descriptor must stay open while the lock is used.
QString LockPathAt(int folderFd, const QByteArray& name);
