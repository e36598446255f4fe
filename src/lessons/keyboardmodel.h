#pragma once
// The on-screen keyboard without widgets: the 63 keys with their places, colours and pressed
// state, the two looks (3-D bevels or flat outlines), the highlight frames, the wrong-key mark,
// the finger pictures and the relief lines of F and J, and the next-key highlighting. A view
// paints this state; it never keeps drawing of its own, so a repaint never loses a highlight.

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/keynumbers.h"

namespace keyboard {

using Colour = std::uint32_t;  // &HBBGGRR: red in the lowest byte

constexpr int FrameCount = 4;         // shpEvidenzia(0) to (3)
constexpr int FingerImageCount = 10;  // imgMapDita(0) to (9)
constexpr int FingerImageSize = 32;
constexpr int ReliefLineCount = 4;  // shpRilievoTasti(0) to (3)

constexpr Colour KeyGrey = 0xE0E0E0;  // key colour without the finger map
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour OutlineRed = 0x0000FF;  // flat look, pressed

constexpr int Red(Colour c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int Green(Colour c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Colour c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
// Each channel limited to 0..255.
Colour Rgb(int red, int green, int blue);

enum class Finger { Little, Ring, Middle, Index, Thumb };

// The finger that types a key 0..62 (the bottom row Y X C M , . by ergonomicSplit).
Finger FingerOfKey(int key, bool ergonomicSplit);
Colour FingerColour(Finger finger);

// The two colours of bevel ring i (0 = next to the key) of a key of colour keyColour: dark for
// the right and bottom edges, light for the left and top edges. Pressed keys swap them.
struct RingColours {
    Colour dark = 0;
    Colour light = 0;
};
RingColours KeyRingColours(Colour keyColour, int ring, bool pressed);

// The place of a key on a normal screen, before any scaling (left, top, width, height in panel pixels).
QRect DesignKeyRect(int key);
// The place of a key, scaled 1.41 across and 1.31 down on a large screen, each value rounded
// half to even.
QRect KeyRect(int key, bool largeScreen);
// The size of the keyboard panel.
QRect PanelRect(bool largeScreen);

// Marker under the sentence: the text whose width the marker takes, and the line it sits on.
struct MarkerSpan {
    bool change = false;  // false: leave the marker alone
    QString text;         // measure this in the window's font
    int line = 0;         // 0 first line of the sentence, 1 the second
};
// Sentence mode: the typed part of the current line of practiceText before position (from 1).
// Text-file mode: the first (typed length + 1) characters of the displayed caption.
// Positions 0 and 1 leave the marker alone.
MarkerSpan MarkerFor(const QString& practiceText, int position, bool textFileMode, int boxTextLength,
                     const QString& displayCaption);

}  // namespace keyboard

class KeyboardModel {
public:
    using Colour = keyboard::Colour;

    KeyboardModel();

    // Looks and options, and the key state between two characters. The main window keeps no copy:
    // it reads and sets them here, and saves the looks with its settings.
    bool SimpleKeyboard = false;  // flat look
    bool HighlightKeys = true;    // inverted frames on the keys to press
    bool ErgonomicSplit = false;
    bool FingerMapOn = false;
    int LastKeyIndex = 0;  // the key pressed for the previous character
    bool KeyboardNeedsReset = false;

    // Normal or large screen: key places, KeyBevel 3 or 4, finger-picture offset 4 or 0.
    void setLargeScreen(bool large);
    bool largeScreen() const { return large_; }
    int KeyBevel() const { return large_ ? 4 : 3; }

    QRect keyRect(int key) const;
    Colour keyColour(int key) const;
    bool isPressed(int key) const;  // drawn pressed; its legend is bold
    // The finger map switched off: every key grey and released, relief lines from the grey,
    // finger pictures and key-map strip hidden.
    void ClearFingerColours();
    // The layout (0, 1) whose legends ResetKeyboard wrote last.
    int legendLayout() const { return legendLayout_; }

    // Draws a key released (state 1) or pressed (any other state).
    void DrawKey(int key, int state);
    // Every key released and the legends written for modClavo.KeyboardLayoutIndex.
    void ResetKeyboard();
    // Every key in its finger's colour and released; relief lines of F and J from the index
    // colour; the finger pictures shown unless the key-map strip is.
    void ColorTasti();

    // Relief lines: n = 0 (F) or 2 (J); line n + 1 gets the colour 50 lighter, line n 50 darker.
    void SetKeyReliefColours(Colour c, int n);
    Colour reliefColour(int line) const { return relief_.at(static_cast<size_t>(line)); }
    // The line i (0..3) as a one-pixel-high rectangle in the panel.
    QRect reliefLineRect(int line) const;

    // Highlight frames. Frame 0 exists from the start; 1 to 3 after LoadEnterFrames.
    struct Frame {
        bool exists = false;
        bool visible = false;
        QRect rect;
    };
    const Frame& frame(int i) const { return frames_.at(static_cast<size_t>(i)); }
    void LoadEnterFrames();
    // Hides every frame and the wrong-key mark.
    void HideKeyHighlights();

    // The wrong-key mark, centred on a key.
    void ShowKeyError(int key);
    void hideKeyError();
    bool keyErrorVisible() const { return keyErrorVisible_; }
    int keyErrorKey() const { return keyErrorKey_; }
    static constexpr int KeyErrorSize = 24;
    QRect keyErrorRect() const;

    // Finger pictures on the home keys and the key-map strip below the notebook: alternatives.
    void ShowFingerImages(bool visible);
    bool fingerImagesVisible() const { return fingerImagesVisible_; }
    bool keyMapStripVisible() const { return keyMapStripVisible_; }
    QRect fingerImageRect(int j) const;  // PlaceFingerImages
    // Double click on the strip: hide it and show the finger pictures.
    void KeyMapStripDoubleClick();
    // Double click on a finger picture: pictures hidden, strip shown; the next key shown again.
    void FingerImageDoubleClick(const QString& expectedChar);

    // What ShowNextKey asks of the window.
    struct NextKeyResult {
        bool inTable = false;
        bool showTypeItIcon = false;  // the character cannot be typed: offer lblMenu(7)
        keyboard::MarkerSpan marker;  // the marker under the sentence
    };
    // Shows the key of ch (its first character) and its modifier pressed (and framed when
    // HighlightKeys); position (from 1) grows the marker, 0 only redraws the keys.
    NextKeyResult ShowNextKey(const QString& ch, int position, int boxTextLength = 0,
                              const QString& displayCaption = QString());

    // Double click on key n. Returns the sound to play (SoundFingerSplit for B when sounds are on), else 0.
    struct DoubleClickResult {
        bool handled = false;
        int sound = 0;
    };
    DoubleClickResult KeyDoubleClick(int key, const QString& expectedChar, bool typingActive);

    // The parts of the panel that changed since the last call, for repaints; taking them
    // forgets them.
    std::vector<QRect> takeDirtyRects();
    void markAllDirty();

private:
    void releasePrevious();
    void dirtyKey(int key);
    void dirtyRect(const QRect& r);
    void setFrame(int i, const QRect& r);
    void showFrameOn(int i, int key);

    bool large_ = false;
    std::array<QRect, KeyCount> rects_{};
    std::array<Colour, KeyCount> colours_{};
    std::array<bool, KeyCount> pressed_{};
    std::array<Frame, keyboard::FrameCount> frames_{};
    std::array<Colour, keyboard::ReliefLineCount> relief_{};
    int legendLayout_ = 0;
    bool keyErrorVisible_ = false;
    int keyErrorKey_ = -1;
    bool fingerImagesVisible_ = false;
    bool keyMapStripVisible_ = false;
    std::vector<QRect> dirty_;
    bool allDirty_ = false;
};
