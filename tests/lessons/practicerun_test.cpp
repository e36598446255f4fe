/*
 * Exercises a practice run, the sequence of 15 sentences in three levels of five, from the draw of
 * each sentence to the answer given in the results window. The fixture resets the global modClavo,
 * then its tests call NextSentence again and again with one ClavoVars, one seeded generator and
 * one fake host, so what a call does depends on the calls before it. The fake host scripts the
 * window's answers, serves sentences from memory and records what it was asked. Tests without the
 * fixture call the level, random and caption functions directly.
 */
#include <QMap>
#include <QSet>
#include <deque>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "common/sentencefile.h"
#include "lessons/builtinsentences.h"
#include "lessons/practicerun.h"

namespace {

// Answers the results window from a queue and serves a sentence file from a map.
struct FakeHost : PracticeRunHost {
    // Taken from the front, one for each opening of the window; once the queue is empty the answer
    // is 0, which continues the run.
    std::deque<int> answers;
    QList<int> resultsAtSentence;  // SentenceNumber when the results window opened
    QList<int> reasons;
    QMap<QPair<int, int>, QString> file;  // (level, key) -> sentence
    bool listEmpty = true;
    int bookmarks = 0;
    // Not owned. It must be set before the results window can open, because ShowResults reads
    // through it.
    const ClavoVars* vars = nullptr;

    int ShowResults() override
    {
        resultsAtSentence << vars->SentenceNumber;
        reasons << modClavo.ResultsReason;
        const int a = answers.empty() ? 0 : answers.front();
        if (!answers.empty())
            answers.pop_front();
        // The answer goes out both as the return value and through modClavo, so the two must stay
        // equal.
        modClavo.ResultsAnswer = a;
        return a;
    }
    // The path is ignored, so exercise files need not exist. A pair missing from the map gives a
    // null string, which stands for an empty sentence.
    QString ReadSentence(const QString&, int level, int key) override { return file.value({level, key}); }
    bool FileListEmpty() const override { return listEmpty; }
    void SaveCourseBookmark() override { ++bookmarks; }
};

class PracticeRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        // Tests that start over assign a new value to v rather than replace the object, so this
        // pointer stays valid.
        host.vars = &v;
    }
    NextSentenceOutcome next() { return NextSentence(v, rng, host); }

    ClavoVars v;
    // The fixed seed makes the draws the same on every execution of a test.
    PracticeRandom rng{12345};
    FakeHost host;
};

}  // namespace

TEST(PracticeRunLevels, LevelTableRows)
{
    struct Row {
        int n, level, inLevel, top, mark;
        std::uint32_t colour;
        int bitmap;
    };
    // The rows are the first and last sentence of each level, where an error of one would show.
    // The top built-in number is the level times 15, so level 2 ends at 30.
    const Row rows[] = {
        {1, 1, 1, 15, 3, 0x00FF00, 301},  {5, 1, 5, 15, 3, 0x00FF00, 301},  {6, 2, 1, 30, 4, 0x00FFFF, 302},
        {10, 2, 5, 30, 4, 0x00FFFF, 302}, {11, 3, 1, 45, 5, 0x0000FF, 303}, {15, 3, 5, 45, 5, 0x0000FF, 303},
    };
    for (const Row& r : rows) {
        const auto l = LevelOfSentence(r.n);
        ASSERT_TRUE(l) << r.n;
        EXPECT_EQ(l->Level, r.level) << r.n;
        EXPECT_EQ(l->NumberInLevel, r.inLevel) << r.n;
        EXPECT_EQ(l->TopBuiltIn, r.top) << r.n;
        EXPECT_EQ(l->LevelMarkIndex, r.mark) << r.n;
        EXPECT_EQ(l->MarkColour, r.colour) << r.n;
        EXPECT_EQ(l->Bitmap, r.bitmap) << r.n;
    }
    // 0 and 16 lie just outside the run and must give no level at all.
    EXPECT_FALSE(LevelOfSentence(0));
    EXPECT_FALSE(LevelOfSentence(16));
}

