#pragma once
// The seam guard of the results windows' tests: the shared seams, the printer, keys and sounds
// (appseams.h), and the report folder.

#include "results/reportfiles.h"
#include "support/appseams.h"

namespace testutil {

// Also makes the report folder afresh in the system's temporary folder afterwards.
class ResultsSeamGuard : public AppSeamGuard {
public:
    ResultsSeamGuard()
    {
        onExit([] { ResetReportTempDir(); });
    }
};

}  // namespace testutil
