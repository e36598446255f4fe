/*
 * Turns the computed notebook layout into pixels: gradient, then spiral tiles, then grid lines,
 * each over the one before. The image variant starts from white and returns a page ready for text.
 */
#include "results/gui/notebookpage.h"

#include <QPainter>

#include "app/gui/paintgradient.h"
#include "results/notebook.h"

void DisegnaQuaderno(QPainter& painter, QSize size, const QImage& tile)
{
    // Without a tile the grid still needs its height: 31 plus the gap of 5 puts the first line at
    // 36.
    const QSize tileSize = tile.isNull() ? QSize(25, 31) : tile.size();
    const NotebookPage page = DisegnaQuadernoLayout(size.width(), size.height(), tileSize.width(), tileSize.height());
    if (page.gradientWidth > 0 && page.gradientHeight > 0)
        PaintGradient(painter, 0, 0, page.gradientWidth, page.gradientHeight, page.gradientTopLeft, page.gradientOther,
                      page.gradientOther, page.gradientOther, true);
    if (!tile.isNull())
        for (int x : page.tileLefts)
            painter.drawImage(QPoint(x, 0), tile);

    // The caller gets its own pen and hints back; without antialiasing the one-pixel lines stay
    // sharp.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ColourToQColor(page.gridColour), 1));
    for (int y : page.horizontalLines)
        painter.drawLine(0, y, size.width(), y);
    for (int x : page.verticalLines)
        painter.drawLine(x, page.gridTop, x, size.height());
    painter.restore();
}

QImage NotebookPageImage(QSize size, const QImage& tile)
{
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DisegnaQuaderno(p, size, tile);
    return img;
}
