#pragma once
// The keyboard state backends: X11 XKB on an X display, a tracked state elsewhere.

#include <QObject>

#include "platform/capslock.h"

class QEvent;

// Watches the key presses that reach the application and feeds a tracked Caps Lock state.
class CapsLockTracker : public QObject {
    Q_OBJECT
public:
    explicit CapsLockTracker(TrackedKeyState& state, QObject* parent = nullptr) : QObject(parent), state_(state) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrackedKeyState& state_;
};

// Chooses the backend for this display and installs it for IsKeyStateOn / ToggleCapsLock.
// Needs a QGuiApplication; call once at start-up.
void InstallKeyStateBackend();

// True when running on X11 and the XKB extension answers.
bool X11KeyStateAvailable();

// True when running on X11 and a compositing manager runs (translucent windows work).
bool X11CompositorRunning();
