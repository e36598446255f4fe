#pragma once
// Pictures of the results and report windows: the judgement pictures 420-429 (also the main
// window's score pictures), the button icons, the notebook spiral tile and the level bars.

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// Judgement picture of icon 420-429 at the given size; a null pixmap for any other number.
QPixmap JudgementPicture(int icon, QSize size = QSize(32, 32));

// An embedded picture of these windows by name ("return442", "exit", "pdf", "printer", "corner",
// "spiral", "keyboard") at the given size; null when it does not exist.
QPixmap ResultsPicture(const QString& name, QSize size);

// Draws the judgement picture of icon 420-429, or the named picture, from its drawing into
// target at the painter's resolution (a printer's included). False when there is no such picture.
bool PaintJudgementPicture(QPainter& painter, int icon, const QRectF& target);
bool PaintResultsPicture(QPainter& painter, const QString& name, const QRectF& target);

// The 25 x 31 spiral ring tile of the notebook page.
QImage SpiralTile();

// The colour bar behind the title of level 1, 2 or 3 (bitmaps 301-303): the level's colour in
// the middle, fading to white at both ends.
QImage LevelBarImage(int level, QSize size = QSize(470, 20));