TEST(PracticeRunLevels, SetLevelValues)
{
    modClavo.reset();
    std::array<QString, MessageCount> mt;
    // Only the two level names are filled in; a name taken from another index would come out empty
    // and fail the comparison.
    mt[29] = QStringLiteral("Principiante");
    mt[30] = QStringLiteral("Esperto");
    struct Row {
        int category;
        int stored;
        bool expert;
        float ratio;
        const char* name;
        std::uint32_t marker;
        int icon0, icon1;
    };
    const Row rows[] = {
        {0, 0, false, 0.4f, "Principiante", 0xFF0000, 424, 420},
        {1, 1, true, 0.2f, "Esperto", 0x0000FF, 429, 425},
        {7, 7, true, 0.2f, "Esperto", 0x0000FF, 429, 425},  // anything but 0 is expert
    };
    for (const Row& r : rows) {
        const LevelSettings s = SetLevel(r.category, mt);
        EXPECT_EQ(modClavo.LevelCategory, r.stored);
        EXPECT_EQ(modClavo.ExpertMode, r.expert);
        EXPECT_FLOAT_EQ(modClavo.LevelRatio, r.ratio);
        EXPECT_EQ(modClavo.LevelName, QString::fromUtf8(r.name));
        EXPECT_EQ(s.MarkerColour, r.marker);
        EXPECT_EQ(s.MediaIcon0, r.icon0);
        EXPECT_EQ(s.MediaIcon1, r.icon1);
    }
}

