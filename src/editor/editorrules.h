#pragma once
// Rules of the editor's line boxes, its save checks and the stepping of its save and read
// positions.

#include <QString>

#include "editor/genericbas.h"

// The line boxes are 585 pixels wide; a line fits when its text width plus 10 is not greater.
inline constexpr int kLineBoxWidth = 585;
inline constexpr int kLineBoxMargin = 10;

// Longest sentence value the settings store reads back whole.
inline constexpr int kMaxSentenceValue = 254;

bool FitsLineBox(const QString& text, const TextWidth& width, int boxWidth = kLineBoxWidth);

// The text without characters at its end until it fits the line box (possibly empty).
QString FitToBox(const QString& text, const TextWidth& width, int boxWidth = kLineBoxWidth);

// Text arriving in a line box, made storable: a line break (CR LF, LF or CR) or a tab becomes a
// blank; other control characters and characters that Windows-1252 cannot hold are dropped.
QString CleanInput(const QString& text);
// Whether CleanInput would change the text.
bool NeedsCleaning(const QString& text);

enum class SaveCheck {
    Ok,
    EmptyFirstLine,  // line 1 holds only blanks
    BadSeparator,    // line 1 would not split back where it was joined
    TooLong,         // the stored value would be cut when read
};

// Whether lines 1 and 2, as typed, can be stored as one sentence and read back the same.
SaveCheck CheckSentence(const QString& line1, const QString& line2);

// A position of the save or read panel: level 1-3, number 1-perLevel.
struct PanelPosition {
    int level = 1;
    int number = 1;
    bool operator==(const PanelPosition&) const = default;
};

enum class StepEnd {
    None,       // moved to the next number or to the first of the next level
    LastLevel,  // the last number of level 3: there is no next position
};

struct Step {
    PanelPosition position;
    StepEnd end = StepEnd::None;
};

// The position after p with perLevel sentences per level. At the end of level 3 the position
// stays and end is LastLevel; the caller decides what follows.
Step NextPosition(PanelPosition p, int perLevel);
