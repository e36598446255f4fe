// The hands window over the main window: shape, place, slide, hiders, unload and fade.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/handsregion.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowfixture.h"
#include "support/testutil.h"

namespace {

class HandsTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        modClavo.LayeredWindowsAvailable = true;
        frmTransparency::FadeStepObserver() = [this](int alpha) { fade << alpha; };
    }
    // The place the hands come to: 10 pixels right of key A, on its top.
    static QPoint target(frmClavo& w)
    {
        const QRect keyA = w.keyboardView->model().keyRect(KeyA);
        return w.picNotebook->mapTo(&w, hands::TargetPoint(keyA, w.picKeyword->pos()));
    }
    static bool settled(frmClavo& w)
    {
        return modClavo.SkinWindowShown && w.HandsWindow() && !w.HandsWindow()->Sliding();
    }

    QList<int> fade;
};

TEST_F(HandsTest, SlidesOntoTheHomeRowInItsShapeAndColours)
{
    frmClavo w;
    w.Form_Load();
    frmTransparency* h = w.HandsWindow();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->parentWidget(), &w);
    EXPECT_FALSE(h->isWindow());
    EXPECT_FALSE(modClavo.SkinWindowShown);  // still sliding
    QTRY_VERIFY_WITH_TIMEOUT(settled(w), testutil::HangLimitMs);

    const QPoint t = target(w);
    EXPECT_EQ(h->x(), t.x());
    EXPECT_GE(h->y() - t.y(), 0);
    EXPECT_LT(h->y() - t.y(), hands::SlideStep);
    EXPECT_EQ(h->size(), QSize(363, 205));
    QRegion runs;
    for (const QRect& r : hands::RegionRects(hands::NormalRuns()))
        runs += r;
    EXPECT_EQ(h->mask(), runs);

    // Light at the top of the fingers, warmer at the bottom of the palms.
    const QImage img = h->grab().toImage();
    const QColor top = img.pixelColor(h->mask().boundingRect().center().x(), 1);
    const QColor bottom = img.pixelColor(60, h->height() - 3);
    EXPECT_NEAR(top.red(), 255, 3);
    EXPECT_NEAR(top.green(), 227, 6);
    EXPECT_NEAR(top.blue(), 212, 6);
    EXPECT_NEAR(bottom.green(), 177, 8);
    EXPECT_NEAR(bottom.blue(), 137, 8);

    // Over the panels, never focused, and keys still reach the main window: Enter starts.
    EXPECT_TRUE(h->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(h->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QApplication::focusWidget(), h);
    QTest::keyClick(w.picNotebook, Qt::Key_Return);
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_FALSE(modClavo.SkinWindowShown);
    QTRY_VERIFY_WITH_TIMEOUT(w.HandsWindow() == nullptr, testutil::HangLimitMs);
    EXPECT_EQ(fade.size(), 41);
    EXPECT_EQ(fade.front(), 250);
    EXPECT_EQ(fade.back(), 50);
    w.close();
}

TEST_F(HandsTest, WithoutLayeredWindowsTheUnloadHidesAtOnce)
{
    modClavo.LayeredWindowsAvailable = false;
    frmClavo w;
    w.Form_Load();
    QTRY_VERIFY_WITH_TIMEOUT(settled(w), testutil::HangLimitMs);
    QPointer<frmTransparency> h = w.HandsWindow();
    QTest::keyClick(w.picNotebook, Qt::Key_Return);
    EXPECT_TRUE(h.isNull() || !h->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(h.isNull(), testutil::HangLimitMs);
    EXPECT_TRUE(fade.isEmpty());
    w.close();
}

TEST_F(HandsTest, HidersHideAndStartStillUnloads)
{
    frmClavo w;
    w.Form_Load();
    QTRY_VERIFY_WITH_TIMEOUT(settled(w), testutil::HangLimitMs);
    frmTransparency* h = w.HandsWindow();

    // A click on the window's own background.
    QPoint background(5, 5);
    ASSERT_EQ(w.childAt(background), nullptr);
    QTest::mouseClick(&w, Qt::LeftButton, {}, background);
    EXPECT_FALSE(h->isVisible());
    EXPECT_TRUE(modClavo.SkinWindowShown);

    // Shown again as the welcome shows it; then the file list drops down.
    w.ShowHands();
    ASSERT_TRUE(h->isVisible());
    w.cboListFile->setEnabled(true);
    w.cboListFile->addItem("Lezione");
    QTest::mouseClick(w.cboListFile, Qt::LeftButton);
    EXPECT_TRUE(w.cboListFile->view()->isVisible());
    EXPECT_FALSE(h->isVisible());
    w.cboListFile->hidePopup();
    w.cboListFile->clear();
    w.cboListFile->setEnabled(false);

    // The program no longer active: the next tick of the invitation hides the hands.
    w.ShowHands();
    ASSERT_TRUE(h->isVisible());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The platform's own activation of the shown window comes first, so that it cannot come last.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testutil::HangLimitMs));
    other.hide();
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!h->isVisible(), testutil::HangLimitMs);
    EXPECT_TRUE(w.Timer2->isActive());  // the blinking goes on

    // Start unloads the hidden window: the fade runs unseen.
    w.activateWindow();
    QTest::keyClick(w.picNotebook, Qt::Key_Return);
    EXPECT_FALSE(modClavo.SkinWindowShown);
    QTRY_VERIFY_WITH_TIMEOUT(w.HandsWindow() == nullptr, testutil::HangLimitMs);
    EXPECT_EQ(fade.size(), 41);
    w.close();
}

