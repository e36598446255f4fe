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
    QMessageBox box(icon, title, text, buttons, owner, FixedDialogFlags(FixedFrame::Dialog));
    return QMessageBox::StandardButton(box.exec());
}
