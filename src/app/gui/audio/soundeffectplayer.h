#pragma once
// The sound backend: one QSoundEffect per embedded sound, made at its first use. It lives in a
// library of its own (libtastivia_audio.so) that the tutor loads at its first sound, so that the
// audio stack is not loaded at start-up. The embedded sounds must be registered before it plays.

#include <QObject>
#include <QtGlobal>
#include <array>

#include "app/sound.h"

class QSoundEffect;

class SoundEffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    // Loads the sounds not loaded yet once the event loop runs again.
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

// The library's entry point, looked up by name after loading it: a new SoundEffectPlayer, a
// child of parent. The loader sees it only as a SoundPlayer.
extern "C" Q_DECL_EXPORT SoundPlayer* tastiviaCreateSoundPlayer(QObject* parent);
using CreateSoundPlayerFunction = SoundPlayer* (*)(QObject* parent);
constexpr char CreateSoundPlayerSymbol[] = "tastiviaCreateSoundPlayer";
