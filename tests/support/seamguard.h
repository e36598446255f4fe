#pragma once
// Saves the process-wide seams tests set (stand-ins, observers, backends, overrides) and puts
// every one back when it goes out of scope, so that no test leaves one behind for the next. While
// it lives, every way out of the process is a stand-in: a message box or a link that no test
// answers fails the test instead of waiting for a user or reaching the desktop.

#include <QByteArray>
#include <QMessageBox>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/fileutil.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/waits.h"

namespace testutil {

class SeamGuard {
public:
    // Saves the seams of the shared modules: message boxes, links, the wait observer, the
    // language-text and profile-read observers, the profile-write seam, the shared texts' lookup,
    // the installer language, the program's closing flag and the program folder (TASTIVIA_HOME).
    // Message boxes and links get stand-ins that fail the test.
    SeamGuard()
    {
        keep(MessageBoxStandIn());
        keep(LinkOpenerStandIn());
        keep(WaitSecondsObserver());
        onExit([] { SetLangTextObserver({}); });
        onExit([] { SetSharedTextLookup({}); });
        onExit([] { profile::SetReadObserver({}); });
        onExit([] { profile::SetWriteSeam({}); });
        onExit([] { SetInstallerLanguageOverride(std::nullopt); });
        onExit([closing = ProgramClosing()] { SetProgramClosing(closing); });
        keepEnvironment("TASTIVIA_HOME");
        MessageBoxStandIn() = [](QMessageBox::Icon, const QString& title, const QString& text) {
            ADD_FAILURE() << "message box that no test answers: " << title.toStdString() << ": " << text.toStdString();
            return QMessageBox::Cancel;
        };
        LinkOpenerStandIn() = [](const QUrl& url) {
            ADD_FAILURE() << "link handed to the desktop: " << url.toString().toStdString();
            return false;
        };
    }
    // Puts the seams back, the last saved first.
    virtual ~SeamGuard()
    {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
    }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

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

// The guard every test of a window test program runs inside, from before its fixture is made to
// after it is gone (tests/support/gui_main.cpp). tests/CMakeLists.txt chooses it where it declares
// the program, by linking one of the tastivia_test_seams_* libraries (tests/support/seamchoice.cpp);
// a window test program without one does not link.
std::unique_ptr<SeamGuard> MakeTestSeamGuard();

}  // namespace testutil
