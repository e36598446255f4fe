// Option 4 of the main window opens the game window modally and comes back to the welcome.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "game/gui/frmplay.h"
#include "lessons/mainwindowfixture.h"

namespace {

// Looks through the application's top-level widgets, since a modal window with a parent is still a
// window of its own. A null result means that no game window is visible, which is what the test
// expects after closing.
FrmPlay* openGameWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmPlay*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class GameWindowTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        makeFolder("Esercizi");
    }
};

TEST_F(GameWindowTest, OptionFourOpensTheGameAndChiudiBringsBackTheWelcome)
{
    // The first round leaves through the exit button alone; the second also marks the program as
    // closing, and then ReturnToWelcome must stay false.
    for (bool programCloses : {false, true}) {
        frmClavo w;
        w.Form_Load();
        ASSERT_TRUE(w.optMenu[4]->isEnabled());
        bool seen = false;
        // Acts inside the modal window once it shows.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            FrmPlay* game = openGameWindow();
            if (!game)
                return;
            // Stopped before the checks and the click, so that no later tick runs them again.
            poll.stop();
            seen = true;
            EXPECT_TRUE(game->isModal());
            EXPECT_EQ(game->parentWidget(), &w);
            EXPECT_TRUE(game->picLevel->isVisible());
            EXPECT_TRUE(w.optMenu[0]->isChecked());
            EXPECT_FALSE(w.Timer2->isActive());
            if (programCloses)
                SetProgramClosing(true);
            QTest::mouseClick(game->cmdExit, Qt::LeftButton);
        });
        // Started before the click on the option, because that click returns only after the game
        // window has closed; the ticks come from the event loop running inside it.
        poll.start();
        w.ReturnToWelcome = false;
        QTest::mouseClick(w.optMenu[4], Qt::LeftButton, {}, QPoint(6, w.optMenu[4]->height() / 2));
        EXPECT_TRUE(seen);
        EXPECT_EQ(openGameWindow(), nullptr);
        EXPECT_TRUE(w.findChildren<FrmPlay*>().isEmpty());  // released after closing
        EXPECT_TRUE(w.optMenu[0]->isChecked());
        if (programCloses) {
            EXPECT_FALSE(w.ReturnToWelcome);
        } else {
            EXPECT_TRUE(w.picMenu->isVisible());
            EXPECT_FALSE(w.TypingActive);
        }
        // The flag outlives the window, so it is cleared before the next round.
        SetProgramClosing(false);
    }
}

}  // namespace
