/*
 * Calls KeepTextsPlain on the application before tastiviaMain can create a window.
 */
#include <QApplication>

#include "common/gui/plaintext.h"
#include "tutor/gui/startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    KeepTextsPlain(app);
    return tastiviaMain(app);
}
