/*
 * Drives the lesson window frmClavo as a user would: the tests build a window, run Form_Load, send
 * keys or clicks, then read its controls, its judge and the shared modClavo. Enter or a click on
 * Start begins a sentence, the text goes into txtInput, and the end of the sentence enables Start
 * again. Because modClavo outlives a window, tests that open several windows call freshState
 * before each one. Dialogs, message boxes and the pauses at a sentence's end are reached through
 * hooks that the tests set.
 */
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "lessons/builtinsentences.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowfixture.h"
#include "platform/swisskeyboard.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

// Makes runs repeatable and answers the results dialog without a person: a fixed seed settles
// which sentences are drawn, and a test picks the dialog's answer through resultsAnswer.
class FrmClavoTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        practiceRandom().Seed(2024);
        // The hook reads resultsAnswer when the dialog is asked for, so a test may change it at
        // any time before that.
        onDialog = [this](int kind) {
            if (kind == DialogResults)
                modClavo.ResultsAnswer = resultsAnswer;
        };
    }

    // Enter goes to the notebook, not to the typing box, and starts a sentence only while Start is
    // enabled.
    void pressEnter(frmClavo& w) { QTest::keyClick(w.picNotebook, Qt::Key_Return); }
    // Types the character the window expects next, as the keys of the chosen layout.
    static void typeExpected(frmClavo& w)
    {
        // ExpectedChar is read afresh on each call, so repeated calls walk through the sentence. A
        // sentence must already be running.
        testutil::TypeSwissText(w.txtInput, w.judge.ExpectedChar, modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    }

    // 0 goes on to the next level; 1 and -1 both end the program.
    int resultsAnswer = 0;
};

}  // namespace

TEST_F(FrmClavoTest, EnterStartsASentenceOnceAndTheWindowShowsIt)
{
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith(QStringLiteral("Ciao ")));
    EXPECT_TRUE(w.lblFraseCorr->text().contains(w.texts.MessageTable[MessageWelcomeStart]));
    ASSERT_TRUE(w.cmdstart->isEnabled());
    EXPECT_TRUE(w.picLevel->isVisible());
    EXPECT_TRUE(dialogs.contains(DialogUserName));

    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_FALSE(w.cmdstart->isEnabled());
    EXPECT_FALSE(w.picLevel->isVisible());
    // UsedSentences is indexed by the running sentence number, from 1, and holds the table number
    // drawn for it. The first level draws from 1 to 15.
    const int drawn = w.UsedSentences[1];
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 15);
    EXPECT_EQ(modClavo.PracticeText, BuiltInSentence(drawn));
    EXPECT_EQ(w.lblFraseCorr->text(), modClavo.PracticeText);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tastivia - Frasi interne  -  Primo livello: frase 1"));
    EXPECT_EQ(w.judge.ExpectedChar, modClavo.PracticeText.left(1));
    EXPECT_TRUE(w.txtInput->hasFocus());
    EXPECT_TRUE(w.txtInput->text().isEmpty());  // the Enter that started is not typed

    // A second Enter with Start disabled starts nothing.
    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 1);
    // An unchanged draw shows that the second Enter did not restart sentence 1 with another text
    // either.
    EXPECT_EQ(w.UsedSentences[1], drawn);
    w.close();
}

TEST_F(FrmClavoTest, TypingASentenceScoresItAndInvitesTheNext)
{
    frmClavo w;
    w.Form_Load();
    pressEnter(w);
    const QString text = modClavo.PracticeText;
    // wrong before the first right key: not counted
    testutil::TypeSwissChar(w.txtInput, QLatin1Char('z'), modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    testutil::TypeSwissText(w.txtInput, text, modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    EXPECT_TRUE(w.judge.SentenceDone);
    EXPECT_FALSE(w.judge.EndingSentence);
    EXPECT_EQ(w.txtInput->text(), text);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    // Speeds are stored under the sentence number, so the first one lands at index 1.
    EXPECT_GT(modClavo.SentenceSpeeds[1], 0.0f);
    EXPECT_EQ(modClavo.TotalErrors, 0);
    // The wrong z adds neither an error nor a keystroke. If table sentence 1 was drawn, its 47
    // characters give 47 keystrokes, not 48.
    EXPECT_EQ(modClavo.TotalKeystrokes, text.size());
    EXPECT_TRUE(w.picMessaggio->isVisible());
    EXPECT_FALSE(w.lblMessaggio->text().isEmpty());

    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 2);
    // A sentence already used in the level must not be drawn again.
    EXPECT_NE(w.UsedSentences[2], w.UsedSentences[1]);
    w.close();
}

TEST_F(FrmClavoTest, KeysAreSwallowedWhileASentenceEnds)
{
    frmClavo w;
    w.Form_Load();
    // Set by hand to hold the window in the ending phase. Start remains enabled, so it is this
    // flag that stops the Enter.
    w.judge.EndingSentence = true;
    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 0);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    w.judge.EndingSentence = false;
    pressEnter(w);
    EXPECT_EQ(w.SentenceNumber, 1);
    w.close();
}

