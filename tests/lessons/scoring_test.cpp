/*
 * Checks how typing time turns into speed, points, pictures, bar widths and the message after a
 * sentence. The first tests call the single calculations with tables of values; the later ones
 * finish whole sentences through ScoreSentence. ScoreContext carries the best bar width and the
 * running score sum from one sentence to the next, so the order of calls within a test matters.
 * Ratio, level and stored speeds live in the global modClavo, which is reset before it is filled.
 * Time comes from a variable the test sets, in milliseconds, so no test waits.
 */
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "app/sound.h"
#include "common/sentencefile.h"
#include "lessons/mainwindowtexts.h"
#include "lessons/scoring.h"

using namespace scoring;

namespace {

// Points are speed × ratio × 100. At 2.5 characters a second a beginner gets 100 points and an
// expert 50; an expert needs 5 a second for 100.
constexpr float Beginner = 0.4f;
constexpr float Expert = 0.2f;

struct SpeedRow {
    int length;
    int seconds;
    float ratio;
    float speed;
    int score;
    int perMinute;
};

TEST(ScoringTest, SpeedAndScore)
{
    const SpeedRow rows[] = {
        {50, 20, Beginner, 2.5f, 100, 150},   {50, 25, Beginner, 2.0f, 80, 120},
        {50, 20, Expert, 2.5f, 50, 150},      {47, 20, Beginner, 2.35f, 93, 141},  // 93.99999...: floor, not rounding
        {100, 20, Beginner, 5.0f, 100, 300},                                       // above 100 is 100
        {1, 600, Beginner, 1.0f / 600, 1, 0},                                      // 0.0666: floor 0 becomes 1
    };
    for (const SpeedRow& r : rows) {
        const float speed = SentenceSpeed(r.length, r.seconds);
        EXPECT_FLOAT_EQ(speed, r.speed) << r.length << " in " << r.seconds;
        EXPECT_EQ(SentenceScore(speed, r.ratio), r.score) << r.length << " in " << r.seconds;
    }
    EXPECT_EQ(SentenceSpeed(50, 0), 0.0f);  // no division by zero
}

TEST(ScoringTest, BandsAndIcons)
{
    // A band covers 20 points and includes its upper end: 20 is still band 0, 21 is band 1. Scores
    // below zero fall into band 0. The second argument picks the set of pictures, 1 being five
    // further on.
    const std::pair<int, int> rows[] = {{-3, 0}, {0, 0},  {20, 0}, {21, 1}, {40, 1}, {41, 2},
                                        {60, 2}, {61, 3}, {80, 3}, {81, 4}, {100, 4}};
    for (auto [score, band] : rows) {
        EXPECT_EQ(ScoreIconIndex(score, 0), band) << score;
        EXPECT_EQ(ScoreIconIndex(score, 1), band + 5) << score;
    }
    // Score 80 is index 3 and gives 423; score 50 in the second set is index 2 + 5 = 7 and gives
    // 427.
    EXPECT_EQ(ScoreIconResource(ScoreIconIndex(80, 0)), 423);
    EXPECT_EQ(ScoreIconResource(ScoreIconIndex(50, 1)), 427);
}

TEST(ScoringTest, LevelAverage)
{
    struct Row {
        std::array<float, SentencesPerRunLevel> speeds;
        float ratio;
        int average;
    };
    // Each speed is capped at the one worth 100 points, 2.5 for beginners and 5 for experts,
    // before the mean is taken. So {3, 2, 2, 2, 2} has a mean of 2.1 for a beginner but 2.2 for an
    // expert, and 9 counts as 5 for the expert.
    const Row rows[] = {
        {{3, 2, 2, 2, 2}, Beginner, 83},  // 3 counts as 2.5; 2.1 in single precision lies below
        {{3, 2, 2, 2, 2}, Expert, 44},    {{2, 2, 2, 2, 2}, Beginner, 80}, {{2, 2, 2, 2, 2}, Expert, 40},
        {{3, 3, 3, 3, 3}, Beginner, 100}, {{9, 9, 9, 9, 9}, Expert, 100},
    };
    for (int level = 1; level <= sentencefile::LevelCount; ++level) {
        for (const Row& r : rows) {
            // The other levels stay at zero, so a wrong index would pull the average down.
            RunSpeeds speeds{};
            // Speeds are stored by sentence number, starting at 1, and element 0 belongs to no
            // sentence. Level 2 takes elements 6 to 10.
            for (int i = 0; i < SentencesPerRunLevel; ++i)
                speeds[static_cast<size_t>((level - 1) * SentencesPerRunLevel + 1 + i)] =
                    r.speeds[static_cast<size_t>(i)];
            EXPECT_EQ(calcolaMediaLevel(speeds, level, r.ratio), r.average) << "level " << level;
        }
    }
    modClavo.reset();
    modClavo.LevelRatio = Beginner;
    // Six zeros first: element 0 and the five sentences of level 1.
    modClavo.SentenceSpeeds = {0, 0, 0, 0, 0, 0, 3, 2, 2, 2, 2};
    EXPECT_EQ(calcolaMediaLevel(2), 83);
    EXPECT_EQ(calcolaMediaLevel(1), 0);
}

TEST(ScoringTest, ClockLabelAndBars)
{
    EXPECT_EQ(ClockLabel(0), QStringLiteral("00:00"));
    EXPECT_EQ(ClockLabel(59), QStringLiteral("00:59"));
    EXPECT_EQ(ClockLabel(3599), QStringLiteral("59:59"));
    // The label has no hours, so minutes start again after 59: 3665 s shows as 01:05.
    EXPECT_EQ(ClockLabel(3600), QStringLiteral("00:00"));
    EXPECT_EQ(ClockLabel(61 * 60 + 5), QStringLiteral("01:05"));

    // A quarter of the full width for beginners and half of it for experts. 390 / 4 = 97.5 is cut
    // to 97, unlike the bar widths below, where halves go to the even number.
    EXPECT_EQ(SpeedBarFactor(300, Beginner), 75);
    EXPECT_EQ(SpeedBarFactor(300, Expert), 150);
    EXPECT_EQ(SpeedBarFactor(390, Beginner), 97);
    EXPECT_EQ(SpeedBarFactor(390, Expert), 195);

    // 10 s for 4 typed characters: 2.5 s each × 75.
    EXPECT_EQ(ElapsedBarWidth(10, 5, 300, Beginner), 188);  // 187.5 to even
    EXPECT_EQ(ElapsedBarWidth(5, 3, 300, Beginner), 188);
    EXPECT_EQ(ElapsedBarWidth(3, 3, 300, Beginner), 112);    // 112.5 to even
    // 100 s for one typed character would be 7500 wide; the full width is the cap.
    EXPECT_EQ(ElapsedBarWidth(100, 2, 300, Beginner), 300);  // capped
    EXPECT_EQ(ElapsedBarWidth(100, 1, 300, Beginner), 0);    // nothing typed: no division
    EXPECT_EQ(ElapsedBarWidth(100, 0, 300, Beginner), 0);

    // 27.5 is cut to 27; rounding to even would give 28.
    EXPECT_EQ(ProgressTimeWidth(10, 2.75f), 27);
}

TEST(ScoringTest, TimerTickBySentenceAndTextFile)
{
    modClavo.reset();
    modClavo.LevelRatio = Beginner;
    qint64 now = 0;
    // The clock asks this function for the time, so setting `now` is enough to let time pass.
    SentenceClock clock([&] { return now; });
    clock.startSentence();
    now = 10'900;  // 10.9 s: the clock reads whole seconds
    // With the cursor at 5, four characters are typed: 10 / 4 × 75 = 187.5, shown as 188.
    ClockTick t = TimerTick(clock, 5, 300, 0);
    EXPECT_EQ(t.timeText, QStringLiteral("00:10"));
    EXPECT_TRUE(t.barChanged);
    EXPECT_EQ(t.barWidth, 188);
    EXPECT_FALSE(t.progressChanged);

    modClavo.TextFileExercise = true;
    modClavo.TotalKeystrokes = 10;
    // In a text file the keystrokes move the progress bar instead: 10 × 2.75 = 27.5, cut to 27.
    // The speed bar stays as it is.
    t = TimerTick(clock, 5, 300, 2.75f);
    EXPECT_FALSE(t.barChanged);
    EXPECT_TRUE(t.progressChanged);
    EXPECT_EQ(t.progressWidth, 27);

    clock.shiftStart(5'000);  // a pause of 5 s does not count
    EXPECT_EQ(clock.elapsedSeconds(), 5);
}

// Whole seconds are the difference of two whole-second readings, not the elapsed time rounded
// down: 0.2 s across a second boundary is 1 s, 1.8 s within two readings also 1 s.
TEST(ScoringTest, ElapsedSecondsCountSecondBoundaries)
{
    struct Case {
        qint64 start, now, seconds;
    };
    // From 999 to 10'998 is 9.999 s, yet the readings 0 and 10 give 10. Going back from 2'500 to
    // 2'400 stays within second 2 and gives 0.
    const Case cases[] = {
        {900, 1'100, 1}, {100, 1'900, 1}, {999, 10'998, 10}, {1'000, 1'999, 0}, {0, 999, 0}, {2'500, 2'400, 0},
    };
    for (const Case& c : cases) {
        qint64 now = c.start;
        SentenceClock clock([&] { return now; });
        clock.startSentence();
        now = c.now;
        EXPECT_EQ(clock.elapsedSeconds(), c.seconds) << c.start << " -> " << c.now;
    }
}

// Keeps ctx, texts and modClavo across the sentences of one test, so averages and best times build
// up as they do in a level.
class ScoreSentenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.SoundOn = true;
        modClavo.LevelRatio = Beginner;
        modClavo.LevelCategory = LevelBeginner;
        modClavo.CurrentLevel = 1;
        modClavo.PerMinuteText = QStringLiteral("al minuto");
        texts.LoadDefaultTexts(0);
        ctx.SpeedBarMax = 300;
        // The best bar starts at full width, so a first sentence would count as a new best unless
        // NoRecordThisSentence is set.
        ctx.PicMaxWidth = 300;
    }

    // A sentence of length characters typed in seconds; the level's sentence number n.
    ScoredSentence finish(int n, int length, int seconds)
    {
        modClavo.PracticeText = QString(length, QLatin1Char('a'));
        ctx.SentenceNumber = n;
        // The cursor is at the end, so the bar is reckoned with length - 1 characters, while the
        // speed uses the full length.
        ctx.CharPosition = length;
        now = 0;
        clock.startSentence();
        // The extra 400 ms must not show, as the clock reads whole seconds.
        now = seconds * 1000 + 400;
        // Stands in for the random draw: notes the bounds asked for and answers 3, which picks
        // praise 2 because the draw starts at 1.
        return ScoreSentence(ctx, clock, texts, [this](int low, int high) {
            drawn.emplace_back(low, high);
            return 3;
        });
    }

    qint64 now = 0;
    SentenceClock clock{[this] { return now; }};
    MainWindowTexts texts;
    ScoreContext ctx;
    std::vector<std::pair<int, int>> drawn;
};

TEST_F(ScoreSentenceTest, FirstSentenceOfALevelIsNeverANewBest)
{
    ctx.NoRecordThisSentence = true;
    const ScoredSentence r = finish(1, 50, 20);
    EXPECT_FALSE(clock.running());
    EXPECT_FLOAT_EQ(r.speed, 2.5f);
    EXPECT_FLOAT_EQ(modClavo.SentenceSpeeds[1], 2.5f);
    EXPECT_EQ(r.score, 100);
    EXPECT_FALSE(r.newBest);
    EXPECT_EQ(r.sound, SoundSentenceEnd);
    // The baseline: picMax takes the sentence's own width (20 s / 49 characters × 75).
    EXPECT_EQ(r.speedBarWidth, 31);
    EXPECT_TRUE(r.picMaxChanged);
    EXPECT_EQ(ctx.PicMaxWidth, 31);
    // The exemption holds for one sentence and is cleared by scoring it.
    EXPECT_FALSE(ctx.NoRecordThisSentence);
    EXPECT_EQ(r.message, texts.MildPraise[2] + QStringLiteral(" ") + texts.MessageTable[MessageScoreTotal] +
                             QStringLiteral(" 100 ") + texts.MessageTable[MessageScoreAverage] +
                             QStringLiteral(" 150 ") + texts.MessageTable[MessageKeystrokes] +
                             QStringLiteral(" al minuto\r\n ") + texts.MessageTable[MessagePressEnter]);
    // One draw from 1 to 7, for the praise.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_EQ(r.levelAverageIndex, 0);
    EXPECT_EQ(r.levelAverageText, QStringLiteral("100"));
    EXPECT_EQ(r.iconResource, 424);
}

TEST_F(ScoreSentenceTest, FasterSentenceIsANewBestAndSlowerIsNot)
{
    ctx.NoRecordThisSentence = true;
    // Baseline width 25 / 49 × 75 = 38. The next sentence, with 20 s, gives 31 and beats it; the
    // third, with 30 s, gives 46 and does not.
    finish(1, 50, 25);
    const ScoredSentence best = finish(2, 50, 20);
    EXPECT_TRUE(best.newBest);
    EXPECT_EQ(best.sound, SoundNewBest);
    EXPECT_TRUE(best.message.startsWith(texts.StrongPraise[2] + QLatin1Char(' ')));
    EXPECT_TRUE(best.message.contains(texts.MessageTable[MessageScoreNewBest]));
    EXPECT_TRUE(best.message.endsWith(texts.MessageTable[MessageRecordBeaten] + QLatin1Char(' ') +
                                      texts.MessageTable[MessagePressEnter]));
    const ScoredSentence slower = finish(3, 50, 30);
    EXPECT_FALSE(slower.newBest);
    EXPECT_FALSE(slower.picMaxChanged);
    EXPECT_EQ(slower.sound, SoundSentenceEnd);
}

TEST_F(ScoreSentenceTest, BestTimeUsesTheFinishedSentenceNotTheLastTick)
{
    ctx.NoRecordThisSentence = true;
    finish(1, 50, 20);  // baseline width 31
    // The last tick showed a fast bar, but the sentence itself took long.
    ctx.SpeedBarWidth = 5;
    // This sentence is 40 / 49 × 75 = 61 wide, which does not beat 31; the 5 left by the tick must
    // not be compared.
    const ScoredSentence r = finish(2, 50, 40);
    EXPECT_FALSE(r.newBest);
    EXPECT_EQ(ctx.PicMaxWidth, 31);
    EXPECT_EQ(ctx.SpeedBarWidth, r.speedBarWidth);
}

TEST_F(ScoreSentenceTest, ZeroSecondsGivesSpeedFive)
{
    const ScoredSentence r = finish(1, 50, 0);
    // SentenceSpeed gives 0 for zero seconds, so ScoreSentence puts 5 in its place. That would be
    // 200 points for a beginner and is capped at 100.
    EXPECT_FLOAT_EQ(r.speed, 5.0f);
    EXPECT_EQ(r.score, 100);
    EXPECT_EQ(r.speedBarWidth, 0);
}

TEST_F(ScoreSentenceTest, PraiseFrom41AndRunningAndFinalAverages)
{
    // 40 points: 20 characters in 20 s; 41 points: 104 in 100 s.
    const ScoredSentence forty = finish(1, 20, 20);
    EXPECT_EQ(forty.score, 40);
    EXPECT_TRUE(forty.message.startsWith(texts.MessageTable[MessageScoreTotal]));
    // Up to 40 points no praise is drawn and the message starts with the score.
    EXPECT_TRUE(drawn.empty());
    const ScoredSentence fortyOne = finish(2, 104, 100);
    EXPECT_EQ(fortyOne.score, 41);
    EXPECT_TRUE(
        fortyOne.message.startsWith((fortyOne.newBest ? texts.StrongPraise : texts.MildPraise)[2] + QLatin1Char(' ')));
    EXPECT_EQ(fortyOne.levelAverageText, QStringLiteral("40"));  // floor(81 / 2)

    // Drops the 81 points collected above, which would otherwise count in the averages that
    // follow.
    ctx.LevelScoreSum = 0;
    finish(1, 50, 25);                                // 80
    const ScoredSentence second = finish(2, 89, 50);  // 1.78 per second: 71
    EXPECT_EQ(second.score, 71);
    // (80 + 71) / 2 = 75.5, cut to 75.
    EXPECT_EQ(second.levelAverageText, QStringLiteral("75"));

    // Sentence 5 shows the level average of the five stored speeds and starts a new sum.
    finish(3, 50, 25);
    finish(4, 50, 25);
    const ScoredSentence fifth = finish(5, 50, 25);
    EXPECT_EQ(fifth.levelAverage, calcolaMediaLevel(1));
    EXPECT_EQ(ctx.LevelScoreSum, 0);

    // Level 2: sentence 7 is the second of its level.
    modClavo.CurrentLevel = 2;
    finish(6, 50, 25);
    const ScoredSentence seventh = finish(7, 50, 20);
    EXPECT_EQ(seventh.levelAverageIndex, 1);
    // (80 + 100) / 2, with nothing left over from level 1 because sentence 5 emptied the sum.
    EXPECT_EQ(seventh.levelAverageText, QStringLiteral("90"));
}

TEST_F(ScoreSentenceTest, ExpertScoresHalfAndUsesTheExpertPictures)
{
    modClavo.LevelRatio = Expert;
    modClavo.LevelCategory = LevelExpert;
    const ScoredSentence r = finish(1, 50, 20);
    EXPECT_EQ(r.score, 50);
    EXPECT_EQ(r.band, 7);
    EXPECT_EQ(r.iconResource, 427);
}

TEST_F(ScoreSentenceTest, SilentWhileSoundIsOff)
{
    modClavo.SoundOn = false;
    EXPECT_EQ(finish(1, 50, 20).sound, 0);
}

TEST_F(ScoreSentenceTest, TextFileEndsWithItsElapsedTimeAndNoScore)
{
    modClavo.TextFileExercise = true;
    const ScoredSentence r = finish(0, 300, 125);
    EXPECT_TRUE(r.textFileEnded);
    // Stored as a fraction of a day: 125 s of 86400.
    EXPECT_DOUBLE_EQ(modClavo.FreeTextElapsed, 125.0 / 86400.0);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.sound, 0);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(clock.running());
    // A text file has no sentence number, so no stored speed may change.
    for (float s : modClavo.SentenceSpeeds)
        EXPECT_EQ(s, 0.0f);
}

}  // namespace
