// The main window's start-up dialogs, the veil they open through, the intro and the greeting.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/gui/frminfopro.h"
#include "app/gui/frminput.h"
#include "app/gui/frmshadow.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

namespace {

// Calls `step` every few milliseconds while events are handled (waits, modal dialogs) until it
// returns true.
class Driver {
public:
    // The timer lets the step run inside the nested event loop of a modal dialog, where the test
    // body itself is blocked. The first call comes about 5 ms after events are handled, not in the
    // constructor. Construct the driver before the call that blocks, and after the locals its step
    // captures by reference, so that it is destroyed before them.
    explicit Driver(std::function<bool()> step)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, step] {
            // A step that never returns true keeps being called until the driver goes out of
            // scope.
            if (step())
                timer_.stop();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Carries both the Qt key and X key code 36, so a widget that looks at either one sees Enter.
void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"));
    QApplication::sendEvent(w, &release);
}

// QRect's bottom() and right() are inclusive, hence the <= in both loops: a rectangle at 0 with
// height 60 covers rows 0 to 59. The area must lie inside the image.
int darkPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

class StartupTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        soundDispatcher().setPlayer(&player);
        frmClavo::DialogStandIn() = nullptr;
        frmClavo::IntroStandIn() = [] {};
    }

    // A load whose user-name dialog is answered with name (stand-in, no veil).
    void loadAs(frmClavo& w, const QString& name)
    {
        // Only the user-name dialog gets an answer, written straight into the shared settings;
        // other dialog kinds return at once without effect.
        frmClavo::DialogStandIn() = [name](int kind, QWidget*) {
            if (kind == DialogUserName)
                modClavo.UserName = name;
        };
        w.Form_Load();
        // Real dialogs again from here on: tests that call ShowDialog after loadAs need the true
        // dialog and its veil.
        frmClavo::DialogStandIn() = nullptr;
    }

    testutil::RecordingPlayer player;
};

// Loads two windows one after the other in one process. The first has its own scope so that it is
// closed and destroyed, with its settings on disk, before the second loads them.
TEST_F(StartupTest, FirstStartPresentsTheExtendedEditionThenTheDialogLaterStartsOnlyTheDialog)
{
    QStringList shown;
    {
        frmClavo w;
        Driver driver([&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* info = qobject_cast<frmInfoPro*>(modal)) {
                // The box can still be the active modal widget at the next tick; this check
                // records and clicks it only once.
                if (shown.isEmpty() || shown.back() != QLatin1String("info")) {
                    shown << QStringLiteral("info");
                    EXPECT_EQ(info->parentWidget(), &w);
                    QTest::mouseClick(info->cmdChiudi, Qt::LeftButton);
                }
            } else if (auto* dlg = qobject_cast<frmInput*>(modal)) {
                shown << QStringLiteral("input");
                EXPECT_TRUE(qobject_cast<frmShadow*>(dlg->parentWidget()));
                EXPECT_TRUE(dlg->txtNomeUtente->text().isEmpty());
                EXPECT_FALSE(dlg->chkRemember->isChecked());
                EXPECT_FALSE(dlg->chkRemember->isEnabled());
                // The chosen layout is recognised by its picture: a selected slot shows the
                // matching imgFlag image. The second start checks slot 1 the same way.
                EXPECT_EQ(dlg->imgLayout[0]->pixmap().toImage(), dlg->imgFlag[0].toImage());
                // Forgets earlier sounds, so that the list compared below holds just the click on
                // the flag.
                player.played.clear();
                QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
                EXPECT_EQ(player.played, QList<int>{SoundHit});  // sounds are on by default
                QTest::keyClicks(dlg->txtNomeUtente, QStringLiteral("anna"));
                QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
                return true;
            }
            return false;
        });
        w.Form_Load();
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("info"), QStringLiteral("input")}));
        // Typed as "anna", stored in capitals.
        EXPECT_EQ(modClavo.UserName, QStringLiteral("ANNA"));
        // The load ends with the Swiss French table.
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
        // The key right of P types è now.
        QString typed;
        QObject::connect(w.txtInput, &TypingBox::keyTyped, [&typed](QChar c) { typed += c; });
        // Key 0 and no text: scan code 34 is all the box has to go by, so the character must come
        // from the Swiss layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, 34, 0, 0);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, 34, 0, 0);
        QApplication::sendEvent(w.txtInput, &press);
        QApplication::sendEvent(w.txtInput, &release);
        EXPECT_EQ(typed, QString(QChar(0xE8)));
        // Only the start is compared, since the greeting goes on after its first line break.
        EXPECT_TRUE(
            w.lblFraseCorr->text().startsWith(w.texts.MessageTable[MessageHello] + QStringLiteral(" ANNA\r\n")));
        EXPECT_TRUE(w.cmdstart->isEnabled());
        w.close();
    }
    ASSERT_TRUE(QFile::exists(folder.path(QStringLiteral("Tastivia.ini"))));
    // The closing flag is not tied to one window; it is cleared so that the next one starts as in
    // a fresh program.
    SetProgramClosing(false);

    shown.clear();
    frmClavo again;
    Driver driver([&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The information box is not expected now. If it comes, it is noted and closed, so the
        // test fails on the list below instead of hanging in the dialog.
        if (qobject_cast<frmInfoPro*>(modal)) {
            shown << QStringLiteral("info");
            modal->close();
        } else if (auto* dlg = qobject_cast<frmInput*>(modal)) {
            shown << QStringLiteral("input");
            EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
            EXPECT_EQ(dlg->imgLayout[1]->pixmap().toImage(), dlg->imgFlag[1].toImage());
            // Enter in the name field is enough to finish the dialog.
            pressEnter(dlg->txtNomeUtente);
            return true;
        }
        return false;
    });
    again.Form_Load();
    EXPECT_EQ(shown, QStringList{QStringLiteral("input")});
    again.close();
}

