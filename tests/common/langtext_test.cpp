/*
 * Checks how interface texts are found: from the setting in Tastivia.ini, through the choice of a
 * language file in Lang/, to the single text GetLangText reads from it. Language choice yields a
 * name and a flag telling whether its file can be used; without one the programs fall back to the
 * built-in Italian. The shared texts of the file code go through a lookup function installed with
 * SetSharedTextLookup. That lookup and the text observer are global to the process, so tests that
 * install them clear them before they end. Most tests build their own folder, others read the
 * fixture or the shipped files.
 */
#include <QDir>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileutil.h"
#include "common/interfacelanguages.h"
#include "common/langtext.h"
#include "common/languagechooser.h"
#include "common/profilefile.h"
#include "common/qttranslation.h"
#include "common/sentencefile.h"
#include "support/langfiles.h"
#include "support/testutil.h"

using testutil::TempFolder;

namespace {

// The fixture folder holds Lang/german.lng (lower-case name on disk).
const QString kFolder = QStringLiteral(TASTIVIA_TEST_DATA "/lang/");

// One row: the language name as a user or setting would give it, the key, and the text expected.
// An empty expected text stands for a failed lookup as well as for a blank value, since
// GetLangText does not tell them apart.
struct LangCase {
    const char* language;
    const char* key;
    QString expected;
};

class GetLangTextCases : public ::testing::TestWithParam<LangCase> {};

TEST_P(GetLangTextCases, ReadsTheFixture)
{
    const LangCase& c = GetParam();
    EXPECT_EQ(GetLangText(kFolder, QString::fromUtf8(c.language), QString::fromLatin1(c.key)), c.expected)
        << c.language << " " << c.key;
}

// The names with slashes, backslashes or ".." must give nothing even where the path would lead to
// the real german.lng, so a language name can never select a file outside the plain Lang/ listing.
INSTANTIATE_TEST_SUITE_P(
    Table, GetLangTextCases,
    ::testing::Values(LangCase{"German", "0001", QStringLiteral("Interne Sätze")},  // padded, first section skipped
                      LangCase{"German", "0002", QString()},                        // blanks only
                      LangCase{"German", "0003", QStringLiteral("Zitat mit Leerzeichen")},  // quotes dropped
                      LangCase{"German", "0004",
                               QStringLiteral("0123456789").repeated(60).left(511)},  // 600 cut to 511
                      LangCase{"German", "0005", QStringLiteral("Größe € ¦")},        // Windows-1252
                      LangCase{"German", "0999", QString()},                          // missing key
                      LangCase{"German", "InfoAuthor", QStringLiteral("Hans Muster")},
                      LangCase{"German", "MailAuthor", QStringLiteral("hans.muster@example.invalid")},
                      LangCase{"GERMAN", "0027", QStringLiteral("Anfänger")},  // file name case ignored
                      LangCase{"german", "0027", QStringLiteral("Anfänger")},
                      LangCase{"Klingon", "0001", QString()},  // missing file
                      LangCase{"Italian [Default]", "0001", QString()}, LangCase{"", "0001", QString()},
                      LangCase{"../lang/Lang/german", "0001", QString()},  // no path tricks
                      LangCase{"Lang/../german", "0001", QString()}, LangCase{"x\\..\\german", "0001", QString()}));

TEST(LanguageFile, ExistsOnlyForARegularFileWithASafeName)
{
    TempFolder tmp;
    // A folder whose name ends in .lng, so the name alone would pass for a language file.
    ASSERT_TRUE(QDir().mkpath(tmp.path("Lang/Folder.lng")));
    testutil::writeFile(tmp.path("Lang/French.lng"), "[Strings]\r\n0001=Phrases\r\n");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The reader
    // must therefore find out that it is no regular file without a blocking open, or the test
    // would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.path("Lang/Pipe.lng")).constData(), 0600), 0);
    const QString app = tmp.path();

    EXPECT_TRUE(LanguageFileExists(app, QStringLiteral("French")));
    EXPECT_TRUE(LanguageFileExists(app, QStringLiteral("fRENCH")));
    EXPECT_FALSE(LanguageFileExists(app, QStringLiteral("Folder")));
    EXPECT_FALSE(LanguageFileExists(app, QStringLiteral("Pipe")));  // must not block either
    EXPECT_EQ(GetLangText(app, QStringLiteral("Pipe"), QStringLiteral("0001")), QString());
    EXPECT_FALSE(LanguageFileExists(app, QStringLiteral("Spanish")));
    EXPECT_FALSE(LanguageFileExists(tmp.path("missing/"), QStringLiteral("French")));
    // This path would resolve to the existing French.lng; it is refused for the separators in the
    // name, not for a missing file.
    EXPECT_FALSE(LanguageFileExists(app, QStringLiteral("../Lang/French")));
    // The path carries the name as it is on disk, "French.lng", and not the case that was asked
    // for.
    EXPECT_EQ(LanguageFilePath(app, QStringLiteral("french")), tmp.path("Lang/French.lng"));
    EXPECT_TRUE(LanguageFilePath(app, QStringLiteral("a/b")).isEmpty());

    // Nothing is cached: a file deleted while running reads as empty.
    EXPECT_EQ(GetLangText(app, QStringLiteral("French"), QStringLiteral("0001")), QStringLiteral("Phrases"));
    QFile::remove(tmp.path("Lang/French.lng"));
    EXPECT_EQ(GetLangText(app, QStringLiteral("French"), QStringLiteral("0001")), QString());
}

// How often the folder watched by fd was opened (listed) since the last call.
int folderOpenings(int fd)
{
    int n = 0;
    // The kernel writes inotify_event records into these bytes, and the cast below needs the
    // buffer aligned for that type.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an empty queue gives -1 and ends the count; without
        // that flag the loop would wait for ever once the events were used up.
        if (got <= 0)
            return n;
        // One read can return several events of different length: each is a fixed header followed
        // by e->len bytes of name, so the step has to add both.
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            n += (e->mask & IN_ISDIR) && e->len == 0;  // the folder itself, not a file in it
            at += ssize_t(sizeof(inotify_event)) + e->len;
        }
    }
}

