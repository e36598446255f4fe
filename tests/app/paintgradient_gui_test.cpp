/*
 * Paints gradients and themed backgrounds into in-memory pictures and checks the pixels read back.
 * The tests go from the plain four-corner gradient to the functions that fill a whole picture or
 * widget, and where two routes lead to one result they compare them pixel for pixel. Colours given
 * to the gradient functions carry red in the lowest byte, so 0x23D2E6 must read back as
 * QColor(230, 210, 35).
 */
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>

#include "app/gui/paintgradient.h"

namespace {
// Lets each channel differ by the tolerance, since blending may round; alpha is not compared.
bool near(QColor a, QColor b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(PaintGradient, FlatAndBlendedRectangles)
{
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    PaintGradient(p, 10, 20, 100, 50, 0x23D2E6, 0x23D2E6, 0x23D2E6, 0x23D2E6, true);
    // Corners come in the order top left, top right, bottom left, bottom right, so this one runs
    // from white at the top to grey 0xDF at the bottom.
    PaintGradient(p, 150, 0, 100, 200, 0xFFFFFF, 0xFFFFFF, 0xDFDFDF, 0xDFDFDF, true);
    p.end();
    // The far corner is x + width - 1 and y + height - 1: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69.
    for (QPoint pt : {QPoint(10, 20), QPoint(109, 69), QPoint(60, 40)})
        EXPECT_EQ(img.pixelColor(pt), QColor(230, 210, 35)) << pt.x() << "," << pt.y();
    EXPECT_EQ(img.pixelColor(9, 20), QColor(Qt::black));  // nothing outside the rectangle
    EXPECT_EQ(img.pixelColor(110, 69), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(10, 70), QColor(Qt::black));
    EXPECT_TRUE(near(img.pixelColor(200, 199), QColor(0xDF, 0xDF, 0xDF)));
    EXPECT_GE(img.pixelColor(200, 0).red(), 0xFD);
    EXPECT_GT(img.pixelColor(200, 50).red(), img.pixelColor(200, 150).red());
}

TEST(PaintGradient, RenderHintsStayAsTheyWere)
{
    QImage img(40, 40, QImage::Format_RGB32);
    for (bool halftone : {false, true}) {
        for (bool smoothBefore : {false, true}) {
            // A fresh painter for each pass; it is destroyed at the end of the pass, which closes
            // it before the pixels are read below.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::SmoothPixmapTransform, smoothBefore);
            PaintGradient(p, 0, 0, 40, 40, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, halftone);
            EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
            EXPECT_EQ(p.testRenderHint(QPainter::SmoothPixmapTransform), smoothBefore);
        }
        EXPECT_LE(img.pixelColor(0, 20).red(), 10);
        EXPECT_GE(img.pixelColor(39, 20).red(), 240);
    }
}

TEST(PaintBackgroundTheme, ThemesAndOddHeights)
{
    // Theme 9: light grey band in the middle, black towards top and bottom.
    const QImage nine = PaintBackgroundTheme(QSize(400, 601), 9);
    ASSERT_EQ(nine.size(), QSize(400, 601));
    EXPECT_TRUE(near(nine.pixelColor(200, 300), QColor(0xF4, 0xF4, 0xF4), 4));
    EXPECT_LT(nine.pixelColor(200, 0).red(), 10);
    EXPECT_LT(nine.pixelColor(200, 600).red(), 10);

    // Theme 3: the bottom row of an odd height is painted too (dark red, not the black fill).
    const QImage three = PaintBackgroundTheme(QSize(400, 601), 3);
    EXPECT_GT(three.pixelColor(10, 600).red(), 80);
    EXPECT_GT(three.pixelColor(10, 0).red(), 240);

    for (int theme : {10, 11, -1}) {
        const QImage black = PaintBackgroundTheme(QSize(120, 81), theme);
        for (QPoint pt : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 80)})
            EXPECT_EQ(black.pixelColor(pt), QColor(Qt::black)) << "theme " << theme;
    }
}

