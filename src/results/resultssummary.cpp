#include "results/resultssummary.h"

#include <cmath>

#include "app/modclavo.h"
#include "results/verdicts.h"

int ResultsSentenceScore(float speed, float levelRatio)
{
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
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return int(-2147483647 - 1);
    return int(r);
}

LevelResult SummariseLevel(const std::array<float, 16>& speeds, float levelRatio, int firstSentence)
{
    LevelResult lv;
    lv.firstSentence = firstSentence;
    lv.level = (firstSentence - 1) / 5 + 1;
    float speedSum = 0;
    int scoreSum = 0;
    for (int n = 0; n < 5; ++n) {
        const int i = firstSentence + n;
        const float s = (i >= 1 && i <= 15) ? speeds[std::size_t(i)] : 0.0f;
        SentenceResult& row = lv.sentences[std::size_t(n)];
        row.number = n + 1;
        row.speed = s;
        row.perMinute = RoundNoDecimals(double(s * 60.0f));
        row.score = ResultsSentenceScore(s, levelRatio);
        speedSum += s;
        scoreSum += row.score;
    }
    lv.averageSpeed = speedSum / 5.0f;
    lv.averagePerMinute = RoundNoDecimals(double(lv.averageSpeed * 60.0f));
    lv.averageScore = int(std::nearbyint(double(scoreSum) / 5.0));  // half to even
    lv.symbolIndex = IndiceSimbolo(lv.averageScore);
    return lv;
}

int LevelsShown(int currentLevel)
{
    return (currentLevel == 2 || currentLevel == 3) ? currentLevel : 1;
}

ResultsSummary SummariseResults(const std::array<float, 16>& speeds, float levelRatio, int currentLevel,
                                int totalErrors, int totalKeystrokes)
{
    ResultsSummary sum;
    sum.levelsShown = LevelsShown(currentLevel);
    for (int level = 1; level <= sum.levelsShown; ++level) {
        LevelResult lv = SummariseLevel(speeds, levelRatio, level * 5 - 4);
        sum.averageSpeedSum += lv.averageSpeed;
        sum.averageScoreSum += lv.averageScore;
        sum.levels.push_back(lv);
    }
    sum.overallPerMinute = RoundNoDecimals(double(sum.averageSpeedSum * 60.0f / float(sum.levelsShown)));
    sum.overallScore = sum.averageScoreSum / sum.levelsShown;  // both non-negative: floor
    sum.overallSymbolIndex = IndiceSimbolo(sum.overallScore);
    sum.totalErrors = totalErrors;
    sum.totalKeystrokes = totalKeystrokes;
    sum.ratioKeystrokes = totalKeystrokes == 0 ? 1 : totalKeystrokes;
    sum.errorRatio = double(totalErrors) / double(sum.ratioKeystrokes);
    return sum;
}

ResultsSummary SummariseResults(const ModClavo& state)
{
    return SummariseResults(state.SentenceSpeeds, state.LevelRatio, state.CurrentLevel, state.TotalErrors,
                            state.TotalKeystrokes);
}

QString FormatPercent(double ratio, QChar decimalPoint)
{
    if (!std::isfinite(ratio))
        ratio = 0;
    // One decimal, rounded half away from zero, with no locale involved.
    const double tenths = std::round(std::fabs(ratio) * 1000.0);
    const long long whole = static_cast<long long>(tenths) / 10;
    const long long decimal = static_cast<long long>(tenths) % 10;
    QString out;
    if (ratio < 0 && tenths != 0)
        out += QLatin1Char('-');
    out += QString::number(whole) + decimalPoint + QString::number(decimal) + QLatin1Char('%');
    return out;
}
