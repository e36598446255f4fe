/*
 * Key queries go to the installed backend, or to a built-in tracked state while the pointer is
 * null.
 */
#include "platform/capslock.h"

namespace {
TrackedKeyState defaultState;
KeyStateBackend* current = nullptr;
}  // namespace

KeyStateBackend& keyStateBackend()
{
    return current ? *current : defaultState;
}

void SetKeyStateBackend(KeyStateBackend* backend)
{
    // The pointer is only borrowed, so the backend must outlive its use or be replaced first.
    current = backend;
}

bool IsKeyStateOn(int virtualKey)
{
    if (virtualKey == VK_CAPITAL)
        return keyStateBackend().capsLockLocked();
    if (virtualKey == VK_SHIFT_KEY || virtualKey == VK_CONTROL_KEY || virtualKey == VK_MENU_KEY)
        return keyStateBackend().isKeyDown(virtualKey);
    return false;
}

void ToggleCapsLock()
{
    KeyStateBackend& backend = keyStateBackend();
    if (backend.capsLockLocked())
        backend.unlockCapsLock();
}