TEST(PaintBackgroundTheme, AnyPartPaintsAsTheWhole)
{
    const QSize size(1280, 1024);
    for (int theme : {0, 4, 8}) {
        const QImage whole = PaintBackgroundTheme(size, theme);
        // A column and a block painted on their own, as the main window paints exposed parts.
        for (const QRect part : {QRect(331, 0, 1, 1024), QRect(1000, 500, 37, 29)}) {
            QImage img(part.size(), QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            // Shifts the window's coordinates so that the part's top left corner lands on pixel
            // 0,0; for the block that is window point 1000,500.
            p.translate(-part.topLeft());
            PaintBackgroundTheme(p, size, theme);
            p.end();
            // Equality must be exact: a pixel may depend only on its place in the window, or
            // separately painted parts would show seams.
            EXPECT_EQ(img, whole.copy(part)) << "theme " << theme << " at " << part.x() << "," << part.y();
        }
    }

    QWidget w;
    w.resize(640, 480);
    PaintBackgroundTheme(&w, 4);
    EXPECT_TRUE(w.autoFillBackground());
    // QImage equality also compares formats, hence the conversion of the grabbed picture.
    EXPECT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32), PaintBackgroundTheme(w.size(), 4));
}

TEST(GradientBackground, StripOnlyWhenTheColumnsAreAlike)
{
    struct Case {
        QSize size;
        modGradient::Colour tl, tr, bl, br;
        int width;  // of the kept picture
    };
    const Case cases[] = {
        {{876, 616}, 0x3C3C3C, 0x3C3C3C, 0xBEBEBE, 0xBEBEBE, 8},
        {{5, 40}, 0xC8C8C8, 0xC8C8C8, 0x000000, 0x000000, 5},
        {{842, 39}, 0xF3F6E3, 0xE4EAC2, 0xE4C59D, 0xD9AF76, 842},
    };
    for (const Case& c : cases) {
        // Equal left and right colours make all columns the same, so a picture of at most 8
        // columns is enough: min(8, 876) = 8 and min(8, 5) = 5. In the third case the sides differ
        // and the full 842 columns are kept.
        EXPECT_EQ(GradientBackground(c.size, c.tl, c.tr, c.bl, c.br).width(), c.width);
        // The widget shows the same pixels as the whole gradient painted over it.
        QWidget w;
        w.resize(c.size);
        SetGradientBackground(&w, c.tl, c.tr, c.bl, c.br);
        QImage whole(c.size, QImage::Format_RGB32);
        QPainter p(&whole);
        PaintGradient(p, 0, 0, c.size.width(), c.size.height(), c.tl, c.tr, c.bl, c.br, true);
        p.end();
        EXPECT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32), whole) << c.size.width();
    }
}

TEST(PaintPanelGradient, WhiteTopGreyLowerHalf)
{
    QWidget bar;
    bar.resize(530, 61);
    PaintPanelGradient(&bar);
    const QImage img = bar.grab().toImage();
    // The upper 30 rows fall evenly from nearly white to the grey of the lower 31, the last row of
    // the odd height included; every column alike.
    const std::pair<int, int> greyOfRow[] = {{0, 0xFD},  {1, 0xFC},  {5, 0xF8},  {10, 0xF3}, {15, 0xED}, {20, 0xE8},
                                             {25, 0xE3}, {28, 0xE0}, {29, 0xDF}, {30, 0xDF}, {45, 0xDF}, {60, 0xDF}};
    // For rows 0 to 29 the listed greys equal 255 - 32 * (row + 1) / 30 cut to a whole number: row
    // 10 gives 243.27, so 243 or 0xF3.
    for (const auto& [row, grey] : greyOfRow)
        for (int column : {0, 100, 529})
            EXPECT_EQ(img.pixelColor(column, row), QColor(grey, grey, grey)) << column << "," << row;
}
