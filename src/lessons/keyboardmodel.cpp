/*
 * Holds the state of an on-screen keyboard as plain data and works out which parts of its panel
 * need repainting. Tables built at compile time give the keys their places and fingers; the model
 * scales the places, and changes to keys, frames or pictures queue rectangles that takeDirtyRects
 * hands over. ShowNextKey ties this together: it undoes the previous character, looks up the new
 * one and presses its key and modifiers. It leaves LastKeyIndex and KeyboardNeedsReset behind for
 * the next call, so both must survive between characters.
 */
#include "lessons/keyboardmodel.h"

#include <algorithm>
#include <cmath>

#include "app/modclavo.h"
#include "app/sound.h"
#include "lessons/keytable.h"

namespace keyboard {
namespace {

// nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2 and
// 3.5 gives 4.
int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// reliefLineRect repeats both factors as literals, so a new scale has to be entered there too.
constexpr double ScaleAcross = 1.41;
constexpr double ScaleDown = 1.31;

struct Place {
    short left, top, width, height;
};

// Places of the keys on a normal screen, by key number.
constexpr std::array<Place, KeyCount> kPlaces = [] {
    // Starts as zeros: a key number without a put below would keep a null rectangle.
    std::array<Place, KeyCount> p{};
    auto put = [&p](int key, int left, int top, int width = 29, int height = 33) {
        p[static_cast<size_t>(key)] = Place{static_cast<short>(left), static_cast<short>(top),
                                            static_cast<short>(width), static_cast<short>(height)};
    };
    // The character keys row by row, left to right; the keys at the rows' ends by name.
    // Number row.
    const int row1[] = {KeySection, Key1, Key2, Key3, Key4,          Key5,         Key6,
                        Key7,       Key8, Key9, Key0, KeyApostrophe, KeyCircumflex};
    // A step of 39 is the key width of 29 plus a gap of 10; the other character rows use the same
    // step.
    for (int i = 0; i < 13; ++i)
        put(row1[i], 4 + 39 * i, 5);
    put(KeyBackspace, 512, 5, 77);
    // Upper row.
    put(KeyTab, 4, 47, 46);
    const int row2[] = {KeyQ, KeyW, KeyE, KeyR, KeyT, KeyZ, KeyU, KeyI, KeyO, KeyP, KeyUUmlaut, KeyDiaeresis};
    for (int i = 0; i < 12; ++i)
        put(row2[i], 60 + 39 * i, 47);
    put(KeyEnterUpper, 528, 47, 60);
    // Home row.
    put(KeyCapsLock, 4, 89, 53);
    const int row3[] = {KeyA, KeyS, KeyD, KeyF, KeyG, KeyH, KeyJ, KeyK, KeyL, KeyOUmlaut, KeyAUmlaut, KeyDollar};
    for (int i = 0; i < 12; ++i)
        put(row3[i], 67 + 39 * i, 89);
    // The upper Enter part ends at 47 + 33 = 80, so this one starts there, and its 42 rows reach
    // 122, the bottom of the home row (89 + 33).
    put(KeyEnterLower, 535, 80, 53, 42);
    // Lower row.
    put(KeyLeftShift, 4, 131, 39);
    const int row4[] = {KeyLess, KeyY, KeyX, KeyC, KeyV, KeyB, KeyN, KeyM, KeyComma, KeyFullStop, KeyHyphen};
    for (int i = 0; i < 11; ++i)
        put(row4[i], 53 + 39 * i, 131);
    put(KeyRightShift, 482, 131, 106);
    // Bottom row.
    put(KeyLeftCtrl, 4, 173, 53);
    put(KeyLeftWindows, 67, 173, 50);
    put(KeyAlt, 127, 173, 50);
    put(KeySpace, 187, 173, 161);
    put(KeyAltGr, 358, 173, 50);
    put(KeyRightWindows, 418, 173, 50);
    put(KeyMenu, 478, 173, 50);
    put(KeyRightCtrl, 538, 173, 50);
    return p;
}();

QRect scaledRect(int left, int top, int width, int height, bool large)
{
    if (!large)
        return QRect(left, top, width, height);
    // Position and size are rounded separately, so a right edge can differ by a pixel from its own
    // scaled value: left 60 and width 29 give 85 and 41, ending at 126, while 89 * 1.41 rounds to
    // 125.
    return QRect(roundEven(left * ScaleAcross), roundEven(top * ScaleDown), roundEven(width * ScaleAcross),
                 roundEven(height * ScaleDown));
}

// A highlight frame's height on a normal screen, whatever the key's.
constexpr int FrameHeight = 33;

struct KeyFinger {
    KeyNumber key;
    Finger finger;
};

using enum Finger;

// The finger of every key, the bottom row Y X C M , . as without the split.
// clang-format off
constexpr KeyFinger kFingers[] = {
    {KeyQ, Little}, {KeyA, Little}, {KeyLess, Little}, {KeyLeftShift, Little}, {KeyLeftCtrl, Little},
    {KeySection, Little}, {KeyTab, Little}, {KeyCapsLock, Little}, {KeyLeftWindows, Little}, {Key1, Little},
    {Key2, Little},
    {KeyP, Little}, {KeyOUmlaut, Little}, {KeyRightShift, Little}, {KeyMenu, Little}, {KeyRightWindows, Little},
    {KeyAUmlaut, Little}, {KeyDollar, Little}, {KeyUUmlaut, Little}, {KeyDiaeresis, Little}, {KeyRightCtrl, Little},
    {KeyEnterLower, Little}, {KeyEnterUpper, Little}, {KeyApostrophe, Little}, {KeyCircumflex, Little},
    {KeyHyphen, Little}, {KeyBackspace, Little},
    {KeyW, Ring}, {KeyO, Ring}, {KeyS, Ring}, {KeyL, Ring}, {Key0, Ring}, {KeyAltGr, Ring}, {Key3, Ring},
    {KeyE, Middle}, {KeyI, Middle}, {KeyD, Middle}, {KeyK, Middle}, {KeyAlt, Middle}, {Key9, Middle}, {Key4, Middle},
    {KeyR, Index}, {KeyT, Index}, {KeyZ, Index}, {KeyU, Index}, {KeyF, Index}, {KeyG, Index}, {KeyH, Index},
    {KeyJ, Index}, {KeyV, Index}, {KeyB, Index}, {KeyN, Index}, {Key8, Index}, {Key7, Index}, {Key6, Index},
    {Key5, Index},
    {KeySpace, Thumb},
    {KeyY, Ring}, {KeyX, Middle}, {KeyC, Index}, {KeyM, Middle}, {KeyComma, Ring}, {KeyFullStop, Little},
};
// With the split each of these keys moves one finger outwards.
constexpr KeyFinger kSplitFingers[] = {
    {KeyY, Little}, {KeyX, Ring}, {KeyC, Middle}, {KeyM, Index}, {KeyComma, Middle}, {KeyFullStop, Ring},
};
// clang-format on

constexpr bool listsEveryKeyOnce(const KeyFinger (&rows)[KeyCount])
{
    // The parameter type already demands exactly KeyCount rows, so a count of one for each key
    // rules out duplicates and gaps together.
    std::array<int, KeyCount> seen{};
    for (const KeyFinger& r : rows)
        ++seen[static_cast<size_t>(r.key)];
    return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}
static_assert(listsEveryKeyOnce(kFingers));

// The finger by key number: [0] without the split, [1] with it.
constexpr std::array<std::array<Finger, KeyCount>, 2> kFingerOfKey = [] {
    std::array<std::array<Finger, KeyCount>, 2> t{};
    // Both tables get the plain fingers first, then the split rows overwrite their six keys in
    // [1]. KeyY ends as Ring in [0] and Little in [1]. The other order would undo the split.
    for (const KeyFinger& r : kFingers)
        t[0][static_cast<size_t>(r.key)] = t[1][static_cast<size_t>(r.key)] = r.finger;
    for (const KeyFinger& r : kSplitFingers)
        t[1][static_cast<size_t>(r.key)] = r.finger;
    return t;
}();

}  // namespace

Colour Rgb(int red, int green, int blue)
{
    // Limiting comes before the shifts: a channel of 256 or more would spill into its neighbour,
    // and a negative one would set the bits above it.
    const auto c = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return c(red) | (c(green) << 8) | (c(blue) << 16);
}

Finger FingerOfKey(int key, bool ergonomicSplit)
{
    // A number outside the table counts as Little, which keeps the array access in range.
    if (key < 0 || key >= KeyCount)
        return Finger::Little;
    return kFingerOfKey[ergonomicSplit ? 1 : 0][static_cast<size_t>(key)];
}

Colour FingerColour(Finger finger)
{
    switch (finger) {
    case Finger::Little:
        return 0xE0CFB9;
    case Finger::Ring:
        return 0xB5DED6;
    case Finger::Middle:
        return 0xC5CCEF;
    case Finger::Index:
        return 0xB8CCA2;
    case Finger::Thumb:
        return 0xEBEBE2;
    }
    // Reached only with a value outside the five enumerators, such as one cast from an int.
    return KeyGrey;
}

RingColours KeyRingColours(Colour keyColour, int ring, bool pressed)
{
    // The shade grows outwards: 15, 30, 45. For KeyGrey (224 per channel) ring 1 gives 194 and
    // 254; in ring 2 the light side would be 269 and is limited to 255.
    const int shade = 15 + 15 * ring;
    const int r = Red(keyColour), g = Green(keyColour), b = Blue(keyColour);
    RingColours c{Rgb(r - shade, g - shade, b - shade), Rgb(r + shade, g + shade, b + shade)};
    if (pressed)
        std::swap(c.dark, c.light);
    return c;
}

QRect DesignKeyRect(int key)
{
    if (key < 0 || key >= KeyCount)
        return {};
    const Place& p = kPlaces[static_cast<size_t>(key)];
    return QRect(p.left, p.top, p.width, p.height);
}

QRect KeyRect(int key, bool largeScreen)
{
    const QRect d = DesignKeyRect(key);
    if (d.isNull())
        return d;
    return scaledRect(d.x(), d.y(), d.width(), d.height(), largeScreen);
}

QRect PanelRect(bool largeScreen)
{
    return scaledRect(12, 243, 597, 215, largeScreen);
}

MarkerSpan MarkerFor(const QString& practiceText, int position, bool textFileMode, int boxTextLength,
                     const QString& displayCaption)
{
    MarkerSpan m;
    // At position 1 nothing has been typed yet, and 0 is what callers pass to redraw only the
    // keys.
    if (position <= 1)
        return m;
    m.change = true;
    if (textFileMode) {
        // One character more than the box holds; a negative length counts as 0, so at least one
        // character is asked for.
        m.text = displayCaption.left(std::max(0, boxTextLength) + 1);
        return m;
    }
    const QString typed = practiceText.left(position - 1);
    const int lineStart = static_cast<int>(typed.lastIndexOf(QLatin1Char('\n'))) + 1;
    m.line = lineStart > 0 ? 1 : 0;
    m.text = typed.mid(lineStart);
    // Between the two characters of a \r\n break the typed part ends in \r, which must not count
    // towards the measured width.
    m.text.remove(QLatin1Char('\r'));
    return m;
}

}  // namespace keyboard

