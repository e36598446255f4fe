/*
 * Plays the embedded sounds through one QSoundEffect per sound id, kept in effects_ at id minus
 * FirstSoundId. Preloading and playing both go through effect(), which fills an empty slot, so
 * their order does not matter. Whether there is an audio output is asked once, in the constructor.
 */
#include "app/gui/audio/soundeffectplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

SoundEffectPlayer::SoundEffectPlayer(QObject* parent) : QObject(parent)
{
    hasOutput_ = !QMediaDevices::defaultAudioOutput().isNull();
    if (hasOutput_)
        QTimer::singleShot(0, this, &SoundEffectPlayer::preloadAll);
}

SoundEffectPlayer::~SoundEffectPlayer() = default;

QSoundEffect* SoundEffectPlayer::effect(int id)
{
    if (!hasOutput_ || id < FirstSoundId || id > LastSoundId)
        return nullptr;
    // Taken by reference, so the effect made below is stored in its slot; as a child of the player
    // it is deleted with it.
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
    // Reads the slot directly, so that stopping a sound does not load it.
    if (QSoundEffect* e = effects_[id - FirstSoundId])
        e->stop();
}

SoundPlayer* tastiviaCreateSoundPlayer(QObject* parent)
{
    return new SoundEffectPlayer(parent);
}
