/*
 * Tests the judging of keystrokes without a window. A sentence is started, keys are passed in one
 * at a time, and each returned KeyVerdict is checked along with the judge's own fields and the
 * running totals in modClavo. The fixture plays the window's part: it keeps the box text, applies
 * the changes a verdict orders and hands the text back with the next key. After the last key the
 * judge stays in an ending state until endingDone is called. A separate table test covers the
 * symbol for the error ratio.
 */
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "app/sound.h"
#include "lessons/keyboardmodel.h"
#include "lessons/keystrokejudge.h"
#include "lessons/keytable.h"
#include "lessons/scoring.h"

namespace {

const QChar Enter(13);
const QChar Backspace(8);
const QChar Escape(27);

// Holds a judge wired to a clock and a keyboard model that the tests can set. Sentence counters
// belong to the judge, while totals are kept in modClavo and outlive a sentence.
class JudgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        BuildKeyTable(SwissGerman);
        modClavo.SoundOn = true;
        keyboard.HighlightKeys = true;
    }

    // Text and mode are put into modClavo before startSentence, which takes them from there. The
    // box is emptied too, as its old content would otherwise be passed on with the first key.
    void start(const QString& text, bool textFile = false)
    {
        modClavo.PracticeText = text;
        modClavo.TextFileExercise = textFile;
        box.clear();
        startInfo = judge.startSentence();
    }

    // Types one key and applies the verdict's box text, as the window does.
    KeyVerdict type(QChar c)
    {
        KeyVerdict v = judge.keyPress(c, box);
        if (v.boxTextChanged)
            box = v.boxText;
        return v;
    }

    // Discards the verdicts, so it suits only keys whose effect is checked later through the box,
    // the judge or the totals.
    void typeAll(const QString& s)
    {
        for (QChar c : s)
            type(c);
    }

    qint64 now = 1000000;
    // The clock reads the member now instead of real time, so a test moves time on by adding to
    // it. Clock and keyboard are declared before the judge, which receives their addresses.
    SentenceClock clock{[this] { return now; }};
    KeyboardModel keyboard;
    KeystrokeJudge judge{&clock, &keyboard};
    QString box;
    CursorStart startInfo;
};

// Positions count from 1. Starting a sentence only announces the first key; the clock waits for an
// accepted key, so time spent reading is not measured.
TEST_F(JudgeTest, StartPutsTheCursorOnTheFirstCharacterWithoutStartingTheClock)
{
    start(QStringLiteral("abc"));
    EXPECT_EQ(judge.CharPosition, 1);
    EXPECT_EQ(judge.ExpectedChar, QStringLiteral("a"));
    EXPECT_TRUE(startInfo.showNextKey);
    EXPECT_EQ(startInfo.nextChar, QStringLiteral("a"));
    EXPECT_EQ(startInfo.nextPosition, 1);
    EXPECT_FALSE(clock.running());
    EXPECT_FALSE(judge.SentenceDone);
}

TEST_F(JudgeTest, RightKeyIsAcceptedCountedAndStartsTheClock)
{
    start(QStringLiteral("abc"));
    const KeyVerdict v = type(QLatin1Char('a'));
    EXPECT_TRUE(v.accepted);
    EXPECT_EQ(v.sound, SoundHit);
    EXPECT_EQ(box, QStringLiteral("a"));
    EXPECT_TRUE(v.clockStarted);
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.SentenceStart(), now);
    EXPECT_EQ(judge.SentenceHits, 1);
    EXPECT_EQ(modClavo.TotalKeystrokes, 1);
    EXPECT_TRUE(v.hitsChanged);
    // Sentence hits come first, then the total over all sentences. Both are 1 here because nothing
    // was typed before.
    EXPECT_EQ(v.hitsText, QStringLiteral("1/1"));
    EXPECT_TRUE(v.showNextKey);
    EXPECT_EQ(v.nextChar, QStringLiteral("b"));
    EXPECT_EQ(v.nextPosition, 2);
    EXPECT_TRUE(v.errorRatioChanged);
    EXPECT_EQ(v.errorSymbol.caption, QLatin1Char('B'));
    EXPECT_FALSE(v.flashBox);

    // Only the first accepted key starts the clock.
    now += 5000;
    EXPECT_FALSE(type(QLatin1Char('b')).clockStarted);
    // The second key arrives at 1005000, but the start must still be 1000000.
    EXPECT_EQ(clock.SentenceStart(), now - 5000);
}

