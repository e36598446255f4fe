#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui/ctooltip.h"
#include "common/gui/helpwindow.h"
#include "common/gui/messagebox.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/practicerun.h"
#include "support/sentencefiles.h"
#include "support/soundrecorder.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

// X key codes of the keys the window handles itself.
constexpr int XEsc = 9;
constexpr int XCapsLock = 66;
constexpr int XF1 = 67;
constexpr int XLeft = 113;
constexpr int XPause = 127;

class MenuBarTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        testutil::writeFile(folder.path("Tastivia.html"), "<html><body>Guida</body></html>");
        practiceRandom().Seed(11);
        soundDispatcher().setPlayer(&player);
        SetKeyStateBackend(&keys);
    }
    void TearDown() override
    {
        if (HelpWindow* h = currentHelpWindow())
            delete h;
        MainWindowFixture::TearDown();
    }

    static void key(QWidget* target, QEvent::Type type, int qtKey, int nativeCode)
    {
        QKeyEvent e(type, qtKey, Qt::NoModifier, quint32(nativeCode), 0, 0);
        QApplication::sendEvent(target, &e);
    }
    static void keyClick(QWidget* target, int qtKey, int nativeCode)
    {
        key(target, QEvent::KeyPress, qtKey, nativeCode);
        key(target, QEvent::KeyRelease, qtKey, nativeCode);
    }
    static void click(QWidget* w)
    {
        QTest::mouseMove(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void pressEnter(frmClavo& w) { QTest::keyClick(w.picNotebook, Qt::Key_Return); }
    static void type(frmClavo& w, const QString& text)
    {
        testutil::TypeSwissText(w.txtInput, text, modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    }
    static bool filled(QFrame* square) { return square->property("filled").toBool(); }

    testutil::RecordingPlayer player;
    TrackedKeyState keys;
};

// Answers the message box that shows next with a click on one of its buttons, as a user does, and
// keeps its icon.
class BoxAnswer {
public:
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer_.stop();
            icon = box->icon();
            if (QAbstractButton* b = box->button(button))
                QTest::mouseClick(b, Qt::LeftButton);
            else
                box->reject();
        });
        timer_.start();
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    QTimer timer_;
};

// The colour of a key's face, away from its legends.
QColor keyFace(frmClavo& w, int key)
{
    const QRect r = w.keyboardView->model().keyRect(key);
    return w.keyboardView->grab().toImage().pixelColor(r.right() - 8, r.center().y());
}

}  // namespace

