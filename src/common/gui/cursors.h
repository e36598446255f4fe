#pragma once
// The cursors of the windows of both programs.

#include <QCursor>

// The hand cursor of clickable labels, images and buttons.
QCursor HandCursor();
