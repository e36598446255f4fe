#pragma once
// The practice run of the main window, without widgets: the window's variable block, the level
// table, the draw of the next sentence and the hand-over to the results window.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "app/modclavo.h"
#include "common/practicerandom.h"
#include "common/sentencefile.h"
#include "lessons/mainwindowtexts.h"

// The generator shared by the main window's draws and RandomBetween; seeded from the clock at
// its first use unless a test seeded it before.
PracticeRandom& practiceRandom();

// RandomBetween on the main window's generator.
int RandomBetween(int low, int high);

// The main window's own variables (one set per window). The typing state of a sentence
// (ExpectedChar, CharPosition, SentenceDone, EndingSentence, SentenceHits, SentenceErrors) lives in
// the window's KeystrokeJudge, SentenceStart in its SentenceClock, the texts in MainWindowTexts,
// the keyboard's looks and key state in its KeyboardModel.
struct ClavoVars {
    QString CommandLine;
    int KeyBevel = 0;
    QString CounterSeparator;
    int SentenceFontSize = 0;
    int TextFontSize = 0;
    int SpeedBarMax = 0;
    int SpeedBarWidth = 0;
    int SentenceNumber = 0;               // 1 to SentencesPerRun in a run; 0 at the welcome
    PerRunSentence<int> UsedSentences{};  // built-in number drawn per sentence of the run
    int LevelScoreSum = 0;
    bool NoRecordThisSentence = false;
    bool ReturnToWelcome = false;
    bool TypingActive = false;
    bool CourseMode = false;
    bool TextFileFromCommandLine = false;
    float ProgressPerChar = 0;
    bool AnySourceAvailable = false;
};

// Colours are &HBBGGRR values.
struct SentenceLevel {
    int Level = 0;           // CurrentLevel, 1 to 3
    int NumberInLevel = 0;   // 1 to 5
    int TopBuiltIn = 0;      // the level draws among the MaxSentencesPerLevel built-in numbers up to this
    int LevelMarkIndex = 0;  // lblMediaLevel index that lights up (3, 4, 5)
    std::uint32_t MarkColour = 0;
    int Bitmap = 0;  // level picture of the progress bar (301, 302, 303)
};

// The level row of sentence 1 to SentencesPerRun of a run; nothing for other numbers.
std::optional<SentenceLevel> LevelOfSentence(int sentenceNumber);

// Dark colours of the level marks lblMediaLevel(3) to (5), set before every sentence.
constexpr std::array<std::uint32_t, sentencefile::LevelCount> LevelMarkDarkColours = {0x00C000, 0x00C0C0, 0x0040C0};

struct LevelSettings {
    int LevelCategory = 0;
    bool ExpertMode = false;
    float LevelRatio = 0;
    int LevelNameMessage = 0;        // MessageTable index of LevelName
    std::uint32_t MarkerColour = 0;  // fill of the typing marker
    int MediaIcon0 = 0;              // pictures at the two ends of the progress bar
    int MediaIcon1 = 0;
};

// Category 0 beginner, anything else expert.
LevelSettings LevelSettingsFor(int category);

// SetLevel's program-wide part: LevelCategory, LevelName, LevelRatio and ExpertMode.
LevelSettings SetLevel(int category, const std::array<QString, MessageCount>& messageTable);

// Draws the built-in number for sentence sentenceNumber of the run among the MaxSentencesPerLevel
// numbers up to topBuiltIn, avoiding every number already in used, and stores it there.
int DrawBuiltInNumber(PerRunSentence<int>& used, int sentenceNumber, int topBuiltIn, PracticeRandom& rng);

// Key of the sentence to read from a sentence file: the drawn number's key 1 to
// MaxSentencesPerLevel in its level when the level has a sixth sentence, else the position 1 to
// SentencesPerRunLevel in the level.
int SentenceFileKey(bool levelHasSixth, int candidate, int level, int sentenceNumber);

// The caption of the window while a sentence is typed.
QString CaptionSourceText(const QString& exerciseFile, const QString& builtInText);
QString SentenceCaption(const QString& sourceText, const QString& levelText, int numberInLevel);

// What the window does with a finished NextSentence.
struct PracticeRunHost {
    virtual ~PracticeRunHost() = default;
    // Opens the results window (ShowDialog(DialogResults)) and returns ResultsAnswer.
    virtual int ShowResults() = 0;
    // A sentence of a sentence file, empty when missing or unreadable.
    virtual QString ReadSentence(const QString& file, int level, int key) = 0;
    // cboListFile holds no entry.
    virtual bool FileListEmpty() const = 0;
    virtual void SaveCourseBookmark() {}
    // Text-file mode: reads the whole text into PracticeText (may set ReturnToWelcome).
    virtual void LoadTextExercise() {}
};

enum class NextSentenceResult {
    Sentence,         // PracticeText holds the next sentence
    TextFile,         // text-file mode: the text has been loaded
    ReturnToWelcome,  // the display goes back to its welcome state
    EndProgram,       // the user ended in the results window: unload the main window
};

struct NextSentenceOutcome {
    NextSentenceResult Result = NextSentenceResult::Sentence;
    bool NewRun = false;  // a new run began: the level averages are emptied
    std::optional<SentenceLevel> Level;
    int Candidate = 0;  // the built-in number drawn
};

// Advances the run: counts the sentence, hands over to the results window after the 5th, 10th
// and 15th, draws the next sentence and sets modClavo.PracticeText and CurrentLevel. Does nothing
// when ReturnToWelcome is already set (a restart goes straight back to the welcome).
NextSentenceOutcome NextSentence(ClavoVars& v, PracticeRandom& rng, PracticeRunHost& host);

// The run's part of setting the display back to its welcome state. A command-line exercise
// (CommandLine not empty) keeps its ExerciseFile; any other exercise file is dropped.
void ResetRunForWelcome(ClavoVars& v);
