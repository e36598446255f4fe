/*
 * Runs IniManager on real files in a temporary folder and checks both what it reads back and the
 * exact bytes it leaves on disk. The object holds a current file and section, set by setNome and
 * setSezione, and each later read, write or deletion acts on that pair. Reads fall back to the
 * caller's default, while writes and deletions return 0 on failure and can give a reason through
 * an optional QString pointer. Tests that need given contents write the file themselves first.
 */
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

#include "common/inimanager.h"
#include "support/testutil.h"

using testutil::readFile;
using testutil::writeFile;

namespace {

// GoogleTest builds a new fixture for each test, so no file or setting carries over. SetUp only
// names Tastivia.ini and does not create it, so a test starts with a missing file.
struct IniFixture : ::testing::Test {
    testutil::TempFolder tmp;
    IniManager ini;
    void SetUp() override
    {
        ini.setNome(tmp.path("Tastivia.ini"));
        ini.setSezione("Options");
    }
};

TEST_F(IniFixture, ValuesAndDefaultsAreCutAt254Characters)
{
    struct Case {
        int written;
        int read;
    };
    // Both sides of the limit: 254 characters come back whole, 255 and 300 come back as 254.
    // Length 0 must read as an empty value and not as "default", because the key exists.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{253, 253}, Case{254, 254}, Case{255, 254}, Case{300, 254}}) {
        const QString value(c.written, QChar('x'));
        ASSERT_NE(ini.Scrivi("Key", value), 0);
        EXPECT_EQ(ini.Leggi("Key", "default"), value.left(c.read)) << c.written;
    }
    // 260 characters, of which the digits "012345" are the part that must be cut off.
    const QString longDefault = QString(254, QChar('d')) + "012345";
    EXPECT_EQ(ini.Leggi("Missing", longDefault), longDefault.left(254));
    // Blanks around a default are kept.
    EXPECT_EQ(ini.Leggi("Missing", "  def  "), "  def  ");
}

TEST_F(IniFixture, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(ini.Leggi("Key", "d1"), "d1");
    ini.Scrivi("Key", "v");
    ini.setSezione("Other");
    EXPECT_EQ(ini.Leggi("Key", "d2"), "d2");
    // Section and key names match without regard to case: "options" and "KEY" find the value
    // stored under [Options] and Key.
    ini.setSezione("options");
    EXPECT_EQ(ini.Leggi("KEY", "d3"), "v");
    EXPECT_EQ(ini.Leggi("Nope", "d4"), "d4");
}

TEST_F(IniFixture, DeletingASectionKeepsEveryOtherByte)
{
    const QByteArray before =
        "; banner = kept\r\n[First]\r\na=1\r\n[Options]\r\nSong=yes\r\nBackColor=3\r\n[Last]\r\nz=9\r\n";
    writeFile(ini.nome(), before);
    // The section goes with its header and both keys, while the comment and the neighbouring
    // sections must stay byte for byte.
    EXPECT_NE(ini.CancellaSezione(), 0);
    EXPECT_EQ(readFile(ini.nome()), QByteArray("; banner = kept\r\n[First]\r\na=1\r\n[Last]\r\nz=9\r\n"));
    EXPECT_EQ(ini.Leggi("Song", "def"), "def");
}

TEST_F(IniFixture, DeletingAKeyKeepsTheOthers)
{
    writeFile(ini.nome(), "[Options]\r\nSong=yes\r\nBackColor=3\r\n");
    EXPECT_NE(ini.CancellaValore("song"), 0);
    EXPECT_EQ(readFile(ini.nome()), QByteArray("[Options]\r\nBackColor=3\r\n"));
    EXPECT_EQ(ini.Leggi("Song", "no"), "no");
    EXPECT_EQ(ini.Leggi("BackColor", "0"), "3");
}

// Every refused write and deletion gives its cause, the path concerned named where there is one.
TEST_F(IniFixture, RefusedWritesAndDeletionsSayWhy)
{
    // A folder under the ini file's name cannot be opened as a file, whatever the user's
    // permissions.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("folder.ini"));
    struct Case {
        const char* what;
        QString file;
        std::function<int(IniManager&, QString*)> act;
        QString names;  // a path the cause names; empty: none
    };
    const auto deleteSection = [](IniManager& i, QString* why) { return i.CancellaSezione(why); };
    const auto deleteKey = [](IniManager& i, QString* why) { return i.CancellaValore("Key", why); };
    const auto write = [](IniManager& i, QString* why) { return i.Scrivi("Key", "v", why); };
    const Case cases[] = {
        {"a section deleted in a folder", tmp.path("folder.ini"), deleteSection, tmp.path("folder.ini")},
        {"a key deleted in a folder", tmp.path("folder.ini"), deleteKey, tmp.path("folder.ini")},
        {"a key deleted in a missing folder", tmp.path("none/Tastivia.ini"), deleteKey, tmp.path("none")},
        {"a write to no file", QString(), write, {}},
        {"a deletion in no file", QString(), deleteKey, {}},
        {"a key that is no name",
         tmp.path("Tastivia.ini"),
         [](IniManager& i, QString* why) { return i.CancellaValore("a=b", why); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the file changes between cases; the section stays "Options" from SetUp.
        ini.setNome(c.file);
        QString why;
        EXPECT_EQ(c.act(ini, &why), 0);
        EXPECT_FALSE(why.isEmpty());
        if (!c.names.isEmpty()) {
            EXPECT_TRUE(why.startsWith(c.names + ": ")) << why.toStdString();
        }
    }
}

TEST_F(IniFixture, OneObjectServesTwoFilesInTurn)
{
    const QString a = tmp.path("a.ini");
    const QString b = tmp.path("b.ini");
    writeFile(a, "[S]\r\nk=from a\r\n");
    writeFile(b, "[S]\r\nk=from b\r\n");
    ini.setSezione("S");
    ini.setNome(a);
    EXPECT_EQ(ini.Leggi("k", ""), "from a");
    // Changing the name alone must redirect the next read, so nothing read from the first file may
    // be served for the second.
    ini.setNome(b);
    EXPECT_EQ(ini.Leggi("k", ""), "from b");
    EXPECT_EQ(ini.nome(), b);
    EXPECT_EQ(ini.sezione(), "S");
}

TEST_F(IniFixture, QuotedValueLosesItsQuotes)
{
    writeFile(ini.nome(), "[Options]\r\nName=\"Anna Rossi\"\r\n");
    EXPECT_EQ(ini.Leggi("Name", ""), "Anna Rossi");
}

TEST_F(IniFixture, FailedWriteReturnsZero)
{
    // The parent folder does not exist, and a write does not create it.
    ini.setNome(tmp.path("missing/Tastivia.ini"));
    EXPECT_EQ(ini.Scrivi("Key", "v"), 0);
    EXPECT_EQ(ini.Leggi("Key", "d"), "d");
}

}  // namespace