TEST_F(MenuBarTest, IconsDeadDuringTheLoadThenEachTogglesByClick)
{
    frmClavo w;
    // Whether the close icon shows its red.
    const auto red = [&w] {
        const QImage image = w.lblMenu[MenuIconExit]->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.red() > 150 && c.green() < 60 && c.blue() < 60)
                    return true;
        return false;
    };
    // The user-name dialog comes during the load: the icons take no click then, and the close icon
    // is grey like the others.
    bool soundDuringLoad = true;
    bool redDuringLoad = true;
    onDialog = [&](int kind) {
        if (kind == DialogUserName) {
            EXPECT_FALSE(w.lblMenu[MenuIconSound]->isEnabled());
            click(w.lblMenu[MenuIconSound]);
            soundDuringLoad = modClavo.SoundOn;
            redDuringLoad = red();
        }
    };
    w.Form_Load();
    onDialog = nullptr;
    EXPECT_TRUE(soundDuringLoad);
    EXPECT_FALSE(redDuringLoad);
    for (QLabel* l : w.lblMenu)
        EXPECT_TRUE(l->isEnabled());
    EXPECT_TRUE(red());

    // Sounds: off and on again, the click sound after both switches.
    ASSERT_TRUE(modClavo.SoundOn);
    ASSERT_TRUE(filled(w.shpMenu[MenuIconSound]));
    player.played.clear();
    click(w.lblMenu[MenuIconSound]);
    EXPECT_FALSE(modClavo.SoundOn);
    EXPECT_FALSE(filled(w.shpMenu[MenuIconSound]));
    click(w.lblMenu[MenuIconSound]);
    EXPECT_TRUE(modClavo.SoundOn);
    EXPECT_TRUE(filled(w.shpMenu[MenuIconSound]));
    EXPECT_EQ(player.played, (QList<int>{SoundClick, SoundClick}));

    // Finger map: the keys grey, then in their finger colours again.
    const int keyA = 30;
    const QColor coloured = keyFace(w, keyA);
    click(w.lblMenu[MenuIconFingerMap]);
    EXPECT_FALSE(w.keyboardView->model().FingerMapOn);
    EXPECT_FALSE(filled(w.shpMenu[MenuIconFingerMap]));
    const QColor grey = keyFace(w, keyA);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_NE(grey, coloured);
    EXPECT_TRUE(w.keyboardView->model().isPressed(KeyEnterLower));  // the Enter invitation drawn again
    click(w.lblMenu[MenuIconFingerMap]);
    EXPECT_TRUE(w.keyboardView->model().FingerMapOn);
    EXPECT_EQ(keyFace(w, keyA), coloured);

    // Highlighting, during a sentence: the frames go and come back with the next key; a wrong key
    // is marked on the keyboard only while it is on.
    pressEnter(w);
    ASSERT_TRUE(w.keyboardView->model().frame(0).visible);
    const QString wrong = w.judge.ExpectedChar.compare(QStringLiteral("q"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("w")
                              : QStringLiteral("q");
    click(w.lblMenu[MenuIconHighlight]);
    EXPECT_FALSE(w.keyboardView->model().HighlightKeys);
    EXPECT_FALSE(w.keyboardView->model().frame(0).visible);
    type(w, wrong);
    EXPECT_FALSE(w.keyboardView->model().keyErrorVisible());
    click(w.lblMenu[MenuIconHighlight]);
    EXPECT_TRUE(w.keyboardView->model().frame(0).visible);
    type(w, wrong);
    EXPECT_TRUE(w.keyboardView->model().keyErrorVisible());

    // Type for me: the expected character is typed as if by the user (the icon shows for a
    // character the keyboard lacks).
    const QString first = w.judge.ExpectedChar;
    w.lblMenu[MenuIconTypeForMe]->show();
    click(w.lblMenu[MenuIconTypeForMe]);
    EXPECT_FALSE(w.lblMenu[MenuIconTypeForMe]->isVisible());
    EXPECT_FALSE(w.shpMenu[MenuIconTypeForMe]->isVisible());
    EXPECT_EQ(w.txtInput->text(), first);
    w.close();
}

TEST_F(MenuBarTest, HighlightingOffAndOnAtTheWelcomeOffersNothingToType)
{
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(w.judge.ExpectedChar.isEmpty());
    ASSERT_TRUE(w.keyboardView->model().HighlightKeys);
    for (int i = 0; i < 2; ++i)
        click(w.lblMenu[MenuIconHighlight]);
    EXPECT_TRUE(w.keyboardView->model().HighlightKeys);
    EXPECT_FALSE(w.lblMenu[MenuIconTypeForMe]->isVisible());
    EXPECT_FALSE(w.shpMenu[MenuIconTypeForMe]->isVisible());
    EXPECT_FALSE(w.keyboardView->model().frame(0).visible);
    // The Enter invitation stays as it was.
    EXPECT_TRUE(w.keyboardView->model().isPressed(KeyEnterLower));
    w.close();
}

TEST_F(MenuBarTest, ThemeIconPaintsTheNextThemeAndTheSideCaps)
{
    frmClavo w;
    w.Form_Load();
    const QRect nb = w.picNotebook->geometry();
    const int midY = (nb.top() + nb.top() + nb.height()) / 2;
    const auto besideLeft = [&] { return w.grab().toImage().pixelColor(nb.left() - 1, midY); };
    const auto capColour = [&](int i) { return w.shpSmussLat[std::size_t(i)]->palette().color(QPalette::Window); };
    EXPECT_EQ(capColour(0), besideLeft());

    for (int stored : {10, 12}) {
        modClavo.ColorTheme = stored;
        click(w.lblMenu[MenuIconTheme]);
        EXPECT_EQ(modClavo.ColorTheme, 0) << stored;
        const QColor before = besideLeft();
        click(w.lblMenu[MenuIconTheme]);
        EXPECT_EQ(modClavo.ColorTheme, 1);
        EXPECT_NE(besideLeft(), before);
        EXPECT_EQ(capColour(0), besideLeft());
        EXPECT_EQ(capColour(1), w.grab().toImage().pixelColor(nb.left() + nb.width() + 1, midY));
    }
    w.close();
}

TEST_F(MenuBarTest, CloseIconEndsTheProgram)
{
    frmClavo w;
    w.Form_Load();
    click(w.lblMenu[MenuIconExit]);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.Unloaded());
}

