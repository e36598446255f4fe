/*
 * Turns a run's sentence speeds and counters into result figures, and formats numbers, shares and
 * dates for the reports. SummariseResults first settles how many levels count, has SummariseLevel
 * build a block for each, then derives the totals from those blocks, so rounding done inside a
 * level carries into the overall score. The formatters are independent of that path and keep no
 * state: FormatNumber scales a double to a whole number before splitting off decimals, while
 * FormatShare stays in integers throughout.
 */
#include "results/resultssummary.h"

#include <cmath>

#include "app/modclavo.h"
#include "common/sentencefile.h"
#include "results/verdicts.h"

int ResultsSentenceScore(float speed, float levelRatio)
{
    // A speed of 2.5 with a ratio of 0.25 gives 62.5, so the score is 62. The product is tested as
    // a double because converting NaN, infinity or an out-of-range value to int is undefined; an
    // infinite product therefore scores 0, not 100.
    const double raw = std::floor(double(speed) * double(levelRatio) * 100.0);
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    if (raw >= 100)
        return 100;
    return int(raw);
}

int RoundNoDecimals(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::round(value);  // half away from zero
    // The limits are checked before the cast, which is undefined for a double outside the range of
    // int.
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return int(-2147483647 - 1);
    return int(r);
}

LevelResult SummariseLevel(const RunSpeeds& speeds, float levelRatio, int firstSentence)
{
    LevelResult lv;
    lv.firstSentence = firstSentence;
    // Integer division maps the first sentence to its level: 1 gives 1, 6 gives (6 - 1) / 5 + 1 =
    // 2, and 11 gives 3.
    lv.level = (firstSentence - 1) / SentencesPerRunLevel + 1;
    float speedSum = 0;
    int scoreSum = 0;
    for (int n = 0; n < SentencesPerRunLevel; ++n) {
        const int i = firstSentence + n;
        // speeds is indexed by the sentence number itself. A number that IsRunSentence rejects
        // counts as speed 0 instead of being read from the array.
        const float s = IsRunSentence(i) ? speeds[std::size_t(i)] : 0.0f;
        SentenceResult& row = lv.sentences[std::size_t(n)];
        row.number = n + 1;
        row.speed = s;
        row.perMinute = RoundNoDecimals(double(s * 60.0f));
        row.score = ResultsSentenceScore(s, levelRatio);
        speedSum += s;
        scoreSum += row.score;
    }
    // Always divided by the full number of sentences, so one with speed 0 lowers the average.
    lv.averageSpeed = speedSum / float(SentencesPerRunLevel);
    // Taken from the unrounded mean speed, so it can differ from the mean of the rounded perMinute
    // rows.
    lv.averagePerMinute = RoundNoDecimals(double(lv.averageSpeed * 60.0f));
    // Scores adding up to 312 give 62.4 and so 62; 313 gives 62.6 and so 63.
    lv.averageScore = int(std::nearbyint(double(scoreSum) / SentencesPerRunLevel));  // half to even
    lv.symbolIndex = IndiceSimbolo(lv.averageScore);
    return lv;
}

int LevelsShown(int currentLevel)
{
    // A number above the last level also falls back to 1, not to the highest level. The result is
    // at least 1, which SummariseResults needs because it divides by it.
    return (currentLevel > 1 && currentLevel <= sentencefile::LevelCount) ? currentLevel : 1;
}

ResultsSummary SummariseResults(const RunSpeeds& speeds, float levelRatio, int currentLevel, int totalErrors,
                                int totalKeystrokes)
{
    ResultsSummary sum;
    sum.levelsShown = LevelsShown(currentLevel);
    for (int level = 1; level <= sum.levelsShown; ++level) {
        LevelResult lv = SummariseLevel(speeds, levelRatio, (level - 1) * SentencesPerRunLevel + 1);
        sum.averageSpeedSum += lv.averageSpeed;
        sum.averageScoreSum += lv.averageScore;
        sum.levels.push_back(lv);
    }
    sum.overallPerMinute = RoundNoDecimals(double(sum.averageSpeedSum * 60.0f / float(sum.levelsShown)));
    // Level averages of 62 and 71 add up to 133, and 133 / 2 gives 66.
    sum.overallScore = sum.averageScoreSum / sum.levelsShown;  // both non-negative: floor
    sum.overallSymbolIndex = IndiceSimbolo(sum.overallScore);
    sum.totalErrors = totalErrors;
    sum.totalKeystrokes = totalKeystrokes;
    // With no keystrokes the divisor becomes 1, which avoids a division by zero and makes
    // errorRatio equal to totalErrors.
    sum.ratioKeystrokes = totalKeystrokes == 0 ? 1 : totalKeystrokes;
    sum.errorRatio = double(totalErrors) / double(sum.ratioKeystrokes);
    return sum;
}

