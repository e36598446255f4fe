#pragma once
// Caps Lock state and the switch that turns a locked Caps Lock off.

constexpr int VK_SHIFT_KEY = 16;
constexpr int VK_CONTROL_KEY = 17;
constexpr int VK_MENU_KEY = 18;
constexpr int VK_CAPITAL = 20;

// Where the keyboard state comes from: X11 XKB on an X display, our own tracked state elsewhere.
class KeyStateBackend {
public:
    virtual ~KeyStateBackend() = default;
    // Caps Lock is locked on.
    virtual bool capsLockLocked() const = 0;
    // Unlocks Caps Lock; never locks it.
    virtual void unlockCapsLock() = 0;
    // A modifier key (16 Shift, 17 Ctrl, 18 Alt) is held down.
    virtual bool isKeyDown(int virtualKey) const = 0;
};

// The state as seen through the Caps Lock presses that reach our windows.
class TrackedKeyState : public KeyStateBackend {
public:
    bool capsLockLocked() const override { return locked_; }
    void unlockCapsLock() override { locked_ = false; }
    bool isKeyDown(int) const override { return false; }
    // A Caps Lock press (not an auto-repeat) reached one of our windows.
    void capsLockPressed() { locked_ = !locked_; }
    void setCapsLockLocked(bool on) { locked_ = on; }

private:
    bool locked_ = false;
};

// The backend in use; until one is installed, a tracked state that no key reaches.
KeyStateBackend& keyStateBackend();
// Installs a backend (not owned; nullptr goes back to the default tracked state).
void SetKeyStateBackend(KeyStateBackend* backend);

// For Caps Lock (20): true while Caps Lock is locked on (not merely held down).
// For 16, 17, 18: true while that modifier is held. Any other key gives false.
bool IsKeyStateOn(int virtualKey);
// Turns a locked Caps Lock off; does nothing when it is off, so it can never switch it on.
void ToggleCapsLock();
