#pragma once
// The report of a finished text-file exercise: its texts, figures, summary lines, verdicts and the
// character classes of the practised text. The report window and its PDF take them from here.

#include <QChar>
#include <QString>
#include <array>
#include <functional>

#include "common/programinfo.h"

constexpr int TextReportTextCount = 25;

// Indexes of TextReportTexts::Testi.
enum TextReportTextIndex : int {
    TextReportPerSecond = 0,
    TextReportPerMinute = 1,
    TextReportCorrectKeystrokes = 2,
    TextReportWords = 3,
    TextReportKeystrokes = 4,
    TextReportErrors = 5,
    TextReportErrorRatio = 6,
    TextReportCategory = 7,
    TextReportTitle = 8,
    TextReportElapsed = 9,
    TextReportCorrectRatio = 10,
    TextReportPdfFailed = 11,
    TextReportObtainedBy = 12,
    TextReportUpper = 13,  // 13 to 18: the character classes
    TextReportLower = 14,
    TextReportDigits = 15,
    TextReportPunctuation = 16,
    TextReportBlanks = 17,
    TextReportSpecial = 18,
    TextReportVerdictExcellent = 19,  // 19 to 22: the verdict words of the grades O, B, S and I
    TextReportVerdictGood = 20,
    TextReportVerdictFair = 21,
    TextReportVerdictPoor = 22,
    TextReportOverallVerdict = 23,
    TextReportVerdict = 24,
};

struct TextReportTexts {
    std::array<QString, TextReportTextCount> Testi;
    QString cmdChiudiCaption;
    QString cmdCreaPDFCaption;
    QString Notice = MakerNotice;  // the PDF's footer after the product name
};

// The language-file key of each Testi entry.
const std::array<QString, TextReportTextCount>& TextReportTextKeys();
TextReportTexts LoadTextReportDefaultTexts();
// Each text by its key through getLangText (a missing key gives an empty text).
TextReportTexts LoadTextReportLanguageTexts(const std::function<QString(const QString&)>& getLangText);
// The language file's texts when useLanguageFile, else the Italian ones.
TextReportTexts LoadTextReportTexts(bool useLanguageFile);

// The figures of the exercise.
struct TextReportStats {
    int ElapsedSeconds = 0;          // whole seconds, rounded
    float ErrorRatio = 0;            // errors / keystrokes; 0 without keystrokes
    float KeystrokesPerMinute = 0;   // 0 for an exercise shorter than a second
    double KeystrokesPerSecond = 0;  // 0 likewise
    QString ElapsedText;             // hh:mm:ss; hours beyond 99 keep all their digits
};

// elapsedDays: the exercise's duration in days (FreeTextElapsed).
TextReportStats CalcolaStatistiche(double elapsedDays, int keystrokes, int errors);

// The eight summary lines of the window: label, ": " and value.
std::array<QString, 8> MostraReportLines(const std::array<QString, TextReportTextCount>& Testi,
                                         const TextReportStats& stats, int keystrokes, int errors, int words,
                                         QChar decimalPoint);

// The verdicts of the report; the grade letters are set by the first two calls.
struct TextReportVerdicts {
    std::array<QString, 4> VerdictWords;  // the words of 'O', 'B', 'S', 'I'
    QChar SpeedGrade;
    QChar AccuracyGrade;

    QString GiudizioVelocita(float keystrokesPerMinute, bool expertMode);
    // Keystrokes below 1 are judged as 1.
    QString GiudizioErrori(int keystrokes, int errors, bool expertMode);
    // "" while a letter is unset.
    QString GiudizioComplessivo() const;
};

// The speed grade for keystrokes per minute; a bound belongs to the lower band.
QChar SpeedGradeFor(float keystrokesPerMinute, bool expertMode);
// The overall grade from the speed and accuracy grades; null when either is not a grade.
QChar OverallGrade(QChar speedGrade, QChar accuracyGrade);

// Character classes of a text, by each character's Windows-1252 code; control characters are
// not counted, and characters outside Windows-1252 count as special.
struct CharacterCounts {
    int upper = 0;        // A-Z
    int lower = 0;        // a-z
    int digits = 0;       // 0-9
    int punctuation = 0;  // ! , . : ; ?
    int special = 0;      // the other printable characters, accented letters among them
    int blanks = 0;       // space
};
CharacterCounts ContaCaratteri(const QString& text);
