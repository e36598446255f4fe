/*
 * Checks the on-screen keyboard's model without painting it: which keys are pressed and framed for
 * the next character, how far the typed-text marker reaches, and the colours, bevel shades and
 * places of the keys. Most tests first reset the shared modClavo state, then build the key table
 * for a layout, and only then call the model, because ShowNextKey depends on both. Tables of cases
 * drive the next-key, marker and shade tests, while the others follow one model through a sequence
 * of calls. Results are read back through the model's getters and the rectangles it reports as
 * needing a repaint.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

#include "app/modclavo.h"
#include "app/sound.h"
#include "lessons/keyboardmodel.h"
#include "lessons/keytable.h"

namespace {

using namespace keyboard;

// Gathers the pressed keys as a set, so that one comparison finds both a missing key and one left
// pressed by an earlier character.
std::set<int> pressedKeys(const KeyboardModel& m)
{
    std::set<int> s;
    for (int k = 0; k < KeyCount; ++k)
        if (m.isPressed(k))
            s.insert(k);
    return s;
}

// The bounding rectangle of what changed since the last take (empty: nothing changed).
QRect takeDirtyRect(KeyboardModel& m)
{
    // Starts from a null rectangle, which united() ignores. The result is a bounding box and can
    // cover keys that did not change, so a key outside it was certainly not repainted.
    QRect u;
    for (const QRect& r : m.takeDirtyRects())
        u = u.united(r);
    return u;
}

// A highlight frame as ShowNextKey places it: on the key's top, 33 pixels high; the
// Enter frames take the whole part.
struct FrameOn {
    // Index as KeyboardModel::frame takes it, below FrameCount.
    int frame;
    int key;
    bool wholeKey = false;
};

struct NextKeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int layout;
    bool highlight;
    bool textFile;
    QString typed;  // ShowNextKey is called with each character in turn
    // The state after the last character of typed; what earlier characters pressed must be gone by
    // then unless it is needed again.
    std::set<int> pressed;
    std::vector<FrameOn> frames;
    // In the table this is true after AltGr, accent-key and Enter rows, but false after a plain
    // Shift combination.
    bool needsReset;
    bool typeItIcon;
};

class NextKey : public ::testing::TestWithParam<NextKeyCase> {};

TEST_P(NextKey, PressedKeysFramesAndReset)
{
    const NextKeyCase& c = GetParam();
    // Reset comes before the layout and the text-file flag, or it would wipe them; the key table
    // is then built for the same layout.
    modClavo.reset();
    modClavo.KeyboardLayoutIndex = c.layout;
    modClavo.TextFileExercise = c.textFile;
    BuildKeyTable(c.layout);
    KeyboardModel m;
    // Set before any character is shown, because ShowNextKey decides by it whether to place
    // frames.
    m.HighlightKeys = c.highlight;
    m.LoadEnterFrames();
    m.ResetKeyboard();
    KeyboardModel::NextKeyResult r;
    // One model takes all the characters, so "Ab" tests the change from A with Shift to a plain B.
    // Only the result of the last call is kept.
    for (QChar ch : c.typed)
        r = m.ShowNextKey(QString(ch), 0);

    EXPECT_EQ(pressedKeys(m), c.pressed);
    EXPECT_EQ(m.KeyboardNeedsReset, c.needsReset);
    EXPECT_EQ(r.showTypeItIcon, c.typeItIcon);
    std::map<int, QRect> expected;
    for (const FrameOn& f : c.frames) {
        const QRect k = m.keyRect(f.key);
        // Lower Enter is 53 x 42 at 535, 80. Its frame 0 is therefore 53 x 33 at the same corner,
        // while frame 3 covers all 42 pixels.
        expected[f.frame] = f.wholeKey ? k : QRect(k.x(), k.y(), k.width(), 33);
    }
    // Goes through every frame, not just the expected ones, so that a frame still visible from the
    // previous character fails too.
    for (int i = 0; i < FrameCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m.frame(i).visible, expected.count(i) == 1);
        if (expected.count(i)) {
            EXPECT_EQ(m.frame(i).rect, expected[i]);
        }
    }
}

// Frame 0 goes on the character's own key and frames 1 and 2 on the further keys it needs: "ù"
// uses all three. Enter skips frame 1 and uses 2 and 3 for its two parts. The same "ö" needs no
// Shift in layout 0 but left Shift in layout 1. A character without keys asks for the type-it
// icon, except in a text-file exercise.
const std::vector<NextKeyCase> kNextKeyCases = {
    {"CapitalA", 0, true, false, "A", {KeyA, KeyRightShift}, {{0, KeyA}, {1, KeyRightShift}}, false, false},
    {"SmallBAfterCapitalA", 0, true, false, "Ab", {KeyB}, {{0, KeyB}}, false, false},
    {"At", 0, true, false, "@", {Key2, KeyAltGr}, {{0, Key2}, {1, KeyAltGr}}, true, false},
    {"AfterAtFullReset", 0, true, false, "@a", {KeyA}, {{0, KeyA}}, false, false},
    {"UGrave",
     0,
     true,
     false,
     u"ù"_qs,
     {KeyU, KeyCircumflex, KeyLeftShift},
     {{0, KeyU}, {1, KeyCircumflex}, {2, KeyLeftShift}},
     true,
     false},
    {"ECircumflex", 0, true, false, u"ê"_qs, {KeyE, KeyCircumflex}, {{0, KeyE}, {1, KeyCircumflex}}, true, false},
    {"EDiaeresis", 0, true, false, u"ë"_qs, {KeyE, KeyDiaeresis}, {{0, KeyE}, {1, KeyDiaeresis}}, true, false},
    {"Enter",
     0,
     true,
     false,
     "\r",
     {KeyEnterLower, KeyEnterUpper},
     {{0, KeyEnterLower}, {2, KeyEnterUpper, true}, {3, KeyEnterLower, true}},
     true,
     false},
    {"AfterEnter", 0, true, false, "\rc", {KeyC}, {{0, KeyC}}, false, false},
    {"OUmlautGerman", 0, true, false, u"ö"_qs, {KeyOUmlaut}, {{0, KeyOUmlaut}}, false, false},
    {"OUmlautFrench",
     1,
     true,
     false,
     u"ö"_qs,
     {KeyOUmlaut, KeyLeftShift},
     {{0, KeyOUmlaut}, {1, KeyLeftShift}},
     false,
     false},
    {"Space", 0, true, false, " ", {KeySpace}, {{0, KeySpace}}, false, false},
    {"HighlightOff", 0, false, false, "A", {KeyA, KeyRightShift}, {}, false, false},
    {"HighlightOffEnter", 0, false, false, "\r", {KeyEnterLower, KeyEnterUpper}, {}, true, false},
    // A character the layout cannot type leaves nothing of the previous one pressed.
    {"NotInTableAfterA", 0, true, false, u"AÄ"_qs, {}, {}, false, true},
    {"NotInTableAfterAt", 0, true, false, u"@ñ"_qs, {}, {}, false, true},
    {"NotInTableTextFile", 0, true, true, u"aÄ"_qs, {}, {}, false, false},
};

// These cases run as Table/NextKey, which is why the plain tests below can share the suite name.
INSTANTIATE_TEST_SUITE_P(Table, NextKey, ::testing::ValuesIn(kNextKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextKey, CheapPathRepaintsOnlyTheChangedKeys)
{
    modClavo.reset();
    BuildKeyTable(0);
    KeyboardModel m;
    m.ResetKeyboard();
    m.ShowNextKey(QStringLiteral("A"), 0);
    // Discards the repaint of "A", so that the next take holds only what "b" changed.
    takeDirtyRect(m);
    m.ShowNextKey(QStringLiteral("b"), 0);
    const QRect dirty = takeDirtyRect(m);
    // A, B and both Shift keys: the bottom row and the number row stay untouched.
    EXPECT_TRUE(dirty.contains(m.keyRect(KeyB)));
    EXPECT_FALSE(dirty.intersects(m.keyRect(KeySpace)));
    EXPECT_FALSE(dirty.intersects(m.keyRect(Key1)));
    // "@" leaves KeyboardNeedsReset set, so the "a" after it takes the full reset and must repaint
    // the whole panel.
    m.ShowNextKey(QStringLiteral("@"), 0);
    takeDirtyRect(m);
    m.ShowNextKey(QStringLiteral("a"), 0);
    // PanelRect gives the panel's place in its surroundings, while key and dirty rectangles count
    // from the panel's own corner; the shift converts the one to the other.
    EXPECT_TRUE(takeDirtyRect(m).contains(PanelRect(false).translated(-12, -243)));
}

TEST(NextKey, HighlightHidesTheWrongKeyMark)
{
    modClavo.reset();
    BuildKeyTable(0);
    KeyboardModel m;
    m.ShowKeyError(KeyA);
    // Key A at 67, 89, 29 x 33: the 24-pixel mark centred on it.
    EXPECT_EQ(m.keyErrorRect(), QRect(70, 94, 24, 24));
    m.HighlightKeys = false;
    // Without highlighting, showing another key leaves the mark where it is; only the call with
    // highlighting on removes it.
    m.ShowNextKey(QStringLiteral("s"), 2);
    EXPECT_TRUE(m.keyErrorVisible());
    m.HighlightKeys = true;
    m.ShowNextKey(QStringLiteral("d"), 3);
    EXPECT_FALSE(m.keyErrorVisible());
}

struct MarkerCase {
    const char* name;
    QString text;
    // Counts from 1 and names the character to type next, so position - 1 characters are already
    // typed.
    int position;
    bool textFile;
    int boxLength;
    QString caption;
    // False means the marker is left alone. This differs from a change to an empty text, which is
    // what the start of a new line gives.
    bool change;
    QString measured;
    int line;
};

class Marker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Marker, TypedPartOfTheCurrentLine)
{
    const MarkerCase& c = GetParam();
    const MarkerSpan m = MarkerFor(c.text, c.position, c.textFile, c.boxLength, c.caption);
    EXPECT_EQ(m.change, c.change);
    EXPECT_EQ(m.text, c.measured);
    EXPECT_EQ(m.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(Table, Marker,
                         ::testing::Values(MarkerCase{"PositionZero", "Ciao", 0, false, 0, {}, false, {}, 0},
                                           MarkerCase{"PositionOne", "Ciao", 1, false, 0, {}, false, {}, 0},
                                           MarkerCase{"ThirdCharacter", "Ciao", 3, false, 0, {}, true, "Ci", 0},
                                           MarkerCase{"AtLineBreak", "ab\r\ncd", 3, false, 0, {}, true, "ab", 0},
                                           MarkerCase{"SecondLineStart", "ab\r\ncd", 5, false, 0, {}, true, "", 1},
                                           MarkerCase{"SecondLine", "ab\r\ncde", 7, false, 0, {}, true, "cd", 1},
                                           MarkerCase{"TextFile", "whatever", 5, true, 3, "hello world", true, "hell",
                                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextKey, MarkerGrowsForACharacterNotInTheTable)
{
    modClavo.reset();
    BuildKeyTable(0);
    modClavo.PracticeText = u"dÄn"_qs;
    KeyboardModel m;
    // Position 2 of "dÄn" is the "Ä" itself, so the marker covers the "d" before it even though no
    // key can be shown.
    const auto r = m.ShowNextKey(u"Ä"_qs, 2);
    EXPECT_TRUE(r.marker.change);
    EXPECT_EQ(r.marker.text, QStringLiteral("d"));
    modClavo.TextFileExercise = true;
    // In a text-file exercise the same call leaves the marker unchanged.
    EXPECT_FALSE(m.ShowNextKey(u"Ä"_qs, 2).marker.change);
}

// The finger of every key as the keyboard chart gives it, bottom row without the split.
const std::map<Finger, std::vector<int>> kFingerChart = {
    {Finger::Little, {KeyQ,           KeyA,          KeyLess,       KeyLeftShift,
                      KeyLeftCtrl,    KeySection,    KeyTab,        KeyCapsLock,
                      KeyLeftWindows, Key1,          Key2,          KeyP,
                      KeyOUmlaut,     KeyRightShift, KeyMenu,       KeyRightWindows,
                      KeyAUmlaut,     KeyDollar,     KeyUUmlaut,    KeyDiaeresis,
                      KeyRightCtrl,   KeyEnterLower, KeyEnterUpper, KeyApostrophe,
                      KeyCircumflex,  KeyHyphen,     KeyBackspace,  KeyFullStop}},
    {Finger::Ring, {KeyW, KeyO, KeyS, KeyL, Key0, KeyAltGr, Key3, KeyY, KeyComma}},
    {Finger::Middle, {KeyE, KeyI, KeyD, KeyK, KeyAlt, Key9, Key4, KeyX, KeyM}},
    {Finger::Index, {KeyR, KeyT, KeyZ, KeyU, KeyF, KeyG, KeyH, KeyJ, KeyV, KeyB, KeyN, Key8, Key7, Key6, Key5, KeyC}},
    {Finger::Thumb, {KeySpace}},
};

TEST(FingerMap, EveryKeyHasOneFingerInBothVariants)
{
    std::map<int, Finger> chart;
    // emplace refuses a key that is already listed. Together with the size check below, this
    // proves that the chart names each key exactly once, so a new key must be added to it.
    for (const auto& [finger, keys] : kFingerChart)
        for (int k : keys)
            ASSERT_TRUE(chart.emplace(k, finger).second) << "key " << k << " twice";
    ASSERT_EQ(chart.size(), std::size_t(KeyCount));
    std::set<int> differ;
    for (int k = 0; k < KeyCount; ++k) {
        EXPECT_EQ(FingerOfKey(k, false), chart.at(k)) << "key " << k;
        if (FingerOfKey(k, true) != FingerOfKey(k, false))
            differ.insert(k);
    }
    // Exactly these six bottom-row keys may depend on the split. Y, X and C go from ring, middle
    // and index to little, ring and middle; M, comma and full stop go from middle, ring and little
    // to index, middle and ring.
    EXPECT_EQ(differ, (std::set<int>{KeyY, KeyX, KeyC, KeyM, KeyComma, KeyFullStop}));
    // With the split each of them moves one finger outwards.
    const std::map<int, Finger> split = {{KeyY, Finger::Little},     {KeyX, Finger::Ring},
                                         {KeyC, Finger::Middle},     {KeyM, Finger::Index},
                                         {KeyComma, Finger::Middle}, {KeyFullStop, Finger::Ring}};
    for (const auto& [k, f] : split)
        EXPECT_EQ(FingerOfKey(k, true), f) << "key " << k;
}

TEST(FingerMap, ColorTastiColoursByFingerAndReleases)
{
    modClavo.reset();
    KeyboardModel m;
    m.DrawKey(KeyA, 0);
    m.ColorTasti();
    EXPECT_TRUE(pressedKeys(m).empty());
    // Colours hold blue in the high byte and red in the low one: 0xB8CCA2 is red 162, green 204,
    // blue 184.
    EXPECT_EQ(m.keyColour(KeyF), 0xB8CCA2u);
    EXPECT_EQ(m.keyColour(KeySpace), 0xEBEBE2u);
    EXPECT_EQ(m.keyColour(KeyFullStop), 0xE0CFB9u);
    EXPECT_TRUE(m.fingerImagesVisible());
    // Relief of F and J from the index colour: 50 lighter above, 50 darker below.
    EXPECT_EQ(m.reliefColour(1), Rgb(212, 254, 234));
    EXPECT_EQ(m.reliefColour(0), Rgb(112, 154, 134));
    EXPECT_EQ(m.reliefColour(2), m.reliefColour(0));

    // Clearing brings back the grey keys and the fixed relief colours and hides the pictures, so
    // nothing of the finger map remains.
    m.ClearFingerColours();
    EXPECT_EQ(m.keyColour(KeyF), KeyGrey);
    EXPECT_EQ(m.reliefColour(1), 0xFFFFFFu);
    EXPECT_EQ(m.reliefColour(0), 0xAEAEAEu);
    EXPECT_FALSE(m.fingerImagesVisible());
}

TEST(FingerMap, PicturesAndStripAreAlternatives)
{
    modClavo.reset();
    BuildKeyTable(0);
    KeyboardModel m;
    m.ColorTasti();
    // The argument is the next character to type; its keys must be pressed again once the strip
    // has replaced the pictures.
    m.FingerImageDoubleClick(QStringLiteral("A"));
    EXPECT_FALSE(m.fingerImagesVisible());
    EXPECT_TRUE(m.keyMapStripVisible());
    EXPECT_EQ(pressedKeys(m), (std::set<int>{KeyA, KeyRightShift}));
    // ColorTasti with the strip showing keeps the pictures hidden.
    m.ColorTasti();
    EXPECT_FALSE(m.fingerImagesVisible());
    // A double click on the strip is the way back: the pictures return and the strip goes.
    m.KeyMapStripDoubleClick();
    EXPECT_TRUE(m.fingerImagesVisible());
    EXPECT_FALSE(m.keyMapStripVisible());
}

struct RingCase {
    Colour key;
    // Counted from 0; each further ring moves the shades another 15 away from the key's colour.
    int ring;
    // A pressed key swaps the two shades, which makes it look sunken.
    bool pressed;
    Colour dark;
    Colour light;
};

class Rings : public ::testing::TestWithParam<RingCase> {};

TEST_P(Rings, ShadesPerChannelClamped)
{
    const RingCase& c = GetParam();
    // Ring 3 shifts each channel by 4 x 15 = 60. Key F then gives 102, 144, 124 for dark and 222,
    // 264, 244 for light, where 264 is cut to 255. Black cannot get darker nor white lighter, so
    // one of their shades equals the key itself.
    const RingColours r = KeyRingColours(c.key, c.ring, c.pressed);
    EXPECT_EQ(r.dark, c.dark);
    EXPECT_EQ(r.light, c.light);
}

// Key F: red 162, green 204, blue 184.
INSTANTIATE_TEST_SUITE_P(Table, Rings,
                         ::testing::Values(RingCase{0xB8CCA2, 0, false, Rgb(147, 189, 169), Rgb(177, 219, 199)},
                                           RingCase{0xB8CCA2, 2, false, Rgb(117, 159, 139), Rgb(207, 249, 229)},
                                           RingCase{0xB8CCA2, 3, false, Rgb(102, 144, 124), Rgb(222, 255, 244)},
                                           RingCase{0xB8CCA2, 3, true, Rgb(222, 255, 244), Rgb(102, 144, 124)},
                                           RingCase{0xB8CCA2, 4, false, Rgb(87, 129, 109), Rgb(237, 255, 255)},
                                           RingCase{0x000000, 0, false, 0x000000, Rgb(15, 15, 15)},
                                           RingCase{0xFFFFFF, 1, true, 0xFFFFFF, Rgb(225, 225, 225)}));

TEST(Rings, NoFingerColourClampsBelowZero)
{
    for (Finger f : {Finger::Little, Finger::Ring, Finger::Middle, Finger::Index, Finger::Thumb}) {
        const Colour c = FingerColour(f);
        // Ring 4 shifts by 75, so the exact differences below hold only if every channel of every
        // finger colour is at least 75. A new finger colour has to respect that.
        const RingColours r = KeyRingColours(c, 4, false);
        EXPECT_EQ(Red(r.dark), Red(c) - 75);
        EXPECT_EQ(Green(r.dark), Green(c) - 75);
        EXPECT_EQ(Blue(r.dark), Blue(c) - 75);
    }
}

TEST(Geometry, KeysFitThePanelWithTheirRingsAndNeverOverlap)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        KeyboardModel m;
        m.setLargeScreen(large);
        const QRect panel(QPoint(0, 0), PanelRect(large).size());
        // The margin checked around a key is one pixel more than the bevel: 4 on a normal screen,
        // 5 on a large one.
        const int ring = m.KeyBevel() + 1;
        for (int a = 0; a < KeyCount; ++a) {
            const QRect ka = m.keyRect(a);
            ASSERT_FALSE(ka.isEmpty()) << a;
            EXPECT_TRUE(panel.contains(ka.adjusted(-ring, -ring, ring, ring))) << a;
            // Starts after a, so each pair is compared once and no key with itself. The bare key
            // rectangles are compared, so the margins of neighbours may meet.
            for (int b = a + 1; b < KeyCount; ++b)
                EXPECT_FALSE(ka.intersects(m.keyRect(b))) << a << " " << b;
        }
    }
}

TEST(Geometry, PlacesOnNormalAndLargeScreens)
{
    KeyboardModel m;
    EXPECT_EQ(m.keyRect(KeyA), QRect(67, 89, 29, 33));
    EXPECT_EQ(m.keyRect(KeyEnterLower), QRect(535, 80, 53, 42));
    EXPECT_EQ(m.keyRect(KeySpace), QRect(187, 173, 161, 33));
    // Key A ends at 96 across and 122 down, so a 32-pixel picture at 68, 94 stands out by 4 pixels
    // on both sides.
    EXPECT_EQ(m.fingerImageRect(0), QRect(68, 94, 32, 32));
    // QRect's right() and bottom() are the last pixels inside, one less than x + width and y +
    // height; subtracting 27 gives the same 4-pixel overhang.
    EXPECT_EQ(m.fingerImageRect(7),
              QRect(m.keyRect(KeyOUmlaut).right() - 27, m.keyRect(KeyOUmlaut).bottom() - 27, 32, 32));
    EXPECT_EQ(m.fingerImageRect(8), QRect(187, 174, 32, 32));
    // The second thumb picture ends with the space bar: 316 + 32 = 187 + 161 = 348.
    EXPECT_EQ(m.fingerImageRect(9), QRect(316, 174, 32, 32));
    EXPECT_EQ(m.KeyBevel(), 3);

    m.setLargeScreen(true);
    EXPECT_EQ(m.KeyBevel(), 4);
    // 67 x 1.41 = 94.47, 89 x 1.31 = 116.59, 29 x 1.41 = 40.89, 33 x 1.31 = 43.23.
    EXPECT_EQ(m.keyRect(KeyA), QRect(94, 117, 41, 43));
    // Pictures keep their size and do not stand out on a large screen.
    EXPECT_EQ(m.fingerImageRect(0), QRect(94 + 41 - 32, 117 + 43 - 32, 32, 32));
    EXPECT_EQ(PanelRect(true), QRect(17, 318, 842, 282));
}

TEST(DoubleClick, KeyBSwitchesTheSplitOnlyWithTheFingerMap)
{
    modClavo.reset();
    modClavo.SoundOn = true;
    BuildKeyTable(0);
    KeyboardModel m;
    m.ColorTasti();
    // ColorTasti colours the keys but does not set FingerMapOn, so the double click is still
    // refused, without a sound or a change of the split.
    auto r = m.KeyDoubleClick(KeyB, QString(), true);
    EXPECT_FALSE(r.handled);
    EXPECT_EQ(r.sound, 0);
    EXPECT_FALSE(m.ErgonomicSplit);

    m.FingerMapOn = true;
    // Kept to prove that the second double click restores exactly the colour from before the
    // split.
    const Colour y = m.keyColour(KeyY);
    r = m.KeyDoubleClick(KeyB, QStringLiteral("A"), true);
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(r.sound, SoundFingerSplit);
    EXPECT_TRUE(m.ErgonomicSplit);
    EXPECT_EQ(m.keyColour(KeyY), FingerColour(Finger::Little));
    EXPECT_EQ(pressedKeys(m), (std::set<int>{KeyA, KeyRightShift}));  // the next key shown again

    // With the sound off the split still switches; only the returned sound becomes 0.
    modClavo.SoundOn = false;
    r = m.KeyDoubleClick(KeyB, QString(), false);
    EXPECT_EQ(r.sound, 0);
    EXPECT_FALSE(m.ErgonomicSplit);
    EXPECT_EQ(m.keyColour(KeyY), y);
    EXPECT_EQ(pressedKeys(m), (std::set<int>{KeyEnterLower, KeyEnterUpper}));  // the Enter invitation
}

TEST(DoubleClick, MenuKeySwitchesTheLookAndKeepsTheNextKey)
{
    modClavo.reset();
    BuildKeyTable(0);
    KeyboardModel m;
    m.ResetKeyboard();
    // Uses "@" because it needs two keys, and both must still be pressed after the look has
    // changed.
    m.ShowNextKey(QStringLiteral("@"), 0);
    auto r = m.KeyDoubleClick(KeyMenu, QStringLiteral("@"), true);
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(r.sound, 0);
    EXPECT_TRUE(m.SimpleKeyboard);
    EXPECT_EQ(pressedKeys(m), (std::set<int>{Key2, KeyAltGr}));
    // The second double click switches the look back. With false as the last argument the Enter
    // keys are shown instead of a next character.
    m.KeyDoubleClick(KeyMenu, QString(), false);
    EXPECT_FALSE(m.SimpleKeyboard);
    EXPECT_EQ(pressedKeys(m), (std::set<int>{KeyEnterLower, KeyEnterUpper}));
    // Key A has no double-click action, so the call reports that it did nothing.
    EXPECT_FALSE(m.KeyDoubleClick(KeyA, QString(), false).handled);
}

TEST(Legends, ResetKeyboardTakesTheCurrentLayout)
{
    modClavo.reset();
    KeyboardModel m;
    // Set after the model was built, so the legends can only follow if ResetKeyboard reads the
    // index itself. The switch back to SwissGerman shows that each reset reads it anew.
    modClavo.KeyboardLayoutIndex = SwissFrench;
    m.ResetKeyboard();
    EXPECT_EQ(m.legendLayout(), SwissFrench);
    modClavo.KeyboardLayoutIndex = SwissGerman;
    m.ResetKeyboard();
    EXPECT_EQ(m.legendLayout(), SwissGerman);
}

}  // namespace
