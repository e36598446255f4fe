/*
 * Creates the Qt application first, since the text setup and EditorMain both need it.
 */
#include <QApplication>

#include "common/gui/plaintext.h"
#include "editor/gui/editormain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    KeepTextsPlain(app);
    QApplication::setApplicationName(QStringLiteral("Frasilab"));
    return EditorMain(app);
}
