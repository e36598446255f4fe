/*
 * Turns stored practice material into text to type, along two separate paths. For a sentence, the
 * stored value is trimmed, split into one or two lines, and each line is fitted to the display and
 * then passed through the key filter. For a text file, the bytes are read under a size limit,
 * decoded and joined into one line, without the key filter. LoadTextExercise is the function that
 * changes shared state in modClavo; the others hand their result back.
 */
#include "lessons/readsentence.h"

#include <QFile>
#include <QStringDecoder>

#include "app/modclavo.h"
#include "common/cp1252.h"
#include "common/fileutil.h"
#include "common/sentencefile.h"
#include "lessons/keytable.h"
#include "lessons/practicerun.h"
#include "lessons/sentencesources.h"

QString FitSentenceToWidth(const QString& line, const DisplayWidth& display)
{
    QString s = line;
    if (display.measure)
        while (!s.isEmpty() && display.measure(s) > display.maxWidth)
            s.chop(1);
    // The next test sees the length left here: "a" becomes "aa" and then "aaaa", while "ab" skips
    // this step and becomes "abab". Doubling an empty line adds nothing.
    if (s.size() < 2)
        s += s;
    if (s.size() < 3)
        s += s;
    return s;
}

QString KeepTypeableCharacters(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line)
        if (FindKeyEntry(c) >= 0)
            out += c;
    return out;
}

QString ReadSentence(const QString& file, int level, int number, const DisplayWidth& display)
{
    if (file.isEmpty())
        return {};
    const QString s = sentencefile::ReadSentenceValue(file, level, number).trimmed();
    if (s.isEmpty())
        return {};
    const sentencefile::SentenceLines lines = sentencefile::SplitSentence(s);
    if (!lines.twoLines)
        return KeepTypeableCharacters(FitSentenceToWidth(s, display));
    const QString line1 = KeepTypeableCharacters(FitSentenceToWidth(lines.line1.trimmed(), display));
    const QString line2 = KeepTypeableCharacters(FitSentenceToWidth(lines.line2.trimmed(), display));
    // Two empty lines are no sentence, not a text of one line break.
    if (line1.isEmpty() && line2.isEmpty())
        return {};
    return line1 + QStringLiteral("\r\n") + line2;
}

QString DecodeTextFile(const QByteArray& bytes)
{
    // Stateless: a sequence left unfinished at the end of the file is an error, not kept back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // The flag says something only after decode has run. A single bad sequence sends the whole
    // file to the fallback, so the two encodings are not mixed in one text.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            return text.mid(1);
        return text;
    }
    return cp1252::decode(bytes);
}

QString JoinTextLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // Looks at the output, so blank lines collapse too: "ab", an empty line and "cd" give
            // "ab cd". Blanks that begin a line are kept as they are.
            if (!out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

TextFileRead ReadTextExercise(const QString& path, QString* text)
{
    // A file of exactly the limit is already too long, which matches the >= test below.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, sources::TextFileSizeLimit - 1);
    if (!bytes) {
        // Grown beyond the limit since it was listed, or while it was read.
        const std::optional<FileStamp> stamp = StampOfRegularFile(path);
        return stamp && stamp->size >= sources::TextFileSizeLimit ? TextFileRead::TooLong : TextFileRead::Unreadable;
    }
    const QString joined = JoinTextLines(DecodeTextFile(*bytes));
    // A text of blanks only has nothing to type.
    if (joined.isEmpty())
        return TextFileRead::Empty;
    *text = joined;
    return TextFileRead::Ok;
}

bool LoadTextExercise(ClavoVars& v, const std::function<void(const QString& path, TextFileRead why)>& reportFailure)
{
    QString text;
    const TextFileRead read = ReadTextExercise(modClavo.ExerciseFile, &text);
    if (read == TextFileRead::Ok) {
        modClavo.PracticeText = text;
        return true;
    }
    // Copied before the clear, because the callback needs the path. The state is reset before the
    // callback runs, so it already sees the exercise as gone.
    const QString path = modClavo.ExerciseFile;
    modClavo.ExerciseFile.clear();
    modClavo.TextFileExercise = false;
    v.ReturnToWelcome = true;
    if (reportFailure)
        reportFailure(path, read);
    return false;
}
