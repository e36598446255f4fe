/*
 * Supplies the pointing hand from Qt's standard cursor shapes, so no cursor image is loaded.
 */
#include "common/gui/cursors.h"

QCursor HandCursor()
{
    return QCursor(Qt::PointingHandCursor);
}
