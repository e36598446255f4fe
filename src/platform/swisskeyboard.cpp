/*
 * Turns physical keys into the characters of the Swiss German or Swiss French layout, without
 * asking the system's layout. Native key codes are mapped to key numbers and back by two tables,
 * and a key number then selects the characters for its plain, Shift and AltGr states. press() and
 * release() keep the modifier state, so both must be reported for the held keys. A dead key types
 * nothing at first: its accent waits in a state shared by press(), text() and deadKey(), and the
 * next character or dead key resolves it.
 */
#include "platform/swisskeyboard.h"

#include <array>

namespace swisskbd {
namespace {

// X key code of every key number; 0 where the key has none.
// clang-format off
constexpr std::array<std::uint16_t, KeyCount> kCodeOfKey{{
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33,  // 0-9: Q W E R T Z U I O P
    38, 39, 40, 41, 42, 43, 44, 45, 46,      // 10-18: A S D F G H J K L
    47,                                      // 19: ö/é
    94,                                      // 20: < > backslash
    52, 53, 54, 55, 56, 57, 58,              // 21-27: Y X C V B N M
    59, 60,                                  // 28, 29: comma, full stop
    50,                                      // 30: left Shift
    64,                                      // 31: Alt
    19, 18, 17,                              // 32: 0, 33: 9, 34: 8
    65,                                      // 35: space bar
    62,                                      // 36: right Shift
    135,                                     // 37: menu key
    108,                                     // 38: AltGr
    134,                                     // 39: right Windows key
    48, 51,                                  // 40: ä/à, 41: $
    34, 35,                                  // 42: ü/è, 43: diaeresis
    37,                                      // 44: left Ctrl
    16, 15,                                  // 45: 7, 46: 6
    105,                                     // 47: right Ctrl
    36,                                      // 48: Enter
    14,                                      // 49: 5
    20, 21,                                  // 50: apostrophe, 51: circumflex
    49,                                      // 52: § °
    61,                                      // 53: hyphen
    23,                                      // 54: Tab
    66,                                      // 55: Caps Lock
    133,                                     // 56: left Windows key
    13, 12,                                  // 57: 4, 58: 3
    22,                                      // 59: Backspace
    10, 11,                                  // 60: 1, 61: 2
    0,                                       // 62: upper part of Enter
}};
// clang-format on

constexpr std::array<std::int8_t, 256> makeKeyOfCode()
{
    // Inverts kCodeOfKey at compile time. Code 24, for example, gives key 0 and code 94 gives key
    // 20. The codes must stay below 256 to fit the array.
    std::array<std::int8_t, 256> a{};
    // Unused codes need -1, because 0 is a real key number (Q).
    for (auto& v : a)
        v = -1;
    // Key 62 has no code of its own; without the skip it would claim code 0, and events that carry
    // no key code would be taken for the upper part of Enter.
    for (int k = 0; k < KeyCount; ++k)
        if (kCodeOfKey[k] != 0)
            a[kCodeOfKey[k]] = static_cast<std::int8_t>(k);
    return a;
}
constexpr std::array<std::int8_t, 256> kKeyOfCode = makeKeyOfCode();

}  // namespace

int keyOfNativeCode(std::uint32_t code)
{
    // Codes of 256 and above are rejected before the lookup, with the same -1 as an unused code.
    return code < kKeyOfCode.size() ? kKeyOfCode[code] : -1;
}

std::uint32_t nativeCodeOfKey(int key)
{
    // Gives 0 both for a number out of range and for key 62, which has no code.
    return key >= 0 && key < KeyCount ? kCodeOfKey[key] : 0;
}

QChar accentOf(DeadKey d)
{
    // These are the standalone accent characters, not combining marks, so they can be typed by
    // themselves.
    switch (d) {
    case DeadKey::Circumflex:
        return QChar(u'^');
    case DeadKey::Grave:
        return QChar(u'`');
    case DeadKey::Diaeresis:
        return QChar(u'\u00A8');
    case DeadKey::Tilde:
        return QChar(u'~');
    case DeadKey::Acute:
        return QChar(u'\u00B4');
    case DeadKey::None:
        break;
    }
    return {};
}

// Finds the base letter in the accent's row and returns the character at the same position in the
// other string: circumflex with e matches index 1 and gives ê. A null QChar means that the pair
// does not combine, as with tilde and e, and typeChar() then types both characters.
QChar compose(DeadKey d, QChar base)
{
    // Base letters and their accented forms, position by position.
    struct Accents {
        DeadKey key;
        const char16_t* from;
        const char16_t* to;
    };
    // The two strings of a row must have equal length and order, since the loop below stops only
    // at the end of the first. A letter left out does not combine: the diaeresis row has y but no
    // Y.
    static constexpr Accents kAccents[] = {
        {DeadKey::Circumflex, u"aeiouAEIOU", u"âêîôûÂÊÎÔÛ"},  {DeadKey::Grave, u"aeiouAEIOU", u"àèìòùÀÈÌÒÙ"},
        {DeadKey::Diaeresis, u"aeiouyAEIOU", u"äëïöüÿÄËÏÖÜ"}, {DeadKey::Tilde, u"anoANO", u"ãñõÃÑÕ"},
        {DeadKey::Acute, u"aeiouyAEIOUY", u"áéíóúýÁÉÍÓÚÝ"},
    };
    for (const Accents& a : kAccents) {
        if (a.key != d)
            continue;
        for (int i = 0; a.from[i]; ++i)
            if (a.from[i] == base.unicode())
                return QChar(a.to[i]);
    }
    return {};
}

}  // namespace swisskbd

