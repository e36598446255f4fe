#include "common/gui/plaintext.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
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

// The toolkit shows a tool tip that looks like markup as markup; such a tip goes out escaped.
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
        if (tip.isEmpty() || !Qt::mightBeRichText(tip))
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), w, QRect(),
                           w->toolTipDuration());
        return true;
    }
};

}  // namespace

void KeepTextsPlain(QApplication& app)
{
    static QPointer<PlainToolTips> filter;
    if (!filter) {
        filter = new PlainToolTips(&app);
        app.installEventFilter(filter);
    }
}
