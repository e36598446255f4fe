/*
 * Judges typing one character at a time: startSentence puts the cursor on the first character,
 * keyPress compares each key with ExpectedChar, and advanceCursor moves on or marks the sentence
 * done. In sentence mode a wrong key is refused and the cursor stays; in text-file mode it counts
 * as an error but is still taken, so the cursor moves on. Sentence counters restart with each
 * startSentence, while the totals in modClavo carry on across sentences. After the last character
 * keys are ignored until startSentence is called again; endingDone alone does not reopen typing.
 */
#include "lessons/keystrokejudge.h"

#include "app/modclavo.h"
#include "app/sound.h"
#include "lessons/keyboardmodel.h"
#include "lessons/keytable.h"
#include "lessons/scoring.h"

namespace {

constexpr QChar Enter = QChar(13);
constexpr QChar LineFeed = QChar(10);
constexpr QChar Backspace = QChar(8);
constexpr QChar Escape = QChar(27);

// Text-file mode keeps this many typed characters in the box before each new one.
constexpr int BoxWindow = 28;
// Characters of the text shown while it scrolls.
constexpr int DisplayWindow = 100;

void increment(int& counter)
{
    // At 32767 the counter stays put, so a very long run stops counting and its captions stop
    // changing.
    if (counter < KeystrokeJudge::CounterLimit)
        ++counter;
}

}  // namespace

ErrorSymbol ErrorSymbolFor(int totalErrors, int totalKeystrokes, bool expertMode)
{
    // Percent of errors against the bounds 2, 3, 4 (a quarter of them for experts), compared
    // exactly in integers so that a ratio on a bound belongs to the better row.
    const qint64 scaled = static_cast<qint64>(totalErrors) * 100 * (expertMode ? 4 : 1);
    const qint64 keys = totalKeystrokes > 0 ? totalKeystrokes : 0;
    if (totalKeystrokes <= 0 || scaled <= 2 * keys)
        return {QLatin1Char('B'), 0xFFFF00};
    // For example, 3 errors in 100 keystrokes give scaled = 300, which equals 3 * 100 and yields
    // A. In expert mode scaled is 1200, above 4 * 100, and the result is D.
    if (scaled <= 3 * keys)
        return {QLatin1Char('A'), 0x00FF00};
    if (scaled <= 4 * keys)
        return {QLatin1Char('C'), 0xC0FFFF};
    return {QLatin1Char('D'), 0x8080FF};
}

QString ErrorSymbolGlyph(QChar caption)
{
    // Hand symbols that the shipped fonts (DejaVu Sans) hold.
    switch (caption.unicode()) {
    case 'A':
        return QStringLiteral("\u270C");  // victory hand
    case 'B':
        return QStringLiteral("\u2714");  // OK: heavy check mark
    case 'C':
        return QStringLiteral("\u261D");  // good: hand pointing up
    case 'D':
        return QStringLiteral("\u261F");  // bad: hand pointing down
    default:
        return {};
    }
}

QString KeystrokeJudge::hitsCaption() const
{
    if (modClavo.TextFileExercise)
        return QString::number(modClavo.TotalKeystrokes);
    // Sentence count first, then the run's total, such as 12/340. A text file has no sentence part
    // and shows the total alone.
    return QString::number(SentenceHits) + CounterSeparator + QString::number(modClavo.TotalKeystrokes);
}

QString KeystrokeJudge::errorsCaption() const
{
    if (modClavo.TextFileExercise)
        return QString::number(modClavo.TotalErrors);
    return QString::number(SentenceErrors) + CounterSeparator + QString::number(modClavo.TotalErrors);
}

bool KeystrokeJudge::clockRunning() const
{
    // Without a clock the judge's own flag stands in, so errors still begin to count after the
    // first accepted key.
    return clock_ ? clock_->running() : clockStarted_;
}

bool KeystrokeJudge::highlightKeys() const
{
    return keyboard_ ? keyboard_->HighlightKeys : true;
}

CursorStart KeystrokeJudge::startSentence()
{
    SentenceDone = false;
    EndingSentence = false;
    SentenceHits = 0;
    SentenceErrors = 0;
    ExpectedChar.clear();
    clockStarted_ = false;
    if (clock_)
        clock_->setRunning(false);

    CursorStart s;
    CharPosition = 0;
    // An empty text has no character to expect. Marking it done here makes keyPress ignore keys
    // until the next start.
    if (CharPosition == modClavo.PracticeText.size()) {
        SentenceDone = true;
        s.hideKeyHighlights = highlightKeys();
        return s;
    }
    moveToNext(s.nextChar, s.nextPosition, s.showNextKey);
    return s;
}

void KeystrokeJudge::moveToNext(QString& nextChar, int& nextPosition, bool& showNext)
{
    const QString& text = modClavo.PracticeText;
    // CharPosition counts from 1 and mid from 0, hence the - 1 below. In "a", CR, LF, "b" the CR
    // is reported at position 2, CharPosition then skips to 3, and the next call lands on "b" at
    // 4.
    ++CharPosition;
    ExpectedChar = text.mid(CharPosition - 1, 1);
    if (modClavo.TextFileExercise) {
        // The key table has no curly quotes, so the straight ones are expected in their place;
        // otherwise typing a straight quote would count as an error.
        if (ExpectedChar == QStringLiteral("\u2019"))
            ExpectedChar = QStringLiteral("'");
        else if (ExpectedChar == QStringLiteral("\u201C") || ExpectedChar == QStringLiteral("\u201D"))
            ExpectedChar = QStringLiteral("\"");
        // Counts when the cursor lands on a blank, before it is typed; consecutive blanks each add
        // one.
        if (ExpectedChar == QStringLiteral(" ") && modClavo.FreeTextWords < CounterLimit)
            ++modClavo.FreeTextWords;
    }
    showNext = true;
    nextChar = ExpectedChar;
    nextPosition = CharPosition;
    // The LF after a CR is never expected.
    if (ExpectedChar == QString(Enter))
        ++CharPosition;
}

