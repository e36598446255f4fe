// The help file and the topic a window asks for.

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/help.h"
#include "support/testutil.h"

namespace {

TEST(Help, ResolvesTopicAndMissingFile)
{
    testutil::TempFolder tmp;
    const QString folder = tmp.path();
    HelpRequest r = ResolveHelp(folder, -5, "Impossibile trovare il file della guida");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.message, "Impossibile trovare il file della guida Tastivia.html");
    // The path is filled in even when the file is missing.
    EXPECT_EQ(r.path, folder + "Tastivia.html");

    testutil::writeFile(folder + "Tastivia.html", "<html></html>");
    struct Case {
        int topic;
        const char* anchor;
    };
    // Zero and negative topics give an empty anchor, the start of the page; a positive topic
    // becomes the anchor's name in digits.
    for (const Case c : {Case{-5, ""}, Case{0, ""}, Case{1000, "1000"}, Case{1001, "1001"}}) {
        r = ResolveHelp(folder, c.topic, "x");
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.anchor, QString(c.anchor)) << c.topic;
    }
}

TEST(Help, AFolderNamedLikeTheHelpFileIsNotIt)
{
    testutil::TempFolder tmp;
    // The name exists, so a check for existence alone would accept it.
    QDir(tmp.path()).mkdir("Tastivia.html");
    EXPECT_FALSE(ResolveHelp(tmp.path(), 0, "x").found);
}

// A help file that is there but cannot be shown is named with what is wrong with it.
TEST(Help, NamesWhatKeepsTheFileFromBeingShown)
{
    // Four different words, so the message shows which text was chosen. A missing file uses none
    // of them but the "M" given to ResolveHelp.
    const HelpFaultTexts texts{"big", "odd", "out", "locked"};
    struct Case {
        const char* what;
        // Puts the help file, or what stands in its place, at the first path; the second is a free
        // path outside the program folder.
        std::function<void(const QString& help, const QString& outside)> make;
        HelpFault fault;
        const char* message;
    };
    // Two cases show the order of the checks. A link to nothing counts as missing, not as outside,
    // and a link to /dev/zero counts as outside although the device is not a regular file either.
    // A link that stays in the folder is no fault.
    const Case cases[] = {
        {"missing", [](const QString&, const QString&) {}, HelpFault::Missing, "M Tastivia.html"},
        {"a link to nothing", [](const QString& help, const QString&) { QFile::link("/nonexistent.html", help); },
         HelpFault::Missing, "M Tastivia.html"},
        {"too large",
         [](const QString& help, const QString&) {
             QFile f(help);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // One byte over the limit is the smallest size that must be refused.
             ASSERT_TRUE(f.resize(HelpFileLimit + 1));
         },
         HelpFault::TooLarge, "big Tastivia.html"},
        {"a folder", [](const QString& help, const QString&) { QDir().mkdir(help); }, HelpFault::NotRegular,
         "odd Tastivia.html"},
        {"a FIFO", [](const QString& help, const QString&) { mkfifo(QFile::encodeName(help).constData(), 0600); },
         HelpFault::NotRegular, "odd Tastivia.html"},
        {"a link out of the folder",
         [](const QString& help, const QString& outside) {
             testutil::writeFile(outside, "<p>x</p>");
             QFile::link(outside, help);
         },
         HelpFault::OutsideFolder, "out Tastivia.html"},
        {"a link to a device", [](const QString& help, const QString&) { QFile::link("/dev/zero", help); },
         HelpFault::OutsideFolder, "out Tastivia.html"},
        {"a link inside the folder",
         [](const QString& help, const QString&) {
             testutil::writeFile(help + ".real", "<p>x</p>");
             QFile::link(help + ".real", help);
         },
         HelpFault::None, "M Tastivia.html"},
    };
    for (const Case& c : cases) {
        testutil::TempFolder tmp;
        // The program folder is a subfolder, so outside.html beside it is out of bounds but still
        // removed with the temporary folder.
        QDir().mkdir(tmp.path("prog"));
        const QString folder = tmp.path("prog") + '/';
        c.make(folder + "Tastivia.html", tmp.path("outside.html"));
        const HelpRequest r = ResolveHelp(folder, 0, "M", texts);
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.found, c.fault == HelpFault::None) << c.what;
        // The message is filled in for a good file too, with the plain "M" text, so callers must
        // go by found or fault and not by an empty message.
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

// As an ordinary user: a help file without read permission.
TEST(Help, AnUnreadableFileIsNamedAsSuch)
{
    // Root can read a file whatever its mode, so the test needs permissions to apply to it; the
    // object is held until the test ends.
    testutil::PermissionsApply obey;
    testutil::TempFolder tmp;
    testutil::writeFile(tmp.path("Tastivia.html"), "<p>x</p>");
    ASSERT_TRUE(QFile::setPermissions(tmp.path("Tastivia.html"), QFileDevice::WriteOwner));
    // The last argument replaces the space between text and file name, here with a line break.
    const HelpRequest r = ResolveHelp(tmp.path(), 0, "M", HelpFaultTexts{"big", "odd", "out", "locked"}, '\n');
    EXPECT_EQ(r.fault, HelpFault::Unreadable);
    EXPECT_EQ(r.message, "locked\nTastivia.html");
}

}  // namespace
