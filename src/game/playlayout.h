#pragma once
// Where the game window's parts go, from the screen's size and the large-screen flag.

#include <QLine>
#include <QRect>
#include <QSize>
#include <array>

namespace play {

constexpr QSize ModePanelSize{710, 237};
constexpr int BottomBarHeight = 80;
constexpr QSize DisplaySize{420, 60};
constexpr int ClockSize = 50;
constexpr int NotesTileWidth = 25;
constexpr int NotesTileHeight = 31;
// The falling letters: Courier New bold at this size on every screen.
constexpr int LetterFontPoints = 36;

struct PlayLayout {
    QSize Window;
    QRect PicPlay;      // window coordinates; its inner size (no border)
    QRect picBottom;    // window coordinates, directly under PicPlay and as wide
    int FontSize = 28;  // points of the play area
    QRect picLevel;     // PicPlay coordinates, centred
    QRect picBlocco;    // PicPlay coordinates: the notebook strip at the top
    QRect lblMessage;   // PicPlay coordinates: the whole width, 40 above the bottom

    // The bottom bar (picBottom coordinates).
    QRect imgFrecciaReturn;
    QRect picDisplay;  // both displays, one above the other
    QRect imgErrore;
    QRect cmdExit;
    QRect cmdNuovo;

    // The game display (picDisplayPlay coordinates).
    bool WinnerShown = false;
    QRect lblImgWinner;
    QRect lblWinner;
    QRect lblTotal;
    QRect lblPunti;

    // The training display (picDisplayTraining coordinates): the clock, then a symbol and a
    // value each for hits, errors, keys counted and the average.
    QRect picProgressRound;
    std::array<QRect, 4> TrainingSymbols;
    std::array<QRect, 4> TrainingValues;

    // The white guide lines on the background (window coordinates), 26 pixels inside the play
    // area and bottom bar, across the whole screen.
    std::array<QLine, 4> GuideLines;
};

// The play area is 880 x 550 (36 points) on a large screen, else 755 x 460 (28 points); the play
// area and the bottom bar are centred together on the window, which is the screen.
PlayLayout ComputePlayLayout(QSize screen, bool largeScreen, bool hasUserName);

}  // namespace play
