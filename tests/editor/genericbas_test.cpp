/*
 * Checks how paths are shortened to a given width, and how the editor's language is picked at
 * start and saved. The language tests share the state behind GenericBas(), so each one starts from
 * a reset and its own temporary program folder, and loads before it looks at the result.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fileutil.h"
#include "editor/genericbas.h"
#include "support/testutil.h"

namespace {

int fiveEach(const QString& s)
{
    return int(s.size()) * 5;
}

TEST(CompactPath, KeepsTheFileName)
{
    struct Case {
        const char* what;
        QString path;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {"fits", "/home/anna/Tastivia.qzk", 200, "/home/anna/Tastivia.qzk"},
        {"exactly fits", "/home/anna/Tastivia.qzk", 115, "/home/anna/Tastivia.qzk"},
        {"folder shortened", "/home/anna/Documenti/Esercizi/Tastivia.qzk", 150, "/home/anna/Doc.../Tastivia.qzk"},
        {"folder gone", "/home/anna/Documenti/Tastivia.qzk", 80, ".../Tastivia.qzk"},
        {"name cut at its end", "/home/anna/Un_nome_molto_lungo.qzk", 100, ".../Un_nome_molto..."},
        {"nothing fits", "/a/bcdef", 10, "..."},
    };
    for (const Case& c : cases) {
        const QString got = CompactPath(c.path, fiveEach, c.width);
        EXPECT_EQ(got, c.expected) << c.what;
        if (got != c.path) {
            // The bare "..." measures 15 and is the shortest result, so width 10 is exceeded
            // there.
            EXPECT_LE(fiveEach(got), std::max(c.width, 15)) << c.what;
        }
    }
}

struct LanguageAtStart : ::testing::Test {
    testutil::TempFolder tmp;
    void SetUp() override
    {
        qputenv("TASTIVIA_HOME", tmp.path().toUtf8());
        QDir(tmp.path()).mkdir("Lang");
        ResetGenericBas();
    }
    // Keeps the language chosen here from reaching later tests in the same process.
    void TearDown() override { ResetGenericBas(); }
};

TEST_F(LanguageAtStart, InstallerLanguageWhenNothingIsSet)
{
    SetInstallerLanguageOverride(QString("1033"));
    LoadLanguageSetting();
    EXPECT_EQ(GenericBas().LanguageName, "English");
    EXPECT_FALSE(GenericBas().UseLanguageFile);

    // The name stays English; only the presence of its file in Lang turns UseLanguageFile on.
    testutil::writeFile(tmp.path("Lang/English.lng"), "[Strings]\r\n2001=Warning\r\n");
    LoadLanguageSetting();
    EXPECT_EQ(GenericBas().LanguageName, "English");
    EXPECT_TRUE(GenericBas().UseLanguageFile);
    // Nothing is written at start.
    EXPECT_FALSE(QFile::exists(tmp.path("Tastivia.ini")));

    SetInstallerLanguageOverride(QString("1040"));
    LoadLanguageSetting();
    EXPECT_EQ(GenericBas().LanguageName, "Italian");
}

TEST_F(LanguageAtStart, OwnSectionWinsAndSavingTouchesOnlyIt)
{
    SetInstallerLanguageOverride(QString("1033"));
    const QByteArray ini =
        "; shared\r\n[Language]\r\nCurrentLanguage=French\r\n[EditorLanguage]\r\nCurrentLanguage=German\r\n";
    testutil::writeFile(tmp.path("Tastivia.ini"), ini);
    LoadLanguageSetting();
    EXPECT_EQ(GenericBas().LanguageName, "German");

    GenericBas().LanguageName = "Spanish";
    EXPECT_NE(SaveLanguageSetting(), 0);
    QByteArray expected = ini;
    // Only the editor's own value matches, so French, the comment and the line ends must survive
    // byte for byte.
    expected.replace("CurrentLanguage=German", "CurrentLanguage=Spanish");
    EXPECT_EQ(testutil::readFile(tmp.path("Tastivia.ini")), expected);
}

}  // namespace