namespace {

using swisskbd::DeadKey;

// A dead key in the character tables.
constexpr char16_t deadMark(DeadKey d)
{
    // Dead keys share the tables with ordinary characters, so they are stored as code points of
    // Unicode's private use area, which no typed character here uses. isDeadMark() accepts 0xE001
    // to 0xE005, so a further dead key would need that range widened.
    return static_cast<char16_t>(0xE000 + static_cast<int>(d));
}
constexpr char16_t DC = deadMark(DeadKey::Circumflex);
constexpr char16_t DG = deadMark(DeadKey::Grave);
constexpr char16_t DD = deadMark(DeadKey::Diaeresis);
constexpr char16_t DT = deadMark(DeadKey::Tilde);
constexpr char16_t DA = deadMark(DeadKey::Acute);

bool isDeadMark(char16_t c)
{
    return c > 0xE000 && c <= 0xE005;
}
DeadKey deadOfMark(char16_t c)
{
    // Valid only for a character that isDeadMark() accepted; any other would give a value outside
    // the enum's names.
    return static_cast<DeadKey>(c - 0xE000);
}

enum Caps : std::uint8_t { NoCaps, Letter, ShiftLock };  // ShiftLock: Caps Lock gives the capital of each state

// One key's characters in the three states, and how Caps Lock changes the plain and shifted ones.
// AltGr characters are not affected by Caps Lock.
struct KeyChars {
    char16_t plain, shifted, altGr;
    Caps caps;
};

// Swiss German, by key number; 0 = the key types nothing in that state.
// clang-format off
constexpr std::array<KeyChars, KeyCount> kGerman{{
    {u'q', u'Q', 0, Letter},   {u'w', u'W', 0, Letter}, {u'e', u'E', u'€', Letter}, {u'r', u'R', 0, Letter},
    {u't', u'T', 0, Letter},   {u'z', u'Z', 0, Letter}, {u'u', u'U', 0, Letter},    {u'i', u'I', 0, Letter},
    {u'o', u'O', 0, Letter},   {u'p', u'P', 0, Letter},                                   // 0-9
    {u'a', u'A', 0, Letter},   {u's', u'S', 0, Letter}, {u'd', u'D', 0, Letter},    {u'f', u'F', 0, Letter},
    {u'g', u'G', 0, Letter},   {u'h', u'H', 0, Letter}, {u'j', u'J', 0, Letter},    {u'k', u'K', 0, Letter},
    {u'l', u'L', 0, Letter},                                                              // 10-18
    {u'ö', u'é', 0, ShiftLock},                                                           // 19
    {u'<', u'>', u'\\', NoCaps},                                                          // 20
    {u'y', u'Y', 0, Letter},   {u'x', u'X', 0, Letter}, {u'c', u'C', 0, Letter},    {u'v', u'V', 0, Letter},
    {u'b', u'B', 0, Letter},   {u'n', u'N', 0, Letter}, {u'm', u'M', 0, Letter},          // 21-27
    {u',', u';', 0, NoCaps},   {u'.', u':', 0, NoCaps},                                   // 28, 29
    {0, 0, 0, NoCaps},         {0, 0, 0, NoCaps},                                         // 30 Shift, 31 Alt
    {u'0', u'=', 0, NoCaps},   {u'9', u')', 0, NoCaps}, {u'8', u'(', u'¢', NoCaps},       // 32-34
    {u' ', u' ', 0, NoCaps},                                                              // 35 space
    {0, 0, 0, NoCaps},         {0, 0, 0, NoCaps},       {0, 0, 0, NoCaps},  {0, 0, 0, NoCaps},  // 36-39
    {u'ä', u'à', u'{', ShiftLock},                                                        // 40
    {u'$', u'£', u'}', NoCaps},                                                           // 41
    {u'ü', u'è', u'[', ShiftLock},                                                        // 42
    {DD, u'!', u']', NoCaps},                                                             // 43
    {0, 0, 0, NoCaps},                                                                    // 44 Ctrl
    {u'7', u'/', u'|', NoCaps}, {u'6', u'&', u'¬', NoCaps},                               // 45, 46
    {0, 0, 0, NoCaps},                                                                    // 47 Ctrl
    {u'\r', u'\r', 0, NoCaps},                                                            // 48 Enter
    {u'5', u'%', 0, NoCaps},                                                              // 49
    {u'\'', u'?', DA, NoCaps}, {DC, DG, DT, NoCaps},                                      // 50, 51
    {u'§', u'°', 0, NoCaps},   {u'-', u'_', 0, NoCaps},                                   // 52, 53
    {u'\t', u'\t', 0, NoCaps},                                                            // 54 Tab
    {0, 0, 0, NoCaps},         {0, 0, 0, NoCaps},                                         // 55 Caps, 56 Win
    {u'4', u'ç', 0, NoCaps},   {u'3', u'*', u'#', NoCaps},                                // 57, 58
    {u'\b', u'\b', 0, NoCaps},                                                            // 59 Backspace
    {u'1', u'+', u'¦', NoCaps}, {u'2', u'"', u'@', NoCaps},                               // 60, 61
    {0, 0, 0, NoCaps},                                                                    // 62
}};
// clang-format on

constexpr std::array<KeyChars, KeyCount> makeFrench()
{
    // French differs from German in three keys only, where the plain and shifted letters trade
    // places; the AltGr characters stay, so a change to another key in kGerman reaches both
    // layouts.
    std::array<KeyChars, KeyCount> t = kGerman;
    t[KeyOUmlaut] = {u'é', u'ö', 0, ShiftLock};
    t[KeyAUmlaut] = {u'à', u'ä', u'{', ShiftLock};
    t[KeyUUmlaut] = {u'è', u'ü', u'[', ShiftLock};
    return t;
}
constexpr std::array<KeyChars, KeyCount> kFrench = makeFrench();

}  // namespace

