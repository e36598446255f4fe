/*
 * Builds labels and buttons at fixed rectangles; each is created as a child of the given parent,
 * which then owns and deletes it.
 */
#include "common/gui/controls.h"

#include <QPushButton>

#include "common/gui/cursors.h"
#include "common/gui/fonts.h"
#include "common/gui/plaintext.h"

QLabel* PictureLabel(QWidget* parent, const QRect& r, const QPixmap& picture)
{
    auto* l = new PlainLabel(parent);
    l->setGeometry(r);
    l->setPixmap(picture);
    return l;
}

QLabel* TransparentLabel(QWidget* parent, const QRect& r)
{
    auto* l = new PlainLabel(parent);
    l->setGeometry(r);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

void SetTextColour(QLabel* l, const QColor& c)
{
    // Works on a copy of the label's own palette, so that its other colours stay as they are.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QPushButton* HandButton(QWidget* parent, const QRect& r)
{
    auto* b = new QPushButton(parent);
    b->setGeometry(r);
    b->setCursor(HandCursor());
    return b;
}

QPushButton* CloseButton(QWidget* parent, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("cmdChiudi"));
    b->setGeometry(r);
    b->setFont(ArialFont(9, true));
    // Lets Enter press this button when the focus is not on another auto-default button.
    b->setDefault(true);
    return b;
}
