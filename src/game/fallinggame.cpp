// The falling-letters game: six rounds of letters typed before they reach the bottom.
#include "common/inimanager.h"
#include "game/playsession.h"

namespace play {

namespace {

// Any mode other than ModeFacile and ModeMedio gets 18 letters.
int lettersPerRound(int playMode)
{
    return playMode == ModeFacile ? 6 : playMode == ModeMedio ? 12 : 18;
}

Colour colourOf(QChar c)
{
    if (c.isUpper())
        return Yellow;
    if (c.isDigit())
        return LightCyan;
    return White;
}

}  // namespace

QString PlaySession::RandomDistinctCharacters(int playMode, PracticeRandom& rng)
{
    QString chars;
    // A repeated character is dropped and drawn again until every column has its own, so one key
    // can match only one falling letter. ModeFacile draws from 26 lower-case letters, so
    // ColumnCount must not exceed 26 or the loop would not end.
    while (chars.size() < ColumnCount) {
        // 0 upper case, 1 lower case, 2 digit.
        int kind = 1;
        if (playMode == ModeMedio)
            kind = RandomBetween(rng, 0, 1);
        else if (playMode == ModeDifficile)
            kind = RandomBetween(rng, 0, 2);
        int code = 0;
        switch (kind) {
        case 0:
            code = RandomBetween(rng, 65, 90);
            break;
        case 2:
            code = RandomBetween(rng, 48, 57);
            break;
        default:
            code = RandomBetween(rng, 97, 122);
            break;
        }
        const QChar c(code);
        if (!chars.contains(c))
            chars += c;
    }
    return chars;
}

void PlaySession::ChooseRoundLetters()
{
    // Picks hidden columns at random and shows them. Enough columns must be hidden at the start,
    // or the inner loop would search forever: ModeDifficile needs 18.
    for (int n = 0; n < lettersPerRound(PlayMode); ++n) {
        int column = 0;
        do {
            column = RandomBetween(rng_, 0, ColumnCount - 1);
        } while (Columns.lblLetter[std::size_t(column)].Visible);
        Columns.lblLetter[std::size_t(column)].Visible = true;
        // The upper limit grows with the round: 2 to 3 in round 1, 2 to 8 in round 6.
        Columns.ColumnSpeed[std::size_t(column)] = RandomBetween(rng_, 2, RoundNumber + 2);
    }
}

void PlaySession::AssignRoundCharacters()
{
    // Runs after ChooseRoundLetters, because only columns already visible take their character;
    // those drawn for hidden columns are unused.
    const QString chars = RandomDistinctCharacters(PlayMode, rng_);
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& letter = Columns.lblLetter[std::size_t(i)];
        letter.ForeColor = White;
        if (letter.Visible) {
            letter.Caption = chars[i];
            letter.ForeColor = colourOf(chars[i]);
        }
    }
}

void PlaySession::GameKey(PlayStep& s, QChar ch)
{
    bool matched = false;
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& letter = Columns.lblLetter[std::size_t(i)];
        // A hidden letter keeps its old caption, so visibility is tested as well. The comparison
        // is case-sensitive: "a" does not hit "A".
        if (!letter.Visible || letter.Caption != QString(ch))
            continue;
        sound(s, SoundHit);
        matched = true;
        PlayLabel& face = Columns.lblSmileOK[std::size_t(i)];
        face.Left = letter.Left;
        // The height is copied before the letter goes back to 0, because timerScore_Timer works
        // out the points from the face's position.
        face.Top = letter.Top;
        face.Visible = true;
        letter.Visible = false;
        letter.Top = 0;
    }
    // An unmatched double quote costs nothing; any other unmatched key takes 25 points, so 100
    // becomes 75.
    if (!matched && ch != QLatin1Char('"')) {
        TotalScore -= 25;
        lblTotal = FormatGrouped(TotalScore, config_.GroupSeparator);
        lblTotalColor = Red;
        // The total turns blue and the round check runs when the pause ends.
        WrongKeyPause(s);
        return;
    }
    gameRoundCheck();
}

