#include "common/gui/plaintext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // The format before the text: a text taken for markup is parsed as soon as it is set.
    setTextFormat(Qt::PlainText);
    setText(text);
}

namespace {

// Markup that shows text as a plain tool tip shows it: every character as it stands, blanks kept,
// lines broken only where the text breaks them.
QString escaped(const QString& text)
{
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<p style=\"white-space:nowrap\">") + body + QLatin1String("</p>");
}

// The toolkit's own windows: the boxes it raises by itself (a file dialog's question before a file
// is deleted, a folder not found) and its file dialog.
bool toolkitWindow(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w);
}

// The labels of the toolkit's own windows show their texts as they stand: made plain when they
// are polished, before the window is laid out and a picture in a text would be read.
void keepToolkitLabelsPlain(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        box->setTextFormat(Qt::PlainText);
    QList<QLabel*> labels;
    if (toolkitWindow(w))
        labels = w->findChildren<QLabel*>();
    else if (auto* label = qobject_cast<QLabel*>(w); label && toolkitWindow(label->window()))
        labels << label;
    for (QLabel* label : labels) {
        if (label->textFormat() != Qt::PlainText)
            label->setTextFormat(Qt::PlainText);
    }
}

// The tool tip of the item under the mouse in an item view (a file dialog's places, a list).
bool showItemToolTip(QWidget* viewport, const QHelpEvent* help)
{
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (!view || view->viewport() != viewport)
        return false;
    const QModelIndex index = view->indexAt(help->pos());
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        ShowPlainToolTip(help->globalPos(), tip, viewport, view->visualRect(index));
    return true;
}

// The toolkit shows a tool tip that looks like markup as markup: every widget's tip and every
// item's tip goes through ShowPlainToolTip instead.
class PlainTexts : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish) {
            keepToolkitLabelsPlain(w);
            return false;
        }
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = w->toolTip();
        if (tip.isEmpty())
            return showItemToolTip(w, help);
        ShowPlainToolTip(help->globalPos(), tip, w, QRect(), w->toolTipDuration());
        return true;
    }
};

}  // namespace

void ShowPlainToolTip(const QPoint& pos, const QString& text, QWidget* w, const QRect& rect, int msecShowTime)
{
    // Text that does not look like markup is shown as it stands already.
    QToolTip::showText(pos, Qt::mightBeRichText(text) ? escaped(text) : text, w, rect, msecShowTime);
}

void KeepTextsPlain(QApplication& app)
{
    static QPointer<PlainTexts> filter;
    if (!filter) {
        filter = new PlainTexts(&app);
        app.installEventFilter(filter);
    }
}