TEST_F(MenuBarTest, RestartQuestionDuringASentence)
{
    frmClavo w;
    w.Form_Load();
    pressEnter(w);
    type(w, modClavo.PracticeText.left(2));
    ASSERT_TRUE(w.Timer1->isActive());

    // No: the sentence goes on with its clock; the clock stood during the question.
    bool clockDuringQuestion = true;
    onMessage = [&] { clockDuringQuestion = w.Timer1->isActive(); };
    answers = {QMessageBox::No};
    click(w.lblMenu[MenuIconRestart]);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageRestartQuestion]);
    EXPECT_FALSE(clockDuringQuestion);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.txtInput->text(), modClavo.PracticeText.left(2));
    EXPECT_EQ(ends, 0);

    // Yes: the user-name dialog again (where the user takes the Swiss French layout), then the
    // welcome on that layout.
    answers = {QMessageBox::Yes};
    onDialog = [](int kind) {
        if (kind == DialogUserName)
            modClavo.KeyboardLayoutIndex = SwissFrench;
    };
    click(w.lblMenu[MenuIconRestart]);
    EXPECT_EQ(dialogs.count(DialogUserName), 2);
    EXPECT_EQ(w.keyboardView->model().legendLayout(), SwissFrench);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.cmdstart->isEnabled());
    EXPECT_TRUE(w.picLevel->isVisible());
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith(w.texts.MessageTable[MessageHello]));
    EXPECT_EQ(ends, 0);
    w.close();
}

TEST_F(MenuBarTest, RestartDuringATextFileResumesAndItsEndOffersANewStart)
{
    QDir().mkpath(folder.path("Esercizi"));
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "ab c");
    frmClavo w;
    w.Form_Load();
    QTest::mouseClick(w.optMenu[3], Qt::LeftButton, {}, QPoint(6, w.optMenu[3]->height() / 2));
    pressEnter(w);
    ASSERT_TRUE(modClavo.TextFileExercise) << w.optMenu[3]->isEnabled() << w.cboListFile->count();
    type(w, QStringLiteral("a"));
    ASSERT_TRUE(w.Timer1->isActive());

    // No in the middle keeps the work and the clock.
    answers = {QMessageBox::No};
    click(w.lblMenu[MenuIconRestart]);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageRestartQuestion]);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(modClavo.TextFileExercise);
    EXPECT_TRUE(w.Timer1->isActive());

    // At the end of the text, No ends the program.
    answers = {QMessageBox::No};
    type(w, QStringLiteral("b c"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends != 0; }, testutil::HangLimitMs));
    EXPECT_EQ(dialogs.count(DialogTextReport), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, messages[0].text);  // the restart question again
    EXPECT_EQ(ends, 1);
}

