#pragma once
// The 18 columns of falling letters shared by the game and the training: each column a letter,
// a smiling face, a frowning face, a score label and a speed. Positions are pixels inside the
// play area; a letter's top may be negative (above the area, not seen).

#include <QString>
#include <array>
#include <cstdint>

class PracticeRandom;

namespace play {

// A colour &H00BBGGRR: red in the lowest byte.
using Colour = std::uint32_t;

constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0x000000;
constexpr Colour Red = 0x0000FF;
constexpr Colour Blue = 0xFF0000;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour LightCyan = 0xFFFF80;
constexpr Colour LightGreen = 0x80FF80;
constexpr Colour TrophyGold = 0x10A0E0;

constexpr int ColumnCount = 18;
constexpr int LetterWidth = 30;
constexpr int LetterHeight = 54;
constexpr int FaceSize = 40;
constexpr int ScoreWidth = 60;
constexpr int ScoreHeight = 32;

// One label of the play area.
struct PlayLabel {
    bool Visible = false;
    int Left = 0;
    int Top = 0;
    Colour ForeColor = White;
    QString Caption;
    friend bool operator==(const PlayLabel&, const PlayLabel&) = default;
};

struct LetterColumns {
    std::array<PlayLabel, ColumnCount> lblLetter;
    std::array<PlayLabel, ColumnCount> lblSmileOK;
    std::array<PlayLabel, ColumnCount> lblSmileNOT;
    std::array<PlayLabel, ColumnCount> lblScore;
    std::array<int, ColumnCount> ColumnSpeed{};
    int PlayHeight = 0;   // inner height of the play area
    int StartTopMin = 0;  // lowest start position of a letter

    // The number of shown letters.
    int shownLetters() const;
};

// The gap between columns: (playWidth - 18 letter widths) / 19, rounded half to even.
int ColumnGap(int playWidth, int letterWidth = LetterWidth);

// Places the letters side by side, one gap apart and one gap from the left edge, at top 10.
void LayoutLetterColumns(LetterColumns& c, int playWidth);

// Lowest start position of a game difficulty (modes 0-2); other modes keep `current`.
int StartTopMinFor(int playMode, int current);

// Before a round or training, on restart and close: every letter hidden, white, at a random
// top from StartTopMin to 0, speed 0; faces and score labels hidden.
void ResetLetters(LetterColumns& c, int playMode, PracticeRandom& rng);

// Points of a letter typed at `top`: floor((playHeight - top) / playHeight * 115), at most 100.
int ScoreFromHeight(int top, int playHeight);

}  // namespace play