// Start is enabled while the sentence ends, but a click on it (or on the restart icon) then starts
// nothing: the end runs on with its score panel, and the next start comes after it.
TEST_F(FrmClavoTest, StartClickedWhileTheSentenceEndsStartsNothing)
{
    frmClavo w;
    w.Form_Load();
    pressEnter(w);
    const QString text = modClavo.PracticeText;
    // Leaves the sentence one key short of its end, so that the end begins under the test's
    // control.
    testutil::TypeSwissText(w.txtInput, text.left(text.size() - 1), modClavo.KeyboardLayoutIndex,
                            testutil::Keymap::Swiss);
    int numberAtClick = -1;
    bool endingAtClick = false;
    int questions = 0;
    // Would answer Yes to a restart question; the counter shows that none is asked.
    MessageBoxStandIn() = [&questions](QMessageBox::Icon, const QString&, const QString&) {
        ++questions;
        return QMessageBox::Yes;
    };
    // The clicks come inside the end's first pause.
    WaitSecondsObserver() = [&] {
        // Only the first pause is used; later calls of the observer return here.
        if (numberAtClick >= 0)
            return;
        endingAtClick = w.judge.EndingSentence && w.cmdstart->isEnabled();
        // Set before the clicks, so that a pause reached from inside them returns at once instead
        // of clicking again.
        numberAtClick = w.SentenceNumber;
        QTest::mouseClick(w.cmdstart, Qt::LeftButton);
        w.lblMenu_Click(MenuIconRestart);
        // Read again after both clicks: still 1 if neither of them started a sentence.
        numberAtClick = w.SentenceNumber;
    };
    // The last character runs the whole ending, pauses and observer included, before this call
    // returns.
    testutil::TypeSwissText(w.txtInput, text.right(1), modClavo.KeyboardLayoutIndex, testutil::Keymap::Swiss);
    // The observer refers to local variables of this test and must not outlive them.
    WaitSecondsObserver() = nullptr;
    ASSERT_TRUE(endingAtClick);
    EXPECT_EQ(numberAtClick, 1);
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(w.ReturnToWelcome);
    EXPECT_FALSE(w.judge.EndingSentence);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    EXPECT_TRUE(w.picMessaggio->isVisible());
    // The drawn-down Enter key is the invitation to go on; the next start lifts it again.
    EXPECT_TRUE(w.keyboardView->model().isPressed(KeyEnterLower));

    QTest::mouseClick(w.cmdstart, Qt::LeftButton);
    EXPECT_EQ(w.SentenceNumber, 2);
    EXPECT_FALSE(w.picMessaggio->isVisible());
    EXPECT_FALSE(w.keyboardView->model().isPressed(KeyEnterLower));
    w.close();
}

TEST_F(FrmClavoTest, ResultsAnswersAfterTheFifthSentence)
{
    for (int a : {0, 1, -1}) {
        SCOPED_TRACE(a);
        // Each pass needs its own state and its own count of program ends, since two of the three
        // answers end the program.
        freshState();
        ends = 0;
        resultsAnswer = a;
        frmClavo w;
        w.Form_Load();
        w.SentenceNumber = 5;  // as if five sentences had been typed
        pressEnter(w);
        EXPECT_EQ(modClavo.ResultsReason, 1);
        if (a == 0) {
            // Five sentences make a level, so number 6 belongs to level 2 and is shown there as 6
            // - 5 = 1.
            EXPECT_EQ(w.SentenceNumber, 6);
            EXPECT_EQ(modClavo.CurrentLevel, 2);
            EXPECT_EQ(w.lblNumFrase->text(), QStringLiteral("1"));
            EXPECT_FALSE(w.Unloaded());
            w.close();
        } else {
            EXPECT_TRUE(w.Unloaded());
            EXPECT_EQ(ends, 1);
        }
    }
}

