#pragma once
// The checks the tutor makes before its main window exists.

#include <QString>

// What the screen size allows.
struct ScreenDecision {
    bool runs = false;   // at least 800 x 600
    bool large = false;  // wider than 1000 and taller than 750
};

ScreenDecision CheckScreen(int width, int height);

// The bilingual message shown when the screen is too small (lines separated by '\n').
QString ScreenTooSmallMessage();
