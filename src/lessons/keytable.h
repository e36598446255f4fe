#pragma once
// The key table of the two Swiss layouts: which on-screen key, with which modifier, types each of
// the 117 characters that can be practised; and the numbering and legends of the 63 keys.
//
// The program-wide copy lives in modClavo.KeyIndex / CharCode / Modifier (built by BuildKeyTable);
// the per-layout data can also be read without touching modClavo (keytable::entry).

#include <QChar>
#include <QString>

#include "app/modclavo.h"
#include "platform/keynumbers.h"

namespace keytable {

constexpr int EntryCount = KeyTableSize;  // 117 entries, 0 to 116
constexpr int EnterEntry = 106;           // the carriage-return entry
constexpr int SpaceEntry = 105;

// Modifier column: what is pressed with or before the key.
enum KeyModifier : short {
    ModNone = 0,
    ModLeftShift = 1,   // held with the key
    ModRightShift = 2,  // held with the key
    ModAltGr = 3,       // held with the key
    ModCircumflex = 4,  // dead key KeyCircumflex, pressed alone before the key
    ModDiaeresis = 5,   // dead key KeyDiaeresis, pressed alone before the key
    ModGrave = 6,       // left Shift + dead key KeyCircumflex, pressed before the key
};

struct KeyEntry {
    short KeyIndex = 0;
    short CharCode = 0;  // Windows-1252 code
    short Modifier = 0;
};

// Entry i of the table of a layout (0 Swiss German, 1 Swiss French); i in 0..116.
KeyEntry entry(int layout, int i);

// Fonts of the legends.
enum class LegendFont {
    Large,      // the keyboard's default font, Arial 12 pt (letter keys, E, space bar)
    Small,      // Arial 9.75 pt (two-line legends, Ctrl, Alt, AltGr, Enter, Caps Lock)
    Pictogram,  // a symbol, drawn at pictogramPoints
};

struct KeyLegend {
    QString text;  // lines separated by CR LF; & is a plain character here
    LegendFont font = LegendFont::Large;
    double pictogramPoints = 0;  // point size of a pictogram legend
};

// The legend of key 0..62 for the layout (the three accented-letter keys depend on it).
KeyLegend legend(int key, int layout);

}  // namespace keytable

// Re-creates modClavo.KeyIndex / CharCode / Modifier for the layout (0 or 1); any other value is
// treated as 0.
void BuildKeyTable(int layout);

// The first entry 0..116 of modClavo's table whose CharCode equals code, or -1 (always for 0).
int FindKeyEntry(int code);
// The same for a character (its Windows-1252 code); -1 when it has none or is not in the table.
int FindKeyEntry(QChar c);
