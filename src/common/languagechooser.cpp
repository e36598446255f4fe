/*
 * Builds the data behind a language selection window and leaves showing it to the caller. Names
 * come from the files in the Lang folder, and fixed texts come from one of two tables, which give
 * either the key for a language file lookup or the built-in Italian. Nothing is kept between
 * calls, so the caller carries results onward: the texts loaded for the window include the
 * question and the credit labels that the later steps take as arguments. The folder is consulted
 * again when a choice is applied, because the file may have gone since the list was filled.
 */
#include "common/languagechooser.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/programinfo.h"
#include "common/texttable.h"

namespace {

const QString kExtension = QStringLiteral(".lng");

// Language names found in the folder, in case-insensitive order (ties in code order, so the
// list is the same on every file system).
QStringList languageNames(const QString& appFolder)
{
    const QString folder = appFolder + QStringLiteral("Lang/");
    // Sorting is left to the end of the function, since the order wanted there also has a tie
    // rule.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    QStringList names;
    for (const QString& file : files) {
        // The size test drops a file called just ".lng", whose name would be empty; "a.LNG" has 5
        // characters against 4 and gives "a".
        if (file.size() <= kExtension.size() || !file.endsWith(kExtension, Qt::CaseInsensitive))
            continue;
        // Only files a language can use: readable, not too large, with a usable name.
        const QString name = file.left(file.size() - kExtension.size());
        if (!LanguageFileExists(appFolder, name))
            continue;
        names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // "Deutsch" and "deutsch" compare equal here, so the next line decides and puts "Deutsch"
        // first, as 'D' has the lower code. Without that, std::sort could leave them in either
        // order.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// The window's texts: the caption, the prompt, the closing button's caption and tool tip, the
// translator button's tool tip, the question and the two labels of the credit. Without a language
// file the labels stand alone, "[Default]" in place of the name that follows them.
enum ChooserTextId : int {
    // The values index both tables below, so a new id goes before ChooserTextCount and needs a row
    // at the same position in each table; the static_assert checks this.
    ChooserCaption,
    ChooserPrompt,
    ChooserCloseCaption,
    ChooserCloseToolTip,
    ChooserInfoToolTip,
    ChooserConfirm,
    ChooserLanguageLabel,
    ChooserAuthorLabel,
    ChooserTextCount
};

// The tutor's closing button has no tool tip of its own.
// clang-format off
constexpr TextRow<ChooserTextId> kTutorChooserTexts[] = {
    {ChooserCaption,        "0200", "Scelta lingua"},
    {ChooserPrompt,         "0202", "Seleziona la lingua da usare"},
    {ChooserCloseCaption,   "0203", "&Chiudi"},
    {ChooserCloseToolTip,   "0204", ""},
    {ChooserInfoToolTip,    "0205", "Informazioni sulla traduzione"},
    {ChooserConfirm,        "0201", "Confermi l'impostazione della lingua selezionata?"},
    {ChooserLanguageLabel,  "0206", "Lingua attuale: Italiano [Default]"},
    {ChooserAuthorLabel,    "0207", "Autore: [Default]"},
};
constexpr TextRow<ChooserTextId> kEditorChooserTexts[] = {
    {ChooserCaption,        "2132", "Scelta lingua"},
    {ChooserPrompt,         "2134", "Seleziona la lingua da usare"},
    {ChooserCloseCaption,   "2135", "&Chiudi"},
    {ChooserCloseToolTip,   "2136", "Chiude la finestra e salva le modifiche"},
    {ChooserInfoToolTip,    "2137", "Informazioni sulla traduzione"},
    {ChooserConfirm,        "2133", "Confermi l'impostazione della lingua selezionata?"},
    {ChooserLanguageLabel,  "2138", "Lingua attuale: Italiano [Default]"},
    {ChooserAuthorLabel,    "2139", "Autore: [Default]"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kTutorChooserTexts, ChooserTextCount) &&
              ListsEveryIdInOrder(kEditorChooserTexts, ChooserTextCount));

}  // namespace

LanguageList FillLanguageList(const QString& appFolder, const QString& languageName, ChooserVariant variant)
{
    LanguageList list;
    list.entries = languageNames(appFolder);
    for (int i = 0; i < list.entries.size(); ++i) {
        // The first match wins: with both "Deutsch" and "deutsch" in the list, "Deutsch" is
        // selected for either spelling.
        if (list.entries.at(i).compare(languageName, Qt::CaseInsensitive) == 0) {
            list.selected = i;
            break;
        }
    }
    // Must be set before the tutor's default entry is added below, or the list would no longer be
    // empty and would not lock.
    list.locked = list.entries.isEmpty();
    if (list.selected < 0) {
        if (variant == ChooserVariant::Tutor) {
            list.entries << kDefaultLanguageEntry;
            // The index of the entry just added: after three files it is 3.
            list.selected = int(list.entries.size()) - 1;
        } else {
            // Here selected stays -1, and the entries hold file names only.
            list.boxText = kDefaultLanguageEntry;
        }
    }
    return list;
}

ChooserTextSet LoadChooserTexts(ChooserVariant variant, bool useLanguageFile,
                                const std::function<QString(const QString& key)>& getLangText)
{
    const auto& rows = variant == ChooserVariant::Editor ? kEditorChooserTexts : kTutorChooserTexts;
    // An empty std::function counts as false, so the Italian texts are used instead of calling it,
    // which would throw.
    const bool lookUp = useLanguageFile && getLangText;
    // The choice holds for the whole set: a key the lookup can't find is not replaced by its
    // Italian text.
    const auto text = [&](ChooserTextId id) { return lookUp ? getLangText(KeyText(rows[id])) : ItalianText(rows[id]); };
    ChooserTextSet t;
    t.caption = text(ChooserCaption);
    t.lblMess = text(ChooserPrompt);
    t.cmdChiudiCaption = text(ChooserCloseCaption);
    t.cmdChiudiToolTip = text(ChooserCloseToolTip);
    t.cmdInfoAuthorToolTip = text(ChooserInfoToolTip);
    // TranslatorText reads positions 1 and 2 of this array, so the order must stay.
    t.ChooserTexts = {text(ChooserConfirm), text(ChooserLanguageLabel), text(ChooserAuthorLabel)};
    return t;
}

QString ChooserTitle(ChooserVariant variant)
{
    return variant == ChooserVariant::Editor ? EditorName : ProductName;
}

bool ChooserMustAsk(const QString& selectedLanguage, const QString& languageName)
{
    // An exact comparison, unlike the match in FillLanguageList: "Deutsch" and "deutsch" count as
    // different here.
    return selectedLanguage != languageName;
}

QString ChooserQuestion(const QString& questionText, const QString& selectedLanguage)
{
    return questionText + QStringLiteral(" ( ") + selectedLanguage + QStringLiteral(" )");
}

LanguageChoice ApplyLanguageChoice(const QString& appFolder, const QString& selectedLanguage)
{
    // The name is passed on unchanged even when no file is found; only the flag tells the two
    // cases apart.
    return LanguageChoice{selectedLanguage, LanguageFileExists(appFolder, selectedLanguage)};
}

QString TranslatorText(const std::array<QString, 3>& chooserTexts, bool useLanguageFile, const QString& languageName,
                       const QString& infoAuthor, const QString& mailAuthor)
{
    const QString gap = QStringLiteral("\n\n");
    // The name and both author arguments are ignored here, as the built-in labels already end in
    // "[Default]".
    if (!useLanguageFile)
        return chooserTexts[1] + gap + chooserTexts[2];
    QString text = chooserTexts[1] + QLatin1Char(' ') + languageName + gap + chooserTexts[2] + QLatin1Char(' ');
    // Returns early, so a mail address without an author's name is not shown.
    if (infoAuthor.isEmpty())
        return text + QStringLiteral("Unknown");
    text += infoAuthor;
    if (!mailAuthor.isEmpty())
        text += QLatin1Char('\n') + mailAuthor;
    return text;
}
