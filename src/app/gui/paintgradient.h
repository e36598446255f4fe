#pragma once
// Painting the four-corner gradients: a small bitmap (app/gradient.h) stretched over the
// rectangle. A widget keeps the smallest picture that shows its gradient as its background
// (a narrow strip, tiled, when the colours change only from top to bottom); a window as large
// as the screen paints its theme in its paint event instead of keeping a picture of it.

#include <QColor>
#include <QImage>
#include <QSize>

#include "app/gradient.h"
#include "common/gui/colours.h"

class QPainter;
class QWidget;

// Fills the rectangle (x, y, width, height) with the bilinear blend of the four corner colours.
// halftone smooths the stretched bitmap; without it its steps show. The painter's render hints
// are left as they were.
void PaintGradient(QPainter& painter, int x, int y, int width, int height, modGradient::Colour topLeft,
                   modGradient::Colour topRight, modGradient::Colour bottomLeft, modGradient::Colour bottomRight,
                   bool halftone);

// The picture that shows a gradient over `size`: a strip 8 pixels wide when the left and right
// colours agree (tile it), else the whole surface.
QImage GradientBackground(QSize size, modGradient::Colour topLeft, modGradient::Colour topRight,
                          modGradient::Colour bottomLeft, modGradient::Colour bottomRight);
// Makes that picture the widget's background (for its current size).
void SetGradientBackground(QWidget* widget, modGradient::Colour topLeft, modGradient::Colour topRight,
                           modGradient::Colour bottomLeft, modGradient::Colour bottomRight);

// Paints the whole box as the standard grey-white button bar and keeps it as the box's background.
void PaintPanelGradient(QWidget* box);

// A surface of the given size in background theme `theme` (0-10, anything else black), painted
// onto `painter` within its clip.
void PaintBackgroundTheme(QPainter& painter, QSize size, int theme);
// The same surface as a new image.
QImage PaintBackgroundTheme(QSize size, int theme);
// Paints the whole client area of the window in the theme and keeps it as its background.
void PaintBackgroundTheme(QWidget* window, int theme);

// Makes `image` the persistent background of `widget` (drawn under its children).
void SetPersistentBackground(QWidget* widget, const QImage& image);
