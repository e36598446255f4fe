#include "app/sound.h"

#include <QCoreApplication>

void SoundDispatcher::setPlayer(SoundPlayer* player)
{
    player_ = player;
    current_ = 0;
}

void SoundDispatcher::play(int id)
{
    if (id < FirstSoundId || id > LastSoundId || !player_)
        return;
    if (current_ != 0)
        player_->stop(current_);
    player_->play(id);
    current_ = id;
}

SoundDispatcher& soundDispatcher()
{
    static SoundDispatcher dispatcher;
    return dispatcher;
}

const char* SoundResourcePath(int id)
{
    static const char* const paths[] = {
        ":/sounds/101.wav", ":/sounds/102.wav", ":/sounds/103.wav", ":/sounds/104.wav",
        ":/sounds/105.wav", ":/sounds/106.wav", ":/sounds/107.wav", ":/sounds/108.wav",
        ":/sounds/109.wav", ":/sounds/110.wav", ":/sounds/111.wav", ":/sounds/112.wav",
    };
    if (id < FirstSoundId || id > LastSoundId)
        return "";
    return paths[id - FirstSoundId];
}

void PlaySoundResource(int id)
{
    soundDispatcher().play(id);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
