/*
 * Checks the Swiss keyboard model without any window: key numbers go in through press() and
 * release(), and the typed text comes out of press(). Table entries are turned into physical
 * strokes with X key codes, and feed() translates these back to key numbers, so the code mapping
 * is tested along with the characters. Hand-written sequences cover dead keys, modifiers and Caps
 * Lock. The remaining tests deal with state: what a reset keeps, how outside text joins a pending
 * dead key, and what a layout switch changes. The order of presses and releases matters
 * throughout, because held modifiers and a pending dead key alter the next character.
 */
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "lessons/keytable.h"
#include "platform/keynumbers.h"
#include "platform/swisskeyboard.h"
#include "support/keytablecheck.h"

namespace {

using swisskbd::DeadKey;

// Physical key events as X key codes: (code, pressed).
using Stroke = std::vector<std::pair<std::uint32_t, bool>>;

// Stores the X code instead of the key number, so that feed() has to map it back.
void add(Stroke& s, int key, bool down)
{
    s.emplace_back(swisskbd::nativeCodeOfKey(key), down);
}
void tap(Stroke& s, int key)
{
    add(s, key, true);
    add(s, key, false);
}

// The key presses that a table entry asks for.
Stroke strokeOf(const keytable::KeyEntry& e)
{
    Stroke s;
    // Modifiers 1 to 3 are held around the key: left Shift, right Shift, AltGr. Modifiers 4 to 6
    // are dead keys tapped before it: circumflex, diaeresis, and Shift with circumflex for the
    // grave accent. Any other value means the key alone.
    switch (e.Modifier) {
    case 1:
    case 2:
    case 3: {
        const int mod = e.Modifier == 1 ? KeyLeftShift : e.Modifier == 2 ? KeyRightShift : KeyAltGr;
        add(s, mod, true);
        tap(s, e.KeyIndex);
        add(s, mod, false);
        // Returns here because the key was already tapped under the modifier; the common tap at
        // the end would type it twice.
        return s;
    }
    case 4:
        tap(s, KeyCircumflex);
        break;
    case 5:
        tap(s, KeyDiaeresis);
        break;
    case 6:
        add(s, KeyLeftShift, true);
        tap(s, KeyCircumflex);
        // Shift goes up before the letter, or the grave accent would land on a capital.
        add(s, KeyLeftShift, false);
        break;
    default:
        break;
    }
    tap(s, e.KeyIndex);
    return s;
}

// Only presses yield text; releases just update the modifiers. An unknown code becomes key -1, for
// which press() gives an empty string.
QString feed(SwissKeyboard& kb, const Stroke& s)
{
    QString out;
    for (auto [code, down] : s) {
        const int key = swisskbd::keyOfNativeCode(code);
        if (down)
            out += kb.press(key);
        else
            kb.release(key);
    }
    return out;
}

TEST(SwissKeyboard, EveryTableEntryRoundTripsThroughPhysicalKeys)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        // One keyboard serves all entries of a layout, so a modifier or dead key left over from
        // one entry would spoil the next. The two checks after each entry name the culprit.
        SwissKeyboard kb(layout);
        for (int i = 0; i < keytable::EntryCount; ++i) {
            const QString typed = feed(kb, strokeOf(keytable::entry(layout, i)));
            EXPECT_EQ(typed, QString(keytable::entryChar(layout, i))) << "layout " << layout << " entry " << i;
            EXPECT_FALSE(kb.shift() || kb.altGr());
            EXPECT_EQ(kb.pendingDeadKey(), DeadKey::None);
        }
    }
}

TEST(SwissKeyboard, NativeCodes)
{
    std::set<std::uint32_t> codes;
    for (int k = 0; k < KeyEnterUpper; ++k) {
        const std::uint32_t code = swisskbd::nativeCodeOfKey(k);
        // insert() reports false for a code already in the set, so two keys sharing a code are
        // caught.
        EXPECT_TRUE(codes.insert(code).second) << k;
        EXPECT_EQ(swisskbd::keyOfNativeCode(code), k);
    }
    EXPECT_EQ(swisskbd::nativeCodeOfKey(KeyEnterUpper), 0u);  // drawn only; Enter is KeyEnterLower
    EXPECT_EQ(swisskbd::nativeCodeOfKey(KeyCount), 0u);
    EXPECT_EQ(swisskbd::nativeCodeOfKey(-1), 0u);
    // 0 is also the answer for a key without a code, so it must not lead back to a key. The last
    // two values lie beyond one byte and check the upper bound.
    for (std::uint32_t spare : {0u, 8u, 9u, 104u, 255u, 256u, 0xFFFFFFFFu})
        EXPECT_EQ(swisskbd::keyOfNativeCode(spare), -1) << spare;
    EXPECT_EQ(swisskbd::keyOfNativeCode(29), KeyZ);
    EXPECT_EQ(swisskbd::keyOfNativeCode(21), KeyCircumflex);
    EXPECT_EQ(swisskbd::keyOfNativeCode(108), KeyAltGr);
    EXPECT_EQ(swisskbd::keyOfNativeCode(36), KeyEnterLower);
}