TEST_F(MenuBarTest, CommandLineExerciseRefusesTheRestart)
{
    QDir().mkpath(folder.path("Esercizi"));
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "ab c");
    frmClavo w;
    w.setCommandLine(QStringLiteral("/breve.txt"));
    w.Form_Load();
    messages.clear();
    click(w.lblMenu[MenuIconRestart]);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageButtonUnavailable]);
    EXPECT_EQ(dialogs.count(DialogUserName), 1);
    w.close();
}

TEST_F(MenuBarTest, EscCapsLockF1ArrowsAndRightClick)
{
    frmClavo w;
    w.Form_Load();
    pressEnter(w);
    type(w, modClavo.PracticeText.left(1));

    // A release without its press (the Esc that closed a box) asks nothing.
    key(w.txtInput, QEvent::KeyRelease, Qt::Key_Escape, XEsc);
    EXPECT_TRUE(messages.empty());

    // Esc answered No: the exercise and its clock as they were.
    answers = {QMessageBox::No};
    keyClick(w.txtInput, Qt::Key_Escape, XEsc);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              w.texts.MessageTable[MessageCloseQuestion] + QLatin1Char('\n') + w.texts.MessageTable[MessageCloseNote]);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(ends, 0);

    // Caps Lock switched on: the warning with the cross over the keyboard, then unlocked.
    messages.clear();
    bool crossShown = false;
    onMessage = [&] { crossShown = w.imgX->isVisible(); };
    keys.setCapsLockLocked(true);
    keyClick(w.txtInput, Qt::Key_CapsLock, XCapsLock);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].title, w.texts.WarningTitle);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageCapsLockOn]);
    EXPECT_TRUE(crossShown);
    EXPECT_FALSE(w.imgX->isVisible());
    EXPECT_FALSE(keys.capsLockLocked());
    // Switched off: nothing.
    keyClick(w.txtInput, Qt::Key_CapsLock, XCapsLock);
    EXPECT_EQ(messages.size(), 1u);
    onMessage = nullptr;

    // F1 opens the help at its start; the focus comes back to the box.
    keyClick(w.txtInput, Qt::Key_F1, XF1);
    ASSERT_NE(currentHelpWindow(), nullptr);
    EXPECT_TRUE(currentHelpWindow()->isVisible());
    delete currentHelpWindow();

    // Arrows never move the caret; a right click warns and leaves the caret at the end.
    keyClick(w.txtInput, Qt::Key_Left, XLeft);
    EXPECT_EQ(w.txtInput->cursorPosition(), w.txtInput->text().size());
    messages.clear();
    QTest::mouseClick(w.txtInput, Qt::RightButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageRightButton]);
    EXPECT_EQ(w.txtInput->cursorPosition(), w.txtInput->text().size());

    // Esc answered Yes ends the program.
    answers = {QMessageBox::Yes};
    keyClick(w.txtInput, Qt::Key_Escape, XEsc);
    EXPECT_EQ(ends, 1);
}

TEST_F(MenuBarTest, PauseStopsTheClockWhichGoesOnFromWhereItStood)
{
    qint64 now = 1'000'000;
    frmClavo w;
    w.clock = SentenceClock([&now] { return now; });
    w.Form_Load();
    pressEnter(w);
    // Pause before the first right key: no clock, nothing.
    keyClick(w.txtInput, Qt::Key_Pause, XPause);
    EXPECT_TRUE(messages.empty());

    type(w, modClavo.PracticeText.left(1));
    ASSERT_TRUE(w.Timer1->isActive());
    now += 5000;
    bool clockDuringPause = true;
    onMessage = [&] {
        clockDuringPause = w.Timer1->isActive();
        now += 60000;  // the box stays a minute
    };
    keyClick(w.txtInput, Qt::Key_Pause, XPause);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessagePressOk]);
    EXPECT_FALSE(clockDuringPause);
    EXPECT_TRUE(w.Timer1->isActive());
    // Two seconds later the clock shows the five before the pause and these two, not the minute
    // of the pause.
    now += 2000;
    QTRY_COMPARE_WITH_TIMEOUT(w.lblTime->text(), QStringLiteral("00:07"), testutil::HangLimitMs);
    w.close();
}

