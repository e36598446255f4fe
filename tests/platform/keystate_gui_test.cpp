// The key-state backends: Caps Lock tracked through our windows, or read from X11.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/capslock.h"
#include "platform/gui/keystate.h"
#include "support/platformseams.h"
#include "support/testutil.h"

#ifdef __has_include
#if __has_include(<X11/XKBlib.h>)
#include <QGuiApplication>
#include <X11/XKBlib.h>
#define TEST_HAVE_X11 1
#endif
#endif

namespace {

TEST(KeyState, CapsLockPressesReachTheTrackedStateOffscreen)
{
    InstallKeyStateBackend();
    QWidget w;
    w.resize(200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    ToggleCapsLock();
    ASSERT_FALSE(IsKeyStateOn(VK_CAPITAL));

    QTest::keyClick(w.windowHandle(), Qt::Key_CapsLock);
    EXPECT_TRUE(IsKeyStateOn(VK_CAPITAL));
    QTest::keyClick(w.windowHandle(), Qt::Key_A);
    EXPECT_TRUE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();  // already off: stays off
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
    QTest::keyClick(w.windowHandle(), Qt::Key_CapsLock);
    QTest::keyClick(w.windowHandle(), Qt::Key_CapsLock);
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
}

#ifdef TEST_HAVE_X11
// Runs only on an X display: tests/tutor/xvfb_gtest.sh runs it under Xvfb, and the offscreen run
// leaves it out.
TEST(KeyState, X11CapsLockIsReadAndOnlyEverUnlocked)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X display";
    InstallKeyStateBackend();
    ASSERT_TRUE(X11KeyStateAvailable());
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11->display();
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, LockMask);
    XSync(d, 0);
    EXPECT_TRUE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
}
#endif

}  // namespace