// The sequence may end with keys still down, as in the case with one Shift held. The expected text
// ends at its terminating zero.
struct SeqCase {
    const char* name;
    int layout;
    std::vector<std::pair<int, bool>> keys;  // key number, pressed
    const char16_t* expected;
};

TEST(SwissKeyboard, DeadKeysModifiersAndCapsLock)
{
    const int LS = KeyLeftShift, RS = KeyRightShift, AG = KeyAltGr, LC = KeyLeftCtrl, ALT = KeyAlt,
              CIRC = KeyCircumflex, DIA = KeyDiaeresis, CAPS = KeyCapsLock;
    // t taps a key, cat joins sequences, hold wraps a sequence in a modifier. For example,
    // hold(AG, hold(LS, t(Key2))) gives AltGr down, Shift down, 2 down, 2 up, Shift up, AltGr up.
    auto t = [](int k) { return std::vector<std::pair<int, bool>>{{k, true}, {k, false}}; };
    auto cat = [](std::initializer_list<std::vector<std::pair<int, bool>>> parts) {
        std::vector<std::pair<int, bool>> v;
        for (const auto& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Takes the inner sequence by value, so it can be extended and returned without touching the
    // caller's.
    auto hold = [&](int mod, std::vector<std::pair<int, bool>> inner) {
        inner.insert(inner.begin(), {mod, true});
        inner.push_back({mod, false});
        return inner;
    };
    // A dead key joins a letter that has such an accent, stands alone before a blank, and
    // otherwise comes out in front of the next character, as in "^x". Caps Lock capitalises the
    // character the key would give: on layout 1 the ü key types ü with Shift, hence Ü with both.
    const SeqCase cases[] = {
        {"circumflex + blank", 0, cat({t(CIRC), t(KeySpace)}), u"^"},
        {"circumflex + consonant", 0, cat({t(CIRC), t(KeyX)}), u"^x"},
        {"circumflex + shifted vowel", 0, cat({t(CIRC), hold(LS, t(KeyE))}), u"Ê"},
        {"circumflex + Enter", 0, cat({t(CIRC), t(KeyEnterLower)}), u"^\r"},
        {"circumflex + digit", 1, cat({t(CIRC), t(Key1)}), u"^1"},
        {"grave + a", 1, cat({hold(LS, t(CIRC)), t(KeyA)}), u"à"},
        {"diaeresis + u", 0, cat({t(DIA), t(KeyU)}), u"ü"},
        {"diaeresis + diaeresis", 0, cat({t(DIA), t(DIA)}), u"¨¨"},
        {"circumflex + diaeresis", 0, cat({t(CIRC), t(DIA)}), u"^¨"},
        {"tilde + n", 0, cat({hold(AG, t(CIRC)), t(KeyN)}), u"ñ"},
        {"acute + e", 1, cat({hold(AG, t(KeyApostrophe)), t(KeyE)}), u"é"},
        {"acute + blank", 0, cat({hold(AG, t(KeyApostrophe)), t(KeySpace)}), u"´"},
        {"a modifier keeps the dead key", 0, cat({t(CIRC), t(RS), t(KeyO)}), u"ô"},
        {"right Shift", 0, hold(RS, t(KeyA)), u"A"},
        {"one Shift released, the other held", 0, {{LS, true}, {RS, true}, {LS, false}, {KeyA, true}}, u"A"},
        {"both Shifts released", 0, cat({{{LS, true}, {LS, false}}, t(KeyA)}), u"a"},
        {"AltGr + Shift types nothing", 0, hold(AG, hold(LS, t(Key2))), u""},
        {"Ctrl + letter types nothing", 0, hold(LC, t(KeyA)), u""},
        {"Alt + letter types nothing", 0, hold(ALT, t(KeyA)), u""},
        {"Ctrl + Alt is AltGr", 0, hold(LC, hold(ALT, t(Key2))), u"@"},
        {"AltGr + E", 1, hold(AG, t(KeyE)), u"€"},
        {"Caps Lock letter", 0, cat({t(CAPS), t(KeyA)}), u"A"},
        {"Caps Lock + Shift letter", 0, cat({t(CAPS), hold(LS, t(KeyA))}), u"a"},
        {"Caps Lock accented key", 0, cat({t(CAPS), t(KeyUUmlaut)}), u"Ü"},
        {"Caps Lock accented key shifted", 1, cat({t(CAPS), hold(LS, t(KeyUUmlaut))}), u"Ü"},
        {"Caps Lock leaves digits", 0, cat({t(CAPS), t(Key1)}), u"1"},
        {"Caps Lock twice", 0, cat({t(CAPS), t(CAPS), t(KeyA)}), u"a"},
        {"Backspace and Tab", 0, cat({t(KeyBackspace), t(KeyTab)}), u"\b\t"},
        {"keys without characters", 0, cat({t(KeyMenu), t(KeyRightWindows), t(KeyLeftWindows), t(KeyEnterUpper)}), u""},
    };
    for (const SeqCase& c : cases) {
        // A new keyboard for each case, since some sequences leave Caps Lock on or a key down.
        SwissKeyboard kb(c.layout);
        QString out;
        for (auto [key, down] : c.keys) {
            if (down)
                out += kb.press(key);
            else
                kb.release(key);
        }
        EXPECT_EQ(out, QString::fromUtf16(c.expected)) << c.name;
    }
}

TEST(SwissKeyboard, ResetReleasesKeysAndDropsTheDeadKey)
{
    SwissKeyboard kb;
    kb.press(KeyLeftShift);
    kb.press(KeyAltGr);
    kb.press(KeyLeftCtrl);
    kb.press(KeyCapsLock);  // Caps Lock on
    // The modifiers go up before the circumflex key, which would give a tilde with AltGr or a
    // grave accent with Shift.
    kb.release(KeyAltGr);
    kb.release(KeyLeftCtrl);
    kb.release(KeyLeftShift);
    kb.press(KeyCircumflex);
    // Pressed again so that reset() finds both a held modifier and a waiting dead key.
    kb.press(KeyLeftShift);
    EXPECT_EQ(kb.pendingDeadKey(), DeadKey::Circumflex);
    kb.reset();
    EXPECT_FALSE(kb.shift() || kb.altGr() || kb.ctrl() || kb.alt());
    EXPECT_EQ(kb.pendingDeadKey(), DeadKey::None);
    EXPECT_TRUE(kb.capsLock());
    // One letter proves three things: no accent, so the dead key is gone; a capital, so Caps Lock
    // stayed on; and not small, so Shift is up, as the two together give a small letter.
    EXPECT_EQ(kb.press(KeyE), QStringLiteral("E"));
}

TEST(SwissKeyboard, TextAndWindowSystemDeadKeysComposeLikeKeys)
{
    SwissKeyboard kb;
    EXPECT_EQ(kb.text(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(kb.text(QString()), QString());
    // A dead key returns nothing yet; its accent waits for the next character, whether that comes
    // from text() or press().
    EXPECT_EQ(kb.deadKey(DeadKey::Circumflex), QString());
    EXPECT_EQ(kb.text(QStringLiteral("e")), QStringLiteral("ê"));
    kb.press(KeyDiaeresis);  // diaeresis from a physical key, then text
    EXPECT_EQ(kb.text(QStringLiteral("i")), QStringLiteral("ï"));
    EXPECT_EQ(kb.deadKey(DeadKey::Grave), QString());
    // There is no x with a grave accent, so both characters come out together.
    EXPECT_EQ(kb.press(KeyX), QStringLiteral("`x"));
    EXPECT_EQ(kb.deadKey(DeadKey::Tilde), QString());
    EXPECT_EQ(kb.text(QStringLiteral(" ")), QStringLiteral("~"));
}

TEST(SwissKeyboard, LayoutSwitchChangesOnlyTheAccentedLetterKeys)
{
    SwissKeyboard kb(SwissFrench);
    EXPECT_EQ(kb.press(KeyOUmlaut), QStringLiteral("é"));
    kb.setLayout(SwissGerman);
    // Pressed a second time without a release, the key types again, now from the new layout.
    EXPECT_EQ(kb.press(KeyOUmlaut), QStringLiteral("ö"));
    // An unknown layout number is ignored and the current layout stays.
    kb.setLayout(7);
    EXPECT_EQ(kb.layout(), SwissGerman);
    // -1 and KeyCount are the first numbers outside the valid range on either side.
    EXPECT_EQ(kb.press(-1), QString());
    EXPECT_EQ(kb.press(KeyCount), QString());
}

}  // namespace
