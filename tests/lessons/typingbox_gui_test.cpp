#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "lessons/gui/typingbox.h"
#include "platform/keynumbers.h"
#include "platform/swisskeyboard.h"
#include "support/swisskeys.h"

namespace {

// A window with the box and a second focusable control; records the releases that reach it.
class Host : public QWidget {
public:
    Host()
    {
        auto* layout = new QVBoxLayout(this);
        box = new TypingBox(this);
        other = new QPushButton(QStringLiteral("x"), this);
        layout->addWidget(box);
        layout->addWidget(other);
        resize(300, 100);
        show();
        activateWindow();
        box->setFocus();
        QApplication::processEvents();
    }
    TypingBox* box;
    QPushButton* other;
    QList<int> releases;

protected:
    void keyReleaseEvent(QKeyEvent* e) override { releases << e->key(); }
};

// A key as the X server reports it: its key code, Qt key and the text the system's keymap puts in
// (a US keymap's unless a case says otherwise), and the modifier the key itself adds (the keypad's).
struct Stroke {
    quint32 code;
    int key;
    QString text;
    Qt::KeyboardModifiers own = {};
};

const Stroke ShiftKey{swisskbd::nativeCodeOfKey(KeyLeftShift), Qt::Key_Shift, {}};
const Stroke CtrlKey{swisskbd::nativeCodeOfKey(KeyLeftCtrl), Qt::Key_Control, {}};
const Stroke TabKey{swisskbd::nativeCodeOfKey(KeyTab), Qt::Key_Tab, QStringLiteral("\t")};
const Stroke BackspaceKey{swisskbd::nativeCodeOfKey(KeyBackspace), Qt::Key_Backspace, QStringLiteral("\b")};
// Keys beyond the typing keys.
const Stroke EscapeKey{9, Qt::Key_Escape, QStringLiteral("\x1b")};
const Stroke HomeKey{110, Qt::Key_Home, {}};
const Stroke UpKey{111, Qt::Key_Up, {}};
const Stroke LeftKey{113, Qt::Key_Left, {}};
const Stroke InsertKey{118, Qt::Key_Insert, {}};
const Stroke PauseKey{127, Qt::Key_Pause, {}};

void sendKey(QWidget* w, QEvent::Type type, const Stroke& s, Qt::KeyboardModifiers mods, bool autoRepeat = false)
{
    QKeyEvent e(type, s.key, mods | s.own, s.code, 0, 0, s.text, autoRepeat);
    QApplication::sendEvent(w, &e);
}

void tap(QWidget* w, const Stroke& s)
{
    sendKey(w, QEvent::KeyPress, s, Qt::NoModifier);
    sendKey(w, QEvent::KeyRelease, s, Qt::NoModifier);
}

// A key pressed while a modifier is held; the modifier goes down at `modifierTarget`.
void chord(QWidget* w, const Stroke& modifier, Qt::KeyboardModifiers held, const Stroke& key,
           QWidget* modifierTarget = nullptr)
{
    sendKey(modifierTarget ? modifierTarget : w, QEvent::KeyPress, modifier, held);
    sendKey(w, QEvent::KeyPress, key, held);
    sendKey(w, QEvent::KeyRelease, key, held);
    sendKey(w, QEvent::KeyRelease, modifier, Qt::NoModifier);
}

QString typedBy(QSignalSpy& spy)
{
    QString s;
    for (const QList<QVariant>& args : spy)
        s += args.at(0).value<QChar>();
    return s;
}

TEST(TypingBoxTest, TypedKeysComeOutAsCharactersAndTheBoxKeepsItsText)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    host.box->setTypedText(QStringLiteral("ab"));
    testutil::TypeSwissText(host.box, QStringLiteral("aZ\r"), SwissGerman, testutil::Keymap::US);
    tap(host.box, BackspaceKey);
    tap(host.box, EscapeKey);
    EXPECT_EQ(typedBy(spy), QStringLiteral("aZ\r\b\x1b"));
    EXPECT_EQ(host.box->text(), QStringLiteral("ab"));
    EXPECT_EQ(host.box->cursorPosition(), 2);
}