// Until the clock runs, a wrong key gives the sound, flash and key mark but leaves both error
// counters at 0 and the position at 1.
TEST_F(JudgeTest, WrongKeyBeforeTheClockIsSignalledButNotCounted)
{
    start(QStringLiteral("abc"));
    const KeyVerdict v = type(QLatin1Char('x'));
    EXPECT_FALSE(v.accepted);
    EXPECT_FALSE(v.boxTextChanged);
    EXPECT_EQ(box, QString());
    EXPECT_EQ(v.sound, SoundWrongKey);
    EXPECT_TRUE(v.flashBox);
    ASSERT_EQ(v.wrongKeyMark, WrongKeyMark::Show);
    // The mark is placed by physical key, so the expected value is looked up in the key table from
    // the character typed.
    EXPECT_EQ(v.wrongKeyIndex, modClavo.KeyIndex[static_cast<size_t>(FindKeyEntry(QLatin1Char('x')))]);
    EXPECT_TRUE(v.capsLockOff);
    EXPECT_FALSE(v.errorsChanged);
    EXPECT_EQ(modClavo.TotalErrors, 0);
    EXPECT_EQ(judge.SentenceErrors, 0);
    EXPECT_EQ(judge.CharPosition, 1);
}

TEST_F(JudgeTest, WrongKeyWithTheClockRunningIsCounted)
{
    start(QStringLiteral("abc"));
    type(QLatin1Char('a'));
    // The separator is read when the counter text is built, so a change in the middle of a
    // sentence shows in the next verdict.
    judge.CounterSeparator = QStringLiteral(" / ");
    const KeyVerdict v = type(QLatin1Char('x'));
    EXPECT_FALSE(v.accepted);
    EXPECT_EQ(box, QStringLiteral("a"));
    EXPECT_EQ(judge.SentenceErrors, 1);
    EXPECT_EQ(modClavo.TotalErrors, 1);
    EXPECT_TRUE(v.errorsChanged);
    EXPECT_EQ(v.errorsText, QStringLiteral("1 / 1"));
    EXPECT_TRUE(v.errorRatioChanged);
    EXPECT_EQ(v.errorSymbol.caption, QLatin1Char('D'));  // 1 error in 1 keystroke
    EXPECT_EQ(judge.ExpectedChar, QStringLiteral("b"));
}

// Capital typed for small (and the other way round), by category and highlighting.
struct CaseRow {
    // Becomes the test's name, so it must be unique and contain only characters that are valid in
    // one.
    const char* name;
    bool expert;
    bool highlight;
    char typed;
    char expected;
    // Show marks the key that was hit, Hide removes an earlier mark and Unchanged leaves the
    // display as it is.
    WrongKeyMark mark;
    bool flash;
};

class WrongCaseTest : public JudgeTest, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(WrongCaseTest, MarkAndFlash)
{
    const CaseRow& r = GetParam();
    modClavo.ExpertMode = r.expert;
    keyboard.HighlightKeys = r.highlight;
    // The leading q is typed correctly first to start the clock; otherwise the wrong key would not
    // be counted. For an expected a the sentence is "qaz".
    start(QStringLiteral("q") + QLatin1Char(r.expected) + QStringLiteral("z"));
    type(QLatin1Char('q'));
    const KeyVerdict v = type(QLatin1Char(r.typed));
    EXPECT_FALSE(v.accepted);
    EXPECT_EQ(v.sound, SoundWrongKey);
    EXPECT_EQ(v.wrongKeyMark, r.mark);
    EXPECT_EQ(v.flashBox, r.flash);
    EXPECT_EQ(modClavo.TotalErrors, 1);  // counted: the clock runs
}