SwissKeyboard::SwissKeyboard(int layout)
{
    setLayout(layout);
}

void SwissKeyboard::setLayout(int layout)
{
    // An unknown layout number becomes Swiss German. Held modifiers and a waiting accent are left
    // as they are.
    layout_ = layout == SwissFrench ? SwissFrench : SwissGerman;
}

// Returns what the press types: nothing, one character, or two when a waiting accent does not
// combine. Modifier keys only set their flag and return early, so a waiting accent survives them:
// circumflex, then Shift with a, gives Â.
QString SwissKeyboard::press(int key)
{
    switch (key) {
    case KeyLeftShift:
        // Left and right have separate flags, so releasing one does not undo the other while it is
        // still held.
        leftShift_ = true;
        return {};
    case KeyRightShift:
        rightShift_ = true;
        return {};
    case KeyAltGr:
        altGr_ = true;
        return {};
    case KeyLeftCtrl:
        leftCtrl_ = true;
        return {};
    case KeyRightCtrl:
        rightCtrl_ = true;
        return {};
    case KeyAlt:
        alt_ = true;
        return {};
    case KeyCapsLock:
        // Toggles on each press, with no part for release(); the caller has to filter out
        // auto-repeat, as SwissKeyInput does.
        capsLock_ = !capsLock_;
        return {};
    default:
        break;
    }
    // Must come before the table lookup, as callers use -1 for a key that is not on the keyboard.
    if (key < 0 || key >= KeyCount)
        return {};
    const KeyChars& k = (layout_ == SwissFrench ? kFrench : kGerman)[key];
    char16_t c = 0;
    // Tested before Ctrl and Alt, so that these do not suppress an AltGr character: key 2 gives @
    // even with Ctrl down. Shift together with AltGr types nothing.
    if (altGr()) {
        c = shift() ? 0 : k.altGr;
    } else if (ctrl() || alt_) {
        c = 0;  // shortcuts type nothing
    } else {
        const bool sh = shift();
        c = sh ? k.shifted : k.plain;
        // On letter keys Caps Lock reverses Shift: key Q gives Q alone and q with Shift.
        if (capsLock_ && k.caps == Letter) {
            c = sh ? QChar(k.plain).unicode() : QChar(k.plain).toUpper().unicode();
        } else if (capsLock_ && k.caps == ShiftLock) {
            // On the umlaut keys Shift still selects the other letter and Caps Lock only
            // capitalises it: in German, key 19 gives Ö alone and É with Shift.
            c = QChar(c).toUpper().unicode();
        }
    }
    // Leaves before typeChar(), so a key that types nothing does not use up a waiting accent.
    if (c == 0)
        return {};
    // A mark must never be typed itself. The circumflex key, for example, yields DC plain, DG with
    // Shift and DT with AltGr, each handled as a dead key.
    if (isDeadMark(c))
        return deadKey(deadOfMark(c));
    return typeChar(QChar(c));
}

