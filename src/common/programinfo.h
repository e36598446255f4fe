#pragma once
// The programs' versions and the texts of our own that the information windows, the printouts
// and the reports share.

#include <QString>

#include "common/texttable.h"

// "major.minor.revision" of the tutor: the build's project version.
QString TutorVersion();
// The editor's version; also the version entry of every sentence file it creates.
QString EditorVersion();

inline const QString ProductName = QStringLiteral("Tastivia");
// The editor's name: its window title and message boxes, the language chooser's title.
inline const QString EditorName = QStringLiteral("Editor ") + ProductName;
inline const QString ExtendedProductName = QStringLiteral("TastiviaPRO");

// Link targets of the information windows.
inline const QString WebSiteUrl = QStringLiteral("https://tastivia.example.org/");
inline const QString DonationUrl = QStringLiteral("https://tastivia.example.org/dona.html");
inline const QString ExtendedEditionUrl = QStringLiteral("https://tastivia.example.org/pro.html");
inline const QString ManualUrl = QStringLiteral("https://tastivia.example.org/manuale.html");
inline const QString AuthorPageUrl = QStringLiteral("https://tastivia.example.org/autore.html");
inline const QString AuthorMail = QStringLiteral("autore@tastivia.example.org");
inline const QString ProductMail = QStringLiteral("info@tastivia.example.org");

// The built-in Italian texts of our own that the printouts and reports share; the language files
// give them in the other languages.
enum ProgramTextId : int {
    ProgramCredit,  // after the product name at the foot of the printouts and the results reports
    ProgramNotice,  // after the product name on the first footer line of the text-file report,
                    // whose second line is WebSiteUrl
    ProgramTextCount
};

// clang-format off
inline constexpr TextRow<ProgramTextId> kProgramTexts[] = {
    {ProgramCredit,  "0319", "dattilografia per la tastiera svizzera"},
    {ProgramNotice,  "0320", "programma gratuito per imparare la dattilografia"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kProgramTexts, ProgramTextCount));

inline const QString CreditText = ItalianText(kProgramTexts[ProgramCredit]);
inline const QString MakerNotice = ItalianText(kProgramTexts[ProgramNotice]);

// A footer's credit: the product name, " - " and text ("Tastivia - dattilografia per la tastiera
// svizzera"); the product name alone for an empty text.
QString ProductCredit(const QString& text);
