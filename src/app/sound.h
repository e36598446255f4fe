#pragma once
// The embedded sounds 101 to 112 and the procedure that plays them.

// Plays one of the embedded sounds; the real one lives in the platform layer, tests use a fake.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound from its beginning and returns at once.
    virtual void play(int id) = 0;
    // Cuts the sound off if it is still playing.
    virtual void stop(int id) = 0;
};

// The embedded sounds by what they mark.
enum : int {
    SoundWrongKey = 101,       // a wrong key while practising or playing
    SoundSentenceEnd = 102,    // a sentence finished without a new best time
    SoundNewBest = 103,        // a new best time for a sentence, a new best game total
    SoundGo = 104,             // typing begins: a sentence starts, the game's letters set off
    SoundAboutWindow = 105,    // the information window opens
    SoundResultsWindow = 106,  // the results window or the text-file report opens
    SoundHit = 107,            // a right key, an intro letter, a layout picked, a hit in the game
    SoundSpare = 108,          // embedded, never played
    SoundFingerSplit = 109,    // the bottom row's finger split is switched
    SoundWelcome = 110,        // the welcome greeting
    SoundClick = 111,          // a menu icon, a level option, a game mode, a miss in the game's tally
    SoundGameStart = 112,      // the game's start and restart buttons
};

constexpr int FirstSoundId = SoundWrongKey;
constexpr int LastSoundId = SoundGameStart;

// Starts sounds so that a new one cuts off the one still playing.
class SoundDispatcher {
public:
    void setPlayer(SoundPlayer* player);
    SoundPlayer* player() const { return player_; }
    // Plays sound id; an unknown number plays nothing and leaves the current sound alone.
    void play(int id);
    // The sound started last, 0 before the first.
    int current() const { return current_; }

private:
    SoundPlayer* player_ = nullptr;
    int current_ = 0;
};

SoundDispatcher& soundDispatcher();

// Resource path of an embedded sound (":/sounds/101.wav"), "" for an unknown number. Inline: the
// sound backend library uses it too.
inline const char* SoundResourcePath(int id)
{
    constexpr const char* paths[] = {
        ":/sounds/101.wav", ":/sounds/102.wav", ":/sounds/103.wav", ":/sounds/104.wav",
        ":/sounds/105.wav", ":/sounds/106.wav", ":/sounds/107.wav", ":/sounds/108.wav",
        ":/sounds/109.wav", ":/sounds/110.wav", ":/sounds/111.wav", ":/sounds/112.wav",
    };
    if (id < FirstSoundId || id > LastSoundId)
        return "";
    return paths[id - FirstSoundId];
}

// Plays an embedded sound asynchronously (a new sound cuts off the old one; no audio device means
// silence), then processes pending events once. It does not look at modClavo.SoundOn: callers do.
void PlaySoundResource(int id);
