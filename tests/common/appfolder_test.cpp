/*
 * Checks which folder ResolveAppFolder chooses from the paths in AppFolderInputs, and how it fills
 * a per-user folder from the shipped data. The fixture builds a new temporary tree for each test
 * and leaves home and xdgDataHome unset, so a test sets just the input it is about. The order that
 * shows is: home first, then an executable folder holding Lang, then an absolute xdgDataHome, and
 * last .local/share/Tastivia under userHome.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/appfolder.h"
#include "support/testutil.h"

using testutil::readFile;
using testutil::writeFile;

namespace {

struct AppFolderFixture : ::testing::Test {
    testutil::TempFolder tmp;
    AppFolderInputs in;
    void SetUp() override
    {
        QDir root(tmp.path());
        root.mkpath("exe");
        root.mkpath("home");
        root.mkpath("data/Lang");
        root.mkpath("data/Esercizi");
        writeFile(tmp.path("data/Lang/German.lng"), "[Strings]\r\n0001=Hallo\r\n");
        writeFile(tmp.path("data/Lezionaria/Lezione01.txt"), "shipped");
        writeFile(tmp.path("data/Tastivia.html"), "<html></html>");
        // Shipped files may be read-only. A seeded copy that kept this mode would fail the
        // WriteOwner check below.
        QFile::setPermissions(tmp.path("data/Tastivia.html"), QFile::ReadOwner | QFile::ReadGroup);
        in.exeFolder = tmp.path("exe");
        in.userHome = tmp.path("home");
        in.dataFolder = tmp.path("data");
    }
};

TEST_F(AppFolderFixture, HomeVariableWins)
{
    // This folder would qualify by itself, so the result proves that home is asked first.
    QDir(tmp.path()).mkpath("exe/Lang");
    in.home = tmp.path("portable");
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("portable/"));
    EXPECT_TRUE(QDir(tmp.path("portable")).exists());
    // With or without a final slash in the input, the result ends in exactly one.
    in.home = tmp.path("portable/");
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("portable/"));
}

TEST_F(AppFolderFixture, ExecutableFolderWithLang)
{
    QDir(tmp.path()).mkpath("exe/Lang");
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("exe/"));
    // Choosing the executable folder must not create the per-user folder as a side effect.
    EXPECT_FALSE(QDir(tmp.path("home/.local/share/Tastivia")).exists());
}

TEST_F(AppFolderFixture, PerUserFolderIsSeededWithoutOverwriting)
{
    const QString user = tmp.path("home/.local/share/Tastivia/");
    // The lesson is there before the first start, so seeding meets a name already taken and must
    // pass over it while still copying the files around it.
    QDir().mkpath(user + "Lezionaria");
    writeFile(user + "Lezionaria/Lezione01.txt", "mine");

    EXPECT_EQ(ResolveAppFolder(in), user);
    EXPECT_EQ(readFile(user + "Lang/German.lng"), QByteArray("[Strings]\r\n0001=Hallo\r\n"));
    EXPECT_EQ(readFile(user + "Lezionaria/Lezione01.txt"), QByteArray("mine"));
    // The shipped Esercizi is empty, so folders are seeded in their own right and not just as
    // parents of files.
    EXPECT_TRUE(QDir(user + "Esercizi").exists());
    EXPECT_TRUE(QFile::permissions(user + "Tastivia.html") & QFile::WriteOwner);
}

// Seeded once: what the user deleted stays deleted at later starts; an update of the shipped
// files adds only what was never shipped before.
TEST_F(AppFolderFixture, DeletedFilesStayDeletedAndOnlyNewShippedFilesArrive)
{
    const QString user = tmp.path("home/.local/share/Tastivia/");
    ASSERT_EQ(ResolveAppFolder(in), user);
    ASSERT_TRUE(QFile::exists(user + "Lang/German.lng"));

    QFile::remove(user + "Lang/German.lng");
    QDir(user + "Esercizi").removeRecursively();
    writeFile(user + "Tastivia.html", "edited");
    EXPECT_EQ(ResolveAppFolder(in), user);
    EXPECT_FALSE(QFile::exists(user + "Lang/German.lng"));
    EXPECT_FALSE(QDir(user + "Esercizi").exists());
    EXPECT_EQ(readFile(user + "Tastivia.html"), QByteArray("edited"));

    // An update: a new language file and a changed old one.
    writeFile(tmp.path("data/Lang/French.lng"), "[Strings]\r\n0001=Salut\r\n");
    // New contents under an old name do not count as newly shipped, so German.lng stays deleted
    // while French.lng arrives.
    writeFile(tmp.path("data/Lang/German.lng"), "[Strings]\r\n0001=Guten Tag\r\n");
    EXPECT_EQ(ResolveAppFolder(in), user);
    EXPECT_TRUE(QFile::exists(user + "Lang/French.lng"));
    EXPECT_FALSE(QFile::exists(user + "Lang/German.lng"));
    EXPECT_EQ(readFile(user + "Tastivia.html"), QByteArray("edited"));

    // The list is kept by name: a user who deletes it gets only the missing files once more.
    QFile::remove(user + SeededListName);
    // Without the list German.lng counts as new again, but Tastivia.html exists and keeps its
    // edited text.
    EXPECT_EQ(ResolveAppFolder(in), user);
    EXPECT_TRUE(QFile::exists(user + "Lang/German.lng"));
    EXPECT_EQ(readFile(user + "Tastivia.html"), QByteArray("edited"));
}

TEST_F(AppFolderFixture, XdgDataHomeWhenAbsolute)
{
    in.xdgDataHome = tmp.path("xdg");
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("xdg/Tastivia/"));
    EXPECT_TRUE(QFile::exists(tmp.path("xdg/Tastivia/Lang/German.lng")));
    // A relative path is ignored and the choice falls through to the home folder.
    in.xdgDataHome = "relative/xdg";
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("home/.local/share/Tastivia/"));
}

TEST_F(AppFolderFixture, MissingDataFolderStillGivesAFolder)
{
    in.dataFolder = tmp.path("nowhere");
    EXPECT_EQ(ResolveAppFolder(in), tmp.path("home/.local/share/Tastivia/"));
    EXPECT_TRUE(QDir(tmp.path("home/.local/share/Tastivia")).exists());
}

}  // namespace
