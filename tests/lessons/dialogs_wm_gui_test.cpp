// The tutor's dialogs under a real window manager (tests/tutor/dialogs_openbox.sh runs them on X
// with openbox; elsewhere they are skipped): the information window, the extended-edition window
// and the language chooser belong to the main window, so that minimised they come back with it,
// where they were; the links that hand the user to another program leave the main window
// minimised. The hands at the welcome after the user-name dialog, and the place of the
// text-file report and of its message box, with a window manager and on an X server without one
// (tests/tutor/xvfb_gtest.sh runs those cases).

#include <QLabel>
#include <QMessageBox>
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
#include "results/gui/frmreportfreetxt.h"
#include "results/reportfiles.h"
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

// A message box opens over the window it belongs to, where the X server shows that window: the
// text-file report's box of a PDF that cannot be made.
void expectTextReportBoxOverTheReport(const QString& programFolder)
{
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    // The PDF's folder is a file.
    const QString notAFolder = programFolder + QStringLiteral("/not-a-folder");
    testutil::writeFile(notAFolder, "x");
    ResetReportTempDir(notAFolder);
    modClavo.TextFileExercise = true;
    frmClavo::DialogStandIn() = nullptr;
    MessageBoxStandIn() = nullptr;

    const auto click = [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); };
    bool checked = false;
    whenShown<frmReportFreeTXT>([&](frmReportFreeTXT* report) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(report, testutil::HangLimitMs));
        whenShown<QMessageBox>([&](QMessageBox* box) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box, testutil::HangLimitMs));
            const QRect shown(wmtest::ScreenPlace(report), report->size());
            const QPoint centre = wmtest::ScreenPlace(box) + QPoint(box->width() / 2, box->height() / 2);
            EXPECT_TRUE(shown.contains(centre)) << "box centred at " << centre.x() << "," << centre.y()
                                                << ", report at " << shown.x() << "," << shown.y();
            // The report itself centred on the main window it belongs to.
            const QPoint mainCentre = wmtest::ScreenPlace(&w) + QPoint(w.width() / 2, w.height() / 2);
            EXPECT_LE((shown.center() - mainCentre).manhattanLength(), 4)
                << "report centred at " << shown.center().x() << "," << shown.center().y() << ", main window at "
                << mainCentre.x() << "," << mainCentre.y();
            checked = true;
            click(box->button(QMessageBox::Ok));
        });
        click(report->cmdCreaPDF);
        click(report->cmdChiudi);
    });
    w.ShowDialog(DialogTextReport);
    EXPECT_TRUE(checked);
    w.close();
}

TEST_F(TutorDialogsUnderWindowManager, TextReportBoxOpensOverTheReport)
{
    if (!wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X and a window manager";
    expectTextReportBoxOverTheReport(folder.path());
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

TEST_F(TutorWithoutWindowManager, TextReportBoxOpensOverTheReport)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X without a window manager";
    expectTextReportBoxOverTheReport(folder.path());
}

}  // namespace
