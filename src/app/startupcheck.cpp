/*
 * Answers what has to be known before the main window opens: whether the screen is big enough,
 * whether windows can be translucent, and whether another copy holds the lock file. SingleInstance
 * keeps its lock from a successful acquire until release or its own destruction.
 */
#include "app/startupcheck.h"

#include <QDir>
#include <QStandardPaths>

ScreenDecision CheckScreen(int width, int height)
{
    ScreenDecision d;
    // The lower limits are inclusive, the upper ones exclusive: 800 x 600 runs, 1000 x 750 is not
    // yet large, 1024 x 768 is.
    d.runs = width >= 800 && height >= 600;
    d.large = d.runs && width > 1000 && height > 750;
    return d;
}

QString ScreenTooSmallMessage()
{
    return QStringLiteral(
        "La risoluzione minima per l'utilizzo di questo programma \u00e8:\n"
        "800 x 600 pixel.\n"
        "Modificare la risoluzione video e, quindi, riprovare.\n"
        "\n"
        "Best visual results if used with 800x600 pixel monitor.\n"
        "Modify your video settings and try again.");
}

bool PlatformSupportsWindowOpacity(const QString& platformName, bool x11Compositor)
{
    if (platformName == QLatin1String("xcb"))
        return x11Compositor;
    return platformName == QLatin1String("windows") || platformName == QLatin1String("cocoa");
}

bool SingleInstance::acquire(const QString& folder, const QString& name)
{
    if (lock_)
        return true;
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(name));
    // Stale only when its process is gone, however long a copy has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // Stored only after success, so a failed try leaves held() false.
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    lock_.reset();
}

QString SingleInstanceFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}
