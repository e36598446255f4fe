#pragma once
// The texts of the results window and its reports: the table Testi plus the captions and tool
// tips of the window's controls, from the language file or the built-in Italian.

#include <QString>
#include <array>
#include <functional>

#include "common/programinfo.h"
#include "common/sentencefile.h"

constexpr int ResultsTextCount = 33;

// Indexes of Testi.
enum ResultsTextIndex : int {
    ResultsPerSecond = 0,  // not shown
    ResultsPerMinute = 1,  // the speed unit of the rows
    ResultsSentence = 2,   // before the sentence number
    ResultsScore = 3,
    ResultsAverage = 4,
    ResultsWriteName = 5,   // not shown
    ResultsPrintTitle = 6,  // not shown
    ResultsPrintQuestion = 7,
    ResultsPrintSent = 8,
    ResultsPrintFailed = 9,
    ResultsObtainedBy = 10,  // report headers, before the user name
    ResultsLevel = 11,       // level headings of the reports, before the number
    ResultsCategory = 12,    // level headings of the reports, before the level name
    ResultsFooterBuiltIn = 13,
    ResultsFooterFile = 14,  // before the exercise file's name
    ResultsTotalsTitle = 15,
    ResultsTotalSpeed = 16,
    ResultsTotalScore = 17,
    ResultsTotalErrors = 18,
    ResultsTotalKeystrokes = 19,
    ResultsErrorRatio = 20,
    ResultsLevelDone = 21,  // 21, 22 and 24: the message after level 1 or 2
    ResultsLevelContinue = 22,
    ResultsContinuePrevious = 23,  // not shown
    ResultsLevelQuit = 24,
    ResultsRunDone = 25,  // 25 to 27: the message after level 3
    ResultsRunContinue = 26,
    ResultsRunQuit = 27,
    ResultsPdfFailed = 28,
    ResultsVerdictExcellent = 29,  // 29 to 32: the verdict words of the grades O, B, S and I
    ResultsVerdictGood = 30,
    ResultsVerdictFair = 31,
    ResultsVerdictPoor = 32,
};

struct ResultsTexts {
    std::array<QString, ResultsTextCount> Testi;
    std::array<QString, sentencefile::LevelCount> lbllivelli;  // level titles, LevelName included
    QString cmdRisp0Caption;
    QString cmdRisp0ToolTip;
    QString cmdRisp1Caption;
    QString cmdRisp1ToolTip;
    QString cmdPrintCaption = QStringLiteral("Print");  // these three the same in every language
    QString cmdPrintToolTip;
    QString cmdPDFCaption = QStringLiteral("PDF");
    QString cmdPDFToolTip = QStringLiteral("File PDF");
    QString Credit = CreditText;  // the reports' footer after the product name
};

// The language-file key of each Testi entry ("0091" ...).
const std::array<QString, ResultsTextCount>& ResultsTextKeys();

// The built-in Italian texts; the level titles end in a blank and levelName.
ResultsTexts LoadDefaultTexts(const QString& levelName);

// The texts of the language file, read one key at a time through getLangText (which returns the
// text trimmed, or empty for a missing key).
ResultsTexts LoadLanguageTexts(const QString& levelName, const std::function<QString(const QString&)>& getLangText);

// The texts the window uses: the language file's when useLanguageFile, else the Italian ones.
// Language texts come from the tutor's current language file.
ResultsTexts LoadResultsTexts(bool useLanguageFile, const QString& levelName);

// SpeedUnitText: a blank, Testi 1 and " = ".
QString SpeedUnitText(const ResultsTexts& texts);
