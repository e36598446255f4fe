#include "common/appfolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifndef TASTIVIA_DATA_DIR
#define TASTIVIA_DATA_DIR ""
#endif

namespace {

QString withSlash(const QString& folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (!f.endsWith(QChar('/')))
        f += QChar('/');
    return f;
}

bool writableFolder(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace

AppFolderInputs CurrentAppFolderInputs()
{
    AppFolderInputs in;
    in.home = qEnvironmentVariable("TASTIVIA_HOME");
    if (QCoreApplication::instance())
        in.exeFolder = QCoreApplication::applicationDirPath();
    in.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    in.userHome = QDir::homePath();
    in.dataFolder = QStringLiteral(TASTIVIA_DATA_DIR);
    return in;
}

bool SeedFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    if (from.isEmpty() || !source.exists())
        return true;
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(target) && ok;
            continue;
        }
        const QFileInfo existing(target);
        if (existing.exists() || existing.isSymLink())
            continue;
        if (!QDir().mkpath(existing.absolutePath()) || !QFile::copy(file, target)) {
            ok = false;
            continue;
        }
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return ok;
}

QString ResolveAppFolder(const AppFolderInputs& in)
{
    if (!in.home.isEmpty()) {
        const QString folder = withSlash(in.home);
        QDir().mkpath(folder);
        return folder;
    }
    if (!in.exeFolder.isEmpty() && QFileInfo(QDir(in.exeFolder).filePath(QStringLiteral("Lang"))).isDir()
        && writableFolder(in.exeFolder))
        return withSlash(in.exeFolder);

    QString base = in.xdgDataHome;
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir(in.userHome.isEmpty() ? QDir::homePath() : in.userHome).filePath(QStringLiteral(".local/share"));
    const QString folder = withSlash(QDir(base).filePath(QStringLiteral("Tastivia")));
    SeedFolder(in.dataFolder, folder);
    QDir().mkpath(folder);
    return folder;
}

QString ResolveAppFolder()
{
    return ResolveAppFolder(CurrentAppFolderInputs());
}
