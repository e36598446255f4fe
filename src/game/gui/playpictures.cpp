/*
 * Renders the game's SVG pictures from the resources, optionally recoloured.
 */
#include "game/gui/playpictures.h"

#include <QPainter>

#include "app/gui/resources.h"

QImage GamePicture(const QString& name, QSize size)
{
    return SvgImage(QStringLiteral(":/game/%1.svg").arg(name), size);
}

QImage TintedGamePicture(const QString& name, QSize size, const QColor& colour)
{
    QImage img = GamePicture(name, size);
    if (img.isNull())
        return img;
    QPainter p(&img);
    // SourceIn keeps the picture's transparency and replaces its colours with the fill.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), colour);
    return img;
}
