#include "common/gui/messagebox.h"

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
    return QMessageBox::StandardButton(box.exec());
}
