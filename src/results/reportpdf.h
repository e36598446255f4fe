#pragma once
// The one-page PDF reports drawn through clsPDFWriter: the results of a practice run and the
// report of a text-file exercise. Everything they show comes in; the file comes out.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>

#include "app/modclavo.h"
#include "common/programinfo.h"
#include "results/resultstexts.h"
#include "results/textreport.h"

struct ResultsPdfInput {
    std::array<QString, ResultsTextCount> Testi;
    QString ReportUserName;  // the name shown; "Tastivia" for an anonymous user
    QString LevelName;
    QString PerMinuteText;
    QString ExerciseFile;
    bool ExpertMode = false;
    RunSpeeds SentenceSpeeds{};
    float LevelRatio = 0;
    int CurrentLevel = 1;
    int TotalErrors = 0;
    int TotalKeystrokes = 0;
    QDateTime now;
    QLocale locale;               // weekday and month names, time format, decimal separator
    QString Credit = CreditText;  // the footer after the product name
};

// The input from the program-wide state; an empty user name becomes "Tastivia".
ResultsPdfInput ResultsPdfInputFrom(const ModClavo& state, const std::array<QString, ResultsTextCount>& Testi,
                                    const QString& reportUserName, const QDateTime& now, const QLocale& locale);

// Writes the results report to path (replacing a file there only when the whole document was
// written). False when the file cannot be made or written, with the system's text in `error`;
// nothing is left behind then.
bool CreaPDF(const ResultsPdfInput& in, const QString& path, QString* error = nullptr);

struct TextReportPdfInput {
    std::array<QString, TextReportTextCount> Testi;
    QString ReportUserName;
    QString LevelName;
    QString ExerciseFile;
    TextReportStats stats;
    CharacterCounts counts;
    int TotalKeystrokes = 0;
    int TotalErrors = 0;
    int FreeTextWords = 0;
    bool ExpertMode = false;
    QDateTime now;
    QLocale locale;
    QString Notice = MakerNotice;  // the footer after the product name
};

// Writes the text-file report; the verdicts drawn on the page set the grade letters of `verdicts`.
// Fails as CreaPDF does.
bool CreaPDFTesto(const TextReportPdfInput& in, TextReportVerdicts& verdicts, const QString& path,
                  QString* error = nullptr);
