#pragma once
// Counts the disk reads and the writes of profile files while it lives, and runs a test's action
// at a write's seam (after its checks and lock) or after its read; puts both back when it goes.

#include <QString>
#include <functional>

#include "common/profilefile.h"

namespace testutil {

class ProfileWatch {
public:
    ProfileWatch()
    {
        profile::SetReadObserver([this](const QString& path) {
            ++reads;
            if (afterRead)
                afterRead(path);
        });
        profile::SetWriteSeam([this](const QString& path) {
            ++writes;
            if (beforeOpen)
                beforeOpen(path);
        });
    }
    ~ProfileWatch()
    {
        profile::SetReadObserver({});
        profile::SetWriteSeam({});
    }
    ProfileWatch(const ProfileWatch&) = delete;
    ProfileWatch& operator=(const ProfileWatch&) = delete;

    int reads = 0;   // files read from disk, by readers and writers
    int writes = 0;  // writes that passed their checks and took their lock
    std::function<void(const QString& path)> beforeOpen;
    std::function<void(const QString& path)> afterRead;
};

}  // namespace testutil