// A language name of another case than its file's: the folder is listed once for many texts, and
// again when it changed.
TEST(LanguageFile, NameOfAnotherCaseListsTheFolderOnce)
{
    TempFolder tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.path("Lang")));
    testutil::writeFile(tmp.path("Lang/English.lng"), "[Strings]\r\n0001=Sentences\r\n");
    const QString app = tmp.path();
    ASSERT_TRUE(testutil::WaitUntilSettled(tmp.path("Lang")));
    // The watch is set after the folder and file were made, so their creation is not counted.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(inotify_add_watch(fd, QFile::encodeName(tmp.path("Lang")).constData(), IN_OPEN), 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(GetLangText(app, QStringLiteral("english"), QStringLiteral("0001")), QStringLiteral("Sentences"));
    // Zero openings pass too, as the listing may come from an earlier look at the folder. A
    // listing for each of the 100 reads would give about 100.
    EXPECT_LE(folderOpenings(fd), 1);

    // The rename changes the folder, so a remembered listing that still says English.lng has to be
    // dropped. Both calls below ask for a case that differs from the new name and so depend on a
    // fresh listing.
    ASSERT_TRUE(QFile::rename(tmp.path("Lang/English.lng"), tmp.path("Lang/ENGLISH.lng")));
    EXPECT_EQ(LanguageFilePath(app, QStringLiteral("english")), tmp.path("Lang/ENGLISH.lng"));
    EXPECT_EQ(GetLangText(app, QStringLiteral("English"), QStringLiteral("0001")), QStringLiteral("Sentences"));
    ::close(fd);
}

TEST(LanguageFile, ReadProfileStringCutsAt511)
{
    TempFolder tmp;
    testutil::writeFile(tmp.path("a.ini"), "[S]\r\nk=" + QByteArray(700, 'x') + "\r\n");
    // Section "s" and key "K" differ in case from the file's [S] and k, and still match. Of the
    // 700 characters the first 511 are returned.
    EXPECT_EQ(ReadProfileString(tmp.path("a.ini"), QStringLiteral("s"), QStringLiteral("K")), QString(511, 'x'));
    EXPECT_EQ(ReadProfileString(tmp.path("none.ini"), QStringLiteral("S"), QStringLiteral("k")), QString());
}

