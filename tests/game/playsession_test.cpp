/*
 * Drives a whole PlaySession without a window or real timers. The tests call its click, key and
 * timer handlers directly, and time moves only when they change the fixture's clock. Handlers
 * return a PlayStep, whose sounds and clock hands the fixture collects, while labels and flags are
 * read from the session itself. A normal run goes through difficulty choice, start, message wait,
 * falling letters and tally, and then the next round or the end of the game. Tests often overwrite
 * a letter's Top to fix its score or make it fall out.
 */
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "common/inimanager.h"
#include "game/playsession.h"
#include "support/testutil.h"

using namespace play;

namespace {

// The session is declared last and so destroyed first, while the clock and settings it was given
// still exist.
struct Session : ::testing::Test {
    testutil::TempFolder tmp;
    IniManager settings;
    // Milliseconds. The session reads this through the lambda passed in open(), so changing it
    // moves time for the session at once.
    qint64 clock = 1'000'000;
    std::vector<int> sounds;
    std::vector<int> hands;
    std::unique_ptr<PlaySession> s;

    PlayConfig config(const QString& user = "ANNA")
    {
        PlayConfig c;
        c.UserName = user;
        c.SoundOn = true;
        c.PlayWidth = 880;
        c.PlayHeight = 550;
        c.BestScoreFile = BestScoreFile(tmp.path());
        c.Settings = &settings;
        return c;
    }
    // Replaces any earlier session, but leaves clock, sounds and hands as they were. A test that
    // counts sounds after reopening must allow for that or clear them.
    void open(const PlayConfig& c, std::uint32_t seed = 1)
    {
        s = std::make_unique<PlaySession>(
            c, [this] { return clock; }, seed);
        take(s->Load());
    }
    void SetUp() override { open(config()); }

