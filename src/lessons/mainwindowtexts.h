#pragma once
// Every text of the main window: the message table, praise words, unit and level words, the
// warning title, and the captions and tool tips of its controls. Kept as data that the window
// applies to its controls and reloads after a change of language.

#include <QString>
#include <array>
#include <functional>

#include "common/help.h"
#include "common/sentencefile.h"
#include "lessons/menucommands.h"

// Indexes of MessageTable.
enum MessageIndex : int {
    MessageBuiltInSentences = 0,  // the caption's source when no file is in use
    MessageFirstLevel = 1,        // 1 to 3: the caption's level, by level
    MessageSecondLevel = 2,
    MessageThirdLevel = 3,
    MessageButtonUnavailable = 4,
    MessageRestartQuestion = 5,
    MessageScoreTotal = 6,
    MessageScoreNewBest = 7,
    MessageKeystrokes = 8,
    MessageRecordBeaten = 9,
    MessagePressEnter = 10,
    MessageHello = 11,
    MessageWelcomeStart = 12,
    MessageChooseFile = 13,
    MessageLayoutWrong = 14,
    MessageLayoutConsequence = 15,
    MessageSwiss = 16,
    MessageBookmarkFirst = 17,  // 17 to 22: the bookmark question, one a line
    MessageBookmarkIfYes = 18,
    MessageBookmarkIfYesEnd = 19,
    MessageBookmarkIfNo = 20,
    MessageBookmarkIfNoEnd = 21,
    MessageBookmarkLast = 22,
    MessagePrintQuestion = 23,
    MessagePrintNote = 24,
    MessageCloseQuestion = 25,
    MessageCloseNote = 26,
    MessageCapsLockOn = 27,
    MessageRightButton = 28,
    MessageBeginner = 29,
    MessageExpert = 30,
    MessageSwissKeyboard = 31,
    MessageCheckLanguage = 32,
    MessageScoreAverage = 33,
    MessageSplitToolTip = 34,
    MessageHelloAgain = 35,
    MessageMinutes = 36,
    MessageOpenError = 37,
    MessagePressOk = 38,
    MessageEstimatedTime = 39,
    MessageTextTooLong = 40,
    MessageExerciseFiles = 41,
    MessageTextFiles = 42,
    MessageTextFileEmpty = 43,  // a text file with nothing to type
};
constexpr int MessageCount = 44;
constexpr int PraiseCount = 7;

// Captions and tool tips of the main window's controls. A default-constructed set holds the Italian
// texts the controls are built with; an empty tool tip means the control has none. Captions follow
// the mnemonic convention of buttons ("&&" shows one '&').
struct MainWindowControlTexts {
    MainWindowControlTexts();

    QString imgMapDitaToolTip;  // imgMapDita(0) to (9)
    QString imgMappaTastiEsternaToolTip;
    std::array<QString, 2> optLevelCaption;
    std::array<QString, 5> optMenuCaption;
    std::array<QString, MenuIconCount> lblMenuToolTip;  // lblMenu(7): "NUOVO" only with a language file
    std::array<QString, 2> lblNumBattToolTip;
    QString lblSmileToolTip;
    QString lblNumFraseToolTip;
    std::array<QString, sentencefile::LevelCount> lblMediaLevelToolTip;
    QString lblTasto37ToolTip;

    bool operator==(const MainWindowControlTexts&) const = default;
};

struct MainWindowTexts {
    using Lookup = std::function<QString(const QString& key)>;

    std::array<QString, MessageCount> MessageTable;
    std::array<QString, PraiseCount> StrongPraise;
    std::array<QString, PraiseCount> MildPraise;
    QString PerMinuteText;
    QString LevelName;
    QString WarningTitle;
    QString HelpMissingText;
    HelpFaultTexts HelpFaults;  // the help file is there but cannot be shown
    MainWindowControlTexts Controls;

    // Everything from the language file through getLangText (a missing key stays empty), the
    // controls' texts included; LevelName from MessageExpert when levelCategory is not 0, else
    // MessageBeginner.
    void LoadLanguageTexts(const Lookup& getLangText, int levelCategory);
    // The built-in Italian texts; leaves Controls as they are.
    void LoadDefaultTexts(int levelCategory);
    // Gives the controls back their built-in Italian texts (after a change to a language
    // without a file).
    void RestoreDesignTimeControlTexts() { Controls = MainWindowControlTexts(); }

    // The language-file key of each MessageTable entry ("0013" and "0014" are decorated:
    // MessageWelcomeStart gets " <Enter>" appended, MessageChooseFile is CR LF followed by the text).
    static const std::array<const char*, MessageCount>& MessageKeys();
};

// The tutor's load of the main window's texts: LoadLanguageTexts with the current language file
// when modClavo.UseLanguageFile, else LoadDefaultTexts (and, when restoreControls, the
// built-in control texts); then copies PerMinuteText, LevelName, HelpMissingText and HelpFaults into
// modClavo, where the other windows read them.
void LoadMainWindowTexts(MainWindowTexts& texts, bool restoreControls = false);
