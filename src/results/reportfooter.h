#pragma once
// Footer texts shared by the printed and PDF reports, written after the product name.

#include <QString>

// Credit after "Tastivia" in the footer of the results reports (printed and PDF).
inline const QString ReportCreditText = QStringLiteral(" - dattilografia svizzera");
// Maker's notice after "Tastivia" on the first footer line of the text-file report.
inline const QString ReportMakerNotice = QStringLiteral(" - programma libero per imparare la dattilografia");
// The product's web page on the second footer line of the text-file report.
inline const QString ReportWebAddress = QStringLiteral("https://www.tastivia.example/");
