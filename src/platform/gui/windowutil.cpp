#include "platform/gui/windowutil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/gui/keystate.h"
#include "platform/gui/printer.h"
#include "platform/translucency.h"

namespace {
// QWidget::setWindowFlags hides a shown window, and a hidden dialog leaves its exec(): a shown
// window gets the flags through its native window instead and stays shown.
void applyFlags(QWidget* window, Qt::WindowFlags flags)
{
    if (window->windowFlags() == flags)
        return;
    QWindow* handle = window->windowHandle();
    if (window->isVisible() && handle) {
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
        return;
    }
    window->setWindowFlags(flags);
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

std::function<bool()>& PrinterAvailableOverride()
{
    static std::function<bool()> answer;
    return answer;
}

void CentreOnOwner(QWidget* window)
{
    if (!window)
        return;
    QPoint centre;
    if (const QWidget* owner = window->parentWidget())
        centre = owner->mapToGlobal(owner->rect().center());
    else if (const QScreen* screen = window->screen())
        centre = screen->availableGeometry().center();
    else
        return;
    window->move(centre - QPoint(window->width() / 2, window->height() / 2));
}

bool IsPrinterAvailable()
{
    if (PrinterAvailableOverride())
        return PrinterAvailableOverride()();
    return PrinterAvailable();
}

bool LayeredWindowsSupported()
{
    return PlatformSupportsWindowOpacity(QGuiApplication::platformName(), X11CompositorRunning());
}
