#pragma once
// Whether a window shows its texts whole: for the language tests of both programs.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/gui/messagebox.h"

namespace textfit {

// The text as shown: "&&" is one ampersand, a single '&' marks the shortcut and is not drawn.
inline QString shownText(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// The room of an option's or a check box's text beside its indicator, in the button's coordinates.
inline QRect textBesideIndicator(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    return b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
}

// Every label, button and option of window shows its whole text; buttons without a picture
// have a caption. Returns one line per fault.
inline QStringList cutTexts(const QWidget* window)
{
    QStringList faults;
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l->width() <= 0)
            continue;
        const QRect r = l->contentsRect();
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            if (l->heightForWidth(r.width()) > r.height())
                faults << QStringLiteral("%1 wraps past its height: %2").arg(name(l), l->text());
            continue;
        }
        for (const QString& line : l->text().split(QLatin1Char('\n'))) {
            const QString shown = QString(line).remove(QLatin1Char('\r'));
            if (fm.horizontalAdvance(shown) > r.width())
                faults << QStringLiteral("%1 (%2 px) cut: %3").arg(name(l)).arg(r.width()).arg(shown);
        }
    }
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->width() <= 0)
            continue;
        if (b->text().isEmpty() && b->icon().isNull())
            faults << QStringLiteral("%1 has no caption").arg(name(b));
        if (qobject_cast<const QPushButton*>(b)) {
            if (QFontMetrics(b->font()).horizontalAdvance(shownText(b->text())) + 6 > b->width())
                faults << QStringLiteral("%1 (%2 px) cut: %3").arg(name(b)).arg(b->width()).arg(b->text());
        } else {
            // Options and check boxes: the text beside the indicator.
            const QRect text = textBesideIndicator(b);
            if (QFontMetrics(b->font()).horizontalAdvance(shownText(b->text())) > text.width())
                faults
                    << QStringLiteral("%1 (%2 px for its text) cut: %3").arg(name(b)).arg(text.width()).arg(b->text());
        }
    }
    return faults;
}

// Options and check boxes whose text runs into the next visible control on their row: the text
// must end at least `gap` pixels before it. Returns one line per fault.
inline QStringList crowdedTexts(const QWidget* window, int gap = 3)
{
    QStringList faults;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(b) || !b->isVisibleTo(window) || !b->parentWidget())
            continue;
        const QRect text = textBesideIndicator(b);
        const int end = b->x() + text.left() + QFontMetrics(b->font()).horizontalAdvance(shownText(b->text()));
        for (const QWidget* next : b->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (next == b || !next->isVisibleTo(window) || next->x() <= b->x())
                continue;
            const bool sameRow = next->y() < b->y() + b->height() && b->y() < next->y() + next->height();
            if (sameRow && end + gap > next->x())
                faults << QStringLiteral("%1 ends at %2, %3 starts at %4")
                              .arg(b->text())
                              .arg(end)
                              .arg(next->objectName().isEmpty() ? QString::fromLatin1(next->metaObject()->className())
                                                                : next->objectName())
                              .arg(next->x());
        }
    }
    return faults;
}

// Texts of labels that a picture (a label showing a pixmap) covers in part. Returns one line per
// fault.
inline QStringList coveredTexts(const QWidget* window)
{
    QStringList faults;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const QLabel* text : labels) {
        if (text->text().isEmpty() || !text->isVisibleTo(window))
            continue;
        const int flags = int(text->alignment()) | (text->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect drawn = text->fontMetrics()
                                .boundingRect(text->contentsRect(), flags, shownText(text->text()))
                                .translated(text->mapTo(window, QPoint(0, 0)));
        for (const QLabel* picture : labels) {
            if (picture == text || picture->pixmap().isNull() || !picture->isVisibleTo(window))
                continue;
            const QRect area(picture->mapTo(window, QPoint(0, 0)), picture->size());
            if (drawn.intersects(area))
                faults
                    << QStringLiteral("%1 under a picture at (%2, %3)").arg(text->text()).arg(area.x()).arg(area.y());
        }
    }
    return faults;
}

// A picture of w as <name>.png in the folder TASTIVIA_LANGUAGE_SHOTS names, when it is set.
inline void saveShot(QWidget& w, const QString& name)
{
    const QByteArray dir = qgetenv("TASTIVIA_LANGUAGE_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Whether a message box showing text breaks a line where the text does not: each line must fit
// the box's text whole. Shows the real box and answers it; with a shot name, a picture of the
// box goes to the folder TASTIVIA_LANGUAGE_SHOTS names. Returns the faults.
inline QStringList brokenMessageLines(const QString& text, const QString& shotName = {})
{
    QStringList faults;
    const MessageHook saved = MessageBoxStandIn();
    MessageBoxStandIn() = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        if (!label) {
            faults << QStringLiteral("no message box");
            if (box)
                box->reject();
            return;
        }
        // A line that wraps makes the text higher than it is unwrapped.
        if (label->heightForWidth(label->width()) > label->heightForWidth(100000))
            faults << QStringLiteral("wrapped at %1 px: %2").arg(label->width()).arg(text);
        if (!shotName.isEmpty())
            saveShot(*box, shotName);
        box->reject();
    });
    ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Tastivia"), text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    MessageBoxStandIn() = saved;
    return faults;
}

// Fails the test once for every text of window that is cut, and for each of moreFaults, each
// failure led by `what`.
inline void expectWhole(const QWidget* window, const char* what, const QStringList& moreFaults = {})
{
    for (const QString& f : cutTexts(window) + moreFaults)
        ADD_FAILURE() << what << ": " << f.toStdString();
}

}  // namespace textfit
