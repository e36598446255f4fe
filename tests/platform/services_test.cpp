/*
 * Checks the desktop services: embedded sounds, Caps Lock handling and window flags. The sound
 * tests parse the WAV resources directly and then play through the shared dispatcher, while the
 * key tests install a shared backend and send key events to a real widget or lock the key on an X
 * server. Dispatcher and backend outlive a single test, so the tests that set them reset them to
 * null at the end.
 */
#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

#include "app/capslock.h"
#include "app/gui/soundplayer.h"
#include "app/sound.h"
#include "platform/keystate.h"
#include "platform/windowutil.h"

#ifdef __has_include
#if __has_include(<X11/XKBlib.h>)
#include <QGuiApplication>
#include <X11/XKBlib.h>
#define TEST_HAVE_X11 1
#endif
#endif

namespace {

// Zeros mean that the header or chunk was not found, so a broken file fails the checks on format
// and rate.
struct WavInfo {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, dataBytes = 0;
};

WavInfo parseWav(const QByteArray& b)
{
    WavInfo w;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    qsizetype pos = 12;
    // A chunk needs its 8-byte header, id and length, before anything of it can be read.
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        const char* body = b.constData() + pos + 8;
        if (id == "fmt " && len >= 16) {
            w.format = qFromLittleEndian<quint16>(body);
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = qFromLittleEndian<quint32>(body + 4);
            w.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            w.dataBytes = len;
        }
        // Chunks start at even offsets: a length of 5 is followed by a padding byte, so the step
        // is 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return w;
}

TEST(Sounds, TwelveEmbedded16BitMonoPcmSoundsOfTheirLengths)
{
    SoundEffectPlayer player;  // makes the embedded sounds available
    const double lengths[] = {0.08, 2.0, 2.88, 0.23, 1.52, 1.27, 0.03, 0.35, 0.16, 1.98, 0.04, 0.96};
    for (int id = FirstSoundId; id <= LastSoundId; ++id) {
        QFile f(QString::fromLatin1(SoundResourcePath(id)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << id;
        const WavInfo w = parseWav(f.readAll());
        EXPECT_EQ(w.format, 1) << id;
        EXPECT_EQ(w.channels, 1) << id;
        EXPECT_EQ(w.bits, 16) << id;
        // Fatal, because the rate is the divisor below.
        ASSERT_GT(w.rate, 0u) << id;
        // One 16-bit mono sample takes 2 bytes: at 8000 Hz, 1280 bytes are 640 samples or 0.08
        // seconds.
        const double seconds = double(w.dataBytes) / 2 / w.rate;
        EXPECT_NEAR(seconds, lengths[id - FirstSoundId], 0.002) << id;
    }
}

TEST(Sounds, RealPlayerIsSilentWithoutAnAudioDeviceAndLoadsLazily)
{
    SoundEffectPlayer player;
    soundDispatcher().setPlayer(&player);
    // 0 and 113 come after 101 and still leave it as the current sound, so ids without a sound are
    // ignored.
    for (int id : {104, 107, 101, 0, 113})
        PlaySoundResource(id);  // never fails, whatever the machine has
    EXPECT_EQ(soundDispatcher().current(), 101);
    if (!player.hasOutput())
        EXPECT_EQ(player.effect(101), nullptr);
    else
        EXPECT_EQ(player.effect(101)->source().toString(), "qrc:/sounds/101.wav");
    // The player is a local object, so the dispatcher must drop it before it is destroyed.
    soundDispatcher().setPlayer(nullptr);
}

TEST(KeyState, CapsLockPressesReachTheTrackedStateOffscreen)
{
    InstallKeyStateBackend();
    QWidget w;
    w.resize(200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Brings the state to off first, whatever it was before; the presses below count from there.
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
    SetKeyStateBackend(nullptr);
}

#ifdef TEST_HAVE_X11
// Runs only on an X display (QT_QPA_PLATFORM=xcb under Xvfb); skipped offscreen.
TEST(KeyState, X11CapsLockIsReadAndOnlyEverUnlocked)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X display";
    InstallKeyStateBackend();
    ASSERT_TRUE(X11KeyStateAvailable());
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11->display();
    // The first LockMask names the modifier to change and the second its new value, locked. XSync
    // waits until the server has handled the request, so the next read sees it.
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, LockMask);
    XSync(d, 0);
    EXPECT_TRUE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
    ToggleCapsLock();
    EXPECT_FALSE(IsKeyStateOn(VK_CAPITAL));
    SetKeyStateBackend(nullptr);
}
#endif

TEST(WindowServices, DialogFrameReplacesFrameHintsAndTopmostKeepsThePlace)
{
    // Starts with both hints that SetDialogFrame has to remove.
    QWidget w(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    w.setGeometry(120, 80, 300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    SetDialogFrame(&w);
    Qt::WindowFlags f = w.windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(f.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    // Qt hides a window when its flags change, so the function has to show it again.
    EXPECT_TRUE(w.isVisible());

    // Taken before the flags change, since showing the window again could move or resize it.
    const QPoint pos = w.pos();
    const QSize size = w.size();
    SetTopmost(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), pos);
    EXPECT_EQ(w.size(), size);
    SetDialogFrame(&w);  // a later frame keeps the window above the others
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    SetTopmost(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
}

TEST(WindowServices, NoTranslucentWindowsOffscreen)
{
    EXPECT_FALSE(LayeredWindowsSupported());
}

}  // namespace