ResultsSummary SummariseResults(const ModClavo& state)
{
    return SummariseResults(state.SentenceSpeeds, state.LevelRatio, state.CurrentLevel, state.TotalErrors,
                            state.TotalKeystrokes);
}

namespace {

// |value| * 10^(scaleDigits) rounded half away from zero, written with `decimals` decimals.
QString formatScaled(double value, int scaleDigits, int decimals, QChar decimalPoint)
{
    if (!std::isfinite(value))
        value = 0;
    if (decimals < 0)
        decimals = 0;
    const double units = std::round(std::fabs(value) * std::pow(10.0, scaleDigits));
    // Up to this bound a double still holds each whole number exactly and the cast to long long
    // fits. Anything larger is written as a bare "0", without decimals.
    if (units > 9.0e15)
        return QStringLiteral("0");
    const auto n = static_cast<long long>(units);
    long long divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    QString out;
    // The sign depends on the rounded number, so -0.04 with one decimal becomes "0.0" and not
    // "-0.0".
    if (value < 0 && n != 0)
        out += QLatin1Char('-');
    out += QString::number(n / divisor);
    // The remainder is padded with zeros to the full width: 2.05 with two decimals gives n = 205,
    // split into 2 and "05". Without the padding it would read 2.5.
    if (decimals > 0)
        out += decimalPoint + QStringLiteral("%1").arg(n % divisor, decimals, 10, QLatin1Char('0'));
    return out;
}

// The locale's long time format with its zone name ("t", "tt" ...) taken out.
QString timeFormatWithoutZone(const QLocale& locale)
{
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : f) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // A t inside quotes is literal text of the format and stays; the quotes are copied too, so
        // the result is still a valid format. The trim at the end removes the blank left where a
        // trailing zone name stood.
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

}  // namespace

QString FormatNumber(double value, int decimals, QChar decimalPoint)
{
    return formatScaled(value, decimals, decimals, decimalPoint);
}

long long ShareTenths(int part, int whole)
{
    if (whole <= 0)
        return 0;
    // Half a tenth up: (1000 * part / whole + 1/2) with the division done last.
    const long long size = part < 0 ? -static_cast<long long>(part) : part;
    // Adding whole before dividing by twice whole rounds to nearest: 1 of 3 gives (2000 + 3) / 6 =
    // 333. The sign is put back afterwards because this rounding only works on a non-negative
    // size. The 64-bit type keeps 2000 * size from overflowing for any int.
    const long long tenths = (2000 * size + whole) / (2 * static_cast<long long>(whole));
    return part < 0 ? -tenths : tenths;
}

QString FormatShare(int part, int whole, QChar decimalPoint)
{
    const long long tenths = ShareTenths(part, whole);
    const long long size = tenths < 0 ? -tenths : tenths;
    // The sign is written separately because -3 tenths divided by 10 is 0, which would lose the
    // minus of "-0.3%".
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(size / 10) + decimalPoint +
           QString::number(size % 10) + QLatin1Char('%');
}

QChar SystemDecimalPoint()
{
    const QString dp = QLocale::system().decimalPoint();
    // Falls back to a point when the locale reports no separator, and takes only the first
    // character of a longer one.
    return dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
}

QString ReportDateTime(const QDateTime& when, const QLocale& locale, bool timeInParentheses)
{
    // The order of the date parts is fixed here and only the names follow the locale, whereas the
    // time follows the locale's own pattern.
    const QString date = locale.toString(when.date(), QStringLiteral("dddd, dd MMMM yyyy"));
    const QString time = locale.toString(when.time(), timeFormatWithoutZone(locale));
    return timeInParentheses ? date + QStringLiteral(" (") + time + QLatin1Char(')')
                             : date + QStringLiteral(" - ") + time;
}

QString ReportLongDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}