// With highlighting on, a beginner who hits the right letter in the wrong case gets neither mark
// nor flash, since the key itself was right. In expert mode or without highlighting the mark is
// left alone and the box flashes for either kind of mistake.
INSTANTIATE_TEST_SUITE_P(
    Rows, WrongCaseTest,
    ::testing::Values(CaseRow{"beginnerCapital", false, true, 'A', 'a', WrongKeyMark::Hide, false},
                      CaseRow{"beginnerSmall", false, true, 'a', 'A', WrongKeyMark::Hide, false},
                      CaseRow{"beginnerOtherLetter", false, true, 'x', 'a', WrongKeyMark::Show, true},
                      CaseRow{"expertCapital", true, true, 'A', 'a', WrongKeyMark::Unchanged, true},
                      CaseRow{"expertOtherLetter", true, true, 'x', 'a', WrongKeyMark::Unchanged, true},
                      CaseRow{"noHighlightCapital", false, false, 'A', 'a', WrongKeyMark::Unchanged, true},
                      CaseRow{"noHighlightOther", false, false, 'x', 'a', WrongKeyMark::Unchanged, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The character has no entry in the key table, so there is no key to mark. Sound and flash do not
// depend on the table and still come.
TEST_F(JudgeTest, WrongKeyOutsideTheKeyTableGetsNoMark)
{
    start(QStringLiteral("ab"));
    const KeyVerdict v = type(QChar(0x0100));  // not a Windows-1252 character
    EXPECT_EQ(v.wrongKeyMark, WrongKeyMark::Unchanged);
    EXPECT_TRUE(v.flashBox);
    EXPECT_EQ(v.sound, SoundWrongKey);
}

// An Enter before the clock runs is ignored altogether, without even a sound, unlike other wrong
// keys at that point.
TEST_F(JudgeTest, EnterBeforeTheFirstRightKeyDoesNothing)
{
    start(QStringLiteral("ab"));
    const KeyVerdict v = type(Enter);
    EXPECT_FALSE(v.accepted);
    EXPECT_EQ(v.sound, 0);
    EXPECT_FALSE(v.flashBox);
    EXPECT_EQ(v.wrongKeyMark, WrongKeyMark::Unchanged);
    EXPECT_FALSE(v.errorsChanged);
    // Once the clock runs, a wrong Enter is an ordinary wrong key.
    type(QLatin1Char('a'));
    const KeyVerdict w = type(Enter);
    EXPECT_EQ(w.sound, SoundWrongKey);
    EXPECT_TRUE(w.flashBox);
    EXPECT_EQ(modClavo.TotalErrors, 1);
}

// Backspace cannot take back a character: the box and the expected character stay the same, and an
// error is counted.
TEST_F(JudgeTest, BackspaceInASentenceIsAWrongKey)
{
    start(QStringLiteral("ab"));
    type(QLatin1Char('a'));
    const KeyVerdict v = type(Backspace);
    EXPECT_FALSE(v.accepted);
    EXPECT_EQ(box, QStringLiteral("a"));
    EXPECT_EQ(modClavo.TotalErrors, 1);
    EXPECT_EQ(judge.ExpectedChar, QStringLiteral("b"));
}

// The judge itself applies the sound setting and returns 0 for right and wrong keys alike.
TEST_F(JudgeTest, SoundsAreSilentWhileSoundIsOff)
{
    modClavo.SoundOn = false;
    start(QStringLiteral("ab"));
    EXPECT_EQ(type(QLatin1Char('x')).sound, 0);
    EXPECT_EQ(type(QLatin1Char('a')).sound, 0);
}

// Positions in this text are a 1, b 2, CR 3, LF 4, c 5 and d 6. The judge steps over the LF by
// itself, so one Enter serves for the whole line break.
TEST_F(JudgeTest, TwoLineSentenceTakesEnterAtTheBreakAndNeverExpectsTheLineFeed)
{
    start(QStringLiteral("ab\r\ncd"));
    typeAll(QStringLiteral("ab"));
    EXPECT_EQ(judge.ExpectedChar, QString(Enter));
    EXPECT_EQ(judge.CharPosition, 4);  // already past the CR, on the LF
    const KeyVerdict v = type(Enter);
    EXPECT_TRUE(v.accepted);
    EXPECT_TRUE(v.markerToSecondLine);
    EXPECT_EQ(v.nextChar, QStringLiteral("c"));
    EXPECT_EQ(v.nextPosition, 5);
    // Enter is accepted but adds nothing to the box, which therefore ends up holding "abcd"
    // without a line break.
    EXPECT_EQ(box, QStringLiteral("ab"));
    type(QLatin1Char('c'));
    const KeyVerdict last = type(QLatin1Char('d'));
    EXPECT_TRUE(last.sentenceFinished);
    // The last key reports sentenceFinished instead of accepted, although it is counted and its
    // character reaches the box. A caller has to check both flags.
    EXPECT_FALSE(last.accepted);
    EXPECT_EQ(box, QStringLiteral("abcd"));
    // Enter counts as a hit as well: a, b, Enter, c and d make 5.
    EXPECT_EQ(judge.SentenceHits, 5);
    EXPECT_TRUE(judge.SentenceDone);
    EXPECT_TRUE(judge.EndingSentence);
    EXPECT_EQ(judge.CharPosition, 6);
}

// What starts the clock is the first accepted key, whichever it is. Here that is Enter, and the
// wrong key after it is counted.
TEST_F(JudgeTest, SentenceStartingWithALineBreakStartsTheClockAtTheFirstAcceptedKey)
{
    start(QStringLiteral("\r\nab"));
    EXPECT_EQ(judge.ExpectedChar, QString(Enter));
    const KeyVerdict v = type(Enter);
    EXPECT_TRUE(v.accepted);
    EXPECT_TRUE(v.clockStarted);
    EXPECT_TRUE(clock.running());
    // Wrong keys now count.
    type(QLatin1Char('x'));
    EXPECT_EQ(modClavo.TotalErrors, 1);
}

TEST_F(JudgeTest, EndOfSentenceAndKeysAfterIt)
{
    start(QStringLiteral("ab"));
    keyboard.HighlightKeys = true;
    type(QLatin1Char('a'));
    const KeyVerdict v = type(QLatin1Char('b'));
    EXPECT_TRUE(v.sentenceFinished);
    EXPECT_TRUE(v.hideKeyHighlights);
    EXPECT_EQ(v.sound, SoundHit);
    EXPECT_TRUE(judge.EndingSentence);

    // While it ends, and after it is done, nothing is judged.
    const KeyVerdict during = type(QLatin1Char('x'));
    EXPECT_FALSE(during.accepted);
    EXPECT_EQ(during.sound, 0);
    // Clears only EndingSentence. SentenceDone still holds afterwards, so keys remain ignored
    // until a new sentence is started.
    judge.endingDone();
    EXPECT_FALSE(judge.EndingSentence);
    const KeyVerdict after = type(QLatin1Char('b'));
    EXPECT_FALSE(after.accepted);
    EXPECT_EQ(after.sound, 0);
    // The x and the second b left no trace: still 2 keystrokes and no error.
    EXPECT_EQ(modClavo.TotalErrors, 0);
    EXPECT_EQ(modClavo.TotalKeystrokes, 2);
}

TEST_F(JudgeTest, EscAndNoExpectedCharacterAreLeftAlone)
{
    start(QStringLiteral("ab"));
    const KeyVerdict esc = type(Escape);
    EXPECT_EQ(esc.sound, 0);
    EXPECT_FALSE(esc.flashBox);
    EXPECT_FALSE(esc.capsLockOff);
    // This judge has no clock, no keyboard and no started sentence, so keyPress must return an
    // empty verdict without needing any of them.
    KeystrokeJudge idle;
    const KeyVerdict none = idle.keyPress(QLatin1Char('a'), {});
    EXPECT_EQ(none.sound, 0);
    EXPECT_FALSE(none.accepted);
}

// An empty text has no character to expect, so it is done at the start and a key typed afterwards
// is not counted.
TEST_F(JudgeTest, EmptyTextIsDoneAtOnce)
{
    start(QString());
    EXPECT_TRUE(judge.SentenceDone);
    EXPECT_TRUE(startInfo.hideKeyHighlights);
    EXPECT_FALSE(startInfo.showNextKey);
    EXPECT_FALSE(type(QLatin1Char('a')).accepted);
    EXPECT_EQ(modClavo.TotalKeystrokes, 0);
}

TEST_F(JudgeTest, NewSentenceResetsTheSentenceCountersButNotTheTotals)
{
    start(QStringLiteral("ab"));
    // The x is refused and counted as an error only, so three keys give 2 keystrokes and 1 error
    // in the totals.
    typeAll(QStringLiteral("axb"));
    judge.endingDone();
    start(QStringLiteral("cd"));
    EXPECT_EQ(judge.SentenceHits, 0);
    EXPECT_EQ(judge.SentenceErrors, 0);
    EXPECT_FALSE(judge.SentenceDone);
    EXPECT_EQ(modClavo.TotalKeystrokes, 2);
    EXPECT_EQ(modClavo.TotalErrors, 1);
    // The new sentence stops the clock, so its own first accepted key starts the time afresh.
    EXPECT_FALSE(clock.running());
    EXPECT_TRUE(type(QLatin1Char('c')).clockStarted);
}

TEST_F(JudgeTest, CountersStopAtTheirBoundInsteadOfWrapping)
{
    start(QStringLiteral("ab"));
    // The clock must be running before the wrong key. Otherwise the x would not be counted at all,
    // and the counters would stay at the limit without the bound being tested.
    type(QLatin1Char('a'));
    modClavo.TotalErrors = KeystrokeJudge::CounterLimit;
    judge.SentenceErrors = KeystrokeJudge::CounterLimit;
    type(QLatin1Char('x'));
    EXPECT_EQ(modClavo.TotalErrors, KeystrokeJudge::CounterLimit);
    EXPECT_EQ(judge.SentenceErrors, KeystrokeJudge::CounterLimit);
}

// Text-file mode.

TEST_F(JudgeTest, TextFileWrongKeyIsAcceptedAndCounted)
{
    // In this mode a wrong key is accepted: it goes into the box, moves the text on and, even as
    // the first key, starts the clock and counts as both keystroke and error. Only the sound tells
    // of the mistake.
    start(QStringLiteral("abc"), true);
    const KeyVerdict v = type(QLatin1Char('x'));
    EXPECT_TRUE(v.accepted);
    EXPECT_EQ(box, QStringLiteral("x"));
    EXPECT_EQ(v.sound, SoundWrongKey);
    EXPECT_FALSE(v.flashBox);
    EXPECT_TRUE(v.errorsChanged);
    // Counter texts hold a single number here, not the pair of sentence and total used for
    // ordinary sentences.
    EXPECT_EQ(v.errorsText, QStringLiteral("1"));
    EXPECT_EQ(v.hitsText, QStringLiteral("1"));
    EXPECT_EQ(modClavo.TotalErrors, 1);
    EXPECT_EQ(modClavo.TotalKeystrokes, 1);
    EXPECT_EQ(judge.ExpectedChar, QStringLiteral("b"));
    EXPECT_TRUE(v.clockStarted);
    EXPECT_EQ(type(QLatin1Char('b')).sound, SoundHit);
}

// Unlike in sentence mode, these two keys are dropped silently even with the clock running: no
// sound, no error, no keystroke.
TEST_F(JudgeTest, TextFileRefusesEnterAndBackspace)
{
    start(QStringLiteral("abc"), true);
    type(QLatin1Char('a'));
    for (QChar k : {Enter, Backspace}) {
        const KeyVerdict v = type(k);
        EXPECT_FALSE(v.accepted);
        EXPECT_EQ(v.sound, 0);
        EXPECT_FALSE(v.errorsChanged);
    }
    EXPECT_EQ(modClavo.TotalKeystrokes, 1);
    EXPECT_EQ(judge.ExpectedChar, QStringLiteral("b"));
}

TEST_F(JudgeTest, TextFileTypographicQuotesAreTypedPlainAndBlanksCountWords)
{
    // The keyboard has no typographic quotes, so U+2019 is matched by the plain apostrophe and
    // U+201C and U+201D by the plain double quote.
    start(QStringLiteral("l\u2019a \u201Cb\u201D c"), true);
    const QString plain = QStringLiteral("l'a \"b\" c");
    for (QChar c : plain) {
        const KeyVerdict v = type(c);
        EXPECT_EQ(v.sound, SoundHit) << QString(c).toStdString();
    }
    EXPECT_EQ(modClavo.TotalErrors, 0);
    // A word is counted when the blank after it is typed. The text has two blanks, so the final c
    // is not included.
    EXPECT_EQ(modClavo.FreeTextWords, 2);
    EXPECT_TRUE(judge.SentenceDone);
}

TEST_F(JudgeTest, TextFileBoxAndDisplayScrollAfterThe29thKey)
{
    QString text;
    // The letters run through the alphabet and repeat, so a shift by one place shows up in the
    // comparisons.
    for (int i = 0; i < 60; ++i)
        text += QChar('a' + i % 26);
    start(text, true);
    for (int i = 0; i < 29; ++i) {
        const KeyVerdict v = type(text.at(i));
        EXPECT_FALSE(v.displayChanged);
        EXPECT_EQ(v.boxLengthBeforeKey, i);
    }
    EXPECT_EQ(box, text.left(29));
    // The box holds at most 29 characters. On the 30th key the first one is removed, leaving 28,
    // and the new one is added, so the box shows indexes 1 to 29 of the text.
    const KeyVerdict v = type(text.at(29));  // 30th key: the box held 29
    EXPECT_TRUE(v.displayChanged);
    EXPECT_EQ(v.boxLengthBeforeKey, 28);  // trimmed before the key
    // The display moves on by the same one character. mid stops at the end of the text, so with 60
    // characters this is the remaining 59.
    EXPECT_EQ(v.displayText, text.mid(1, 100));
    EXPECT_EQ(box, text.mid(1, 29));
    const KeyVerdict w = type(text.at(30));
    EXPECT_EQ(w.displayText, text.mid(2, 100));
    EXPECT_EQ(box, text.mid(2, 29));
}

// The wrong z is counted as an error, yet the box ends with the expected b, so the finished line
// matches the text.
TEST_F(JudgeTest, TextFileLastKeyShowsTheExpectedCharacter)
{
    start(QStringLiteral("ab"), true);
    type(QLatin1Char('a'));
    const KeyVerdict v = type(QLatin1Char('z'));
    EXPECT_TRUE(v.sentenceFinished);
    EXPECT_EQ(box, QStringLiteral("ab"));
    EXPECT_EQ(modClavo.TotalErrors, 1);
}

// Error-ratio symbol.

struct RatioRow {
    int errors;
    int keys;
    bool expert;
    char caption;
    int color;
};

TEST(ErrorSymbolTest, RowsAndBounds)
{
    // One error in 50 keys is 2 %, which gives B in normal mode but D in expert mode, where the
    // limits are tighter. The rows sit on or near the limits, because a comparison with the wrong
    // sign would show there first.
    const RatioRow rows[] = {
        {1, 50, false, 'B', 0xFFFF00},                                   // exactly 2 %
        {1, 50, true, 'D', 0x8080FF},   {3, 100, false, 'A', 0x00FF00},  // exactly 3 %
        {4, 100, false, 'C', 0xC0FFFF},                                  // exactly 4 %
        {5, 100, false, 'D', 0x8080FF}, {1, 200, true, 'B', 0xFFFF00},   // 0.5 %
        {3, 400, true, 'A', 0x00FF00},                                   // 0.75 %
        {1, 100, true, 'C', 0xC0FFFF},                                   // 1 %
        {0, 10, true, 'B', 0xFFFF00},   {0, 0, false, 'B', 0xFFFF00},    // no keystroke yet: no division
    };
    for (const RatioRow& r : rows) {
        const ErrorSymbol s = ErrorSymbolFor(r.errors, r.keys, r.expert);
        EXPECT_EQ(s.caption, QLatin1Char(r.caption)) << r.errors << "/" << r.keys << " expert " << r.expert;
        EXPECT_EQ(s.backColor, r.color) << r.errors << "/" << r.keys;
    }
    // Each caption the rows can produce must also have a glyph to show.
    for (char c : {'A', 'B', 'C', 'D'})
        EXPECT_FALSE(ErrorSymbolGlyph(QLatin1Char(c)).isEmpty());
}

}  // namespace
