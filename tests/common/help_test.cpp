// The help file and the topic a window asks for.

#include <QDir>
#include <gtest/gtest.h>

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
    EXPECT_EQ(r.path, folder + "Tastivia.html");

    testutil::writeFile(folder + "Tastivia.html", "<html></html>");
    struct Case {
        int topic;
        const char* anchor;
    };
    for (const Case c : {Case{-5, ""}, Case{0, ""}, Case{1000, "1000"}, Case{1001, "1001"}}) {
        r = ResolveHelp(folder, c.topic, "x");
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.anchor, QString(c.anchor)) << c.topic;
    }
}

TEST(Help, AFolderNamedLikeTheHelpFileIsNotIt)
{
    testutil::TempFolder tmp;
    QDir(tmp.path()).mkdir("Tastivia.html");
    EXPECT_FALSE(ResolveHelp(tmp.path(), 0, "x").found);
}

}  // namespace
