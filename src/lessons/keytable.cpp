#include "lessons/keytable.h"

#include <array>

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

}  // namespace

KeyEntry entry(int layout, int i)
{
    if (i < 0 || i >= EntryCount)
        return {};
    return table(layout)[i];
}

KeyLegend legend(int key, int layout)
{
    const bool french = layout == SwissFrench;
    auto two = [](const QString& first, const QString& second) {
        return KeyLegend{first + QStringLiteral("\r\n") + second, LegendFont::Small, 0};
    };
    auto pict = [](const QString& symbol, double points) { return KeyLegend{symbol, LegendFont::Pictogram, points}; };
    auto small = [](const QString& text) { return KeyLegend{text, LegendFont::Small, 0}; };
    switch (key) {
    case 42:
        return french ? two(u" ü"_qs, u"  è   ["_qs) : two(u" è"_qs, u"  ü   ["_qs);
    case 19:
        return french ? two(u" ö"_qs, u"  é"_qs) : two(u" é"_qs, u"  ö"_qs);
    case 40:
        return french ? two(u" ä"_qs, u"  à   {"_qs) : two(u" à"_qs, u"  ä   {"_qs);
    case 41:
        return two(u" £"_qs, u"  $   }"_qs);
    case KeyDiaeresis:
        return two(u" !"_qs, u"  ..   ]"_qs);
    case KeyApostrophe:
        return two(u" ?"_qs, u"   '"_qs);
    case KeyCircumflex:
        return two(u" `"_qs, u"  ^  ~"_qs);
    case 28:
        return two(u" ;"_qs, u"  ,"_qs);
    case 29:
        return two(u" :"_qs, u"  ."_qs);
    case 53:
        return two(u" _"_qs, u"  -"_qs);
    case KeyLess:
        return two(u" >"_qs, u"  <   \\"_qs);
    case KeySection:
        return two(u" °"_qs, u"  §"_qs);
    case 60:
        return two(u" +"_qs, u"  1   ¦"_qs);
    case 61:
        return two(u" \""_qs, u"  2  @"_qs);
    case 58:
        return two(u" *"_qs, u"  3  #"_qs);
    case 57:
        return two(u" ç"_qs, u"  4"_qs);
    case 49:
        return two(u" %"_qs, u"  5"_qs);
    case 46:
        return two(u" &"_qs, u"  6  ¬"_qs);
    case 45:
        return two(u" /"_qs, u"  7   |"_qs);
    case 34:
        return two(u" ("_qs, u"  8  ¢"_qs);
    case 33:
        return two(u" )"_qs, u"  9"_qs);
    case 32:
        return two(u" ="_qs, u"  0"_qs);
    case KeyE:
        return KeyLegend{u" E\r\n      €"_qs, LegendFont::Large, 0};
    case KeyCapsLock:
        return two(u" Caps"_qs, u"  Lock"_qs);
    case KeyLeftCtrl:
    case KeyRightCtrl:
        return small(u" Ctrl"_qs);
    case KeyAlt:
        return small(u" Alt"_qs);
    case KeyAltGr:
        return small(u" Alt Gr"_qs);
    case KeyEnterUpper:
        return small(u"   Enter"_qs);
    case KeyEnterLower:
        return small(QString());
    case KeySpace:
        return KeyLegend{QString(), LegendFont::Large, 0};
    case KeyTab:
        return pict(u"\u21B9"_qs, 15.75);  // tab arrows
    case KeyBackspace:
        return pict(u"\u27F5"_qs, 21.75);  // long left arrow
    case KeyLeftShift:
    case KeyRightShift:
        return pict(u"\u21E7"_qs, 15.75);  // upward white arrow
    case KeyRightWindows:
    case KeyLeftWindows:
        return pict(u"\u229E"_qs, 14.25);  // squared plus, the system key
    case KeyMenu:
        return pict(u"\u2328"_qs, 15.75);  // keyboard
    default:
        break;
    }
    // Letter keys: their capital letter.
    static const char16_t letters[] = u"QWERTZUIOPASDFGHJKL";
    if (key >= 0 && key <= 18)
        return KeyLegend{QString(QChar(letters[key])), LegendFont::Large, 0};
    static const char16_t bottom[] = u"YXCVBNM";
    if (key >= 21 && key <= 27)
        return KeyLegend{QString(QChar(bottom[key - 21])), LegendFont::Large, 0};
    return {};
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