    // Records the step's output and hands the step back, so a caller can still look at flags such
    // as Refused.
    PlayStep take(PlayStep st)
    {
        sounds.insert(sounds.end(), st.Sounds.begin(), st.Sounds.end());
        hands.insert(hands.end(), st.ClockHands.begin(), st.ClockHands.end());
        return st;
    }
    // Runs the current wait to its end on the stepped clock.
    void finishWait()
    {
        // Each step may set a new deadline, so this loops until none is left. The max keeps the
        // clock from running backwards when a deadline has already passed.
        while (auto d = s->WaitDeadline()) {
            clock = std::max(clock, *d);
            take(s->WaitStep());
        }
    }
    // Leaves the session with letters falling and keys active. The custom text is a copy because
    // cmdStart_Click rewrites its argument; tests that check the cleaned text call that handler
    // themselves.
    void start(int mode, QString custom = {})
    {
        take(s->optDifficulty_Click(mode));
        take(s->cmdStart_Click(custom));
        finishWait();
    }
    std::vector<int> shown() const
    {
        std::vector<int> v;
        for (int i = 0; i < ColumnCount; ++i)
            if (s->Columns.lblLetter[std::size_t(i)].Visible)
                v.push_back(i);
        return v;
    }
    PlayLabel& letter(int i) { return s->Columns.lblLetter[std::size_t(i)]; }
    // Gives the first visible red column, or -1 when there is none, so check the result before
    // using it as an index.
    int redColumn() const
    {
        for (int i = 0; i < ColumnCount; ++i)
            if (s->Columns.lblLetter[std::size_t(i)].Visible && s->Columns.lblLetter[std::size_t(i)].ForeColor == Red)
                return i;
        return -1;
    }
    void key(QChar c) { take(s->HandleTypedKey(c)); }
    // Types every falling letter, then counts the tally to its end.
    void playRoundTypingAll()
    {
        // shown() returns a copy of the column numbers, so hiding letters during the loop does not
        // disturb it.
        for (int i : shown())
            key(letter(i).Caption[0]);
        tally();
    }
    // The last tally tick can start another wait, either the next round's message or the record
    // blink. Running it out here means that the next round is already falling when this returns.
    void tally()
    {
        while (s->timerScoreEnabled) {
            clock += TallyTickMs;
            take(s->timerScore_Timer());
        }
        finishWait();
    }
    int count(int sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }
};

TEST_F(Session, LoadChoosesFacileAndTheModeChoiceSetsThePanel)
{
    EXPECT_EQ(s->PlayMode, 0);
    // This click was recorded during SetUp, when Load ran.
    EXPECT_EQ(sounds, std::vector<int>{SoundClick});
    EXPECT_FALSE(s->ScrollBarsEnabled);
    EXPECT_TRUE(s->picLevelVisible);
    EXPECT_FALSE(s->cmdNuovoEnabled);
    struct Case {
        int mode;
        bool bars, custom, onGame;
    };
    // Mode 2 comes after 7 on purpose: it shows that the scroll bars and the custom field are
    // switched off again.
    for (const Case c : {Case{1, false, false, true}, Case{4, true, false, false}, Case{7, true, true, false},
                         Case{2, false, false, true}}) {
        const PlayStep st = s->optDifficulty_Click(c.mode);
        EXPECT_EQ(s->ScrollBarsEnabled, c.bars);
        EXPECT_EQ(s->txtCustomEnabled, c.custom);
        EXPECT_EQ(st.FocusCustom, c.custom);
        EXPECT_EQ(s->HighlightOnGame, c.onGame);
    }
}

TEST_F(Session, RoundMessageStaysTwoSecondsThenSlidesOut)
{
    take(s->optDifficulty_Click(0));
    sounds.clear();
    QString custom;
    take(s->cmdStart_Click(custom));
    EXPECT_EQ(sounds, std::vector<int>{SoundGameStart});
    EXPECT_EQ(s->lblMessage.Caption, "Gioco 1/6");
    EXPECT_TRUE(s->lblMessage.Visible);
    EXPECT_FALSE(s->picLevelVisible);
    EXPECT_TRUE(s->picDisplayPlayVisible);
    EXPECT_FALSE(s->cmdNuovoEnabled || s->cmdExitEnabled || s->KeysActive);
    const qint64 t0 = clock;
    EXPECT_EQ(*s->WaitDeadline(), t0 + 2000);
    // One millisecond before the deadline a step must change nothing, so the label keeps its
    // resting place at 510.
    clock = t0 + 1999;
    take(s->WaitStep());
    EXPECT_EQ(s->lblMessage.Top, 510);
    int steps = 0;
    // The wait already counts as Slide while the message stands still. The first step falls at t0
    // + 2000 and 40 more follow 40 ms apart, which makes 41 steps ending at t0 + 3600.
    while (s->Wait() == PlayWait::Slide) {
        clock = *s->WaitDeadline();
        take(s->WaitStep());
        ++steps;
    }
    EXPECT_EQ(steps, 41);
    EXPECT_EQ(clock, t0 + 2000 + 40 * 40);
    EXPECT_FALSE(s->lblMessage.Visible);
    // The hidden label is put back at 510, ready for the next message.
    EXPECT_EQ(s->lblMessage.Top, 510);
    EXPECT_EQ(sounds.back(), SoundGo);
    EXPECT_TRUE(s->KeysActive && s->timerLettersEnabled && s->cmdNuovoEnabled && s->cmdExitEnabled);
    EXPECT_EQ(s->timerLettersInterval, 100);
}

TEST_F(Session, EachDifficultyDrawsItsCountClassesAndSpeeds)
{
    struct Case {
        int mode;
        int letters;
        bool upper, digits;
    };
    for (const Case c : {Case{0, 6, false, false}, Case{1, 12, true, false}, Case{2, 18, true, true}}) {
        bool sawUpper = false, sawDigit = false, sawBothCases = false;
        // One seed might miss a character class by chance. Over 30 seeds the saw flags must become
        // true where a class is allowed, and stay false where it is not.
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            open(config(), seed);
            start(c.mode);
            const auto cols = shown();
            ASSERT_EQ(int(cols.size()), c.letters);
            QSet<QString> seen;
            for (int i : cols) {
                const QString ch = letter(i).Caption;
                ASSERT_EQ(ch.size(), 1);
                const QChar q = ch[0];
                EXPECT_TRUE(q.isLower() || (c.upper && q.isUpper()) || (c.digits && q.isDigit())) << c.mode;
                // The colour follows the character class: yellow for capitals, light cyan for
                // digits, white for lower case.
                EXPECT_EQ(letter(i).ForeColor, q.isUpper() ? Yellow : q.isDigit() ? LightCyan : White);
                sawUpper |= q.isUpper();
                sawDigit |= q.isDigit();
                seen.insert(ch);
                const int speed = s->Columns.ColumnSpeed[std::size_t(i)];
                // These are first-round speeds; the upper limit grows with the round number.
                EXPECT_TRUE(speed == 2 || speed == 3) << speed;
            }
            EXPECT_EQ(seen.size(), cols.size());
            // The draw gives 18 distinct characters in every one of these modes, even where only 6
            // or 12 letters are shown.
            const QString all = PlaySession::RandomDistinctCharacters(c.mode, s->Random());
            EXPECT_EQ(QSet<QChar>(all.begin(), all.end()).size(), 18);
            for (QChar q : all)
                sawBothCases |= q.isLower() && all.contains(q.toUpper());
        }
        EXPECT_EQ(sawUpper, c.upper);
        EXPECT_EQ(sawDigit, c.digits);
        EXPECT_EQ(sawBothCases, c.upper);  // "a" and "A" are different characters
    }
}

