#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui/clsresize.h"
#include "app/gui/ctooltip.h"
#include "common/gui/plaintext.h"
#include "support/testutil.h"

namespace {

// A window with a panel holding a label, an image without a name, a label named like an image
// and a line, a button with a part of its own, and a separate tool window.
struct Form {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLabel* label = new PlainLabel(QStringLiteral("Testo"), panel);
    ImageControl* image = new ImageControl(panel);
    QLabel* namedLabel = new PlainLabel(QStringLiteral("img"), panel);
    QFrame* line = new QFrame(panel);
    QPushButton* button = new QPushButton(QStringLiteral("Start"), &window);
    QWidget* buttonPart = new QWidget(button);
    QWidget* toolWindow = new QWidget(&window, Qt::Tool);

    Form()
    {
        window.resize(700, 500);
        panel->setGeometry(0, 0, 600, 400);
        label->setGeometry(10, 20, 100, 30);
        QFont f = label->font();
        f.setPixelSize(11);
        label->setFont(f);
        image->setGeometry(10, 20, 32, 32);
        namedLabel->setObjectName(QStringLiteral("imgPicture"));
        namedLabel->setGeometry(10, 20, 32, 32);
        line->setFrameShape(QFrame::VLine);
        line->setGeometry(0, 0, 100, 100);
        button->setGeometry(50, 150, 150, 50);
        buttonPart->setGeometry(2, 2, 10, 10);
        toolWindow->setGeometry(5, 5, 50, 50);
    }
};

}  // namespace

TEST(ClsResize, ScalesTheWindowsOwnControlsOnceFromTheRecording)
{
    Form form;
    ClsResize resizer;
    EXPECT_EQ(resizer.SourceForm(), nullptr);
    resizer.setSourceForm(&form.window);
    EXPECT_EQ(resizer.SourceForm(), &form.window);
    EXPECT_TRUE(resizer.NeedsRecording());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        resizer.SizeFormToScreen();
        EXPECT_EQ(form.panel->geometry(), QRect(0, 0, 846, 524));
        EXPECT_EQ(form.label->geometry(), QRect(14, 26, 141, 39));
        EXPECT_EQ(form.label->font().pixelSize(), 13);
        // What the control is decides, not its name.
        EXPECT_EQ(form.image->geometry(), QRect(18, 30, 32, 32));
        EXPECT_EQ(form.namedLabel->geometry(), QRect(14, 26, 45, 42));
        EXPECT_EQ(form.line->geometry(), QRect(0, 0, 141, 131));
        EXPECT_EQ(form.button->geometry(), QRect(70, 196, 212, 66));  // 70.5 and 196.5 to even
        EXPECT_EQ(form.buttonPart->geometry(), QRect(2, 2, 10, 10));  // the button's own part
        EXPECT_EQ(form.toolWindow->geometry(), QRect(5, 5, 50, 50));  // a window, not a control
        EXPECT_TRUE(form.window.updatesEnabled());
    }
}

TEST(ClsResize, MinimisedWindowStaysAsItIs)
{
    Form form;
    form.window.showMinimized();
    ASSERT_TRUE(form.window.isMinimized());
    ClsResize resizer;
    resizer.setSourceForm(&form.window);
    resizer.SizeFormToScreen();
    EXPECT_EQ(form.label->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(form.label->font().pixelSize(), 11);

    QWidget empty;
    ClsResize none;
    none.setSourceForm(&empty);
    EXPECT_NO_FATAL_FAILURE(none.SizeFormToScreen());
}

namespace {

int balloonWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<BalloonTip*>(w))
            ++n;
    return n;
}

}  // namespace

