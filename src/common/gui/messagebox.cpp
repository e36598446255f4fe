#include "common/gui/messagebox.h"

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
    QMessageBox box(icon, title, text, buttons, owner);
    return QMessageBox::StandardButton(box.exec());
}
