/*
 * Checks the small services around the main program: start-up decisions, sound dispatch, the Caps
 * Lock switch, timed waits and the lookup of the help file. Some keep process-wide state, so a
 * test puts in its own player or key backend and takes it out again before that object dies. The
 * waits and the sound call handle events themselves, which the tests show with a zero timer that
 * can fire only there.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/capslock.h"
#include "app/help.h"
#include "app/sound.h"
#include "app/startupcheck.h"
#include "app/waits.h"
#include "support/testutil.h"

namespace {

// ---- Screen ----

struct ScreenCase {
    int w, h;
    bool runs, large;
};

TEST(StartupCheck, ScreenDecisions)
{
    // Running needs at least 800 by 600, both limits included; large needs more than 1000 by more
    // than 750, so 1000x800 and 1280x750 fall short while 1001x751 passes.
    const ScreenCase cases[] = {
        {800, 600, true, false},   {799, 600, false, false}, {800, 599, false, false},
        {1024, 768, true, true},   {1000, 800, true, false}, {1280, 750, true, false},
        {1001, 751, true, true},   {0, 0, false, false},     {640, 480, false, false},
        {1920, 1080, true, true},
    };
    for (const auto& c : cases) {
        const ScreenDecision d = CheckScreen(c.w, c.h);
        EXPECT_EQ(d.runs, c.runs) << c.w << "x" << c.h;
        EXPECT_EQ(d.large, c.large) << c.w << "x" << c.h;
    }
}

TEST(StartupCheck, TooSmallMessageHasSixLinesTheFourthEmpty)
{
    const QStringList lines = ScreenTooSmallMessage().split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QString::fromUtf8("La risoluzione minima per l'utilizzo di questo programma è:"));
    EXPECT_EQ(lines[1], "800 x 600 pixel.");
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[5], "Modify your video settings and try again.");
}

TEST(StartupCheck, WindowOpacityByPlatform)
{
    // The flag decides for xcb; offscreen is refused even with it, and windows is accepted without
    // it.
    EXPECT_TRUE(PlatformSupportsWindowOpacity("xcb", true));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("xcb", false));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("offscreen", true));
    EXPECT_FALSE(PlatformSupportsWindowOpacity("wayland", false));
    EXPECT_TRUE(PlatformSupportsWindowOpacity("windows", false));
}

TEST(StartupCheck, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    testutil::TempFolder tmp;
    // Both live in this one process, so the lock has to hold between two objects and not just
    // between two processes.
    SingleInstance first, second;
    ASSERT_TRUE(first.acquire(tmp.path(), "Tastivia_CH.lock"));
    EXPECT_FALSE(second.acquire(tmp.path(), "Tastivia_CH.lock"));
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_TRUE(second.acquire(tmp.path(), "Tastivia_CH.lock"));
}

TEST(StartupCheck, StaleLockOfAFinishedProcessIsTakenOver)
{
    testutil::TempFolder tmp;
    // A lock file left by a process that no longer runs (pid far above any in use).
    testutil::writeFile(tmp.path("Tastivia_CH.lock"), "999999999\nTastivia_CH\n\n");
    SingleInstance inst;
    EXPECT_TRUE(inst.acquire(tmp.path(), "Tastivia_CH.lock"));
}

// ---- Sounds ----

struct FakePlayer : SoundPlayer {
    std::vector<std::string> calls;
    void play(int id) override { calls.push_back("play " + std::to_string(id)); }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
};

// The dispatcher is shared by the whole process while the fake lives for one test, so TearDown
// must unhook it.
struct SoundTest : ::testing::Test {
    FakePlayer fake;
    void SetUp() override { soundDispatcher().setPlayer(&fake); }
    void TearDown() override { soundDispatcher().setPlayer(nullptr); }
};

TEST_F(SoundTest, ANewSoundCutsOffTheOldOne)
{
    PlaySoundResource(104);
    PlaySoundResource(107);
    PlaySoundResource(107);
    // No stop comes before the first play, as nothing was current. Playing 107 again restarts it:
    // the same number is stopped and played anew.
    const std::vector<std::string> want = {"play 104", "stop 104", "play 107", "stop 107", "play 107"};
    EXPECT_EQ(fake.calls, want);
    EXPECT_EQ(soundDispatcher().current(), 107);
}

TEST_F(SoundTest, UnknownNumbersPlayNothingAndKeepTheCurrentSound)
{
    PlaySoundResource(110);
    // 100 and 113 lie just outside the valid range, and the sign is not dropped: -101 is not taken
    // for 101. No stop is logged either, so 110 keeps playing.
    for (int id : {0, 100, 113, -101})
        PlaySoundResource(id);
    const std::vector<std::string> want = {"play 110"};
    EXPECT_EQ(fake.calls, want);
    EXPECT_EQ(soundDispatcher().current(), 110);
}

TEST_F(SoundTest, EverySoundHasItsResource)
{
    for (int id = FirstSoundId; id <= LastSoundId; ++id)
        EXPECT_EQ(QString(SoundResourcePath(id)), QString(":/sounds/%1.wav").arg(id));
    // An unknown number gives an empty string, not a null pointer, which this comparison would
    // reject.
    EXPECT_STREQ(SoundResourcePath(113), "");
}

TEST(Sound, WithoutAPlayerItIsSilentAndStillProcessesEvents)
{
    soundDispatcher().setPlayer(nullptr);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    PlaySoundResource(101);
    EXPECT_TRUE(ran);
    EXPECT_EQ(soundDispatcher().current(), 0);
}

// ---- Caps Lock (tracked state) ----

TEST(CapsLock, TrackedStateFollowsPressesAndIsOnlyEverSwitchedOff)
{
    TrackedKeyState state;
    SetKeyStateBackend(&state);
    struct Step {
        const char* action;
        bool lockedAfter;
    };
    // A press flips the state while the toggle can only clear it, so the three presses at the end
    // give on, off, on.
    const Step steps[] = {
        {"none", false},  {"toggle", false},  // off stays off: the switch never turns it on
        {"press", true},  {"toggle", false},  {"toggle", false},
        {"press", true},  {"press", false},   {"press", true},
    };
    for (const auto& s : steps) {
        const std::string a = s.action;
        if (a == "press")
            state.capsLockPressed();
        else if (a == "toggle")
            ToggleCapsLock();
        EXPECT_EQ(IsKeyStateOn(VK_CAPITAL), s.lockedAfter) << a;
    }
    // Caps Lock is on at this point, so these show that other keys do not pick up its state.
    EXPECT_FALSE(IsKeyStateOn(VK_SHIFT_KEY));
    EXPECT_FALSE(IsKeyStateOn(65));
    SetKeyStateBackend(nullptr);
}

// ---- Waits ----

TEST(Waits, WaitWithMessagesReturns258AfterItsTimeWhileEventsKeepComing)
{
    int ticks = 0;
    QTimer busy;
    busy.setInterval(2);
    QObject::connect(&busy, &QTimer::timeout, [&] { ++ticks; });
    busy.start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitWithMessages(200, nullptr, 0), 258);
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 199);
    EXPECT_LT(took, 5000);  // it ends although events never stop coming
    EXPECT_GT(ticks, 5);    // and they were handled meanwhile
    EXPECT_FALSE(ProgramClosing());
}

TEST(Waits, ZeroHandlesPendingEventsAndNegativeReturnsAtOnce)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(WaitWithMessages(0), 258);
    EXPECT_TRUE(ran);
    // -5 is not an endless wait; of the negatives used in these tests only -1 is, in the last one.
    EXPECT_EQ(WaitWithMessages(-5), 258);
}

TEST(Waits, WaitSecondsEndsAtTheRightClockSecond)
{
    struct Case {
        qint64 start;
        int seconds;
        qint64 end;
    };
    // The end is the start cut down to a full second plus the seconds: 5500 becomes 5000, and 3
    // more seconds give 8000. Times are in milliseconds, and a zero or negative count gives an end
    // that has already passed.
    const Case cases[] = {
        {1000, 1, 2000},  // started just after a second began: nearly one second
        {1999, 1, 2000},  // just before it ends: almost at once
        {5500, 3, 8000},  {5500, 0, 5000}, {5500, -2, 3000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaitSecondsEnd(c.start, c.seconds), c.end) << c.start << " " << c.seconds;
}

TEST(Waits, WaitSecondsZeroMakesOnePassThatHandlesEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitSeconds(0, true);
    EXPECT_TRUE(ran);
}

// ---- Help ----

TEST(Help, ResolvesTopicAndMissingFile)
{
    testutil::TempFolder tmp;
    const QString folder = tmp.path();
    // Without the file the message is the given text, a space and the file name, and the path is
    // still filled in.
    HelpRequest r = ResolveHelp(folder, -5, "Impossibile trovare il file della guida");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.message, "Impossibile trovare il file della guida Tastivia.html");
    EXPECT_EQ(r.path, folder + "Tastivia.html");

    testutil::writeFile(folder + "Tastivia.html", "<html></html>");
    struct Case {
        int topic;
        const char* anchor;
    };
    // Only the positive topics here give an anchor, the number as text; 0 and -5 leave it empty.
    for (const Case c : {Case{-5, ""}, Case{0, ""}, Case{1000, "1000"}, Case{1001, "1001"}}) {
        r = ResolveHelp(folder, c.topic, "x");
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.anchor, QString(c.anchor)) << c.topic;
    }
}

TEST(Help, AFolderNamedLikeTheHelpFileIsNotIt)
{
    testutil::TempFolder tmp;
    QDir(tmp.path()).mkdir("Tastivia.html");
    EXPECT_FALSE(ResolveHelp(tmp.path(), 0, "x").found);
}

// Last in this program: after the application's exit no event loop of this process runs again.
TEST(WaitsAtExit, TheApplicationsExitEndsAnEndlessWait)
{
    // Fires inside the wait below, whose own event handling delivers the timer; without it the
    // wait of -1 would not return.
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(WaitWithMessages(-1), 258);
    EXPECT_TRUE(ProgramClosing());
    // Once closing, waits no longer block.
    QElapsedTimer clock;
    clock.start();
    WaitWithMessages(5000);
    EXPECT_LT(clock.elapsed(), 1000);
    SetProgramClosing(false);
}

}  // namespace