using namespace keyboard;

KeyboardModel::KeyboardModel()
{
    colours_.fill(KeyGrey);
    // Colours of the relief lines: upper lines white, lower ones grey.
    relief_ = {0x808080, White, 0x808080, White};
    frames_[0].exists = true;
    // Fills the key places and marks the whole panel, so the first takeDirtyRects returns all of
    // it.
    setLargeScreen(false);
}

void KeyboardModel::setLargeScreen(bool large)
{
    large_ = large;
    for (int k = 0; k < KeyCount; ++k)
        rects_[static_cast<size_t>(k)] = KeyRect(k, large);
    // The old frame places belong to the other scale. They stay empty until showFrameOn or
    // LoadEnterFrames sets them again.
    for (Frame& f : frames_)
        f.rect = QRect();
    markAllDirty();
}

QRect KeyboardModel::keyRect(int key) const
{
    if (key < 0 || key >= KeyCount)
        return {};
    return rects_[static_cast<size_t>(key)];
}

KeyboardModel::Colour KeyboardModel::keyColour(int key) const
{
    if (key < 0 || key >= KeyCount)
        return KeyGrey;
    return colours_[static_cast<size_t>(key)];
}

bool KeyboardModel::isPressed(int key) const
{
    return key >= 0 && key < KeyCount && pressed_[static_cast<size_t>(key)];
}

