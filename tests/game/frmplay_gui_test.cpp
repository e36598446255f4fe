// The game window driven with real key and mouse events on a stepped clock.

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/waits.h"
#include "game/gui/frmplay.h"
#include "game/gui/playarea.h"
#include "platform/capslock.h"
#include "platform/swisslayout.h"
#include "support/appseams.h"
#include "support/testutil.h"

using namespace play;

namespace {

// X key codes of the Swiss German letters and digits.
quint32 codeOf(QChar c)
{
    // Each string lists a row in key order, so a letter's index added to the code of the row's
    // first key gives its code: z is at index 5, so 24 + 5 = 29, and ö is 38 + 9 = 47.
    static const QString row1 = QStringLiteral("qwertzuiop");
    static const QString row2 = QString::fromUtf8("asdfghjklö");
    static const QString row3 = QStringLiteral("yxcvbnm");
    const QChar l = c.toLower();
    if (row1.contains(l))
        return quint32(24 + row1.indexOf(l));
    if (row2.contains(l))
        return quint32(38 + row2.indexOf(l));
    if (row3.contains(l))
        return quint32(52 + row3.indexOf(l));
    // The digit keys run 1 to 9 and then 0, so 1 gives 10, 9 gives 18, and 0 needs its own case at
    // 19.
    if (c.isDigit())
        return c == QLatin1Char('0') ? 19 : quint32(10 + c.digitValue() - 1);
    if (c == QLatin1Char(' '))
        return 65;
    // Zero means that the character has no plain key in these tables. type() still sends such a
    // character, with code 0 and its text.
    return 0;
}

// Owns one game window whose clock is the `clock` member, so waits end when a test moves the clock
// and not after real time. Key events go straight to the focus widget, and message boxes are
// recorded in three parallel lists instead of being shown.
class FrmPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        modClavo.UserName = QStringLiteral("ANNA");
        SetProgramClosing(false);
        // A real message box would wait for a user and block the test. The answer is Ok each time,
        // and entry n of the three lists belongs to the same box.
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages << text;
            icons << icon;
            titles << title;
            return QMessageBox::Ok;
        };
    }
    // The window goes while the fixture is still whole, since its clock function reads `clock`
    // through this.
    void TearDown() override { frm.reset(); }
    void open(std::uint32_t seed = 7)
    {
        // A second call in a test builds the new window before the assignment destroys the old
        // one. References obtained from letter() belong to the old session and must not be used
        // after it.
        frm = std::make_unique<FrmPlay>(
            nullptr, [this] { return clock; }, seed);
        frm->show();
        frm->activateWindow();
        QApplication::processEvents();
    }
    // focusWidget() gives the window's own focus child even if the desktop has not made the window
    // active. With no such child the window itself gets the key.
    QWidget* focus() const { return frm->focusWidget() ? frm->focusWidget() : frm.get(); }
    void send(QEvent::Type type, int key, quint32 code, const QString& text, Qt::KeyboardModifiers mods = {})
    {
        // The X key code travels as the native scan code. sendEvent returns only after the event
        // is handled, so a test can check the effect on its next line.
        QKeyEvent e(type, key, mods, code, 0, 0, text);
        QApplication::sendEvent(focus(), &e);
    }
    // One key of the Swiss keyboard, with Shift for capitals.
    void type(QChar c)
    {
        const bool shift = c.isUpper();
        if (shift)
            send(QEvent::KeyPress, Qt::Key_Shift, 50, {}, Qt::ShiftModifier);
        const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
        // The Qt key is left unknown on purpose: only the code and the text tell which key this
        // is.
        send(QEvent::KeyPress, Qt::Key_unknown, codeOf(c), QString(c), mods);
        send(QEvent::KeyRelease, Qt::Key_unknown, codeOf(c), QString(c), mods);
        if (shift)
            send(QEvent::KeyRelease, Qt::Key_Shift, 50, {});
    }
    void finishWait()
    {
        // Handling one deadline can start another wait, so the loop runs until none is left. The
        // max keeps the clock from going back when a deadline has already passed.
        while (auto d = frm->session().WaitDeadline()) {
            clock = std::max(clock, *d);
            frm->WaitStep();
        }
    }
    // A radio button reacts only on its circle and caption, so the default click in the middle of
    // a wide button could miss. A point 8 pixels from the left edge hits it.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    std::vector<int> shown() const
    {
        // The result is a copy in ascending column order, so a loop over shown() can type letters
        // that make columns disappear without disturbing the loop.
        std::vector<int> v;
        for (int i = 0; i < ColumnCount; ++i)
            if (frm->session().Columns.lblLetter[std::size_t(i)].Visible)
                v.push_back(i);
        return v;
    }
    PlayLabel& letter(int i) { return frm->session().Columns.lblLetter[std::size_t(i)]; }

    testutil::TempFolder folder;
    qint64 clock = 5'000'000;
    std::unique_ptr<FrmPlay> frm;
    QStringList messages, titles;
    QList<QMessageBox::Icon> icons;
};

