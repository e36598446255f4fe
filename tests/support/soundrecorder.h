#pragma once
// A sound player that plays nothing and records what it was asked.

#include <QList>
#include <functional>
#include <string>
#include <vector>

#include "app/sound.h"

namespace testutil {

struct RecordingPlayer : SoundPlayer {
    QList<int> played;
    // Every request in order: "play 104", "stop 104".
    std::vector<std::string> calls;
    // Called after each sound is recorded.
    std::function<void(int id)> onPlay;

    void play(int id) override
    {
        played << id;
        calls.push_back("play " + std::to_string(id));
        if (onPlay)
            onPlay(id);
    }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
};

}  // namespace testutil
