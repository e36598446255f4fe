#pragma once
// Program-wide state of the tutor: the one channel through which its windows exchange data.

#include <QString>
#include <array>
#include <memory>

#include "common/help.h"
#include "common/inimanager.h"
#include "common/sentencefile.h"
#include "platform/swisslayout.h"

// Practice level categories.
enum LevelKind : int { LevelBeginner = 0, LevelExpert = 1 };
// Dialogs that ShowDialog opens.
enum DialogKind : int { DialogUserName = 1, DialogResults = 2, DialogTextReport = 3 };

constexpr int KeyTableSize = 117;

// A practice run's levels (sentencefile::LevelCount) hold this many sentences each: sentences 1-5
// are level 1, 6-10 level 2, 11-15 level 3.
constexpr int SentencesPerRunLevel = 5;
// The sentences of a practice run, numbered 1 to SentencesPerRun.
constexpr int SentencesPerRun = sentencefile::LevelCount * SentencesPerRunLevel;
constexpr bool IsRunSentence(int sentenceNumber)
{
    return sentenceNumber >= 1 && sentenceNumber <= SentencesPerRun;
}
// One value per sentence of a run, indexed by the sentence's number; [0] is unused.
template <typename T>
using PerRunSentence = std::array<T, SentencesPerRun + 1>;
// Keystrokes per second of each sentence of a run.
using RunSpeeds = PerRunSentence<float>;

struct ModClavo {
    bool TextFileExercise = false;
    double FreeTextElapsed = 0;  // days and fractions of a day
    int FreeTextWords = 0;
    QString UserName;  // upper case, trimmed, at most 30 characters; empty = anonymous
    QString PracticeText;
    bool ExpertMode = false;
    int KeyboardLayoutIndex = SwissGerman;
    bool SoundOn = false;
    int TotalErrors = 0;  // 32-bit so that a long text never overflows
    int TotalKeystrokes = 0;
    RunSpeeds SentenceSpeeds{};
    int CurrentLevel = 0;
    QString ExerciseFile;
    int ResultsAnswer = 0;  // 0 continue, 1 end, -1 closed without a button
    int ResultsReason = 0;  // 1 level 1 or 2 finished, 2 all 15 sentences finished
    float LevelRatio = 0;
    QString LevelName;
    int LevelCategory = LevelBeginner;
    QString LanguageName;
    QString PreviousKeyboardLayout;
    bool UseLanguageFile = false;
    QString HelpMissingText;
    HelpFaultTexts HelpFaults = DefaultHelpFaultTexts();
    bool SkinWindowShown = false;
    bool LayeredWindowsAvailable = false;
    int ShadowDialogChoice = 0;
    QString AppFolder;  // always ends with '/'
    int ColorTheme = 0;
    QString PerMinuteText;
    std::array<short, KeyTableSize> KeyIndex{};  // key table columns (record KeyEntry)
    std::array<short, KeyTableSize> CharCode{};
    std::array<short, KeyTableSize> Modifier{};
    bool LargeScreen = false;

    // The shared profile-file accessor, created at its first use. Every user sets nome and
    // sezione itself before each access.
    IniManager& Settings();
    void ReleaseSettings() { settings_.reset(); }

    // Back to the start values (tests).
    void reset() { *this = ModClavo{}; }

    ModClavo() = default;
    ModClavo(const ModClavo&) = delete;
    ModClavo& operator=(ModClavo&&) = default;

private:
    std::unique_ptr<IniManager> settings_;
};

extern ModClavo modClavo;
