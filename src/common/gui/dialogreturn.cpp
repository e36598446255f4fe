/*
 * Restores minimised dialogs through an event filter on the main window, which only observes: it
 * passes every event on.
 */
#include "common/gui/dialogreturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace {

class DialogReturn : public QObject {
public:
    // As a child of the main window the filter is deleted with it, so main_ needs no check.
    explicit DialogReturn(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A state change also arrives when the main window is being minimised; the dialogs are
        // then left alone.
        if (watched == main_ && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowStateChange) &&
            !main_->isMinimized())
            restoreDialogs();
        return false;
    }

private:
    // Every shown dialog of the program that is minimised, the frontmost modal one last, so that it
    // ends on top with the focus.
    void restoreDialogs()
    {
        // May be null, when no modal window is open.
        QWidget* modal = QApplication::activeModalWidget();
        const auto restore = [](QWidget* w) {
            w->showNormal();
            w->raise();
        };
        // A minimised window still counts as visible, so isVisible() leaves out only the hidden
        // dialogs.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != modal && qobject_cast<QDialog*>(w) && w->isVisible() && w->isMinimized())
                restore(w);
        if (modal && modal->isVisible() && modal->isMinimized()) {
            restore(modal);
            modal->activateWindow();
        }
    }

    QWidget* main_;
};

}  // namespace

void BringBackDialogsWith(QWidget* mainWindow)
{
    if (mainWindow)
        mainWindow->installEventFilter(new DialogReturn(mainWindow));
}
