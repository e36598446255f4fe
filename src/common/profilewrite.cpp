// Writing profile files: the edits applied to the old content and the new file put in its place
// through the open folder, under the file's lock.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/appfolder.h"
#include "common/filelock.h"
#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/profilelines.h"

namespace profile {
using namespace lines;

namespace {

std::function<void(const QString&)>& writeSeam()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

// The file a write to path changes, in *target: path itself, or the file that symbolic links on
// the way lead to when it lies inside the program folder. False for links that lead out of it or
// nowhere: such a write is refused.
bool fileWrittenFor(const QString& path, QString* target)
{
    const QString real = RealPath(path);
    const QString root = ProgramFolderRealPath();
    if (real == path || (!real.isEmpty() && !root.isEmpty() && real.startsWith(root))) {
        *target = real;
        return true;
    }
    return false;
}

QString withPath(const QString& path, const QString& reason)
{
    return path + QStringLiteral(": ") + reason;
}

// Where a write goes: its folder, open, the file's name in it and the path that names it.
struct Target {
    UniqueFd folder;
    QByteArray name;
    QString path;
};

// The program's own files: through links that stay inside the program folder, which must still be
// the one found at the start; a path without links anywhere.
std::optional<Target> programFileTarget(const QString& file, QString* why)
{
    const QFileInfo info(file);
    if (!info.absoluteDir().exists()) {
        *why = withPath(info.absolutePath(), qt_error_string(ENOENT));
        return std::nullopt;
    }
    QString path;
    if (!fileWrittenFor(info.absoluteFilePath(), &path)) {
        *why = withPath(info.absoluteFilePath(), qt_error_string(ELOOP));
        return std::nullopt;
    }
    const QString folderPath = QFileInfo(path).absolutePath();
    const QString root = ProgramFolderRealPath();
    UniqueFd folder;
    if (!root.isEmpty() && (folderPath + QLatin1Char('/')).startsWith(root)) {
        const UniqueFd program(OpenProgramFolder(why));
        if (program.get() < 0)
            return std::nullopt;
        folder = UniqueFd(OpenFolderNoLinksAt(program.get(), QFile::encodeName(folderPath.mid(root.size()))));
    } else {
        folder = UniqueFd(OpenFolderNoLinks(folderPath));
    }
    if (folder.get() < 0) {
        *why = withPath(folderPath, qt_error_string(errno));
        return std::nullopt;
    }
    return Target{std::move(folder), QFile::encodeName(QFileInfo(path).fileName()), path};
}

std::optional<Target> targetOf(const QString& file, Links links, QString* why)
{
    if (links == Links::Program)
        return programFileTarget(file, why);
    std::optional<ChosenFile> chosen = OpenChosenFile(QFileInfo(file).absoluteFilePath(), why);
    if (!chosen)
        return std::nullopt;
    return Target{std::move(chosen->folder), chosen->name, chosen->path};
}

struct OldFile {
    QByteArray content;
    FileOwnership ownership;
    FileStamp stamp;
};

// The file to be replaced, looked at without following a link: nothing when there is none. Fails
// (*failed, *why set) when the name is a link or no regular file, or leaves no room for `adds`
// more bytes below the limit. *st gets what the name holds.
bool oldFileUsable(int folder, const Target& t, qint64 adds, struct stat* st, bool* failed, QString* why)
{
    const auto fail = [&](const QString& reason) {
        *failed = true;
        *why = withPath(t.path, reason);
        return false;
    };
    if (::fstatat(folder, t.name.constData(), st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? false : fail(qt_error_string(errno));
    if (S_ISLNK(st->st_mode))
        return fail(qt_error_string(ELOOP));
    if (S_ISDIR(st->st_mode))
        return fail(qt_error_string(EISDIR));
    if (!S_ISREG(st->st_mode))
        return fail(SharedText(SharedTextId::NotRegularFile));
    if (st->st_size + adds > kFileLimit)
        return fail(qt_error_string(EFBIG));
    return true;
}

FileOwnership ownershipOf(const struct stat& st)
{
    return FileOwnership{st.st_uid, st.st_gid, unsigned(st.st_mode & 07777)};
}

// The old content of the target, read without following a link; nothing when there is no such
// file. Fails as oldFileUsable does, and when it cannot be read; the size is judged before the
// file is read.
std::optional<OldFile> readOldFile(const Target& t, qint64 adds, bool* failed, QString* why)
{
    struct stat st {};
    if (!oldFileUsable(t.folder.get(), t, adds, &st, failed, why))
        return std::nullopt;
    const auto fail = [&](const QString& reason) -> std::optional<OldFile> {
        *failed = true;
        *why = reason;
        return std::nullopt;
    };
    // O_NONBLOCK: whatever took the name since must not hold the write up.
    const UniqueFd in(::openat(t.folder.get(), t.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return fail(errno == ELOOP ? withPath(t.path, qt_error_string(ELOOP)) : qt_error_string(errno));
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(withPath(t.path, SharedText(SharedTextId::NotRegularFile)));
    OldFile old;
    old.ownership = ownershipOf(st);
    std::optional<QByteArray> data = ReadOpenFile(in.get(), kFileLimit - adds, &old.stamp);
    if (!data)
        return fail(withPath(t.path, qt_error_string(EFBIG)));
    old.content = std::move(*data);
    ReportRead(t.path);
    return old;
}

// Replaces the target with content, keeping the owner, group and mode of the file it replaces. A
// file that this process may not write is refused, although renaming a temporary file over it
// would replace it; judged by the effective rights, as opening it for writing would be.
bool replaceTarget(const Target& t, const QByteArray& content, const std::optional<FileOwnership>& keep, QString* why)
{
    if (keep && ::faccessat(t.folder.get(), t.name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        *why = qt_error_string(errno);
        return false;
    }
    return ReplaceFileAt(t.folder.get(), t.name, content, keep, why);
}

// The edits applied to the target under its lock. *was gets the stamp of the file replaced.
bool writeEdits(const Target& t, const std::vector<EncodedEdit>& edits, std::optional<FileStamp>* was, QString* why)
{
    qint64 adds = 0;
    for (const EncodedEdit& e : edits)
        adds += e.mostAdded();
    bool failed = false;
    std::optional<OldFile> old = readOldFile(t, adds, &failed, why);
    if (failed)
        return false;
    if (!old && adds > kFileLimit) {
        *why = withPath(t.path, qt_error_string(EFBIG));
        return false;
    }
    if (old)
        *was = old->stamp;
    QByteArray content = old ? std::move(old->content) : QByteArray();
    if (!ApplyEdits(&content, edits))
        return true;
    return replaceTarget(t, content, old ? std::optional<FileOwnership>(old->ownership) : std::nullopt, why);
}

// Finds and opens the folder of file, takes the file's lock there and runs write(target, &was,
// &why) under it, after removing what killed writes of the file left. Readers read the file
// again afterwards, under every name it has.
template <typename Write>
int writeUnderLock(const QString& file, Links links, QString* why, LockFailure* lockFailure, Write write)
{
    const auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return 0;
    };
    QString reason;
    const std::optional<Target> target = targetOf(file, links, &reason);
    if (!target)
        return failed(reason);
    // Beside the file through its open folder; goes before the folder is closed.
    const QString lockPath = LockPathAt(target->folder.get(), target->name);
    QLockFile lock(lockPath);
    LockFailure lockFailed;
    if (!TakeLock(lock, lockPath, kLockTimeoutMs, &lockFailed)) {
        if (lockFailure)
            *lockFailure = lockFailed;
        return failed(lockFailed.heldByOther ? SharedText(SharedTextId::FileInUse) + QLatin1Char(' ') + target->path
                                             : lockFailed.reason);
    }
    if (writeSeam())
        writeSeam()(target->path);
    RemoveTempFilesOf(target->folder.get(), target->name);

    std::optional<FileStamp> was;
    struct Forget {
        const QString& given;
        const QString& path;
        const std::optional<FileStamp>& was;
        ~Forget()
        {
            const FileStamp* stamp = was ? &*was : nullptr;
            ForgetFile(given, stamp);
            ForgetFile(QFileInfo(given).absoluteFilePath(), stamp);
            ForgetFile(path, stamp);
        }
    } forget{file, target->path, was};
    return write(*target, &was, &reason) ? 1 : failed(reason);
}

}  // namespace

void SetWriteSeam(std::function<void(const QString& path)> seam)
{
    writeSeam() = std::move(seam);
}

int WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                              const std::optional<QString>& value, const QString& file, QString* why, Links links)
{
    return WritePrivateProfileStrings(file, {Edit{section, key, value}}, why, links);
}

int WritePrivateProfileStrings(const QString& file, const std::vector<Edit>& edits, QString* why, Links links)
{
    std::vector<EncodedEdit> encoded;
    encoded.reserve(edits.size());
    for (const Edit& edit : edits) {
        std::optional<EncodedEdit> e = EncodeEdit(edit);
        if (!e) {
            if (why)
                *why = qt_error_string(EINVAL);
            return 0;
        }
        encoded.push_back(std::move(*e));
    }
    if (file.isEmpty()) {
        if (why)
            *why = qt_error_string(ENOENT);
        return 0;
    }
    return writeUnderLock(file, links, why, nullptr,
                          [&](const Target& t, std::optional<FileStamp>* was, QString* reason) {
                              return writeEdits(t, encoded, was, reason);
                          });
}

int WriteWholeFile(const QString& file, const QByteArray& content, Links links, QString* why, LockFailure* lockFailure)
{
    if (file.isEmpty()) {
        if (why)
            *why = qt_error_string(ENOENT);
        return 0;
    }
    return writeUnderLock(
        file, links, why, lockFailure, [&](const Target& t, std::optional<FileStamp>* was, QString* reason) {
            struct stat st {};
            bool failed = false;
            const bool old = oldFileUsable(t.folder.get(), t, 0, &st, &failed, reason);
            if (failed)
                return false;
            if (old)
                *was = FileStamp{quint64(st.st_dev), quint64(st.st_ino), 0, 0, 0};
            return replaceTarget(t, content, old ? std::optional<FileOwnership>(ownershipOf(st)) : std::nullopt,
                                 reason);
        });
}

}  // namespace profile
