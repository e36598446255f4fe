#pragma once
// Saves the process-wide seams tests set (stand-ins, observers, backends, overrides) and puts
// every one back when it goes out of scope, so that no test leaves one behind for the next. While
// it lives, every way out of the process is a stand-in: a message box or a link that no test
// answers fails the test instead of waiting for a user or reaching the desktop.

#include <QMessageBox>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "support/coreseams.h"

namespace testutil {

class SeamGuard : public CoreSeamGuard {
public:
    // Saves the seams of the shared modules (CoreSeamGuard), message boxes and links. Message
    // boxes and links get stand-ins that fail the test.
    SeamGuard()
    {
        keep(MessageBoxStandIn());
        keep(LinkOpenerStandIn());
        MessageBoxStandIn() = [](QMessageBox::Icon, const QString& title, const QString& text) {
            ADD_FAILURE() << "message box that no test answers: " << title.toStdString() << ": " << text.toStdString();
            return QMessageBox::Cancel;
        };
        LinkOpenerStandIn() = [](const QUrl& url) {
            ADD_FAILURE() << "link handed to the desktop: " << url.toString().toStdString();
            return false;
        };
    }
};

// The guard every test of a window test program runs inside, from before its fixture is made to
// after it is gone (tests/support/gui_main.cpp). tests/CMakeLists.txt chooses it where it declares
// the program, by linking one of the tastivia_test_seams_* libraries (tests/support/seamchoice.cpp);
// a window test program without one does not link.
std::unique_ptr<SeamGuard> MakeTestSeamGuard();

}  // namespace testutil
