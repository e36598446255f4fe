/*
 * Stateless rules that measure, clean and check typed sentences and step through their positions.
 * FitToBox searches with the same test as FitsLineBox, and CleanInput and NeedsCleaning share one
 * classification of characters, so the answers of each pair agree. CheckSentence judges the two
 * lines together, because they are stored as one joined value.
 */
#include "editor/editorrules.h"

#include "common/cp1252.h"
#include "common/sentencefile.h"

namespace {

const QChar kBrokenBar(0x00A6);

enum class CharFate { Keep, Blank, Drop };

CharFate fateOf(QChar c)
{
    // Comes first because tabs and line breaks are control characters too, and the next test would
    // drop them instead of leaving a blank between words.
    if (c == QChar('\t') || c == QChar('\n') || c == QChar('\r'))
        return CharFate::Blank;
    if (c.category() == QChar::Other_Control || cp1252::codeOf(c) < 0)
        return CharFate::Drop;
    return CharFate::Keep;
}

}  // namespace

bool FitsLineBox(const QString& text, const TextWidth& width, int boxWidth)
{
    // Without a measuring function every text counts as fitting.
    return !width || width(text) + kLineBoxMargin <= boxWidth;
}

QString FitToBox(const QString& text, const TextWidth& width, int boxWidth)
{
    if (FitsLineBox(text, width, boxWidth))
        return text;
    // Widths grow with the text: search the longest start that fits.
    qsizetype lo = 0;
    // The whole text has already failed, so the search starts one character shorter; if no start
    // fits, best stays 0 and the result is empty.
    qsizetype hi = text.size() - 1;
    qsizetype best = 0;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (FitsLineBox(text.left(mid), width, boxWidth)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return text.left(best);
}

QString CleanInput(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (fateOf(c)) {
        case CharFate::Keep:
            out.append(c);
            break;
        case CharFate::Blank:
            out.append(QChar(' '));
            // Skips the LF of a CR LF pair, so "a\r\nb" becomes "a b" with one blank.
            if (c == QChar('\r') && i + 1 < text.size() && text[i + 1] == QChar('\n'))
                ++i;
            break;
        case CharFate::Drop:
            break;
        }
    }
    return out;
}

bool NeedsCleaning(const QString& text)
{
    for (const QChar c : text)
        if (fateOf(c) != CharFate::Keep)
            return true;
    return false;
}

SaveCheck CheckSentence(const QString& line1, const QString& line2)
{
    const QString first = line1.trimmed();
    if (first.isEmpty())
        return SaveCheck::EmptyFirstLine;
    if (first.contains(sentencefile::SentenceSeparator) || (!line2.isEmpty() && first.endsWith(kBrokenBar)))
        return SaveCheck::BadSeparator;
    if (sentencefile::JoinSentence(line1, line2).size() > kMaxSentenceValue)
        return SaveCheck::TooLong;
    return SaveCheck::Ok;
}

Step NextPosition(PanelPosition p, int perLevel)
{
    // With perLevel 10, level 1 number 9 goes to number 10, then to level 2 number 1; level 3
    // number 10 stays where it is.
    if (p.number < perLevel)
        return {{p.level, p.number + 1}, StepEnd::None};
    if (p.level < sentencefile::LevelCount)
        return {{p.level + 1, 1}, StepEnd::None};
    return {p, StepEnd::LastLevel};
}
