/*
 * Finds the embedded SVG drawings of the results windows and delivers them either as images of a
 * given size or painted directly into a target. Direct painting keeps the drawing as vectors,
 * which suits printers. The level bars are the exception: they are composed from two gradients.
 */
#include "results/gui/resultspictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"
#include "results/verdicts.h"

namespace {

QString judgementPath(int icon)
{
    // The two icon sets follow one another, and the upper bound is excluded. The empty path
    // returned for other numbers is what callers take as no picture.
    if (icon < JudgementIconFirst || icon >= JudgementIconFirst + 2 * JudgementIconsPerSet)
        return {};
    return QStringLiteral(":/results/judgement/judgement%1.svg").arg(icon);
}

QString picturePath(const QString& name)
{
    return QStringLiteral(":/results/judgement/%1.svg").arg(name);
}

bool paintSvg(QPainter& painter, const QString& path, const QRectF& target)
{
    // Comes before the existence test because the path names an embedded resource.
    InitResources();
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, target);
    return true;
}

QImage renderSvg(const QString& path, QSize size)
{
    return SvgImage(path, size);
}

}  // namespace

QPixmap JudgementPicture(int icon, QSize size)
{
    const QString path = judgementPath(icon);
    return path.isEmpty() ? QPixmap() : QPixmap::fromImage(renderSvg(path, size));
}

QPixmap ResultsPicture(const QString& name, QSize size)
{
    return QPixmap::fromImage(renderSvg(picturePath(name), size));
}

bool PaintJudgementPicture(QPainter& painter, int icon, const QRectF& target)
{
    return paintSvg(painter, judgementPath(icon), target);
}

bool PaintResultsPicture(QPainter& painter, const QString& name, const QRectF& target)
{
    return paintSvg(painter, picturePath(name), target);
}

QImage SpiralTile()
{
    // The same size that DisegnaQuaderno assumes without a tile, so the grid starts at the same
    // height either way.
    return renderSvg(QStringLiteral(":/results/judgement/spiral.svg"), QSize(25, 31));
}

QImage LevelBarImage(int level, QSize size)
{
    if (size.isEmpty())
        return {};
    modGradient::Colour c;
    switch (level) {
    case 1:
        c = modGradient::RGBColour(126, 206, 96);
        break;
    case 2:
        c = modGradient::RGBColour(240, 204, 70);
        break;
    case 3:
        c = modGradient::RGBColour(236, 120, 108);
        break;
    default:
        // Any other level fades from white to white, which leaves a blank bar.
        c = 0xFFFFFF;
        break;
    }
    const modGradient::Colour white = 0xFFFFFF;
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The right half takes the odd pixel, so no column is left out: a width of 471 splits into 235
    // and 236.
    const int half = size.width() / 2;
    PaintGradient(p, 0, 0, half, size.height(), white, c, white, c, true);
    PaintGradient(p, half, 0, size.width() - half, size.height(), c, white, c, white, true);
    return img;
}