TEST_F(FrmClavoTest, ClosingSavesTheSettingsAndEndsTheProgram)
{
    {
        // The inner block destroys the window before the settings file is read.
        frmClavo w;
        w.Form_Load();
        w.optLevel[1]->click();  // expert
        w.close();
        EXPECT_TRUE(w.Unloaded());
    }
    EXPECT_EQ(ends, 1);
    const QString ini = QString::fromLatin1(testutil::readFile(folder.path(QStringLiteral("Tastivia.ini"))));
    // Only the category is checked with its value, as the click on the expert button set it to 1;
    // for the others it is enough that the key was written.
    for (const char* key : {"[Options]", "Ergonomic=", "Song=", "KeyMap=", "Highlight=", "SimpleKeyb=", "BackColor=",
                            "Category=1", "[Language]", "CurrentLanguage="})
        EXPECT_TRUE(ini.contains(QLatin1String(key), Qt::CaseInsensitive)) << key << "\n" << ini.toStdString();
}

TEST_F(FrmClavoTest, ExpertSwitchesTheFingerMapOffAndKeepsTheEnterInvitation)
{
    frmClavo w;
    w.Form_Load();
    KeyboardModel& kb = w.keyboardView->model();
    ASSERT_TRUE(kb.isPressed(KeyEnterLower));
    w.optLevel[1]->click();
    EXPECT_FALSE(kb.FingerMapOn);
    // With the finger map off, a key loses its finger colour and turns grey.
    EXPECT_EQ(kb.keyColour(KeyA), keyboard::KeyGrey);
    EXPECT_FALSE(w.lblMenu[MenuIconFingerMap]->isEnabled());
    // Still waiting for Enter: both parts of the key stay drawn pressed.
    EXPECT_TRUE(kb.isPressed(KeyEnterLower));
    EXPECT_TRUE(kb.isPressed(KeyEnterUpper));
    w.optLevel[0]->click();
    EXPECT_TRUE(w.lblMenu[MenuIconFingerMap]->isEnabled());
    // Going back to beginner only gives the icon back; the map stays off until it is switched on
    // again.
    EXPECT_FALSE(kb.FingerMapOn);
    w.close();
}

TEST_F(FrmClavoTest, ClosedDuringTheWelcomeRunsNothingMore)
{
    frmClavo w;
    // Form_Load handles events during the welcome, so the timer closes the window while that call
    // is still running. What follows the welcome must notice this and not enable Start.
    QTimer::singleShot(100, &w, [&w] { w.close(); });
    w.Form_Load();
    EXPECT_TRUE(w.Unloaded());
    EXPECT_FALSE(w.cmdstart->isEnabled());
    EXPECT_EQ(ends, 1);
}

TEST_F(FrmClavoTest, RestartAtTheEndOfALevelReturnsToTheWelcomeWithoutResults)
{
    frmClavo w;
    w.Form_Load();
    pressEnter(w);
    // Puts the window at the end of a level, where a start would normally open the results. The
    // speed is there only to show that the return clears it.
    w.SentenceNumber = 5;
    modClavo.SentenceSpeeds[4] = 2.0f;
    w.ReturnToWelcome = true;  // the menu's restart
    // The pending restart takes precedence over the results: the counters go back to zero and the
    // window waits at the welcome.
    w.cmdstart_Click();
    EXPECT_FALSE(dialogs.contains(DialogResults));
    EXPECT_EQ(w.SentenceNumber, 0);
    EXPECT_EQ(modClavo.SentenceSpeeds[4], 0.0f);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tastivia"));
    w.close();
}

