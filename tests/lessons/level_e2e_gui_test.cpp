// A level typed through the real main window, answered in the real results window.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui/frminput.h"
#include "app/modclavo.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/practicerun.h"
#include "results/gui/frmclassifica.h"
#include "support/testutil.h"
#include "typepractice.h"

namespace {

class LevelThroughMainWindow : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        practiceRandom().Seed(11);
        // The main window opens the real results window itself; the start-up's dialogs are
        // answered at once.
        frmClavo::DialogStandIn() = nullptr;
        frmClavo::IntroStandIn() = [] {};
        frmClavo::InfoProStandIn() = [](QWidget*) {};
        closeUserNameDialog();
    }

    void typeSentence(frmClavo& w)
    {
        TypePracticeText(w, keymap, [this] { now += 250; });
    }

    // Presses OK in the user-name dialog once it is up.
    void closeUserNameDialog()
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto* dlg = qobject_cast<frmInput*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            poll->stop();
            poll->deleteLater();
            QTest::mouseClick(dlg->cmdChiudi, Qt::LeftButton);
        });
        poll->start();
    }

    // Once the results window is up, notes what it shows and clicks the answer button.
    void answerResultsWith(int index)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, index] {
            auto* dlg = qobject_cast<frmClassifica*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            poll->stop();
            poll->deleteLater();
            ++resultsShown;
            shownIcon = dlg->ResultIcon(0);
            shownMessage = dlg->lblShowMess->text();
            shownScores.clear();
            for (const auto& d : dlg->DrawnTexts())
                if (d.position.x() > 80)
                    shownScores << d.text;
            QTest::mouseClick(dlg->cmdRisp[std::size_t(index)], Qt::LeftButton);
        });
        poll->start();
    }

    void typeLevelOne(frmClavo& w)
    {
        for (int n = 1; n <= SentencesPerRunLevel; ++n) {
            ASSERT_TRUE(w.cmdstart->isEnabled()) << "sentence " << n;
            QTest::keyClick(w.txtInput, Qt::Key_Return);
            ASSERT_EQ(w.SentenceNumber, n);
            typeSentence(w);
            ASSERT_TRUE(w.judge.SentenceDone) << "sentence " << n;
        }
    }

    qint64 now = 5'000'000;
    testutil::Keymap keymap = testutil::Keymap::US;
    int resultsShown = 0;
    int shownIcon = 0;
    QString shownMessage;
    QStringList shownScores;
};

}  // namespace

TEST_F(LevelThroughMainWindow, ContinuaStartsTheNextLevel)
{
    frmClavo w;
    w.Form_Load();
    w.clock = SentenceClock([this] { return now; });
    typeLevelOne(w);

    answerResultsWith(0);
    QTest::keyClick(w.txtInput, Qt::Key_Return);  // hands the level to the results window
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(modClavo.ResultsAnswer, 0);
    EXPECT_TRUE(shownMessage.startsWith(QStringLiteral("Molto bene! Hai terminato l'esercizio di livello  1.")));
    ASSERT_EQ(shownScores.size(), 6);
    // The window scores the typed speeds itself.
    for (int i = 0; i < SentencesPerRunLevel; ++i)
        EXPECT_EQ(shownScores[i].toInt(),
                  std::min(100, int(std::floor(double(modClavo.SentenceSpeeds[std::size_t(i + 1)]) *
                                               double(modClavo.LevelRatio) * 100.0))));
    EXPECT_GE(shownIcon, 420);
    EXPECT_LE(shownIcon, 424);
    // The next level has started: sentence 6 is on screen.
    EXPECT_EQ(w.SentenceNumber, 6);
    EXPECT_EQ(modClavo.CurrentLevel, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(w.Unloaded());
}

TEST_F(LevelThroughMainWindow, TerminaEndsTheProgram)
{
    keymap = testutil::Keymap::Swiss;
    frmClavo w;
    w.Form_Load();
    w.clock = SentenceClock([this] { return now; });
    typeLevelOne(w);

    answerResultsWith(1);
    QTest::keyClick(w.txtInput, Qt::Key_Return);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(modClavo.ResultsAnswer, 1);
    EXPECT_TRUE(w.Unloaded());
    EXPECT_EQ(ends, 1);
}