TEST(TypingBoxTest, TabIsATypedKeyAndKeepsTheFocus)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    tap(host.box, TabKey);
    // Shift+Tab comes as Backtab, without text.
    chord(host.box, ShiftKey, Qt::ShiftModifier, {TabKey.code, Qt::Key_Backtab, {}});
    EXPECT_EQ(typedBy(spy), QStringLiteral("\t\t"));
    EXPECT_TRUE(host.box->hasFocus());
}

TEST(TypingBoxTest, NoPasteByKeysMouseOrDrop)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    chord(host.box, CtrlKey, Qt::ControlModifier, {55, Qt::Key_V, QStringLiteral("\x16")});
    chord(host.box, ShiftKey, Qt::ShiftModifier, InsertKey);
    QTest::mouseClick(host.box, Qt::MiddleButton);
    EXPECT_EQ(host.box->text(), QString());
    EXPECT_TRUE(spy.isEmpty());

    EXPECT_FALSE(host.box->acceptDrops());
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.box, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.box, &drop);
    EXPECT_EQ(host.box->text(), QString());
}

TEST(TypingBoxTest, NoContextMenuAndNoInputMethod)
{
    Host host;
    QSignalSpy right(host.box, &TypingBox::rightButtonPressed);
    EXPECT_EQ(host.box->contextMenuPolicy(), Qt::PreventContextMenu);
    QTest::mouseClick(host.box, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), host.box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(host.box, &menu);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(right.count(), 1);

    EXPECT_FALSE(host.box->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("composed"));
    QApplication::sendEvent(host.box, &im);
    EXPECT_EQ(host.box->text(), QString());
}