TEST_F(Session, GameKeysHitMissAndTheDoubleQuote)
{
    open(config(), 5);
    start(1);
    const int col = shown().front();
    const QString ch = letter(col).Caption;
    // A known height, so that the face left by the hit can be checked further down.
    letter(col).Top = 300;
    sounds.clear();

    // The same letter in the other case matches nothing: 25 points, red, pause.
    const QChar other = ch[0].isUpper() ? ch[0].toLower() : ch[0].toUpper();
    // If the other case happens to be falling too, typing it would be a hit, so the miss checks
    // are skipped and the total stays 0.
    bool otherFalls = false;
    for (int i : shown())
        otherFalls |= letter(i).Caption == QString(other);
    if (!otherFalls) {
        key(other);
        EXPECT_EQ(s->TotalScore, -25);
        EXPECT_EQ(s->lblTotal, "-25");
        EXPECT_EQ(s->lblTotalColor, Red);
        EXPECT_TRUE(s->imgErroreVisible);
        EXPECT_FALSE(s->KeysActive || s->timerLettersEnabled);
        EXPECT_EQ(sounds, std::vector<int>{SoundWrongKey});
        key(ch[0]);  // keys are ignored during the pause
        EXPECT_TRUE(letter(col).Visible);
        // The pause lasts exactly 1000 ms: at 999 the error picture is still there, and one more
        // millisecond removes it.
        clock += 999;
        take(s->WaitStep());
        EXPECT_TRUE(s->imgErroreVisible);
        clock += 1;
        take(s->WaitStep());
        EXPECT_FALSE(s->imgErroreVisible);
        EXPECT_TRUE(s->KeysActive && s->timerLettersEnabled);
        EXPECT_EQ(s->lblTotalColor, Blue);
    }
    sounds.clear();
    // The double quote counts neither as a hit nor as a miss: no sound, no change to the total.
    key('"');
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(s->TotalScore, otherFalls ? 0 : -25);

    key(ch[0]);
    EXPECT_EQ(sounds, std::vector<int>{SoundHit});
    EXPECT_FALSE(letter(col).Visible);
    // The hit sends the letter back to 0, and its face takes over the old height of 300.
    EXPECT_EQ(letter(col).Top, 0);
    const PlayLabel& face = s->Columns.lblSmileOK[std::size_t(col)];
    EXPECT_TRUE(face.Visible);
    EXPECT_EQ(face.Top, 300);
    EXPECT_EQ(face.Left, letter(col).Left);
}

