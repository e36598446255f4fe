#pragma once
// The sentence clock, speed, scores and level averages of a practice run. GUI-free: the window
// feeds in its state and shows what comes back.

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

#include "app/modclavo.h"

struct MainWindowTexts;

// The clock of one sentence, on a steady clock that tests can replace. Times are milliseconds.
class SentenceClock {
public:
    using NowFunction = std::function<qint64()>;  // milliseconds of a steady clock

    // now: the time source; empty = the system's steady clock.
    explicit SentenceClock(NowFunction now = {});

    qint64 now() const;

    // The first right key: SentenceStart = now, the clock runs.
    void startSentence();
    // SetClockRunning: the clock runs or stands; the start is kept.
    void setRunning(bool run) { running_ = run; }
    bool running() const { return running_; }

    qint64 SentenceStart() const { return start_; }
    // Moves the start forward by a pause, so the pause does not count.
    void shiftStart(qint64 ms) { start_ += ms; }

    // The elapsed time as a whole number of seconds: the clock is read in whole seconds, so this
    // counts the second boundaries passed since the start; never negative.
    qint64 elapsedSeconds() const;

private:
    NowFunction now_;
    qint64 start_ = 0;
    bool running_ = false;
};

namespace scoring {

constexpr int TimerIntervalMs = 200;  // Timer1

// lblTime: minutes of the hour and seconds, two digits each ("01:05" after 61 min 5 s).
QString ClockLabel(qint64 wholeSeconds);

// Bar factor: SpeedBarMax / (LevelRatio × 10) rounded half to even (300: 75 / 150; 390: 97 / 195).
int SpeedBarFactor(int speedBarMax, float levelRatio);

// Width of the time-per-character bar after charPosition − 1 typed characters in wholeSeconds,
// at most speedBarMax; 0 when nothing has been typed yet.
int ElapsedBarWidth(qint64 wholeSeconds, int charPosition, int speedBarMax, float levelRatio);

// Text-file mode: width of shpProgressTime = floor(TotalKeystrokes × ProgressPerChar).
int ProgressTimeWidth(int totalKeystrokes, float progressPerChar);

// One tick of Timer1.
struct ClockTick {
    QString timeText;         // lblTime
    bool barChanged = false;  // sentence mode: SetElapsedBarWidth(barWidth)
    int barWidth = 0;
    bool progressChanged = false;  // text-file mode: width of shpProgressTime
    int progressWidth = 0;
};
// Reads modClavo.TextFileExercise, LevelRatio and TotalKeystrokes.
ClockTick TimerTick(const SentenceClock& clock, int charPosition, int speedBarMax, float progressPerChar);

// Keystrokes per second: length / wholeSeconds as a single-precision float; 0 for 0 seconds.
float SentenceSpeed(int length, qint64 wholeSeconds);

// floor(speed × LevelRatio × 100) in double precision; above 100 gives 100, exactly 0 gives 1.
// The results window scores the same speeds itself (ResultsSentenceScore and SummariseLevel in
// results/resultssummary.h), and differs on purpose: there a score of 0 stays 0, and a level's
// average is the mean of its five sentence scores rounded half to even; here a score of 0 becomes 1,
// and the bottom bar's level average (calcolaMediaLevel) is the score of the mean speed, each speed
// capped at 1 / LevelRatio. A change to either scoring is decided for both.
int SentenceScore(float speed, float levelRatio);

// Band of a score: 0 for up to 20 (and negative), 1 for 21-40, 2 for 41-60, 3 for 61-80,
// 4 above; plus 5 for experts (levelCategory 1).
int ScoreIconIndex(int score, int levelCategory);

// Resource number of the score picture of a band (420 + band).
constexpr int ScoreIconResource(int band)
{
    return 420 + band;
}

// The level's average score: the score of the mean of its five speeds, each capped at
// 1 / LevelRatio. Level 1, 2 or 3 (sentences 1-5, 6-10, 11-15); any other level starts at 0.
int calcolaMediaLevel(const RunSpeeds& speeds, int level, float levelRatio);
// The same over modClavo.SentenceSpeeds and modClavo.LevelRatio.
int calcolaMediaLevel(int level);

// The main window's variables that the scoring of a sentence reads and updates.
struct ScoreContext {
    int SentenceNumber = 0;
    int CharPosition = 0;  // at the end of a sentence: the length of PracticeText
    int SpeedBarMax = 300;
    int SpeedBarWidth = 0;  // the bar's current width; ScoreSentence sets the sentence's final width
    int PicMaxWidth = 300;  // best-time mark picMax
    int LevelScoreSum = 0;
    bool NoRecordThisSentence = false;
};

// What ScoreSentence asks of the window, in this order: stop Timer1 (the clock is stopped);
// text-file mode: wait 1 s and ShowDialog(DialogTextReport), nothing else. Sentence mode:
// SetElapsedBarWidth(speedBarWidth); DrawSpeedBar(picMaxWidth, 0) when picMaxChanged; play sound;
// wait 1 s; show levelAverageText in lblMediaLevel(levelAverageIndex); message in lblMessaggio;
// icon in imgIconaPunteggio; show picMessaggio with ShadePanelTop.
struct ScoredSentence {
    bool textFileEnded = false;  // text-file mode: modClavo.FreeTextElapsed is set, open the report
    float speed = 0;             // keystrokes per second (5 when the sentence took 0 seconds)
    int score = 0;
    bool newBest = false;
    int speedBarWidth = 0;
    bool picMaxChanged = false;
    int picMaxWidth = 0;
    int sound = 0;              // SoundSentenceEnd, SoundNewBest; 0 while sounds are off
    int levelAverageIndex = 0;  // CurrentLevel − 1
    int levelAverage = 0;
    QString levelAverageText;
    QString message;
    int band = 0;
    int iconResource = 420;
};

// Praise draw: RandomBetween(low, high) of the window.
using RandomBetweenFunction = std::function<int(int low, int high)>;

// Scores the sentence just finished: stops the clock, stores the speed in
// modClavo.SentenceSpeeds[SentenceNumber] (text-file mode: sets modClavo.FreeTextElapsed),
// decides the best time from this sentence's own time per character, updates ctx.
ScoredSentence ScoreSentence(ScoreContext& ctx, SentenceClock& clock, const MainWindowTexts& texts,
                             const RandomBetweenFunction& randomBetween);

// The score message of lblMessaggio (praise word for 41 and more, then MT 6, score, MT 7 or 33,
// speed per minute, MT 8, PerMinuteText, CR LF, then MT 9 and MT 10 or a blank and MT 10).
// praiseIndex is 0 to 6.
QString ScoreMessage(const MainWindowTexts& texts, int score, float speed, bool newBest, int praiseIndex);

}  // namespace scoring
