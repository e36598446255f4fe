#pragma once
// The real sound player: one preloaded QSoundEffect per embedded sound, made at its first use.

#include <QObject>
#include <array>

#include "app/sound.h"

class QSoundEffect;

class SoundEffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit SoundEffectPlayer(QObject* parent = nullptr);
    ~SoundEffectPlayer() override;

    void play(int id) override;
    void stop(int id) override;

    // False when the system has no audio output: every sound is then silent.
    bool hasOutput() const { return hasOutput_; }
    // The effect of sound id, loading it if needed (nullptr without audio output).
    QSoundEffect* effect(int id);
    // Loads every sound not loaded yet.
    void preloadAll();

private:
    bool hasOutput_ = false;
    std::array<QSoundEffect*, LastSoundId - FirstSoundId + 1> effects_{};
};

// Makes the real player the one PlaySoundResource uses. It is made at the first sound (the audio
// backend with it), and the other sounds load right after that one. Needs a QGuiApplication by
// the first sound.
void InstallSoundPlayer();
// The real player once the first sound has made it, else nullptr.
SoundEffectPlayer* LoadedSoundPlayer();
