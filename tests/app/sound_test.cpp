// The sound dispatcher: a new sound cuts off the one still playing.

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/sound.h"
#include "support/soundrecorder.h"

namespace {

// Runs the sound dispatcher against a player that records its calls, so the tests can read the
// exact order of play and stop. The dispatcher is one shared object and the player lives for a
// single test, so the fixture hooks its player in first and unhooks it at the end.
struct SoundTest : ::testing::Test {
    testutil::RecordingPlayer fake;
    void SetUp() override { soundDispatcher().setPlayer(&fake); }
    void TearDown() override { soundDispatcher().setPlayer(nullptr); }
};

TEST_F(SoundTest, ANewSoundCutsOffTheOldOne)
{
    PlaySoundResource(104);
    PlaySoundResource(107);
    PlaySoundResource(107);
    const std::vector<std::string> want = {"play 104", "stop 104", "play 107", "stop 107", "play 107"};
    EXPECT_EQ(fake.calls, want);
    EXPECT_EQ(soundDispatcher().current(), 107);
}

TEST_F(SoundTest, UnknownNumbersPlayNothingAndKeepTheCurrentSound)
{
    PlaySoundResource(110);
    for (int id : {0, 100, 113, -101})
        PlaySoundResource(id);
    // Just the first play is logged: a rejected number neither starts a sound nor stops 110.
    const std::vector<std::string> want = {"play 110"};
    EXPECT_EQ(fake.calls, want);
    EXPECT_EQ(soundDispatcher().current(), 110);
}

TEST_F(SoundTest, EverySoundHasItsResource)
{
    for (int id = FirstSoundId; id <= LastSoundId; ++id)
        EXPECT_EQ(QString(SoundResourcePath(id)), QString(":/sounds/%1.wav").arg(id));
    EXPECT_STREQ(SoundResourcePath(113), "");
}

TEST(Sound, WithoutAPlayerItIsSilentAndStillProcessesEvents)
{
    soundDispatcher().setPlayer(nullptr);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // The zero timer can fire only if this call handles events itself, player or not.
    PlaySoundResource(101);
    EXPECT_TRUE(ran);
    EXPECT_EQ(soundDispatcher().current(), 0);
}

}  // namespace
