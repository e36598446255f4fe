#include "editor/gui/editormain.h"

#include <QApplication>

#include "common/singleinstance.h"
#include "editor/gui/editorwidgets.h"
#include "editor/gui/frmcreafrasi.h"

int EditorMain(QApplication& app)
{
    SingleInstance instance;
    // A second start ends silently.
    if (!StartsAsSingleInstance(instance, QStringLiteral("Frasilab.lock")))
        return 0;
    InitEditorResources();
    // Closing the main window closes every other window and ends the program.
    frmCreaFrasi window;
    window.show();
    return app.exec();
}
