#pragma once
// The seam guard of the editor's window tests: the shared seams and the editor's own ones.

#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/gui/frmcreafrasi.h"
#include "editor/gui/opensave.h"
#include "editor/readonly.h"
#include "support/seamguard.h"

namespace testutil {

// Also saves the editor's file dialogs, language chooser and writable probe. While it lives a
// file dialog that no test answers fails the test and is cancelled.
class EditorSeamGuard : public SeamGuard {
public:
    EditorSeamGuard()
    {
        keep(OpenSave::DialogHook());
        keep(frmCreaFrasi::LanguageChooser());
        onExit([] { SetWritableProbe(nullptr); });
        OpenSave::DialogHook() = [](QFileDialog& d) {
            ADD_FAILURE() << "file dialog that no test answers: " << d.windowTitle().toStdString();
            d.setOption(QFileDialog::DontUseNativeDialog);
            QTimer::singleShot(0, &d, &QDialog::reject);
        };
    }
};

}  // namespace testutil
