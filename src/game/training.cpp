// The timed training: the letters of a set fall together; only the lowest, red one counts.
#include <climits>
#include <cmath>

#include "game/playsession.h"

namespace play {

// Deals each letter of the set to a column of its own. An empty caption marks a free column, here
// and in TrainingKey, so all captions are cleared before the first draw.
void PlaySession::SetupTraining()
{
    // Modes 3 to 6 select sets 0 to 3.
    CurrentSet = PlayMode == ModeCustom ? customSet_ : TrainingSets[std::size_t(PlayMode - 3)];
    for (int i = 0; i < ColumnCount; ++i) {
        Columns.lblLetter[std::size_t(i)].Top = RandomBetween(rng_, 0, 30);
        Columns.lblLetter[std::size_t(i)].Caption.clear();
        Columns.ColumnSpeed[std::size_t(i)] = 1;
    }
    for (QChar c : CurrentSet) {
        int column = 0;
        // Draws again until a free column turns up, so the set must not have more letters than
        // there are columns.
        do {
            column = RandomBetween(rng_, 0, ColumnCount - 1);
        } while (!Columns.lblLetter[std::size_t(column)].Caption.isEmpty());
        Columns.lblLetter[std::size_t(column)].Caption = c;
        Columns.lblLetter[std::size_t(column)].Visible = true;
    }
}

void PlaySession::MarkActiveLetter()
{
    // The lowest shown letter; a tie goes to the higher column.
    int largestTop = INT_MIN;
    int marked = -1;
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& letter = Columns.lblLetter[std::size_t(i)];
        if (!letter.Visible)
            continue;
        // Whitening every shown letter first leaves a single red one, which is the only letter
        // TrainingKey takes as a hit.
        letter.ForeColor = White;
        if (letter.Top >= largestTop) {
            largestTop = letter.Top;
            marked = i;
        }
    }
    if (marked >= 0)
        Columns.lblLetter[std::size_t(marked)].ForeColor = Red;
}

void PlaySession::TrainingKey(PlayStep& s, QChar ch)
{
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& letter = Columns.lblLetter[std::size_t(i)];
        if (!letter.Visible || letter.Caption != QString(ch) || letter.ForeColor != Red)
            continue;
        sound(s, SoundHit);
        ++TrainingHits;
        lblDigOK = QString::number(TrainingHits);
        TotalScore += ScoreFromHeight(letter.Top, Columns.PlayHeight) - 5;
        ShowTrainingStats();
        int column = 0;
        // The hit letter still has its caption here, so its replacement lands in another column;
        // clearing it earlier would let the same column be drawn.
        do {
            column = RandomBetween(rng_, 0, ColumnCount - 1);
        } while (!Columns.lblLetter[std::size_t(column)].Caption.isEmpty());
        const int position = RandomBetween(rng_, 1, int(CurrentSet.size()));
        Columns.lblLetter[std::size_t(column)].Caption = CurrentSet[position - 1];
        Columns.lblLetter[std::size_t(column)].Visible = true;
        letter.Caption.clear();
        letter.Visible = false;
        letter.Top = 0;
        // Comes after the hit letter is hidden, or that letter could be marked again.
        MarkActiveLetter();
        return;
    }
    ++TrainingErrors;
    lblDigKO = QString::number(TrainingErrors);
    ShowTrainingStats();
    // The clock is drawn again when the pause ends.
    WrongKeyPause(s);
}

void PlaySession::trainingFallOut(int column)
{
    // The letter keeps its caption and falls again from -5. This counts as an error like a wrong
    // key, but without the pause. Another letter may now be the lowest, hence the new marking.
    Columns.lblLetter[std::size_t(column)].Top = -5;
    ++TrainingErrors;
    lblDigKO = QString::number(TrainingErrors);
    ShowTrainingStats();
    MarkActiveLetter();
}

void PlaySession::ShowTrainingStats()
{
    // Errors count as keys without a score: a total of 250 from 3 hits and 1 error shows 62 %.
    const int keys = TrainingHits + TrainingErrors;
    if (keys <= 0)
        return;
    // A true floor: late hits score below zero.
    const int average = static_cast<int>(std::floor(double(TotalScore) / keys));
    lblScoreTraining = FormatPercent(average);
    lblTotDigit = QString::number(keys);
}

void PlaySession::UpdateTrainingClock(PlayStep& s)
{
    const qint64 left = TrainingEnd - now_();
    // Whole seconds, rounded down: 1999 ms left gives 1, and a passed end gives 0.
    s.ClockHands.push_back(left > 0 ? int(left / 1000) : 0);
}

void PlaySession::trainingEndCheck()
{
    // At the exact end time the training still runs.
    if (TrainingEnd >= now_())
        return;
    KeysActive = false;
    StopTimers();
    lblMessage.Caption = config_.PlayMessages[PlayMessageTrainingOver];
    lblMessage.Visible = true;
}

}  // namespace play