// On a large screen the controls grow, the images only move.
TEST_F(FrmClavoTest, ImagesKeepTheirSizeOnALargeScreen)
{
    // For each screen kind the places of the six images come first and the label's comes last; the
    // comparisons below rely on that order.
    std::map<bool, std::vector<QRect>> places;
    for (bool large : {false, true}) {
        freshState();
        // Belongs between freshState and the window's construction, so that the window is laid out
        // for the chosen screen.
        modClavo.LargeScreen = large;
        frmClavo w;
        w.Form_Load();
        for (QWidget* img : std::initializer_list<QWidget*>{w.imgIconaPunteggio, w.imgMedia[0], w.imgMedia[1],
                                                            w.imgPremi, w.imgX, w.imgMappaTastiEsterna})
            places[large].push_back(img->geometry());
        places[large].push_back(w.lblSmile->geometry());
        w.close();
    }
    const std::vector<QRect>& small = places[false];
    const std::vector<QRect>& large = places[true];
    // Stops one short of the end to leave out the label, which is meant to grow.
    for (std::size_t i = 0; i + 1 < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(large[i].size(), small[i].size());
    }
    EXPECT_EQ(small[0].size(), QSize(32, 32));
    EXPECT_EQ(small[1].size(), QSize(32, 32));
    EXPECT_NE(large[0].topLeft(), small[0].topLeft());
    // A label grows.
    EXPECT_GT(large.back().width(), small.back().width());
}

// The error-ratio symbol fills its box, on both screens.
TEST_F(FrmClavoTest, ErrorRatioSymbolIsDrawnAtTheSizeOfItsBox)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        freshState();
        modClavo.LargeScreen = large;
        frmClavo w;
        w.Form_Load();
        pressEnter(w);
        // One right key is enough to make the ratio symbol appear.
        typeExpected(w);
        ASSERT_EQ(modClavo.TotalKeystrokes, 1);
        const QImage img = w.lblSmile->grab().toImage();
        const QColor back = w.lblSmile->palette().color(QPalette::Window);
        // Grows pixel by pixel into the smallest rectangle around everything that stands out from
        // the background. It starts empty, and uniting with an empty rectangle gives the other
        // one.
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Sums the differences of the three channels, so faint edge pixels do not count:
                // 30 in each gives 90 and is ignored, 40 in each gives 120 and counts.
                if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                        std::abs(c.blue() - back.blue()) >
                    96)
                    ink |= QRect(x, y, 1, 1);
            }
        const QSize box = w.lblSmile->size();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(QPoint(0, 0), box).contains(ink));
        // As high or as wide as the box, less a pixel or two at each side.
        EXPECT_TRUE(ink.height() >= box.height() - 4 || ink.width() >= box.width() - 4)
            << ink.width() << "x" << ink.height() << " in " << box.width() << "x" << box.height();
        // Keeps a symbol that is as wide as the box but very flat from passing.
        EXPECT_GE(ink.height(), box.height() / 2);
        w.close();
    }
}

// The typing marker under the typed text: solid blue for a beginner, solid red for an expert.
TEST_F(FrmClavoTest, TypingMarkerIsSolidInTheLevelsColour)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        freshState();
        frmClavo w;
        w.Form_Load();
        w.optLevel[std::size_t(level)]->click();
        // The colour below depends on the mode, so the test stops if the click did not switch it.
        ASSERT_EQ(modClavo.ExpertMode, level == 1);
        pressEnter(w);
        // The marker has a width only once something has been typed.
        typeExpected(w);
        typeExpected(w);
        ASSERT_GT(w.shpIndex->width(), 0);
        const QImage marker = w.shpIndex->grab().toImage();
        const QColor expected = level == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
        // The centre is read because the edges might be blended with the background.
        EXPECT_EQ(marker.pixelColor(marker.width() / 2, marker.height() / 2), expected);
        // On the screen, beside the letters of the typed text.
        const QImage display = w.picDisplay->grab().toImage();
        // Read from a picture of the whole display, so a marker covered by another control would
        // fail here although it passed alone.
        EXPECT_EQ(display.pixelColor(w.shpIndex->geometry().bottomLeft()), expected);
        w.close();
    }
}

TEST_F(FrmClavoTest, EveryBuiltInLineFitsTheSentenceDisplay)
{
    for (bool large : {false, true}) {
        freshState();
        modClavo.LargeScreen = large;
        frmClavo w;
        w.Form_Load();
        pressEnter(w);  // sentence mode: the display's width and font
        // Uses the label's own font, which depends on the screen kind. The lines of a two-line
        // sentence are measured one by one, as each has to fit by itself.
        const QFontMetrics fm(w.lblFraseCorr->font());
        for (int n = 1; n <= BuiltInSentenceCount; ++n)
            for (const QString& line : BuiltInSentence(n).split(QStringLiteral("\r\n")))
                EXPECT_LE(fm.horizontalAdvance(line), w.lblFraseCorr->width())
                    << "large " << large << " sentence " << n;
        w.close();
    }
}

