#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "lessons/keytable.h"
#include "platform/swisskeyboard.h"
#include "support/keytablecheck.h"

namespace {

using swisskbd::DeadKey;

// Physical key events as X key codes: (code, pressed).
using Stroke = std::vector<std::pair<std::uint32_t, bool>>;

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
    switch (e.Modifier) {
    case 1:
    case 2:
    case 3: {
        const int mod = e.Modifier == 1 ? 30 : e.Modifier == 2 ? 36 : 38;
        add(s, mod, true);
        tap(s, e.KeyIndex);
        add(s, mod, false);
        return s;
    }
    case 4:
        tap(s, 51);
        break;
    case 5:
        tap(s, 43);
        break;
    case 6:
        add(s, 30, true);
        tap(s, 51);
        add(s, 30, false);
        break;
    default:
        break;
    }
    tap(s, e.KeyIndex);
    return s;
}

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
    for (int k = 0; k < 62; ++k) {
        const std::uint32_t code = swisskbd::nativeCodeOfKey(k);
        EXPECT_TRUE(codes.insert(code).second) << k;
        EXPECT_EQ(swisskbd::keyOfNativeCode(code), k);
    }
    EXPECT_EQ(swisskbd::nativeCodeOfKey(62), 0u);  // drawn only; Enter is 48
    EXPECT_EQ(swisskbd::nativeCodeOfKey(63), 0u);
    EXPECT_EQ(swisskbd::nativeCodeOfKey(-1), 0u);
    for (std::uint32_t spare : {0u, 8u, 9u, 104u, 255u, 256u, 0xFFFFFFFFu})
        EXPECT_EQ(swisskbd::keyOfNativeCode(spare), -1) << spare;
    EXPECT_EQ(swisskbd::keyOfNativeCode(29), 5);    // Swiss Z
    EXPECT_EQ(swisskbd::keyOfNativeCode(21), 51);   // circumflex dead key
    EXPECT_EQ(swisskbd::keyOfNativeCode(108), 38);  // AltGr
    EXPECT_EQ(swisskbd::keyOfNativeCode(36), 48);   // Enter
}

struct SeqCase {
    const char* name;
    int layout;
    std::vector<std::pair<int, bool>> keys;  // key number, pressed
    const char16_t* expected;
};