TEST(PracticeRunRandom, RandomBetweenStaysInRangeAndRepeatsWithTheSeed)
{
    // Two generators with one seed must stay in step, so each pass draws exactly once from each.
    PracticeRandom a(7), b(7);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = RandomBetween(a, 1, 7);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 7);
        EXPECT_EQ(x, RandomBetween(b, 1, 7));
        seen.insert(x);
    }
    // With 2000 draws over seven values, a missing one means that an end of the range is never
    // reached.
    EXPECT_EQ(seen.size(), 7);
    for (int i = 0; i < 1000; ++i) {
        const float r = a.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(PracticeRunCaption, BuiltInLevelTwoThirdSentence)
{
    const QString source = CaptionSourceText(QString(), QStringLiteral("- Frasi interne "));
    EXPECT_EQ(SentenceCaption(source, QStringLiteral("-  Secondo livello: frase "), 3),
              QStringLiteral("Tastivia - Frasi interne  -  Secondo livello: frase  3"));
    EXPECT_EQ(CaptionSourceText(QStringLiteral("/x/Esercizi/prova.qzk"), QStringLiteral("ignored")),
              QStringLiteral(" - prova.qzk"));
    // The limit of 30 characters applies to the whole result, not just to the file name of 40.
    EXPECT_EQ(CaptionSourceText(QStringLiteral("/x/") + QString(40, QLatin1Char('a')), QString()).size(), 30);
}

TEST_F(PracticeRunTest, AWholeRunDrawsFifteenDistinctSentencesFromTheirLevels)
{
    QSet<int> drawn;
    for (int n = 1; n <= 15; ++n) {
        const NextSentenceOutcome o = next();
        ASSERT_EQ(o.Result, NextSentenceResult::Sentence) << n;
        EXPECT_EQ(v.SentenceNumber, n);
        // Integer division groups the sentences by five: n = 5 gives 4 / 5 + 1 = 1, and n = 6
        // gives 5 / 5 + 1 = 2.
        const int level = (n - 1) / 5 + 1;
        EXPECT_EQ(modClavo.CurrentLevel, level);
        // Each level draws from its own block of 15 built-in sentences: level 2 from 16 to 30,
        // level 3 from 31 to 45.
        EXPECT_GE(o.Candidate, level * 15 - 14) << n;
        EXPECT_LE(o.Candidate, level * 15) << n;
        EXPECT_EQ(v.UsedSentences[n], o.Candidate);
        EXPECT_EQ(modClavo.PracticeText, BuiltInSentence(o.Candidate));
        drawn.insert(o.Candidate);
    }
    EXPECT_EQ(drawn.size(), 15);
    // Slots are indexed by sentence number from 1, so slot 0 stays untouched.
    EXPECT_EQ(v.UsedSentences[0], 0);
    // The window opens on the call that asks for the next level's first sentence, when the number
    // has already moved on: 6 and 11, not 5 and 10. The end of the run would need a sixteenth
    // call.
    EXPECT_EQ(host.resultsAtSentence, (QList<int>{6, 11}));
    EXPECT_EQ(host.reasons, (QList<int>{1, 1}));
}

TEST_F(PracticeRunTest, DifferentSeedsGiveDifferentOrders)
{
    QList<int> first, second;
    for (int n = 0; n < SentencesPerRunLevel; ++n)
        first << next().Candidate;
    // Only the run state and the generator are new. Sharing the host is harmless here because five
    // sentences never open the results window, which would read v instead of w.
    ClavoVars w;
    PracticeRandom other(999);
    for (int n = 0; n < SentencesPerRunLevel; ++n)
        second << NextSentence(w, other, host).Candidate;
    EXPECT_NE(first, second);
}

TEST_F(PracticeRunTest, ResultsAnswersAfterALevel)
{
    for (int answer : {1, -1}) {
        SCOPED_TRACE(answer);
        v = ClavoVars{};
        // The single answer must still be queued at the sixth call; a window opened earlier would
        // use it up and fail the loop.
        host.answers = {answer};
        for (int n = 1; n <= SentencesPerRunLevel; ++n)
            ASSERT_EQ(next().Result, NextSentenceResult::Sentence);
        const NextSentenceOutcome o = next();
        EXPECT_EQ(o.Result, NextSentenceResult::EndProgram);
        EXPECT_EQ(modClavo.ResultsReason, 1);
    }
    // 0 goes on with the first sentence of level 2.
    v = ClavoVars{};
    host.answers = {0};
    for (int n = 1; n <= SentencesPerRunLevel; ++n)
        next();
    const NextSentenceOutcome o = next();
    ASSERT_EQ(o.Result, NextSentenceResult::Sentence);
    ASSERT_TRUE(o.Level);
    EXPECT_EQ(o.Level->Level, 2);
    EXPECT_EQ(o.Level->NumberInLevel, 1);
    EXPECT_EQ(o.Level->Bitmap, 302);
}

TEST_F(PracticeRunTest, AfterTheFifteenthContinueStartsANewRunAtOnceWithTheBuiltInSentences)
{
    for (int n = 1; n <= 15; ++n)
        next();
    // Non-zero leftovers, so that the zeros checked below can only come from the start of the new
    // run.
    modClavo.TotalErrors = 9;
    modClavo.TotalKeystrokes = 700;
    modClavo.SentenceSpeeds[3] = 2.5f;
    host.answers = {0};
    const NextSentenceOutcome o = next();
    ASSERT_EQ(o.Result, NextSentenceResult::Sentence);
    EXPECT_TRUE(o.NewRun);
    EXPECT_EQ(host.reasons.last(), 2);
    EXPECT_EQ(v.SentenceNumber, 1);
    EXPECT_EQ(modClavo.CurrentLevel, 1);
    EXPECT_EQ(modClavo.TotalErrors, 0);
    EXPECT_EQ(modClavo.TotalKeystrokes, 0);
    EXPECT_EQ(modClavo.SentenceSpeeds[3], 0.0f);
    // Starts at 2 because the same call has already drawn the new run's first sentence into slot
    // 1.
    for (int i = 2; i <= 15; ++i)
        EXPECT_EQ(v.UsedSentences[i], 0) << i;
    EXPECT_GE(v.UsedSentences[1], 1);
    EXPECT_LE(v.UsedSentences[1], 15);
}

TEST_F(PracticeRunTest, AfterTheFifteenthWithAFileListContinueReturnsToWelcome)
{
    // A file list that is not empty turns the continue answer into a return to the welcome instead
    // of a new run.
    host.listEmpty = false;
    v.CourseMode = true;
    for (int n = 1; n <= 15; ++n)
        next();
    host.answers = {0};
    const NextSentenceOutcome o = next();
    EXPECT_EQ(o.Result, NextSentenceResult::ReturnToWelcome);
    EXPECT_TRUE(v.ReturnToWelcome);
    EXPECT_EQ(v.SentenceNumber, 0);
    EXPECT_EQ(host.bookmarks, 1);
}

TEST_F(PracticeRunTest, AfterTheFifteenthEndingEndsTheProgram)
{
    for (int answer : {1, -1}) {
        v = ClavoVars{};
        // The two zeros pass the windows after levels 1 and 2; the third answer meets the one
        // after the fifteenth sentence.
        host.answers = {0, 0, answer};
        for (int n = 1; n <= 15; ++n)
            next();
        EXPECT_EQ(next().Result, NextSentenceResult::EndProgram) << answer;
    }
}

TEST_F(PracticeRunTest, RestartAtTheEndOfALevelOpensNoResults)
{
    for (int stop : {5, 10, 15}) {
        SCOPED_TRACE(stop);
        v = ClavoVars{};
        host.resultsAtSentence.clear();
        for (int n = 1; n <= stop; ++n)
            next();
        // Windows from the normal course of the run are allowed: none before stop 5, one before 10
        // and two before 15. Only the restart must add none.
        const int shown = host.resultsAtSentence.size();
        v.ReturnToWelcome = true;  // the menu's restart
        modClavo.SentenceSpeeds[1] = 3.0f;
        EXPECT_EQ(next().Result, NextSentenceResult::ReturnToWelcome);
        EXPECT_EQ(host.resultsAtSentence.size(), shown);
        // NextSentence leaves the number alone on a restart; ResetRunForWelcome is what clears it,
        // together with the flag and the speeds.
        EXPECT_EQ(v.SentenceNumber, stop);
        ResetRunForWelcome(v);
        EXPECT_EQ(v.SentenceNumber, 0);
        EXPECT_FALSE(v.ReturnToWelcome);
        EXPECT_EQ(modClavo.SentenceSpeeds[1], 0.0f);
    }
}

TEST_F(PracticeRunTest, WelcomeKeepsOnlyACommandLineExercise)
{
    struct Row {
        const char* commandLine;
        const char* file;
        bool textFromCommandLine;
        const char* keptFile;  // ExerciseFile after the welcome
        bool keepsCommandLine;
    };
    const Row rows[] = {
        {"", "/x/Esercizi/Proverbi.qzk", false, "", false},  // chosen from the list
        {"/Proverbi.qzk", "/x/Esercizi/Proverbi.qzk", false, "/x/Esercizi/Proverbi.qzk", true},
        {"/story.txt", "/x/Esercizi/story.txt", true, "/x/Esercizi/story.txt", true},
        {"/story.txt", "", true, "", false},  // the text could not be read: dropped for good
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.commandLine) + " " + r.file);
        v = ClavoVars{};
        v.CommandLine = QString::fromUtf8(r.commandLine);
        v.TextFileFromCommandLine = r.textFromCommandLine;
        v.ReturnToWelcome = true;
        modClavo.ExerciseFile = QString::fromUtf8(r.file);
        modClavo.TextFileExercise = r.textFromCommandLine;
        ResetRunForWelcome(v);
        EXPECT_EQ(modClavo.ExerciseFile, QString::fromUtf8(r.keptFile));
        EXPECT_EQ(!v.CommandLine.isEmpty(), r.keepsCommandLine);
        // The flag needs both conditions: the third row keeps it, while the fourth loses it along
        // with the command line.
        EXPECT_EQ(v.TextFileFromCommandLine, r.keepsCommandLine && r.textFromCommandLine);
        // Text-file mode never outlives its file.
        if (modClavo.ExerciseFile.isEmpty()) {
            EXPECT_FALSE(modClavo.TextFileExercise);
        }
    }
}