void KeystrokeJudge::advanceCursor(KeyVerdict& v)
{
    // The clock starts at the first accepted key of the sentence, also when its first character
    // is a line break (then the cursor has already skipped the LF).
    if (!clockStarted_) {
        clockStarted_ = true;
        if (clock_)
            clock_->startSentence();
        v.clockStarted = true;
    }
    // The test is >= because skipping past a CR that ends the text without an LF leaves
    // CharPosition one beyond the size.
    if (CharPosition >= modClavo.PracticeText.size()) {
        SentenceDone = true;
        v.hideKeyHighlights = highlightKeys();
        return;
    }
    moveToNext(v.nextChar, v.nextPosition, v.showNextKey);
}

void KeystrokeJudge::signalWrongKey(QChar key, KeyVerdict& v) const
{
    if (!modClavo.ExpertMode && highlightKeys()) {
        const QString upper = QString(key).toUpper();
        // Right letter, wrong case: with "a" expected, "A" matches through toUpper. The early
        // return also leaves out the box flash.
        if (!ExpectedChar.isEmpty() && (upper == ExpectedChar || upper == ExpectedChar.toUpper())) {
            v.wrongKeyMark = WrongKeyMark::Hide;
            return;
        }
        // FindKeyEntry gives a row of the key table, not a key number; KeyIndex translates it. A
        // character without a row leaves the mark unchanged, but the box still flashes.
        const int entry = FindKeyEntry(key);
        if (entry >= 0) {
            v.wrongKeyMark = WrongKeyMark::Show;
            v.wrongKeyIndex = modClavo.KeyIndex[static_cast<size_t>(entry)];
        }
    }
    v.flashBox = true;
}

KeyVerdict KeystrokeJudge::keyPress(QChar key, const QString& currentBoxText)
{
    KeyVerdict v;
    if (EndingSentence || SentenceDone)
        return v;
    if (ExpectedChar.isEmpty() || key == Escape)
        return v;

    const bool textMode = modClavo.TextFileExercise;
    const bool sound = modClavo.SoundOn;
    const bool right = ExpectedChar.size() == 1 && key == ExpectedChar.at(0);

    if (textMode) {
        // In text-file mode these two keys are dropped before any counting, so they neither add an
        // error nor move the cursor.
        if (key == Enter || key == Backspace)
            return v;
        if (right) {
            v.sound = sound ? SoundHit : 0;
        } else {
            // SentenceErrors is left alone here. Control continues to the accepted-key part, so
            // the same key also counts as a keystroke.
            increment(modClavo.TotalErrors);
            v.errorsChanged = true;
            v.errorsText = errorsCaption();
            v.sound = sound ? SoundWrongKey : 0;
        }
    } else if (!right) {
        const bool running = clockRunning();
        // Enter before the clock runs gives no sound, flash or mark. Other wrong keys at that
        // point are signalled but, as the next test shows, not counted.
        if (!(key == Enter && !running)) {
            v.sound = sound ? SoundWrongKey : 0;
            signalWrongKey(key, v);
        }
        if (running) {
            increment(SentenceErrors);
            increment(modClavo.TotalErrors);
            v.errorsChanged = true;
            v.errorsText = errorsCaption();
            v.errorRatioChanged = true;
            v.errorSymbol = ErrorSymbolFor(modClavo.TotalErrors, modClavo.TotalKeystrokes, modClavo.ExpertMode);
        }
        v.capsLockOff = true;
        return v;
    } else {
        v.sound = sound ? SoundHit : 0;
    }

    // Accepted key.
    QString box = currentBoxText;
    if (textMode) {
        if (box.size() > BoxWindow) {
            box = box.mid(1, BoxWindow);
            // Must be read before SentenceHits is incremented. If the box started empty and now
            // holds 29 characters, SentenceHits is 29 and start is 2, so the display begins at
            // index 1, the same character as the trimmed box.
            const int start = SentenceHits - (BoxWindow - 1);
            v.displayChanged = true;
            v.displayText = modClavo.PracticeText.mid(start > 1 ? start - 1 : 0, DisplayWindow);
        }
    } else if (key == Enter) {
        v.markerToSecondLine = true;
    }
    v.boxLengthBeforeKey = static_cast<int>(box.size());

    increment(SentenceHits);
    increment(modClavo.TotalKeystrokes);
    v.hitsChanged = true;
    v.hitsText = hitsCaption();

    const QString typed = ExpectedChar;  // the character just typed right, or expected when wrong
    advanceCursor(v);
    // Right keys change the ratio too: 1 error in 20 keystrokes is 5 % and gives D, but at 25 it
    // is 4 % and gives C.
    v.errorRatioChanged = true;
    v.errorSymbol = ErrorSymbolFor(modClavo.TotalErrors, modClavo.TotalKeystrokes, modClavo.ExpertMode);

    if (SentenceDone) {
        // The box shows the last character too; the key itself is refused.
        EndingSentence = true;
        v.accepted = false;
        v.boxText = box + typed;
        v.boxTextChanged = true;
        v.sentenceFinished = true;
        return v;
    }

    v.accepted = true;
    // A line break is accepted but not added to boxText. In text-file mode a wrong key appears as
    // typed, not as the expected character.
    v.boxText = (key == Enter || key == LineFeed) ? box : box + key;
    v.boxTextChanged = true;
    return v;
}
