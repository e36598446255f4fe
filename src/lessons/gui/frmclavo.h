#pragma once
// The tutor's main window: sentence display, typing box, on-screen keyboard panel, level and
// source options, counters and the bottom bar. Its load is the program's start-up after Main,
// its unload the program's close-down.

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "common/sentencefile.h"
#include "lessons/keystrokejudge.h"
#include "lessons/layoutswitch.h"
#include "lessons/mainwindowtexts.h"
#include "lessons/practicerun.h"
#include "lessons/scoring.h"
#include "lessons/sentencesources.h"
#include "lessons/settingsfile.h"

class QComboBox;
class QFrame;
class QPainter;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class ClsResize;
class cTooltip;
class KeyboardView;
class frmTransparency;
class KeyMapStrip;
class SourcePanel;
class TypingBox;

class frmClavo : public QWidget, public ClavoVars {
    Q_OBJECT
public:
    explicit frmClavo(QWidget* parent = nullptr);
    ~frmClavo() override;

    // The start-up sequence; shows the window, greets the user and enables Start.
    void Form_Load();
    // The close-down: settings saved, the user's layout back, every window closed, program end.
    // Runs once; closing the window calls it.
    void Form_Unload();

    // Opens the user-name dialog (1), the results window (2) or the text-file report (3) modally
    // and returns when it has closed.
    void ShowDialog(int kind);
    // The product name typed letter by letter into the display's drawing, with a click per letter.
    void PlayIntroAnimation();

    // Start button / Enter: the next sentence, or back to the welcome state.
    void cmdstart_Click();
    void optLevel_Click(int index);
    void ShowWelcome();
    void FlashBotton();
    int calcolaMediaLevel(int level) const { return scoring::calcolaMediaLevel(level); }
    // The name of the keyboard layout: always empty, nothing asks for it.
    QString KeybLayoutName() const { return {}; }

    // The window's background in modClavo.ColorTheme, with the guide lines once drawn and the
    // notebook foot shaped in its colours; again after a resize or a change of theme.
    void PaintBackground();
    // The four white lines round the notebook panel across the whole window.
    void DrawGuideLines();

    // The information window (menu icon 2); afterwards the window follows a change of language:
    // every text reloaded and the welcome shown again.
    void ShowInformation();
    // Captions and tool tips of the controls from texts.
    void ApplyControlTexts();

    // The hands window: shown by the welcome (loaded and slid in, or made visible again), hidden
    // by whatever needs the keyboard (while SkinWindowShown), unloaded with a fade by Start.
    void ShowHands();
    void HideHands();
    void UnloadHands();
    frmTransparency* HandsWindow() const;

    // Prints the keyboard as it looks now on one landscape page, after a question.
    void StampaTastiera();

    // The key typed into the practice box (already turned into the Swiss layout's character).
    void txtInput_KeyPress(QChar key);

    // Menu bar: the command of icon 0 to 7 (a left click, or called by the program).
    void lblMenu_Click(int index);
    // Every menu icon enabled or disabled; the finger-map icon stays off at the expert level.
    void EnableMenuIcons(bool on);
    // The balloon tips of the source and level options, in the language file's texts or the
    // Italian ones.
    void CreateBalloonTips(bool useLanguageFile);
    // A key released in the window (after its press reached the window).
    void Form_KeyUp(int key);
    // The Pause key: the clock stands while the box is shown; the pause is not counted.
    void PauseExercise();
    // Every start and stop of the sentence clock.
    void SetClockRunning(bool run);

    // Test seams.
    // Replaces the dialogs of ShowDialog when set (tests): kind and owner; it writes modClavo.
    // No veil is shown then, and the load skips the intro and the first run's information window
    // unless their own stand-ins are set.
    static std::function<void(int kind, QWidget* owner)>& DialogStandIn();
    // Replace the load's intro and its first-run information window (owner given) when set.
    static std::function<void()>& IntroStandIn();
    static std::function<void(QWidget* owner)>& InfoProStandIn();
    // Ends the program after the unload (default: leave every event loop).
    static std::function<void()>& EndProgram();
    // Gets the keyboard picture the printout prints (tests).
    static std::function<void(const QImage&)>& PrintoutObserver();

    bool Unloaded() const { return unloaded_; }

    // The argument text of the program's command line; given before the load.
    void setCommandLine(const QString& text) { commandLineArgument_ = text; }
    // The source options, the file list and its symbol.
    SourcePanel* sourcePanel = nullptr;

