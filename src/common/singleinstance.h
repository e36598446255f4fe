#pragma once
// The lock that keeps a second copy of a program from running; each program has its own file.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // Tries to take the lock file `name` in folder; false when another running process holds it.
    bool acquire(const QString& folder, const QString& name);
    void release();
    bool held() const { return lock_ != nullptr; }

private:
    std::unique_ptr<QLockFile> lock_;
};

// The folder for the lock files: the user's private runtime folder.
QString SingleInstanceFolder();
