#pragma once
// The seam guard of the tutor's windows below its main window: the shared seams, the printer,
// the key-state backend and the sound player.

#include <memory>

#include "app/gui/soundplayer.h"
#include "app/sound.h"
#include "platform/capslock.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "support/seamguard.h"
#include "support/soundrecorder.h"

namespace testutil {

// Also saves the printer and its presence, the key-state backend, the sound player and its
// folders. While it lives there is no printer and the sounds go to a player that plays nothing,
// whatever the machine has; a test that wants a printer or a player sets its own.
class AppSeamGuard : public SeamGuard {
public:
    AppSeamGuard()
    {
        keep(PrinterStandIn());
        keep(PrinterAvailableOverride());
        keep(SoundBackendFolders());
        onExit([backend = &keyStateBackend()] { SetKeyStateBackend(backend); });
        onExit([player = soundDispatcher().player()] { soundDispatcher().setPlayer(player); });
        PrinterStandIn() = [] { return std::unique_ptr<QPrinter>(); };
        PrinterAvailableOverride() = [] { return false; };
        soundDispatcher().setPlayer(&silence_);
    }

private:
    RecordingPlayer silence_;
};

inline const bool AppSeamsPerTest = UsePerTestSeams(1, [] { return std::make_unique<AppSeamGuard>(); });

}  // namespace testutil
