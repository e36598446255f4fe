/*
 * Shows one titled window and returns the event loop's exit code.
 */
#include "app/gui/startup.h"

#include <QApplication>
#include <QWidget>

int tastiviaMain(QApplication& app)
{
    QWidget w;
    w.setWindowTitle(QStringLiteral("Tastivia"));
    w.show();
    return app.exec();
}
