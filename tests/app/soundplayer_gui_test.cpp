/*
 * Checks the embedded sound files and the two players that can sit behind the dispatcher. The
 * first test reads each file's WAV header and works out its length; the second plays through the
 * real audio player, with or without a device; the third follows the installed player, which looks
 * for its backend library in a list of folders only when a sound is first played.
 */
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "app/gui/audio/soundeffectplayer.h"
#include "app/gui/resources.h"
#include "app/gui/soundplayer.h"
#include "app/sound.h"
#include "support/appseams.h"

namespace {

// Fields stay 0 when the data is not a WAV or lacks the chunk, so the checks on them fail.
struct WavInfo {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, dataBytes = 0;
};

WavInfo parseWav(const QByteArray& b)
{
    WavInfo w;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    // Chunks start after the 12-byte header, each with a 4-byte name and a 4-byte length before
    // its body.
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        const char* body = b.constData() + pos + 8;
        if (id == "fmt " && len >= 16) {
            w.format = qFromLittleEndian<quint16>(body);
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = qFromLittleEndian<quint32>(body + 4);
            w.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            w.dataBytes = len;
        }
        // Chunk bodies are padded to an even size: a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + len + (len & 1);
    }
    return w;
}

TEST(Sounds, TwelveEmbedded16BitMonoPcmSoundsOfTheirLengths)
{
    InitResources();
    const double lengths[] = {0.08, 2.0, 2.88, 0.23, 1.52, 1.27, 0.03, 0.35, 0.16, 1.98, 0.04, 0.96};
    for (int id = FirstSoundId; id <= LastSoundId; ++id) {
        QFile f(QString::fromLatin1(SoundResourcePath(id)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << id;
        const WavInfo w = parseWav(f.readAll());
        EXPECT_EQ(w.format, 1) << id;
        EXPECT_EQ(w.channels, 1) << id;
        EXPECT_EQ(w.bits, 16) << id;
        ASSERT_GT(w.rate, 0u) << id;
        // Two bytes a sample in one channel: 44100 bytes at a rate of 22050 last 1 second.
        const double seconds = double(w.dataBytes) / 2 / w.rate;
        EXPECT_NEAR(seconds, lengths[id - FirstSoundId], 0.002) << id;
    }
}

TEST(Sounds, RealPlayerIsSilentWithoutAnAudioDeviceAndLoadsLazily)
{
    SoundEffectPlayer player;
    soundDispatcher().setPlayer(&player);
    for (int id : {104, 107, 101, 0, 113})
        PlaySoundResource(id);  // never fails, whatever the machine has
    // 0 and 113 are ignored, so 101, the last valid number, stays current.
    EXPECT_EQ(soundDispatcher().current(), 101);
    if (!player.hasOutput())
        EXPECT_EQ(player.effect(101), nullptr);
    else
        EXPECT_EQ(player.effect(101)->source().toString(), "qrc:/sounds/101.wav");
}

TEST(Sounds, InstalledPlayerLoadsTheBackendLibraryAtTheFirstSound)
{
    InstallSoundPlayer();
    // A folder without the library: silence, and the same folders are not searched again.
    QTemporaryDir empty;
    SoundBackendFolders() = {empty.path()};
    PlaySoundResource(107);
    EXPECT_EQ(LoadedSoundPlayer(), nullptr);
    EXPECT_EQ(soundDispatcher().current(), 107);
    // Even with the library now in place the next sound stays silent; assigning a different folder
    // list below is what brings a new search.
    QFile::copy(QStringLiteral(TASTIVIA_AUDIO_DIR "/") + SoundBackendFileName(),
                empty.filePath(SoundBackendFileName()));
    PlaySoundResource(107);
    EXPECT_EQ(LoadedSoundPlayer(), nullptr);

    SoundBackendFolders() = {empty.path() + QStringLiteral("/none"), QStringLiteral(TASTIVIA_AUDIO_DIR)};
    soundDispatcher().play(0);  // no sound: still nothing loaded
    EXPECT_EQ(LoadedSoundPlayer(), nullptr);
    PlaySoundResource(107);
    SoundPlayer* player = LoadedSoundPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(soundDispatcher().current(), 107);
    PlaySoundResource(111);
    EXPECT_EQ(LoadedSoundPlayer(), player);  // one player for every later sound
}

}  // namespace
