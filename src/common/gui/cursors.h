#pragma once

#include <QCursor>

// The hand cursor of clickable labels, images and buttons.
QCursor HandCursor();
