// The main window's open ends: a command-line exercise kept for the whole run, the score
// pictures, the background theme with its guide lines and the notebook foot, and the hourglass
// while a text file is read.

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/paintgradient.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "results/gui/resultspictures.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

class MainWindowTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        makeFolder("Esercizi");
        practiceRandom().Seed(77);
        onDialog = [](int kind) {
            if (kind == DialogResults)
                modClavo.ResultsAnswer = 0;
        };
        onMessage = [this] {
            cursorAtMessage = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
        };
    }

    void pressEnter(frmClavo& w) { QTest::keyClick(w.picNotebook, Qt::Key_Return); }
    // Types the characters from..from+count of the practice text (all of it by default) with the
    // keys of the chosen layout.
    void typeText(frmClavo& w, qsizetype from = 0, qsizetype count = -1)
    {
        testutil::TypeSwissText(w.txtInput, modClavo.PracticeText.mid(from, count), modClavo.KeyboardLayoutIndex,
                                testutil::Keymap::Swiss);
    }
    static QImage background(const QWidget* w) { return w->palette().brush(QPalette::Window).textureImage(); }
    // What the window paints under its children.
    static QImage windowBackground(QWidget& w)
    {
        QImage img(w.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        w.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return img;
    }

    int cursorAtMessage = -2;
};

}  // namespace

TEST_F(MainWindowTest, CommandLineSentenceFileOutlivesTheWelcome)
{
    testutil::writeFile(folder.path("Esercizi/Mie.qzk"),
                        "[Livello1]\r\n1=prima frase\r\n2=seconda frase\r\n3=terza\r\n4=quarta\r\n5=quinta\r\n");
    frmClavo w;
    w.setCommandLine("/Mie.qzk");
    w.Form_Load();
    const QString file = folder.path("Esercizi/Mie.qzk");
    ASSERT_EQ(modClavo.ExerciseFile, file);
    EXPECT_FALSE(w.picMenu->isVisible());
    pressEnter(w);
    EXPECT_EQ(modClavo.PracticeText, "prima frase");

    // Back to the welcome (as after a change of language): the exercise stays, the panel hidden.
    w.ReturnToWelcome = true;
    w.cmdstart->setEnabled(true);
    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 0);
    EXPECT_EQ(modClavo.ExerciseFile, file);
    EXPECT_EQ(w.CommandLine, "/Mie.qzk");
    EXPECT_FALSE(w.picMenu->isVisible());
    EXPECT_TRUE(w.picLevel->isVisible());
    ASSERT_TRUE(w.cmdstart->isEnabled());
    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_EQ(modClavo.PracticeText, "prima frase");
    w.close();
}

TEST_F(MainWindowTest, CommandLineTextFileClosesTheProgramAtItsEnd)
{
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "Ciao a tutti, oggi scriviamo una frase un po' lunga.\r\n");
    frmClavo w;
    w.setCommandLine("/breve.txt");
    w.Form_Load();
    ASSERT_TRUE(w.TextFileFromCommandLine);
    pressEnter(w);
    ASSERT_TRUE(modClavo.TextFileExercise);
    EXPECT_EQ(modClavo.PracticeText, "Ciao a tutti, oggi scriviamo una frase un po' lunga.");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the hourglass is gone after the read
    EXPECT_EQ(ends, 0);
    // The marker spans the typed characters of the text, not the one expected next, also once
    // the text scrolls (the box keeps 28 characters before each new one).
    const QFontMetrics fm(w.lblFraseCorr->font());
    typeText(w, 0, 4);
    EXPECT_EQ(w.shpIndex->width(), fm.horizontalAdvance(QStringLiteral("Ciao")));
    typeText(w, 4, 31);
    EXPECT_EQ(w.lblFraseCorr->text(), modClavo.PracticeText.mid(6, 100));
    EXPECT_EQ(w.shpIndex->width(), fm.horizontalAdvance(modClavo.PracticeText.mid(6, 29)));
    typeText(w, 35);
    EXPECT_EQ(dialogs.count(DialogTextReport), 1);
    EXPECT_TRUE(w.Unloaded());
    EXPECT_EQ(ends, 1);
    // The close-down saved the settings.
    EXPECT_TRUE(QFile::exists(folder.path("Tastivia.ini")));
}

TEST_F(MainWindowTest, UnreadableCommandLineTextDropsTheExercise)
{
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "Ciao a tutti.\r\n");
    frmClavo w;
    w.setCommandLine("/breve.txt");
    w.Form_Load();
    // Gone between the start and the first press of Start.
    ASSERT_TRUE(QFile::remove(folder.path("Esercizi/breve.txt")));
    pressEnter(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.endsWith(folder.path("Esercizi/breve.txt")));
    EXPECT_EQ(cursorAtMessage, -1);  // the message comes with the normal pointer
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.CommandLine.isEmpty());
    EXPECT_FALSE(w.TextFileFromCommandLine);
    EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
    EXPECT_TRUE(w.picMenu->isVisible());
    // The next start uses the built-in sentences, never an empty file name.
    ASSERT_TRUE(w.cmdstart->isEnabled());
    pressEnter(w);
    EXPECT_FALSE(modClavo.TextFileExercise);
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_EQ(messages.size(), 1);
    w.close();
}

