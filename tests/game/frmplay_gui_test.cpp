// The game window driven with real key and mouse events on a stepped clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/modclavo.h"
#include "common/gui/messagebox.h"
#include "common/waits.h"
#include "game/gui/frmplay.h"
#include "game/gui/playarea.h"
#include "platform/capslock.h"
#include "support/testutil.h"

using namespace play;

namespace {

// X key codes of the Swiss German letters and digits.
quint32 codeOf(QChar c)
{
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
    if (c.isDigit())
        return c == QLatin1Char('0') ? 19 : quint32(10 + c.digitValue() - 1);
    if (c == QLatin1Char(' '))
        return 65;
    return 0;
}

class FrmPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        modClavo.UserName = QStringLiteral("ANNA");
        SetProgramClosing(false);
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages << text;
            icons << icon;
            titles << title;
            return QMessageBox::Ok;
        };
    }
    void TearDown() override
    {
        frm.reset();
        MessageBoxStandIn() = nullptr;
        SetKeyStateBackend(nullptr);
    }
    void open(std::uint32_t seed = 7)
    {
        frm = std::make_unique<FrmPlay>(nullptr, [this] { return clock; }, seed);
        frm->show();
        frm->activateWindow();
        QApplication::processEvents();
    }
    QWidget* focus() const { return frm->focusWidget() ? frm->focusWidget() : frm.get(); }
    void send(QEvent::Type type, int key, quint32 code, const QString& text, Qt::KeyboardModifiers mods = {})
    {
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
        send(QEvent::KeyPress, Qt::Key_unknown, codeOf(c), QString(c), mods);
        send(QEvent::KeyRelease, Qt::Key_unknown, codeOf(c), QString(c), mods);
        if (shift)
            send(QEvent::KeyRelease, Qt::Key_Shift, 50, {});
    }
    void finishWait()
    {
        while (auto d = frm->session().WaitDeadline()) {
            clock = std::max(clock, *d);
            frm->WaitStep();
        }
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    std::vector<int> shown() const
    {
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

TEST_F(FrmPlayTest, OpensOverTheScreenWithFacileChosen)
{
    open();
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
        for (int i : shown())
            letter(i).Top = 40;
        for (int i : shown())
            type(letter(i).Caption[0]);
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(frm->timerScore->isActive());
        while (frm->timerScore->isActive())
            frm->timerScore_Timer();
        finishWait();
    }
    EXPECT_EQ(frm->session().TotalScore, 3600);
    EXPECT_EQ(frm->lblMessage->text(), QString::fromUtf8("Il gioco è finito"));
    EXPECT_TRUE(frm->lblMessage->isVisible());
    EXPECT_FALSE(frm->timerLetters->isActive() || frm->timerScore->isActive());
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
    ASSERT_GE(umlaut, 0);
    letter(umlaut).Top = 300;
    frm->session().MarkActiveLetter();
    type(QChar(0xF6));
    EXPECT_EQ(frm->lblDigOK->text(), "1");
    EXPECT_EQ(frm->lblDigKO->text(), "0");
    EXPECT_TRUE(letter(umlaut).Caption.isEmpty());

    // A white letter's key is an error and pauses.
    int white = -1;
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
    if (red != letter(white).Caption) {
        type(letter(white).Caption[0]);
        EXPECT_EQ(frm->lblDigKO->text(), "1");
        EXPECT_TRUE(frm->imgErrore->isVisible());
        EXPECT_FALSE(frm->timerLetters->isActive());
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
    click(frm->cmdStart);
    EXPECT_EQ(messages, QStringList{"Inserire almeno quattro caratteri alfanumerici"});
    EXPECT_EQ(icons.value(0), QMessageBox::Information);
    EXPECT_EQ(titles.value(0), "Tastivia");
    EXPECT_EQ(frm->txtCustom->text(), "");
    EXPECT_TRUE(frm->txtCustom->hasFocus());
    EXPECT_TRUE(frm->picLevel->isVisible());

    // A pasted set keeps its blanks and repeats until Start cleans it.
    QApplication::clipboard()->setText(QStringLiteral("a b a c d"));
    send(QEvent::KeyPress, Qt::Key_V, 55, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(frm->txtCustom->text(), "a b a c d");
    click(frm->cmdStart);
    EXPECT_EQ(frm->txtCustom->text(), "abcd");
    finishWait();
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(frm->session().CurrentSet, "abcd");
}

TEST_F(FrmPlayTest, SpaceTabAndEscWhileLettersFall)
{
    open();
    click(frm->cmdStart);
    // Esc does nothing while Chiudi is disabled (the message slides).
    send(QEvent::KeyPress, Qt::Key_Escape, 9, QStringLiteral("\x1b"));
    EXPECT_TRUE(frm->isVisible());
    finishWait();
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
    caps.setCapsLockLocked(true);
    send(QEvent::KeyRelease, Qt::Key_CapsLock, 66, {});
    EXPECT_EQ(messages, QStringList{"Il tasto Blocca Maiuscole non deve essere premuto."});
    EXPECT_EQ(icons.value(0), QMessageBox::Warning);
    EXPECT_FALSE(caps.capsLockLocked());
}

TEST_F(FrmPlayTest, NoUserNameHidesTheBestScore)
{
    modClavo.UserName.clear();
    open();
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
    frm = std::make_unique<FrmPlay>(nullptr, PlaySession::NowFunction{}, 3);
    frm->show();
    click(frm->optDifficulty[3]);
    frm->hsSpeed->setValue(1);
    click(frm->cmdStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, 8000));
    EXPECT_EQ(frm->timerLetters->interval(), 25);
    std::vector<int> tops;
    for (int i : shown())
        tops.push_back(letter(i).Top);
    QTest::qWait(300);
    int moved = 0;
    const auto cols = shown();
    for (std::size_t k = 0; k < cols.size(); ++k)
        moved += letter(cols[k]).Top > tops[k] ? 1 : 0;
    EXPECT_EQ(moved, int(cols.size()));
    // The hand points down at the start.
    EXPECT_NE(frm->picProgressRound->hands().pixel(25, 40), frm->picProgressRound->hands().pixel(2, 2));
}

// Runs only on an X display (QT_QPA_PLATFORM=xcb under Xvfb); the keys come from xdotool as raw
// X key codes of the Swiss keyboard, whatever keymap the server holds.
TEST_F(FrmPlayTest, XdotoolKeysPlayATrainingRound)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X display and xdotool";
    frm = std::make_unique<FrmPlay>(nullptr, PlaySession::NowFunction{}, 4);
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->activateWindow();
    frm->optDifficulty_Click(3);
    frm->optDifficulty[3]->setChecked(true);
    frm->cmdStart_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, 8000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm->PicPlay->hasFocus(); }, 1000));
    auto xkey = [](quint32 code) {
        QProcess::execute("xdotool", {"key", QString::number(code)});
    };
    int hits = 0;
    for (int n = 0; n < 3; ++n) {
        int red = -1;
        for (int i : shown())
            if (letter(i).ForeColor == Red)
                red = i;
        ASSERT_GE(red, 0);
        xkey(codeOf(letter(red).Caption[0]));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().TrainingHits > hits; }, 2000)) << n;
        ++hits;
    }
    EXPECT_EQ(frm->lblDigOK->text(), "3");
    xkey(codeOf(QLatin1Char('m')));  // not in the set: an error and the pause
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().TrainingErrors == 1; }, 2000));
    EXPECT_TRUE(frm->imgErrore->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->session().KeysActive; }, 3000));
    EXPECT_FALSE(frm->imgErrore->isVisible());
}

}  // namespace
