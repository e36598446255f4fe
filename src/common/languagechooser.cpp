#include "common/languagechooser.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/programinfo.h"

namespace {

const QString kExtension = QStringLiteral(".lng");

// Language names found in the folder, in case-insensitive order (ties in code order, so the
// list is the same on every file system).
QStringList languageNames(const QString& appFolder)
{
    const QString folder = appFolder + QStringLiteral("Lang/");
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    QStringList names;
    for (const QString& file : files) {
        if (file.size() <= kExtension.size() || !file.endsWith(kExtension, Qt::CaseInsensitive))
            continue;
        // Only files a language can use: readable, not too large, with a usable name.
        const QString name = file.left(file.size() - kExtension.size());
        if (!LanguageFileExists(appFolder, name))
            continue;
        names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace

LanguageList FillLanguageList(const QString& appFolder, const QString& languageName, ChooserVariant variant)
{
    LanguageList list;
    list.entries = languageNames(appFolder);
    for (int i = 0; i < list.entries.size(); ++i) {
        if (list.entries.at(i).compare(languageName, Qt::CaseInsensitive) == 0) {
            list.selected = i;
            break;
        }
    }
    list.locked = list.entries.isEmpty();
    if (list.selected < 0) {
        if (variant == ChooserVariant::Tutor) {
            list.entries << kDefaultLanguageEntry;
            list.selected = int(list.entries.size()) - 1;
        } else {
            list.boxText = kDefaultLanguageEntry;
        }
    }
    return list;
}

ChooserTextSet LoadChooserTexts(ChooserVariant variant, bool useLanguageFile,
                                const std::function<QString(const QString& key)>& getLangText)
{
    const bool editor = variant == ChooserVariant::Editor;
    ChooserTextSet t;
    if (!useLanguageFile || !getLangText) {
        t.caption = QStringLiteral("Scelta lingua");
        t.lblMess = QStringLiteral("Seleziona la lingua da usare");
        t.cmdChiudiCaption = QStringLiteral("&Chiudi");
        if (editor)
            t.cmdChiudiToolTip = QStringLiteral("Chiude la finestra e salva le modifiche");
        t.cmdInfoAuthorToolTip = QStringLiteral("Informazioni sulla traduzione");
        t.ChooserTexts = {QStringLiteral("Confermi l'impostazione della lingua selezionata?"),
                          QStringLiteral("Lingua attuale: Italiano [Default]"), QStringLiteral("Autore: [Default]")};
        return t;
    }
    // Caption, prompt, button caption, button tool tip, credit tool tip, question, language, author.
    static const std::array<const char*, 8> tutorKeys{"0200", "0202", "0203", "0204", "0205", "0201", "0206", "0207"};
    static const std::array<const char*, 8> editorKeys{"2132", "2134", "2135", "2136", "2137", "2133", "2138", "2139"};
    const auto& keys = editor ? editorKeys : tutorKeys;
    const auto text = [&](int i) { return getLangText(QString::fromLatin1(keys[std::size_t(i)])); };
    t.caption = text(0);
    t.lblMess = text(1);
    t.cmdChiudiCaption = text(2);
    t.cmdChiudiToolTip = text(3);
    t.cmdInfoAuthorToolTip = text(4);
    t.ChooserTexts = {text(5), text(6), text(7)};
    return t;
}

QString ChooserTitle(ChooserVariant variant)
{
    return variant == ChooserVariant::Editor ? EditorName : ProductName;
}

bool ChooserMustAsk(const QString& selectedLanguage, const QString& languageName)
{
    return selectedLanguage != languageName;
}

QString ChooserQuestion(const QString& questionText, const QString& selectedLanguage)
{
    return questionText + QStringLiteral(" ( ") + selectedLanguage + QStringLiteral(" )");
}

LanguageChoice ApplyLanguageChoice(const QString& appFolder, const QString& selectedLanguage)
{
    return LanguageChoice{selectedLanguage, LanguageFileExists(appFolder, selectedLanguage)};
}

QString TranslatorText(const std::array<QString, 3>& chooserTexts, bool useLanguageFile, const QString& languageName,
                       const QString& infoAuthor, const QString& mailAuthor)
{
    const QString gap = QStringLiteral("\n\n");
    if (!useLanguageFile)
        return chooserTexts[1] + gap + chooserTexts[2];
    QString text = chooserTexts[1] + QLatin1Char(' ') + languageName + gap + chooserTexts[2] + QLatin1Char(' ');
    if (infoAuthor.isEmpty())
        return text + QStringLiteral("Unknown");
    text += infoAuthor;
    if (!mailAuthor.isEmpty())
        text += QLatin1Char('\n') + mailAuthor;
    return text;
}
