#include "common/gui/plaintext.h"

#include <QApplication>
#include <QHelpEvent>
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

// The toolkit shows a tool tip that looks like markup as markup: every widget's tip goes through
// ShowPlainToolTip instead.
class PlainToolTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const QString tip = w->toolTip();
        if (tip.isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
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
    static QPointer<PlainToolTips> filter;
    if (!filter) {
        filter = new PlainToolTips(&app);
        app.installEventFilter(filter);
    }
}
