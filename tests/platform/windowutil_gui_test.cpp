// Window frames, staying on top and translucency.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/windowutil.h"
#include "support/testutil.h"

namespace {

// Starts from a dialog with a frameless hint and a title hint, so that both the kept window type
// and the cleared hints can be seen after SetDialogFrame.
TEST(WindowServices, DialogFrameReplacesFrameHintsAndTopmostKeepsThePlace)
{
    QWidget w(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    w.setGeometry(120, 80, 300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));

    SetDialogFrame(&w);
    Qt::WindowFlags f = w.windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(f.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(w.isVisible());

    // Qt hides a visible widget when its window flags change and may place it anew. Position and
    // size are therefore noted here and compared once the topmost flag is set, along with
    // visibility.
    const QPoint pos = w.pos();
    const QSize size = w.size();
    SetTopmost(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), pos);
    EXPECT_EQ(w.size(), size);
    SetDialogFrame(&w);  // a later frame keeps the window above the others
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    SetTopmost(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
}

TEST(WindowServices, NoTranslucentWindowsOffscreen)
{
    // The expected answer holds for a run on Qt's offscreen platform.
    EXPECT_FALSE(LayeredWindowsSupported());
}

}  // namespace
