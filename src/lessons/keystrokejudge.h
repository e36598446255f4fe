#pragma once
// Judges every character typed into the practice box against the character expected next.
// GUI-free: it keeps the typing state of the current sentence, updates the run's counters in
// modClavo, and returns what the window has to show, sound and do (KeyVerdict); it touches no
// widget. The window owns one KeystrokeJudge and reads its state (ExpectedChar, CharPosition,
// SentenceDone, EndingSentence, SentenceHits, SentenceErrors) directly.

#include <QChar>
#include <QString>

class KeyboardModel;
class SentenceClock;

// The error-ratio symbol: a caption of the symbol font and its background (&HBBGGRR).
struct ErrorSymbol {
    QChar caption;      // 'A' victory hand, 'B' OK hand, 'C' thumb up, 'D' thumb down
    int backColor = 0;  // &HBBGGRR

    bool operator==(const ErrorSymbol&) const = default;
};

// The symbol for errors / keystrokes: "B" up to 2 % (0.5 % expert), "A" up to 3 % (0.75 %),
// "C" up to 4 % (1 %), "D" above. Each bound belongs to the better row. No keystrokes: "B".
ErrorSymbol ErrorSymbolFor(int totalErrors, int totalKeystrokes, bool expertMode);

// The Unicode symbol that stands for a symbol-font caption ("A" to "D"), from characters that
// DejaVu Sans holds; empty for others.
QString ErrorSymbolGlyph(QChar caption);

// What the wrong-key mark imgKeyError does after a key.
enum class WrongKeyMark {
    Unchanged,  // not touched
    Hide,       // right letter with the wrong case: hidden
    Show,       // centred on the key KeyVerdict::wrongKeyIndex
};

// What the window does after one key. Fields that do not apply keep their defaults.
struct KeyVerdict {
    bool accepted = false;  // the character goes into the box (false: refused)
    QString boxText;        // when boxTextChanged: the whole new text of the box
    bool boxTextChanged = false;
    int sound = 0;  // SoundWrongKey, SoundHit; 0 none; already 0 while sounds are off

    // Wrong key.
    bool flashBox = false;  // flash the box four times (SignalWrongKey)
    WrongKeyMark wrongKeyMark = WrongKeyMark::Unchanged;
    int wrongKeyIndex = -1;    // key number of the mark when Show
    bool capsLockOff = false;  // switch Caps Lock off if it is on

    // Counters: new captions of lblNumBatt(0) and (1) when changed.
    bool hitsChanged = false;
    QString hitsText;
    bool errorsChanged = false;
    QString errorsText;

    // lblSmile: when errorRatioChanged, make it opaque with this symbol.
    bool errorRatioChanged = false;
    ErrorSymbol errorSymbol;

    // Text-file mode: lblFraseCorr shows displayText (scrolled by one character).
    bool displayChanged = false;
    QString displayText;

    bool markerToSecondLine = false;  // Enter of a two-line sentence: shpIndex to the second line

    // The clock has just started (first accepted key of the sentence): start Timer1
    // (SetClockRunning true); in sentence mode show picProgress, picMax, imgMedia(0) and (1);
    // disable lblMenu(2).
    bool clockStarted = false;

    // ShowNextKey(nextChar, nextPosition) after the cursor moved. boxLengthBeforeKey: what the
    // box held before this key (after the text-file trim); the text-file marker spans one more.
    bool showNextKey = false;
    QString nextChar;
    int nextPosition = 0;
    int boxLengthBeforeKey = 0;
    bool hideKeyHighlights = false;  // HideKeyHighlights (the sentence is done and the keyboard's HighlightKeys)

    // The last character has been typed: EndingSentence is now true and the window runs the end
    // of the sentence (shpIndex width 0, enable cmdstart, ResetKeyboard, hide shpProgressTime,
    // ScoreSentence, wait, FlashBotton or the menu's close / restart), then calls
    // KeystrokeJudge::endingDone().
    bool sentenceFinished = false;
};

// What AdvanceCursor(0) at the start of a sentence asks of the window.
struct CursorStart {
    bool showNextKey = false;
    QString nextChar;
    int nextPosition = 0;
    bool hideKeyHighlights = false;  // empty text: done at once
};

class KeystrokeJudge {
public:
    // clock: the sentence clock that the first accepted key starts (may be null: no clock).
    // keyboard: the on-screen keyboard whose HighlightKeys the judge reads (may be null: on).
    explicit KeystrokeJudge(SentenceClock* clock = nullptr, const KeyboardModel* keyboard = nullptr)
        : clock_(clock), keyboard_(keyboard)
    {}
    // The keyboard exists after the judge (the window builds it with its controls).
    void setKeyboard(const KeyboardModel* keyboard) { keyboard_ = keyboard; }

    // Settings of the window that the judge reads.
    QString CounterSeparator = QStringLiteral("/");

    // Typing state of the current sentence (main window variables).
    QString ExpectedChar;  // one character, or empty
    int CharPosition = 0;  // position of ExpectedChar in PracticeText, from 1; 0 before a sentence
    bool SentenceDone = false;
    bool EndingSentence = false;
    int SentenceHits = 0;
    int SentenceErrors = 0;

    // Start of a sentence or text (modClavo.PracticeText, modClavo.TextFileExercise): resets
    // SentenceDone, the sentence counters and the clock, and puts the cursor on the first
    // character (AdvanceCursor with 0).
    CursorStart startSentence();

    // Key press of the typing box with the typed character (Enter '\r', Backspace '\b', Esc 0x1B).
    // currentBoxText is what the box holds now.
    KeyVerdict keyPress(QChar key, const QString& currentBoxText);

    // The window has finished the end of the sentence.
    void endingDone() { EndingSentence = false; }

    // Counters are kept below this bound and never wrap.
    static constexpr int CounterLimit = 32767;

    // Captions of the counters for the current state.
    QString hitsCaption() const;
    QString errorsCaption() const;

private:
    bool clockRunning() const;
    bool highlightKeys() const;
    // AdvanceCursor without argument; fills the cursor part of v.
    void advanceCursor(KeyVerdict& v);
    void moveToNext(QString& nextChar, int& nextPosition, bool& showNext);
    void signalWrongKey(QChar key, KeyVerdict& v) const;

    SentenceClock* clock_ = nullptr;
    const KeyboardModel* keyboard_ = nullptr;
    bool clockStarted_ = false;
};