// The strip of spiral rings over the play area ends with whole rings: the part of a tile that the
// right edge cuts shows only the strip's own colours.
TEST_F(FrmPlayTest, NotebookStripEndsWithWholeRings)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large screen" : "small screen");
        modClavo.LargeScreen = large;
        open();
        const QImage strip = frm->picBlocco->grab().toImage();
        ASSERT_EQ(strip.width(), frm->PicPlay->width());
        // A column of the strip's gradient is one colour from top to bottom; a ring is not.
        const auto plain = [&strip](int x) {
            // The limits start crossed, so the first pixel sets both. A spread of up to 6 grey
            // levels still counts as one colour.
            int low = 255, high = 0;
            for (int y = 0; y < strip.height(); ++y) {
                low = std::min(low, qGray(strip.pixel(x, y)));
                high = std::max(high, qGray(strip.pixel(x, y)));
            }
            return high - low <= 6;
        };
        // This shows that plain() can tell a ring from the background; without it, a strip with no
        // rings at all would pass the loop below.
        EXPECT_FALSE(plain(12));  // the first ring
        const int tile = 25;
        // The division cuts to whole tiles: at a width of 755, 755 / 25 * 25 = 750, so columns 750
        // to 754 are checked. At 880 they are 875 to 879.
        for (int x = strip.width() / tile * tile; x < strip.width(); ++x)
            EXPECT_TRUE(plain(x)) << "ring cut at column " << x;
    }
}

