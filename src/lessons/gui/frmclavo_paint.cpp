// The main window's painting: the theme behind the panels, the guide lines, the panels' gradients
// and the notebook's foot and side caps.

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "common/gui/colours.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmclavo_helpers.h"

using mainwindow::setBackground;

namespace {

// The message panel's background: shaded from white in its top 11 rows to its own colour. The
// columns are alike, so a narrow strip of it is tiled across the panel.
QImage shadedPanel(QSize size, const QColor& colour)
{
    QImage img(QSize(std::min(size.width(), 8), size.height()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(colour);
    for (int i = 0; i <= 10 && i < img.height(); ++i) {
        const QRgb c = qRgb(255 - 5 * i, 255 - 3 * i, 255 - i);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(i));
        std::fill(line, line + img.width(), c);
    }
    return img;
}

}  // namespace

void frmClavo::PaintPanels()
{
    SetGradientBackground(picNotebook, 0x3C3C3C, 0x3C3C3C, 0xBEBEBE, 0xBEBEBE);
    footGradient_ = GradientBackground(picFondoNotebook->size(), 0xC8C8C8, 0xC8C8C8, 0x000000, 0x000000);
    SetPersistentBackground(picFondoNotebook, footGradient_);
    SetGradientBackground(picBottomBar, 0xF3F6E3, 0xE4EAC2, 0xE4C59D, 0xD9AF76);
    SetPersistentBackground(picMessaggio, shadedPanel(picMessaggio->size(), ColourToQColor(0xF5E1CD)));
}

// The window keeps no picture of its background: it is painted from the theme's small bitmaps
// whenever a part of the window shows it.
void frmClavo::PaintBackground()
{
    backgroundPainted_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
    ShapeNotebookFoot();
}

void frmClavo::paintWindowBackground(QPainter& p) const
{
    PaintBackgroundTheme(p, size(), modClavo.ColorTheme);
    if (guideLines_) {
        const QRect nb = picNotebook->geometry();
        p.setPen(Qt::white);
        p.drawLine(nb.left() + 22, 0, nb.left() + 22, height());
        p.drawLine(nb.left() + nb.width() - 22, 0, nb.left() + nb.width() - 22, height());
        p.drawLine(0, nb.top() + 22, width(), nb.top() + 22);
        p.drawLine(0, nb.top() + nb.height() - 22, width(), nb.top() + nb.height() - 22);
    }
}

QImage frmClavo::backgroundPart(const QRect& area) const
{
    const QRect r = area.intersected(rect());
    if (r.isEmpty())
        return {};
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.translate(-r.topLeft());
    paintWindowBackground(p);
    return img;
}

void frmClavo::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setClipRegion(e->region());
    if (!backgroundPainted_) {
        p.fillRect(rect(), palette().window());
        return;
    }
    paintWindowBackground(p);
}

void frmClavo::DrawGuideLines()
{
    guideLines_ = true;
    PaintBackground();
}

void frmClavo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (backgroundPainted_)
        PaintBackground();
}

// Rounded, stepped ends of the foot under the notebook in the background colours beside it.
void frmClavo::ShapeNotebookFoot()
{
    if (footGradient_.isNull())
        return;
    const QRect nb = picNotebook->geometry();
    // The window's background in the columns left and right of the notebook.
    const QImage left = backgroundPart(QRect(nb.left() - 1, 0, 1, height()));
    const QImage right = backgroundPart(QRect(nb.left() + nb.width() + 1, 0, 1, height()));
    const auto pixel = [](const QImage& column, int y) {
        return column.rect().contains(0, y) ? column.pixelColor(0, y) : QColor(Qt::black);
    };
    const QColor a = pixel(left, nb.top() + nb.height() - 8);
    const QColor b = pixel(right, nb.top() + nb.height() - 8);
    // The foot is small: it keeps its whole picture, the gradient strip tiled under its ends.
    QImage foot(picFondoNotebook->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter p(&foot);
        p.fillRect(foot.rect(), QBrush(footGradient_));
    }
    const int fw = foot.width();
    const int rows = std::min(foot.height(), modClavo.LargeScreen ? 21 : 16);
    const auto set = [&foot](int x, int y, const QColor& c) {
        if (foot.rect().contains(x, y))
            foot.setPixelColor(x, y, c);
    };
    for (int y = 0; y < rows; ++y) {
        const int k = std::min(y / 4, 4);
        for (int x = 0; x <= k; ++x) {
            set(x, y, a);
            set(fw - 1 - x, y, b);
        }
        set(k + 1, y, Qt::black);
        set(fw - 2 - k, y, Qt::black);
    }
    if (!modClavo.LargeScreen && rows == 16) {
        set(fw - 5, 15, a);
        for (int x = 5; x <= fw - 6; ++x)
            set(x, 15, Qt::black);
    }
    SetPersistentBackground(picFondoNotebook, foot);

    // The side caps in the colours beside the notebook's middle.
    placeSideCaps();
    const int midY = (nb.top() + nb.top() + nb.height()) / 2;
    setBackground(shpSmussLat[0], pixel(left, midY));
    setBackground(shpSmussLat[1], pixel(right, midY));
}