TEST(LanguageChoice, InstallerLanguageNames)
{
    // Four ids have a language of their own besides Italian's 1040. An empty id, an unlisted one
    // and one with a leading blank all end in Italian, so the id is compared exactly and not
    // trimmed.
    const std::pair<const char*, const char*> table[] = {
        {"1031", "German"},  {"1033", "English"}, {"1034", "Spanish"}, {"1036", "French"},
        {"1040", "Italian"}, {"", "Italian"},     {"2055", "Italian"}, {" 1031", "Italian"},
    };
    for (const auto& [id, name] : table)
        EXPECT_EQ(LanguageNameFromInstaller(QString::fromLatin1(id)), QString::fromLatin1(name)) << id;
}

// At a first start, with nothing saved, a system in the locale of each interface language starts
// in that language, with its shipped file and Qt's translation.
TEST(LanguageChoice, EachSystemLanguageStartsInItsShippedFile)
{
    TempFolder tmp;
    const QString shipped = QStringLiteral(TASTIVIA_SOURCE_DIR "/data/");
    for (const InterfaceLanguage& language : InterfaceLanguages) {
        SCOPED_TRACE(language.name);
        // The temporary folder holds no Tastivia.ini, so there is no saved setting to win over the
        // last argument, the id derived from the locale.
        const LanguageChoice c = ChooseLanguage(tmp.path("Tastivia.ini"), QStringLiteral("Language"), shipped,
                                                InstallerLanguageFor(QLocale(language.locale)));
        EXPECT_EQ(c.LanguageName, QString::fromLatin1(language.name));
        EXPECT_TRUE(c.UseLanguageFile);
        EXPECT_EQ(QtTranslationCode(c.LanguageName, c.UseLanguageFile), QString::fromLatin1(language.code));
    }
}

TEST(LanguageChoice, EditorLanguageIsItsOwnSection)
{
    TempFolder tmp;
    // The first program's setting is German, which the editor must neither use nor change.
    testutil::writeFile(tmp.path("Tastivia.ini"), "[Language]\r\nCurrentLanguage=German\r\n");
    QDir().mkpath(tmp.path("Lang"));
    testutil::writeFile(tmp.path("Lang/English.lng"), "[Strings]\r\n");
    const QString app = tmp.path();

    // Nothing stored for the editor: the installer's language.
    LanguageChoice c = LoadLanguageSetting(app, QStringLiteral("1033"));
    EXPECT_EQ(c.LanguageName, QStringLiteral("English"));
    EXPECT_TRUE(c.UseLanguageFile);

    // Saving does not ask for a language file: Spanish is stored and loaded by name, but with no
    // Spanish.lng in Lang/ the flag comes back false.
    ASSERT_NE(SaveLanguageSetting(app, QStringLiteral("Spanish")), 0);
    c = LoadLanguageSetting(app, QStringLiteral("1033"));
    EXPECT_EQ(c.LanguageName, QStringLiteral("Spanish"));
    EXPECT_FALSE(c.UseLanguageFile);
    // The editor's section is appended behind the existing one, whose bytes stay as they were.
    EXPECT_EQ(testutil::readFile(tmp.path("Tastivia.ini")),
              QByteArray("[Language]\r\nCurrentLanguage=German\r\n[EditorLanguage]\r\nCurrentLanguage=Spanish\r\n"));
}

