#pragma once
// Every label, button and message box a test shows keeps its text as it stands: a label or a
// message box whose text format is not plain text fails the test that shows it, and so does a
// button of a class that may draw its text otherwise. The help window, which shows the program
// folder's help file as markup, is aside; so are tool tips (shown as plain text through markup of
// their own, checked by the tool tip tests).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <gtest/gtest.h>
#include <typeinfo>

#include "common/gui/helpwindow.h"

namespace plaintextwatch {

// What shows the text of w as markup, or may ("" when nothing does).
inline QString fault(const QWidget* w)
{
    if (qobject_cast<const HelpWindow*>(w->window()) || w->inherits("QTipLabel"))
        return {};
    const auto where = [w] {
        const auto name = [](const QWidget* x) {
            return x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName();
        };
        return w == w->window() ? name(w) : name(w) + QStringLiteral(" in ") + name(w->window());
    };
    if (const auto* box = qobject_cast<const QMessageBox*>(w); box && box->textFormat() != Qt::PlainText)
        return QStringLiteral("message box %1 reads markup: %2").arg(where(), box->text());
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->textFormat() != Qt::PlainText)
        return QStringLiteral("label %1 reads markup: %2").arg(where(), l->text());
    // A button has no text format: the toolkit's push, tool, check and radio buttons draw their text
    // through the style as it stands (an '&' marks the shortcut), a class of their own may not.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) {
        const std::type_info& type = typeid(*b);
        if (type != typeid(QPushButton) && type != typeid(QToolButton) && type != typeid(QCheckBox) &&
            type != typeid(QRadioButton))
            return QStringLiteral("button %1 of a class that may read markup: %2").arg(where(), b->text());
    }
    return {};
}

// The faults of window and every widget in it.
inline QStringList faults(const QWidget* window)
{
    QStringList out;
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<const QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (const QString f = fault(w); !f.isEmpty())
            out << f;
    }
    return out;
}

// Checks every widget as it is shown and fails the running test for each fault.
class ShownTexts : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (const QString f = fault(static_cast<QWidget*>(watched)); !f.isEmpty())
                ADD_FAILURE() << f.toStdString();
        }
        return false;
    }
};

// For the whole test program, once after the application is made.
inline void WatchShownTexts(QApplication& app)
{
    app.installEventFilter(new ShownTexts(&app));
}

}  // namespace plaintextwatch
