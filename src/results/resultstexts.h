#pragma once
// The texts of the results window and its reports: the 33-entry table Testi plus the captions
// and tool tips of the window's controls, from the language file or the built-in Italian.

#include <QString>
#include <array>
#include <functional>

constexpr int ResultsTextCount = 33;

struct ResultsTexts {
    std::array<QString, ResultsTextCount> Testi;
    std::array<QString, 3> lbllivelli;  // level titles, LevelName included
    QString cmdRisp0Caption = QStringLiteral("Continua");
    QString cmdRisp0ToolTip = QStringLiteral("Ritorna all'esercizio precedente");
    QString cmdRisp1Caption = QStringLiteral("Termina");
    QString cmdRisp1ToolTip = QStringLiteral("Chiude il programma");
    QString cmdPrintCaption = QStringLiteral("Print");
    QString cmdPrintToolTip = QStringLiteral("Stampa la classifica");
    QString cmdPDFCaption = QStringLiteral("PDF");
    QString cmdPDFToolTip = QStringLiteral("File PDF");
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
