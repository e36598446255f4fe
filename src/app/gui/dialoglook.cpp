#include "app/gui/dialoglook.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"

QPixmap DialogPicture(const QString& resourcePath, QSize size)
{
    InitResources();
    QSvgRenderer svg(resourcePath);
    if (!svg.isValid() || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(img.rect()));
    p.end();
    return QPixmap::fromImage(img);
}

void PaintDialogGradients(QWidget* window, QWidget* bar)
{
    if (bar)
        PaintPanelGradient(bar);
    if (!window || window->width() <= 0 || window->height() <= 0)
        return;
    QImage img(window->size(), QImage::Format_RGB32);
    QPainter p(&img);
    PaintGradient(p, 0, 0, window->width(), window->height(), 0xF9EFE1, 0xDEB686, 0xDEB686, 0xF9EFE1, true);
    p.end();
    SetPersistentBackground(window, img);
}

LanguageChooserHooks TutorChooserHooks()
{
    LanguageChooserHooks hooks;
    hooks.barIcon = [](QSize size) { return DialogPicture(QStringLiteral(":/results/judgement/return442.svg"), size); };
    hooks.paintGradients = [](QWidget* window, QWidget* bar) { PaintDialogGradients(window, bar); };
    return hooks;
}
