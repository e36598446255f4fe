#include "game/gui/playpictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "app/gui/resources.h"

QImage GamePicture(const QString& name, QSize size)
{
    InitResources();
    const QString path = QStringLiteral(":/game/%1.svg").arg(name);
    if (size.isEmpty() || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

QImage TintedGamePicture(const QString& name, QSize size, const QColor& colour)
{
    QImage img = GamePicture(name, size);
    if (img.isNull())
        return img;
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), colour);
    return img;
}
