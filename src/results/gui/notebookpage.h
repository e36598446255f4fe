#pragma once
// The notebook page that the report windows are drawn on.

#include <QImage>
#include <QSize>

class QPainter;

// Paints the page over a surface of the given size: gradient, spiral strip, grid.
void DisegnaQuaderno(QPainter& painter, QSize size, const QImage& tile);

// A white surface of the given size with the notebook page painted on it.
QImage NotebookPageImage(QSize size, const QImage& tile);
