// The tutor's dialogs under a real window manager (tests/tutor/dialogs_openbox.sh runs them on X
// with openbox; elsewhere they are skipped): the information window, the extended-edition window
// and the language chooser belong to the main window, so that minimised they come back with it,
// where they were; the links that hand the user to another program leave the main window
// minimised. The hands at the welcome after the user-name dialog, with a window manager and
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
#include "common/gui/links.h"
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

// The donation, web-site and mail links of the information window hand the user to another
// program and leave the main window minimised; the personal page leaves it as it was.
TEST_F(TutorDialogsUnderWindowManager, LinksOfTheInformationWindowLeaveTheMainWindowMinimised)
{
    if (!wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X and a window manager";
    QList<QUrl> links;
    LinkOpenerStandIn() = [&links](const QUrl& url) {
        links << url;
        return true;
    };
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&w) == QLatin1String("Normal"); }));

    struct Case {
        const char* name;
        QLabel* frmAbout::*link;
        const char* state;
    };
    const Case cases[] = {
        {"donation", &frmAbout::imgDonate, "Iconic"},
        {"web site", &frmAbout::imgLogoVendel, "Iconic"},
        {"mail", &frmAbout::lblEmail, "Iconic"},
        {"personal page", &frmAbout::lblHomePage, "Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window that takes no focus; its own minimising, asked after everything the main window
        // asked, tells when the window manager has handled all of that.
        QWidget marker(nullptr, Qt::WindowDoesNotAcceptFocus);
        marker.setAttribute(Qt::WA_ShowWithoutActivating);
        marker.setGeometry(0, 0, 40, 40);
        marker.show();
        ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&marker) == QLatin1String("Normal"); }));

        const qsizetype before = links.size();
        whenShown<frmAbout>([&](frmAbout* about) {
            // As a user clicks: on the window the window manager made active.
            ASSERT_TRUE(wmtest::WaitFor([&] { return QApplication::activeWindow() == about; }));
            QLabel* l = about->*c.link;
            QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
        });
        w.ShowInformation();
        ASSERT_EQ(links.size(), before + 1);
        ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&w) == QLatin1String(c.state); }));
        QCoreApplication::processEvents();
        marker.showMinimized();
        ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&marker) == QLatin1String("Iconic"); }));
        EXPECT_EQ(wmtest::State(&w), QLatin1String(c.state));

        // Back for the next link, as from the taskbar.
        wmtest::Activate(&w);
        ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(&w) == QLatin1String("Normal") && !w.isMinimized(); }));
    }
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
