#include "lessons/keytable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/cp1252.h"

namespace keytable {
namespace {

using Row = KeyEntry;

// Entries that are the same in both layouts; the layout-dependent rows (91-95, 99-101) are
// placeholders here and come from the per-layout tables below.
// clang-format off
constexpr std::array<Row, EntryCount> kCommon{{
    {10, 97, 0},  {10, 65, 2},    // a A
    {25, 98, 0},  {25, 66, 2},    // b B
    {23, 99, 0},  {23, 67, 2},    // c C
    {12, 100, 0}, {12, 68, 2},    // d D
    {2, 101, 0},  {2, 69, 2},     // e E
    {13, 102, 0}, {13, 70, 2},    // f F
    {14, 103, 0}, {14, 71, 2},    // g G
    {15, 104, 0}, {15, 72, 1},    // h H
    {7, 105, 0},  {7, 73, 1},     // i I
    {0, 113, 0},  {0, 81, 2},     // q Q
    {1, 119, 0},  {1, 87, 2},     // w W
    {3, 114, 0},  {3, 82, 2},     // r R
    {4, 116, 0},  {4, 84, 2},     // t T
    {5, 122, 0},  {5, 90, 1},     // z Z
    {6, 117, 0},  {6, 85, 1},     // u U
    {8, 111, 0},  {8, 79, 1},     // o O
    {9, 112, 0},  {9, 80, 1},     // p P
    {11, 115, 0}, {11, 83, 2},    // s S
    {16, 106, 0}, {16, 74, 1},    // j J
    {17, 107, 0}, {17, 75, 1},    // k K
    {18, 108, 0}, {18, 76, 1},    // l L
    {21, 121, 0}, {21, 89, 2},    // y Y
    {22, 120, 0}, {22, 88, 2},    // x X
    {24, 118, 0}, {24, 86, 2},    // v V
    {26, 110, 0}, {26, 78, 1},    // n N
    {27, 109, 0}, {27, 77, 1},    // m M
    {28, 44, 0},  {28, 59, 1},    // , ;
    {29, 46, 0},  {29, 58, 1},    // . :
    {53, 45, 0},  {53, 95, 1},    // - _
    {52, 176, 2}, {52, 167, 0},   // ° §
    {60, 49, 0},  {60, 43, 2},  {60, 166, 3},   // 1 + ¦
    {61, 50, 0},  {61, 34, 2},  {61, 64, 3},    // 2 " @
    {58, 51, 0},  {58, 42, 2},  {58, 35, 3},    // 3 * #
    {57, 52, 0},  {57, 231, 2},                 // 4 ç
    {49, 53, 0},  {49, 37, 2},                  // 5 %
    {46, 54, 0},  {46, 38, 2},  {46, 172, 3},   // 6 & ¬
    {45, 55, 0},  {45, 47, 1},  {45, 124, 3},   // 7 / |
    {34, 56, 0},  {34, 40, 1},  {34, 162, 3},   // 8 ( ¢
    {33, 57, 0},  {33, 41, 1},                  // 9 )
    {32, 48, 0},  {32, 61, 1},                  // 0 =
    {50, 39, 0},  {50, 63, 1},                  // ' ?
    {20, 60, 0},  {20, 62, 2},  {20, 92, 3},    // < > backslash
    {0, 0, 0},    {0, 0, 0},                    // 91, 92: per layout
    {0, 0, 0},    {0, 0, 0},                    // 93, 94: per layout
    {0, 0, 0},                                  // 95: per layout
    {41, 36, 0},  {41, 163, 1}, {41, 125, 3},   // $ £ }
    {0, 0, 0},    {0, 0, 0},                    // 99, 100: per layout
    {0, 0, 0},                                  // 101: per layout
    {43, 33, 1},  {43, 93, 3},                  // ! ]
    {2, 128, 3},                                // €
    {35, 32, 0},                                // blank
    {48, 13, 0},                                // carriage return
    {10, 226, 4}, {2, 234, 4}, {7, 238, 4}, {8, 244, 4}, {6, 251, 4},  // â ê î ô û
    {2, 235, 5},  {7, 239, 5},                                         // ë ï
    {7, 236, 6},  {8, 242, 6}, {6, 249, 6},                            // ì ò ù
}};
// clang-format on

struct LayoutRow {
    int entry;
    Row row;
};

// Entries 91-95 and 99-101: the accented-letter keys trade their plain and shifted characters.
// clang-format off
constexpr std::array<LayoutRow, 8> kSwissGerman{{
    {91, {19, 233, 1}}, {92, {19, 246, 0}},   // é ö
    {93, {40, 224, 1}}, {94, {40, 228, 0}},   // à ä
    {95, {40, 123, 3}},                       // {
    {99, {42, 252, 0}}, {100, {42, 232, 1}},  // ü è
    {101, {42, 91, 3}},                       // [
}};
// clang-format on
// clang-format off
constexpr std::array<LayoutRow, 8> kSwissFrench{{
    {91, {19, 246, 1}}, {92, {19, 233, 0}},   // ö é
    {93, {40, 228, 1}}, {94, {40, 224, 0}},   // ä à
    {95, {40, 123, 3}},                       // {
    {99, {42, 232, 0}}, {100, {42, 252, 1}},  // è ü
    {101, {42, 91, 3}},                       // [
}};
// clang-format on

std::array<Row, EntryCount> makeTable(int layout)
{
    std::array<Row, EntryCount> t = kCommon;
    for (const LayoutRow& r : (layout == SwissFrench ? kSwissFrench : kSwissGerman))
        t[r.entry] = r.row;
    return t;
}

const std::array<Row, EntryCount>& table(int layout)
{
    static const std::array<Row, EntryCount> german = makeTable(SwissGerman);
    static const std::array<Row, EntryCount> french = makeTable(SwissFrench);
    return layout == SwissFrench ? french : german;
}

// The legend of a key: one line, or two (the shifted character above, the plain one and the
// AltGr one below).
struct LegendRow {
    KeyNumber key;
    const char16_t* first;
    const char16_t* second = nullptr;  // the second line, if any
    LegendFont font = LegendFont::Large;
    double points = 0;  // point size of a pictogram
};

constexpr LegendFont Small = LegendFont::Small;
constexpr LegendFont Pictogram = LegendFont::Pictogram;

// Swiss German legends; the accented-letter keys trade their characters in Swiss French.
// clang-format off
constexpr LegendRow kLegends[] = {
    {KeyQ, u"Q"}, {KeyW, u"W"}, {KeyE, u" E\r\n      €"}, {KeyR, u"R"}, {KeyT, u"T"}, {KeyZ, u"Z"}, {KeyU, u"U"},
    {KeyI, u"I"}, {KeyO, u"O"}, {KeyP, u"P"},
    {KeyA, u"A"}, {KeyS, u"S"}, {KeyD, u"D"}, {KeyF, u"F"}, {KeyG, u"G"}, {KeyH, u"H"}, {KeyJ, u"J"}, {KeyK, u"K"},
    {KeyL, u"L"},
    {KeyY, u"Y"}, {KeyX, u"X"}, {KeyC, u"C"}, {KeyV, u"V"}, {KeyB, u"B"}, {KeyN, u"N"}, {KeyM, u"M"},
    {KeyUUmlaut,    u" è", u"  ü   [", Small},
    {KeyOUmlaut,    u" é", u"  ö", Small},
    {KeyAUmlaut,    u" à", u"  ä   {", Small},
    {KeyDollar,     u" £", u"  $   }", Small},
    {KeyDiaeresis,  u" !", u"  ..   ]", Small},
    {KeyApostrophe, u" ?", u"   '", Small},
    {KeyCircumflex, u" `", u"  ^  ~", Small},
    {KeyComma,      u" ;", u"  ,", Small},
    {KeyFullStop,   u" :", u"  .", Small},
    {KeyHyphen,     u" _", u"  -", Small},
    {KeyLess,       u" >", u"  <   \\", Small},
    {KeySection,    u" °", u"  §", Small},
    {Key1,          u" +", u"  1   ¦", Small},
    {Key2,          u" \"", u"  2  @", Small},
    {Key3,          u" *", u"  3  #", Small},
    {Key4,          u" ç", u"  4", Small},
    {Key5,          u" %", u"  5", Small},
    {Key6,          u" &", u"  6  ¬", Small},
    {Key7,          u" /", u"  7   |", Small},
    {Key8,          u" (", u"  8  ¢", Small},
    {Key9,          u" )", u"  9", Small},
    {Key0,          u" =", u"  0", Small},
    {KeyCapsLock,   u" Caps", u"  Lock", Small},
    {KeyLeftCtrl,   u" Ctrl", nullptr, Small},
    {KeyRightCtrl,  u" Ctrl", nullptr, Small},
    {KeyAlt,        u" Alt", nullptr, Small},
    {KeyAltGr,      u" Alt Gr", nullptr, Small},
    {KeyEnterUpper, u"   Enter", nullptr, Small},
    {KeyEnterLower, u"", nullptr, Small},
    {KeySpace,      u""},
    {KeyTab,          u"\u21B9", nullptr, Pictogram, 15.75},  // tab arrows
    {KeyBackspace,    u"\u27F5", nullptr, Pictogram, 21.75},  // long left arrow
    {KeyLeftShift,    u"\u21E7", nullptr, Pictogram, 15.75},  // upward white arrow
    {KeyRightShift,   u"\u21E7", nullptr, Pictogram, 15.75},
    {KeyLeftWindows,  u"\u229E", nullptr, Pictogram, 14.25},  // squared plus, the system key
    {KeyRightWindows, u"\u229E", nullptr, Pictogram, 14.25},
    {KeyMenu,         u"\u2328", nullptr, Pictogram, 15.75},  // keyboard
};
constexpr LegendRow kFrenchLegends[] = {
    {KeyUUmlaut, u" ü", u"  è   [", Small},
    {KeyOUmlaut, u" ö", u"  é", Small},
    {KeyAUmlaut, u" ä", u"  à   {", Small},
};
// clang-format on

// The Swiss German legends by key number; every key has one.
constexpr std::array<const LegendRow*, KeyCount> kLegendOfKey = [] {
    std::array<const LegendRow*, KeyCount> t{};
    for (const LegendRow& r : kLegends)
        t[static_cast<size_t>(r.key)] = &r;
    return t;
}();
static_assert(std::size(kLegends) == KeyCount &&
              std::none_of(kLegendOfKey.begin(), kLegendOfKey.end(), [](const LegendRow* r) { return r == nullptr; }));

}  // namespace

KeyEntry entry(int layout, int i)
{
    if (i < 0 || i >= EntryCount)
        return {};
    return table(layout)[i];
}

KeyLegend legend(int key, int layout)
{
    if (key < 0 || key >= KeyCount)
        return {};
    const LegendRow* row = kLegendOfKey[static_cast<size_t>(key)];
    if (layout == SwissFrench)
        for (const LegendRow& r : kFrenchLegends)
            if (r.key == key)
                row = &r;
    QString text = QString::fromUtf16(row->first);
    if (row->second)
        text += QStringLiteral("\r\n") + QString::fromUtf16(row->second);
    return KeyLegend{text, row->font, row->points};
}

}  // namespace keytable

void BuildKeyTable(int layout)
{
    if (layout != SwissFrench)
        layout = SwissGerman;
    modClavo.KeyIndex.fill(0);
    modClavo.CharCode.fill(0);
    modClavo.Modifier.fill(0);
    for (int i = 0; i < keytable::EntryCount; ++i) {
        const keytable::KeyEntry e = keytable::entry(layout, i);
        modClavo.KeyIndex[i] = e.KeyIndex;
        modClavo.CharCode[i] = e.CharCode;
        modClavo.Modifier[i] = e.Modifier;
    }
}

int FindKeyEntry(int code)
{
    if (code <= 0)
        return -1;  // no entry has code 0; an unbuilt table must not match a NUL
    for (int i = 0; i < keytable::EntryCount; ++i)
        if (modClavo.CharCode[i] == code)
            return i;
    return -1;
}

int FindKeyEntry(QChar c)
{
    const int code = cp1252::codeOf(c);
    return code < 0 ? -1 : FindKeyEntry(code);
}
