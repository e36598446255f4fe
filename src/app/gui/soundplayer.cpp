#include "app/gui/soundplayer.h"
#include "app/gui/resources.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

SoundEffectPlayer::SoundEffectPlayer(QObject* parent) : QObject(parent)
{
    InitResources();
    hasOutput_ = !QMediaDevices::defaultAudioOutput().isNull();
}

SoundEffectPlayer::~SoundEffectPlayer() = default;

QSoundEffect* SoundEffectPlayer::effect(int id)
{
    if (!hasOutput_ || id < FirstSoundId || id > LastSoundId)
        return nullptr;
    QSoundEffect*& e = effects_[id - FirstSoundId];
    if (!e) {
        e = new QSoundEffect(this);
        e->setSource(QUrl(QStringLiteral("qrc") + QLatin1String(SoundResourcePath(id))));
    }
    return e;
}

void SoundEffectPlayer::preloadAll()
{
    for (int id = FirstSoundId; id <= LastSoundId; ++id)
        effect(id);
}

void SoundEffectPlayer::play(int id)
{
    // A sound still loading starts as soon as it is ready.
    if (QSoundEffect* e = effect(id))
        e->play();
}

void SoundEffectPlayer::stop(int id)
{
    if (id < FirstSoundId || id > LastSoundId)
        return;
    if (QSoundEffect* e = effects_[id - FirstSoundId])
        e->stop();
}

namespace {

// Stands for the real player until the first sound: the audio backend and the sounds are loaded
// then, not at start-up. The other sounds load right after that first one.
class FirstSoundPlayer : public SoundPlayer {
public:
    void play(int id) override
    {
        if (!player_) {
            if (!qGuiApp)
                return;
            player_ = new SoundEffectPlayer(qGuiApp);
            QObject::connect(player_, &QObject::destroyed, [this] { player_ = nullptr; });
            QTimer::singleShot(0, player_, &SoundEffectPlayer::preloadAll);
        }
        player_->play(id);
    }
    void stop(int id) override
    {
        if (player_)
            player_->stop(id);
    }
    SoundEffectPlayer* loaded() const { return player_; }

private:
    SoundEffectPlayer* player_ = nullptr;
};

FirstSoundPlayer& firstSoundPlayer()
{
    static FirstSoundPlayer player;
    return player;
}

}  // namespace

void InstallSoundPlayer()
{
    soundDispatcher().setPlayer(&firstSoundPlayer());
}

SoundEffectPlayer* LoadedSoundPlayer()
{
    return firstSoundPlayer().loaded();
}
