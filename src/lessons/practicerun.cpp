/*
 * Moves a practice run forward one sentence at a time. NextSentence counts the sentence, has the
 * host show the results at the end of a level, derives the level from the count, draws an unused
 * built-in number and turns it into a text from the exercise file or, failing that, the built-in
 * set. ClavoVars holds the counter and the drawn numbers, modClavo the totals, speeds and current
 * text, so starting over resets values in both.
 */
#include "lessons/practicerun.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "app/modclavo.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"
#include "lessons/builtinsentences.h"

PracticeRandom& practiceRandom()
{
    static PracticeRandom rng(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    return rng;
}

int RandomBetween(int low, int high)
{
    return RandomBetween(practiceRandom(), low, high);
}

std::optional<SentenceLevel> LevelOfSentence(int n)
{
    if (!IsRunSentence(n))
        return std::nullopt;
    static constexpr std::uint32_t bright[sentencefile::LevelCount] = {0x00FF00, 0x00FFFF, 0x0000FF};
    SentenceLevel l;
    // With five sentences a level, sentence 7 gives level 6 / 5 + 1 = 2, number 7 - 5 = 2, mark
    // index 3 + 2 - 1 = 4 and picture 302.
    l.Level = (n - 1) / SentencesPerRunLevel + 1;
    l.NumberInLevel = n - (l.Level - 1) * SentencesPerRunLevel;
    l.TopBuiltIn = l.Level * sentencefile::MaxSentencesPerLevel;
    l.LevelMarkIndex = sentencefile::LevelCount + l.Level - 1;
    l.MarkColour = bright[l.Level - 1];
    l.Bitmap = 300 + l.Level;
    return l;
}

LevelSettings LevelSettingsFor(int category)
{
    LevelSettings s;
    if (category == LevelBeginner) {
        s.LevelCategory = 0;
        s.ExpertMode = false;
        s.LevelRatio = 0.4f;
        s.LevelNameMessage = MessageBeginner;
        s.MarkerColour = 0xFF0000;
        s.MediaIcon0 = 424;
        s.MediaIcon1 = 420;
    } else {
        // Keeps the number given, so 2 stays 2 although it gets the expert settings.
        s.LevelCategory = category;
        s.ExpertMode = true;
        s.LevelRatio = 0.2f;
        s.LevelNameMessage = MessageExpert;
        s.MarkerColour = 0x0000FF;
        s.MediaIcon0 = 429;
        s.MediaIcon1 = 425;
    }
    return s;
}

LevelSettings SetLevel(int category, const std::array<QString, MessageCount>& messageTable)
{
    const LevelSettings s = LevelSettingsFor(category);
    modClavo.LevelCategory = s.LevelCategory;
    modClavo.LevelName = messageTable[static_cast<std::size_t>(s.LevelNameMessage)];
    modClavo.LevelRatio = s.LevelRatio;
    modClavo.ExpertMode = s.ExpertMode;
    return s;
}

int DrawBuiltInNumber(PerRunSentence<int>& used, int sentenceNumber, int topBuiltIn, PracticeRandom& rng)
{
    // A level takes fewer numbers than its range holds, and the other levels' entries lie outside
    // the range, so a free number always exists; guard against a corrupt table all the same.
    constexpr int range = sentencefile::MaxSentencesPerLevel;
    // Both ends belong to the range. For level 2 this is MaxSentencesPerLevel + 1, one past the
    // top of level 1, so the levels' ranges do not overlap.
    const int low = topBuiltIn - (range - 1);
    // Starts at entry 1, because sentences count from 1 and entry 0 belongs to none.
    const auto isUsed = [&](int c) { return std::find(used.begin() + 1, used.end(), c) != used.end(); };
    int candidate = 0;
    bool anyFree = false;
    for (int c = low; c <= topBuiltIn && !anyFree; ++c)
        anyFree = !isUsed(c);
    // Repeats until the number is free; with none free it ends after one draw instead of looping
    // for ever. The clamp holds the edge: r = 1 would give topBuiltIn + 1.
    do {
        const double r = rng.Next();
        candidate = std::clamp(static_cast<int>(std::floor(r * range + low)), low, topBuiltIn);
    } while (anyFree && isUsed(candidate));
    if (IsRunSentence(sentenceNumber))
        used[static_cast<std::size_t>(sentenceNumber)] = candidate;
    return candidate;
}

int SentenceFileKey(bool levelHasSixth, int candidate, int level, int sentenceNumber)
{
    // With a sixth sentence, the lowest number of a level's range becomes key 1. Without one,
    // sentence 7 of the run, in level 2, reads key 7 - 5 = 2.
    return levelHasSixth ? candidate - (level - 1) * sentencefile::MaxSentencesPerLevel
                         : sentenceNumber - (level - 1) * SentencesPerRunLevel;
}

QString CaptionSourceText(const QString& exerciseFile, const QString& builtInText)
{
    QString source = builtInText;
    if (!exerciseFile.isEmpty()) {
        QString name = exerciseFile;
        // The later of the two separators counts, so paths of either style work; with neither the
        // result is -1 and the name stays whole.
        const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        if (slash >= 0)
            name = name.mid(slash + 1);
        source = QStringLiteral(" - ") + name;
    }
    // The limit includes the leading " - ", which leaves 27 characters of a file name.
    return source.left(30);
}

QString SentenceCaption(const QString& sourceText, const QString& levelText, int numberInLevel)
{
    return ProductName + QLatin1Char(' ') + sourceText + QLatin1Char(' ') + levelText + QLatin1Char(' ') +
           QString::number(numberInLevel);
}

NextSentenceOutcome NextSentence(ClavoVars& v, PracticeRandom& rng, PracticeRunHost& host)
{
    NextSentenceOutcome out;
    // A restart from the menu: back to the welcome without counting a sentence, so that no
    // results window of the abandoned level opens.
    if (v.ReturnToWelcome) {
        out.Result = NextSentenceResult::ReturnToWelcome;
        return out;
    }
    if (modClavo.TextFileExercise) {
        host.LoadTextExercise();
        // LoadTextExercise may set the flag, so it is read again although it was false above.
        out.Result = v.ReturnToWelcome ? NextSentenceResult::ReturnToWelcome : NextSentenceResult::TextFile;
        return out;
    }

    v.TypingActive = true;
    // Counted before the checks below: 6 and 11 mean that level 1 or 2 has just ended, 16 that the
    // run has.
    ++v.SentenceNumber;

    // The first sentence of a later level: first the results of the level just finished.
    const std::optional<SentenceLevel> reached = LevelOfSentence(v.SentenceNumber);
    if (reached && reached->Level > 1 && reached->NumberInLevel == 1) {
        modClavo.ResultsReason = 1;
        if (host.ShowResults() != 0) {
            out.Result = NextSentenceResult::EndProgram;
            return out;
        }
    } else if (v.SentenceNumber > SentencesPerRun) {
        modClavo.ResultsReason = 2;
        const int answer = host.ShowResults();
        // Comes before the test of the answer, so the bookmark is saved even when the user ends
        // the program.
        if (v.CourseMode)
            host.SaveCourseBookmark();
        if (answer != 0) {
            out.Result = NextSentenceResult::EndProgram;
            return out;
        }
        // Cleared after ShowResults, so the finished run's totals and speeds are still in place
        // while the results are open.
        v.SentenceNumber = 1;
        modClavo.CurrentLevel = 1;
        modClavo.TotalErrors = 0;
        modClavo.TotalKeystrokes = 0;
        v.UsedSentences.fill(0);
        modClavo.SentenceSpeeds.fill(0);
        out.NewRun = true;
        if (v.CommandLine.isEmpty() && !host.FileListEmpty()) {
            // Until ResetRunForWelcome clears this flag, further calls of NextSentence return at
            // once.
            v.ReturnToWelcome = true;
            v.SentenceNumber = 0;
            out.Result = NextSentenceResult::ReturnToWelcome;
            return out;
        }
    }

    // Holds a value because a count above 15 has been set back to 1 by now.
    const SentenceLevel level = *LevelOfSentence(v.SentenceNumber);
    out.Level = level;
    modClavo.CurrentLevel = level.Level;

    // Drawn even when an exercise file is in use, as the number may serve as its key and is the
    // fallback below.
    const int candidate = DrawBuiltInNumber(v.UsedSentences, v.SentenceNumber, level.TopBuiltIn, rng);
    out.Candidate = candidate;

    const QString file = modClavo.ExerciseFile;
    QString text;
    if (!file.isEmpty()) {
        const bool hasSixth = !host.ReadSentence(file, level.Level, 6).isEmpty();
        text =
            host.ReadSentence(file, level.Level, SentenceFileKey(hasSixth, candidate, level.Level, v.SentenceNumber));
    }
    // Also covers a file sentence that is missing or unreadable.
    if (text.isEmpty())
        text = BuiltInSentence(candidate);
    modClavo.PracticeText = text;
    out.Result = NextSentenceResult::Sentence;
    return out;
}

void ResetRunForWelcome(ClavoVars& v)
{
    v.ReturnToWelcome = false;
    // A command-line exercise stays in force for the whole run of the program. Only when its
    // file could not be read (ExerciseFile emptied) is it dropped, text-file mode included, so
    // that a following start never reads an empty file name.
    if (v.CommandLine.isEmpty() || modClavo.ExerciseFile.isEmpty()) {
        modClavo.ExerciseFile.clear();
        v.CommandLine.clear();
        v.TextFileFromCommandLine = false;
        modClavo.TextFileExercise = false;
    }
    modClavo.TotalErrors = 0;
    modClavo.TotalKeystrokes = 0;
    v.SentenceNumber = 0;
    v.LevelScoreSum = 0;
    // No report may show an abandoned run's speeds.
    modClavo.SentenceSpeeds.fill(0);
}