TEST_F(Session, LetterFallsOutOnePixelBelowTheLastPlace)
{
    for (int mode : {0, 3}) {
        open(config(), 9);
        start(mode);
        const int col = shown().front();
        const int speed = s->Columns.ColumnSpeed[std::size_t(col)];
        // Placed one tick short of the edge. With speed 2, 543 moves to 545 and stays, while 544
        // moves to 546 and is out.
        letter(col).Top = 545 - speed;
        take(s->timerLetters_Timer());
        EXPECT_EQ(letter(col).Top, 545);
        EXPECT_TRUE(letter(col).Visible);
        const int errors = s->TrainingErrors;
        letter(col).Top = 546 - speed;
        take(s->timerLetters_Timer());
        // A game letter that falls out is gone and leaves a frown. A training letter returns to
        // just above the top edge and adds one error, so training never runs out of letters this
        // way.
        if (mode == 0) {
            EXPECT_FALSE(letter(col).Visible);
            const PlayLabel& face = s->Columns.lblSmileNOT[std::size_t(col)];
            EXPECT_TRUE(face.Visible);
            EXPECT_EQ(face.Top, 510);
            EXPECT_EQ(face.Left, letter(col).Left);
        } else {
            EXPECT_TRUE(letter(col).Visible);
            EXPECT_EQ(letter(col).Top, -5);
            EXPECT_EQ(s->TrainingErrors, errors + 1);
            EXPECT_EQ(s->lblDigKO, "1");
        }
    }
}

