#pragma once
// The embedded pictures and sounds: their registration and the SVG pictures rendered to a size.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// Registers the embedded pictures and sounds (they sit in a static library) once; cheap to call again.
void InitResources();

// An embedded SVG picture rendered at size on a transparent image; a null image when the size is
// empty or the picture is missing or unreadable.
QImage SvgImage(const QString& path, QSize size);

// An embedded SVG picture rendered at size (transparent where the picture is empty; an empty
// pixmap of that size when the picture is missing).
QPixmap SvgPixmap(const QString& path, QSize size);
