#include "platform/gui/windowutil.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/gui/keystate.h"
#include "platform/translucency.h"

namespace {
// Window flags changed on a visible window hide it: show it again where it was.
void applyFlags(QWidget* window, Qt::WindowFlags flags)
{
    if (window->windowFlags() == flags)
        return;
    const bool visible = window->isVisible();
    const QPoint pos = window->pos();
    window->setWindowFlags(flags);
    if (visible) {
        window->move(pos);
        window->show();
    }
}
}  // namespace

void SetTopmost(QWidget* window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    applyFlags(window, flags);
}

void SetDialogFrame(QWidget* window)
{
    if (!window)
        return;
    const Qt::WindowFlags old = window->windowFlags();
    // Keep the window's type and its topmost state; the frame hints are replaced.
    Qt::WindowFlags flags = (old & Qt::WindowType_Mask) | Qt::CustomizeWindowHint;
    if (old.testFlag(Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    applyFlags(window, flags);
    window->update();
}

bool IsPrinterAvailable()
{
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool LayeredWindowsSupported()
{
    return PlatformSupportsWindowOpacity(QGuiApplication::platformName(), X11CompositorRunning());
}
