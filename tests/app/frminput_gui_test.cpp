#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/gui/frminput.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "support/testutil.h"

namespace {

struct FakePlayer : SoundPlayer {
    QList<int> played;
    void play(int id) override { played << id; }
    void stop(int) override {}
};

// X key codes of the keys the tests type.
int scanCodeOf(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'a': return 38;
    case 'n': return 57;
    case 'r': return 27;
    case ' ': return 65;
    default: return 0;
    }
}

// A key as the window system delivers it: key, native scan code, text.
void typeKey(QWidget* w, int key, int scanCode, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, quint32(scanCode), 0, 0, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, quint32(scanCode), 0, 0, text);
    QApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        typeKey(w, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toLower().unicode() - 'a'),
                scanCodeOf(c), QString(c));
}

bool sameImage(const QPixmap& a, const QPixmap& b)
{
    return a.toImage() == b.toImage();
}

class FrmInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        soundDispatcher().setPlayer(&player);
    }
    void TearDown() override
    {
        soundDispatcher().setPlayer(nullptr);
        modClavo.reset();
    }
    QString ini() const { return folder.path(QStringLiteral("Tastivia.ini")); }

    // Opens the dialog as its owner would and waits until it is active.
    std::unique_ptr<frmInput> open()
    {
        auto dlg = std::make_unique<frmInput>();
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    testutil::TempFolder folder;
    FakePlayer player;
};

TEST_F(FrmInputTest, FirstStartShowsAnEmptyNameAndTheGermanLayout)
{
    auto dlg = open();
    EXPECT_EQ(dlg->size(), QSize(frmInput::ClientWidth, frmInput::ClientHeight));
    EXPECT_TRUE(dlg->txtNomeUtente->text().isEmpty());
    EXPECT_TRUE(dlg->txtNomeUtente->hasFocus());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());
    EXPECT_TRUE(sameImage(dlg->imgLayout[0]->pixmap(), dlg->imgFlag[0]));
    EXPECT_TRUE(sameImage(dlg->imgLayout[1]->pixmap(), dlg->imgFlag[3]));
    EXPECT_FALSE(sameImage(dlg->imgFlag[0], dlg->imgFlag[2]));
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg->cmdChiudi->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FrmInputTest, NameBoxRefusesALeadingBlankAndThe31stCharacter)
{
    auto dlg = open();
    QLineEdit* box = dlg->txtNomeUtente;
    typeKey(box, Qt::Key_Space, 65, QStringLiteral(" "));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());

    typeText(box, QStringLiteral("ann a"));
    EXPECT_EQ(box->text(), QStringLiteral("ann a"));
    EXPECT_TRUE(dlg->chkRemember->isEnabled());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    EXPECT_TRUE(dlg->chkRemember->isChecked());

    typeText(box, QString(26, QLatin1Char('a')));
    EXPECT_EQ(box->text().size(), 30);
    typeText(box, QStringLiteral("r"));
    EXPECT_EQ(box->text().size(), 30);
    EXPECT_FALSE(box->text().endsWith(QLatin1Char('r')));

    // Emptying the box unchecks and disables Remember.
    box->selectAll();
    typeKey(box, Qt::Key_Backspace, 22, QString());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(dlg->chkRemember->isChecked());
    EXPECT_FALSE(dlg->chkRemember->isEnabled());
}

TEST_F(FrmInputTest, PastedControlCharactersAndForeignLettersAreDropped)
{
    auto dlg = open();
    QApplication::clipboard()->setText(QStringLiteral(" anna\r\nro\tssi \u0142"));
    typeKey(dlg->txtNomeUtente, Qt::Key_V, 55, QString(), Qt::ControlModifier);
    EXPECT_EQ(dlg->txtNomeUtente->text(), QStringLiteral(" annarossi "));
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
    EXPECT_EQ(modClavo.UserName, QStringLiteral("ANNAROSSI"));
    EXPECT_EQ(testutil::readFile(ini()),
              QByteArray("[AccessName]\r\nRemember=1\r\nName=ANNAROSSI\r\n[Options]\r\nKeyboardLayout=0\r\n"));
}

