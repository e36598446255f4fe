/*
 * Drives the start dialog, in which the user gives a name and picks a Swiss keyboard layout, and
 * checks what it leaves in modClavo and in Tastivia.ini. Keys are sent as events with native scan
 * codes, because the name box must type the chosen Swiss layout whatever keymap the system has.
 * Most checks follow one path: open the dialog, type and click, close it, then compare the user
 * name and the exact bytes of the file. Each test has its own temporary folder, so the file does
 * not exist unless the test writes it or closes a dialog.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "app/gui/frminput.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "support/appseams.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

namespace {

// X key codes of the keys the tests type.
int scanCodeOf(QChar c)
{
    // Covers just the characters passed to typeText. A test that types another letter needs its
    // code added here, since the default 0 names no real key.
    switch (c.toLower().unicode()) {
    case 'a':
        return 38;
    case 'n':
        return 57;
    case 'r':
        return 27;
    case ' ':
        return 65;
    default:
        return 0;
    }
}

// A key as the window system delivers it: key, native scan code, text.
void typeKey(QWidget* w, int key, int scanCode, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The event is built by hand so that it carries the scan code. With a US keymap the key and
    // text alone would not tell the box which Swiss character to type.
    QKeyEvent press(QEvent::KeyPress, key, mods, quint32(scanCode), 0, 0, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, quint32(scanCode), 0, 0, text);
    QApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const QString& text)
{
    // Works for letters and blanks only: the key is found by distance from a, so r, 17 places on,
    // becomes Key_R. No Shift is sent, even for a capital.
    for (const QChar c : text)
        typeKey(w, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toLower().unicode() - 'a'),
                scanCodeOf(c), QString(c));
}

bool sameImage(const QPixmap& a, const QPixmap& b)
{
    // Compared as images, pixel by pixel, because QPixmap has no comparison of its contents.
    return a.toImage() == b.toImage();
}

// The dialog reads and writes through the global modClavo, which is reset both before and after
// each test so that neither names nor layouts leak into another one.
class FrmInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        soundDispatcher().setPlayer(&player);
    }
    void TearDown() override { modClavo.reset(); }
    // The settings file lies in the folder that AppFolder points to.
    QString ini() const { return folder.path(QStringLiteral("Tastivia.ini")); }

    // Opens the dialog as its owner would and waits until it is active.
    std::unique_ptr<frmInput> open()
    {
        auto dlg = std::make_unique<frmInput>();
        dlg->show();
        dlg->activateWindow();
        // The dialog must be active before its focus is checked, since a widget in an inactive
        // window does not report focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get(), testutil::HangLimitMs));
        return dlg;
    }

    testutil::TempFolder folder;
    testutil::RecordingPlayer player;
};

// With no settings file the name is empty and Remember is disabled, as there is nothing to
// remember yet.
TEST_F(FrmInputTest, FirstStartShowsAnEmptyNameAndTheGermanLayout)
{
    auto dlg = open();
    EXPECT_EQ(dlg->size(), QSize(frmInput::ClientWidth, frmInput::ClientHeight));
    EXPECT_TRUE(dlg->txtNomeUtente->text().isEmpty());
    EXPECT_TRUE(dlg->txtNomeUtente->hasFocus());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());
    // Pictures 0 and 1 show a layout as chosen, 2 and 3 the same layouts as not chosen. With
    // German chosen, the left shows 0 and the right shows 3.
    EXPECT_TRUE(sameImage(dlg->imgLayout[0]->pixmap(), dlg->imgFlag[0]));
    EXPECT_TRUE(sameImage(dlg->imgLayout[1]->pixmap(), dlg->imgFlag[3]));
    // The chosen and unchosen pictures must differ, otherwise the comparisons with them would
    // prove nothing.
    EXPECT_FALSE(sameImage(dlg->imgFlag[0], dlg->imgFlag[2]));
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg->cmdChiudi->cursor().shape(), Qt::PointingHandCursor);
}

// Typing goes through one name in stages: a refused blank, a short name, the full length, and
// empty again. Remember follows the text, enabled as soon as there is some.
TEST_F(FrmInputTest, NameBoxRefusesALeadingBlankAndThe31stCharacter)
{
    auto dlg = open();
    QLineEdit* box = dlg->txtNomeUtente;
    typeKey(box, Qt::Key_Space, 65, QStringLiteral(" "));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());

    // The blank inside the name is accepted; only a leading one is refused.
    typeText(box, QStringLiteral("ann a"));
    EXPECT_EQ(box->text(), QStringLiteral("ann a"));
    EXPECT_TRUE(dlg->chkRemember->isEnabled());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    EXPECT_TRUE(dlg->chkRemember->isChecked());

    // Five characters are already there, so 26 more would make 31, and the last is dropped.
    typeText(box, QString(26, QLatin1Char('a')));
    EXPECT_EQ(box->text().size(), 30);
    // A different letter, so that endsWith would reveal the box replacing its last character
    // instead of refusing the new one.
    typeText(box, QStringLiteral("r"));
    EXPECT_EQ(box->text().size(), 30);
    EXPECT_FALSE(box->text().endsWith(QLatin1Char('r')));

    // Emptying the box unchecks and disables Remember.
    box->selectAll();
    typeKey(box, Qt::Key_Backspace, 22, QString());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());
}

TEST_F(FrmInputTest, PastedControlCharactersAndForeignLettersAreDropped)
{
    auto dlg = open();
    // The text holds a leading blank, a line break, a tab and a letter the box does not accept.
    // Both outer blanks survive the paste, unlike a leading blank that is typed.
    QApplication::clipboard()->setText(QStringLiteral(" anna\r\nro\tssi \u0142"));
    typeKey(dlg->txtNomeUtente, Qt::Key_V, 55, QString(), Qt::ControlModifier);
    EXPECT_EQ(dlg->txtNomeUtente->text(), QStringLiteral(" annarossi "));
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
    // On OK the name is trimmed and put in capitals, so the blanks still in the box do not reach
    // modClavo or the file.
    EXPECT_EQ(modClavo.UserName, QStringLiteral("ANNAROSSI"));
    EXPECT_EQ(testutil::readFile(ini()),
              QByteArray("[AccessName]\r\nRemember=1\r\nName=ANNAROSSI\r\n[Options]\r\nKeyboardLayout=0\r\n"));
}

// The layout and the pictures change in both rounds; only the sound depends on SoundOn.
TEST_F(FrmInputTest, FrenchPictureSwapsThePicturesAndClicksOnlyWithSoundsOn)
{
    for (const bool soundOn : {false, true}) {
        player.played.clear();
        modClavo.SoundOn = soundOn;
        auto dlg = open();
        QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
        EXPECT_TRUE(sameImage(dlg->imgLayout[1]->pixmap(), dlg->imgFlag[1]));
        // The German picture must change too, to its unchosen form, so exactly one layout appears
        // chosen.
        EXPECT_TRUE(sameImage(dlg->imgLayout[0]->pixmap(), dlg->imgFlag[2]));
        EXPECT_EQ(player.played, soundOn ? QList<int>{SoundHit} : QList<int>{});
        dlg->close();
    }
}

TEST_F(FrmInputTest, EnterAndOkBothWriteTheKeysAndReopeningShowsTheName)
{
    for (const bool viaEnter : {true, false}) {
        // Both rounds start without a file. Otherwise the second would open with the name filled
        // in and Remember checked, and the click below would uncheck it.
        QFile::remove(ini());
        {
            auto dlg = open();
            typeText(dlg->txtNomeUtente, QStringLiteral("anna r"));
            QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
            QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
            // Esc does nothing: the dialog has no cancel.
            typeKey(dlg->txtNomeUtente, Qt::Key_Escape, 9, QStringLiteral("\x1b"));
            ASSERT_TRUE(dlg->isVisible());
            if (viaEnter)
                typeKey(dlg->txtNomeUtente, Qt::Key_Return, 36, QStringLiteral("\r"));
            else
                QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
        }
        EXPECT_EQ(modClavo.UserName, QStringLiteral("ANNA R"));
        EXPECT_EQ(testutil::readFile(ini()),
                  QByteArray("[AccessName]\r\nRemember=1\r\nName=ANNA R\r\n[Options]\r\nKeyboardLayout=1\r\n"));

        // Set back to German in memory, so the French layout found after reopening can have come
        // only from the file.
        modClavo.KeyboardLayoutIndex = SwissGerman;
        auto again = open();
        EXPECT_EQ(again->txtNomeUtente->text(), QStringLiteral("ANNA R"));
        // The whole name is selected, so typing replaces it instead of adding to it.
        EXPECT_EQ(again->txtNomeUtente->selectedText(), QStringLiteral("ANNA R"));
        EXPECT_TRUE(again->chkRemember->isChecked());
        EXPECT_TRUE(again->chkRemember->isEnabled());
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
        EXPECT_TRUE(sameImage(again->imgLayout[1]->pixmap(), again->imgFlag[1]));
        again->close();
    }
}

TEST_F(FrmInputTest, ClosingUncheckedForgetsTheRememberedName)
{
    // The keys are deliberately in the other order than the dialog uses for a new file, to show
    // that an existing file keeps its order.
    testutil::writeFile(ini(), "[AccessName]\r\nName=OLD\r\nRemember=1\r\n");
    auto dlg = open();
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    ASSERT_FALSE(dlg->chkRemember->isChecked());
    dlg->close();  // the window's own close, not OK
    // Forgetting concerns the file alone: the name still counts for the running program.
    EXPECT_EQ(modClavo.UserName, QStringLiteral("OLD"));
    EXPECT_EQ(testutil::readFile(ini()),
              QByteArray("[AccessName]\r\nName=\r\nRemember=0\r\n[Options]\r\nKeyboardLayout=0\r\n"));
}

// One physical key as the two system keymaps report it: the X key code, then the key and text of
// a US keymap and of a Swiss one (no text for a dead key), and the modifier held with it.
enum class Held { None, Shift, AltGr };
// The scan code names the physical key and is the same on both keymaps, while key and text differ.
// Code 35, for example, gives ] on the US one and a dead key without text on the Swiss one.
struct Stroke {
    Held held;
    quint32 code;
    int usKey;
    const char* usText;
    int swissKey;
    const char* swissText;
};

// Sends one half of a keystroke, unlike typeKey, so a modifier can be held down while another key
// is pressed and released.
void send(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 code, const QString& text)
{
    QKeyEvent e(type, key, mods, code, 0, 0, text);
    QApplication::sendEvent(w, &e);
}

// The AltGr key comes as Alt_R with the Alt modifier on a US keymap, as AltGr with the group
// switch modifier on a Swiss one.
void typeStrokes(QWidget* box, bool usKeymap, const std::vector<Stroke>& strokes)
{
    for (const Stroke& s : strokes) {
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        int modKey = 0;
        quint32 modCode = 0;
        if (s.held == Held::Shift) {
            mods = Qt::ShiftModifier;
            modKey = Qt::Key_Shift;
            modCode = 50;
        } else if (s.held == Held::AltGr) {
            mods = usKeymap ? Qt::AltModifier : Qt::GroupSwitchModifier;
            modKey = usKeymap ? Qt::Key_Alt : Qt::Key_AltGr;
            modCode = 108;
        }
        // A modKey of 0 means nothing is held. Otherwise the modifier goes down before the key and
        // up after it, as on a real keyboard.
        if (modKey)
            send(box, QEvent::KeyPress, modKey, mods, modCode, {});
        const int key = usKeymap ? s.usKey : s.swissKey;
        const QString text = QString::fromUtf8(usKeymap ? s.usText : s.swissText);
        send(box, QEvent::KeyPress, key, mods, s.code, text);
        send(box, QEvent::KeyRelease, key, mods, s.code, text);
        if (modKey)
            send(box, QEvent::KeyRelease, modKey, Qt::NoModifier, modCode, {});
    }
}

// The same physical strokes must give the same name on either keymap. In the German name, code 29
// arrives as Y on the US keymap and must become Z. The dead key types nothing by itself; the e
// after it becomes ë, which the Swiss keymap delivers ready-made and the box has to compose itself
// on the US one.
TEST_F(FrmInputTest, NameBoxTypesWhatTheChosenSwissLayoutTypes)
{
    using H = Held;
    // Swiss German: Z, o, the diaeresis dead key and e, M with Shift, ü, # with AltGr.
    const std::vector<Stroke> german = {
        {H::Shift, 29, Qt::Key_Y, "Y", Qt::Key_Z, "Z"},
        {H::None, 32, Qt::Key_O, "o", Qt::Key_O, "o"},
        {H::None, 35, Qt::Key_BracketRight, "]", Qt::Key_Dead_Diaeresis, ""},
        {H::None, 26, Qt::Key_E, "e", Qt::Key_E, "\u00EB"},
        {H::None, 65, Qt::Key_Space, " ", Qt::Key_Space, " "},
        {H::Shift, 58, Qt::Key_M, "M", Qt::Key_M, "M"},
        {H::None, 34, Qt::Key_BracketLeft, "[", Qt::Key_Udiaeresis, "\u00FC"},
        {H::None, 46, Qt::Key_L, "l", Qt::Key_L, "l"},
        {H::None, 46, Qt::Key_L, "l", Qt::Key_L, "l"},
        {H::None, 26, Qt::Key_E, "e", Qt::Key_E, "e"},
        {H::None, 27, Qt::Key_R, "r", Qt::Key_R, "r"},
        {H::None, 65, Qt::Key_Space, " ", Qt::Key_Space, " "},
        {H::AltGr, 12, Qt::Key_3, "3", Qt::Key_NumberSign, "#"},
        {H::None, 10, Qt::Key_1, "1", Qt::Key_1, "1"},
    };
    // Swiss French: H, é, l, è, n, e, L, ü with Shift on the è key, t, h, i.
    const std::vector<Stroke> french = {
        {H::Shift, 43, Qt::Key_H, "H", Qt::Key_H, "H"},
        {H::None, 47, Qt::Key_Semicolon, ";", Qt::Key_Eacute, "\u00E9"},
        {H::None, 46, Qt::Key_L, "l", Qt::Key_L, "l"},
        {H::None, 34, Qt::Key_BracketLeft, "[", Qt::Key_Egrave, "\u00E8"},
        {H::None, 57, Qt::Key_N, "n", Qt::Key_N, "n"},
        {H::None, 26, Qt::Key_E, "e", Qt::Key_E, "e"},
        {H::None, 65, Qt::Key_Space, " ", Qt::Key_Space, " "},
        {H::Shift, 46, Qt::Key_L, "L", Qt::Key_L, "L"},
        {H::Shift, 34, Qt::Key_BraceLeft, "{", Qt::Key_Udiaeresis, "\u00FC"},
        {H::None, 28, Qt::Key_T, "t", Qt::Key_T, "t"},
        {H::None, 43, Qt::Key_H, "h", Qt::Key_H, "h"},
        {H::None, 31, Qt::Key_I, "i", Qt::Key_I, "i"},
    };
    // One keymap and layout pair: typed is what the box must show, userName the capitals expected
    // after OK, accented letters included.
    struct Case {
        const char* name;
        bool usKeymap;
        bool french;
        const std::vector<Stroke>* strokes;
        const char* typed;
        const char* userName;
    };
    const Case cases[] = {
        {"US keymap, Swiss German", true, false, &german, "Zo\u00EB M\u00FCller #1", "ZO\u00CB M\u00DCLLER #1"},
        {"Swiss keymap, Swiss German", false, false, &german, "Zo\u00EB M\u00FCller #1", "ZO\u00CB M\u00DCLLER #1"},
        {"US keymap, Swiss French", true, true, &french, "H\u00E9l\u00E8ne L\u00FCthi", "H\u00C9L\u00C8NE L\u00DCTHI"},
        {"Swiss keymap, Swiss French", false, true, &french, "H\u00E9l\u00E8ne L\u00FCthi",
         "H\u00C9L\u00C8NE L\u00DCTHI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A layout or name left by the case before would be loaded again, so both the setting and
        // the file are cleared.
        modClavo.KeyboardLayoutIndex = SwissGerman;
        QFile::remove(ini());
        auto dlg = open();
        if (c.french)
            QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
        dlg->txtNomeUtente->setFocus();
        typeStrokes(dlg->txtNomeUtente, c.usKeymap, *c.strokes);
        EXPECT_EQ(dlg->txtNomeUtente->text(), QString::fromUtf8(c.typed));
        // Editing keys and shortcuts still work: Backspace and Ctrl+A, then the name again.
        send(dlg->txtNomeUtente, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, 22, QStringLiteral("\b"));
        // Backspace has a scan code and a text too, but must delete one character instead of
        // typing.
        EXPECT_EQ(dlg->txtNomeUtente->text(), QString::fromUtf8(c.typed).chopped(1));
        send(dlg->txtNomeUtente, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 37, {});
        // Ctrl+A uses the physical key of a, so the box must not turn it into that letter; it has
        // to reach the edit field as a shortcut.
        send(dlg->txtNomeUtente, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 38, QStringLiteral("\x01"));
        send(dlg->txtNomeUtente, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, 38, QStringLiteral("\x01"));
        send(dlg->txtNomeUtente, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 37, {});
        EXPECT_EQ(dlg->txtNomeUtente->selectedText(), dlg->txtNomeUtente->text());
        typeStrokes(dlg->txtNomeUtente, c.usKeymap, *c.strokes);
        // The name appears once, not twice, because the selected text is replaced by the second
        // typing.
        EXPECT_EQ(dlg->txtNomeUtente->text(), QString::fromUtf8(c.typed));
        QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
        EXPECT_EQ(modClavo.UserName, QString::fromUtf8(c.userName));
    }
}

TEST_F(FrmInputTest, LanguageFileTextsReplaceTheDesignTexts)
{
    QDir().mkpath(folder.path(QStringLiteral("Lang")));
    testutil::writeFile(folder.path(QStringLiteral("Lang/English.lng")),
                        "[Strings]\r\n0012=Welcome\r\n0096=Your name\r\n0138=Remember me\r\n0066=Close\r\n"
                        "1004=Swiss German\r\n1005=Swiss French\r\n");
    modClavo.LanguageName = QStringLiteral("English");
    modClavo.UseLanguageFile = true;
    auto dlg = open();
    EXPECT_EQ(dlg->lblBenvenuto->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(dlg->lblDigitaNome->text(), QStringLiteral("Your name"));
    EXPECT_EQ(dlg->chkRemember->text(), QStringLiteral("Remember me"));
    EXPECT_EQ(dlg->cmdChiudi->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(dlg->imgLayout[1]->toolTip(), QStringLiteral("Swiss French"));
    // This label keeps its design text although a language file is loaded.
    EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Keyboard Layout"));
    dlg->close();
}

}  // namespace
