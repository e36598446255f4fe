#pragma once
// The menu bar's rules that need no window: the theme cycle and the pause message.

#include <QString>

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
