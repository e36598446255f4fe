/*
 * Checks the Caps Lock functions and the window-opacity rule without a window or display, by
 * installing a tracked state as the shared backend, feeding it presses by hand and reading the
 * result through the free functions.
 */
#include <gtest/gtest.h>
#include <string>

#include "platform/capslock.h"
#include "platform/translucency.h"

namespace {

// ---- Caps Lock (tracked state) ----

TEST(CapsLock, TrackedStateFollowsPressesAndIsOnlyEverSwitchedOff)
{
    TrackedKeyState state;
    SetKeyStateBackend(&state);
    struct Step {
        const char* action;
        bool lockedAfter;
    };
    const Step steps[] = {
        {"none", false}, {"toggle", false},  // off stays off: the switch never turns it on
        {"press", true}, {"toggle", false}, {"toggle", false}, {"press", true}, {"press", false}, {"press", true},
    };
    for (const auto& s : steps) {
        const std::string a = s.action;
        if (a == "press")
            state.capsLockPressed();
        else if (a == "toggle")
            ToggleCapsLock();
        EXPECT_EQ(IsKeyStateOn(VK_CAPITAL), s.lockedAfter) << a;
    }
    EXPECT_FALSE(IsKeyStateOn(VK_SHIFT_KEY));
    EXPECT_FALSE(IsKeyStateOn(65));
    // The state lives on this stack frame, so the backend must let go of it before the test
    // returns.
    SetKeyStateBackend(nullptr);
}

TEST(Translucency, WindowOpacityByPlatform)
{
    // For xcb the second argument decides; offscreen is refused even with it, and windows is
    // accepted without it.
    EXPECT_TRUE(PlatformSupportsWindowOpacity("xcb", true));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("xcb", false));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("offscreen", true));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("wayland", false));
    EXPECT_TRUE(PlatformSupportsWindowOpacity("windows", false));
}

}  // namespace
