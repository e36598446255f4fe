#pragma once
// The programs' versions and the texts of our own that the information windows, the printouts
// and the reports share.

#include <QString>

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

// The built-in Italian texts of our own; the language files give them in the other languages.
// The author line of the information windows (key 1010).
inline const QString AuthorLine = QStringLiteral("Tastivia \u00e8 un programma gratuito dei suoi autori.");
// After the product name at the foot of the printouts and the results reports (key 0319).
inline const QString CreditText = QStringLiteral("dattilografia per la tastiera svizzera");
// After the product name on the first footer line of the text-file report, whose second line is
// WebSiteUrl (key 0320).
inline const QString MakerNotice = QStringLiteral("programma gratuito per imparare la dattilografia");

// A footer's credit: the product name, " - " and text ("Tastivia - dattilografia per la tastiera
// svizzera"); the product name alone for an empty text.
QString ProductCredit(const QString& text);
