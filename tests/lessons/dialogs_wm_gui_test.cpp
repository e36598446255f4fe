// The tutor's dialogs under a real window manager (tests/tutor/dialogs_openbox.sh runs them on X
// with openbox; elsewhere they are skipped): the information window, the extended-edition window
// and the language chooser belong to the main window, so that minimised they come back with it,
// where they were.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/frmabout.h"
#include "app/gui/frminfopro.h"
#include "common/gui/frmlanguage.h"
#include "lessons/mainwindowfixture.h"
#include "support/guiutil.h"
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

}  // namespace
