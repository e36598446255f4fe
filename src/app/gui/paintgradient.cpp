#include "app/gui/paintgradient.h"

#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QWidget>

using modGradient::Colour;

void PaintGradient(QPainter& painter, int x, int y, int width, int height, Colour topLeft, Colour topRight,
                   Colour bottomLeft, Colour bottomRight, bool halftone)
{
    if (width <= 0 || height <= 0)
        return;
    const modGradient::GradientBitmap bmp =
        modGradient::BuildGradientBitmap(width, height, topLeft, topRight, bottomLeft, bottomRight);
    // The bitmap's rows run bottom-up; the image's top-down.
    QImage small(bmp.width, bmp.height, QImage::Format_RGB32);
    for (int row = 0; row < bmp.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(small.scanLine(bmp.height - 1 - row));
        for (int col = 0; col < bmp.width; ++col) {
            const modGradient::ColourTriple t = bmp.at(col, row);
            line[col] = qRgb(t.red, t.green, t.blue);
        }
    }
    const QPainter::RenderHints kept = painter.renderHints();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, halftone);
    painter.drawImage(QRect(x, y, width, height), small);
    painter.setRenderHints(QPainter::RenderHints(~0), false);
    painter.setRenderHints(kept, true);
}

namespace {

struct ImageCache {
    QHash<QString, QImage> images;
    QImage find(const QString& key) const { return images.value(key); }
    void store(const QString& key, const QImage& image)
    {
        if (images.size() >= 32)
            images.clear();
        images.insert(key, image);
    }
};

ImageCache& cache()
{
    static ImageCache c;
    return c;
}

QString keyOf(const char* kind, QSize size, int extra)
{
    return QStringLiteral("%1:%2x%3:%4").arg(QLatin1String(kind)).arg(size.width()).arg(size.height()).arg(extra);
}

}  // namespace

QImage PanelGradientImage(QSize size)
{
    if (size.isEmpty())
        return {};
    const QString key = keyOf("panel", size, 0);
    QImage img = cache().find(key);
    if (!img.isNull())
        return img;
    img = QImage(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const modGradient::HalfSplit half = modGradient::SplitHalves(size.height());
    // Lower half flat grey; upper half from white at the top to the same grey in the middle.
    PaintGradient(p, 0, half.lowerTop, size.width(), half.lowerHeight, modGradient::PanelGrey, modGradient::PanelGrey,
                  modGradient::PanelGrey, modGradient::PanelGrey, true);
    PaintGradient(p, 0, 0, size.width(), half.upperHeight, modGradient::PanelWhite, modGradient::PanelWhite,
                  modGradient::PanelGrey, modGradient::PanelGrey, true);
    p.end();
    cache().store(key, img);
    return img;
}

QImage PaintBackgroundTheme(QSize size, int theme)
{
    if (size.isEmpty())
        return {};
    if (theme < 0 || theme >= modGradient::ThemeCount)
        theme = -1;  // every unknown theme paints alike
    const QString key = keyOf("theme", size, theme);
    QImage img = cache().find(key);
    if (!img.isNull())
        return img;
    const modGradient::ThemeColours c = modGradient::ThemeColoursOf(theme);
    img = QImage(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const modGradient::HalfSplit half = modGradient::SplitHalves(size.height());
    PaintGradient(p, 0, half.lowerTop, size.width(), half.lowerHeight, c.middle, c.middle, c.lowerLeft, c.lowerRight,
                  true);
    PaintGradient(p, 0, 0, size.width(), half.upperHeight, c.upperLeft, c.upperRight, c.middle, c.middle, true);
    p.end();
    cache().store(key, img);
    return img;
}

void SetPersistentBackground(QWidget* widget, const QImage& image)
{
    if (!widget || image.isNull())
        return;
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Window, QBrush(image));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void PaintPanelGradient(QWidget* box)
{
    if (box)
        SetPersistentBackground(box, PanelGradientImage(box->size()));
}

void PaintBackgroundTheme(QWidget* window, int theme)
{
    if (window)
        SetPersistentBackground(window, PaintBackgroundTheme(window->size(), theme));
}
