#pragma once
// Builders of the controls that the windows of both programs lay out by hand.

class QColor;
class QLabel;
class QPixmap;
class QPushButton;
class QRect;
class QString;
class QWidget;

// A plain label at r that shows picture.
QLabel* PictureLabel(QWidget* parent, const QRect& r, const QPixmap& picture);
// A plain label at r that lets its parent's background show around its picture.
QLabel* TransparentLabel(QWidget* parent, const QRect& r);
// The label's text in colour c.
void SetTextColour(QLabel* l, const QColor& c);
// A push button at r with the hand cursor.
QPushButton* HandButton(QWidget* parent, const QRect& r);
// A small window's close button cmdChiudi at r: bold Arial 9, the default button.
QPushButton* CloseButton(QWidget* parent, const QString& text, const QRect& r);
