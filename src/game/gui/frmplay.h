#pragma once
// The game and training window: a full-screen frameless dialog over the main window's screen
// with the play area, the mode panel and the bottom bar. It shows the state of a PlaySession and
// turns its widgets' events and timers into the session's steps.

#include <QDialog>
#include <array>
#include <memory>

#include "game/playlayout.h"
#include "game/playsession.h"
#include "game/playtexts.h"
#include "platform/gui/swisskeyinput.h"

class ClockBox;
class OutlinedLabel;
class PlayArea;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

class FrmPlay : public QDialog {
    Q_OBJECT
public:
    // now: the steady clock in milliseconds (empty: the system's); seed: the random draws'
    // seed (0: from the clock).
    explicit FrmPlay(QWidget* owner, play::PlaySession::NowFunction now = {}, std::uint32_t seed = 0);
    ~FrmPlay() override;

    play::PlaySession& session() { return *session_; }
    const play::PlayLayout& layout() const { return layout_; }
    const play::PlayTexts& texts() const { return texts_; }

    // Handlers.
    void optDifficulty_Click(int index);
    void cmdStart_Click();
    void cmdNuovo_Click();
    void cmdExit_Click();
    void HandleTypedKey(QChar ch);
    void timerLetters_Timer();
    void timerScore_Timer();
    // Goes on with the running wait (slide, pause or blink) when its time has come.
    void WaitStep();

    // Controls (under their historical names).
    PlayArea* PicPlay = nullptr;
    QWidget* picLevel = nullptr;
    QLabel* lblGioco = nullptr;
    QLabel* lblAllenamento = nullptr;
    std::array<QRadioButton*, 8> optDifficulty{};
    QLineEdit* txtCustom = nullptr;
    QScrollBar* hsTime = nullptr;
    QScrollBar* hsSpeed = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblTimeLbl = nullptr;
    QLabel* lblVelocita = nullptr;
    QWidget* picBar = nullptr;
    QPushButton* cmdStart = nullptr;
    QWidget* picBlocco = nullptr;
    QLabel* lblMessage = nullptr;
    QTimer* timerLetters = nullptr;
    QTimer* timerScore = nullptr;
    QWidget* picBottom = nullptr;
    QWidget* picDisplayPlay = nullptr;
    OutlinedLabel* lblWinner = nullptr;
    QLabel* lblImgWinner = nullptr;
    OutlinedLabel* lblTotal = nullptr;
    QLabel* lblPunti = nullptr;
    QWidget* picDisplayTraining = nullptr;
    ClockBox* picProgressRound = nullptr;
    QLabel* lblDigOK = nullptr;
    QLabel* lblDigKO = nullptr;
    QLabel* lblTotDigit = nullptr;
    QLabel* lblScoreTraining = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* imgFrecciaReturn = nullptr;
    QLabel* imgErrore = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The controls, panel by panel.
    void buildControls();
    void buildPlayArea();
    void buildLevelPanel();
    void buildBottomBar();
    void buildGameDisplay();
    void buildTrainingDisplay();
    void buildTimers();
    void Form_Load();
    void LayoutBottomBar();
    void PaintBackground();
    void PaintPlayfield();
    void SetHandCursors();
    void HighlightModeBar();
    void FillTexts();
    void Form_KeyUp(QKeyEvent* e);
    // Stops everything as Chiudi does, fades out and hides; once.
    void Unload();
    // Shows the session's state, then draws the clock hands and plays the sounds of the step.
    void apply(const play::PlayStep& step);
    void sync();
    void scheduleWait();

    std::unique_ptr<play::PlaySession> session_;
    play::PlayLayout layout_;
    play::PlayTexts texts_;
    SwissKeyInput keys_;
    QTimer* waitTimer_ = nullptr;
    QImage background_;
    bool highlightOnGame_ = true;
    bool highlightPainted_ = false;
    QRgb winnerTint_ = 0;
    bool unloading_ = false;
};
