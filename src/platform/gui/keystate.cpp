/*
 * Decides where Caps Lock and the modifier keys are read from, and installs that source once for
 * the rest of the program. On an X11 display with XKB the lock is read from the server and cleared
 * there; elsewhere an application-wide event filter feeds key presses into a tracked state. Both
 * sources take Shift, Ctrl and Alt from Qt, through the same helper.
 */
#include "platform/gui/keystate.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef TASTIVIA_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// Xlib's macros clash with Qt and the standard library.
#undef Bool
#undef None
#undef Status
#undef KeyPress
#undef KeyRelease
#endif

bool CapsLockTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Each press reaches the filter once per receiver in the widget chain; count it at the window.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat presses of a held key are skipped, so one long press counts once.
        if (key->key() == Qt::Key_CapsLock && !key->isAutoRepeat())
            state_.capsLockPressed();
    }
    // The base class returns false, so the press still travels on to its receiver.
    return QObject::eventFilter(watched, event);
}

namespace {

// Shift, Ctrl and Alt as Qt sees them.
bool modifierDown(int virtualKey)
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case VK_SHIFT_KEY:
        return m.testFlag(Qt::ShiftModifier);
    case VK_CONTROL_KEY:
        return m.testFlag(Qt::ControlModifier);
    case VK_MENU_KEY:
        return m.testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

#ifdef TASTIVIA_HAVE_X11
Display* x11Display()
{
    // Other platforms, Wayland included, have no X display to ask through Qt, and callers take
    // null as "not X11".
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

class X11KeyState : public KeyStateBackend {
public:
    explicit X11KeyState(Display* display) : display_(display) {}

    bool capsLockLocked() const override
    {
        XkbStateRec state{};
        // Zero is Xlib's Success; a failed query reads as Caps Lock off.
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != 0)
            return false;
        // Only the locked modifiers count, not those in effect just because a key is held down.
        return (state.locked_mods & LockMask) != 0;
    }

    void unlockCapsLock() override
    {
        // Clears the lock only; setting the mask to 0 can never lock it.
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, 0);
        // Xlib only queues the request; XSync sends it and waits until the server has handled it,
        // so the lock is off on return.
        XSync(display_, 0);
    }

    bool isKeyDown(int virtualKey) const override { return modifierDown(virtualKey); }

private:
    Display* display_;
};
#endif

// Tracked Caps Lock plus the modifiers Qt knows of.
class TrackedWithModifiers : public TrackedKeyState {
public:
    bool isKeyDown(int virtualKey) const override { return modifierDown(virtualKey); }
};

}  // namespace

bool X11KeyStateAvailable()
{
#ifdef TASTIVIA_HAVE_X11
    Display* d = x11Display();
    if (!d)
        return false;
    // The two versions go in as the ones compiled against and come back as the server's.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return XkbQueryExtension(d, &opcode, &event, &error, &major, &minor) != 0;
#else
    return false;
#endif
}

bool X11CompositorRunning()
{
#ifdef TASTIVIA_HAVE_X11
    Display* d = x11Display();
    if (!d)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const Atom atom = XInternAtom(d, name.constData(), 0);
    // A running compositing manager owns this per-screen selection, "_NET_WM_CM_S0" on screen 0.
    // The zeros stand for None, which is undefined above.
    return atom != 0 && XGetSelectionOwner(d, atom) != 0;
#else
    return false;
#endif
}

void InstallKeyStateBackend()
{
#ifdef TASTIVIA_HAVE_X11
    if (X11KeyStateAvailable()) {
        // Static because the backend is installed by address and must outlive this call.
        static X11KeyState x11(x11Display());
        SetKeyStateBackend(&x11);
        return;
    }
#endif
    static TrackedWithModifiers tracked;
    static CapsLockTracker* tracker = nullptr;
    // A repeated call must not add a second filter, which would report each press twice. The
    // application owns the tracker.
    if (!tracker && qGuiApp) {
        tracker = new CapsLockTracker(tracked, qGuiApp);
        qGuiApp->installEventFilter(tracker);
    }
    SetKeyStateBackend(&tracked);
}
