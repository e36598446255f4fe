#pragma once
// Painting the four-corner gradients: a small bitmap (app/gradient.h) stretched over the
// rectangle. Surfaces are painted once into an image that the widget keeps as its background,
// not on every paint event.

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
                   modGradient::Colour topRight, modGradient::Colour bottomLeft,
                   modGradient::Colour bottomRight, bool halftone);

// The standard grey-white button bar of the given size (cached).
QImage PanelGradientImage(QSize size);
// Paints the whole box as the button bar and keeps it as the box's background.
void PaintPanelGradient(QWidget* box);

// A surface of the given size in background theme `theme` (0-10, anything else black), cached:
// asking again for the same size and theme returns the image painted before.
QImage PaintBackgroundTheme(QSize size, int theme);
// Paints the whole client area of the window in the theme and keeps it as its background.
void PaintBackgroundTheme(QWidget* window, int theme);

// Makes `image` the persistent background of `widget` (drawn under its children).
void SetPersistentBackground(QWidget* widget, const QImage& image);
