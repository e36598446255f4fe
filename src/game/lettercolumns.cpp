/*
 * Places the letter columns, resets them before a round and turns a letter's height into points.
 * LayoutLetterColumns sets the left edges, which ResetLetters leaves alone, so one layout serves
 * many rounds.
 */
#include "game/lettercolumns.h"

#include <cmath>

#include "common/practicerandom.h"

namespace play {

int LetterColumns::shownLetters() const
{
    int n = 0;
    for (const PlayLabel& l : lblLetter)
        n += l.Visible ? 1 : 0;
    return n;
}

int ColumnGap(int playWidth, int letterWidth)
{
    // 18 letters leave 19 gaps: width 755 gives 215 / 19 = 11.3, so 11.
    return static_cast<int>(std::nearbyint((playWidth - ColumnCount * letterWidth) / 19.0));
}

void LayoutLetterColumns(LetterColumns& c, int playWidth)
{
    const int gap = ColumnGap(playWidth);
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& l = c.lblLetter[std::size_t(i)];
        l.Left = i == 0 ? gap : c.lblLetter[std::size_t(i - 1)].Left + LetterWidth + gap;
        l.Top = 10;
    }
}

int StartTopMinFor(int playMode, int current)
{
    switch (playMode) {
    case 0:
        return -50;
    case 1:
        return -160;
    case 2:
        return -220;
    default:
        return current;
    }
}

void ResetLetters(LetterColumns& c, int playMode, PracticeRandom& rng)
{
    // Must precede the loop, which draws the random tops from it.
    c.StartTopMin = StartTopMinFor(playMode, c.StartTopMin);
    for (int i = 0; i < ColumnCount; ++i) {
        const auto k = std::size_t(i);
        c.lblLetter[k].Visible = false;
        c.lblLetter[k].ForeColor = White;
        c.lblLetter[k].Top = RandomBetween(rng, c.StartTopMin, 0);
        c.ColumnSpeed[k] = 0;
        c.lblSmileNOT[k].Visible = false;
        c.lblSmileOK[k].Visible = false;
        c.lblScore[k].Visible = false;
    }
}

int ScoreFromHeight(int top, int playHeight)
{
    if (playHeight <= 0)
        return 0;
    const double d = static_cast<std::int16_t>(playHeight - top);
    // With height 460, top 99 gives 361 / 460 * 115 = 90.25, so 90; top 50 gives 102.5, cut to
    // 100.
    const int points = static_cast<int>(std::floor(d / playHeight * 115.0));
    return points > 100 ? 100 : points;
}

}  // namespace play