TEST_F(PracticeRunTest, SentenceFileOfFivePerLevelComesInOrder)
{
    modClavo.ExerciseFile = QStringLiteral("/x/five.qzk");
    // Exactly five keys in each level: with no sixth sentence there is nothing to choose from, so
    // the file's order is kept.
    for (int level = 1; level <= sentencefile::LevelCount; ++level)
        for (int key = 1; key <= 5; ++key)
            host.file[{level, key}] = QStringLiteral("L%1 K%2").arg(level).arg(key);
    for (int n = 1; n <= 15; ++n) {
        next();
        const int level = (n - 1) / SentencesPerRunLevel + 1;
        // Sentence 7 is in level 2, and 7 - 1 * 5 = 2, so the text must be "L2 K2".
        EXPECT_EQ(modClavo.PracticeText,
                  QStringLiteral("L%1 K%2").arg(level).arg(n - (level - 1) * SentencesPerRunLevel));
    }
}

TEST_F(PracticeRunTest, SentenceFileWithASixthSentenceIsDrawnAtRandom)
{
    modClavo.ExerciseFile = QStringLiteral("/x/ten.qzk");
    // The keys past the fifth are what switch the level from file order to a random draw.
    for (int key = 1; key <= 10; ++key)
        host.file[{1, key}] = QStringLiteral("K%1").arg(key);
    for (int n = 1; n <= SentencesPerRunLevel; ++n) {
        const NextSentenceOutcome o = next();
        const int key = SentenceFileKey(true, o.Candidate, 1, n);
        EXPECT_EQ(key, o.Candidate);
        // Keys 11 to 15 have no sentence: the built-in one of the drawn number stands in.
        const QString expected = key <= 10 ? QStringLiteral("K%1").arg(key) : BuiltInSentence(o.Candidate);
        EXPECT_EQ(modClavo.PracticeText, expected);
    }
    // A drawn number becomes a key by taking off 15 for each earlier level: 37 - 30 = 7. In file
    // order the sentence number loses 5 for each: 12 - 10 = 2.
    EXPECT_EQ(SentenceFileKey(true, 37, 3, 12), 7);
    EXPECT_EQ(SentenceFileKey(false, 37, 3, 12), 2);
}

TEST_F(PracticeRunTest, EmptySentenceFromAFileIsReplacedByTheBuiltInOne)
{
    modClavo.ExerciseFile = QStringLiteral("/x/broken.qzk");
    // The fake host's map is empty here, so the read gives an empty string.
    const NextSentenceOutcome o = next();
    EXPECT_EQ(modClavo.PracticeText, BuiltInSentence(o.Candidate));
    // Checked separately, since the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(modClavo.PracticeText.isEmpty());
}
