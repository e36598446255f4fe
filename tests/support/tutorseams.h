#pragma once
// The seam guard of the tutor's window tests: the shared seams, the printer, keys and sounds
// (appseams.h), and the tutor's own ones.

#include <memory>

#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "results/reportfiles.h"
#include "support/appseams.h"

namespace testutil {

// Also saves the main window's end, its dialogs, intro, first-run window and printout observer,
// the hands' fade observer and the report folder (made afresh in the system's temporary folder
// afterwards).
class TutorSeamGuard : public AppSeamGuard {
public:
    TutorSeamGuard()
    {
        keep(frmClavo::EndProgram());
        keep(frmClavo::DialogStandIn());
        keep(frmClavo::IntroStandIn());
        keep(frmClavo::InfoProStandIn());
        keep(frmClavo::PrintoutObserver());
        keep(frmTransparency::FadeStepObserver());
        onExit([] { ResetReportTempDir(); });
    }
};

inline const bool TutorSeamsPerTest = UsePerTestSeams(3, [] { return std::make_unique<TutorSeamGuard>(); });

}  // namespace testutil
