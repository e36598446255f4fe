#pragma once
// The seam guard of the tutor's window tests: the shared seams and the tutor's own ones.

#include "app/gui/soundplayer.h"
#include "app/sound.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "platform/capslock.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "results/reportfiles.h"
#include "support/seamguard.h"

namespace testutil {

// Also saves the main window's end, its dialogs, intro, first-run window and printout observer,
// the hands' fade observer, the printer, the key-state backend, the sound player and its folders,
// and the report folder (made afresh in the system's temporary folder afterwards).
class TutorSeamGuard : public SeamGuard {
public:
    TutorSeamGuard()
    {
        keep(frmClavo::EndProgram());
        keep(frmClavo::DialogStandIn());
        keep(frmClavo::IntroStandIn());
        keep(frmClavo::InfoProStandIn());
        keep(frmClavo::PrintoutObserver());
        keep(frmTransparency::FadeStepObserver());
        keep(PrinterStandIn());
        keep(PrinterAvailableOverride());
        keep(SoundBackendFolders());
        onExit([backend = &keyStateBackend()] { SetKeyStateBackend(backend); });
        onExit([player = soundDispatcher().player()] { soundDispatcher().setPlayer(player); });
        onExit([] { ResetReportTempDir(); });
    }
};

}  // namespace testutil
