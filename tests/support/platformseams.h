#pragma once
// The seam guard of the platform layer's window tests: the shared seams, the printer, the print
// system's library and the key-state backend.

#include <QPrinter>
#include <memory>

#include "platform/capslock.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "support/seamguard.h"

namespace testutil {

// Also saves the printer, its presence, the print system's library and the key-state backend.
// While it lives there is no printer, whatever the machine has; a test that wants one sets its
// own.
class PlatformSeamGuard : public SeamGuard {
public:
    PlatformSeamGuard()
    {
        keep(PrinterStandIn());
        keep(PrinterAvailableOverride());
        keep(PrintSystemLibrary());
        onExit([backend = &keyStateBackend()] { SetKeyStateBackend(backend); });
        PrinterStandIn() = [] { return std::unique_ptr<QPrinter>(); };
        PrinterAvailableOverride() = [] { return false; };
    }
};

}  // namespace testutil