TEST(TypingBoxTest, ArrowsAndMouseNeverMoveTheCaretPauseIsReported)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    QSignalSpy pause(host.box, &TypingBox::pauseKeyPressed);
    host.box->setTypedText(QStringLiteral("abcdef"));
    for (const Stroke& k : {LeftKey, UpKey, HomeKey})
        tap(host.box, k);
    QTest::mouseClick(host.box, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseDClick(host.box, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(host.box->cursorPosition(), 6);
    EXPECT_FALSE(host.box->hasSelectedText());
    tap(host.box, PauseKey);
    EXPECT_EQ(pause.count(), 1);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(TypingBoxTest, AutoRepeatReleasesDoNotReachTheWindow)
{
    Host host;
    // A held key repeats as releases and presses marked as repeats, then is released.
    sendKey(host.box, QEvent::KeyPress, EscapeKey, Qt::NoModifier);
    sendKey(host.box, QEvent::KeyRelease, EscapeKey, Qt::NoModifier, true);
    sendKey(host.box, QEvent::KeyPress, EscapeKey, Qt::NoModifier, true);
    EXPECT_TRUE(host.releases.isEmpty());
    sendKey(host.box, QEvent::KeyRelease, EscapeKey, Qt::NoModifier);
    EXPECT_EQ(host.releases, QList<int>{Qt::Key_Escape});
}

// Physical keys: the Swiss layout decides the character, whatever text the system put in (on a
// US keymap the Z key reports "y" and the circumflex key "=").
TEST(TypingBoxTest, PhysicalKeysTypeTheSwissCharacters)
{
    for (const testutil::Keymap keymap : {testutil::Keymap::US, testutil::Keymap::Swiss}) {
        SCOPED_TRACE(keymap == testutil::Keymap::US ? "US keymap" : "Swiss keymap");
        Host host;
        QSignalSpy spy(host.box, &TypingBox::keyTyped);
        testutil::TypeSwissText(host.box, QStringLiteral("z\u00EA"), SwissGerman, keymap);
        EXPECT_EQ(typedBy(spy), QStringLiteral("z\u00EA"));
    }
}

// Real modifier keys, with the flags Qt sets while they are held. The AltGr key (code 108) comes
// as Alt_R on a keymap without AltGr (US), as ISO_Level3_Shift on a Swiss one, or with Ctrl and
// Alt set; the Swiss keyboard's own state decides in every case. Ctrl or Alt alone type nothing.
struct ChordCase {
    const char* what;
    int layout;
    Stroke modifier;
    Qt::KeyboardModifiers held;
    Stroke key;
    QString expected;
    bool modifierElsewhere = false;  // the modifier went down while another control had the focus
};

TEST(TypingBoxTest, ModifierKeysFollowTheSwissKeyboard)
{
    const Stroke altR{108, Qt::Key_Alt, {}};
    const Stroke level3{108, Qt::Key_AltGr, {}};
    const Stroke altL{64, Qt::Key_Alt, {}};
    const Qt::KeyboardModifiers none = Qt::NoModifier, alt = Qt::AltModifier;
    const ChordCase cases[] = {
        {"AltGr as Alt_R + 2", SwissGerman, altR, alt, {11, Qt::Key_2, "2"}, "@"},
        {"AltGr as Alt_R + 3", SwissGerman, altR, alt, {12, Qt::Key_3, "3"}, "#"},
        {"AltGr as Alt_R + 1", SwissFrench, altR, alt, {10, Qt::Key_1, "1"}, "\u00A6"},
        {"AltGr as Alt_R + E", SwissFrench, altR, alt, {26, Qt::Key_E, "e"}, "\u20AC"},
        {"AltGr as Alt_R + \u00FC key", SwissFrench, altR, alt, {34, Qt::Key_BracketLeft, "["}, "["},
        {"AltGr as ISO_Level3_Shift + 2", SwissGerman, level3, none, {11, Qt::Key_At, "@"}, "@"},
        {"AltGr as Ctrl+Alt + E", SwissGerman, level3, Qt::ControlModifier | alt, {26, Qt::Key_E, "\u20AC"}, "\u20AC"},
        {"Shift + 1", SwissGerman, ShiftKey, Qt::ShiftModifier, {10, Qt::Key_Exclam, "!"}, "+"},
        {"Shift + \u00E8 key", SwissFrench, ShiftKey, Qt::ShiftModifier, {34, Qt::Key_BraceLeft, "{"}, "\u00FC"},
        {"Ctrl + V", SwissGerman, CtrlKey, Qt::ControlModifier, {55, Qt::Key_V, "\x16"}, ""},
        // The Ctrl key went down before the box had the focus: only the flag tells.
        {"Ctrl flag alone + V", SwissGerman, CtrlKey, Qt::ControlModifier, {55, Qt::Key_V, "\x16"}, "", true},
        {"left Alt + E", SwissGerman, altL, alt, {26, Qt::Key_E, "e"}, ""},
        {"left Alt + a key off the keyboard", SwissGerman, altL, alt, {86, Qt::Key_Plus, "+", Qt::KeypadModifier}, ""},
    };
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(c.what);
        Host host;
        host.box->keyboard().setLayout(c.layout);
        QSignalSpy spy(host.box, &TypingBox::keyTyped);
        chord(host.box, c.modifier, c.held, c.key, c.modifierElsewhere ? host.other : nullptr);
        EXPECT_EQ(typedBy(spy), c.expected);
        // Every modifier is up again: the next key types its plain character.
        sendKey(host.box, QEvent::KeyPress, {26, Qt::Key_E, "e"}, Qt::NoModifier);
        EXPECT_EQ(typedBy(spy), c.expected + "e");
    }
}

TEST(TypingBoxTest, DeadKeysWithAndWithoutShiftOnBothLayouts)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        SCOPED_TRACE(layout);
        Host host;
        host.box->keyboard().setLayout(layout);
        QSignalSpy spy(host.box, &TypingBox::keyTyped);
        // The circumflex key is "=" on a US keymap; with Shift it is the grave accent.
        sendKey(host.box, QEvent::KeyPress, {21, Qt::Key_Equal, "="}, Qt::NoModifier);
        sendKey(host.box, QEvent::KeyRelease, {21, Qt::Key_Equal, "="}, Qt::NoModifier);
        sendKey(host.box, QEvent::KeyPress, {26, Qt::Key_E, "e"}, Qt::NoModifier);
        sendKey(host.box, QEvent::KeyRelease, {26, Qt::Key_E, "e"}, Qt::NoModifier);
        chord(host.box, ShiftKey, Qt::ShiftModifier, {21, Qt::Key_Plus, "+"});
        chord(host.box, ShiftKey, Qt::ShiftModifier, {26, Qt::Key_E, "E"});
        EXPECT_EQ(typedBy(spy), "\u00EA\u00C8");
    }
}

}  // namespace
