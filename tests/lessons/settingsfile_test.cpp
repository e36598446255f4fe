/*
 * Checks how the tutor's settings pass between Tastivia.ini and memory, at two levels. The first
 * tests call ReadTutorSettings and WriteTutorSettings on a file in a temporary folder and compare
 * the resulting struct or the exact bytes. The SettingsInTutor tests go through LoadSettings and
 * SaveSettings, which find the file through modClavo.AppFolder and share the rest of their state
 * in the global modClavo. That global outlives a test, so the fixture resets it before and after
 * each one.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "common/fileutil.h"
#include "common/langtext.h"
#include "lessons/settingsfile.h"
#include "support/profilewatch.h"
#include "support/testutil.h"

using testutil::TempFolder;

namespace {

// Writes the given bytes as the settings file and reads them back. The same folder is passed as
// the program folder and holds no Lang folder. The result is returned by value, so it stays valid
// after tmp is gone.
TutorSettings readWith(const QByteArray& ini, const QString& installer = {})
{
    TempFolder tmp;
    testutil::writeFile(tmp.path("Tastivia.ini"), ini);
    return ReadTutorSettings(tmp.path("Tastivia.ini"), tmp.path(), installer);
}

TEST(SettingsFile, MissingFileGivesTheDefaults)
{
    TempFolder tmp;
    const TutorSettings s = ReadTutorSettings(tmp.path("Tastivia.ini"), tmp.path(), QString());
    EXPECT_EQ(s.LanguageName, QStringLiteral("Italian"));
    EXPECT_FALSE(s.UseLanguageFile);
    EXPECT_TRUE(s.SoundOn);
    EXPECT_EQ(s.ColorTheme, 0);
    EXPECT_EQ(s.Window, MainWindowSettings{});
    EXPECT_FALSE(s.Window.ErgonomicSplit);
    EXPECT_TRUE(s.Window.FingerMapOn);
    EXPECT_TRUE(s.Window.HighlightKeys);
    EXPECT_FALSE(s.Window.SimpleKeyboard);
    EXPECT_EQ(s.Window.LevelCategory, 0);
}

// One Options value and what it gives.
struct OptionCase {
    const char* key;
    const char* value;
    // A plain function pointer, so the lambda behind it cannot capture anything: a check can only
    // look at the settings passed to it.
    bool (*check)(const TutorSettings&);
    const char* what;
};

class OptionValues : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionValues, ParseAsTheFileRulesSay)
{
    const OptionCase& c = GetParam();
    // An empty value still writes the key, for example "Song=" and a line end, so these cases test
    // a key that is present but blank, not one that is missing.
    const TutorSettings s = readWith(QByteArray("[Options]\r\n") + c.key + "=" + c.value + "\r\n");
    EXPECT_TRUE(c.check(s)) << c.key << "=" << c.value << ": expected " << c.what;
}

// The expression must name the settings s, the lambda's parameter. It is used twice: compiled as
// the check, and turned into text by #expr for the failure message.
#define CASE(key, value, expr)                                                            \
    OptionCase                                                                            \
    {                                                                                     \
        key, value, [](const TutorSettings& s) { return static_cast<bool>(expr); }, #expr \
    }

// The keys do not share one rule. A blank Song or KeyMap is on, a blank Ergonomic or SimpleKeyb is
// off. Ergonomic takes "x" as on, while SimpleKeyb needs a number and takes "abc" as off. Numbers
// round with halves going to the even side: 7.5 gives 8, 6.5 gives 6, and 0.4 gives 0, which is
// off. 99999 and 70000 give the default instead of a clipped number. Category accepts the text "1"
// but not "01".
INSTANTIATE_TEST_SUITE_P(
    Table, OptionValues,
    ::testing::Values(
        CASE("Song", "yes", s.SoundOn), CASE("Song", "0", !s.SoundOn), CASE("Song", "", s.SoundOn),
        CASE("KeyMap", "0", !s.Window.FingerMapOn), CASE("KeyMap", "", s.Window.FingerMapOn),
        CASE("Highlight", "0", !s.Window.HighlightKeys), CASE("Highlight", "2", s.Window.HighlightKeys),
        CASE("Ergonomic", "1", s.Window.ErgonomicSplit), CASE("Ergonomic", "x", s.Window.ErgonomicSplit),
        CASE("Ergonomic", "", !s.Window.ErgonomicSplit), CASE("Ergonomic", "0", !s.Window.ErgonomicSplit),
        CASE("BackColor", "abc", s.ColorTheme == 0), CASE("BackColor", "12", s.ColorTheme == 12),
        CASE("BackColor", "7.5", s.ColorTheme == 8), CASE("BackColor", "6.5", s.ColorTheme == 6),
        CASE("BackColor", "3", s.ColorTheme == 3), CASE("BackColor", "", s.ColorTheme == 0),
        CASE("BackColor", "-2", s.ColorTheme == -2), CASE("BackColor", "99999", s.ColorTheme == 0),
        CASE("BackColor", "1,5", s.ColorTheme == 0), CASE("Category", "1", s.Window.LevelCategory == 1),
        CASE("Category", "2", s.Window.LevelCategory == 0), CASE("Category", "", s.Window.LevelCategory == 0),
        CASE("Category", "01", s.Window.LevelCategory == 0), CASE("SimpleKeyb", "-1", s.Window.SimpleKeyboard),
        CASE("SimpleKeyb", "5", s.Window.SimpleKeyboard), CASE("SimpleKeyb", "0", !s.Window.SimpleKeyboard),
        CASE("SimpleKeyb", "", !s.Window.SimpleKeyboard), CASE("SimpleKeyb", "abc", !s.Window.SimpleKeyboard),
        CASE("SimpleKeyb", "0.4", !s.Window.SimpleKeyboard), CASE("SimpleKeyb", "1.5", s.Window.SimpleKeyboard),
        CASE("SimpleKeyb", "70000", !s.Window.SimpleKeyboard)));

#undef CASE

// Settings that differ in every key from the defaults.
TutorSettings changedSettings()
{
    TutorSettings s;
    s.LanguageName = QStringLiteral("German");
    s.SoundOn = false;
    s.ColorTheme = 7;
    s.Window.ErgonomicSplit = true;
    s.Window.FingerMapOn = false;
    s.Window.SimpleKeyboard = true;
    s.Window.LevelCategory = LevelExpert;
    return s;
}

TEST(SettingsFile, SavedInOneReadAndOneWrite)
{
    TempFolder tmp;
    const QString ini = tmp.path("Tastivia.ini");
    testutil::writeFile(ini, "[Options]\r\nSong=1\r\n[Language]\r\nCurrentLanguage=Italian\r\n");
    // Created once the file is prepared, with nothing but the save between it and the two counts.
    // Reading the file back for the comparison comes after the counts are checked.
    testutil::ProfileWatch watch;
    ASSERT_TRUE(WriteTutorSettings(ini, changedSettings()));
    // Eight keys in two sections are saved, so a save that handled them one at a time would show
    // higher counts here.
    EXPECT_EQ(watch.reads, 1);
    EXPECT_EQ(watch.writes, 1);
    // Song was already in the file and keeps its place with a new value. The missing keys follow
    // it in save order, inside [Options] and before [Language]. Highlight=1 is the default, which
    // changedSettings leaves alone.
    EXPECT_EQ(testutil::readFile(ini),
              QByteArray("[Options]\r\nSong=0\r\nErgonomic=1\r\nKeyMap=0\r\nHighlight=1\r\nSimpleKeyb=1\r\n"
                         "BackColor=7\r\nCategory=1\r\n[Language]\r\nCurrentLanguage=German\r\n"));
}

// A save that fails on the disk (as a full disk or a kill would stop it) leaves every key old.
TEST(SettingsFile, AFailedSaveLeavesEveryKeyAsItWas)
{
    TempFolder tmp;
    const QString ini = tmp.path("Tastivia.ini");
    // The first key changes in place, the others make the file grow (room for the lock file).
    const QByteArray before = "; " + QByteArray(4000, 'x') + "\r\n[Options]\r\nErgonomic=0\r\n";
    testutil::writeFile(ini, before);
    bool saved = true;
    {
        // The limit equals the present size, 4028 bytes. Changing Ergonomic=0 to 1 keeps that size
        // and would succeed by itself, so a save that wrote key by key would leave a half-changed
        // file. The inner block lifts the limit before the checks run.
        const testutil::FileSizeLimit limit(before.size());
        saved = WriteTutorSettings(ini, changedSettings());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(testutil::readFile(ini), before);
    // Hidden files are listed too, so a lock or temporary file left behind by the failed save
    // would show up whatever its name.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tastivia.ini"});
}

TEST(SettingsFile, LanguageFromSettingsThenInstallerThenItalian)
{
    const std::pair<const char*, const char*> installer[] = {
        {"1031", "German"}, {"1033", "English"}, {"1034", "Spanish"},
        {"1036", "French"}, {"1040", "Italian"}, {"", "Italian"},
    };
    for (const auto& [id, name] : installer) {
        // Each installer id is tried with a blank CurrentLanguage and then with an empty file:
        // both must count as no stored language. The last table row has no id either and ends at
        // Italian.
        EXPECT_EQ(readWith("[Language]\r\nCurrentLanguage=\r\n", QString::fromLatin1(id)).LanguageName,
                  QString::fromLatin1(name))
            << id;
        EXPECT_EQ(readWith("", QString::fromLatin1(id)).LanguageName, QString::fromLatin1(name)) << id;
    }
    // A stored name wins: 1036 alone would give French, as the table above shows.
    EXPECT_EQ(readWith("[Language]\r\nCurrentLanguage=Spanish\r\n", QStringLiteral("1036")).LanguageName,
              QStringLiteral("Spanish"));
}

class SettingsInTutor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set after the reset, so that the reset cannot undo it. Without it
        // LoadSettings and SaveSettings would not work on this test's own file.
        modClavo.reset();
        modClavo.AppFolder = tmp.path();
    }
    void TearDown() override { modClavo.reset(); }
    QString ini() const { return tmp.path("Tastivia.ini"); }
    // GoogleTest builds a new fixture object for each test, so no test sees a settings file
    // written by another.
    TempFolder tmp;
};

TEST_F(SettingsInTutor, UsesTheLanguageFileOnlyWhenItExists)
{
    testutil::writeFile(ini(), "[Language]\r\nCurrentLanguage=French\r\n");
    LoadSettings();
    EXPECT_EQ(modClavo.LanguageName, QStringLiteral("French"));
    EXPECT_FALSE(modClavo.UseLanguageFile);

    ASSERT_TRUE(QDir().mkpath(tmp.path("Lang")));
    // The file name is in lower case while the stored language is "French": the match must not
    // depend on case.
    testutil::writeFile(tmp.path("Lang/french.lng"), "[Strings]\r\n");
    LoadSettings();
    EXPECT_TRUE(modClavo.UseLanguageFile);

    // A name with a path in it never reaches a file outside Lang/, and is written back unchanged.
    testutil::writeFile(ini(), "[Language]\r\nCurrentLanguage=../Lang/french\r\n");
    // Simply joined, this name would give Lang/../Lang/french.lng, which is the file created
    // above. The flag must still be false, so the name itself is refused and not just a file that
    // is absent.
    LoadSettings();
    EXPECT_FALSE(modClavo.UseLanguageFile);
    ASSERT_TRUE(SaveSettings(MainWindowSettings{}));
    EXPECT_TRUE(testutil::readFile(ini()).contains("CurrentLanguage=../Lang/french\r\n"));
}

TEST_F(SettingsInTutor, InstallerLanguageWhenNoneIsStoredAndWrittenAtClose)
{
    // Must come before LoadSettings, which is where the installer language is used.
    SetInstallerLanguageOverride(QStringLiteral("1036"));
    testutil::writeFile(ini(), "[Language]\r\nCurrentLanguage=\r\n");
    LoadSettings();
    EXPECT_EQ(modClavo.LanguageName, QStringLiteral("French"));
    EXPECT_FALSE(modClavo.UseLanguageFile);  // no Lang/French.lng: the built-in Italian texts
    ASSERT_TRUE(SaveSettings(MainWindowSettings{}));
    // The blank key is filled in where it stands, and the [Options] section that was missing is
    // added after it.
    EXPECT_TRUE(testutil::readFile(ini()).startsWith("[Language]\r\nCurrentLanguage=French\r\n[Options]"));
}

TEST_F(SettingsInTutor, FirstRunUntilTheFileIsWritten)
{
    EXPECT_TRUE(IsFirstRun());
    const MainWindowSettings w = LoadSettings();
    EXPECT_TRUE(modClavo.SoundOn);
    // Only a non-empty name is asked for, because without a stored language the name depends on
    // the installer language.
    EXPECT_EQ(modClavo.LanguageName.isEmpty(), false);
    ASSERT_TRUE(SaveSettings(w));
    EXPECT_FALSE(IsFirstRun());
}

TEST_F(SettingsInTutor, SavesInOrderAndKeepsWhatIsNotItsOwn)
{
    testutil::writeFile(ini(),
                        "; Kept as it is\r\n"
                        "[AccessName]\r\nName=ANNA\r\nRemember=1\r\n"
                        "[Options]\r\nKeyboardLayout=1\r\nSimpleKeyb=-1\r\nBackColor=12\r\nUnknownKey=stays\r\n"
                        "[EditorLanguage]\r\nCurrentLanguage=German\r\n"
                        "just a line\r\n");
    // SimpleKeyb=-1 is read as on and comes back as 1 after the save, so a value may change its
    // spelling without changing its meaning.
    MainWindowSettings w = LoadSettings();
    EXPECT_TRUE(w.SimpleKeyboard);
    EXPECT_EQ(modClavo.ColorTheme, 12);

    w.ErgonomicSplit = true;
    w.FingerMapOn = false;
    modClavo.SoundOn = false;
    // The level category is set in modClavo and not in w, yet Category=1 is expected below.
    // SaveSettings takes the keyboard display flags from its argument, but sound, colour, language
    // and level category from modClavo.
    modClavo.LevelCategory = LevelExpert;
    ASSERT_TRUE(SaveSettings(w));

    const QByteArray saved = testutil::readFile(ini());
    // Known keys change in place, and the five missing ones go after UnknownKey, at the end of
    // their section. The CurrentLanguage under [EditorLanguage] has the same key name as the
    // tutor's and must stay German, so keys are matched within their section. The new [Language]
    // section goes after the loose last line.
    EXPECT_EQ(saved, QByteArray("; Kept as it is\r\n"
                                "[AccessName]\r\nName=ANNA\r\nRemember=1\r\n"
                                "[Options]\r\nKeyboardLayout=1\r\nSimpleKeyb=1\r\nBackColor=12\r\nUnknownKey=stays\r\n"
                                "Ergonomic=1\r\nSong=0\r\nKeyMap=0\r\nHighlight=1\r\nCategory=1\r\n"
                                "[EditorLanguage]\r\nCurrentLanguage=German\r\n"
                                "just a line\r\n"
                                "[Language]\r\nCurrentLanguage=Italian\r\n"));

    // And it reads back as it was left.
    modClavo.reset();
    modClavo.AppFolder = tmp.path();
    const MainWindowSettings back = LoadSettings();
    EXPECT_TRUE(back.ErgonomicSplit);
    EXPECT_FALSE(back.FingerMapOn);
    EXPECT_TRUE(back.HighlightKeys);
    EXPECT_TRUE(back.SimpleKeyboard);
    EXPECT_EQ(back.LevelCategory, 1);
    EXPECT_FALSE(modClavo.SoundOn);
    EXPECT_EQ(modClavo.ColorTheme, 12);
    EXPECT_EQ(LoadLanguageSetting(tmp.path(), QString()).LanguageName, QStringLiteral("German"));
}

TEST_F(SettingsInTutor, WritesEveryKeyInOrderIntoANewFile)
{
    modClavo.ColorTheme = 3;
    modClavo.LanguageName = QStringLiteral("English");
    MainWindowSettings w;
    w.HighlightKeys = false;
    ASSERT_TRUE(SaveSettings(w));
    // Song=0 because nothing was loaded here: after a reset SoundOn is false, while loading from a
    // missing file would turn it on.
    EXPECT_EQ(testutil::readFile(ini()),
              QByteArray("[Options]\r\nErgonomic=0\r\nSong=0\r\nKeyMap=1\r\nHighlight=0\r\nSimpleKeyb=0\r\n"
                         "BackColor=3\r\nCategory=0\r\n[Language]\r\nCurrentLanguage=English\r\n"));
}

TEST_F(SettingsInTutor, TutorAndEditorLanguagesAreIndependent)
{
    modClavo.LanguageName = QStringLiteral("French");
    ASSERT_TRUE(SaveSettings(MainWindowSettings{}));
    // The editor's save reports success with a nonzero number, unlike SaveSettings with its bool.
    ASSERT_NE(SaveLanguageSetting(tmp.path(), QStringLiteral("German")), 0);
    LoadSettings();
    EXPECT_EQ(modClavo.LanguageName, QStringLiteral("French"));
    modClavo.LanguageName = QStringLiteral("Spanish");
    ASSERT_TRUE(SaveSettings(MainWindowSettings{}));
    // Checked after the tutor has saved again, so both directions are covered: neither program's
    // save touches the other's language.
    EXPECT_EQ(LoadLanguageSetting(tmp.path(), QString()).LanguageName, QStringLiteral("German"));
}

TEST_F(SettingsInTutor, AFailedWriteIsReportedAndChangesNothing)
{
    // The folder does not exist, and the save must fail without creating it.
    modClavo.AppFolder = tmp.path("missing/");
    EXPECT_FALSE(SaveSettings(MainWindowSettings{}));
    EXPECT_FALSE(QFileInfo::exists(tmp.path("missing")));
    // The settings file's path is a folder: the write fails, the folder stays.
    modClavo.AppFolder = tmp.path();
    ASSERT_TRUE(QDir().mkpath(ini()));
    EXPECT_FALSE(SaveSettings(MainWindowSettings{}));
    EXPECT_TRUE(QFileInfo(ini()).isDir());
}

}  // namespace
