#include "common/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

bool SingleInstance::acquire(const QString& folder, const QString& name)
{
    if (lock_)
        return true;
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(name));
    // Stale only when its process is gone, however long a copy has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    lock_.reset();
}

QString SingleInstanceFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}