// A language file the reader leaves unread for its size counts as missing: both programs and the
// chooser take the built-in Italian, and the chooser does not offer it.
TEST(LanguageChoice, FileOverTheReadLimitIsNoLanguageFile)
{
    struct Case {
        const char* name;
        qint64 size;  // 0: as written
        bool used;
    };
    // The limit itself is still allowed, one byte more is not. The last size is 3584 * 1024 * 1024
    // = 3758096384 bytes, above the 2147483647 an int can hold; cut to 32 bits it would turn
    // negative and slip under the limit. The qint64 on the first factor keeps the product itself
    // from overflowing.
    const Case cases[] = {
        {"small", 0, true},
        {"at the limit", profile::kFileLimit, true},
        {"one byte over", profile::kFileLimit + 1, false},
        {"3.5 GB", qint64(3584) * 1024 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString app = tmp.path();
        ASSERT_TRUE(QDir().mkpath(tmp.path("Lang")));
        testutil::writeFile(tmp.path("Tastivia.ini"),
                            "[Language]\r\nCurrentLanguage=English\r\n[EditorLanguage]\r\nCurrentLanguage=English\r\n");
        QFile file(tmp.path("Lang/English.lng"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write("[Strings]\r\n0001=Sentences\r\n"), 0);
        if (c.size > 0) {
            // Growing the file adds zero bytes after the text already written, so the section and
            // its key stay readable at the start, and no gigabytes have to be written.
            ASSERT_TRUE(file.resize(c.size));  // sparse
        }
        file.close();

        // The same file is judged on three ways in: the tutor's saved setting, the editor's, and a
        // choice just made in the chooser. All must agree, or one program would show texts the
        // other calls missing. The id 1040 stands for Italian, so the name English can only come
        // from the settings.
        const LanguageChoice tutor =
            ChooseLanguage(SettingsFilePath(app), QStringLiteral("Language"), app, QStringLiteral("1040"));
        const LanguageChoice editor = LoadLanguageSetting(app, QStringLiteral("1040"));
        const LanguageChoice chosen = ApplyLanguageChoice(app, QStringLiteral("English"));
        for (const LanguageChoice& choice : {tutor, editor, chosen}) {
            EXPECT_EQ(choice.LanguageName, QStringLiteral("English"));
            EXPECT_EQ(choice.UseLanguageFile, c.used);
        }
        // What the flag promises: the texts are read from the file.
        EXPECT_EQ(GetLangText(app, QStringLiteral("English"), QStringLiteral("0001")),
                  c.used ? QStringLiteral("Sentences") : QString());
        const LanguageList list = FillLanguageList(app, QStringLiteral("English"), ChooserVariant::Tutor);
        // With the file refused the list is otherwise empty, which leaves the built-in entry alone
        // in it.
        EXPECT_EQ(list.entries, c.used ? QStringList{"English"} : QStringList{kDefaultLanguageEntry});
    }
}

// The file code's failure reasons in the language in use, from the shipped language files; the
// built-in Italian without a language file, and in place of a text the file lacks.
TEST(SharedTexts, FailureReasonsSpeakTheLanguageInUse)
{
    struct Case {
        const char* language;  // "" for no language file
        const char* notRegular;
        const char* noFolder;
    };
    const Case cases[] = {
        {"", "non è un file regolare", "Cartella inesistente:"},
        {"Italian", "non è un file regolare", "Cartella inesistente:"},
        {"German", "ist keine gewöhnliche Datei", "Ordner nicht vorhanden:"},
        {"English", "is not a regular file", "Folder does not exist:"},
        {"Spanish", "no es un archivo normal", "La carpeta no existe:"},
        {"French", "n'est pas un fichier ordinaire", "Dossier inexistant\u00a0:"},
    };
    TempFolder tmp;
    // A pipe gives the "not a regular file" reason, and a path in a folder that does not exist
    // gives the "no folder" reason.
    const QString fifo = tmp.path("coda.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString missing = tmp.path("nessuna/Prova.qzk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromUtf8(c.language);
        if (language.isEmpty())
            SetSharedTextLookup({});
        else
            SetSharedTextLookup([language](const QString& key) {
                return GetLangText(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/"), language, key);
            });
        QString why;
        EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("v"), fifo, &why), 0);
        // The path comes first here and the reason after it; for a missing folder the text comes
        // first and then the folder, not the file that was to be created.
        EXPECT_EQ(why, fifo + ": " + QString::fromUtf8(c.notRegular));
        EXPECT_EQ(sentencefile::CreateSentenceFile(missing).error,
                  QString::fromUtf8(c.noFolder) + " " + tmp.path("nessuna"));
    }
    // A language file without the text: the Italian one, never an empty reason.
    SetSharedTextLookup([](const QString&) { return QString(); });
    EXPECT_EQ(SharedText(SharedTextId::NotRegularFile), QString::fromUtf8("non è un file regolare"));
    // The fallback is decided for each text: key 3001 is answered and used, while the text for
    // UnknownError comes back empty and is replaced by the Italian one.
    SetSharedTextLookup([](const QString& key) { return key == "3001" ? QStringLiteral("In Gebrauch:") : QString(); });
    EXPECT_EQ(SharedText(SharedTextId::FileInUse), QStringLiteral("In Gebrauch:"));
    EXPECT_EQ(SharedText(SharedTextId::UnknownError), QStringLiteral("errore sconosciuto"));
    // The lookup outlives the test, so later tests in the same process would otherwise get this
    // one's texts.
    SetSharedTextLookup({});
}

// Another running program's lock is told in the language in use.
TEST(SharedTexts, FileInUseInTheLanguageInUse)
{
    TempFolder tmp;
    const QString path = tmp.path("Prova.qzk");
    // The lock file is the sentence file's path with ".lock" added. A second QLockFile object in
    // this process is enough to play the other program, and it must stay in scope until
    // CreateSentenceFile has failed.
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.lock());
    SetSharedTextLookup([](const QString& key) {
        return GetLangText(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/"), QStringLiteral("German"), key);
    });
    EXPECT_EQ(sentencefile::CreateSentenceFile(path).error, "Datei wird verwendet: " + path);
    SetSharedTextLookup({});
}

// Every shipped file gives each shared text, Italian's the built-in one and the others their own,
// and holds no shared key that nothing reads.
TEST(SharedTexts, EveryShippedFileHoldsExactlyTheSharedTexts)
{
    // This list is kept by hand. A new id has to be added here, or its translations go unchecked
    // and its key in the shipped files is reported as read by nothing.
    const SharedTextId ids[] = {
        SharedTextId::FileInUse,    SharedTextId::NotRegularFile,  SharedTextId::BadLockFile,
        SharedTextId::UnknownError, SharedTextId::NoFolder,        SharedTextId::NotAFile,
        SharedTextId::ReadOnlyFile, SharedTextId::LinkOfOtherUser, SharedTextId::ProgramFolderChanged};
    // The built-in texts must be collected before any lookup is installed, since they are the
    // yardstick for the comparisons below.
    SetSharedTextLookup({});
    QStringList italian;
    for (SharedTextId id : ids)
        italian << SharedText(id);
    QSet<QString> read;
    // GetLangText reports the keys it is asked for, so the set fills as SharedText runs through
    // the installed lookup. The lambda refers to a local variable and has to be removed before the
    // test returns.
    SetLangTextObserver([&read](const QString& key) { read.insert(key); });
    for (const QString& language : langfiles::shippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        SetSharedTextLookup([language](const QString& key) {
            return GetLangText(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/"), language, key);
        });
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            if (language == QLatin1String(BuiltInLanguage.name)) {
                EXPECT_EQ(SharedText(ids[i]), italian[qsizetype(i)]);
            } else {
                // A text missing from the file would fall back to Italian without any error, so
                // equality with the Italian text is how a gap shows.
                EXPECT_NE(SharedText(ids[i]), italian[qsizetype(i)]) << "not translated: " << i;
            }
        }
        // The opposite direction: each shared key in the file must be among those just asked for,
        // which finds keys left behind after a text was dropped.
        const langfiles::LangFile file = langfiles::read(language);
        for (auto it = file.values.cbegin(); it != file.values.cend(); ++it) {
            if (langfiles::isSharedKey(it.key())) {
                EXPECT_TRUE(read.contains(it.key())) << "nothing reads " << it.key().toStdString();
            }
        }
    }
    SetLangTextObserver({});
    SetSharedTextLookup({});
}

}  // namespace