void PlaySession::gameRoundCheck()
{
    // With no letter left the keys are switched off and the scoring timer takes over.
    if (Columns.shownLetters() == 0) {
        KeysActive = false;
        timerScoreEnabled = true;
    }
}

// Scores one column per tick and returns: first the hits, then the misses, and only then the sum.
// Three hits and two misses take five ticks, and the sixth adds them up and ends the round.
PlayStep PlaySession::timerScore_Timer()
{
    PlayStep s;
    if (!timerScoreEnabled)
        return s;
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& face = Columns.lblSmileOK[std::size_t(i)];
        if (!face.Visible)
            continue;
        PlayLabel& score = Columns.lblScore[std::size_t(i)];
        score.ForeColor = LightGreen;
        score.Left = face.Left;
        score.Top = face.Top;
        score.Caption = QString::number(ScoreFromHeight(face.Top, Columns.PlayHeight));
        // Hiding the face marks the column as scored, so the next tick goes on to another one.
        face.Visible = false;
        score.Visible = true;
        sound(s, SoundHit);
        return s;
    }
    for (int i = 0; i < ColumnCount; ++i) {
        PlayLabel& face = Columns.lblSmileNOT[std::size_t(i)];
        if (!face.Visible)
            continue;
        PlayLabel& score = Columns.lblScore[std::size_t(i)];
        score.Left = face.Left;
        score.Top = config_.PlayHeight - 40;
        score.ForeColor = Red;
        score.Caption = QStringLiteral("-10");
        face.Visible = false;
        score.Visible = true;
        sound(s, SoundClick);
        return s;
    }
    std::int16_t sum = 0;
    // The points are read back from the visible captions: 40, 30 and two misses at -10 give 50.
    for (const PlayLabel& score : Columns.lblScore)
        if (score.Visible)
            sum = static_cast<std::int16_t>(sum + score.Caption.toInt());
    TotalScore += sum;
    lblTotal = FormatGrouped(TotalScore, config_.GroupSeparator);
    // Switched off before EndOfRound, so that nothing set there for the next round is overwritten.
    timerScoreEnabled = false;
    EndOfRound(s);
    return s;
}

void PlaySession::EndOfRound(PlayStep& s)
{
    ++RoundNumber;
    // Scores left visible would be added again at the end of the next round.
    for (PlayLabel& score : Columns.lblScore)
        score.Visible = false;
    // The number has already moved on: after round 6 it is 7, and the game is over.
    if (RoundNumber <= 6) {
        StartRound(s);
        return;
    }
    lblMessage.Caption = config_.PlayMessages[PlayMessageGameOver];
    lblMessage.Visible = true;
    StopTimers();
    KeysActive = false;
    if (!IsNewRecord(config_.UserName, TotalScore, RecordToBeat))
        return;
    if (config_.Settings && !config_.BestScoreFile.isEmpty()) {
        // Saved first and then loaded again, so BestScores shows what the file now holds. Without
        // settings or a file name the record is still announced below.
        SaveBestScore(*config_.Settings, config_.BestScoreFile, config_.UserName, PlayMode, TotalScore);
        LoadBestScores();
    }
    lblWinner = FormatGrouped(TotalScore, config_.GroupSeparator);
    sound(s, SoundNewBest);
    wait_ = PlayWait::Blink;
    blinkPass_ = 0;
    // The deadline starts at the present moment and the first pass runs at once, after the wait
    // state and the pass counter are set.
    deadline_ = now_();
    blinkPass(s);
}

void PlaySession::LoadBestScores()
{
    // The prefix play:: is needed because this method's own name hides the free function.
    if (config_.Settings && !config_.BestScoreFile.isEmpty())
        play::LoadBestScores(*config_.Settings, config_.BestScoreFile, config_.UserName, BestScores);
}

}  // namespace play
