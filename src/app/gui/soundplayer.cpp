#include "app/gui/soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <optional>

#include "app/gui/audio/soundeffectplayer.h"
#include "app/gui/resources.h"
#include "common/programinfo.h"

#ifndef TASTIVIA_AUDIO_INSTALL_DIR
#define TASTIVIA_AUDIO_INSTALL_DIR ""
#endif

namespace {

// The backend's entry point, or nullptr when no folder holds a loadable backend.
CreateSoundPlayerFunction loadBackend()
{
    QStringList tried;
    for (const QString& folder : SoundBackendFolders()) {
        if (folder.isEmpty())
            continue;
        QLibrary lib(QDir(folder).absoluteFilePath(SoundBackendFileName()));
        if (!lib.load()) {
            tried << lib.errorString();
            continue;
        }
        if (auto create = reinterpret_cast<CreateSoundPlayerFunction>(lib.resolve(CreateSoundPlayerSymbol)))
            return create;
        tried << lib.errorString();
    }
    qWarning("%s: no sound backend, the sounds stay silent (%s)", qPrintable(ProductName),
             qPrintable(tried.join(QStringLiteral("; "))));
    return nullptr;
}

// Stands for the real player until the first sound, which loads the backend and makes the real
// player. A backend that cannot be loaded is looked for again only in other folders.
class FirstSoundPlayer : public SoundPlayer {
public:
    void play(int id) override
    {
        if (!player_) {
            if (!qGuiApp || failedFolders_ == SoundBackendFolders())
                return;
            CreateSoundPlayerFunction create = loadBackend();
            if (!create) {
                failedFolders_ = SoundBackendFolders();
                return;
            }
            InitResources();
            // A child of the application: the pointer is cleared when the application goes.
            player_ = create(qGuiApp);
            QObject::connect(qGuiApp, &QObject::destroyed, [this] { player_ = nullptr; });
        }
        player_->play(id);
    }
    void stop(int id) override
    {
        if (player_)
            player_->stop(id);
    }
    SoundPlayer* loaded() const { return player_; }

private:
    SoundPlayer* player_ = nullptr;
    // The folders searched when the backend was last not found.
    std::optional<QStringList> failedFolders_;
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

SoundPlayer* LoadedSoundPlayer()
{
    return firstSoundPlayer().loaded();
}

QStringList& SoundBackendFolders()
{
    static QStringList folders{QCoreApplication::applicationDirPath(), QStringLiteral(TASTIVIA_AUDIO_INSTALL_DIR)};
    return folders;
}

QString SoundBackendFileName()
{
    return QStringLiteral("libtastivia_audio.so");
}
