/*
 * Maps scores to picture indexes and icon numbers, and error counts to verdict words. An error
 * count becomes a percentage, the percentage a grade letter by the bounds of the mode, and the
 * letter a word from the caller's array.
 */
#include "results/verdicts.h"

#include <cmath>

// Expert picture 2 is 420 + 5 + 2 = 427; a category other than 1 uses the beginner set. The index
// is not checked.
int JudgementIcon(int levelCategory, int index)
{
    const int offset = levelCategory == 1 ? JudgementIconsPerSet : 0;
    return JudgementIconFirst + offset + index;
}

int IndiceSimbolo(int score)
{
    if (score <= 20)
        return 0;
    if (score <= 40)
        return 1;
    if (score <= 60)
        return 2;
    if (score <= 80)
        return 3;
    return 4;
}

ErrorBounds ErrorRatioBounds(bool expertMode)
{
    if (expertMode)
        return ErrorBounds{0.5f, 0.75f, 1.0f};
    return ErrorBounds{2.0f, 3.0f, 4.0f};
}

// 3 errors in 200 keystrokes are 1.5 percent: 'O' for a beginner, but 'I' for an expert, whose
// last bound is 1.
QChar ErrorGrade(int keystrokes, int errors, bool expertMode)
{
    if (keystrokes < 1)
        return {};
    const ErrorBounds b = ErrorRatioBounds(expertMode);
    const float p = float(double(errors) / double(keystrokes) * 100.0);
    if (p <= b.bound1)
        return QLatin1Char('O');
    if (p <= b.bound2)
        return QLatin1Char('B');
    if (p <= b.bound3)
        return QLatin1Char('S');
    return QLatin1Char('I');
}

QString VerdictWord(QChar grade, const std::array<QString, 4>& verdictWords)
{
    switch (grade.unicode()) {
    case 'O':
        return verdictWords[0];
    case 'B':
        return verdictWords[1];
    case 'S':
        return verdictWords[2];
    case 'I':
        return verdictWords[3];
    default:
        return {};
    }
}

QString GiudizioErrori(int keystrokes, int errors, bool expertMode, const std::array<QString, 4>& verdictWords)
{
    return VerdictWord(ErrorGrade(keystrokes, errors, expertMode), verdictWords);
}

QString FormatScore(int score)
{
    return QString::number(score);
}

// Without a measure function, or with a width that is not finite, the result is 0.
int LarghezzaPunteggio(int score, const std::function<double(const QString&)>& measure)
{
    if (!measure)
        return 0;
    const double w = measure(FormatScore(score));
    if (!std::isfinite(w))
        return 0;
    return int(std::nearbyint(w));
}
