/*
 * Checks the best score file through real files in a temporary folder: how values are parsed, what
 * a save writes, and when a total counts as a record. Loading and saving share one IniManager, so
 * a save also leaves its file name and section behind in it. Saving does not compare scores;
 * IsNewRecord makes that decision separately.
 */
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

#include "common/inimanager.h"
#include "game/bestscores.h"
#include "support/testutil.h"

using namespace play;
using testutil::readFile;
using testutil::writeFile;

namespace {

struct BestScoreFileTest : ::testing::Test {
    testutil::TempFolder tmp;
    QString file = BestScoreFile(tmp.path());
    IniManager settings;
    // The array is passed by value, filled and returned, so a start value of 5 that comes back
    // shows an entry the load left alone. Element 0 belongs to no key: Difficulty1 goes to element
    // 1.
    BestScoreArray read(const QString& user, BestScoreArray start = {})
    {
        LoadBestScores(settings, file, user, start);
        return start;
    }
};

TEST_F(BestScoreFileTest, FileNameIsBesideTheProgram)
{
    EXPECT_EQ(BestScoreFile("/app/"), "/app/TastiviaWinner.ini");
}

TEST_F(BestScoreFileTest, ValuesAsRead)
{
    writeFile(file,
              "[ANNA]\r\nDifficulty1=abc\r\nDifficulty2=12.5\r\nDifficulty3=99999999999\r\n"
              "[BRUNO]\r\nDifficulty1=\r\nDifficulty2= -40 \r\nDifficulty3=13.5\r\n"
              "[carla]\r\nDifficulty1=1.234\r\nDifficulty2=2147483647\r\nDifficulty3=-2147483649\r\n");
    // Letters read as 0, a fraction rounds half to even, outside 32 bits the old value stays.
    EXPECT_EQ(read("ANNA", {0, 5, 5, 5}), (BestScoreArray{0, 0, 12, 5}));
    // An empty value reads as 0, the blanks around -40 are dropped, and 13.5 goes up to 14 where
    // 12.5 went down to 12.
    EXPECT_EQ(read("BRUNO", {0, 5, 5, 5}), (BestScoreArray{0, 0, -40, 14}));
    // Sections match without regard to case; "." is the decimal point whatever the locale.
    EXPECT_EQ(read("CARLA", {0, 5, 5, 5}), (BestScoreArray{0, 1, 2147483647, 5}));
    // A user who never played, and a missing file, read 0.
    EXPECT_EQ(read("DORA", {0, 5, 5, 5}), (BestScoreArray{0, 0, 0, 0}));
    QFile::remove(file);
    EXPECT_EQ(read("ANNA", {0, 5, 5, 5}), (BestScoreArray{0, 0, 0, 0}));
    // No user: nothing read, settings untouched.
    settings.setNome("other.ini");
    EXPECT_EQ(read("", {0, 5, 5, 5}), (BestScoreArray{0, 5, 5, 5}));
    EXPECT_EQ(settings.nome(), "other.ini");
}

TEST_F(BestScoreFileTest, FirstWriteCreatesTheSectionWithOneKey)
{
    ASSERT_TRUE(SaveBestScore(settings, file, "ANNA", 0, 250));
    EXPECT_EQ(readFile(file), "[ANNA]\r\nDifficulty1=250\r\n");
    EXPECT_EQ(settings.nome(), file);
    EXPECT_EQ(settings.sezione(), "ANNA");
    // The index counts from 0, so 2 writes Difficulty3. A total of -30 is stored although an
    // absent key reads as 0.
    ASSERT_TRUE(SaveBestScore(settings, file, "BRUNO", 2, -30));
    EXPECT_EQ(read("BRUNO"), (BestScoreArray{0, 0, 0, -30}));
    // Training modes and anonymous users write nothing.
    EXPECT_FALSE(SaveBestScore(settings, file, "ANNA", 3, 999));
    EXPECT_FALSE(SaveBestScore(settings, file, "", 0, 999));
    EXPECT_EQ(read("ANNA"), (BestScoreArray{0, 250, 0, 0}));
}

TEST_F(BestScoreFileTest, NamesCannotBreakTheFile)
{
    ASSERT_TRUE(SaveBestScore(settings, file, "A]B=C", 1, 7));
    EXPECT_EQ(readFile(file), "[A_B_C]\r\nDifficulty2=7\r\n");
    // The raw name finds the section again, so loading must replace the same characters as saving.
    EXPECT_EQ(read("A]B=C"), (BestScoreArray{0, 0, 7, 0}));
}

TEST_F(BestScoreFileTest, FailedWriteKeepsTheOldFile)
{
    writeFile(file, "[ANNA]\r\nDifficulty1=10\r\n");
    // Holding the lock file makes this test the other writer; the save has to give up and leave
    // the bytes as they were.
    QLockFile otherWriter(file + ".lock");
    ASSERT_TRUE(otherWriter.tryLock(0));
    EXPECT_FALSE(SaveBestScore(settings, file, "ANNA", 0, 500));
    EXPECT_EQ(readFile(file), "[ANNA]\r\nDifficulty1=10\r\n");
}

TEST(BestScoreRule, OnlyAStrictlyHigherTotalOfANamedUser)
{
    struct Case {
        const char* user;
        int total;
        int record;
        bool stored;
    };
    // Negative totals follow the same rule: -20 beats -50, but -50 does not beat 0. A name of
    // blanks counts as no user.
    for (const Case c : {Case{"ANNA", 300, 300, false}, Case{"ANNA", 301, 300, true}, Case{"ANNA", -20, -50, true},
                         Case{"ANNA", -50, 0, false}, Case{"", 900, 0, false}, Case{"  ", 900, 0, false}})
        EXPECT_EQ(IsNewRecord(c.user, c.total, c.record), c.stored) << c.user << c.total;
}

}  // namespace