TEST_F(FrmClavoTest, TheChosenLayoutReachesTheTypingBox)
{
    // The key that types ü on the Swiss German layout types è on the Swiss French one.
    BuildKeyTable(SwissGerman);
    // Goes from character to table entry to physical key to native key code. The code is found
    // once, under the German layout, and then sent under both.
    const int key = modClavo.KeyIndex[std::size_t(FindKeyEntry(QChar(0xFC)))];
    const auto code = swisskbd::nativeCodeOfKey(key);

    for (const int layout : {SwissGerman, SwissFrench}) {
        SCOPED_TRACE(layout);
        freshState();
        frmClavo w;
        // Right after the switch to the chosen layout: both Enter parts drawn pressed.
        bool enterPressedAfterSwitch = false;
        // Plays the part of a user who picks the layout in the user-name dialog, which opens
        // during Form_Load.
        frmClavo::DialogStandIn() = [&w, &enterPressedAfterSwitch, layout](int kind, QWidget*) {
            if (kind != DialogUserName)
                return;
            modClavo.KeyboardLayoutIndex = layout;
            // Queued instead of checked at once, because the window takes up the layout only after
            // the dialog has returned.
            QTimer::singleShot(0, &w, [&w, &enterPressedAfterSwitch] {
                const KeyboardModel& kb = w.keyboardView->model();
                enterPressedAfterSwitch = kb.isPressed(KeyEnterLower) && kb.isPressed(KeyEnterUpper);
            });
        };
        w.Form_Load();
        if (layout == SwissFrench) {
            EXPECT_TRUE(enterPressedAfterSwitch);
        }
        QString typed;
        QObject::connect(w.txtInput, &TypingBox::keyTyped, [&typed](QChar c) { typed += c; });
        // Carries neither a key value nor a text, just the native code, so the typing box has to
        // work out the character from the key's position and the chosen layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, code, 0, 0);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, code, 0, 0);
        QApplication::sendEvent(w.txtInput, &press);
        QApplication::sendEvent(w.txtInput, &release);
        // 0xE8 is è and 0xFC is ü.
        EXPECT_EQ(typed, QString(QChar(layout == SwissFrench ? 0xE8 : 0xFC)));
    }
}

// With a language file every listed control text comes from it, the counters', the error
// symbol's, the sentence number's and the level averages' tool tips included.
TEST_F(FrmClavoTest, ControlTextsComeFromTheLanguageFile)
{
    // The folder, the language file and the setting naming it must exist before Form_Load, which
    // reads them. CurrentLanguage is the file's name without its extension.
    QDir().mkpath(folder.path(QStringLiteral("Lang")));
    testutil::writeFile(folder.path(QStringLiteral("Lang/Deutsch.lng")),
                        "[Strings]\r\n0027=Anfaenger\r\n0035=Beenden\r\n0042=richtig\r\n0043=falsch\r\n"
                        "0044=Satz\r\n0045=Stufe 1\r\n0046=Stufe 2\r\n0047=Stufe 3\r\n0208=Fehlerquote\r\n"
                        "0151=Doppelklick\r\n");
    testutil::writeFile(folder.path(QStringLiteral("Tastivia.ini")), "[Language]\r\nCurrentLanguage=Deutsch\r\n");
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(modClavo.UseLanguageFile);
    // All these tips but the last come from the strings written above; "NUOVO" is not among them,
    // so that icon's tip does not depend on the file.
    const std::pair<QWidget*, const char*> tips[] = {
        {w.lblNumBatt[0], "richtig"},    {w.lblNumBatt[1], "falsch"},          {w.lblNumFrase, "Satz"},
        {w.lblMediaLevel[0], "Stufe 1"}, {w.lblMediaLevel[1], "Stufe 2"},      {w.lblMediaLevel[2], "Stufe 3"},
        {w.lblSmile, "Fehlerquote"},     {w.lblMenu[MenuIconExit], "Beenden"}, {w.lblMenu[MenuIconTypeForMe], "NUOVO"},
    };
    for (const auto& [control, tip] : tips)
        EXPECT_EQ(control->toolTip(), QString::fromLatin1(tip)) << tip;
    EXPECT_EQ(w.optLevel[0]->text(), QStringLiteral("Anfaenger"));
    w.close();
}