// Every message box that can come up while a sentence or a text is typed leaves the keys to the
// typing box: the key typed after it, sent where the keyboard's keys go, is judged. The real boxes,
// answered by a click.
TEST_F(MenuBarTest, KeyAfterEveryBoxDuringTypingIsJudged)
{
    MessageBoxStandIn() = nullptr;
    QFile::remove(folder.path("Tastivia.html"));  // F1 then tells that the help is missing
    QDir().mkpath(folder.path("Esercizi"));
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "abcdefghijkl");
    // The keys go to the widget with the focus.
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto typeNext = [&focus](frmClavo& w) {
        ASSERT_NE(focus(), nullptr);
        testutil::TypeSwissChar(focus(), w.judge.ExpectedChar.at(0), modClavo.KeyboardLayoutIndex,
                                testutil::Keymap::US);
    };
    struct Case {
        const char* name;
        bool commandLine;  // the text file given on the command line, else the built-in sentences
        std::function<void(frmClavo&)> raise;
        QMessageBox::StandardButton answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"restart refused to a command-line exercise", true, [](frmClavo& w) { click(w.lblMenu[MenuIconRestart]); },
         QMessageBox::Ok, QMessageBox::Information},
        {"restart answered No", false, [](frmClavo& w) { click(w.lblMenu[MenuIconRestart]); }, QMessageBox::No,
         QMessageBox::Question},
        {"pause", false, [&](frmClavo&) { keyClick(focus(), Qt::Key_Pause, XPause); }, QMessageBox::Ok,
         QMessageBox::Information},
        {"Esc answered No", false, [&](frmClavo&) { keyClick(focus(), Qt::Key_Escape, XEsc); }, QMessageBox::No,
         QMessageBox::Question},
        {"Caps Lock", false,
         [&](frmClavo&) {
             keys.setCapsLockLocked(true);
             keyClick(focus(), Qt::Key_CapsLock, XCapsLock);
         },
         QMessageBox::Ok, QMessageBox::Warning},
        {"right button", false, [](frmClavo& w) { QTest::mouseClick(w.txtInput, Qt::RightButton); }, QMessageBox::Ok,
         QMessageBox::Warning},
        {"F1 without the help file", false, [&](frmClavo&) { keyClick(focus(), Qt::Key_F1, XF1); }, QMessageBox::Ok,
         QMessageBox::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshState();
        practiceRandom().Seed(11);
        frmClavo w;
        if (c.commandLine)
            w.setCommandLine(QStringLiteral("/breve.txt"));
        w.Form_Load();
        pressEnter(w);
        typeNext(w);
        ASSERT_TRUE(w.Timer1->isActive());

        BoxAnswer box(c.answer);
        c.raise(w);
        EXPECT_EQ(box.icon, c.icon);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &w, testutil::HangLimitMs);
        const int hits = modClavo.TotalKeystrokes;
        const int errors = modClavo.TotalErrors;
        typeNext(w);
        EXPECT_EQ(modClavo.TotalKeystrokes, hits + 1);
        EXPECT_EQ(modClavo.TotalErrors, errors);
        EXPECT_EQ(ends, 0);
        w.close();
        ends = 0;
    }
}