    // Controls (under their historical names).
    QWidget* picNotebook = nullptr;
    QWidget* picFondoNotebook = nullptr;
    QWidget* picDisplay = nullptr;
    QLabel* lblFraseCorr = nullptr;
    QFrame* shpIndex = nullptr;
    TypingBox* txtInput = nullptr;
    QWidget* picMessaggio = nullptr;
    QLabel* lblMessaggio = nullptr;
    QLabel* imgIconaPunteggio = nullptr;
    QWidget* picLevel = nullptr;
    std::array<QRadioButton*, 2> optLevel{};
    QWidget* picMenu = nullptr;
    std::array<QRadioButton*, sources::SourceOptionCount> optMenu{};
    QComboBox* cboListFile = nullptr;
    QWidget* picProgress = nullptr;
    QLabel* imgGradiente = nullptr;
    QWidget* picMax = nullptr;
    std::array<QLabel*, 2> imgMedia{};
    QWidget* picBottomBar = nullptr;
    std::array<QLabel*, MenuIconCount> lblMenu{};
    QLabel* lblNumFrase = nullptr;
    std::array<QLabel*, 2 * sentencefile::LevelCount> lblMediaLevel{};  // the level averages, then the level marks
    std::array<QLabel*, 2> lblNumBatt{};
    QLabel* lblSmile = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lbliconeScreen0 = nullptr;
    QFrame* shpProgressTime = nullptr;
    QPushButton* cmdstart = nullptr;
    QWidget* picKeyword = nullptr;                 // the on-screen keyboard panel
    KeyboardView* keyboardView = nullptr;          // the keyboard drawn in picKeyword
    KeyMapStrip* imgMappaTastiEsterna = nullptr;   // the key-map strip below the notebook
    QLabel* imgPremi = nullptr;                    // the blinking Enter invitation
    QTimer* Timer1 = nullptr;                      // the sentence clock, 200 ms
    QTimer* Timer2 = nullptr;                      // the Enter invitation, 400 ms
    std::array<QFrame*, MenuIconCount> shpMenu{};  // the squares behind the menu icons
    QWidget* shpEV = nullptr;                      // the hover frame over a menu icon
    std::array<QWidget*, 2> shpSmussLat{};         // the round side caps of the notebook
    QLabel* imgX = nullptr;                        // the cross over the keyboard (Caps Lock warning)
    std::unique_ptr<ClsResize> Resizer;
    std::unique_ptr<cTooltip> SourceTips;
    std::unique_ptr<cTooltip> LevelTips;

    // State shared with the judging and scoring.
    MainWindowTexts texts;
    SentenceClock clock;
    KeystrokeJudge judge{&clock};

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class RunHost;
    // The window's side of the practice run.
    std::unique_ptr<PracticeRunHost> makeRunHost();

    // The controls, panel by panel.
    void buildControls();
    void buildSentenceDisplay();
    void buildLevelAndSourceOptions();
    void buildProgressBars();
    void buildBottomBar();
    void buildStartButton();
    void buildKeyboard();
    void buildTimers();
    void LayoutMessagePanel();
    void LayoutProgressBar();
    void PaintPanels();
    void ShapeNotebookFoot();
    // The theme and the guide lines, in window coordinates.
    void paintWindowBackground(QPainter& p) const;
    // The window's background in `area` (within the window), as painted.
    QImage backgroundPart(const QRect& area) const;
    void SetLevel(int category);
    void EnableSourceOptions();
    // Takes the exercise named on the command line; false when the program ends instead.
    bool OpenCommandLineExercise(const QString& text);
    bool NextSentence();
    // The steps of Start (cmdstart_Click), in their order.
    void leaveHandsForTyping();
    bool clearForNextSentence();
    void backToWelcome();
    void showPracticeText();
    void startTyping();
    void Form_KeyPress(QKeyEvent* e, bool& swallow);
    // Menu bar and keyboard commands.
    void buildMenuBar();
    void buildCommandControls();
    void placeMenuBar();
    void setMenuSquareFilled(int index, bool filled);
    void showTypeForMe(bool visible);
    void menuMouseEvent(int index, QEvent* e);
    void RestartCommand(bool endOfText);
    void SwitchFingerMap();
    void txtInput_RightButton();
    bool menuEvent(QObject* watched, QEvent* e);
    void placeSideCaps();
    QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons);
    void applyVerdict(const KeyVerdict& v);
    void endSentence();
    void Timer1_Timer();
    void Timer2_Timer();
    // Activates the main window again when a modal window closes and none of the program is active.
    void modalWindowClosed(QObject* watched, QEvent* e);
    void SetElapsedBarWidth(int width);
    void DrawSpeedBar(int width, int kind);
    // boxLengthBeforeKey: what the typing box held before the key just typed (text-file marker).
    void ShowNextKey(const QString& ch, int position, int boxLengthBeforeKey = 0);
    // On-screen keyboard: looks, colours, frames and pictures at load; hand cursors.
    void setupKeyboard();
    void SetHandCursors();
    void ResetKeyboard();
    void setLevelMarks(int brightIndex, std::uint32_t brightColour);
    void setSentenceFont(int points);
    void play(int sound);
    // Waits while handling events; false when the window was closed meanwhile.
    bool waitMs(int ms);
    bool waitSeconds(int seconds);
    bool alive() const;
    // The steps of Form_Load, in their order.
    void sizeForScreen();
    void loadSettingsAndTexts();
    void prepareKeyboard();
    void placeNotebookAndClearRun(const QRect& screenRect);
    bool showLoadedWindow();
    void finishLoad();
    // Load steps from the intro to the user-name dialog; false when the window closed meanwhile.
    bool RunStartupDialogs();
    // The dialog of a DialogKind, modal under owner (the veil).
    void OpenDialog(int kind, QWidget* owner);
    // The text-file report window, modal under owner.
    void ShowTextFileReport(QWidget* owner);
    // Clears what the intro drew into the display.
    void ClearDisplayDrawing();
    MainWindowSettings windowSettings() const;

    // The hands shown again after the printout when they are loaded; none left at close-down.
    void ShowHandsAgain();
    void DiscardHands();

    QPointer<frmTransparency> hands_;
    QObject* handsHider_ = nullptr;
    std::unique_ptr<InProgramLayoutBackend> layoutBackend_;
    std::unique_ptr<KeyboardLayoutSwitch> layoutSwitch_;
    std::unique_ptr<PracticeRunHost> host_;
    int picMaxWidth_ = 0;
    QImage footGradient_;  // a strip of the foot's gradient, before its ends are shaped
    bool backgroundPainted_ = false;
    bool guideLines_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool judging_ = false;
    bool restartStoppedClock_ = false;  // the restart question stopped a running clock
    QList<int> keysDown_;               // keys whose press reached this window
    QString pendingKeys_;
    QString commandLineArgument_;
};
