/*
 * Runs a file-making callback under an hourglass and reports its failure, allowing for the window
 * to vanish meanwhile.
 */
#include "results/gui/reportexport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "common/gui/messagebox.h"
#include "common/gui/waitcursor.h"
#include "common/programinfo.h"
#include "platform/gui/windowutil.h"

void ExportReport(QWidget* window, const std::function<bool()>& create, const std::function<QString()>& failureText)
{
    // Becomes null if the events processed below delete the window.
    QPointer<QWidget> self(window);
    SetTopmost(window, false);
    WaitCursor wait;
    QCoreApplication::processEvents();
    if (!self)
        return;
    const bool written = create();
    QCoreApplication::processEvents();
    // The normal cursor returns before the box waits for an answer.
    wait.release();
    if (self && !written)
        ShowMessage(self, QMessageBox::Critical, ProductName, failureText(), QMessageBox::Ok);
}
