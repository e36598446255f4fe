#include <QApplication>

#include "tutor/gui/startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return tastiviaMain(app);
}
