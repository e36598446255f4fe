#pragma once
// The menu bar's icons and its rules that need no window: the theme cycle and the pause message.

#include <QString>

// The icons of the menu bar (lblMenu and the squares behind them), left to right.
enum MenuIcon : int {
    MenuIconExit = 0,       // closes the program
    MenuIconRestart = 1,    // starts again from the beginning
    MenuIconInfo = 2,       // the information window
    MenuIconSound = 3,      // sounds on and off
    MenuIconFingerMap = 4,  // the keys coloured by finger
    MenuIconHighlight = 5,  // the next key highlighted
    MenuIconTheme = 6,      // the next background colour
    MenuIconTypeForMe = 7,  // types the expected character; shown only when it cannot be typed
    MenuIconCount = 8,
};

namespace menucommands {

constexpr int LastTheme = 10;

// The theme after `theme`: one more, and 0 past the last.
int NextColorTheme(int theme);

// Characters typed a minute in the pause estimate.
constexpr int PauseCharsPerMinute = 260;

// Minutes left for the untyped characters of a text (characters, not bytes; never below 0),
// rounded half to even: "< 1" below one minute, else the number.
QString PauseMinutesText(const QString& practiceText, int totalKeystrokes);

// The pause box's text: for a text file message 39, the minutes, message 36 and on a new line
// message 38; otherwise message 38 alone.
QString PauseMessage(bool textFile, const QString& practiceText, int totalKeystrokes, const QString& msg39,
                     const QString& msg36, const QString& msg38);

}  // namespace menucommands