TEST_F(FrmInputTest, FrenchPictureSwapsThePicturesAndClicksOnlyWithSoundsOn)
{
    for (const bool soundOn : {false, true}) {
        player.played.clear();
        modClavo.SoundOn = soundOn;
        auto dlg = open();
        QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
        EXPECT_TRUE(sameImage(dlg->imgLayout[1]->pixmap(), dlg->imgFlag[1]));
        EXPECT_TRUE(sameImage(dlg->imgLayout[0]->pixmap(), dlg->imgFlag[2]));
        EXPECT_EQ(player.played, soundOn ? QList<int>{107} : QList<int>{});
        dlg->close();
    }
}

TEST_F(FrmInputTest, EnterAndOkBothWriteTheKeysAndReopeningShowsTheName)
{
    for (const bool viaEnter : {true, false}) {
        QFile::remove(ini());
        {
            auto dlg = open();
            typeText(dlg->txtNomeUtente, QStringLiteral("anna r"));
            QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
            QTest::mouseClick(dlg->imgLayout[1], Qt::LeftButton);
            // Esc does nothing: the dialog has no cancel.
            typeKey(dlg->txtNomeUtente, Qt::Key_Escape, 9, QStringLiteral("\x1b"));
            ASSERT_TRUE(dlg->isVisible());
            if (viaEnter)
                typeKey(dlg->txtNomeUtente, Qt::Key_Return, 36, QStringLiteral("\r"));
            else
                QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
        }
        EXPECT_EQ(modClavo.UserName, QStringLiteral("ANNA R"));
        EXPECT_EQ(testutil::readFile(ini()),
                  QByteArray("[AccessName]\r\nRemember=1\r\nName=ANNA R\r\n[Options]\r\nKeyboardLayout=1\r\n"));

        modClavo.KeyboardLayoutIndex = SwissGerman;
        auto again = open();
        EXPECT_EQ(again->txtNomeUtente->text(), QStringLiteral("ANNA R"));
        EXPECT_EQ(again->txtNomeUtente->selectedText(), QStringLiteral("ANNA R"));
        EXPECT_TRUE(again->chkRemember->isChecked());
        EXPECT_TRUE(again->chkRemember->isEnabled());
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
        EXPECT_TRUE(sameImage(again->imgLayout[1]->pixmap(), again->imgFlag[1]));
        again->close();
    }
}

TEST_F(FrmInputTest, ClosingUncheckedForgetsTheRememberedName)
{
    testutil::writeFile(ini(), "[AccessName]\r\nName=OLD\r\nRemember=1\r\n");
    auto dlg = open();
    QTest::mouseClick(dlg->chkRemember, Qt::LeftButton);
    ASSERT_FALSE(dlg->chkRemember->isChecked());
    dlg->close();  // the window's own close, not OK
    EXPECT_EQ(modClavo.UserName, QStringLiteral("OLD"));
    EXPECT_EQ(testutil::readFile(ini()),
              QByteArray("[AccessName]\r\nName=\r\nRemember=0\r\n[Options]\r\nKeyboardLayout=0\r\n"));
}

TEST_F(FrmInputTest, LanguageFileTextsReplaceTheDesignTexts)
{
    QDir().mkpath(folder.path(QStringLiteral("Lang")));
    testutil::writeFile(folder.path(QStringLiteral("Lang/English.lng")),
                        "[Strings]\r\n0012=Welcome\r\n0096=Your name\r\n0138=Remember me\r\n0066=Close\r\n"
                        "1004=Swiss German\r\n1005=Swiss French\r\n");
    modClavo.LanguageName = QStringLiteral("English");
    modClavo.UseLanguageFile = true;
    auto dlg = open();
    EXPECT_EQ(dlg->lblBenvenuto->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(dlg->lblDigitaNome->text(), QStringLiteral("Your name"));
    EXPECT_EQ(dlg->chkRemember->text(), QStringLiteral("Remember me"));
    EXPECT_EQ(dlg->cmdChiudi->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(dlg->imgLayout[1]->toolTip(), QStringLiteral("Swiss French"));
    EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Keyboard Layout"));
    dlg->close();
}

}  // namespace