TEST_F(MainWindowTest, ScorePicturesAreTheJudgementPictures)
{
    const auto same = [](const QLabel* l, int icon) {
        return l->pixmap().toImage() == JudgementPicture(icon, QSize(32, 32)).toImage();
    };
    frmClavo w;
    w.Form_Load();
    // Beginner: the best picture at the bar's left end, the weakest at its right end.
    EXPECT_TRUE(same(w.imgMedia[0], 424));
    EXPECT_TRUE(same(w.imgMedia[1], 420));
    EXPECT_FALSE(w.imgIconaPunteggio->pixmap().isNull());  // the panel's own picture until a score

    pressEnter(w);
    typeText(w);
    ASSERT_TRUE(w.picMessaggio->isVisible());
    // Typed in under a second: speed 5, score 100, the best band.
    EXPECT_TRUE(same(w.imgIconaPunteggio, 424));

    QTest::mouseClick(w.optLevel[1], Qt::LeftButton, {}, QPoint(6, w.optLevel[1]->height() / 2));
    EXPECT_TRUE(same(w.imgMedia[0], 429));
    EXPECT_TRUE(same(w.imgMedia[1], 425));
    w.close();
}

// The key-map strip that replaces the finger pictures lies 5 pixels below the notebook's foot,
// centred on the screen, and leaves the foot uncovered.
TEST_F(MainWindowTest, KeyMapStripLeavesTheNotebookFootUncovered)
{
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(w.keyboardView->model().FingerMapOn);
    pressEnter(w);  // the finger pictures show while a sentence is practised
    KeyboardView* view = w.keyboardView;
    ASSERT_TRUE(view->model().fingerImagesVisible());
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->model().fingerImageRect(0).center() + QPoint(6, 6));
    ASSERT_TRUE(w.imgMappaTastiEsterna->isVisible());
    const QRect foot = w.picFondoNotebook->geometry();
    const QRect strip = w.imgMappaTastiEsterna->geometry();
    EXPECT_EQ(foot.top(), w.picNotebook->geometry().bottom() + 1);
    EXPECT_FALSE(strip.intersects(foot));
    EXPECT_EQ(strip.top(), foot.bottom() + 1 + 5);
    EXPECT_EQ(strip.left(), (w.width() - strip.width()) / 2);
    EXPECT_LE(strip.bottom(), w.height() - 1);
    w.close();
}

TEST_F(MainWindowTest, BackgroundFollowsResizeAndThemeWithLinesAndFoot)
{
    frmClavo w;
    w.Form_Load();
    modClavo.ColorTheme = 2;
    w.PaintBackground();
    const auto checkBackground = [&](int theme) {
        const QImage bg = windowBackground(w);
        ASSERT_EQ(bg.size(), w.size());
        SCOPED_TRACE(testing::Message() << "window " << w.width() << "x" << w.height());
        const QImage ref = PaintBackgroundTheme(w.size(), theme);
        const QRect nb = w.picNotebook->geometry();
        // Away from the lines the theme shows; the guide lines are white across the window.
        for (const QPoint p :
             {QPoint(3, 3), QPoint(w.width() - 4, w.height() / 2 + 3), QPoint(w.width() / 2, w.height() - 3)})
            EXPECT_EQ(bg.pixel(p), ref.pixel(p)) << p.x() << "," << p.y();
        EXPECT_EQ(bg.pixelColor(nb.left() + 22, 2), QColor(Qt::white));
        EXPECT_EQ(bg.pixelColor(2, nb.top() + nb.height() - 22), QColor(Qt::white));
        // The foot's ends take the background colours beside the notebook.
        const QImage foot = background(w.picFondoNotebook);
        ASSERT_FALSE(foot.isNull());
        EXPECT_EQ(foot.pixel(0, 0), bg.pixel(nb.left() - 1, nb.top() + nb.height() - 8));
        EXPECT_EQ(foot.pixel(foot.width() - 1, 0), bg.pixel(nb.right() + 2, nb.top() + nb.height() - 8));
        EXPECT_EQ(foot.pixelColor(1, 0), QColor(Qt::black));
    };
    checkBackground(2);

    w.resize(w.width() + 60, w.height() - 60);
    checkBackground(2);

    modClavo.ColorTheme = 9;
    w.PaintBackground();
    checkBackground(9);
    // Theme 9's light band across the middle of the window.
    const QColor middle = windowBackground(w).pixelColor(w.width() / 2 + 7, w.height() / 2);
    EXPECT_GE(middle.red(), 0xE8);
    w.close();
}
