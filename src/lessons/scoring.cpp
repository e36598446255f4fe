/*
 * Measures how long a sentence took and turns that into speed, score, bar widths and message. A
 * sentence starts with startSentence, TimerTick then supplies the running display, and
 * ScoreSentence closes it. Results that outlast the sentence go into modClavo and the caller's
 * ScoreContext, so the order of the steps in ScoreSentence matters. Text-file mode shares the
 * clock and the speed formula, but gets a progress width and a total time instead of a score.
 */
#include "lessons/scoring.h"

#include <chrono>
#include <cmath>

#include "app/modclavo.h"
#include "app/sound.h"
#include "common/sentencefile.h"
#include "lessons/mainwindowtexts.h"
#include "lessons/practicerun.h"

SentenceClock::SentenceClock(NowFunction now) : now_(std::move(now))
{
    if (!now_) {
        now_ = [] {
            using namespace std::chrono;
            return static_cast<qint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
}

qint64 SentenceClock::now() const
{
    return now_();
}

void SentenceClock::startSentence()
{
    start_ = now();
    running_ = true;
}

// Does not look at running_: after setRunning(false) the value still grows with the time source,
// so a caller that wants the final time must read it at once and keep it.
qint64 SentenceClock::elapsedSeconds() const
{
    // Rounds down for negative times too: -1 ms gives -1, where plain division would give 0. Both
    // readings are cut to seconds before they are subtracted, so a start at 1999 ms and a reading
    // at 2000 ms count as 1 second, while 1000 ms to 1999 ms count as 0.
    const auto wholeSeconds = [](qint64 ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); };
    const qint64 s = wholeSeconds(now()) - wholeSeconds(start_);
    return s < 0 ? 0 : s;
}

namespace scoring {

namespace {

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Rounded half to even, as a conversion to an integer.
qint64 roundEven(double x)
{
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(x));
}

}  // namespace

QString ClockLabel(qint64 wholeSeconds)
{
    if (wholeSeconds < 0)
        wholeSeconds = 0;
    const qint64 minutes = (wholeSeconds / 60) % 60;
    const qint64 seconds = wholeSeconds % 60;
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

int SpeedBarFactor(int speedBarMax, float levelRatio)
{
    const double divisor = static_cast<double>(levelRatio) * 10.0;
    if (divisor <= 0)
        return 0;
    return static_cast<int>(roundEven(speedBarMax / divisor));
}

int ElapsedBarWidth(qint64 wholeSeconds, int charPosition, int speedBarMax, float levelRatio)
{
    const int typed = charPosition - 1;
    if (typed <= 0)
        return 0;
    // Slower typing gives a wider bar. With position 21, 12 seconds, a maximum of 300 and a ratio
    // of 0.4, this is 12 / 20 = 0.6 seconds per character, the factor is 75 and the width 45.
    const float perChar = static_cast<float>(wholeSeconds) / static_cast<float>(typed);
    const int factor = SpeedBarFactor(speedBarMax, levelRatio);
    const qint64 width = roundEven(static_cast<double>(factor) * static_cast<double>(perChar));
    // Compared in 64 bits before the value is narrowed to int.
    if (width > speedBarMax)
        return speedBarMax;
    return width < 0 ? 0 : static_cast<int>(width);
}

int ProgressTimeWidth(int totalKeystrokes, float progressPerChar)
{
    return static_cast<int>(std::floor(static_cast<double>(totalKeystrokes) * progressPerChar));
}

ClockTick TimerTick(const SentenceClock& clock, int charPosition, int speedBarMax, float progressPerChar)
{
    ClockTick t;
    const qint64 seconds = clock.elapsedSeconds();
    t.timeText = ClockLabel(seconds);
    // Exactly one of the two changed flags is set per tick, so the window leaves the other display
    // alone.
    if (modClavo.TextFileExercise) {
        t.progressChanged = true;
        t.progressWidth = ProgressTimeWidth(modClavo.TotalKeystrokes, progressPerChar);
    } else {
        t.barChanged = true;
        t.barWidth = ElapsedBarWidth(seconds, charPosition, speedBarMax, modClavo.LevelRatio);
    }
    return t;
}

float SentenceSpeed(int length, qint64 wholeSeconds)
{
    if (wholeSeconds <= 0)
        return 0.0f;
    return static_cast<float>(length) / static_cast<float>(wholeSeconds);
}

int SentenceScore(float speed, float levelRatio)
{
    // A speed of 2 at a ratio of 0.4 scores 80. Since the value is floored, a positive product
    // below 1 also arrives at the zero test below and becomes 1.
    const double raw = std::floor(static_cast<double>(speed) * static_cast<double>(levelRatio) * 100.0);
    if (raw > 100)
        return 100;
    if (raw == 0)
        return 1;
    // Limits large negative values before the cast, which is undefined for a double outside the
    // range of int.
    return raw < -32768 ? -32768 : static_cast<int>(raw);
}

int ScoreIconIndex(int score, int levelCategory)
{
    int band = 0;
    if (score > 80)
        band = 4;
    else if (score > 60)
        band = 3;
    else if (score > 40)
        band = 2;
    else if (score > 20)
        band = 1;
    return levelCategory == 1 ? band + 5 : band;
}

int calcolaMediaLevel(const RunSpeeds& speeds, int level, float levelRatio)
{
    int first = 0;
    // Sentence numbers count from 1 and are used directly as indexes: with five sentences to a
    // level, level 2 starts at (2 - 1) * 5 + 1 = 6.
    if (level >= 1 && level <= sentencefile::LevelCount)
        first = (level - 1) * SentencesPerRunLevel + 1;
    if (levelRatio <= 0)
        return 0;
    // The cap is the speed that scores 100, so one very fast sentence cannot make up for slow
    // ones. At a ratio of 0.4 it is 2.5: speeds 5, 2, 2, 2 and 1.5 count as 10 in all, the mean is
    // 2 and the result 80. Uncapped, they would give 100.
    const float cap = 1.0f / levelRatio;
    float sum = 0;
    for (int i = first; i < first + SentencesPerRunLevel; ++i) {
        const float s = speeds[static_cast<size_t>(i)];
        sum += s > cap ? cap : s;
    }
    const float average = sum / float(SentencesPerRunLevel);
    return static_cast<int>(std::floor(static_cast<double>(levelRatio) * static_cast<double>(average) * 100.0));
}

int calcolaMediaLevel(int level)
{
    return calcolaMediaLevel(modClavo.SentenceSpeeds, level, modClavo.LevelRatio);
}

QString ScoreMessage(const MainWindowTexts& texts, int score, float speed, bool newBest, int praiseIndex)
{
    const QString& mt6 = texts.MessageTable[MessageScoreTotal];
    const QString blank = QStringLiteral(" ");
    QString m;
    if (score >= 41) {
        // Clamped to the praise table, so an index out of range picks its first or last word.
        const int i = praiseIndex < 0 ? 0 : (praiseIndex > PraiseCount - 1 ? PraiseCount - 1 : praiseIndex);
        m += (newBest ? texts.StrongPraise : texts.MildPraise)[static_cast<size_t>(i)] + blank;
    }
    // Format "0": rounded half away from zero.
    const double perMinute = std::round(static_cast<double>(static_cast<float>(speed * 60.0f)));
    m += mt6 + blank + QString::number(score) + blank +
         texts.MessageTable[newBest ? MessageScoreNewBest : MessageScoreAverage] + blank +
         QString::number(static_cast<qint64>(perMinute)) + blank + texts.MessageTable[MessageKeystrokes] + blank +
         modClavo.PerMinuteText + QStringLiteral("\r\n");
    if (newBest)
        m += texts.MessageTable[MessageRecordBeaten] + blank + texts.MessageTable[MessagePressEnter];
    else
        m += blank + texts.MessageTable[MessagePressEnter];
    return m;
}

ScoredSentence ScoreSentence(ScoreContext& ctx, SentenceClock& clock, const MainWindowTexts& texts,
                             const RandomBetweenFunction& randomBetween)
{
    ScoredSentence r;
    clock.setRunning(false);
    // Read once, right after the stop, so that the speed and the bar width rest on the same time.
    const qint64 seconds = clock.elapsedSeconds();
    r.speed = SentenceSpeed(modClavo.PracticeText.size(), seconds);

    if (modClavo.TextFileExercise) {
        // Stored as a fraction of a day: 43200 seconds give 0.5. The return below leaves ctx
        // untouched, including NoRecordThisSentence.
        modClavo.FreeTextElapsed = static_cast<double>(seconds) / 86400.0;
        r.textFileEnded = true;
        return r;
    }

    // SentenceSpeed gives 0 when no second boundary was passed. The substitute must be set before
    // the speed is stored and scored, or the sentence would count as the slowest possible.
    if (r.speed == 0)
        r.speed = 5;

    // Best time, from this sentence's own time per character.
    r.speedBarWidth = ElapsedBarWidth(seconds, ctx.CharPosition, ctx.SpeedBarMax, modClavo.LevelRatio);
    ctx.SpeedBarWidth = r.speedBarWidth;
    // A narrower bar means less time per character, so the smallest width is the best. Equalling
    // the mark is not a new best.
    if (ctx.PicMaxWidth > r.speedBarWidth) {
        ctx.PicMaxWidth = r.speedBarWidth;
        r.picMaxChanged = true;
        r.newBest = true;
    }
    r.picMaxWidth = ctx.PicMaxWidth;
    // The mark has already moved at this point. The flag takes back the new-best status, which
    // decides the sound and the message below.
    if (ctx.NoRecordThisSentence)
        r.newBest = false;

    if (modClavo.SoundOn)
        r.sound = r.newBest ? SoundNewBest : SoundSentenceEnd;

    if (IsRunSentence(ctx.SentenceNumber))
        modClavo.SentenceSpeeds[static_cast<size_t>(ctx.SentenceNumber)] = r.speed;

    r.score = SentenceScore(r.speed, modClavo.LevelRatio);

    r.levelAverageIndex = modClavo.CurrentLevel - 1;
    const std::optional<SentenceLevel> place = LevelOfSentence(ctx.SentenceNumber);
    // The last sentence of a level gets its average from the stored speeds, so the store above
    // must come first. The sum is then cleared for the next level.
    if (place && place->NumberInLevel == SentencesPerRunLevel) {
        r.levelAverage = calcolaMediaLevel(modClavo.CurrentLevel);
        ctx.LevelScoreSum = 0;
    } else {
        ctx.LevelScoreSum += r.score;
        // How many sentences of the level are done. Sentence 8 in level 2 gives 8 - 5 = 3, so
        // scores of 70, 80 and 81 show 231 / 3 = 77. The division drops any remainder.
        const int k = ctx.SentenceNumber - (modClavo.CurrentLevel - 1) * SentencesPerRunLevel;
        r.levelAverage = k > 0 ? ctx.LevelScoreSum / k : 0;
    }
    r.levelAverageText = QString::number(r.levelAverage);

    int praise = 0;
    // The draw is from 1 to PraiseCount and is shifted to an index from 0. Scores without a praise
    // word use up no random number; the threshold must match the one in ScoreMessage.
    if (r.score >= 41 && randomBetween)
        praise = randomBetween(1, PraiseCount) - 1;
    r.message = ScoreMessage(texts, r.score, r.speed, r.newBest, praise);

    r.band = ScoreIconIndex(r.score, modClavo.LevelCategory);
    r.iconResource = ScoreIconResource(r.band);

    // The flag holds for one scored sentence and has to be set again for another.
    ctx.NoRecordThisSentence = false;
    return r;
}

}  // namespace scoring
