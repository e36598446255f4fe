/*
 * Chooses the folder the program works in and remembers which one it was. ResolveAppFolder takes
 * the home override first, then the program's own folder if it is writable and contains Lang, else
 * a folder in the user's data directory, which SeedUserFolder fills with the shipped files. Each
 * choice goes through remembered(), and OpenProgramFolder later checks the folder against what was
 * stored there, so it fails until a folder has been resolved.
 */
#include "common/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/programinfo.h"

#ifndef TASTIVIA_DATA_DIR
#define TASTIVIA_DATA_DIR ""
#endif

namespace {

// Guards the three variables below, which are replaced together so that a reader never pairs one
// folder's path with another's stamp.
std::mutex g_programFolderMutex;
QString g_programFolder;
QString g_programFolderReal;
std::optional<FileStamp> g_programFolderStamp;  // which folder it was at the start

QString remembered(const QString& folder)
{
    // The canonical path is empty when the folder does not exist; real path and stamp then stay
    // empty and OpenProgramFolder reports ENOENT.
    QString real = QFileInfo(folder).canonicalFilePath();
    if (!real.isEmpty() && !real.endsWith(QLatin1Char('/')))
        real += QLatin1Char('/');
    const std::optional<FileStamp> stamp = real.isEmpty() ? std::nullopt : StampOfFolder(real);
    const std::lock_guard<std::mutex> hold(g_programFolderMutex);
    g_programFolder = folder;
    g_programFolderReal = stamp ? real : QString();
    g_programFolderStamp = stamp;
    return folder;
}

QString withSlash(const QString& folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (!f.endsWith(QChar('/')))
        f += QChar('/');
    return f;
}

bool writableFolder(const QString& folder)
{
    // Creating files in a folder takes both write and search permission.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// One shipped file or folder to target, unless something is there already; copies are
// writable by the user.
bool copyMissing(const QFileInfo& shipped, const QString& target)
{
    if (shipped.isDir())
        return QDir().mkpath(target);
    const QFileInfo existing(target);
    // exists() follows links, so a dangling link shows up only through isSymLink; it too counts as
    // already there.
    if (existing.exists() || existing.isSymLink())
        return true;
    if (!QDir().mkpath(existing.absolutePath()) || !QFile::copy(shipped.filePath(), target))
        return false;
    // QFile::copy carries the source's permissions over, so a read-only shipped file would
    // otherwise stay read-only for the user.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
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

bool SeedUserFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    // A QDir made from an empty path means the current directory, so the empty case needs its own
    // test.
    if (from.isEmpty() || !source.exists())
        return QDir().mkpath(to);
    bool ok = QDir().mkpath(to);
    const QString listPath = QDir(to).filePath(QLatin1String(SeededListName));
    QSet<QString> seeded;
    QFile listFile(listPath);
    const bool firstTime = !listFile.exists();
    if (!firstTime) {
        if (!listFile.open(QIODevice::ReadOnly))
            return false;  // an unreadable list: copy nothing rather than bring deleted files back
        for (const QByteArray& line : listFile.readAll().split('\n'))
            if (!line.isEmpty())
                seeded.insert(QString::fromUtf8(line));
        listFile.close();
    }

    // What is on the list is never copied again; what is copied (or found there) goes on it.
    bool added = false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        // The trailing slash marks folders: a folder Lang is listed as "Lang/", a file of that
        // name as "Lang".
        const QString entry = it.fileInfo().isDir() ? relative + QLatin1Char('/') : relative;
        if (seeded.contains(entry))
            continue;
        if (!copyMissing(it.fileInfo(), QDir(to).filePath(relative))) {
            // A failed entry stays off the list, so the next run tries it again, while the loop
            // goes on with the rest.
            ok = false;
            continue;
        }
        seeded.insert(entry);
        added = true;
    }
    // The first run writes a list even if nothing was copied, because the file's existence marks
    // later runs.
    if (!firstTime && !added)
        return ok;

    QStringList lines(seeded.begin(), seeded.end());
    // A QSet has no fixed order; sorting makes equal sets give equal files.
    lines.sort();
    // QSaveFile replaces the old list only at commit, so an interrupted write leaves it intact.
    QSaveFile out(listPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return out.commit() && ok;
}

QString ResolveAppFolder(const AppFolderInputs& in)
{
    if (!in.home.isEmpty()) {
        const QString folder = withSlash(in.home);
        QDir().mkpath(folder);
        return remembered(folder);
    }
    if (!in.exeFolder.isEmpty() && QFileInfo(QDir(in.exeFolder).filePath(QStringLiteral("Lang"))).isDir() &&
        writableFolder(in.exeFolder))
        return remembered(withSlash(in.exeFolder));

    QString base = in.xdgDataHome;
    // A relative XDG_DATA_HOME counts as unset, as the XDG base directory specification requires.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir(in.userHome.isEmpty() ? QDir::homePath() : in.userHome).filePath(QStringLiteral(".local/share"));
    const QString folder = withSlash(QDir(base).filePath(ProductName));
    SeedUserFolder(in.dataFolder, folder);
    return remembered(folder);
}

QString ResolveAppFolder()
{
    return ResolveAppFolder(CurrentAppFolderInputs());
}

QString ProgramFolder()
{
    const std::lock_guard<std::mutex> hold(g_programFolderMutex);
    return g_programFolder;
}

QString ProgramFolderRealPath()
{
    const std::lock_guard<std::mutex> hold(g_programFolderMutex);
    return g_programFolderReal;
}

int OpenProgramFolder(QString* why)
{
    QString real;
    std::optional<FileStamp> stamp;
    {
        // Copies both values under the lock, so that the file system calls below run without
        // holding it.
        const std::lock_guard<std::mutex> hold(g_programFolderMutex);
        real = g_programFolderReal;
        stamp = g_programFolderStamp;
    }
    const auto fail = [&](const QString& cause) {
        if (why)
            *why = real + QStringLiteral(": ") + cause;
        return -1;
    };
    if (!stamp)
        return fail(qt_error_string(ENOENT));
    UniqueFd fd(OpenFolderNoLinks(real));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return fail(qt_error_string(errno));
    // Another folder put at the same path has a different device or inode number and is refused.
    if (quint64(st.st_dev) != stamp->device || quint64(st.st_ino) != stamp->inode)
        return fail(SharedText(SharedTextId::ProgramFolderChanged));
    // Ownership of the descriptor passes to the caller, who has to close it.
    return fd.release();
}
