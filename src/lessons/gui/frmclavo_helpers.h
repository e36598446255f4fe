#pragma once
// Small drawing helpers that the main window's source files share.

#include <QPixmap>

class QColor;
class QWidget;

namespace mainwindow {

// The widget filled with one colour behind its children.
void setBackground(QWidget* w, const QColor& c);
// The score picture of a band (icons 420-429), rendered once per icon.
QPixmap scorePicture(int icon);

}  // namespace mainwindow