TEST_F(FrmPlayTest, OpensOverTheScreenWithFacileChosen)
{
    open();
    // The title the window list shows, as every other window's.
    EXPECT_EQ(frm->windowTitle(), "Tastivia");
    // The native window exists only once the widget has been shown, and the next line dereferences
    // it, so a null has to end the test here.
    ASSERT_NE(frm->windowHandle(), nullptr);
    EXPECT_EQ(frm->windowHandle()->title(), "Tastivia");
    const PlayLayout& l = frm->layout();
    EXPECT_EQ(frm->PicPlay->geometry(), l.PicPlay);
    EXPECT_EQ(frm->picBottom->geometry(), l.picBottom);
    EXPECT_TRUE(frm->optDifficulty[0]->isChecked());
    EXPECT_EQ(frm->optDifficulty[3]->text(), QString::fromUtf8("asdfghjklö"));
    EXPECT_FALSE(frm->hsSpeed->isEnabled() || frm->hsTime->isEnabled() || frm->txtCustom->isEnabled());
    EXPECT_FALSE(frm->cmdNuovo->isEnabled());
    EXPECT_EQ(frm->lblTime->text(), "2,5 min");
    EXPECT_EQ(frm->cmdExit->text(), "Chiudi");
    EXPECT_EQ(frm->cmdNuovo->toolTip(), "Ricomincia da capo");
    EXPECT_TRUE(frm->lblWinner->isVisibleTo(frm->picDisplayPlay));
    EXPECT_EQ(frm->cmdStart->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(frm->hsTime->cursor().shape(), Qt::PointingHandCursor);

    // A bar that is disabled for the user can still be set from code. The label then uses the
    // system's decimal point, while the text checked at opening has a comma in any locale.
    frm->hsTime->setValue(4);
    EXPECT_EQ(frm->lblTime->text(), QLocale::system().decimalPoint() == "," ? "10,0 min" : "10.0 min");
    click(frm->optDifficulty[7]);
    EXPECT_TRUE(frm->txtCustom->isEnabled() && frm->hsTime->isEnabled());
    EXPECT_TRUE(frm->txtCustom->hasFocus());
}

TEST_F(FrmPlayTest, WholeFacileGameWithAUserWritesTheBestScore)
{
    open();
    click(frm->cmdStart);
    EXPECT_FALSE(frm->picLevel->isVisible());
    EXPECT_TRUE(frm->lblMessage->isVisible());
    EXPECT_EQ(frm->lblMessage->text(), "Gioco 1/6");
    EXPECT_FALSE(frm->cmdExit->isEnabled());
    finishWait();
    EXPECT_TRUE(frm->PicPlay->hasFocus());
    EXPECT_TRUE(frm->timerLetters->isActive());
    for (int round = 1; round <= 6; ++round) {
        ASSERT_EQ(shown().size(), 6u);
        // All letters get one fixed height, so the total does not depend on how far they fell:
        // 3600 over 6 rounds of 6 letters averages 100 a letter.
        for (int i : shown())
            letter(i).Top = 40;
        for (int i : shown())
            type(letter(i).Caption[0]);
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(frm->timerScore->isActive());
        // The handler is called by hand in place of the timer's ticks. It stops the timer itself
        // when the round's score has been counted, which ends the loop.
        while (frm->timerScore->isActive())
            frm->timerScore_Timer();
        // Between rounds this runs the wait before the next letters; after the sixth it runs the
        // waits that belong to the closing message.
        finishWait();
    }
    EXPECT_EQ(frm->session().TotalScore, 3600);
    EXPECT_EQ(frm->lblMessage->text(), QString::fromUtf8("Il gioco è finito"));
    EXPECT_TRUE(frm->lblMessage->isVisible());
    EXPECT_FALSE(frm->timerLetters->isActive() || frm->timerScore->isActive());
    // The whole file is compared, so a second key or section would fail too. The first difficulty,
    // index 0, is stored as Difficulty1.
    EXPECT_EQ(testutil::readFile(folder.path("TastiviaWinner.ini")), "[ANNA]\r\nDifficulty1=3600\r\n");
    EXPECT_EQ(frm->lblWinner->text(), FormatGrouped(3600, QLocale::system().groupSeparator()));
}

TEST_F(FrmPlayTest, TrainingModeThreeTakesTheUmlautKey)
{
    open();
    click(frm->optDifficulty[3]);
    click(frm->cmdStart);
    finishWait();
    EXPECT_TRUE(frm->picDisplayTraining->isVisible());
    EXPECT_EQ(frm->lblWinner->text(), "ND");
    int umlaut = -1;
    for (int i : shown())
        if (letter(i).Caption == QString::fromUtf8("ö"))
            umlaut = i;
    // The search leaves -1 when no column shows the letter, and letter(-1) would index far outside
    // the array.
    ASSERT_GE(umlaut, 0);
    letter(umlaut).Top = 300;
    // The red letter, the one to type, is the lowest on the screen. After a height is changed by
    // hand the mark has to be worked out again, or the old letter stays the target.
    frm->session().MarkActiveLetter();
    type(QChar(0xF6));
    EXPECT_EQ(frm->lblDigOK->text(), "1");
    EXPECT_EQ(frm->lblDigKO->text(), "0");
    EXPECT_TRUE(letter(umlaut).Caption.isEmpty());

    // A white letter's key is an error and pauses.
    int white = -1;
    // Letters whose code is 0 are passed over, since type() could not press their real key.
    for (int i : shown())
        if (letter(i).ForeColor == White && codeOf(letter(i).Caption[0]) != 0)
            white = i;
    ASSERT_GE(white, 0);
    const QString red = [&] {
        for (int i : shown())
            if (letter(i).ForeColor == Red)
                return letter(i).Caption;
        return QString();
    }();
    // Two columns can show the same character. If the red one matches the white one, typing it
    // would be a hit, so the error part runs only when they differ.
    if (red != letter(white).Caption) {
        type(letter(white).Caption[0]);
        EXPECT_EQ(frm->lblDigKO->text(), "1");
        EXPECT_TRUE(frm->imgErrore->isVisible());
        EXPECT_FALSE(frm->timerLetters->isActive());
        // The error stops the letters for a pause. Ending the wait must both hide the error
        // picture and start the timer again.
        finishWait();
        EXPECT_FALSE(frm->imgErrore->isVisible());
        EXPECT_TRUE(frm->timerLetters->isActive());
    }
}

TEST_F(FrmPlayTest, CustomSetTypesThroughTheSwissKeyboard)
{
    open();
    click(frm->optDifficulty[7]);
    ASSERT_TRUE(frm->txtCustom->hasFocus());
    for (QChar c : QStringLiteral("zab a"))
        type(c);
    // z is the Swiss key on code 29; the repeat and the blank are refused.
    EXPECT_EQ(frm->txtCustom->text(), "zab");
    send(QEvent::KeyPress, Qt::Key_Backspace, 22, {});
    send(QEvent::KeyRelease, Qt::Key_Backspace, 22, {});
    EXPECT_EQ(frm->txtCustom->text(), "za");
    // "za" has two characters and the minimum is four, so Start reports it, empties the field and
    // stays on the level panel.
    click(frm->cmdStart);
    EXPECT_EQ(messages, QStringList{"Inserire almeno quattro caratteri alfanumerici"});
    EXPECT_EQ(icons.value(0), QMessageBox::Information);
    EXPECT_EQ(titles.value(0), "Tastivia");
    EXPECT_EQ(frm->txtCustom->text(), "");
    EXPECT_TRUE(frm->txtCustom->hasFocus());
    EXPECT_TRUE(frm->picLevel->isVisible());

    // A pasted set keeps its blanks and repeats until Start cleans it.
    QApplication::clipboard()->setText(QStringLiteral("a b a c d"));
    // Ctrl+V carries a control character as its text, which the field must treat as a shortcut and
    // not as typed input. The pasted text does not pass through the check made for single keys.
    send(QEvent::KeyPress, Qt::Key_V, 55, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(frm->txtCustom->text(), "a b a c d");
    // Dropping the blanks and the second a from "a b a c d" leaves exactly four characters, just
    // enough for the game to start.
    click(frm->cmdStart);
    EXPECT_EQ(frm->txtCustom->text(), "abcd");
    finishWait();
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(frm->session().CurrentSet, "abcd");
}

// Real modifier keys with the flags Qt sets while they are held. The AltGr key (code 108) comes
// as Alt_R with the Alt flag on a keymap without AltGr (US), as ISO_Level3_Shift on a Swiss one,
// or with Ctrl and Alt set; the Swiss keyboard's own state decides in every case, in the custom
// set as in the training.
struct Stroke {
    // The code names the physical key and is the part that stays the same on every keymap; key and
    // text change with the keymap.
    quint32 code;
    int key;
    QString text;  // what the system's own keymap puts in the event
};

// This and Level3 are the same physical key, code 108, as two keymaps report it.
const Stroke AltR{108, Qt::Key_Alt, {}};
const Stroke Level3{108, Qt::Key_AltGr, {}};
const Stroke LeftAlt{64, Qt::Key_Alt, {}};
// Code 21 is the equals key on a US keymap but the dead circumflex on the Swiss keyboard, so the
// "=" in the event must not reach the set.
const Stroke Circumflex{21, Qt::Key_Equal, "="};
const Stroke KeyA{38, Qt::Key_A, "a"};
const Stroke KeyE{26, Qt::Key_E, "e"};

struct AltGrDelivery {
    const char* what;
    Stroke modifier;
    Qt::KeyboardModifiers held;
    bool shiftedText;  // the event's text is the keymap's AltGr character, not the plain one
};

const AltGrDelivery AltGrDeliveries[] = {
    {"AltGr as Alt_R", AltR, Qt::AltModifier, false},
    {"AltGr as ISO_Level3_Shift", Level3, Qt::NoModifier, true},
    {"AltGr as Ctrl+Alt", Level3, Qt::ControlModifier | Qt::AltModifier, true},
};

// The Swiss AltGr signs on the US keymap's keys 2, 3 and E (the same keys on both layouts).
struct Sign {
    // The plain stroke is kept apart from the sign, so one entry serves deliveries with either
    // text.
    QChar sign;
    Stroke plain;
};
const Sign AltGrSigns[] = {
    {QLatin1Char('@'), {11, Qt::Key_2, "2"}},
    {QLatin1Char('#'), {12, Qt::Key_3, "3"}},
    {QChar(0x20AC), KeyE},
};

class FrmPlayKeysTest : public FrmPlayTest {
public:
    // These helpers are public because the case table further down calls them on a FrmPlayKeysTest
    // reference, which protected access from the derived test class would not allow.
    void chord(const Stroke& modifier, Qt::KeyboardModifiers held, const Stroke& key)
    {
        // The modifier goes down before the key and comes up after it, so the keyboard state has
        // AltGr held when the key arrives. The last event carries no flags, as nothing is held any
        // more.
        send(QEvent::KeyPress, modifier.key, modifier.code, modifier.text, held);
        send(QEvent::KeyPress, key.key, key.code, key.text, held);
        send(QEvent::KeyRelease, key.key, key.code, key.text, held);
        send(QEvent::KeyRelease, modifier.key, modifier.code, modifier.text, Qt::NoModifier);
    }
    void stroke(const Stroke& key)
    {
        send(QEvent::KeyPress, key.key, key.code, key.text);
        send(QEvent::KeyRelease, key.key, key.code, key.text);
    }
    void altGr(const AltGrDelivery& d, const Sign& s)
    {
        // The shared table entry is copied before its text is changed. Under Alt_R the text stays
        // "2" and the window must make @ from the code; otherwise the event already says @.
        Stroke key = s.plain;
        if (d.shiftedText)
            key.text = QString(s.sign);
        chord(d.modifier, d.held, key);
    }
};

TEST_F(FrmPlayKeysTest, AltGrSignsGoIntoTheCustomSetAndAreHitInTheTraining)
{
    // Two layouts and three deliveries make six windows, each opened fresh so that no held key or
    // set carries over.
    for (int layout : {SwissGerman, SwissFrench}) {
        for (const AltGrDelivery& d : AltGrDeliveries) {
            SCOPED_TRACE(std::string(d.what) + (layout == SwissGerman ? ", Swiss German" : ", Swiss French"));
            modClavo.KeyboardLayoutIndex = layout;
            open();
            click(frm->optDifficulty[7]);
            ASSERT_TRUE(frm->txtCustom->hasFocus());
            // The a brings the set to four characters; with the three signs alone Start would
            // refuse it.
            stroke(KeyA);
            for (const Sign& s : AltGrSigns)
                altGr(d, s);
            EXPECT_EQ(frm->txtCustom->text(), QString::fromUtf8("a@#€"));
            click(frm->cmdStart);
            finishWait();
            ASSERT_TRUE(frm->session().KeysActive);
            int hits = 0;
            for (const Sign& s : AltGrSigns) {
                SCOPED_TRACE(QString(s.sign).toStdString());
                int column = -1;
                for (int i : shown()) {
                    // There is no early exit, because each visible letter has to go up to 10
                    // before the wanted one is put at 200. Only then is the wanted letter surely
                    // the lowest.
                    letter(i).Top = 10;
                    if (letter(i).Caption == QString(s.sign))
                        column = i;
                }
                ASSERT_GE(column, 0);
                letter(column).Top = 200;
                frm->session().MarkActiveLetter();
                altGr(d, s);
                // The count has to rise by exactly one for each sign, so a chord counted twice, or
                // an AltGr press counted as a key, would show.
                EXPECT_EQ(frm->session().TrainingHits, ++hits);
                EXPECT_EQ(frm->session().TrainingErrors, 0);
            }
            frm->cmdExit_Click();
        }
    }
}

TEST_F(FrmPlayKeysTest, CustomSetTakesOnlyWhatTheSwissKeysType)
{
    // Each case plays a key sequence on the fixture. The circumflex adds nothing until the e
    // completes it as ê, left Alt with e adds nothing although its flag equals that of Alt_R, and
    // the a after @ shows that releasing AltGr ends its effect.
    const struct {
        const char* what;
        std::function<void(FrmPlayKeysTest&)> keys;
        QString expected;
    } cases[] = {
        {"circumflex, then e",
         [](FrmPlayKeysTest& t) {
             t.stroke(Circumflex);
             t.stroke(KeyE);
         },
         QString::fromUtf8("ê")},
        {"left Alt + e", [](FrmPlayKeysTest& t) { t.chord(LeftAlt, Qt::AltModifier, KeyE); }, ""},
        {"AltGr as Alt_R + 2, then a",
         [](FrmPlayKeysTest& t) {
             t.altGr(AltGrDeliveries[0], AltGrSigns[0]);
             t.stroke(KeyA);
         },
         "@a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        click(frm->optDifficulty[7]);
        ASSERT_TRUE(frm->txtCustom->hasFocus());
        c.keys(*this);
        EXPECT_EQ(frm->txtCustom->text(), c.expected);
    }
}

// The speed bar: 4 at the left end, 1 at the right end; its arrows, groove, thumb and keys move
// it as a user expects of a bar, and the training ticks at the speed shown.
TEST_F(FrmPlayTest, SpeedBarMovesRightToFaster)
{
    open();
    click(frm->optDifficulty[3]);
    QScrollBar* bar = frm->hsSpeed;
    ASSERT_TRUE(bar->isEnabled());
    const auto rectOf = [bar](QStyle::SubControl part) {
        QStyleOptionSlider o;
        // initFrom does not know the orientation, so the horizontal state is set by hand. The
        // option must describe the bar as it is now, or the rectangles would not match the parts
        // that a click really hits.
        o.initFrom(bar);
        o.orientation = Qt::Horizontal;
        o.state |= QStyle::State_Horizontal;
        o.minimum = bar->minimum();
        o.maximum = bar->maximum();
        o.sliderPosition = bar->sliderPosition();
        o.sliderValue = bar->value();
        o.singleStep = bar->singleStep();
        o.pageStep = bar->pageStep();
        o.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, bar);
    };
    const auto clickOn = [&](QStyle::SubControl part) {
        // The rectangle is worked out anew for each click because the thumb and the groove on both
        // sides of it move. The assert leaves only this lambda, not the test.
        const QRect r = rectOf(part);
        ASSERT_FALSE(r.isEmpty()) << part;
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    };
    // Keys go to the focus widget: the bar, once it was clicked.
    const auto key = [this](Qt::Key k, quint32 code) {
        send(QEvent::KeyPress, k, code, {});
        send(QEvent::KeyRelease, k, code, {});
    };
    // The speed comes from the session, not from the bar, because the two run in opposite
    // directions: the bar's maximum is the right end, where the speed reads 1.
    const auto speed = [this] { return frm->session().hsSpeedValue; };
    EXPECT_EQ(speed(), 4);
    const int leftEnd = rectOf(QStyle::SC_ScrollBarSlider).x();
    EXPECT_LE(leftEnd, rectOf(QStyle::SC_ScrollBarGroove).x() + 1);

    // The steps form a chain, each starting at the speed the one before left: 4, 3, 2, 1, 1, 2, 3,
    // 2, 3, 1, 4, 1. Inserting or moving a step changes what the later ones expect.
    const struct {
        const char* what;
        std::function<void()> act;
        int expected;
    } steps[] = {
        {"left arrow at the left end", [&] { clickOn(QStyle::SC_ScrollBarSubLine); }, 4},
        {"right arrow", [&] { clickOn(QStyle::SC_ScrollBarAddLine); }, 3},
        {"groove right of the thumb", [&] { clickOn(QStyle::SC_ScrollBarAddPage); }, 2},
        {"right arrow to the right end", [&] { clickOn(QStyle::SC_ScrollBarAddLine); }, 1},
        {"right arrow at the right end", [&] { clickOn(QStyle::SC_ScrollBarAddLine); }, 1},
        {"left arrow", [&] { clickOn(QStyle::SC_ScrollBarSubLine); }, 2},
        {"groove left of the thumb", [&] { clickOn(QStyle::SC_ScrollBarSubPage); }, 3},
        {"Right key",
         [&] {
             // The focus comes from the clicks in the earlier steps; without it the key events
             // would go to another widget and leave the speed alone.
             ASSERT_TRUE(bar->hasFocus());
             key(Qt::Key_Right, 114);
         },
         2},
        {"Left key", [&] { key(Qt::Key_Left, 113); }, 3},
        {"End key", [&] { key(Qt::Key_End, 115); }, 1},
        {"Home key", [&] { key(Qt::Key_Home, 110); }, 4},
        {"thumb dragged to the right end",
         [&] {
             // The drag starts on the middle of the thumb and ends at the bar's last pixel,
             // further than the thumb can go, so it has to stop at the right end.
             const QPoint from = rectOf(QStyle::SC_ScrollBarSlider).center();
             const QPoint to(bar->width() - 1, from.y());
             QTest::mousePress(bar, Qt::LeftButton, {}, from);
             // The move event names the left button as held, because a scroll bar ignores a move
             // without it and the thumb would stay where it was.
             QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(bar, &move);
             QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
         },
         1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = rectOf(QStyle::SC_ScrollBarSlider).x();
        const int speedBefore = speed();
        step.act();
        EXPECT_EQ(speed(), step.expected);
        // The thumb goes right exactly when the training gets faster.
        const int after = rectOf(QStyle::SC_ScrollBarSlider).x();
        // Together the two checks also cover a step that changes nothing: with equal speeds both
        // comparisons are false, so the thumb must not have moved at all.
        EXPECT_EQ(after > before, step.expected < speedBefore);
        EXPECT_EQ(after<before, step.expected> speedBefore);
    }
    EXPECT_GT(rectOf(QStyle::SC_ScrollBarSlider).x(), leftEnd);
    click(frm->cmdStart);
    finishWait();
    // The chain ends at speed 1, and the training ticks with that speed's interval of 25.
    EXPECT_EQ(frm->timerLetters->interval(), 25);
}

// The letters are Courier New 36 point bold on every screen; only the play area's own font
// follows the screen. The messages are in the heaviest installed face for Arial Black.
TEST_F(FrmPlayTest, LetterAndMessageFonts)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large screen" : "small screen");
        modClavo.LargeScreen = large;
        open();
        EXPECT_EQ(frm->PicPlay->size(), large ? QSize(880, 550) : QSize(755, 460));
        EXPECT_EQ(frm->PicPlay->font().pixelSize(), PointsToPixels(large ? 36 : 28));
        const QFont letters = frm->PicPlay->letterFont();
        // On the large screen the area's own font is 36 points as well, so only the small screen,
        // with 28, shows that the letters do not follow it.
        EXPECT_EQ(letters.pixelSize(), PointsToPixels(36));
        EXPECT_TRUE(letters.bold());
        // QFontInfo tells which face was really chosen; the family asked for could be absent and
        // replaced by another.
        EXPECT_TRUE(CourierFamilies().contains(QFontInfo(letters).family()));

        const QFont message = frm->lblMessage->font();
        EXPECT_EQ(message.pixelSize(), PointsToPixels(24));
        const QFontInfo face(message);
        EXPECT_TRUE(ArialBlackFamilies().contains(face.family())) << face.family().toStdString();
        EXPECT_GE(face.weight(), int(QFont::Bold));
        // Heavier and wider than bold Arial, as Arial Black is.
        const QString text = QStringLiteral("Gioco 1/6");
        // Both widths are of the same text at 24 points, so the difference comes from the face
        // alone.
        EXPECT_GT(QFontMetrics(message).horizontalAdvance(text),
                  QFontMetrics(ArialFont(24, true)).horizontalAdvance(text));
    }
}

TEST_F(FrmPlayTest, SpaceTabAndEscWhileLettersFall)
{
    open();
    click(frm->cmdStart);
    // Esc does nothing while Chiudi is disabled (the message slides).
    send(QEvent::KeyPress, Qt::Key_Escape, 9, QStringLiteral("\x1b"));
    EXPECT_TRUE(frm->isVisible());
    finishWait();
    // An ordinary widget would pass the focus on at Tab, and the following keys would miss the
    // play area.
    send(QEvent::KeyPress, Qt::Key_Tab, 23, QStringLiteral("\t"));
    EXPECT_TRUE(frm->PicPlay->hasFocus());
    QTest::mouseClick(frm->PicPlay, Qt::LeftButton);
    EXPECT_TRUE(frm->PicPlay->hasFocus());
    // Space is a key of the game: it costs 25 points and presses no button.
    type(QLatin1Char(' '));
    EXPECT_EQ(frm->session().TotalScore, -25);
    EXPECT_EQ(frm->lblTotal->text(), "-25");
    EXPECT_FALSE(frm->picLevel->isVisible());
    finishWait();
    EXPECT_EQ(frm->lblTotal->colour(), QColor(Qt::blue));
    // The same key that did nothing during the message now closes the window, since the exit
    // button is enabled again. Closing must also stop the timer and hide the letters.
    send(QEvent::KeyPress, Qt::Key_Escape, 9, QStringLiteral("\x1b"));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Rejected);
    EXPECT_FALSE(frm->timerLetters->isActive());
    EXPECT_TRUE(shown().empty());
}

