#pragma once
// The tutor's sound player: the sound backend library is loaded at the first sound, with the
// audio stack behind it, and stays loaded. Without the library or an audio output every sound
// is silent.

#include <QStringList>

#include "app/sound.h"

// Makes the first-sound player the one PlaySoundResource uses. Needs a QGuiApplication by the
// first sound.
void InstallSoundPlayer();
// The backend's player once the first sound has made it, else nullptr.
SoundPlayer* LoadedSoundPlayer();
// Folders searched in turn for the backend library: the program's own folder, then the
// installed library folder.
QStringList& SoundBackendFolders();
// File name of the backend library.
QString SoundBackendFileName();