// A click on an icon that only switches something leaves the keys to the typing box too: before
// the sentence's first key (the clock not yet running) as after it, with every kind of source.
TEST_F(MenuBarTest, KeyAfterEverySwitchIconDuringTypingIsJudged)
{
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(sentencefiles::WriteSentence(makeFolder("Lezionaria") + "/L01 Prima.qzk", 1, n,
                                                 QStringLiteral("asdf jkl"), QString()));
    testutil::writeFile(makeFolder("Esercizi") + "/breve.txt", "abcdefghijkl");
    struct Case {
        const char* name;
        int source;
        bool afterFirstKey;
    };
    const Case cases[] = {
        {"built-in sentences, after the first key", sources::SourceBuiltIn, true},
        {"built-in sentences, before the first key", sources::SourceBuiltIn, false},
        {"course, before the first key", sources::SourceCourse, false},
        {"text file, before the first key", sources::SourceTextFiles, false},
    };
    for (const Case& c : cases) {
        for (const int icon : {MenuIconSound, MenuIconFingerMap, MenuIconHighlight, MenuIconTheme}) {
            SCOPED_TRACE(testing::Message() << c.name << ", icon " << icon);
            freshState();
            practiceRandom().Seed(11);
            frmClavo w;
            w.Form_Load();
            QRadioButton* option = w.optMenu[std::size_t(c.source)];
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            ASSERT_TRUE(option->isChecked());
            pressEnter(w);
            ASSERT_EQ(modClavo.TextFileExercise, c.source == sources::SourceTextFiles);
            const auto typeNext = [&w] {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                testutil::TypeSwissChar(QApplication::focusWidget(), w.judge.ExpectedChar.at(0),
                                        modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
            };
            if (c.afterFirstKey)
                typeNext();
            ASSERT_EQ(w.Timer1->isActive(), c.afterFirstKey);

            click(w.lblMenu[std::size_t(icon)]);
            const int hits = modClavo.TotalKeystrokes;
            const int errors = modClavo.TotalErrors;
            typeNext();
            EXPECT_EQ(modClavo.TotalKeystrokes, hits + 1);
            EXPECT_EQ(modClavo.TotalErrors, errors);
            EXPECT_TRUE(w.Timer1->isActive());
            w.close();
        }
    }
}

TEST_F(MenuBarTest, HoverFrameFollowsTheMouse)
{
    frmClavo w;
    w.Form_Load();
    ASSERT_FALSE(w.shpEV->isVisible());
    QTest::mouseMove(w.lblMenu[MenuIconInfo], QPoint(5, 5));
    QTest::mouseMove(w.lblMenu[MenuIconInfo], QPoint(6, 6));
    ASSERT_TRUE(w.shpEV->isVisible());
    EXPECT_EQ(w.shpEV->pos(), w.shpMenu[MenuIconInfo]->pos() + QPoint(1, 1));

    // Drawn over the icon's square, inverted while the button is held.
    const QPoint edge = w.shpEV->geometry().topLeft() + QPoint(0, w.shpEV->height() / 2);
    const auto pixel = [&] { return w.picBottomBar->grab().toImage().pixelColor(edge); };
    const QColor hovered = pixel();
    w.shpEV->hide();
    const QColor plain = pixel();
    w.shpEV->show();
    EXPECT_NE(hovered, plain);
    QTest::mousePress(w.lblMenu[MenuIconInfo], Qt::LeftButton, {}, QPoint(6, 6));
    const QColor held = pixel();
    EXPECT_NE(held, hovered);
    EXPECT_EQ(held, QColor(255 - plain.red(), 255 - plain.green(), 255 - plain.blue()));
    // Released outside the icon: no command.
    QTest::mouseRelease(w.lblMenu[MenuIconInfo], Qt::LeftButton, {}, QPoint(-20, 6));
    EXPECT_EQ(pixel(), hovered);

    QTest::mouseMove(w.picDisplay, QPoint(300, 175));
    EXPECT_FALSE(w.shpEV->isVisible());
    w.close();
}

TEST_F(MenuBarTest, BalloonOverTheExercisesOption)
{
    frmClavo w;
    w.Form_Load();
    const auto balloons = [] {
        QList<BalloonTip*> shown;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<BalloonTip*>(t); b && b->isVisible())
                shown << b;
        return shown;
    };
    const auto hover = [&](QWidget* target) {
        QTest::mouseMove(w.picDisplay, QPoint(2, 2));
        QElapsedTimer sinceMove;
        sinceMove.start();
        QTest::mouseMove(target, QPoint(10, 5));
        QCoreApplication::processEvents();
        // Not before its delay (when the check itself came before it, on a busy machine too).
        const bool beforeDelay = sinceMove.elapsed() < w.SourceTips->DelayTime();
        if (beforeDelay) {
            EXPECT_TRUE(balloons().isEmpty());
        }
        // Then shown by its timer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !balloons().isEmpty(); }, testutil::HangLimitMs));
    };

    hover(w.optMenu[2]);
    QList<BalloonTip*> shown = balloons();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->title(), QStringLiteral("Esercitazioni e corsi"));
    EXPECT_EQ(shown[0]->text(), QStringLiteral("Consente di esercitarsi utilizzando degli esercizi personalizzati"));
    EXPECT_TRUE(shown[0]->screen()->geometry().contains(shown[0]->geometry()))
        << shown[0]->screen()->geometry().width() << " " << shown[0]->geometry().x() << "," << shown[0]->geometry().y()
        << " " << shown[0]->geometry().width() << "x" << shown[0]->geometry().height();

    // Leaving hides it; new groups replace the old ones.
    QTest::mouseMove(w.picDisplay, QPoint(2, 2));
    EXPECT_TRUE(balloons().isEmpty());
    w.CreateBalloonTips(false);
    hover(w.optMenu[3]);
    shown = balloons();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->text(), QStringLiteral("Consente di esercitarsi utilizzando dei comuni file di testo"));
    w.close();
}