TEST_F(FrmPlayTest, CapsLockWarningOnlyWhenItWasSwitchedOn)
{
    TrackedKeyState caps;
    SetKeyStateBackend(&caps);
    open();
    send(QEvent::KeyRelease, Qt::Key_CapsLock, 66, {});
    EXPECT_TRUE(messages.isEmpty());
    // The state is set before the release event, as the handler looks at it when the key comes up.
    // The list has one entry in the end, so the earlier release with the lock off added none.
    caps.setCapsLockLocked(true);
    send(QEvent::KeyRelease, Qt::Key_CapsLock, 66, {});
    EXPECT_EQ(messages, QStringList{"Il tasto Blocca Maiuscole non deve essere premuto."});
    EXPECT_EQ(icons.value(0), QMessageBox::Warning);
    // The warning alone is not enough: the window also switches the lock off.
    EXPECT_FALSE(caps.capsLockLocked());
}

TEST_F(FrmPlayTest, NoUserNameHidesTheBestScore)
{
    // The name has to be cleared before open(), because the layout without a best score is
    // expected as soon as the window appears.
    modClavo.UserName.clear();
    open();
    // The panel around the label is itself hidden until a game starts, so isVisible() would be
    // false in either case. isVisibleTo() asks whether the label would show once the panel does.
    EXPECT_FALSE(frm->lblWinner->isVisibleTo(frm->picDisplayPlay));
    EXPECT_FALSE(frm->lblImgWinner->isVisibleTo(frm->picDisplayPlay));
    EXPECT_EQ(frm->lblTotal->x(), 10);
}

