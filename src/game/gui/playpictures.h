#pragma once
// The game window's own pictures (resources/game): faces, trophy, clock face, symbols.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

// The picture `name` ("smile", "frown", "trophy", "clock", "restart", "error", "hits", "errors",
// "keys", "average") at the given size; null when it does not exist.
QImage GamePicture(const QString& name, QSize size);

// A one-colour picture drawn in `colour` (the faces and the trophy take their label's colour).
QImage TintedGamePicture(const QString& name, QSize size, const QColor& colour);
