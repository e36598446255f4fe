#pragma once
// The seam guard of the tutor's window tests: the shared seams, the printer, keys, sounds and the
// report folder (resultsseams.h), and the tutor's own ones.

#include <memory>

#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "support/resultsseams.h"

namespace testutil {

// Also saves the main window's end, its dialogs, intro, first-run window and printout observer
// and the hands' fade observer.
class TutorSeamGuard : public ResultsSeamGuard {
public:
    TutorSeamGuard()
    {
        keep(frmClavo::EndProgram());
        keep(frmClavo::DialogStandIn());
        keep(frmClavo::IntroStandIn());
        keep(frmClavo::InfoProStandIn());
        keep(frmClavo::PrintoutObserver());
        keep(frmTransparency::FadeStepObserver());
    }
};

}  // namespace testutil
