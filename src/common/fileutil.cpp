/*
 * Reads, finds and replaces files, mostly through open descriptors instead of repeated path
 * lookups. Folders are walked one part at a time: OpenFolderNoLinksAt refuses links, while
 * OpenChosenFile follows those LinkOwnerTrusted accepts and returns the open folder with the final
 * name, the form ReplaceFileAt works on. ReplaceFileAt writes a temporary file beside the target
 * and renames it over; RemoveTempFilesOf clears what a killed run left. Stamps tell whether a file
 * changed since it was read. The other helpers handle real paths, path text and the installer
 * language, whose override is shared state.
 */
#include "common/fileutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/interfacelanguages.h"
#include "common/langtext.h"

namespace {
// No value means no override; an override with an empty text still counts and is returned as it
// is.
std::optional<QString> g_installerLanguage;

FileStamp stampOf(const struct stat& st)
{
    FileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}
}  // namespace

bool FileExists(const QString& path)
{
    return !FileOpenError(path);
}

// The open itself tests the permission, so a file the process may not read gives EACCES here and
// counts as missing in FileExists. A folder or a FIFO opens but fails S_ISREG, which gives 0.
std::optional<int> FileOpenError(const QString& path)
{
    if (path.isEmpty())
        return ENOENT;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? std::nullopt : std::optional<int>(0);
}

