#pragma once
// The numbers of a practice run's results: sentence scores, level averages and totals. The
// results window and the printed and PDF reports all take them from here.

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

#include "app/modclavo.h"

// One sentence row: speed in keystrokes per second, shown per minute, and its score.
struct SentenceResult {
    int number = 0;     // 1-5 within the level
    float speed = 0;    // keystrokes per second
    int perMinute = 0;  // speed * 60 with no decimals
    int score = 0;      // 0-100
};

struct LevelResult {
    int level = 0;          // 1-3
    int firstSentence = 0;  // 1, 6 or 11
    std::array<SentenceResult, SentencesPerRunLevel> sentences{};
    float averageSpeed = 0;  // keystrokes per second, single precision
    int averagePerMinute = 0;
    int averageScore = 0;  // sum of the five scores / 5, rounded half to even
    int symbolIndex = 0;   // IndiceSimbolo(averageScore)
};

struct ResultsSummary {
    // The levels reached: 1 to levelsShown (levels 2 and 3 only when CurrentLevel is 2 or 3).
    int levelsShown = 1;
    std::vector<LevelResult> levels;
    float averageSpeedSum = 0;  // sum of the shown levels' average speeds
    int averageScoreSum = 0;    // sum of the shown levels' average scores
    int overallPerMinute = 0;   // averageSpeedSum * 60 / levelsShown, no decimals
    int overallScore = 0;       // floor(averageScoreSum / levelsShown)
    int overallSymbolIndex = 0;
    int totalErrors = 0;
    int totalKeystrokes = 0;
    int ratioKeystrokes = 1;  // totalKeystrokes, or 1 when it is 0
    double errorRatio = 0;    // totalErrors / ratioKeystrokes
};

// The fastest sentence the results can show, in keystrokes per minute: a sentence holds at most
// 254 characters and its time is at least one whole second.
constexpr int FastestPerMinute = 254 * 60;

// Score of a sentence in the results: floor(speed * levelRatio * 100), at most 100; 0 stays 0.
// The main window scores each sentence as it ends (scoring::SentenceScore and calcolaMediaLevel in
// lessons/scoring.h), and differs on purpose: there a score of 0 becomes 1, and the bottom bar's
// level average is the score of the mean speed, each speed capped at 1 / LevelRatio; here a score
// of 0 stays 0, and a level's average is the mean of its five sentence scores rounded half to even.
// A change to either scoring is decided for both.
int ResultsSentenceScore(float speed, float levelRatio);

// A number formatted with no decimals: rounded half away from zero.
int RoundNoDecimals(double value);

// The block of one level from its first sentence (1, 6 or 11) of the run's speeds.
LevelResult SummariseLevel(const RunSpeeds& speeds, float levelRatio, int firstSentence);

// The levels shown for a CurrentLevel: 2 and 3 as they are, anything else 1.
int LevelsShown(int currentLevel);

ResultsSummary SummariseResults(const RunSpeeds& speeds, float levelRatio, int currentLevel, int totalErrors,
                                int totalKeystrokes);
ResultsSummary SummariseResults(const ModClavo& state);

// Number formats of the reports, rounded half away from zero with the given decimal separator:
// "0" and "##0" are FormatNumber(value, 0), "0.0" is FormatNumber(value, 1). A value that is not
// finite is written as 0.
QString FormatNumber(double value, int decimals, QChar decimalPoint);
// part / whole in tenths of a percent, rounded half away from zero in whole numbers (201 of 400
// is 503); 0 when whole is not positive.
long long ShareTenths(int part, int whole);
// part / whole as "##0.0%" or "#0.0%" from ShareTenths (15 of 1000 -> "1.5%").
QString FormatShare(int part, int whole, QChar decimalPoint);
// The decimal separator of the user's regional settings.
QChar SystemDecimalPoint();

// Date and time of the report headers in the locale's language: "dddd, dd MMMM yyyy" followed by
// " (time)" or " - time"; the time in the locale's long format without a zone name.
QString ReportDateTime(const QDateTime& when, const QLocale& locale, bool timeInParentheses);
// The locale's long date ("Long Date" of the printed report).
QString ReportLongDate(const QDate& date, const QLocale& locale);
