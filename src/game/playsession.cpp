/*
 * Runs the game and the training as a state machine without timers or widgets of its own. Handlers
 * change the public control state and return a PlayStep with the sounds and other requests for the
 * window. Starting goes from cmdStart_Click through StartRound to the message slide; only when the
 * slide ends do the letters move and the keys count. One wait at most runs at a time, held in
 * wait_ and deadline_, and WaitStep moves it on.
 */
#include "game/playsession.h"

#include <chrono>
#include <cmath>

namespace play {

PlaySession::PlaySession(PlayConfig config, NowFunction now, std::uint32_t seed)
    : config_(std::move(config)), now_(std::move(now)), rng_(seed)
{
    // A steady clock is the fallback, so setting the system time does not shift deadlines or the
    // end of a training.
    if (!now_)
        now_ = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    Columns.PlayHeight = config_.PlayHeight;
    lblMessage.Top = config_.PlayHeight - 40;
}

void PlaySession::sound(PlayStep& s, int id) const
{
    if (config_.SoundOn)
        s.Sounds.push_back(id);
}

PlayStep PlaySession::Load()
{
    LayoutLetterColumns(Columns, config_.PlayWidth);
    if (!config_.UserName.isEmpty())
        LoadBestScores();
    PlayMode = 0;
    TrainingSets = TrainingSetsFor(config_.KeyboardLayoutIndex);
    ScrollBarsEnabled = false;
    return optDifficulty_Click(0);
}

PlayStep PlaySession::optDifficulty_Click(int index)
{
    PlayStep s;
    if (index < 0 || index > 7)
        return s;
    PlayMode = index;
    ScrollBarsEnabled = !IsGameMode(index);
    txtCustomEnabled = index == ModeCustom;
    s.FocusCustom = index == ModeCustom;
    HighlightOnGame = IsGameMode(index);
    sound(s, SoundClick);
    return s;
}

PlayStep PlaySession::cmdStart_Click(QString& customText)
{
    PlayStep s;
    if (PlayMode == ModeCustom) {
        // The cleaned text goes back to the caller even when it is refused. A refusal returns
        // before the round state is touched, so the mode panel stays open.
        customText = NormalizeCustomSet(customText);
        if (customText.size() < 4) {
            s.Refused = true;
            s.FocusCustom = true;
            return s;
        }
        customSet_ = customText;
    }
    sound(s, SoundGameStart);
    picLevelVisible = false;
    cmdStartEnabled = false;
    RoundNumber = 1;
    TotalScore = 0;
    lblTotal = QStringLiteral("0");
    TrainingHits = TrainingErrors = 0;
    lblDigOK = lblDigKO = lblTotDigit = lblScoreTraining = QStringLiteral("0");
    KeysActive = false;
    if (IsGameMode(PlayMode)) {
        // Entry PlayMode + 1 belongs to the mode: mode 0 reads entry 1.
        RecordToBeat = BestScores[std::size_t(PlayMode + 1)];
        lblWinner = FormatGrouped(RecordToBeat, config_.GroupSeparator);
    } else {
        lblWinner = QStringLiteral("ND");
    }
    StartRound(s);
    return s;
}

void PlaySession::StartRound(PlayStep& s)
{
    cmdNuovoEnabled = false;
    cmdExitEnabled = false;
    ResetLetters(Columns, PlayMode, rng_);
    if (IsGameMode(PlayMode)) {
        lblMessage.Caption = config_.PlayMessages[PlayMessageRound] + QLatin1Char(' ') + QString::number(RoundNumber) +
                             QStringLiteral("/6");
        lblMessage.Visible = true;
        picDisplayTrainingVisible = false;
        picDisplayPlayVisible = true;
    } else {
        lblMessage.Caption = config_.PlayMessages[PlayMessageTrainingStarts];
        lblMessage.Visible = true;
        s.ClockCleared = true;
        // The training display stays as it is until the slide ends, where slideStep shows it.
        picDisplayPlayVisible = false;
    }
    startSlide();
}

void PlaySession::startSlide()
{
    slideTop0_ = config_.PlayHeight - 40;
    lblMessage.Top = slideTop0_;
    slideMoving_ = false;
    wait_ = PlayWait::Slide;
    // The message rests for 2000 ms, then moves a pixel every 40 ms. With height 460 it goes from
    // 420 to 461 in 41 steps, about 3.6 seconds in all.
    deadline_ = now_() + SlideFirstWaitMs;
}

void PlaySession::slideStep(PlayStep& s)
{
    slideMoving_ = true;
    lblMessage.Top += 1;
    if (lblMessage.Top <= config_.PlayHeight) {
        deadline_ = now_() + SlideStepMs;
        return;
    }
    wait_ = PlayWait::None;
    lblMessage.Visible = false;
    // Back to the start position, ready for the next message.
    lblMessage.Top = slideTop0_;
    sound(s, SoundGo);
    if (IsGameMode(PlayMode)) {
        ChooseRoundLetters();
        AssignRoundCharacters();
        timerLettersInterval = GameTickMs;
    } else {
        picDisplayTrainingVisible = true;
        SetupTraining();
        // hsTimeValue must be at least 1, as seconds is a divisor below. A value of 1 gives 150
        // seconds and 2.4 degrees per second; hsSpeedValue 4 gives a tick of 100 ms.
        const int seconds = hsTimeValue * 150;
        TrainingEnd = now_() + qint64(seconds) * 1000;
        ClockDegreesPerSecond = 360.0f / float(seconds);
        timerLettersInterval = hsSpeedValue * 25;
        MarkActiveLetter();
    }
    finishRoundStart(s);
}

void PlaySession::finishRoundStart(PlayStep&)
{
    timerLettersEnabled = true;
    KeysActive = true;
    cmdNuovoEnabled = true;
    cmdExitEnabled = true;
}

// Drops the running wait and undoes what it left on show. Otherwise a later WaitStep could finish
// the slide or pause and switch the letters and keys on again after the user has left the round.
void PlaySession::endWaits()
{
    if (wait_ == PlayWait::Slide)
        lblMessage.Top = slideTop0_;
    if (wait_ == PlayWait::Pause)
        imgErroreVisible = false;
    wait_ = PlayWait::None;
}

PlayStep PlaySession::cmdNuovo_Click()
{
    PlayStep s;
    StopTimers();
    endWaits();
    picDisplayTrainingVisible = false;
    picDisplayPlayVisible = false;
    KeysActive = false;
    picLevelVisible = true;
    lblMessage.Visible = false;
    ResetLetters(Columns, PlayMode, rng_);
    cmdStartEnabled = true;
    cmdNuovoEnabled = false;
    sound(s, SoundGameStart);
    return s;
}

PlayStep PlaySession::cmdExit_Click()
{
    StopTimers();
    endWaits();
    KeysActive = false;
    ResetLetters(Columns, PlayMode, rng_);
    return {};
}

void PlaySession::StopTimers()
{
    timerScoreEnabled = false;
    timerLettersEnabled = false;
}

PlayStep PlaySession::HandleTypedKey(QChar ch)
{
    PlayStep s;
    if (!KeysActive)
        return s;
    if (IsGameMode(PlayMode))
        GameKey(s, ch);
    else
        TrainingKey(s, ch);
    return s;
}

// Freezes letters and keys for PauseMs; endPause, reached through WaitStep, switches both on
// again.
void PlaySession::WrongKeyPause(PlayStep& s)
{
    sound(s, SoundWrongKey);
    imgErroreVisible = true;
    KeysActive = false;
    timerLettersEnabled = false;
    wait_ = PlayWait::Pause;
    deadline_ = now_() + PauseMs;
}

void PlaySession::endPause(PlayStep& s)
{
    wait_ = PlayWait::None;
    timerLettersEnabled = true;
    imgErroreVisible = false;
    KeysActive = true;
    if (IsGameMode(PlayMode)) {
        lblTotalColor = Blue;
        // Comes after the timer and keys are enabled, so that nothing here overwrites what the
        // check decides.
        gameRoundCheck();
    } else {
        UpdateTrainingClock(s);
    }
}

void PlaySession::blinkPass(PlayStep&)
{
    ++blinkPass_;
    if (blinkPass_ > BlinkPasses) {
        wait_ = PlayWait::None;
        return;
    }
    // Odd passes are lit and even ones black, so pass 14 leaves both labels black and the next
    // call ends the wait.
    const bool lit = blinkPass_ % 2 == 1;
    lblImgWinnerColor = lit ? White : Black;
    lblWinnerColor = lit ? Red : Black;
    deadline_ = now_() + BlinkStepMs;
}

std::optional<qint64> PlaySession::WaitDeadline() const
{
    if (wait_ == PlayWait::None)
        return std::nullopt;
    return deadline_;
}

PlayStep PlaySession::WaitStep()
{
    PlayStep s;
    // Calling too early does nothing. A late call makes a single step, and the next deadline
    // counts from then, so missed steps are not caught up.
    if (wait_ == PlayWait::None || now_() < deadline_)
        return s;
    switch (wait_) {
    case PlayWait::Slide:
        slideStep(s);
        break;
    case PlayWait::Pause:
        endPause(s);
        break;
    case PlayWait::Blink:
        blinkPass(s);
        break;
    case PlayWait::None:
        break;
    }
    return s;
}

PlayStep PlaySession::timerLetters_Timer()
{
    PlayStep s;
    if (!timerLettersEnabled)
        return s;
    const bool game = IsGameMode(PlayMode);
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& letter = Columns.lblLetter[std::size_t(i)];
        if (!letter.Visible)
            continue;
        letter.Top += Columns.ColumnSpeed[std::size_t(i)];
        // With height 460 a letter at top 455 is still in play and one at 456 has fallen out.
        if (letter.Top <= Columns.PlayHeight - 5)
            continue;
        if (game) {
            PlayLabel& face = Columns.lblSmileNOT[std::size_t(i)];
            face.Left = letter.Left;
            face.Top = config_.PlayHeight - 40;
            face.Visible = true;
            letter.Visible = false;
            // A fallen letter takes the path of a typed key, with a quote character as the key.
            // The frowning face is placed and the letter hidden beforehand, so GameKey finds the
            // column already finished.
            GameKey(s, QLatin1Char('"'));
        } else {
            trainingFallOut(i);
        }
    }
    if (!game) {
        UpdateTrainingClock(s);
        trainingEndCheck();
    }
    return s;
}

QPointF PlaySession::ClockHandEnd(int seconds, float degreesPerSecond, int c)
{
    // 0.01745 converts degrees to radians. As y grows downwards, 0 seconds points straight down,
    // and a falling count of seconds turns the hand clockwise: at 2.4 degrees per second, 75
    // seconds point up.
    const double a = seconds * 0.01745 * double(degreesPerSecond);
    return QPointF(c + 32.0 * std::sin(a), c + 32.0 * std::cos(a));
}

}  // namespace play
