#pragma once
// The language chooser's logic, shared by the tutor and the editor: the list of language files,
// the window's texts, the question before a change and the translator's credit.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "common/langtext.h"

enum class ChooserVariant { Tutor, Editor };

// The entry that stands for the built-in Italian texts; no language file has this name.
inline const QString kDefaultLanguageEntry = QStringLiteral("Italian [Default]");

struct LanguageList {
    QStringList entries;  // the names offered in the list
    int selected = -1;    // the entry shown selected, -1 for none
    QString boxText;      // editor: the combo box's own text when no entry is selected
    bool locked = false;  // the list stays "being filled": choosing in it changes nothing
};

// The names of the files of <appFolder>Lang/ whose names end in ".lng" (letter case ignored) and
// that LanguageFileExists accepts, without the extension, sorted without regard to case; names
// that cannot be a language (empty, or holding ".." or a path separator) are left out. The entry
// equal to languageName without regard to case is selected. When the folder holds no language
// file, or none for languageName, the tutor adds and selects "Italian [Default]" at the end; the
// editor writes it as the box's text instead. Without any file the list is locked.
LanguageList FillLanguageList(const QString& appFolder, const QString& languageName, ChooserVariant variant);

// Captions, tool tips and the three message texts of the window.
struct ChooserTextSet {
    QString caption;
    QString lblMess;
    QString cmdChiudiCaption;
    QString cmdChiudiToolTip;
    QString cmdInfoAuthorToolTip;
    // 0 the confirmation question, 1 the label of the language in use, 2 the label of the translator
    std::array<QString, 3> ChooserTexts;
};

// From the language file through getLangText when useLanguageFile (a missing key stays empty),
// else the built-in Italian texts of the variant.
ChooserTextSet LoadChooserTexts(ChooserVariant variant, bool useLanguageFile,
                                const std::function<QString(const QString& key)>& getLangText);

// The title of the chooser's message boxes: ProductName or EditorName.
QString ChooserTitle(ChooserVariant variant);

// Whether closing must ask before changing the language: the names differ, letter case included.
bool ChooserMustAsk(const QString& selectedLanguage, const QString& languageName);

// The question: its text, " ( ", the chosen name and " )".
QString ChooserQuestion(const QString& questionText, const QString& selectedLanguage);

// The language after a confirmed change: the chosen name and whether its file exists.
LanguageChoice ApplyLanguageChoice(const QString& appFolder, const QString& selectedLanguage);

// The translator's credit for the language in use. With a language file: the label of the
// language in use, a blank and the name, an empty line, the translator's label, a blank and
// infoAuthor ("Unknown" when empty), then mailAuthor on its own line when both are given.
// Without one: the two labels separated by an empty line.
QString TranslatorText(const std::array<QString, 3>& chooserTexts, bool useLanguageFile, const QString& languageName,
                       const QString& infoAuthor, const QString& mailAuthor);