void KeyboardModel::DrawKey(int key, int state)
{
    // Numbers outside the keyboard are ignored, so ShowNextKey can pass on table values and
    // LastKeyIndex without a check.
    if (key < 0 || key >= KeyCount)
        return;
    pressed_[static_cast<size_t>(key)] = state != 1;
    dirtyKey(key);
}

void KeyboardModel::ResetKeyboard()
{
    pressed_.fill(false);
    // Any index other than SwissFrench falls back to the Swiss German legends.
    legendLayout_ = modClavo.KeyboardLayoutIndex == SwissFrench ? SwissFrench : SwissGerman;
    markAllDirty();
}

// Releases the keys as well as colouring them, so a caller that wants the next key to stay visible
// must call ShowNextKey afterwards, as KeyDoubleClick does.
void KeyboardModel::ColorTasti()
{
    for (int k = 0; k < KeyCount; ++k) {
        colours_[static_cast<size_t>(k)] = FingerColour(FingerOfKey(k, ErgonomicSplit));
        pressed_[static_cast<size_t>(k)] = false;
    }
    const Colour index = FingerColour(Finger::Index);
    SetKeyReliefColours(index, 0);
    SetKeyReliefColours(index, 2);
    if (!keyMapStripVisible_)
        ShowFingerImages(true);
    markAllDirty();
}

