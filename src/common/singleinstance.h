#pragma once
// The lock that keeps a second copy of a program from running; each program has its own file.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    enum class Outcome {
        Acquired,
        OtherCopyRuns,  // another running process holds the lock
        Unavailable,    // the lock cannot be had for another reason: see failure()
    };

    // Tries to take the lock file `name` in folder (made when missing). A lock left by a process
    // that no longer runs is taken over.
    Outcome acquire(const QString& folder, const QString& name);
    void release();
    bool held() const { return lock_ != nullptr; }
    // After Unavailable: the lock file's path and the system's text of what failed.
    QString failure() const { return failure_; }

private:
    std::unique_ptr<QLockFile> lock_;
    QString failure_;
};

// The folder for the lock files: the user's private runtime folder.
QString SingleInstanceFolder();

// A program's start: false only when another running copy holds its lock `name`. When the lock
// cannot be had for another reason, the reason goes to the error output and the program runs
// without it.
bool StartsAsSingleInstance(SingleInstance& instance, const QString& name);
