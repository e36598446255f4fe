/*
 * Holds a lock file while the SingleInstance object owns its QLockFile, so that another copy finds
 * it taken. Acquiring never waits for the holder; it sorts a failure into a running copy or
 * another reason, and the start check refuses to start only for the former.
 */
#include "common/singleinstance.h"

#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

#include "common/filelock.h"

SingleInstance::Outcome SingleInstance::acquire(const QString& folder, const QString& name)
{
    if (lock_)
        return Outcome::Acquired;
    failure_.clear();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    auto lock = std::make_unique<QLockFile>(path);
    // Stale only when its process is gone, however long a copy has been running.
    lock->setStaleLockTime(0);
    LockFailure why;
    bool taken = TakeLock(*lock, path, 0, &why);
    // LockFailedError means the lock file exists, here with no running holder found. Other errors,
    // such as missing permission, are not tried again.
    if (!taken && !why.heldByOther && lock->error() == QLockFile::LockFailedError) {
        // A copy starting at this moment may not have written its lock yet.
        QThread::msleep(100);
        taken = TakeLock(*lock, path, 0, &why);
    }
    if (!taken) {
        if (why.heldByOther)
            return Outcome::OtherCopyRuns;
        failure_ = path + QStringLiteral(": ") + why.reason;
        return Outcome::Unavailable;
    }
    // Stored only on success, so held() stays false after a failure and acquire() can be called
    // again.
    lock_ = std::move(lock);
    return Outcome::Acquired;
}

void SingleInstance::release()
{
    // Destroying the QLockFile unlocks it and deletes its file.
    lock_.reset();
}

QString SingleInstanceFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

bool StartsAsSingleInstance(SingleInstance& instance, const QString& name)
{
    switch (instance.acquire(SingleInstanceFolder(), name)) {
    case SingleInstance::Outcome::OtherCopyRuns:
        return false;
    case SingleInstance::Outcome::Unavailable:
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Avvio senza il blocco di istanza unica: ") + instance.failure()));
        return true;
    case SingleInstance::Outcome::Acquired:
        break;
    }
    return true;
}
