// The editor's language chooser under a real window manager (tests/tutor/dialogs_openbox.sh runs
// it on X with openbox; elsewhere it is skipped): it belongs to the main window, so that minimised
// it comes back with it, where it was.

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/gui/frmlanguage.h"
#include "editor/editorfixture.h"
#include "support/guiutil.h"
#include "support/windowmanager.h"

namespace {

using guiutil::whenShown;

struct EditorDialogsUnderWindowManager : editortest::EditorFixture {};

TEST_F(EditorDialogsUnderWindowManager, ChooserComesBackWithTheMainWindow)
{
    if (!wmtest::UnderWindowManager())
        GTEST_SKIP() << "needs X and a window manager";
    ASSERT_TRUE(wmtest::WaitFor([&] { return wmtest::State(w.get()) == QLatin1String("Normal"); }));
    bool checked = false;
    whenShown<frmLanguage>([&](frmLanguage* chooser) {
        wmtest::ExpectComesBackWithItsMainWindow(chooser, w.get(), "editor's language chooser");
        checked = true;
        QTest::mouseClick(chooser->cmdChiudi, Qt::LeftButton, {}, chooser->cmdChiudi->rect().center());
    });
    QTest::mouseClick(w->cmdLanguage, Qt::LeftButton, {}, w->cmdLanguage->rect().center());
    EXPECT_TRUE(checked);
}

}  // namespace
