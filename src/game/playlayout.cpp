/*
 * Computes the rectangles of the game window in one pass, with no state kept between calls. The
 * play area and the bottom bar are placed on the screen first; the parts inside them use their
 * parent's coordinates. Several rectangles are derived from earlier ones, so the order of the
 * assignments matters.
 */
#include "game/playlayout.h"

namespace play {

namespace {
constexpr QSize ArrowSize{32, 32};
constexpr QSize ErrorSize{44, 44};
constexpr QSize ButtonSize{90, 36};
constexpr int MessageHeight = 44;

// A control centred vertically in a bar of the given height.
QRect centred(int left, QSize size, int barHeight)
{
    return QRect(QPoint(left, (barHeight - size.height()) / 2), size);
}
}  // namespace

PlayLayout ComputePlayLayout(QSize screen, bool largeScreen, bool hasUserName)
{
    PlayLayout l;
    l.Window = screen;
    const QSize play = largeScreen ? QSize(880, 550) : QSize(755, 460);
    l.FontSize = largeScreen ? 36 : 28;
    const int left = (screen.width() - play.width()) / 2;
    // On a large 1920 x 1080 screen this gives left 520 and top 225, with the bottom bar at 775.
    const int top = (screen.height() - (BottomBarHeight + play.height())) / 2;
    l.PicPlay = QRect(QPoint(left, top), play);
    l.picBottom = QRect(left, top + play.height(), play.width(), BottomBarHeight);
    l.picLevel = QRect(QPoint((play.width() - ModePanelSize.width()) / 2, (play.height() - ModePanelSize.height()) / 2),
                       ModePanelSize);
    l.picBlocco = QRect(0, 0, play.width(), NotesTileHeight);
    // PlaySession starts its message slide at the same 40 pixels above the bottom; change both
    // together.
    l.lblMessage = QRect(0, play.height() - 40, play.width(), MessageHeight);

    const int barWidth = l.picBottom.width();
    l.imgFrecciaReturn = centred(10, ArrowSize, BottomBarHeight);
    l.picDisplay = centred((barWidth - DisplaySize.width()) / 2, DisplaySize, BottomBarHeight);
    l.imgErrore = centred(l.picDisplay.left() + l.picDisplay.width() + 15, ErrorSize, BottomBarHeight);
    l.cmdExit = centred(l.imgFrecciaReturn.left() + 45, ButtonSize, BottomBarHeight);
    l.cmdNuovo = QRect(QPoint(barWidth - l.cmdExit.width() - 15, l.cmdExit.top()), ButtonSize);

    l.WinnerShown = hasUserName;
    l.lblImgWinner = QRect(10, 10, 40, 40);
    l.lblPunti = QRect(DisplaySize.width() - 80 - 20, 20, 80, 26);
    const QSize total(120, 40);
    if (hasUserName) {
        // The winner label ends at 180, the total runs from 190 to 310 and the points start at
        // 320. Without a user name the total moves to the left edge.
        l.lblWinner = QRect(l.lblImgWinner.left() + l.lblImgWinner.width() + 10, 10, 120, 40);
        l.lblTotal = QRect(QPoint(l.lblPunti.left() - total.width() - 10, 10), total);
    } else {
        l.lblTotal = QRect(QPoint(10, 10), total);
    }

    l.picProgressRound = QRect(5, 5, ClockSize, ClockSize);
    // QRect::right() is left + width - 1, so x starts at 54 + 12 = 66. The four pairs start at 66,
    // 150, 234 and 318, and the last value ends at 418 in the 420 wide display.
    int x = l.picProgressRound.right() + 12;
    const int valueWidths[4] = {56, 56, 56, 76};
    for (std::size_t i = 0; i < 4; ++i) {
        l.TrainingSymbols[i] = QRect(x, 19, 22, 22);
        l.TrainingValues[i] = QRect(x + 24, 14, valueWidths[i], 32);
        x += 24 + valueWidths[i] + 4;
    }

    const int pairHeight = BottomBarHeight + play.height();
    l.GuideLines = {QLine(left + 26, 0, left + 26, screen.height()),
                    QLine(left + play.width() - 26, 0, left + play.width() - 26, screen.height()),
                    QLine(0, top + 26, screen.width(), top + 26),
                    QLine(0, top + pairHeight - 26, screen.width(), top + pairHeight - 26)};
    return l;
}

}  // namespace play
