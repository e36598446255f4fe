#include "common/fileutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/interfacelanguages.h"

namespace {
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (limit >= 0 && st.st_size > limit))
        return std::nullopt;
    if (stamp)
        *stamp = stampOf(st);
    // One byte more than fstat gave, so that the end of a file that did not grow is seen without
    // growing the buffer (a copy of the whole file).
    const qint64 room = st.st_size + 1;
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

int OpenFolderNoLinks(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!path.startsWith('/')) {
        errno = EINVAL;
        return -1;
    }
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& part : path.split('/')) {
        if (fd < 0)
            return -1;
        if (part.isEmpty() || part == ".")
            continue;
        // O_PATH: a folder that may only be passed through opens too.
        const int next = ::openat(fd, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int cause = errno;
        struct stat st {};
        if (next < 0 && ::fstatat(fd, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            cause = ELOOP;
        ::close(fd);
        fd = next;
        errno = cause;
    }
    if (fd < 0)
        return -1;
    const int readable = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return fd;
    ::close(fd);
    return readable;
}

namespace {

// A new file <name>.XXXXXX in the folder, made without following a link; its name in *temp.
int makeTempFileAt(int folderFd, const QByteArray& name, QByteArray* temp)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, Qt::Uninitialized);
        for (char& c : suffix)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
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
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

bool ReplaceFileAt(int folderFd, const QByteArray& name, const QByteArray& bytes, std::optional<unsigned> mode,
                   QString* why)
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
        temp.clear();
        return failed();
    }
    if ((mode && ::fchmod(fd, mode_t(*mode)) != 0) || !writeAllTo(fd, bytes) || ::fsync(fd) != 0)
        return failed();
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 || ::renameat(folderFd, temp.constData(), folderFd, name.constData()) != 0)
        return failed();
    // The new name lasts a crash too; a folder that cannot be synced keeps the new file all the same.
    ::fsync(folderFd);
    return true;
}

QString RealPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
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
