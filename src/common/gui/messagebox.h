#pragma once
// Message boxes (question, error, information). Tests answer them through MessageBoxStandIn.

#include <QMessageBox>
#include <functional>

// Shows a modal box over owner and returns the button pressed; the text shows as it stands; while a
// stand-in is set, the stand-in answers instead and no box is shown.
QMessageBox::StandardButton ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

using MessageHook =
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& title, const QString& text)>;
MessageHook& MessageBoxStandIn();