TEST_F(FrmPlayTest, RestartAndReopenStartFresh)
{
    open();
    click(frm->optDifficulty[2]);
    click(frm->cmdStart);
    finishWait();
    type(QLatin1Char('#'));  // a miss: the pause runs
    click(frm->cmdNuovo);
    EXPECT_TRUE(frm->picLevel->isVisible());
    EXPECT_FALSE(frm->imgErrore->isVisible());
    clock += 5000;
    // The clock is now past the deadline of the pause that the restart dropped. A wait left
    // pending would resume here and start the letters over the level panel.
    frm->WaitStep();
    EXPECT_FALSE(frm->timerLetters->isActive());
    EXPECT_TRUE(shown().empty());
    frm->cmdExit_Click();

    open();
    EXPECT_TRUE(frm->optDifficulty[0]->isChecked());
    EXPECT_EQ(frm->session().TotalScore, 0);
    EXPECT_TRUE(frm->picLevel->isVisible());
    EXPECT_FALSE(frm->picDisplayPlay->isVisible());
}

TEST_F(FrmPlayTest, RealTimersMoveTheTrainingLetters)
{
    // With an empty clock function the window does not use the stepped clock, so finishWait() has
    // no place in this test.
    frm = std::make_unique<FrmPlay>(nullptr, PlaySession::NowFunction{}, 3);
    frm->show();
    click(frm->optDifficulty[3]);
    frm->hsSpeed->setValue(frm->hsSpeed->maximum());  // the right end: the fastest
    click(frm->cmdStart);
    // qWaitFor keeps the event loop running, which lets the window's own timers bring the game to
    // its start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, testutil::HangLimitMs));
    EXPECT_EQ(frm->timerLetters->interval(), 25);
    // The heights and the columns are read with no events in between, so entry k of both lists is
    // the same letter.
    std::vector<int> tops;
    for (int i : shown())
        tops.push_back(letter(i).Top);
    const auto cols = shown();
    const auto allMoved = [&] {
        for (std::size_t k = 0; k < cols.size(); ++k)
            if (letter(cols[k]).Top <= tops[k])
                return false;
        return true;
    };
    // Each letter must be strictly lower than it was, so a single column that stands still fails
    // the test when the limit runs out.
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), testutil::HangLimitMs);
    // The hand points down at the start.
    EXPECT_NE(frm->picProgressRound->hands().pixel(25, 40), frm->picProgressRound->hands().pixel(2, 2));
}

