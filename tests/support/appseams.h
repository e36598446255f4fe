#pragma once
// The seam guard of the tutor's windows below its main window: the shared seams, the printer and
// the key-state backend (platformseams.h), and the sound player.

#include <memory>

#include "app/gui/soundplayer.h"
#include "app/sound.h"
#include "support/platformseams.h"
#include "support/soundrecorder.h"

namespace testutil {

// Also saves the sound player and its folders. While it lives the sounds go to a player that
// plays nothing, whatever the machine has; a test that wants a player sets its own.
class AppSeamGuard : public PlatformSeamGuard {
public:
    AppSeamGuard()
    {
        keep(SoundBackendFolders());
        onExit([player = soundDispatcher().player()] { soundDispatcher().setPlayer(player); });
        soundDispatcher().setPlayer(&silence_);
    }

private:
    RecordingPlayer silence_;
};

}  // namespace testutil