void KeyboardModel::ClearFingerColours()
{
    colours_.fill(KeyGrey);
    pressed_.fill(false);
    SetKeyReliefColours(KeyGrey, 0);
    SetKeyReliefColours(KeyGrey, 2);
    ShowFingerImages(false);
    keyMapStripVisible_ = false;
    markAllDirty();
}

void KeyboardModel::SetKeyReliefColours(Colour c, int n)
{
    // Only the first line of a pair is accepted, because n + 1 is written too.
    if (n != 0 && n != 2)
        return;
    // Rgb limits the results. The index colour 0xB8CCA2 (red 162, green 204, blue 184) gives a
    // light line of 212, 254, 234 and a dark one of 112, 154, 134.
    relief_[static_cast<size_t>(n) + 1] = Rgb(Red(c) + 50, Green(c) + 50, Blue(c) + 50);
    relief_[static_cast<size_t>(n)] = Rgb(Red(c) - 50, Green(c) - 50, Blue(c) - 50);
    dirtyRect(reliefLineRect(n));
    dirtyRect(reliefLineRect(n + 1));
}

QRect KeyboardModel::reliefLineRect(int line) const
{
    if (line < 0 || line >= ReliefLineCount)
        return {};
    // F: x 190 to 205, J: x 306 to 321; the light line above the dark one.
    const int x1 = line < 2 ? 190 : 306;
    const int x2 = x1 + 15;
    const bool light = line % 2 == 1;
    if (!large_)
        return QRect(x1, light ? 117 : 118, x2 - x1, 1);
    // Only the upper line is scaled, to 153, and the dark one follows at 154. Scaling 118 by
    // itself would give 155 and leave a gap between them.
    const int y = roundEven(117 * 1.31);
    const int left = roundEven(x1 * 1.41);
    return QRect(left, light ? y : y + 1, roundEven(x2 * 1.41) - left, 1);
}

// A visible frame that moves needs two repaints, one where it was and one where it goes; a hidden
// one moves without any.
void KeyboardModel::setFrame(int i, const QRect& r)
{
    Frame& f = frames_[static_cast<size_t>(i)];
    if (f.visible)
        dirtyRect(f.rect);
    f.rect = r;
    if (f.visible)
        dirtyRect(f.rect);
}

void KeyboardModel::showFrameOn(int i, int key)
{
    Frame& f = frames_[static_cast<size_t>(i)];
    if (!f.exists)
        return;
    const QRect k = keyRect(key);
    // A frame covers the key's width from its top.
    const int height = large_ ? roundEven(FrameHeight * ScaleDown) : FrameHeight;
    setFrame(i, QRect(k.x(), k.y(), k.width(), height));
    // setFrame queues nothing for a frame that was still hidden, so the new place is queued once
    // more after the flag is set.
    f.visible = true;
    dirtyRect(f.rect);
}

// May be called repeatedly, but each call puts frames 2 and 3 back on the Enter parts, wherever
// they were.
void KeyboardModel::LoadEnterFrames()
{
    for (int i = 1; i < FrameCount; ++i)
        frames_[static_cast<size_t>(i)].exists = true;
    setFrame(2, keyRect(KeyEnterUpper));
    setFrame(3, keyRect(KeyEnterLower));
}

void KeyboardModel::HideKeyHighlights()
{
    for (Frame& f : frames_) {
        if (f.visible)
            dirtyRect(f.rect);
        f.visible = false;
    }
    hideKeyError();
}

void KeyboardModel::ShowKeyError(int key)
{
    if (key < 0 || key >= KeyCount)
        return;
    // The old place has to be queued before keyErrorKey_ changes, since keyErrorRect works from
    // that field.
    if (keyErrorVisible_)
        dirtyRect(keyErrorRect());
    keyErrorKey_ = key;
    keyErrorVisible_ = true;
    dirtyRect(keyErrorRect());
}

