#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "lessons/gui/typingbox.h"

namespace {

// A window with the box and a second focusable control; records the releases that reach it.
class Host : public QWidget {
public:
    Host()
    {
        auto* layout = new QVBoxLayout(this);
        box = new TypingBox(this);
        other = new QPushButton(QStringLiteral("x"), this);
        layout->addWidget(box);
        layout->addWidget(other);
        resize(300, 100);
        show();
        activateWindow();
        box->setFocus();
        QApplication::processEvents();
    }
    TypingBox* box;
    QPushButton* other;
    QList<int> releases;

protected:
    void keyReleaseEvent(QKeyEvent* e) override { releases << e->key(); }
};

QString typedBy(QSignalSpy& spy)
{
    QString s;
    for (const QList<QVariant>& args : spy)
        s += args.at(0).value<QChar>();
    return s;
}

TEST(TypingBoxTest, TypedKeysComeOutAsCharactersAndTheBoxKeepsItsText)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    host.box->setTypedText(QStringLiteral("ab"));
    QTest::keyClicks(host.box, QStringLiteral("aZ"));
    QTest::keyClick(host.box, Qt::Key_Return);
    QTest::keyClick(host.box, Qt::Key_Backspace);
    QTest::keyClick(host.box, Qt::Key_Escape);
    EXPECT_EQ(typedBy(spy), QStringLiteral("aZ\r\b\x1b"));
    EXPECT_EQ(host.box->text(), QStringLiteral("ab"));
    EXPECT_EQ(host.box->cursorPosition(), 2);
}

TEST(TypingBoxTest, TabIsATypedKeyAndKeepsTheFocus)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    QTest::keyClick(host.box, Qt::Key_Tab);
    QTest::keyClick(host.box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(typedBy(spy), QStringLiteral("\t\t"));
    EXPECT_TRUE(host.box->hasFocus());
}

TEST(TypingBoxTest, NoPasteByKeysMouseOrDrop)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    QTest::keyClick(host.box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(host.box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(host.box, Qt::MiddleButton);
    EXPECT_EQ(host.box->text(), QString());
    EXPECT_TRUE(spy.isEmpty());

    EXPECT_FALSE(host.box->acceptDrops());
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.box, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.box, &drop);
    EXPECT_EQ(host.box->text(), QString());
}

TEST(TypingBoxTest, NoContextMenuAndNoInputMethod)
{
    Host host;
    QSignalSpy right(host.box, &TypingBox::rightButtonPressed);
    EXPECT_EQ(host.box->contextMenuPolicy(), Qt::PreventContextMenu);
    QTest::mouseClick(host.box, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), host.box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(host.box, &menu);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(right.count(), 1);

    EXPECT_FALSE(host.box->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("composed"));
    QApplication::sendEvent(host.box, &im);
    EXPECT_EQ(host.box->text(), QString());
}

TEST(TypingBoxTest, ArrowsAndMouseNeverMoveTheCaretPauseIsReported)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    QSignalSpy pause(host.box, &TypingBox::pauseKeyPressed);
    host.box->setTypedText(QStringLiteral("abcdef"));
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home})
        QTest::keyClick(host.box, k);
    QTest::mouseClick(host.box, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseDClick(host.box, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(host.box->cursorPosition(), 6);
    EXPECT_FALSE(host.box->hasSelectedText());
    QTest::keyClick(host.box, Qt::Key_Pause);
    EXPECT_EQ(pause.count(), 1);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(TypingBoxTest, AutoRepeatReleasesDoNotReachTheWindow)
{
    Host host;
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(host.box, &repeated);
    EXPECT_TRUE(host.releases.isEmpty());
    QKeyEvent real(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), false);
    QApplication::sendEvent(host.box, &real);
    EXPECT_EQ(host.releases, QList<int>{Qt::Key_Escape});
}

// Physical keys: the Swiss layout decides the character, whatever text the system put in.
TEST(TypingBoxTest, PhysicalKeysTypeTheSwissCharacters)
{
    Host host;
    QSignalSpy spy(host.box, &TypingBox::keyTyped);
    auto press = [&](quint32 code, const QString& systemText) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, code, 0, 0, systemText);
        QApplication::sendEvent(host.box, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, code, 0, 0, systemText);
        QApplication::sendEvent(host.box, &up);
    };
    press(29, QStringLiteral("y"));  // the Swiss Z key
    press(21, QString());            // dead circumflex
    press(26, QStringLiteral("e"));
    EXPECT_EQ(typedBy(spy), QStringLiteral("z\u00EA"));
}

}  // namespace