TEST_F(MenuBarTest, ProgressBarAndBestTimeMarkOnBothScreens)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        freshState();
        modClavo.LargeScreen = large;
        frmClavo w;
        w.Form_Load();
        w.SentenceNumber = 10;  // the third level's red mark is drawn at its first sentence
        pressEnter(w);
        ASSERT_EQ(modClavo.CurrentLevel, 3);
        const int full = large ? 390 : 300;
        EXPECT_EQ(w.picProgress->width(), full);
        EXPECT_EQ(w.picProgress->x(), (w.picDisplay->width() - full) / 2);
        // The red mark is as wide as asked, like the green and yellow ones.
        EXPECT_EQ(w.picMax->width(), full);
        EXPECT_EQ(w.picMax->height(), 7);
        EXPECT_EQ(w.picMax->y(), w.picProgress->y() - w.picProgress->height());
        EXPECT_EQ(w.picMax->grab().toImage().pixelColor(full - 1, 0), QColor(255, 0, 0));
        w.close();
    }
}

TEST_F(MenuBarTest, ExpertLevelKeepsTheFingerMapIconOff)
{
    testutil::writeFile(folder.path("Tastivia.ini"), "[Options]\r\nCategory=1\r\nKeyMap=1\r\n");
    frmClavo w;
    w.Form_Load();
    ASSERT_TRUE(w.optLevel[1]->isChecked());
    EXPECT_FALSE(w.keyboardView->model().FingerMapOn);
    EXPECT_FALSE(w.lblMenu[MenuIconFingerMap]->isEnabled());
    EXPECT_TRUE(w.lblMenu[MenuIconSound]->isEnabled());
    const QColor face = keyFace(w, 30);
    EXPECT_EQ(face.red(), face.blue());
    click(w.lblMenu[MenuIconFingerMap]);
    EXPECT_FALSE(w.keyboardView->model().FingerMapOn);

    // Back to the beginner level: the icon works again.
    QTest::mouseClick(w.optLevel[0], Qt::LeftButton, {}, QPoint(6, w.optLevel[0]->height() / 2));
    EXPECT_TRUE(w.lblMenu[MenuIconFingerMap]->isEnabled());
    click(w.lblMenu[MenuIconFingerMap]);
    EXPECT_TRUE(w.keyboardView->model().FingerMapOn);
    EXPECT_NE(keyFace(w, 30), face);
    w.close();
}
