/*
 * Works out the next background theme and the text of the pause box from its arguments alone, with
 * no shared state; PauseMessage estimates the minutes just for a text file.
 */
#include "lessons/menucommands.h"

#include <algorithm>
#include <cmath>

namespace menucommands {

int NextColorTheme(int theme)
{
    const int next = theme + 1;
    return next > LastTheme ? 0 : next;
}

QString PauseMinutesText(const QString& practiceText, int totalKeystrokes)
{
    // Code points, so that a character outside the BMP counts once.
    qsizetype chars = 0;
    for (qsizetype i = 0; i < practiceText.size(); ++i)
        if (!practiceText.at(i).isLowSurrogate())
            ++chars;
    const qsizetype remaining = std::max<qsizetype>(0, chars - std::max(0, totalKeystrokes));
    // In the default rounding mode 650 characters left are 2.5 minutes and give 2, while 910 are
    // 3.5 and give 4. With 130 left, 0.5 rounds to 0 and shows as "< 1".
    const double minutes = std::nearbyint(double(remaining) / PauseCharsPerMinute);
    if (minutes < 1)
        return QStringLiteral("< 1");
    return QString::number(qint64(minutes));
}

QString PauseMessage(bool textFile, const QString& practiceText, int totalKeystrokes, const QString& msg39,
                     const QString& msg36, const QString& msg38)
{
    if (!textFile)
        return msg38;
    return msg39 + QLatin1Char(' ') + PauseMinutesText(practiceText, totalKeystrokes) + QLatin1Char(' ') + msg36 +
           QLatin1Char('\n') + msg38;
}

}  // namespace menucommands