TEST_F(HandsTest, StartOrCloseDuringTheSlideOrFadeLeavesNoHands)
{
    {
        frmClavo w;
        w.Form_Load();
        ASSERT_TRUE(w.HandsWindow() && w.HandsWindow()->Sliding());
        QTest::keyClick(w.picNotebook, Qt::Key_Return);  // ends the slide, then unloads
        EXPECT_FALSE(modClavo.SkinWindowShown);
        QTRY_VERIFY_WITH_TIMEOUT(w.HandsWindow() == nullptr, testutil::HangLimitMs);
        w.close();
    }
    SetProgramClosing(false);
    {
        // Hidden during the slide: it goes to its place first.
        frmClavo w;
        w.Form_Load();
        ASSERT_TRUE(w.HandsWindow() && w.HandsWindow()->Sliding());
        w.HideHands();
        EXPECT_TRUE(modClavo.SkinWindowShown);
        EXPECT_FALSE(w.HandsWindow()->Sliding());
        EXPECT_EQ(w.HandsWindow()->x(), target(w).x());
        EXPECT_FALSE(w.HandsWindow()->isVisible());
        w.close();
        EXPECT_FALSE(modClavo.SkinWindowShown);
    }
    for (const bool duringFade : {false, true}) {
        SetProgramClosing(false);
        auto* w = new frmClavo;
        w->Form_Load();
        ASSERT_NE(w->HandsWindow(), nullptr);
        if (duringFade) {
            QTRY_VERIFY_WITH_TIMEOUT(settled(*w), testutil::HangLimitMs);
            QTest::keyClick(w->picNotebook, Qt::Key_Return);
            ASSERT_TRUE(w->HandsWindow() && w->HandsWindow()->Fading());
        }
        QPointer<frmTransparency> h = w->HandsWindow();
        w->close();
        delete w;
        EXPECT_TRUE(h.isNull());
        // No timer of the hands fires any more: one of a longer interval, started now, comes after
        // every step they had due.
        bool later = false;
        QObject guard;
        QTimer::singleShot(5 * std::max(hands::SlideIntervalMs, hands::FadeIntervalMs), &guard,
                           [&later] { later = true; });
        ASSERT_TRUE(QTest::qWaitFor([&later] { return later; }, testutil::HangLimitMs));
        EXPECT_FALSE(modClavo.SkinWindowShown);
    }
}

TEST_F(HandsTest, LargeScreenShape)
{
    QWidget parent;
    parent.resize(1024, 768);
    modClavo.LargeScreen = true;
    auto* h = new frmTransparency(&parent);
    h->Form_Load(QPoint(104, 400));
    EXPECT_EQ(h->size(), QSize(519, 293));
    QRegion runs;
    for (const QRect& r : hands::RegionRects(hands::LargeRuns()))
        runs += r;
    EXPECT_EQ(h->mask(), runs);
    EXPECT_EQ(h->y(), 768);
    QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown, testutil::HangLimitMs);
    EXPECT_EQ(h->y(), 408);
}

// A screen that counts as large but is only 768 pixels high: the large hands end on its bottom
// edge instead of below it.
TEST_F(HandsTest, LargeHandsStayInsideA1024x768Screen)
{
    QWidget parent;
    parent.resize(1024, 768);
    modClavo.LargeScreen = true;
    auto* h = new frmTransparency(&parent);
    h->Form_Load(QPoint(104, 512));
    QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown, testutil::HangLimitMs);
    EXPECT_EQ(h->size(), QSize(519, 293));
    EXPECT_EQ(h->x(), 104);
    EXPECT_EQ(h->geometry().bottom(), 767);
}

}  // namespace
