/*
 * Passes sound numbers to the installed player and remembers the last one started, so it can be
 * stopped before the next.
 */
#include "app/sound.h"

#include <QCoreApplication>

void SoundDispatcher::setPlayer(SoundPlayer* player)
{
    player_ = player;
    // Nothing has been started on the new player yet.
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

void PlaySoundResource(int id)
{
    soundDispatcher().play(id);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
