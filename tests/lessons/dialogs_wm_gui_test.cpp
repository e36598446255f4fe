// The tutor's dialogs under a real window manager (tests/tutor/dialogs_openbox.sh runs them on X
// with openbox; elsewhere they are skipped): the information window, the extended-edition window
// and the language chooser belong to the main window, so that minimised they come back with it,
// where they were. The hands at the welcome after the user-name dialog, with a window manager and
// on an X server without one (tests/tutor/xvfb_gtest.sh runs that case).

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui/frmabout.h"
#include "app/gui/frminfopro.h"
#include "app/gui/frminput.h"
#include "common/gui/frmlanguage.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/mainwindowfixture.h"
#include "support/guiutil.h"
#include "support/testutil.h"
#include "support/windowmanager.h"

namespace {

using guiutil::whenShown;

class TutorDialogsUnderWindowManager : public tutortest::MainWindowFixture {};

TEST_F(TutorDialogsUnderWindowManager, ComeBackWithTheMainWindow)
{
    if (!wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X and a window manager";
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&w) == QLatin1String("Normal"); }));

    int checked = 0;
    const auto click = [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); };
    whenShown<frmAbout>([&](frmAbout* about) {
        wmtest::ExpectComesBackWithItsMainWindow(about, &w, "information window");
        ++checked;
        click(about->lblInfoPro);
        whenShown<frmInfoPro>([&](frmInfoPro* pro) {
            wmtest::ExpectComesBackWithItsMainWindow(pro, &w, "extended-edition window");
            ++checked;
            click(pro->cmdChiudi);
            whenShown<frmAbout>([&](frmAbout* again) {
                click(again->cmdLingua);
                whenShown<frmLanguage>([&](frmLanguage* chooser) {
                    wmtest::ExpectComesBackWithItsMainWindow(chooser, &w, "language chooser");
                    ++checked;
                    click(chooser->cmdChiudi);
                    whenShown<frmAbout>([&](frmAbout* last) { click(last->cmdChiudi); });
                });
            });
        });
    });
    w.ShowInformation();
    EXPECT_EQ(checked, 3);
    w.close();
}

// The start as a user meets it: the user-name dialog, closed, then the welcome. The hands come
// onto the keyboard and stay there while the Enter invitation blinks, the main window active.
void expectHandsStayAfterTheUserNameDialog(const QString& programFolder)
{
    // Settings of an earlier start: no first-run window.
    testutil::writeFile(programFolder + QStringLiteral("/Tastivia.ini"), "[Options]\r\nSong=0\r\n");
    frmClavo::DialogStandIn() = nullptr;  // the real dialog, over its veil
    bool closed = false;
    whenShown<frmInput>([&](frmInput* dialog) {
        QTest::mouseClick(dialog->cmdChiudi, Qt::LeftButton, {}, dialog->cmdChiudi->rect().center());
        closed = true;
    });
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(closed);
    ASSERT_TRUE(
        wmtest::WaitFor([&] { return modClavo.SkinWindowShown && w.HandsWindow() && !w.HandsWindow()->Sliding(); }));
    EXPECT_TRUE(wmtest::WaitFor([&] { return QApplication::activeWindow() == &w; }));
    // Five blinks of the invitation: a program left inactive hides the hands at the first.
    int blinks = 0;
    QObject::connect(w.Timer2, &QTimer::timeout, &w, [&] {
        ++blinks;
        EXPECT_TRUE(w.HandsWindow()->isVisible()) << "blink " << blinks;
    });
    EXPECT_TRUE(wmtest::WaitFor([&] { return blinks >= 5; }));
    w.close();
}

TEST_F(TutorDialogsUnderWindowManager, HandsStayAtTheWelcomeAfterTheUserNameDialog)
{
    if (!wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X and a window manager";
    expectHandsStayAfterTheUserNameDialog(folder.path());
}

class TutorWithoutWindowManager : public tutortest::MainWindowFixture {};

TEST_F(TutorWithoutWindowManager, HandsStayAtTheWelcomeAfterTheUserNameDialog)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X without a window manager";
    expectHandsStayAfterTheUserNameDialog(folder.path());
}

}  // namespace
