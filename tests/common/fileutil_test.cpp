/*
 * Checks small helpers for files, paths, strings and the installer language, mostly as tables of
 * input and expected result. The tests stand alone, except that the installer language override
 * outlives a call, so the test that sets it also clears it at its end.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/fileutil.h"
#include "support/testutil.h"

namespace {

TEST(FileExists, OnlyReadableFilesCount)
{
    testutil::TempFolder tmp;
    testutil::writeFile(tmp.path("plain.txt"), "x");
    testutil::writeFile(tmp.path("empty.txt"), "");
    testutil::writeFile(tmp.path("readonly.txt"), "x");
    // Read permission is enough; the file need not be writable.
    QFile::setPermissions(tmp.path("readonly.txt"), QFile::ReadOwner);
    QDir(tmp.path()).mkdir("folder");
    // Opening a FIFO for reading waits for a writer, so a check that simply opened the path could
    // hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.path("fifo")).constData(), 0600), 0);
    QFile::link(tmp.path("plain.txt"), tmp.path("link"));
    QFile::link(tmp.path("gone"), tmp.path("broken"));

    struct Case {
        QString path;
        bool exists;
    };
    // A link counts as what it leads to: "link" reaches plain.txt and exists, "broken" reaches
    // nothing and does not.
    const Case cases[] = {
        {tmp.path("plain.txt"), true},
        {tmp.path("empty.txt"), true},
        {tmp.path("readonly.txt"), true},
        {tmp.path("link"), true},
        {tmp.path("missing"), false},
        {tmp.path("folder"), false},
        {tmp.path("folder/"), false},
        {tmp.path("fifo"), false},
        {tmp.path("broken"), false},
        {"", false},
        {"/dev/null", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path.toStdString();
}

// Links on the way to a file the user chose: the running user's own and root's are followed, never
// another user's, not even the owner's of the folder that holds the link.
TEST(LinkOwnerTrusted, Table)
{
    struct Case {
        unsigned linkOwner;
        unsigned user;
        bool followed;
    };
    // The rule is the same for root: user 0 does not follow a link owned by 1000. Nor is 65534
    // special, since it follows its own links.
    const Case cases[] = {
        {0, 0, true},    {1000, 0, false},    {65534, 0, false},    {1000, 1000, true},
        {0, 1000, true}, {1001, 1000, false}, {65534, 1000, false}, {65534, 65534, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkOwnerTrusted(c.linkOwner, c.user), c.followed) << c.linkOwner << " " << c.user;
}

TEST(PathHelpers, Table)
{
    struct Case {
        QString path;
        QString title;
        QString name;
    };
    // The title ends at the first dot of the name, so file.tar.gz gives "file" and .hidden gives
    // nothing. Dots in folder names do not count. Without a forward slash both results are empty,
    // also for a path with backslashes.
    const Case cases[] = {
        {"/home/u/Lezionaria/Lezione01.txt", "Lezione01", "Lezione01.txt"},
        {"/a/b/file.tar.gz", "file", "file.tar.gz"},
        {"/a/b/.hidden", "", ".hidden"},
        {"/a/b/noext", "noext", "noext"},
        {"/a/b/", "", ""},
        {"/", "", ""},
        {"file.txt", "", ""},
        {"", "", ""},
        {"C:\\Tastivia\\file.txt", "", ""},
        {"/a/b.c/file", "file", "file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTitleNoExt(c.path), c.title) << c.path.toStdString();
        EXPECT_EQ(FileNameFromPath(c.path), c.name) << c.path.toStdString();
    }
}

TEST(TrimAtNul, Table)
{
    EXPECT_EQ(TrimAtNul("abc"), "abc");
    EXPECT_EQ(TrimAtNul(""), "");
    EXPECT_EQ(TrimAtNul(QString(QChar(0)) + "abc"), "");
    // The first NUL ends the text, whatever follows it: the "x" after two NULs is dropped too.
    EXPECT_EQ(TrimAtNul(QString("1036") + QChar(0) + QChar(0) + "x"), "1036");
}

TEST(InstallerLanguage, FromTheLocale)
{
    struct Case {
        const char* locale;
        const char* id;
    };
    // The language alone decides, not the country: de_CH and de_DE both give 1031. A language
    // without an entry, such as rm or pt, gives an empty string.
    for (const Case c : {Case{"de_CH", "1031"}, Case{"de_DE", "1031"}, Case{"en_US", "1033"}, Case{"en_GB", "1033"},
                         Case{"es_ES", "1034"}, Case{"fr_CH", "1036"}, Case{"fr_FR", "1036"}, Case{"it_CH", "1040"},
                         Case{"it_IT", "1040"}, Case{"rm_CH", ""}, Case{"pt_BR", ""}, Case{"C", ""}})
        EXPECT_EQ(InstallerLanguageFor(QLocale(c.locale)), c.id) << c.locale;
}

TEST(InstallerLanguage, OverrideWins)
{
    SetInstallerLanguageOverride(QString("1036"));
    EXPECT_EQ(GetInstallerLanguage(), "1036");
    // An override that is set but empty still wins and yields "". Only nullopt hands the decision
    // back to the system locale.
    SetInstallerLanguageOverride(QString());
    EXPECT_EQ(GetInstallerLanguage(), "");
    SetInstallerLanguageOverride(std::nullopt);
    EXPECT_EQ(GetInstallerLanguage(), InstallerLanguageFor(QLocale::system()));
}

}  // namespace