TEST(cTooltip, MembersBeforeAndAfterCreate)
{
    QWidget form;
    form.resize(300, 200);
    auto* a = new QPushButton(QStringLiteral("a"), &form);
    auto* b = new QPushButton(QStringLiteral("b"), &form);
    b->move(0, 60);
    form.show();

    const int before = balloonWindows();
    constexpr int DelayMs = 50;
    {
        cTooltip tips;
        EXPECT_EQ(tips.hwnd(), nullptr);
        EXPECT_EQ(tips.ToolCount(), 0);
        EXPECT_EQ(tips.DelayTime(), 500);
        EXPECT_EQ(tips.VisibleTime(), 20000);
        EXPECT_EQ(tips.Title(), QStringLiteral(" "));
        EXPECT_FALSE(tips.AddTool(a, QStringLiteral("prima di Create")));

        ASSERT_TRUE(tips.Create(&form));
        EXPECT_NE(tips.hwnd(), nullptr);
        tips.setTitle(QString());
        EXPECT_EQ(tips.Title(), QStringLiteral(" "));
        EXPECT_TRUE(tips.AddTool(a, QStringLiteral("uno")));
        EXPECT_FALSE(tips.AddTool(a, QStringLiteral("due")));
        EXPECT_TRUE(tips.AddTool(b, QStringLiteral("tre")));
        EXPECT_EQ(tips.ToolCount(), 2);
        EXPECT_EQ(tips.ToolText(a), QStringLiteral("uno"));
        tips.setToolText(b, QStringLiteral("quattro"));
        EXPECT_EQ(tips.ToolText(b), QStringLiteral("quattro"));
        tips.setForeColor(0x0000FF);
        EXPECT_EQ(tips.ForeColor(), 0x0000FFu);
        tips.setBackColor(0xC0FFFF);
        EXPECT_EQ(tips.BackColor(), 0xC0FFFFu);
        for (short w : {short(0), short(-4)}) {
            tips.setMaxTipWidth(120);
            tips.setMaxTipWidth(w);
            EXPECT_EQ(tips.MaxTipWidth(), 0);
        }

        // Shown after its delay, hidden when the mouse leaves.
        tips.setDelayTime(DelayMs);
        QTest::mouseMove(&form, QPoint(250, 150));
        QTest::mouseMove(a, QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(tips.visibleTip() != nullptr, testutil::HangLimitMs);
        EXPECT_EQ(tips.visibleTip()->text(), QStringLiteral("uno"));
        QTest::mouseMove(&form, QPoint(250, 150));
        EXPECT_EQ(tips.visibleTip(), nullptr);
        EXPECT_EQ(balloonWindows(), before + 1);
    }
    // Released: its window is gone and the controls show no balloon, not even after the delay the
    // tips had: a timer of twice that delay, started when the mouse came, fires after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(balloonWindows(), before);
    QTest::mouseMove(a, QPoint(6, 6));
    bool afterDelay = false;
    QTimer::singleShot(2 * DelayMs, &form, [&afterDelay] { afterDelay = true; });
    ASSERT_TRUE(QTest::qWaitFor([&afterDelay] { return afterDelay; }, testutil::HangLimitMs));
    EXPECT_EQ(balloonWindows(), before);
}

// A removed control shows no balloon any more: its balloon showing goes at once, and none comes
// after the delay; the other control keeps its own, and the removed one can be registered again.
TEST(cTooltip, RemovedToolShowsNoBalloon)
{
    QWidget form;
    form.resize(300, 200);
    auto* a = new QPushButton(QStringLiteral("a"), &form);
    auto* b = new QPushButton(QStringLiteral("b"), &form);
    b->move(0, 60);
    form.show();
    constexpr int DelayMs = 50;
    const auto enter = [&form](QWidget* control) {
        QTest::mouseMove(&form, QPoint(250, 150));
        QTest::mouseMove(control, QPoint(5, 5));
    };

    cTooltip tips;
    EXPECT_FALSE(tips.RemoveTool(a));
    ASSERT_TRUE(tips.Create(&form));
    tips.setDelayTime(DelayMs);
    ASSERT_TRUE(tips.AddTool(a, QStringLiteral("uno")));
    ASSERT_TRUE(tips.AddTool(b, QStringLiteral("due")));
    enter(a);
    QTRY_VERIFY_WITH_TIMEOUT(tips.visibleTip() != nullptr, testutil::HangLimitMs);

    EXPECT_TRUE(tips.RemoveTool(a));
    EXPECT_EQ(tips.visibleTip(), nullptr);
    EXPECT_FALSE(tips.RemoveTool(a));
    EXPECT_EQ(tips.ToolCount(), 1);
    EXPECT_EQ(tips.ToolText(a), QString());
    EXPECT_EQ(tips.ToolText(b), QStringLiteral("due"));

    // Back on the removed control: still nothing once a timer of twice the delay, started when the
    // mouse came, has fired.
    enter(a);
    bool afterDelay = false;
    QTimer::singleShot(2 * DelayMs, &form, [&afterDelay] { afterDelay = true; });
    ASSERT_TRUE(QTest::qWaitFor([&afterDelay] { return afterDelay; }, testutil::HangLimitMs));
    EXPECT_EQ(tips.visibleTip(), nullptr);

    enter(b);
    QTRY_VERIFY_WITH_TIMEOUT(tips.visibleTip() != nullptr, testutil::HangLimitMs);
    EXPECT_EQ(tips.visibleTip()->text(), QStringLiteral("due"));
    EXPECT_TRUE(tips.AddTool(a, QStringLiteral("tre")));
    EXPECT_EQ(tips.ToolText(a), QStringLiteral("tre"));
}
