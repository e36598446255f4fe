#include "tutor/gui/startup.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/gui/soundplayer.h"
#include "app/modclavo.h"
#include "common/appfolder.h"
#include "common/gui/messagebox.h"
#include "common/programinfo.h"
#include "common/singleinstance.h"
#include "lessons/gui/frmclavo.h"
#include "platform/freememory.h"
#include "platform/gui/keystate.h"
#include "platform/gui/windowutil.h"
#include "tutor/startupcheck.h"

namespace {
constexpr char LockFileName[] = "Tastivia_CH.lock";
}  // namespace

int tastiviaMain(QApplication& app)
{
    ReturnLargeBlocksWhenFreed();
    // One copy at a time: a second start ends at once, without a word.
    SingleInstance instance;
    if (!StartsAsSingleInstance(instance, QLatin1String(LockFileName)))
        return 0;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    const ScreenDecision screenOk = CheckScreen(size.width(), size.height());
    if (!screenOk.runs) {
        ShowMessage(nullptr, QMessageBox::Critical, ProductName, ScreenTooSmallMessage());
        return 0;
    }
    modClavo.LargeScreen = screenOk.large;
    modClavo.LayeredWindowsAvailable = LayeredWindowsSupported();

    InstallKeyStateBackend();
    InstallSoundPlayer();
    // The main window's load keeps a program folder that is already known.
    modClavo.AppFolder = ResolveAppFolder();

    // The load runs inside the event loop, so that a load which ends the program can leave it.
    frmClavo main;
    main.setCommandLine(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    QTimer::singleShot(0, &main, [&main] {
        main.Form_Load();
        // Once the welcome is painted, what the start-up freed goes back to the system.
        QTimer::singleShot(500, &main, &ReturnFreedMemory);
    });
    return app.exec();
}