// Only the held modifiers have something to undo; Caps Lock and the character keys fall through to
// the default.
void SwissKeyboard::release(int key)
{
    switch (key) {
    case KeyLeftShift:
        leftShift_ = false;
        break;
    case KeyRightShift:
        rightShift_ = false;
        break;
    case KeyAltGr:
        altGr_ = false;
        break;
    case KeyLeftCtrl:
        leftCtrl_ = false;
        break;
    case KeyRightCtrl:
        rightCtrl_ = false;
        break;
    case KeyAlt:
        alt_ = false;
        break;
    default:
        break;
    }
}

// Entry for characters that the window system produced, so that they still combine with an accent
// waiting here. Empty text leaves the accent waiting.
QString SwissKeyboard::text(const QString& typed)
{
    if (typed.isEmpty())
        return {};
    // Only the first character can take the accent; the rest follows unchanged. After a
    // circumflex, "ab" becomes "âb".
    QString out = typeChar(typed.at(0));
    if (typed.size() > 1)
        out += typed.mid(1);
    return out;
}

QString SwissKeyboard::deadKey(DeadKey d)
{
    if (d == DeadKey::None)
        return {};
    // The first dead key waits without output until typeChar(), a second dead key or reset()
    // clears it.
    if (dead_ == DeadKey::None) {
        dead_ = d;
        return {};
    }
    // Two dead keys in a row type both accents.
    QString out{swisskbd::accentOf(dead_)};
    // Circumflex followed by diaeresis gives "^¨", and the circumflex twice gives "^^". Nothing is
    // left waiting afterwards.
    out += swisskbd::accentOf(d);
    dead_ = DeadKey::None;
    return out;
}

QString SwissKeyboard::typeChar(QChar c)
{
    if (dead_ == DeadKey::None)
        return QString(c);
    const DeadKey d = dead_;
    // Cleared before any of the returns below, so that an accent applies to one character only.
    dead_ = DeadKey::None;
    // Space after a dead key is the way to type the bare accent; the space itself is not typed.
    if (c == u' ')
        return QString(swisskbd::accentOf(d));
    const QChar composed = swisskbd::compose(d, c);
    if (!composed.isNull())
        return QString(composed);
    // No combined form exists, so nothing is lost: circumflex and x give "^x".
    QString out(swisskbd::accentOf(d));
    out += c;
    return out;
}

// For the loss of focus, after which the releases of held keys may not arrive and a modifier would
// stay down. Caps Lock is a lock, not a held key, so it is kept, as is the layout; a waiting
// accent is dropped without being typed.
void SwissKeyboard::reset()
{
    leftShift_ = rightShift_ = altGr_ = leftCtrl_ = rightCtrl_ = alt_ = false;
    dead_ = DeadKey::None;
}
