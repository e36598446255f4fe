/*
 * Finds the file of an interface language, reads texts from it, and loads and saves the choice of
 * language. Each text read goes through LanguageFilePath, which refuses names that could leave the
 * Lang folder and matches the file name without regard to case. The last such match is kept in a
 * cache under a mutex. Texts shared by both programs come from an installed lookup, with the
 * built-in Italian behind it. Observer and lookup are state of the whole process: a later setter
 * call replaces the earlier function.
 */
#include "common/langtext.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <optional>

#include "common/fileutil.h"
#include "common/inimanager.h"
#include "common/interfacelanguages.h"
#include "common/profilefile.h"
#include "common/programinfo.h"
#include "common/texttable.h"

namespace {

// Language texts are read into a buffer of 512: at most 511 characters come back.
constexpr int kLangBufferSize = 512;

// Cuts only the character ' ', so a tab or a no-break space at an end stays, unlike with
// QString::trimmed. A text of blanks alone ends with begin equal to end and gives the empty text.
QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

std::function<void(const QString&)>& langTextObserver()
{
    // Made at the first call, so that a setter finds it ready even when it runs while other static
    // objects are still being built.
    static std::function<void(const QString&)> observer;
    return observer;
}

std::function<QString(const QString&)>& sharedTextLookup()
{
    static std::function<QString(const QString&)> lookup;
    return lookup;
}

// clang-format off
constexpr TextRow<SharedTextId> kSharedTexts[] = {
    {SharedTextId::FileInUse,            "3001", "File in uso:"},
    {SharedTextId::NotRegularFile,       "3002", "non è un file regolare"},
    {SharedTextId::BadLockFile,          "3003", "file di blocco non valido e non rimovibile"},
    {SharedTextId::UnknownError,         "3004", "errore sconosciuto"},
    {SharedTextId::NoFolder,             "3005", "Cartella inesistente:"},
    {SharedTextId::NotAFile,             "3006", "Non è un file:"},
    {SharedTextId::ReadOnlyFile,         "3007", "File di sola lettura:"},
    {SharedTextId::LinkOfOtherUser,      "3008", "collegamento simbolico di un altro utente, non seguito"},
    {SharedTextId::ProgramFolderChanged, "3009", "non è più la cartella con cui il programma è stato avviato"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kSharedTexts, SharedTextCount));

bool isSafeLanguageName(const QString& name)
{
    // The name becomes part of a path, and one such as "../x" would lead out of the Lang folder.
    // Two dots are refused anywhere, even in "a..b".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

// The entry of folder named fileName without regard to case; "" when there is none. The answer is
// kept while the folder stays the same, so that the texts of one load list the folder once.
QString entryWithoutCase(const QString& folder, const QString& fileName)
{
    struct Answer {
        QString folder;
        QString fileName;
        FileStamp stamp;
        QString entry;
    };
    static std::mutex mutex;
    static std::optional<Answer> kept;
    // Read before the stamp and the listing: a time taken after them would make a fresh stamp look
    // older, and so more settled, than it was when read.
    const qint64 seenAt = NowNs();
    const std::optional<FileStamp> stamp = StampOfFolder(folder);
    if (!stamp)
        return {};
    {
        // The lock covers only the comparison and the copy. The listing below runs without it, so
        // two threads may both list the folder; the one that stores last has its answer kept.
        const std::lock_guard<std::mutex> hold(mutex);
        if (kept && kept->stamp == *stamp && kept->folder == folder && kept->fileName == fileName)
            return kept->entry;
    }
    QString found;
    // Sorted by name, so that when several entries differ only in case, the listing order decides
    // which one is taken.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
            found = entry;
            break;
        }
    }
    // A folder changed within the clock step may change again under the same stamp.
    if (StampSettled(*stamp, seenAt)) {
        const std::lock_guard<std::mutex> hold(mutex);
        // An empty found is kept as well: a file that is not there is not searched for again while
        // the folder's stamp stays the same.
        kept = Answer{folder, fileName, *stamp, found};
    }
    return found;
}

// Whether the profile reader reads the file: one it can open, no larger than its limit. A larger
// file reads as empty, as if it were missing.
bool readableFile(const QString& path)
{
    if (!FileExists(path))
        return false;
    const std::optional<FileStamp> stamp = StampOfRegularFile(path);
    return stamp && stamp->size <= profile::kFileLimit;
}

}  // namespace