// The driver goes through three phases in order: veil without dialog, dialog open, veil still
// there after the dialog was closed. Enter is sent in the first and last, where it must not start
// the exercise.
TEST_F(StartupTest, TheVeilDarkensWhileTheDialogIsOpenSwallowsKeysAndLeavesNothing)
{
    frmClavo w;
    loadAs(w, QStringLiteral("ANNA"));
    ASSERT_TRUE(w.cmdstart->isEnabled());
    // Without layered windows the veil is part of the main window's own picture, so grab() can
    // measure it.
    ASSERT_FALSE(modClavo.LayeredWindowsAvailable);
    // A white point of the display, clear of the greeting.
    const QPoint white = w.picDisplay->mapTo(&w, QPoint(w.picDisplay->width() - 4, 60));
    ASSERT_EQ(qGray(w.grab().toImage().pixel(white)), 255);

    // No grey value is -1, so the check below fails if the dialog never appeared.
    int whileOpen = -1;
    int keysDuringPause = 0;
    int keysDuringFade = 0;
    bool closed = false;
    Driver driver([&] {
        frmShadow* veil = frmShadow::current();
        auto* dlg = qobject_cast<frmInput*>(QApplication::activeModalWidget());
        // The counter limits this phase to one tick, however long the pause lasts.
        if (veil && !dlg && !closed && keysDuringPause == 0) {
            ++keysDuringPause;
            pressEnter(veil);
            // The notebook is tried as well as the veil, because Enter there is what starts the
            // exercise, as the end of the test shows.
            pressEnter(w.picNotebook);
        } else if (dlg && !closed) {
            EXPECT_EQ(dlg->parentWidget(), veil);
            whileOpen = qGray(w.grab().toImage().pixel(white));
            QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
            closed = true;
        } else if (veil && closed) {
            ++keysDuringFade;
            pressEnter(veil);
            pressEnter(w.picNotebook);
            return true;
        }
        return false;
    });
    w.ShowDialog(DialogUserName);
    EXPECT_EQ(keysDuringPause, 1);
    EXPECT_EQ(keysDuringFade, 1);
    // Black at alpha 128 over white leaves 255 - 128 = 127; the tolerance allows for rounding.
    EXPECT_NEAR(whileOpen, 127, 2);
    EXPECT_EQ(frmShadow::current(), nullptr);
    EXPECT_EQ(qGray(w.grab().toImage().pixel(white)), 255);
    // Nothing started.
    EXPECT_EQ(w.SentenceNumber, 0);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    // With the veil gone, Enter starts as before.
    pressEnter(w.picNotebook);
    EXPECT_EQ(w.SentenceNumber, 1);
    w.close();
}

// The offscreen plugin warns at each opacity it cannot show.
void quietOpacityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Other messages are still printed by Qt, so real warnings stay visible during the test.
    if (!text.contains(QLatin1String("window opacity")))
        qt_message_output(type, context, text);
}

