#pragma once
// The game and the training of the game window, without widgets. The session keeps the state of
// the window's controls; every handler is one step that returns the sounds to play and the clock
// hands to draw, and the window shows the state afterwards. Waits (the message slide, the
// wrong-key pause, the record blink) are states with a deadline on the injected steady clock:
// the window calls WaitStep when the deadline has come, so nothing nests an event loop.

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/sound.h"
#include "common/practicerandom.h"
#include "game/bestscores.h"
#include "game/lettercolumns.h"
#include "game/playtexts.h"

class IniManager;

namespace play {

enum : int {
    ModeFacile = 0,
    ModeMedio = 1,
    ModeDifficile = 2,
    ModeCustom = 7,
};

inline bool IsGameMode(int mode)
{
    return mode >= 0 && mode <= 2;
}

constexpr int SlideFirstWaitMs = 2000;
constexpr int SlideStepMs = 40;
constexpr int PauseMs = 1000;
constexpr int BlinkStepMs = 200;
constexpr int BlinkPasses = 14;
constexpr int GameTickMs = 100;
constexpr int TallyTickMs = 400;

// What a step asks of the window besides showing the new state.
struct PlayStep {
    std::vector<int> Sounds;      // in order, only while sounds are on
    std::vector<int> ClockHands;  // seconds left of each clock hand to draw, in order
    bool ClockCleared = false;    // the training clock starts empty
    bool Refused = false;         // the custom set is too short: message 0
    bool FocusCustom = false;     // txtCustom takes the focus
};

struct PlayConfig {
    QString UserName;
    int KeyboardLayoutIndex = 0;
    bool SoundOn = false;
    int PlayWidth = 755;
    int PlayHeight = 460;
    QString BestScoreFile;           // empty: best scores are neither read nor written
    IniManager* Settings = nullptr;  // the shared settings object the best scores go through
    PlayMessageTable PlayMessages = PlayTexts{}.PlayMessages;
    QString GroupSeparator = QStringLiteral(".");  // digit grouping of the totals
};

enum class PlayWait { None, Slide, Pause, Blink };

class PlaySession {
public:
    using NowFunction = std::function<qint64()>;  // milliseconds of a steady clock

    PlaySession(PlayConfig config, NowFunction now, std::uint32_t seed);

    // The window's load: columns, best scores, training sets, option 0 chosen.
    PlayStep Load();

    // Handlers.
    PlayStep optDifficulty_Click(int index);
    void hsTime_Change(int value) { hsTimeValue = value; }
    void hsSpeed_Change(int value) { hsSpeedValue = value; }
    // customText is the custom box's text; mode 7 cleans it first.
    PlayStep cmdStart_Click(QString& customText);
    PlayStep cmdNuovo_Click();
    // Chiudi, Esc, and every other close: timers, keys and waits stopped, columns reset.
    PlayStep cmdExit_Click();
    // A typed character; ignored unless KeysActive.
    PlayStep HandleTypedKey(QChar ch);
    PlayStep timerLetters_Timer();
    PlayStep timerScore_Timer();
    // Goes on with the wait whose deadline has come; nothing before it.
    PlayStep WaitStep();

    // When the running wait next needs a step; nothing when no wait runs.
    std::optional<qint64> WaitDeadline() const;
    PlayWait Wait() const { return wait_; }
    qint64 Now() const { return now_(); }

    // Pieces the game and the training share: timers stopped, the letter to type marked, letters drawn.
    void StopTimers();
    void MarkActiveLetter();
    static QString RandomDistinctCharacters(int playMode, PracticeRandom& rng);
    // Where the clock hand of `seconds` ends in a clock whose centre is (c, c).
    static QPointF ClockHandEnd(int seconds, float degreesPerSecond, int c);
    PracticeRandom& Random() { return rng_; }

    // Window-level state.
    int PlayMode = 0;
    bool KeysActive = false;
    int RoundNumber = 0;
    int TotalScore = 0;
    std::array<QString, 4> TrainingSets;
    QString CurrentSet;
    int TrainingHits = 0;
    int TrainingErrors = 0;
    qint64 TrainingEnd = 0;  // on the steady clock
    float ClockDegreesPerSecond = 0;
    BestScoreArray BestScores{};
    int RecordToBeat = 0;
    LetterColumns Columns;
    int hsTimeValue = 1;
    int hsSpeedValue = 4;

    // The controls' state.
    bool picLevelVisible = true;
    bool picDisplayPlayVisible = false;
    bool picDisplayTrainingVisible = false;
    PlayLabel lblMessage;
    QString lblTotal;
    Colour lblTotalColor = White;
    QString lblWinner;
    Colour lblWinnerColor = Black;
    Colour lblImgWinnerColor = TrophyGold;
    QString lblDigOK, lblDigKO, lblTotDigit, lblScoreTraining;
    bool imgErroreVisible = false;
    bool cmdStartEnabled = true;
    bool cmdNuovoEnabled = false;
    bool cmdExitEnabled = true;
    bool ScrollBarsEnabled = false;  // hsSpeed and hsTime
    bool txtCustomEnabled = false;
    bool HighlightOnGame = true;  // the highlight bar behind lblGioco, else lblAllenamento
    bool timerLettersEnabled = false;
    int timerLettersInterval = GameTickMs;
    bool timerScoreEnabled = false;

private:
    void sound(PlayStep& s, int id) const;
    void StartRound(PlayStep& s);
    void finishRoundStart(PlayStep& s);
    void startSlide();
    void slideStep(PlayStep& s);
    void WrongKeyPause(PlayStep& s);
    void endPause(PlayStep& s);
    void blinkPass(PlayStep& s);
    void endWaits();

    // Game.
    void ChooseRoundLetters();
    void AssignRoundCharacters();
    void GameKey(PlayStep& s, QChar ch);
    void gameRoundCheck();
    void EndOfRound(PlayStep& s);
    void LoadBestScores();

    // Training.
    void SetupTraining();
    void TrainingKey(PlayStep& s, QChar ch);
    void trainingFallOut(int column);
    void ShowTrainingStats();
    void UpdateTrainingClock(PlayStep& s);
    void trainingEndCheck();

    PlayConfig config_;
    NowFunction now_;
    PracticeRandom rng_;
    PlayWait wait_ = PlayWait::None;
    qint64 deadline_ = 0;
    int slideTop0_ = 0;
    bool slideMoving_ = false;
    int blinkPass_ = 0;
    QString customSet_;
};

}  // namespace play