TEST(SwissKeyboard, DeadKeysModifiersAndCapsLock)
{
    const int LS = 30, RS = 36, AG = 38, LC = 44, ALT = 31, CIRC = 51, DIA = 43, CAPS = 55;
    auto t = [](int k) { return std::vector<std::pair<int, bool>>{{k, true}, {k, false}}; };
    auto cat = [](std::initializer_list<std::vector<std::pair<int, bool>>> parts) {
        std::vector<std::pair<int, bool>> v;
        for (const auto& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    auto hold = [&](int mod, std::vector<std::pair<int, bool>> inner) {
        inner.insert(inner.begin(), {mod, true});
        inner.push_back({mod, false});
        return inner;
    };
    const SeqCase cases[] = {
        {"circumflex + blank", 0, cat({t(CIRC), t(35)}), u"^"},
        {"circumflex + consonant", 0, cat({t(CIRC), t(22)}), u"^x"},
        {"circumflex + shifted vowel", 0, cat({t(CIRC), hold(LS, t(2))}), u"Ê"},
        {"circumflex + Enter", 0, cat({t(CIRC), t(48)}), u"^\r"},
        {"circumflex + digit", 1, cat({t(CIRC), t(60)}), u"^1"},
        {"grave + a", 1, cat({hold(LS, t(CIRC)), t(10)}), u"à"},
        {"diaeresis + u", 0, cat({t(DIA), t(6)}), u"ü"},
        {"diaeresis + diaeresis", 0, cat({t(DIA), t(DIA)}), u"¨¨"},
        {"circumflex + diaeresis", 0, cat({t(CIRC), t(DIA)}), u"^¨"},
        {"tilde + n", 0, cat({hold(AG, t(CIRC)), t(26)}), u"ñ"},
        {"acute + e", 1, cat({hold(AG, t(50)), t(2)}), u"é"},
        {"acute + blank", 0, cat({hold(AG, t(50)), t(35)}), u"´"},
        {"a modifier keeps the dead key", 0, cat({t(CIRC), t(RS), t(8)}), u"ô"},
        {"right Shift", 0, hold(RS, t(10)), u"A"},
        {"one Shift released, the other held", 0, {{LS, true}, {RS, true}, {LS, false}, {10, true}}, u"A"},
        {"both Shifts released", 0, cat({{{LS, true}, {LS, false}}, t(10)}), u"a"},
        {"AltGr + Shift types nothing", 0, hold(AG, hold(LS, t(61))), u""},
        {"Ctrl + letter types nothing", 0, hold(LC, t(10)), u""},
        {"Alt + letter types nothing", 0, hold(ALT, t(10)), u""},
        {"Ctrl + Alt is AltGr", 0, hold(LC, hold(ALT, t(61))), u"@"},
        {"AltGr + E", 1, hold(AG, t(2)), u"€"},
        {"Caps Lock letter", 0, cat({t(CAPS), t(10)}), u"A"},
        {"Caps Lock + Shift letter", 0, cat({t(CAPS), hold(LS, t(10))}), u"a"},
        {"Caps Lock accented key", 0, cat({t(CAPS), t(42)}), u"Ü"},
        {"Caps Lock accented key shifted", 1, cat({t(CAPS), hold(LS, t(42))}), u"Ü"},
        {"Caps Lock leaves digits", 0, cat({t(CAPS), t(60)}), u"1"},
        {"Caps Lock twice", 0, cat({t(CAPS), t(CAPS), t(10)}), u"a"},
        {"Backspace and Tab", 0, cat({t(59), t(54)}), u"\b\t"},
        {"keys without characters", 0, cat({t(37), t(39), t(56), t(62)}), u""},
    };
    for (const SeqCase& c : cases) {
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
    kb.press(30);
    kb.press(38);
    kb.press(44);
    kb.press(55);  // Caps Lock on
    kb.release(38);
    kb.release(44);
    kb.release(30);
    kb.press(51);
    kb.press(30);
    EXPECT_EQ(kb.pendingDeadKey(), DeadKey::Circumflex);
    kb.reset();
    EXPECT_FALSE(kb.shift() || kb.altGr() || kb.ctrl() || kb.alt());
    EXPECT_EQ(kb.pendingDeadKey(), DeadKey::None);
    EXPECT_TRUE(kb.capsLock());
    EXPECT_EQ(kb.press(2), QStringLiteral("E"));
}

TEST(SwissKeyboard, TextAndWindowSystemDeadKeysComposeLikeKeys)
{
    SwissKeyboard kb;
    EXPECT_EQ(kb.text(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(kb.text(QString()), QString());
    EXPECT_EQ(kb.deadKey(DeadKey::Circumflex), QString());
    EXPECT_EQ(kb.text(QStringLiteral("e")), QStringLiteral("ê"));
    kb.press(43);  // diaeresis from a physical key, then text
    EXPECT_EQ(kb.text(QStringLiteral("i")), QStringLiteral("ï"));
    EXPECT_EQ(kb.deadKey(DeadKey::Grave), QString());
    EXPECT_EQ(kb.press(22), QStringLiteral("`x"));
    EXPECT_EQ(kb.deadKey(DeadKey::Tilde), QString());
    EXPECT_EQ(kb.text(QStringLiteral(" ")), QStringLiteral("~"));
}

TEST(SwissKeyboard, LayoutSwitchChangesOnlyTheAccentedLetterKeys)
{
    SwissKeyboard kb(SwissFrench);
    EXPECT_EQ(kb.press(19), QStringLiteral("é"));
    kb.setLayout(SwissGerman);
    EXPECT_EQ(kb.press(19), QStringLiteral("ö"));
    kb.setLayout(7);
    EXPECT_EQ(kb.layout(), SwissGerman);
    EXPECT_EQ(kb.press(-1), QString());
    EXPECT_EQ(kb.press(63), QString());
}

}  // namespace
