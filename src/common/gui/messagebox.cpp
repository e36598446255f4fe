#include "common/gui/messagebox.h"

#include <QLabel>
#include <algorithm>

#include "common/gui/fixeddialog.h"

MessageHook& MessageBoxStandIn()
{
    static MessageHook hook;
    return hook;
}

QMessageBox::StandardButton ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons)
{
    if (MessageBoxStandIn())
        return MessageBoxStandIn()(icon, title, text);
    QMessageBox box(icon, title, {}, buttons, owner, FixedDialogFlags(FixedFrame::Dialog));
    // The format before the text: a text taken for markup is parsed as soon as it is set.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The first line starts at the label's top edge, where accents over capitals (Ü, É, À, Ñ)
    // rise above the font's ascent and would be cut: the label gets that room above its text.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(label->font());
        const int rise = -fm.boundingRect(QString::fromUtf8("ÀÂÄÉÈÊÎÏÔÖÙÛÜÑÅ")).top() - fm.ascent();
        const QMargins m = label->contentsMargins();
        label->setContentsMargins(m.left(), m.top() + std::max(0, rise) + 1, m.right(), m.bottom());
    }
    return QMessageBox::StandardButton(box.exec());
}