QString LanguageFilePath(const QString& appFolder, const QString& languageName)
{
    if (!isSafeLanguageName(languageName))
        return {};
    const QString folder = appFolder + QStringLiteral("Lang/");
    const QString fileName = languageName + QStringLiteral(".lng");
    const QString exact = folder + fileName;
    // The exact name goes first, so the folder is listed only when that name is missing.
    if (QFileInfo::exists(exact))
        return exact;
    // Names are matched as a case-insensitive file system would: "german.lng" for "German".
    const QString entry = entryWithoutCase(folder, fileName);
    // Without a match the exact path comes back, which lets a caller tell a missing file from a
    // refused name, whose path is empty.
    return entry.isEmpty() ? exact : folder + entry;
}

bool LanguageFileExists(const QString& appFolder, const QString& languageName)
{
    const QString path = LanguageFilePath(appFolder, languageName);
    return !path.isEmpty() && readableFile(path);
}

QString ReadProfileString(const QString& file, const QString& section, const QString& key)
{
    QString buffer;
    profile::GetPrivateProfileString(section, key, QString(), &buffer, kLangBufferSize, file);
    return TrimAtNul(buffer);
}

void SetLangTextObserver(std::function<void(const QString& key)> observer)
{
    langTextObserver() = std::move(observer);
}

QString GetLangText(const QString& appFolder, const QString& languageName, const QString& key)
{
    if (langTextObserver())
        langTextObserver()(key);
    const QString path = LanguageFilePath(appFolder, languageName);
    if (path.isEmpty() || !FileExists(path))
        return {};
    return trimSpaces(ReadProfileString(path, QStringLiteral("Strings"), key));
}

void SetSharedTextLookup(std::function<QString(const QString& key)> lookup)
{
    sharedTextLookup() = std::move(lookup);
}

QString SharedText(SharedTextId id)
{
    // The id serves as the row's index, which holds because the static_assert on the table keeps
    // the rows in the order of the enum. A new id needs its row and a higher SharedTextCount.
    const TextRow<SharedTextId>& entry = kSharedTexts[static_cast<int>(id)];
    if (sharedTextLookup()) {
        const QString text = sharedTextLookup()(QLatin1String(entry.key));
        if (!text.isEmpty())
            return text;
    }
    // The Italian texts hold accented letters in UTF-8, so they need fromUtf8; the keys are plain
    // digits, for which Latin-1 is enough.
    return QString::fromUtf8(entry.italian);
}

QString LanguageNameFromInstaller(const QString& installerLanguage)
{
    const InterfaceLanguage* language = LanguageNumbered(installerLanguage);
    // "1036" gives "French"; an empty or unknown number finds no row and gives "Italian".
    return QString::fromLatin1((language ? *language : BuiltInLanguage).name);
}

LanguageChoice ChooseLanguage(const QString& iniPath, const QString& section, const QString& appFolder,
                              const QString& installerLanguage)
{
    IniManager settings;
    settings.setNome(iniPath);
    settings.setSezione(section);
    LanguageChoice choice;
    choice.LanguageName = settings.Leggi(QStringLiteral("CurrentLanguage"), QString());
    // The installer's language counts only while the settings hold no name. A saved name stays
    // even when its file is gone; only UseLanguageFile turns false then.
    if (choice.LanguageName.isEmpty())
        choice.LanguageName = LanguageNameFromInstaller(installerLanguage);
    choice.UseLanguageFile = LanguageFileExists(appFolder, choice.LanguageName);
    return choice;
}

QString SettingsFilePath(const QString& appFolder)
{
    // Joined without a separator: appFolder must end with '/', or its last folder name would run
    // into the file name.
    return appFolder + ProductName + QStringLiteral(".ini");
}

LanguageChoice LoadLanguageSetting(const QString& appFolder, const QString& installerLanguage)
{
    return ChooseLanguage(SettingsFilePath(appFolder), QStringLiteral("EditorLanguage"), appFolder, installerLanguage);
}

int SaveLanguageSetting(const QString& appFolder, const QString& languageName)
{
    IniManager settings;
    settings.setNome(SettingsFilePath(appFolder));
    // Section and key must stay the ones LoadLanguageSetting reads through ChooseLanguage, or a
    // saved choice would not come back at the next start.
    settings.setSezione(QStringLiteral("EditorLanguage"));
    return settings.Scrivi(QStringLiteral("CurrentLanguage"), languageName);
}
