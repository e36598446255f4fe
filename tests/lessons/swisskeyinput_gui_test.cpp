#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "lessons/keytable.h"
#include "platform/capslock.h"
#include "platform/gui/swisskeyinput.h"
#include "platform/keynumbers.h"
#include "support/keytablecheck.h"
#include "support/platformseams.h"

namespace {

// A typing widget as the windows use the adapter: every event through one call.
class TypingBox : public QWidget {
public:
    TypingBox() { SwissKeyInput::prepareWidget(this); }
    SwissKeyInput input;
    QString typed;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut) {
            typed += input.handle(e);
            if (e->type() != QEvent::FocusOut)
                return true;
        }
        return QWidget::event(e);
    }
};

// A physical key as the X server reports it: the scan code, with the text of some other keymap.
void sendKey(QWidget& w, int key, bool down, bool autoRepeat = false)
{
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                swisskbd::nativeCodeOfKey(key), 0, 0, QStringLiteral("?"), autoRepeat);
    QApplication::sendEvent(&w, &e);
}
void tapKey(QWidget& w, int key)
{
    sendKey(w, key, true);
    sendKey(w, key, false);
}

// A dead key as the window system reports it: no scan code of ours, no text.
void sendDeadKey(QWidget& w, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, 0, 0, 0);
    QApplication::sendEvent(&w, &down);
    QApplication::sendEvent(&w, &up);
}

void typeEntry(QWidget& w, const keytable::KeyEntry& e)
{
    switch (e.Modifier) {
    case 1:
    case 2:
    case 3: {
        const int mod = e.Modifier == 1 ? KeyLeftShift : e.Modifier == 2 ? KeyRightShift : KeyAltGr;
        sendKey(w, mod, true);
        tapKey(w, e.KeyIndex);
        sendKey(w, mod, false);
        return;
    }
    case 4:
        tapKey(w, KeyCircumflex);
        break;
    case 5:
        tapKey(w, KeyDiaeresis);
        break;
    case 6:
        sendKey(w, KeyLeftShift, true);
        tapKey(w, KeyCircumflex);
        sendKey(w, KeyLeftShift, false);
        break;
    default:
        break;
    }
    tapKey(w, e.KeyIndex);
}

TEST(SwissKeyInput, EveryTableEntryFromScanCodesOnBothLayouts)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        TypingBox w;
        w.input.keyboard().setLayout(layout);
        for (int i = 0; i < keytable::EntryCount; ++i) {
            w.typed.clear();
            typeEntry(w, keytable::entry(layout, i));
            EXPECT_EQ(w.typed, QString(keytable::entryChar(layout, i))) << "layout " << layout << " entry " << i;
        }
    }
}

TEST(SwissKeyInput, ScanCodeWinsOverTheSystemKeymap)
{
    TypingBox w;
    EXPECT_FALSE(w.testAttribute(Qt::WA_InputMethodEnabled));
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, 29, 0, 0, QStringLiteral("y"));
    QApplication::sendEvent(&w, &z);
    EXPECT_EQ(w.typed, QStringLiteral("z"));
    EXPECT_EQ(SwissKeyInput::keyNumberOf(&z), KeyZ);

    // Swiss keys off: the system's own layout.
    w.typed.clear();
    w.input.keyboard().setActive(false);
    QApplication::sendEvent(&w, &z);
    EXPECT_EQ(w.typed, QStringLiteral("y"));
}

TEST(SwissKeyInput, EventsWithoutAKnownScanCodeUseTheirText)
{
    TypingBox w;
    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, 'A');
    sendDeadKey(w, Qt::Key_Dead_Circumflex);
    QTest::keyClick(&w, Qt::Key_E);
    sendDeadKey(w, Qt::Key_Dead_Diaeresis);
    QTest::keyClick(&w, Qt::Key_X);
    QTest::keyClick(&w, Qt::Key_Shift);  // no text, no effect
    QKeyEvent spare(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 8, 0, 0, QStringLiteral("q"));
    QApplication::sendEvent(&w, &spare);
    EXPECT_EQ(w.typed, QStringLiteral("aAê¨xq"));

    // A dead key of the keyboard composes with a character of the fallback path.
    w.typed.clear();
    tapKey(w, KeyCircumflex);
    QTest::keyClick(&w, Qt::Key_O);
    EXPECT_EQ(w.typed, QStringLiteral("ô"));
}

TEST(SwissKeyInput, AutoRepeatAndFocusOut)
{
    TypingBox w;
    sendKey(w, KeyA, true);
    sendKey(w, KeyA, false, true);
    sendKey(w, KeyA, true, true);
    sendKey(w, KeyA, false);
    EXPECT_EQ(w.typed, QStringLiteral("aa"));

    // Caps Lock held down does not toggle again.
    sendKey(w, KeyCapsLock, true);
    sendKey(w, KeyCapsLock, true, true);
    sendKey(w, KeyCapsLock, false);
    EXPECT_TRUE(w.input.keyboard().capsLock());
    w.input.keyboard().setCapsLock(false);

    // Focus lost while Shift and a dead key are down: both forgotten.
    w.typed.clear();
    sendKey(w, KeyLeftShift, true);
    tapKey(w, KeyCircumflex);
    EXPECT_EQ(w.input.keyboard().pendingDeadKey(), swisskbd::DeadKey::Grave);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&w, &out);
    EXPECT_FALSE(w.input.keyboard().shift());
    tapKey(w, KeyA);
    EXPECT_EQ(w.typed, QStringLiteral("a"));
}

TEST(SwissKeyInput, CapsLockSwitchedOffByTheWindowIsFollowed)
{
    TrackedKeyState system;
    SetKeyStateBackend(&system);
    TypingBox w;
    sendKey(w, KeyCapsLock, true);
    system.setCapsLockLocked(true);  // the system locks it with the same press
    sendKey(w, KeyCapsLock, false);
    tapKey(w, KeyA);
    EXPECT_EQ(w.typed, QStringLiteral("A"));

    // The Caps Lock warning switches it off: the next letters are small again.
    ToggleCapsLock();
    tapKey(w, KeyA);
    tapKey(w, KeyUUmlaut);
    EXPECT_EQ(w.typed, QStringLiteral("Aaü"));
    EXPECT_FALSE(w.input.keyboard().capsLock());
}

}  // namespace