void KeyboardModel::hideKeyError()
{
    if (keyErrorVisible_)
        dirtyRect(keyErrorRect());
    keyErrorVisible_ = false;
}

QRect KeyboardModel::keyErrorRect() const
{
    const QRect k = keyRect(keyErrorKey_);
    if (k.isNull())
        return {};
    // Halves go to the even pixel: on a normal screen A at 67 gives 69.5 and so 70, S at 106 gives
    // 108.5 and so 108.
    const int left = roundEven(k.x() + k.width() / 2.0 - KeyErrorSize / 2.0);
    const int top = roundEven(k.y() + k.height() / 2.0 - KeyErrorSize / 2.0);
    return QRect(left, top, KeyErrorSize, KeyErrorSize);
}

void KeyboardModel::ShowFingerImages(bool visible)
{
    if (fingerImagesVisible_ == visible)
        return;
    fingerImagesVisible_ = visible;
    for (int j = 0; j < FingerImageCount; ++j)
        dirtyRect(fingerImageRect(j));
}

QRect KeyboardModel::fingerImageRect(int j) const
{
    constexpr int s = FingerImageSize;
    if (j >= 0 && j < 8) {
        // On a normal screen the 32 pixel picture is wider than the 29 pixel key, so it is pushed
        // 4 pixels past the lower right corner; on a large screen it ends exactly in that corner.
        const int offset = large_ ? 0 : 4;
        // Over the home row: A S D F, then J K L and the key beside L.
        const QRect k = keyRect(j < 4 ? KeyA + j : KeyA + 2 + j);
        return QRect(k.x() + k.width() - s + offset, k.y() + k.height() - s + offset, s, s);
    }
    const QRect space = keyRect(KeySpace);
    if (j == 8)
        return QRect(space.x(), space.y() + space.height() - s, s, s);
    if (j == 9)
        return QRect(space.x() + space.width() - s, space.y() + space.height() - s, s, s);
    return {};
}

void KeyboardModel::KeyMapStripDoubleClick()
{
    keyMapStripVisible_ = false;
    ShowFingerImages(true);
}

void KeyboardModel::FingerImageDoubleClick(const QString& expectedChar)
{
    ShowFingerImages(false);
    keyMapStripVisible_ = true;
    // Position 0 redraws the key without moving the marker.
    if (!expectedChar.isEmpty())
        ShowNextKey(expectedChar, 0);
}

// Undoes what ShowNextKey pressed for the character before. Releasing the last key and both Shift
// keys is enough for plain and shifted characters; whatever pressed further keys has set
// KeyboardNeedsReset and gets the full reset, which also repaints the whole panel.
void KeyboardModel::releasePrevious()
{
    if (KeyboardNeedsReset) {
        ResetKeyboard();
        KeyboardNeedsReset = false;
        return;
    }
    DrawKey(LastKeyIndex, 1);
    DrawKey(KeyLeftShift, 1);
    DrawKey(KeyRightShift, 1);
}