TEST_F(Session, TallyCountsSmilesThenFrownsThenAddsUp)
{
    open(config(), 4);
    start(0);
    const auto cols = shown();
    ASSERT_EQ(cols.size(), 6u);
    // Type the last two at known heights; the others fall out.
    letter(cols[5]).Top = 71;
    key(letter(cols[5]).Caption[0]);
    letter(cols[4]).Top = 300;
    key(letter(cols[4]).Caption[0]);
    for (int i = 0; i < 4; ++i)
        letter(cols[std::size_t(i)]).Top = 600;
    sounds.clear();
    // All four remaining letters pass the edge in this one tick. With none left falling, the round
    // ends and the tally timer takes over.
    take(s->timerLetters_Timer());
    EXPECT_FALSE(s->KeysActive);
    EXPECT_TRUE(s->timerScoreEnabled);
    std::vector<std::pair<int, QString>> order;
    // Each tick reveals one score. Labels stay visible, so a column is noted only the first time
    // it appears. The clock stands still here because the tally goes by ticks.
    for (int n = 0; n < 6; ++n) {
        take(s->timerScore_Timer());
        for (int i = 0; i < ColumnCount; ++i) {
            const PlayLabel& sc = s->Columns.lblScore[std::size_t(i)];
            if (sc.Visible && std::none_of(order.begin(), order.end(), [&](auto& p) { return p.first == i; }))
                order.emplace_back(i, sc.Caption);
        }
    }
    const std::vector<std::pair<int, QString>> expected = {{cols[4], "52"},  {cols[5], "100"}, {cols[0], "-10"},
                                                           {cols[1], "-10"}, {cols[2], "-10"}, {cols[3], "-10"}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(s->Columns.lblScore[std::size_t(cols[5])].ForeColor, LightGreen);
    EXPECT_EQ(s->Columns.lblScore[std::size_t(cols[0])].ForeColor, Red);
    EXPECT_EQ(s->Columns.lblScore[std::size_t(cols[0])].Top, 510);
    EXPECT_EQ(sounds, (std::vector<int>{SoundHit, SoundHit, SoundClick, SoundClick, SoundClick, SoundClick}));
    // The seventh tick finds nothing more to reveal and adds up: 52 + 100 - 4 * 10 = 112. It also
    // sets up round 2.
    take(s->timerScore_Timer());
    EXPECT_EQ(s->TotalScore, 112);
    EXPECT_EQ(s->lblTotal, "112");
    EXPECT_FALSE(s->timerScoreEnabled);
    EXPECT_EQ(s->RoundNumber, 2);
    EXPECT_EQ(s->lblMessage.Caption, "Gioco 2/6");
    for (const PlayLabel& sc : s->Columns.lblScore)
        EXPECT_FALSE(sc.Visible);
}

TEST_F(Session, SixRoundsEndTheGameAndAHigherTotalIsStored)
{
    // The record must be in the file before open(), because Load reads it. Mode 1 belongs to key
    // Difficulty2 and to BestScores[2], one higher than the mode.
    settings.setNome(BestScoreFile(tmp.path()));
    settings.setSezione("ANNA");
    settings.Scrivi("Difficulty2", "300");
    open(config(), 2);
    EXPECT_EQ(s->BestScores[2], 300);
    start(1);
    EXPECT_EQ(s->RecordToBeat, 300);
    EXPECT_EQ(s->lblWinner, "300");
    bool sawSix = false;
    for (int round = 1; round <= 6; ++round) {
        EXPECT_EQ(s->RoundNumber, round);
        for (int i : shown()) {
            // The top speed is the round number plus 2, so 3 in round 1 and 8 in round 6. sawSix
            // proves that the faster speeds really occur.
            EXPECT_LE(s->Columns.ColumnSpeed[std::size_t(i)], round + 2);
            sawSix |= s->Columns.ColumnSpeed[std::size_t(i)] > 5;
            letter(i).Top = 10;  // every letter typed high: 100 points
        }
        // Cleared each round, so the count of SoundNewBest below covers the last round only.
        sounds.clear();
        playRoundTypingAll();
    }
    EXPECT_TRUE(sawSix);
    // After the sixth round the number goes on to 7, which marks a finished game.
    EXPECT_EQ(s->RoundNumber, 7);
    EXPECT_EQ(s->TotalScore, 6 * 12 * 100);
    EXPECT_EQ(s->lblMessage.Caption, QString::fromUtf8("Il gioco è finito"));
    EXPECT_TRUE(s->lblMessage.Visible);
    EXPECT_FALSE(s->timerLettersEnabled || s->timerScoreEnabled || s->KeysActive);
    EXPECT_EQ(s->BestScores[2], 7200);
    // The label groups thousands with a dot, but the settings hold plain digits.
    EXPECT_EQ(s->lblWinner, "7.200");
    EXPECT_EQ(settings.Leggi("Difficulty2", ""), "7200");
    EXPECT_EQ(count(SoundNewBest), 1);
    // The blink ended with both labels black.
    EXPECT_EQ(s->lblWinnerColor, Black);
    EXPECT_EQ(s->lblImgWinnerColor, Black);
}

TEST_F(Session, RecordBlinksFourteenTimesAndALowerTotalIsNotStored)
{
    open(config(), 3);
    start(0);
    for (int round = 1; round <= 6; ++round) {
        for (int i : shown())
            letter(i).Top = 600;
        // At 600 all letters are past the edge, so one tick ends the round with -10 for each of
        // them.
        take(s->timerLetters_Timer());
        tally();
    }
    // Six rounds of six letters fallen out: -360, below the stored 0.
    EXPECT_EQ(s->TotalScore, -360);
    EXPECT_EQ(count(SoundNewBest), 0);
    // A total that is not a record writes nothing, so the file is not even created.
    EXPECT_FALSE(QFile::exists(BestScoreFile(tmp.path())));

    // Blink timing on a fresh game that beats the record.
    open(config(), 3);
    take(s->optDifficulty_Click(0));
    QString custom;
    take(s->cmdStart_Click(custom));
    finishWait();
    // Jumps to the last round, so that a single tally ends the game. Six letters at 100 points
    // then beat the stored 0.
    s->RoundNumber = 6;
    for (int i : shown())
        letter(i).Top = 10;
    for (int i : shown())
        key(letter(i).Caption[0]);
    // Not tally(), because that would run the blink to its end before it could be watched.
    while (s->timerScoreEnabled)
        take(s->timerScore_Timer());
    ASSERT_EQ(s->Wait(), PlayWait::Blink);
    const qint64 t0 = clock;
    std::vector<Colour> winner;
    // The first colour is set when the blink starts, before any step. Thirteen further steps each
    // add one and the fourteenth ends the wait, giving 14 colours over 2800 ms.
    winner.push_back(s->lblWinnerColor);
    while (s->Wait() == PlayWait::Blink) {
        clock = *s->WaitDeadline();
        take(s->WaitStep());
        if (s->Wait() == PlayWait::Blink)
            winner.push_back(s->lblWinnerColor);
    }
    EXPECT_EQ(clock - t0, 14 * 200);
    ASSERT_EQ(winner.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(winner[i], i % 2 == 0 ? Red : Black);
}

TEST_F(Session, NoUserNameMeansNoRecord)
{
    // Without a user name, 600 points bring no sound and no file, although the same total is a
    // record for a named user.
    open(config(""), 3);
    start(0);
    s->RoundNumber = 6;
    for (int i : shown())
        letter(i).Top = 10;
    playRoundTypingAll();
    EXPECT_EQ(s->RoundNumber, 7);
    EXPECT_EQ(count(SoundNewBest), 0);
    EXPECT_EQ(s->Wait(), PlayWait::None);
    EXPECT_FALSE(QFile::exists(BestScoreFile(tmp.path())));
}

TEST_F(Session, TrainingSetsUpOneLetterPerCharacterAndMarksTheLowest)
{
    start(6);
    // Read as UTF-8 because of the ö, which counts as one character: 15 characters give 15
    // letters.
    EXPECT_EQ(s->CurrentSet, QString::fromUtf8("asdfjklövmbncxy"));
    EXPECT_EQ(shown().size(), 15u);
    EXPECT_EQ(s->lblWinner, "ND");
    EXPECT_TRUE(s->picDisplayTrainingVisible);
    EXPECT_FALSE(s->picDisplayPlayVisible);
    EXPECT_EQ(s->timerLettersInterval, 100);
    int lowest = -1;
    for (int i : shown()) {
        EXPECT_EQ(s->Columns.ColumnSpeed[std::size_t(i)], 1);
        EXPECT_TRUE(letter(i).Top >= 0 && letter(i).Top <= 30);
        // A larger Top is lower on the screen. The >= lets the later column win a tie, the same
        // rule that the session uses for the red mark.
        if (lowest < 0 || letter(i).Top >= letter(lowest).Top)
            lowest = i;
    }
    EXPECT_EQ(redColumn(), lowest);

    // All letters above the top edge: the lowest is still marked, a tie goes to the higher column.
    const auto cols = shown();
    // Negative tops must not defeat the search for the lowest: -6 still lies below -40.
    for (int i : cols)
        letter(i).Top = -40;
    letter(cols[2]).Top = -6;
    letter(cols[7]).Top = -6;
    // Called by hand because the tops were changed directly, without a tick that could move the
    // mark.
    s->MarkActiveLetter();
    EXPECT_EQ(redColumn(), cols[7]);
}

TEST_F(Session, TrainingHitsErrorsAndAverage)
{
    // Set before the start; training then ticks every 25 ms, against 100 ms without this change.
    s->hsSpeed_Change(1);
    start(3);
    EXPECT_EQ(s->timerLettersInterval, 25);
    // Hits of 90, 80 and 70 points (the height score less 5).
    for (int top : {93, 140, 190}) {
        // Looked up anew each time, since every hit removes the red letter and passes the mark to
        // another.
        const int red = redColumn();
        ASSERT_GE(red, 0);
        letter(red).Top = top;
        sounds.clear();
        key(letter(red).Caption[0]);
        EXPECT_EQ(sounds, std::vector<int>{SoundHit});
        EXPECT_FALSE(letter(red).Visible);
        EXPECT_TRUE(letter(red).Caption.isEmpty());
        EXPECT_EQ(shown().size(), 10u);  // a new letter replaced it
        EXPECT_GE(redColumn(), 0);
    }
    EXPECT_EQ(s->TotalScore, 240);
    EXPECT_EQ(s->lblDigOK, "3");

    // The character of a white letter is an error even though it falls.
    int white = -1;
    // Letters with the same caption as the red one are left out, because typing that character
    // would be a hit.
    for (int i : shown())
        if (letter(i).ForeColor == White && letter(i).Caption != letter(redColumn()).Caption)
            white = i;
    ASSERT_GE(white, 0);
    sounds.clear();
    key(letter(white).Caption[0]);
    EXPECT_EQ(sounds, std::vector<int>{SoundWrongKey});
    EXPECT_TRUE(letter(white).Visible);
    EXPECT_EQ(s->TrainingErrors, 1);
    EXPECT_EQ(s->lblDigKO, "1");
    EXPECT_EQ(s->lblTotDigit, "4");
    // Errors count in the average: 240 points over 3 hits and 1 error is 60.
    EXPECT_EQ(s->lblScoreTraining, "60 %");
    EXPECT_FALSE(s->KeysActive);
    // Cleared so that only the hands drawn during the pause are counted.
    hands.clear();
    finishWait();
    EXPECT_TRUE(s->KeysActive);
    EXPECT_EQ(hands.size(), 1u);  // the clock is drawn again after the pause
}

TEST_F(Session, LateTrainingHitsGiveANegativeAverageWithATrueFloor)
{
    start(3);
    // Very low hits cost points: 545 scores 1 - 5 = -4, and 540 scores 2 - 5 = -3.
    for (int top : {545, 540}) {
        const int red = redColumn();
        letter(red).Top = top;
        key(letter(red).Caption[0]);
    }
    EXPECT_EQ(s->TotalScore, -7);
    // Each wrong key raises the divisor without changing the points. Rounding toward zero would
    // show -2 and then -1 here.
    key('#');
    finishWait();
    EXPECT_EQ(s->lblScoreTraining, "-3 %");  // floor(-7 / 3)
    key('#');
    finishWait();
    EXPECT_EQ(s->lblScoreTraining, "-2 %");  // floor(-7 / 4), not -1
}

TEST_F(Session, TrainingEndsAtTheFirstTickAfterItsTimeWithAPauseInside)
{
    start(4);
    const qint64 end = s->TrainingEnd;
    EXPECT_EQ(end, clock + 150'000);
    // One full turn over the training time: 360 degrees / 150 seconds = 2.4.
    EXPECT_FLOAT_EQ(s->ClockDegreesPerSecond, 2.4f);
    bool paused = false;
    // A tick at exactly the end time still belongs to the training; only the first one after it
    // stops the session.
    while (clock <= end) {
        // One wrong key in the last minute. The end time was fixed at the start, so the pause uses
        // up training time and does not extend it.
        if (!paused && clock > end - 60'000) {
            key('#');
            paused = true;
            finishWait();
            continue;
        }
        clock += 100;
        take(s->timerLetters_Timer());
        // A letter that fell out would add an error and spoil the check that lblDigKO stays at 1.
        for (int i : shown())
            letter(i).Top = std::min(letter(i).Top, 400);  // keep them in play
        if (clock <= end) {
            ASSERT_TRUE(s->KeysActive) << clock - end;
        }
    }
    EXPECT_FALSE(s->KeysActive);
    EXPECT_FALSE(s->timerLettersEnabled);
    EXPECT_EQ(s->lblMessage.Caption, " Allenamento terminato");
    EXPECT_TRUE(s->lblMessage.Visible);
    EXPECT_EQ(shown().size(), 12u);
    EXPECT_GE(redColumn(), 0);
    EXPECT_EQ(s->lblDigKO, "1");
    EXPECT_EQ(hands.back(), 0);
    // Further ticks do nothing.
    const auto before = s->Columns.lblLetter;
    take(s->timerLetters_Timer());
    EXPECT_EQ(s->Columns.lblLetter, before);
}

TEST_F(Session, ClockHandPointsDownAtTheStartAndUpAtHalfTime)
{
    // The first argument is the time left. 150 * 2.4 = 360 degrees points down from a centre at 25
    // to 25 + 32 = 57, since y grows downward. With 75 left it is 180 degrees and points up, to 25
    // - 32 = -7.
    const QPointF start = PlaySession::ClockHandEnd(150, 2.4f, 25);
    EXPECT_NEAR(start.x(), 25, 0.2);
    EXPECT_NEAR(start.y(), 57, 0.1);
    const QPointF half = PlaySession::ClockHandEnd(75, 2.4f, 25);
    EXPECT_NEAR(half.x(), 25, 0.1);
    EXPECT_NEAR(half.y(), -7, 0.1);
    const QPointF quarter = PlaySession::ClockHandEnd(112, 2.4f, 25);  // three quarters left: to the left
    EXPECT_LT(quarter.x(), 0);
}

TEST_F(Session, CustomSetIsCleanedAndTooShortARefusal)
{
    take(s->optDifficulty_Click(7));
    // Two characters are too few. The text is emptied, the focus goes back to its field, and the
    // level panel stays because no round has begun.
    QString custom = "ab";
    const PlayStep refused = take(s->cmdStart_Click(custom));
    EXPECT_TRUE(refused.Refused);
    EXPECT_TRUE(refused.FocusCustom);
    EXPECT_EQ(custom, "");
    EXPECT_TRUE(s->picLevelVisible);
    EXPECT_EQ(s->Wait(), PlayWait::None);

    // Spaces and repeated characters are dropped and the order of first appearance is kept, so
    // nine typed characters become abcd, which is enough to start.
    custom = "a b a c d";
    EXPECT_FALSE(take(s->cmdStart_Click(custom)).Refused);
    EXPECT_EQ(custom, "abcd");
    finishWait();
    EXPECT_EQ(s->CurrentSet, "abcd");
    EXPECT_EQ(shown().size(), 4u);
}

// Restart and close in every timed state: nothing goes on afterwards.
TEST_F(Session, RestartOrCloseEndsEveryTimedState)
{
    enum State { Slide, Pause, Tally, Blink, TrainingPause };
    for (bool close : {false, true}) {
        for (State state : {Slide, Pause, Tally, Blink, TrainingPause}) {
            // An earlier Blink run stored its 600 points. Without removing the file, the next one
            // would not beat the record and would not blink.
            QFile::remove(BestScoreFile(tmp.path()));
            open(config(), 8);
            take(s->optDifficulty_Click(state == TrainingPause ? 3 : 0));
            QString custom;
            take(s->cmdStart_Click(custom));
            // For Slide the session is left in its opening message. The handler for a new game is
            // called directly, so it must work even while its button is disabled.
            if (state != Slide) {
                finishWait();
                if (state == Pause || state == TrainingPause) {
                    key('#');
                    ASSERT_EQ(s->Wait(), PlayWait::Pause);
                } else {
                    // Must be set before the tally ends, so that the last tick finishes the game
                    // and does not begin round 2.
                    if (state == Blink)
                        s->RoundNumber = 6;
                    for (int i : shown())
                        letter(i).Top = 10;
                    for (int i : shown())
                        key(letter(i).Caption[0]);
                    // One tick leaves the tally half done, with five of the six scores still to
                    // come.
                    take(s->timerScore_Timer());
                    if (state == Blink) {
                        while (s->timerScoreEnabled)
                            take(s->timerScore_Timer());
                        ASSERT_EQ(s->Wait(), PlayWait::Blink);
                    }
                }
            }
            if (close)
                take(s->cmdExit_Click());
            else
                take(s->cmdNuovo_Click());
            // Taken after the restart or close, as the state that later calls must leave alone.
            const auto columns = s->Columns.lblLetter;
            EXPECT_EQ(s->Wait(), PlayWait::None) << state;
            EXPECT_FALSE(s->WaitDeadline().has_value());
            // Ten seconds pass any deadline that might have been left behind. The three calls that
            // follow act like late timer events and must find nothing to do.
            clock += 10'000;
            take(s->WaitStep());
            take(s->timerLetters_Timer());
            take(s->timerScore_Timer());
            EXPECT_FALSE(s->KeysActive || s->timerLettersEnabled || s->timerScoreEnabled) << state;
            EXPECT_FALSE(s->imgErroreVisible);
            EXPECT_EQ(s->lblMessage.Top, 510);
            EXPECT_EQ(s->Columns.lblLetter, columns);
            EXPECT_EQ(s->Columns.shownLetters(), 0);
            // Only a new game brings back the level panel and the start button, so closing is not
            // checked for them.
            if (!close) {
                EXPECT_TRUE(s->picLevelVisible && s->cmdStartEnabled);
                EXPECT_FALSE(s->cmdNuovoEnabled || s->lblMessage.Visible);
            }
        }
    }
}

}  // namespace