std::optional<FileStamp> StampOfRegularFile(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

std::optional<FileStamp> StampOfFolder(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

qint64 NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

bool StampSettled(const FileStamp& stamp, qint64 seenAtNs)
{
    constexpr qint64 second = 1'000'000'000;
    // A change time on a whole second is taken as the sign of a file system that keeps whole
    // seconds. Changed at 5.0 s and seen at 6.5 s: the step is 2 s, 5.0 is not below 4.5, so not
    // settled. Changed at 5.3 s: the step is 0.1 s, 5.3 is below 6.4, so settled.
    const qint64 step = stamp.changedNs % second == 0 ? 2 * second : second / 10;
    return stamp.changedNs < seenAtNs - step || stamp.changedNs > seenAtNs + step;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, bool followLink, FileStamp* stamp)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> data = ReadOpenFile(fd, limit, stamp);
    ::close(fd);
    return data;
}

std::optional<QByteArray> ReadOpenFile(int fd, qint64 limit, FileStamp* stamp)
{
    struct stat st {};
    // Checked on the descriptor, so that the file judged is the file read. A file that grows past
    // limit after this is caught in the loop.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (limit >= 0 && st.st_size > limit))
        return std::nullopt;
    if (stamp)
        *stamp = stampOf(st);
    // One byte more than fstat gave, so that the end of a file that did not grow is seen without
    // growing the buffer (a copy of the whole file).
    const qint64 room = st.st_size + 1;
    // With limit 10 and a file of 10 bytes the buffer holds 11: the first read gives 10, the next
    // gives 0 and ends the loop. An eleventh byte would fill the buffer and prove the limit
    // passed.
    QByteArray data(static_cast<qsizetype>(limit >= 0 ? std::min(room, limit + 1) : room), Qt::Uninitialized);
    qsizetype got = 0;
    bool ok = true;
    for (;;) {
        if (got == data.size()) {  // at the size fstat gave, or the file grew since
            if (limit >= 0 && got > limit) {
                ok = false;
                break;
            }
            const qsizetype more = got + 65536;
            data.resize(limit >= 0 ? std::min<qsizetype>(more, limit + 1) : more);
        }
        const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += n;
    }
    if (!ok || (limit >= 0 && got > limit))
        return std::nullopt;
    data.truncate(got);
    return data;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Without this test a move onto itself would close the descriptor and keep its dead number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release()
{
    return std::exchange(fd_, -1);
}

namespace {

// The folder open as fd, opened again for reading when it may be read (so that it can be synced
// and listed); else a copy of fd.
int readableFolder(int fd)
{
    // A descriptor opened with O_PATH allows neither fsync nor listing, hence the second open.
    // Opening "." reaches the same folder even if it was renamed.
    const int readable = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return readable >= 0 ? readable : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

QString withCause(const QByteArray& path, const QString& cause)
{
    return QFile::decodeName(path.isEmpty() ? QByteArray("/") : path) + QStringLiteral(": ") + cause;
}

}  // namespace

int OpenFolderNoLinksAt(int base, const QByteArray& relative)
{
    // A descriptor of its own, since the loop closes each one it leaves and base belongs to the
    // caller.
    UniqueFd fd(::openat(base, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : relative.split('/')) {
        if (fd.get() < 0)
            return -1;
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            errno = EINVAL;
            return -1;
        }
        // O_PATH: a folder that may only be passed through opens too.
        UniqueFd next(::openat(fd.get(), part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Opening a link with O_DIRECTORY and O_NOFOLLOW fails with ENOTDIR, so fstatat looks
        // again and turns that into ELOOP. The cause is kept aside because fstatat and the close
        // inside the move below may change errno.
        int cause = errno;
        struct stat st {};
        if (next.get() < 0 && ::fstatat(fd.get(), part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode))
            cause = ELOOP;
        fd = std::move(next);
        errno = cause;
    }
    return fd.get() < 0 ? -1 : readableFolder(fd.get());
}

int OpenFolderNoLinks(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!path.startsWith('/')) {
        errno = EINVAL;
        return -1;
    }
    const UniqueFd root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return root.get() < 0 ? -1 : OpenFolderNoLinksAt(root.get(), path.mid(1));
}

bool LinkOwnerTrusted(unsigned linkOwner, unsigned user)
{
    return linkOwner == user || linkOwner == 0;
}

// Walks the path by hand, because a single open by path could not ask who owns each link on the
// way. A missing last name is still a result, so that a caller can create the file there; a
// missing folder is a failure.
std::optional<ChosenFile> OpenChosenFile(const QString& path, QString* why)
{
    const auto fail = [why](const QByteArray& where, const QString& cause) -> std::optional<ChosenFile> {
        if (why)
            *why = withCause(where, cause);
        return std::nullopt;
    };
    const QByteArray given = QFile::encodeName(path);
    if (!given.startsWith('/'))
        return fail(given, qt_error_string(EINVAL));
    // The parts still to walk, a link's target put in front of the rest.
    QList<QByteArray> parts = given.split('/');
    // Reversed so that takeLast() gives the next part and a link's target goes in front by being
    // appended. For /a/l/f with l leading to x/y, the list after l is f, y, x, so the walk goes on
    // with x, y, f.
    std::reverse(parts.begin(), parts.end());
    const auto pending = [&] {
        return std::any_of(parts.begin(), parts.end(), [](const QByteArray& p) { return !p.isEmpty() && p != "."; });
    };
    UniqueFd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    QByteArray walked;  // the folder's path; "" for "/"
    int links = 0;
    const uid_t user = ::geteuid();
    while (!parts.isEmpty()) {
        const QByteArray part = parts.takeLast();
        if (part.isEmpty() || part == ".")
            continue;
        if (folder.get() < 0)
            return fail(walked, qt_error_string(errno));
        const bool last = !pending();
        const QByteArray here = walked + '/' + part;
        // The link itself, so that its owner and its target are read from the same file.
        UniqueFd at(::openat(folder.get(), part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (at.get() < 0) {
            if (errno == ENOENT && last && part != "..")
                return ChosenFile{UniqueFd(readableFolder(folder.get())), part, QFile::decodeName(here)};
            return fail(here, qt_error_string(errno));
        }
        struct stat st {};
        if (::fstat(at.get(), &st) != 0)
            return fail(here, qt_error_string(errno));
        if (S_ISLNK(st.st_mode)) {
            if (!LinkOwnerTrusted(st.st_uid, user))
                return fail(here, SharedText(SharedTextId::LinkOfOtherUser));
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            // The empty name makes readlinkat read the link that is open as at, the same one whose
            // owner was just checked.
            const ssize_t n = ::readlinkat(at.get(), "", target.data(), size_t(target.size()));
            if (++links > 40 || n < 0)
                return fail(here, qt_error_string(n < 0 ? errno : ELOOP));
            target.truncate(n);
            QList<QByteArray> more = target.split('/');
            std::reverse(more.begin(), more.end());
            parts += more;
            if (target.startsWith('/')) {
                folder = UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                walked.clear();
            }
            continue;
        }
        if (last && !S_ISDIR(st.st_mode))
            return ChosenFile{UniqueFd(readableFolder(folder.get())), part, QFile::decodeName(here)};
        if (!S_ISDIR(st.st_mode))
            return fail(here, qt_error_string(ENOTDIR));
        if (last)
            return fail(here, qt_error_string(EISDIR));
        folder = std::move(at);
        // Kept in step with folder: ".." turns /a/b into /a and /a into the empty text, and the
        // root stays the root.
        walked = part == ".." ? walked.left(std::max<qsizetype>(walked.lastIndexOf('/'), 0)) : here;
    }
    return fail(given, qt_error_string(EISDIR));
}

bool MakeChosenFileWritable(const QString& path, QString* why)
{
    const std::optional<ChosenFile> file = OpenChosenFile(path, why);
    if (!file)
        return false;
    const auto fail = [&](const QString& cause) {
        if (why)
            *why = withCause(QFile::encodeName(file->path), cause);
        return false;
    };
    // O_NONBLOCK: whatever took the name since must not hold this up.
    const UniqueFd fd(
        ::openat(file->folder.get(), file->name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // O_NOFOLLOW refuses a link put at the name since the walk, and a missing file, which
    // OpenChosenFile lets through, fails here with ENOENT.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return fail(qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        return fail(SharedText(SharedTextId::NotRegularFile));
    // Only the owner's write bit is added: 0444 becomes 0644, and 0755 stays as it is.
    if (::fchmod(fd.get(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return fail(qt_error_string(errno));
    return true;
}

namespace {

// RemoveTempFilesOf recognises leftovers by these letters and by kTempSuffix, so it and
// makeTempFileAt must share both.
const char kTempLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTempSuffix = 6;

// A new file <name>.XXXXXX in the folder, made without following a link; its name in *temp.
int makeTempFileAt(int folderFd, const QByteArray& name, QByteArray* temp)
{
    // O_EXCL makes an existing name fail instead of being opened, and only that failure (EEXIST)
    // draws new letters; another error goes straight back.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(kTempSuffix, Qt::Uninitialized);
        for (char& c : suffix)
            c = kTempLetters[QRandomGenerator::global()->bounded(int(sizeof kTempLetters - 1))];
        *temp = name + '.' + suffix;
        const int fd =
            ::openat(folderFd, temp->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAllTo(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no error of its own, and ReplaceFileAt reads its cause from
            // errno.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Gives the new file the owner, group and mode of the one it replaces, as far as the process may.
bool keepOwnership(int fd, const FileOwnership& keep)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    // A refused change of owner or group is no failure; it only narrows the mode. With mode 04755
    // and an owner that cannot be given, fchmod gets 0755.
    bool ownerKept = st.st_uid == keep.uid && st.st_gid == keep.gid;
    if (!ownerKept) {
        // Another owner only root may give; a group, any of the process's own.
        if (::fchown(fd, keep.uid, keep.gid) == 0)
            ownerKept = true;
        else if (st.st_gid != keep.gid)
            (void)::fchown(fd, uid_t(-1), keep.gid);
    }
    // After the owner: a change of owner drops the set-id bits.
    return ::fchmod(fd, mode_t(keep.mode & (ownerKept ? 07777u : 0777u))) == 0;
}

}  // namespace

bool ReplaceFileAt(int folderFd, const QByteArray& name, const QByteArray& bytes,
                   const std::optional<FileOwnership>& keep, QString* why)
{
    QByteArray temp;
    int fd = makeTempFileAt(folderFd, name, &temp);
    const auto failed = [&] {
        const int cause = errno;
        if (fd >= 0)
            ::close(fd);
        if (!temp.isEmpty())
            ::unlinkat(folderFd, temp.constData(), 0);
        if (why)
            *why = qt_error_string(cause);
        return false;
    };
    if (fd < 0) {
        // No file was made, so failed() must remove nothing: after 100 clashes the last name tried
        // belongs to a file already there.
        temp.clear();
        return failed();
    }
    // fsync comes before the rename, so that after a crash name does not stand for a file whose
    // bytes never reached the disk.
    if ((keep && !keepOwnership(fd, *keep)) || !writeAllTo(fd, bytes) || ::fsync(fd) != 0)
        return failed();
    const int closed = ::close(fd);
    // The descriptor is gone even when close reports an error, so failed() must not close it
    // again.
    fd = -1;
    if (closed != 0 || ::renameat(folderFd, temp.constData(), folderFd, name.constData()) != 0)
        return failed();
    // The new name lasts a crash too; a folder that cannot be synced keeps the new file all the same.
    ::fsync(folderFd);
    return true;
}

int RemoveTempFilesOf(int folderFd, const QByteArray& name)
{
    // closedir closes the descriptor it lists, so the listing gets one of its own and folderFd
    // stays open for the caller.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return 0;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return 0;
    }
    const QByteArray prefix = name + '.';
    std::vector<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        // For a.txt a leftover name has 12 characters; the lock a.txt.lock, with 10, is passed
        // over.
        if (entryName.size() != prefix.size() + kTempSuffix || !entryName.startsWith(prefix))
            continue;
        const QByteArray suffix = entryName.mid(prefix.size());
        if (std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::strchr(kTempLetters, c) && c; }))
            leftovers.push_back(entryName);
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray& leftover : leftovers) {
        struct stat st {};
        if (::fstatat(folderFd, leftover.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(folderFd, leftover.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

QString RealPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // exists() is false for a link that leads nowhere; isSymLink() brings it here, where
    // canonicalFilePath() is empty, so that it is not taken for a missing file.
    if (info.exists() || info.isSymLink())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return {};
    return folder == QLatin1String("/") ? folder + info.fileName() : folder + QLatin1Char('/') + info.fileName();
}

bool RealPathInside(const QString& folder, const QString& path, QString* real)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    QString r = root.isEmpty() ? QString() : RealPath(path);
    // The added '/' keeps /data/ab from passing as inside /data/a, and the folder itself does not
    // count as inside. Without a root, r is empty and nothing is compared.
    const bool inside = !r.isEmpty() && r.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
    if (real)
        *real = std::move(r);
    return inside;
}

bool WriteAll(QIODevice& out, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        // A result of 0 could repeat without end, so it counts as a failure.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString TrimAtNul(const QString& text)
{
    const qsizetype i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

QString FileTitleNoExt(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return {};
    const QString name = path.mid(slash + 1);
    // The first dot, not the last: /x/a.tar.gz gives a, and /x/.ini gives an empty title.
    const qsizetype dot = name.indexOf(QChar('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return {};
    return path.mid(slash + 1);
}

QString InstallerLanguageFor(const QLocale& locale)
{
    // Only the language is looked up, so Italian in Italy and in Switzerland give the same number.
    const InterfaceLanguage* language = LanguageOfLocale(locale.language());
    return language ? QString::fromLatin1(language->number) : QString();
}

QString GetInstallerLanguage()
{
    if (g_installerLanguage)
        return *g_installerLanguage;
    return InstallerLanguageFor(QLocale::system());
}

void SetInstallerLanguageOverride(std::optional<QString> value)
{
    g_installerLanguage = std::move(value);
}
