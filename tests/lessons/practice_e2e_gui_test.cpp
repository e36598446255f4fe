// A whole level typed through the real main window with the keys of the chosen Swiss layout, on a
// clock that the test moves: the speeds, counters and level average that reach the results window.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/practicerun.h"
#include "lessons/scoring.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

constexpr qint64 KeyStepMs = 300;  // clock time between two key events

// What the results window found in the program-wide state when it opened.
struct HandOver {
    int calls = 0;
    int reason = 0;
    RunSpeeds speeds{};
    int totalErrors = 0;
    int totalKeystrokes = 0;
    QString levelAverageShown;
};

class PracticeRunE2E : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        practiceRandom().Seed(7);
    }

    // Stands in for the results window: notes what it found, then answers. The user-name dialog
    // chooses the test's layout.
    void recordHandOver(frmClavo& w, HandOver& seen, int averageLabel, std::function<int(const HandOver&)> answer)
    {
        frmClavo::DialogStandIn() = [&w, &seen, averageLabel, answer, layout = layout](int kind, QWidget*) {
            if (kind == DialogUserName)
                modClavo.KeyboardLayoutIndex = layout;
            if (kind != DialogResults)
                return;
            ++seen.calls;
            seen.reason = modClavo.ResultsReason;
            seen.speeds = modClavo.SentenceSpeeds;
            seen.totalErrors = modClavo.TotalErrors;
            seen.totalKeystrokes = modClavo.TotalKeystrokes;
            seen.levelAverageShown = w.lblMediaLevel[static_cast<size_t>(averageLabel)]->text();
            modClavo.ResultsAnswer = answer(seen);
        };
    }

    // The keys of one character into the practice box, after KeyStepMs of clock time.
    void key(frmClavo& w, QChar c)
    {
        now += KeyStepMs;
        testutil::TypeSwissChar(w.txtInput, c, modClavo.KeyboardLayoutIndex, keymap);
    }

    // Types the sentence on screen; wrong keys are typed before the character at each index of
    // wrongAt (index 0: before the first right key, which does not count). Returns the expected
    // speed.
    float typeSentence(frmClavo& w, const QList<int>& wrongAt, int& countedErrors)
    {
        const QString text = modClavo.PracticeText;
        qint64 firstKey = -1;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QChar(10))
                continue;
            if (wrongAt.contains(i)) {
                // The capital of a small letter, else a character the sentence never expects here.
                const QChar wrong =
                    c.isLower() ? c.toUpper() : (c == QLatin1Char('#') ? QLatin1Char('%') : QLatin1Char('#'));
                key(w, wrong);
                if (firstKey >= 0)
                    ++countedErrors;
            }
            key(w, c);
            if (firstKey < 0)
                firstKey = now;
        }
        // The clock reads whole seconds: the second boundaries passed between the two keys.
        const qint64 seconds = now / 1000 - firstKey / 1000;
        return seconds == 0 ? 5.0f : static_cast<float>(text.size()) / static_cast<float>(seconds);
    }

    void pressEnter(frmClavo& w) { QTest::keyClick(w.txtInput, Qt::Key_Return); }

    qint64 now = 1'000'000;
    // The layout chosen at the start and the keymap of the window system.
    int layout = SwissGerman;
    testutil::Keymap keymap = testutil::Keymap::US;
    // Types the five sentences of a level and checks what the results window gets.
    void runLevel(frmClavo& w, const HandOver& seen, int level);
};

void PracticeRunE2E::runLevel(frmClavo& w, const HandOver& seen, int level)
{
    RunSpeeds expected{};
    int errors = 0;
    int keystrokes = 0;
    bool lineBreakSeen = false;
    for (int n = 1; n <= SentencesPerRunLevel; ++n) {
        ASSERT_TRUE(w.cmdstart->isEnabled()) << "sentence " << n;
        pressEnter(w);
        const int number = (level - 1) * SentencesPerRunLevel + n;
        ASSERT_EQ(w.SentenceNumber, number);
        ASSERT_FALSE(modClavo.PracticeText.isEmpty());
        EXPECT_EQ(w.lblFraseCorr->text(), modClavo.PracticeText);
        lineBreakSeen = lineBreakSeen || modClavo.PracticeText.contains(QStringLiteral("\r\n"));
        // Wrong keys: one before the first right key (not counted) in sentence 2, and two in the
        // middle of sentences 2 and 4.
        QList<int> wrong;
        if (n == 2)
            wrong = {0, 5};
        if (n == 4)
            wrong = {3, 7};
        expected[static_cast<size_t>(number)] = typeSentence(w, wrong, errors);
        keystrokes += modClavo.PracticeText.size() - modClavo.PracticeText.count(QChar(10));
        EXPECT_TRUE(w.judge.SentenceDone);
        EXPECT_FALSE(w.judge.EndingSentence);
        EXPECT_FLOAT_EQ(modClavo.SentenceSpeeds[static_cast<size_t>(number)], expected[static_cast<size_t>(number)]);
    }
    if (level == 3) {
        EXPECT_TRUE(lineBreakSeen);
    }
    EXPECT_EQ(errors, 3);  // the wrong key before the first right one is not counted
    // The next Enter hands the level to the results window.
    pressEnter(w);
    ASSERT_GE(seen.calls, 1);
    for (int i = (level - 1) * 5 + 1; i <= level * 5; ++i)
        EXPECT_FLOAT_EQ(seen.speeds[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << "sentence " << i;
    EXPECT_EQ(seen.totalErrors, errors);
    EXPECT_EQ(seen.totalKeystrokes, keystrokes);
    EXPECT_EQ(seen.levelAverageShown,
              QString::number(scoring::calcolaMediaLevel(expected, level, modClavo.LevelRatio)));
}

// Swiss German typed on a US keymap (AltGr reported as Alt).
TEST_F(PracticeRunE2E, FirstLevelOfBuiltInSentences)
{
    HandOver seen;
    frmClavo w;
    recordHandOver(w, seen, 0, [](const HandOver&) { return 1; });  // Termina
    w.Form_Load();
    ASSERT_EQ(modClavo.KeyboardLayoutIndex, SwissGerman);
    w.clock = SentenceClock([this] { return now; });
    ASSERT_FALSE(modClavo.ExpertMode);
    runLevel(w, seen, 1);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.reason, 1);
}

// Swiss French typed on a Swiss keymap (AltGr and dead keys reported as such).
TEST_F(PracticeRunE2E, LastLevelWithTwoLineSentences)
{
    layout = SwissFrench;
    keymap = testutil::Keymap::Swiss;
    HandOver seen;
    frmClavo w;
    // Continua after level 2, Termina after level 3.
    recordHandOver(w, seen, 2, [](const HandOver& h) { return h.reason == 2 ? 1 : 0; });
    w.Form_Load();
    ASSERT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
    w.clock = SentenceClock([this] { return now; });
    // Levels 1 and 2 counted as done: the first Enter shows level 2's results, then sentence 11.
    w.SentenceNumber = 10;
    modClavo.CurrentLevel = 2;
    runLevel(w, seen, 3);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.reason, 2);
}

}  // namespace
