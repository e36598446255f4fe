#include "app/gui/paintgradient.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <vector>

using modGradient::Colour;

namespace {

// Where target pixel i of n falls in a source of m pixels: the two source pixels around its
// centre and the weight (0-256) of the second one; `smooth` false takes the nearest pixel alone.
struct Sample {
    int first = 0;
    int second = 0;
    int weight = 0;
};

Sample sampleOf(int i, int n, int m, bool smooth)
{
    if (!smooth) {
        const int p = std::min(int((i + 0.5) * m / n), m - 1);
        return {p, p, 0};
    }
    const double u = std::clamp((i + 0.5) * m / n - 0.5, 0.0, double(m - 1));
    const int p = int(u);
    return {p, std::min(p + 1, m - 1), int((u - p) * 256.0 + 0.5)};
}

// a and b blended, b with weight w of 256, every channel at once.
inline QRgb mix(QRgb a, QRgb b, int w)
{
    const uint wa = uint(256 - w), wb = uint(w);
    const uint redBlue = (((a & 0xff00ffu) * wa + (b & 0xff00ffu) * wb) >> 8) & 0xff00ffu;
    const uint alphaGreen = (((a >> 8) & 0xff00ffu) * wa + ((b >> 8) & 0xff00ffu) * wb) & 0xff00ff00u;
    return alphaGreen | redBlue;
}

// The part `part` (in the target's own coordinates) of `small` stretched over a target of size
// w x h. Each pixel depends only on its place in the target, so parts drawn one by one join
// into the whole.
QImage stretched(const QImage& small, int w, int h, const QRect& part, bool smooth)
{
    QImage out(part.size(), QImage::Format_RGB32);
    std::vector<Sample> columns(std::size_t(part.width()));
    for (int x = 0; x < part.width(); ++x)
        columns[std::size_t(x)] = sampleOf(part.left() + x, w, small.width(), smooth);
    // The source columns that the part uses (they grow from left to right).
    const int from = columns.front().first, to = columns.back().second;
    std::vector<QRgb> blended(std::size_t(small.width()));
    for (int y = 0; y < part.height(); ++y) {
        // The two source rows blended first, then each pixel from that row.
        const Sample row = sampleOf(part.top() + y, h, small.height(), smooth);
        const auto* above = reinterpret_cast<const QRgb*>(small.constScanLine(row.first));
        const auto* below = reinterpret_cast<const QRgb*>(small.constScanLine(row.second));
        for (int i = from; i <= to; ++i)
            blended[std::size_t(i)] = mix(above[i], below[i], row.weight);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const Sample& c = columns[std::size_t(x)];
            line[x] = mix(blended[std::size_t(c.first)], blended[std::size_t(c.second)], c.weight);
        }
    }
    return out;
}

}  // namespace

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
    const QRect target(x, y, width, height);
    const QPaintDevice* device = painter.device();
    if (!device || painter.combinedTransform().type() > QTransform::TxTranslate || device->devicePixelRatioF() != 1.0) {
        // Scaled painters (printers) stretch the bitmap themselves.
        const QPainter::RenderHints kept = painter.renderHints();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, halftone);
        painter.drawImage(target, small);
        painter.setRenderHints(QPainter::RenderHints(~0), false);
        painter.setRenderHints(kept, true);
        return;
    }
    // Only the part that can show is stretched, in bands of a few rows: no picture of the whole
    // surface is made, however large it is.
    const QPoint offset = painter.combinedTransform().map(QPoint(0, 0));
    QRect visible = target & QRect(-offset, QSize(device->width(), device->height()));
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    constexpr int BandRows = 32;
    for (int top = visible.top(); top <= visible.bottom(); top += BandRows) {
        const QRect band(visible.left(), top, visible.width(), std::min(BandRows, visible.bottom() - top + 1));
        painter.drawImage(band.topLeft(), stretched(small, width, height, band.translated(-x, -y), halftone));
    }
}

QImage GradientBackground(QSize size, Colour topLeft, Colour topRight, Colour bottomLeft, Colour bottomRight)
{
    if (size.isEmpty())
        return {};
    // When left and right agree every column is alike: a narrow strip, painted with the whole
    // width's scaling and tiled across, gives the same pixels.
    const bool columnsAlike = topLeft == topRight && bottomLeft == bottomRight;
    QImage img(columnsAlike ? QSize(std::min(size.width(), 8), size.height()) : size, QImage::Format_RGB32);
    QPainter p(&img);
    PaintGradient(p, 0, 0, size.width(), size.height(), topLeft, topRight, bottomLeft, bottomRight, true);
    p.end();
    return img;
}

void SetGradientBackground(QWidget* widget, Colour topLeft, Colour topRight, Colour bottomLeft, Colour bottomRight)
{
    if (widget)
        SetPersistentBackground(widget, GradientBackground(widget->size(), topLeft, topRight, bottomLeft, bottomRight));
}

namespace {

// The button bar of the given size, the first `columns` columns of it.
QImage panelGradient(QSize size, int columns)
{
    if (size.isEmpty())
        return {};
    QImage img(std::min(columns, size.width()), size.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const modGradient::HalfSplit half = modGradient::SplitHalves(size.height());
    // Lower half flat grey; upper half from white at the top to the same grey in the middle.
    PaintGradient(p, 0, half.lowerTop, size.width(), half.lowerHeight, modGradient::PanelGrey, modGradient::PanelGrey,
                  modGradient::PanelGrey, modGradient::PanelGrey, true);
    PaintGradient(p, 0, 0, size.width(), half.upperHeight, modGradient::PanelWhite, modGradient::PanelWhite,
                  modGradient::PanelGrey, modGradient::PanelGrey, true);
    p.end();
    return img;
}

}  // namespace

void PaintBackgroundTheme(QPainter& painter, QSize size, int theme)
{
    if (size.isEmpty())
        return;
    const modGradient::ThemeColours c = modGradient::ThemeColoursOf(theme);  // unknown themes: black
    const modGradient::HalfSplit half = modGradient::SplitHalves(size.height());
    PaintGradient(painter, 0, half.lowerTop, size.width(), half.lowerHeight, c.middle, c.middle, c.lowerLeft,
                  c.lowerRight, true);
    PaintGradient(painter, 0, 0, size.width(), half.upperHeight, c.upperLeft, c.upperRight, c.middle, c.middle, true);
}

QImage PaintBackgroundTheme(QSize size, int theme)
{
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    PaintBackgroundTheme(p, size, theme);
    p.end();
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
    if (!box || box->size().isEmpty())
        return;
    // Its columns are alike: a narrow strip of it, tiled.
    SetPersistentBackground(box, panelGradient(box->size(), 8));
}

void PaintBackgroundTheme(QWidget* window, int theme)
{
    if (window)
        SetPersistentBackground(window, PaintBackgroundTheme(window->size(), theme));
}
