#pragma once
// The seam guard of every test program: it saves the process-wide seams of the shared modules'
// Core part and puts every one back when it goes out of scope, so that no test leaves one behind
// for the next. A Core test program runs each test inside it (tests/support/core_main.cpp); the
// window tests' guards build on it (seamguard.h).

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/waits.h"

namespace testutil {

class CoreSeamGuard {
public:
    // Saves the wait observer, the language-text and profile-read observers, the profile-write
    // seam, the shared texts' lookup, the installer language, the program's closing flag and the
    // program folder (TASTIVIA_HOME).
    CoreSeamGuard()
    {
        keep(WaitSecondsObserver());
        onExit([] { SetLangTextObserver({}); });
        onExit([] { SetSharedTextLookup({}); });
        onExit([] { profile::SetReadObserver({}); });
        onExit([] { profile::SetWriteSeam({}); });
        onExit([] { SetInstallerLanguageOverride(std::nullopt); });
        onExit([closing = ProgramClosing()] { SetProgramClosing(closing); });
        keepEnvironment("TASTIVIA_HOME");
    }
    // Puts the seams back, the last saved first.
    virtual ~CoreSeamGuard()
    {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
    }
    CoreSeamGuard(const CoreSeamGuard&) = delete;
    CoreSeamGuard& operator=(const CoreSeamGuard&) = delete;

    // A seam held by reference (a stand-in function, a list of folders) goes back to its value now.
    template <typename T>
    void keep(T& seam)
    {
        restore_.push_back([&seam, saved = seam] { seam = saved; });
    }
    // Runs `restore` when the guard goes: for seams set through a setter with no getter, which go
    // back to their default.
    void onExit(std::function<void()> restore) { restore_.push_back(std::move(restore)); }
    // An environment variable goes back to its value now (or unset).
    void keepEnvironment(const char* name)
    {
        const bool set = qEnvironmentVariableIsSet(name);
        onExit([name, set, value = qgetenv(name)] {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        });
    }

private:
    std::vector<std::function<void()>> restore_;
};

}  // namespace testutil