// Presses X key codes with xdotool ("108+11" is a chord), each 20 ms after the last: how it ended,
// within the hang limit.
testutil::ToolResult PressXKeys(const QStringList& codes)
{
    return testutil::runTool(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + codes);
}

// Runs only on an X display (QT_QPA_PLATFORM=xcb under Xvfb); the keys come from xdotool as raw
// X key codes of the Swiss keyboard, whatever keymap the server holds.
TEST_F(FrmPlayTest, XdotoolKeysPlayATrainingRound)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X display and xdotool";
    frm = std::make_unique<FrmPlay>(nullptr, PlaySession::NowFunction{}, 4);
    frm->show();
    // Unlike events sent directly to a widget, these keys pass through the X server and reach
    // whichever window has the focus there, so the window must really be on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get(), testutil::HangLimitMs));
    frm->activateWindow();
    frm->optDifficulty_Click(3);
    frm->optDifficulty[3]->setChecked(true);
    frm->cmdStart_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, testutil::HangLimitMs));
    // Letters can be active before the play area has the focus, and a key pressed in between would
    // be lost.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm->PicPlay->hasFocus(); }, testutil::HangLimitMs));
    int hits = 0;
    for (int n = 0; n < 3; ++n) {
        int red = -1;
        for (int i : shown())
            if (letter(i).ForeColor == Red)
                red = i;
        ASSERT_GE(red, 0);
        const testutil::ToolResult pressed = PressXKeys({QString::number(codeOf(letter(red).Caption[0]))});
        ASSERT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
        // The key arrives some time after xdotool has ended. Waiting for the count also makes sure
        // that the next round looks for the new red letter and not the one just hit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().TrainingHits > hits; }, testutil::HangLimitMs)) << n;
        ++hits;
    }
    EXPECT_EQ(frm->lblDigOK->text(), "3");
    // Not in the set: an error and the pause.
    const testutil::ToolResult pressed = PressXKeys({QString::number(codeOf(QLatin1Char('m')))});
    ASSERT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
    // The key sent is m, 52 + 6 = 58, which is not in this mode's asdfghjklö.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().TrainingErrors == 1; }, testutil::HangLimitMs));
    EXPECT_TRUE(frm->imgErrore->isVisible());
    // Keys are inactive during the pause, so their return marks its end and the picture must be
    // gone by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, testutil::HangLimitMs));
    EXPECT_FALSE(frm->imgErrore->isVisible());
}