KeyboardModel::NextKeyResult KeyboardModel::ShowNextKey(const QString& ch, int position, int boxTextLength,
                                                        const QString& displayCaption)
{
    NextKeyResult r;
    // Takes away the wrong-key mark as well as the frames.
    if (HighlightKeys)
        HideKeyHighlights();
    // An empty string is treated like a character that is not in the table.
    const int e = ch.isEmpty() ? -1 : FindKeyEntry(ch.at(0));
    const bool textFile = modClavo.TextFileExercise;
    if (e < 0) {
        // Nothing of the previous character stays pressed, Shift keys included.
        releasePrevious();
        // LastKeyIndex keeps its value on this path. In sentence mode the marker still moves on,
        // while a text file gets neither icon nor marker.
        if (!textFile) {
            r.showTypeItIcon = true;
            r.marker = MarkerFor(modClavo.PracticeText, position, false, 0, QString());
        }
        return r;
    }
    r.inTable = true;
    releasePrevious();

    const size_t ei = static_cast<size_t>(e);
    // KeyIndex and Modifier are read at the same entry number, so the two tables must stay
    // parallel.
    const int key = modClavo.KeyIndex[ei];
    if (HighlightKeys)
        showFrameOn(0, key);
    DrawKey(key, 0);

    // Enter is drawn as two keys, each with its own frame at full size. LastKeyIndex can remember
    // only one key, hence the request for a full reset.
    if (e == keytable::EnterEntry) {
        if (HighlightKeys) {
            LoadEnterFrames();
            for (int i : {2, 3}) {
                frames_[static_cast<size_t>(i)].visible = true;
                dirtyRect(frames_[static_cast<size_t>(i)].rect);
            }
        }
        DrawKey(KeyEnterUpper, 0);
        KeyboardNeedsReset = true;
    }

    r.marker = MarkerFor(modClavo.PracticeText, position, textFile, boxTextLength, displayCaption);

    auto pressModifier = [this](int modKey, int frameIndex) {
        DrawKey(modKey, 0);
        if (HighlightKeys) {
            // Has to come before showFrameOn, which ignores frames that do not exist yet; called
            // afterwards, it would also move frame 2 from the modifier back to the upper Enter
            // part.
            LoadEnterFrames();  // frames 1 to 3 exist from here on
            showFrameOn(frameIndex, modKey);
        }
    };
    // The two Shift cases ask for no reset because releasePrevious lets go of both Shift keys
    // anyway. The other modifiers would stay pressed without it.
    switch (modClavo.Modifier[ei]) {
    case keytable::ModLeftShift:
        pressModifier(KeyLeftShift, 1);
        break;
    case keytable::ModRightShift:
        pressModifier(KeyRightShift, 1);
        break;
    case keytable::ModAltGr:
        pressModifier(KeyAltGr, 1);
        KeyboardNeedsReset = true;
        break;
    case keytable::ModCircumflex:
        pressModifier(KeyCircumflex, 1);
        KeyboardNeedsReset = true;
        break;
    case keytable::ModDiaeresis:
        pressModifier(KeyDiaeresis, 1);
        KeyboardNeedsReset = true;
        break;
    case keytable::ModGrave:
        // The grave accent needs two helper keys, so the second one takes frame 2.
        pressModifier(KeyCircumflex, 1);
        pressModifier(KeyLeftShift, 2);
        KeyboardNeedsReset = true;
        break;
    default:
        break;
    }
    // Set only now, because releasePrevious above still needed the key of the previous character.
    LastKeyIndex = key;
    return r;
}

KeyboardModel::DoubleClickResult KeyboardModel::KeyDoubleClick(int key, const QString& expectedChar, bool typingActive)
{
    DoubleClickResult r;
    // While no typing is going on, both Enter parts are shown pressed. It runs last in each
    // branch, since the redraw before it releases them.
    auto enterInvitation = [this, typingActive] {
        if (!typingActive) {
            DrawKey(KeyEnterLower, 0);
            DrawKey(KeyEnterUpper, 0);
        }
    };
    if (key == KeyB) {
        // The split shows only in the finger colours, so without the finger map the double click
        // is left unhandled.
        if (!FingerMapOn)
            return r;
        ErgonomicSplit = !ErgonomicSplit;
        ColorTasti();
        if (!expectedChar.isEmpty())
            ShowNextKey(expectedChar, 0);
        enterInvitation();
        r.handled = true;
        r.sound = modClavo.SoundOn ? SoundFingerSplit : 0;
        return r;
    }
    if (key == KeyMenu) {
        SimpleKeyboard = !SimpleKeyboard;
        ResetKeyboard();
        // The reset has just been done; a flag left set would make ShowNextKey repeat it.
        KeyboardNeedsReset = false;
        // The other look shows the same next key.
        if (!expectedChar.isEmpty())
            ShowNextKey(expectedChar, 0);
        enterInvitation();
        r.handled = true;
    }
    return r;
}

std::vector<QRect> KeyboardModel::takeDirtyRects()
{
    std::vector<QRect> r;
    if (allDirty_)
        r.push_back(QRect(QPoint(0, 0), PanelRect(large_).size()));
    else
        r.swap(dirty_);
    dirty_.clear();
    allDirty_ = false;
    return r;
}

void KeyboardModel::markAllDirty()
{
    allDirty_ = true;
    dirty_.clear();
}

void KeyboardModel::dirtyKey(int key)
{
    // The key with its bevel rings or outlines around it.
    const int m = KeyBevel() + 2;
    dirtyRect(keyRect(key).adjusted(-m, -m, m, m));
}

void KeyboardModel::dirtyRect(const QRect& r)
{
    if (r.isEmpty() || allDirty_)
        return;
    // Skips a rectangle that a queued one already covers. Smaller ones queued before a larger one
    // stay, which costs a second repaint but loses nothing.
    for (const QRect& d : dirty_)
        if (d.contains(r))
            return;
    dirty_.push_back(r);
}
