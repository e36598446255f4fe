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

    // Types the practice text a key a second, with a wrong key before the character at each index
    // of wrongAt.
    void typeWithWrongKeys(frmClavo& w, const QList<int>& wrongAt)
    {
        const QString text = modClavo.PracticeText;
        const auto key = [&](QChar c) {
            now += 1000;
            testutil::TypeSwissChar(w.txtInput, c, modClavo.KeyboardLayoutIndex, keymap);
        };
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QChar(10))
                continue;
            if (wrongAt.contains(i))
                key(c.isLower() ? c.toUpper() : QLatin1Char('#'));
            key(c);
        }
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

// Wrong keys cost a sentence only the time they take, and both windows score it alike: the main
// window in its message as the sentence ends, the results window in the sentence's row.
TEST_F(LevelThroughMainWindow, ASentenceWithWrongKeysScoresAlikeInBothWindows)
{
    frmClavo w;
    w.Form_Load();
    w.clock = SentenceClock([this] { return now; });
    // The first four sentences counted as done: the next is the last of level 1.
    w.SentenceNumber = SentencesPerRunLevel - 1;
    QTest::keyClick(w.txtInput, Qt::Key_Return);
    ASSERT_EQ(w.SentenceNumber, SentencesPerRunLevel);
    ASSERT_EQ(modClavo.PracticeText, QStringLiteral("oggi la maestra ci ha letto una storia molto bella"));

    // 50 right keys, 49 seconds from the first, and three wrong keys a second each: 50 / 52 keys a
    // second, 58 a minute, a score of 38 at the beginner's ratio 0.4.
    typeWithWrongKeys(w, {10, 20, 30});
    ASSERT_TRUE(w.judge.SentenceDone);
    EXPECT_EQ(w.lblNumBatt[1]->text(), QStringLiteral("3/3"));  // the sentence's errors and the run's
    const QString message = w.lblMessaggio->text();
    EXPECT_TRUE(message.contains(QStringLiteral(" 38 punti, digitando alla media di 58 "))) << qPrintable(message);

    answerResultsWith(1);
    QTest::keyClick(w.txtInput, Qt::Key_Return);
    ASSERT_EQ(resultsShown, 1);
    ASSERT_EQ(shownScores.size(), 6);
    EXPECT_EQ(shownScores.mid(0, 5), (QStringList{"0", "0", "0", "0", "38"}));
    EXPECT_EQ(shownScores[5], QStringLiteral("8"));  // 38 / 5 rounded
}