// Records each opacity of the veil's native window and compares the whole sequence, so a skipped,
// repeated or extra step fails too.
TEST_F(StartupTest, LayeredVeilCoversTheScreenAt128AndFadesFrom160ToZero)
{
    const QtMessageHandler previous = qInstallMessageHandler(quietOpacityWarnings);
    frmClavo w;
    loadAs(w, QString());
    modClavo.LayeredWindowsAvailable = true;
    QList<int> alphas;
    double opacityWhileOpen = -1;
    // Turns null by itself when the veil is deleted, which the end of the test uses as proof that
    // it is gone.
    QPointer<frmShadow> seen;
    Driver driver([&] {
        frmShadow* veil = frmShadow::current();
        // The window handle is null until the native window exists, so the driver waits for it
        // before it connects.
        if (veil && !seen && veil->windowHandle()) {
            // The alpha the window system shows the veil at, and each change of it.
            seen = veil;
            // The signal reports only later changes, so the starting value is read directly.
            // Opacity runs from 0 to 1: 128/255 comes back as 128.
            alphas << qRound(veil->windowHandle()->opacity() * 255);
            QObject::connect(veil->windowHandle(), &QWindow::opacityChanged,
                             [&alphas](qreal opacity) { alphas << qRound(opacity * 255); });
            EXPECT_TRUE(veil->isWindow());
            EXPECT_TRUE(veil->windowFlags().testFlag(Qt::Tool));
            EXPECT_TRUE(veil->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(veil->geometry(), w.screen()->geometry());
        }
        if (auto* dlg = qobject_cast<frmInput*>(QApplication::activeModalWidget())) {
            opacityWhileOpen = seen ? seen->windowOpacity() : -1;
            QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
            return true;
        }
        return false;
    });
    w.ShowDialog(DialogUserName);
    EXPECT_NEAR(opacityWhileOpen, 128.0 / 255.0, 0.01);
    QList<int> expected{128};
    // 160, 155, 150 and so on to 0 are 33 steps, which with the first 128 makes 34 values. The
    // fade starts darker than the veil stood while the dialog was open.
    for (int a = 160; a >= 0; a -= 5)
        expected << a;
    EXPECT_EQ(alphas, expected);
    EXPECT_TRUE(seen.isNull());
    w.close();
    qInstallMessageHandler(previous);
}

TEST_F(StartupTest, IntroTypesTheNameLetterByLetterAndTheWelcomeClearsIt)
{
    frmClavo w;
    loadAs(w, QStringLiteral("ANNA"));
    // The clicks serve as the measuring points, so sound must be on.
    modClavo.SoundOn = true;
    const QFont before = w.picDisplay->font();
    const QRect band(0, 0, w.picDisplay->width(), 60);
    // The letters drawn by each click: the display's dark pixels, greeting hidden.
    w.lblFraseCorr->hide();
    QList<int> drawn;
    player.played.clear();
    // Runs inside each play call. The count is above zero at the first click, so a letter has to
    // be on the display before its click sounds.
    player.onPlay = [&](int) { drawn << darkPixels(w.picDisplay->grab().toImage(), band); };
    QElapsedTimer clock;
    clock.start();
    w.PlayIntroAnimation();
    const qint64 elapsed = clock.elapsed();
    // The callback refers to locals of this test, while the player lives longer; it is removed
    // before the welcome can play anything.
    player.onPlay = nullptr;
    EXPECT_EQ(player.played, QList<int>(8, SoundHit));
    // Only a lower limit is checked, because waits can take longer on a busy machine.
    EXPECT_GE(elapsed, 1700);
    // Stops the test here if the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(drawn.size(), 8);
    EXPECT_GT(drawn.front(), 0);
    for (int i = 1; i < drawn.size(); ++i)
        EXPECT_GT(drawn[i], drawn[i - 1]) << i;
    EXPECT_EQ(w.picDisplay->font(), before);

    // The greeting shows alone: the drawing is gone as soon as "Ciao ANNA" is there, and stays
    // gone at the greeting's end.
    int darkAtGreeting = -1;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // Takes one sample, at the first tick where the text is exactly hello and the name. Later
        // lines make the text longer, so a timer has to catch this moment while ShowWelcome waits.
        if (darkAtGreeting < 0 &&
            w.lblFraseCorr->text() == w.texts.MessageTable[MessageHello] + QStringLiteral(" ANNA"))
            darkAtGreeting = darkPixels(w.picDisplay->grab().toImage(), band);
    });
    look.start();
    w.ShowWelcome();
    look.stop();
    EXPECT_EQ(darkAtGreeting, 0);
    w.lblFraseCorr->hide();
    EXPECT_EQ(darkPixels(w.picDisplay->grab().toImage(), band), 0);
    w.close();
}

TEST_F(StartupTest, GreetingIsHelloABlankAndTheName)
{
    // With an empty name the blank after the hello word stays.
    for (const QString& name : {QStringLiteral("ANNA ROSSI"), QString()}) {
        frmClavo w;
        loadAs(w, name);
        EXPECT_EQ(w.lblFraseCorr->text().section(QStringLiteral("\r\n"), 0, 0),
                  w.texts.MessageTable[MessageHello] + QLatin1Char(' ') + name);
        w.close();
        SetProgramClosing(false);
    }
}

}  // namespace
