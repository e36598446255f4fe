/*
 * Registers the embedded resource collections and renders SVG pictures from them. SvgPixmap builds
 * on SvgImage, which registers the resources before it looks for the path, so callers of either
 * need no set-up call.
 */
#include "app/gui/resources.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

// Q_INIT_RESOURCE has to be used outside any namespace.
static void registerAll()
{
    Q_INIT_RESOURCE(about);
    Q_INIT_RESOURCE(dialogs);
    Q_INIT_RESOURCE(game);
    Q_INIT_RESOURCE(keyboard);
    Q_INIT_RESOURCE(mainwindow);
    Q_INIT_RESOURCE(results);
    Q_INIT_RESOURCE(sounds);
}

void InitResources()
{
    // The static's initialiser runs registerAll at the first call only.
    static const bool done = (registerAll(), true);
    (void)done;
}

QImage SvgImage(const QString& path, QSize size)
{
    InitResources();
    if (size.isEmpty() || !QFile::exists(path))
        return {};
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is cleared before the SVG is drawn over it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(img.rect()));
    return img;
}

QPixmap SvgPixmap(const QString& path, QSize size)
{
    QImage img = SvgImage(path, size);
    if (img.isNull() && !size.isEmpty()) {
        img = QImage(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
    }
    return QPixmap::fromImage(img);
}
