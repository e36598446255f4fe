#include <QApplication>

#include "editor/gui/editormain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Frasilab"));
    return EditorMain(app);
}