// Runs only on an X display, as above: the AltGr signs typed with the AltGr key as the server's
// keymap reports it (Alt_R on a US keymap) into the custom set, then hit in the training, on both
// layouts.
TEST_F(FrmPlayTest, XdotoolAltGrSignsInTheCustomSetAndTheTraining)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X display and xdotool";
    const QString altGr = QStringLiteral("108+");
    // The codes are those of the physical keys: 11 and 12 are 2 and 3, and 26 is e, each held with
    // AltGr, 108.
    const QHash<QString, QString> keys = {
        {"a", "38"},         {"b", "56"},         {"c", "54"},
        {"@", altGr + "11"}, {"#", altGr + "12"}, {QString::fromUtf8("€"), altGr + "26"},
    };
    const QString set = QString::fromUtf8("ab@#c€");
    for (int layout : {SwissGerman, SwissFrench}) {
        SCOPED_TRACE(layout == SwissGerman ? "Swiss German" : "Swiss French");
        modClavo.KeyboardLayoutIndex = layout;
        frm = std::make_unique<FrmPlay>(nullptr, PlaySession::NowFunction{}, 5);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get(), testutil::HangLimitMs));
        frm->activateWindow();
        // Being exposed is not enough here: the characters go to the active window's field, so
        // activation is awaited before the first key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get(), testutil::HangLimitMs));
        frm->optDifficulty[7]->setChecked(true);
        frm->optDifficulty_Click(7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->txtCustom->hasFocus(); }, testutil::HangLimitMs));
        QStringList strokes;
        for (QChar c : set)
            strokes << keys.value(QString(c));
        const testutil::ToolResult typed = PressXKeys(strokes);
        ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();
        // The whole text is compared, so a lost, doubled or misread key runs into the limit, and
        // the message shows what arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->txtCustom->text() == set; }, testutil::HangLimitMs))
            << frm->txtCustom->text().toStdString();

        frm->cmdStart_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, testutil::HangLimitMs));
        QString signsHit;
        // Which letter turns red is not under the test's control, so it types whatever is red
        // until each sign has had its turn, and gives up after 60 hits.
        for (int n = 0; n < 60 && signsHit.size() < 3; ++n) {
            QString red;
            for (int i : shown())
                if (letter(i).ForeColor == Red)
                    red = letter(i).Caption;
            // This also catches the case of no red letter: an empty string is not in the table,
            // and looking it up would give xdotool an empty key.
            ASSERT_TRUE(keys.contains(red)) << red.toStdString();
            const int hits = frm->session().TrainingHits;
            const testutil::ToolResult pressed = PressXKeys({keys.value(red)});
            ASSERT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().TrainingHits > hits; }, testutil::HangLimitMs))
                << "no hit for " << red.toStdString();
            // Each sign is added once and is one character long, so a length of 3 means that all
            // three were hit.
            if (QStringLiteral("@#").contains(red) || red == QString::fromUtf8("€"))
                if (!signsHit.contains(red))
                    signsHit += red;
        }
        EXPECT_EQ(signsHit.size(), 3) << signsHit.toStdString();
        EXPECT_EQ(frm->session().TrainingErrors, 0);
        frm->cmdExit_Click();
        // The window is destroyed before the next layout builds its own, so two windows do not
        // compete for the X focus.
        frm.reset();
    }
}

}  // namespace
