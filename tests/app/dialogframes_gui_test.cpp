// The fixed dialogs keep a fixed frame under a window manager: only the close button in the title
// bar (a minimised modal dialog would leave its owner blocked with nothing on screen) and no
// resizing.

#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/gui/frmabout.h"
#include "app/gui/frminfopro.h"
#include "app/modclavo.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/messagebox.h"
#include "support/guiutil.h"
#include "support/testutil.h"

namespace {

void expectFixedFrame(const QWidget& w, Qt::WindowType type)
{
    SCOPED_TRACE(w.metaObject()->className());
    constexpr Qt::WindowFlags kNone =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint;
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, type);
    // Without the customize hint a window manager may add buttons of its own choosing.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_FALSE(flags & kNone);
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_FALSE(w.windowHandle()->flags() & kNone);
}

class DialogFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        MessageBoxStandIn() = nullptr;
    }
    void TearDown() override { modClavo.reset(); }
    testutil::TempFolder folder;
};

TEST_F(DialogFrames, InformationExtendedEditionChoosersAndMessageBoxes)
{
    {
        frmAbout about{AboutHooks{}};
        about.show();
        expectFixedFrame(about, Qt::Tool);
        EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));  // topmost kept
    }
    {
        QWidget owner;
        frmInfoPro pro(&owner);
        pro.show();
        expectFixedFrame(pro, Qt::Dialog);
    }
    for (const auto variant : {ChooserVariant::Tutor, ChooserVariant::Editor}) {
        QString language = QStringLiteral("Italian");
        bool useFile = false;
        frmLanguage chooser(variant, folder.path(), language, useFile);
        chooser.show();
        expectFixedFrame(chooser, Qt::Tool);
    }
    bool seen = false;
    guiutil::whenShown<QMessageBox>([&seen](QMessageBox* box) {
        seen = true;
        expectFixedFrame(*box, Qt::Dialog);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Tastivia"), QStringLiteral("?"),
                QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(seen);
}

}  // namespace
