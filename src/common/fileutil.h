#pragma once
// File and path helpers shared by both programs. Paths use '/'.

#include <QByteArray>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <optional>

// True for a file that can be opened for reading; a folder, a FIFO, a device, a missing file
// and an empty path give false. Never blocks.
bool FileExists(const QString& path);

// Why FileExists(path) is false: the system's error number of opening path for reading (ENOENT for
// an empty path), or 0 when it opened but is no regular file; nothing when FileExists is true.
std::optional<int> FileOpenError(const QString& path);

// One state of a file: which file it is, its size and the times of its last change of content
// and of anything (nanoseconds since the epoch). A file written again differs in one of them,
// unless it kept its size and was written within the file system's clock step.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of path when it is a regular file (links followed); nothing otherwise. Opens nothing.
std::optional<FileStamp> StampOfRegularFile(const QString& path);

// The stamp of the folder path (links followed); nothing when it is no folder.
std::optional<FileStamp> StampOfFolder(const QString& path);

// The present time in nanoseconds since the epoch.
qint64 NowNs();

// Whether what was read under this stamp can change again only under another stamp: its last
// change lies further than the clock step of file times from seenAtNs, a time taken before the
// stamp was. The change time is judged, which a user cannot set; one far ahead (the clock was set
// back) counts as well, since any later change stamps the present. A file system that keeps whole
// seconds has a step of two seconds.
bool StampSettled(const FileStamp& stamp, qint64 seenAtNs);

// The bytes of path when it is a regular file; nothing for a folder, a FIFO, a device, a missing
// or unreadable file, a file of more than `limit` bytes (when limit >= 0) and, with followLink
// false, a link. Never blocks; a file that grows while read is read to its end. *stamp (when
// given) gets the stamp the file had when it was opened.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit = -1, bool followLink = true,
                                          FileStamp* stamp = nullptr);

// The same for a file already open for reading (fd stays open).
std::optional<QByteArray> ReadOpenFile(int fd, qint64 limit = -1, FileStamp* stamp = nullptr);

// A file descriptor, closed when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release();

private:
    int fd_;
};

// Opens the folder at the absolute path `folder` without following a symbolic link anywhere on the
// way: a link in its place or in place of a folder above it fails with ELOOP. Opened for reading
// when the folder may be read (so that it can be synced and listed), else for lookups only. The
// descriptor, or -1 with the cause in errno.
int OpenFolderNoLinks(const QString& folder);

// The same for the folder at `relative` (no leading '/', no "..") below the open folder `base`.
int OpenFolderNoLinksAt(int base, const QByteArray& relative);

// Whether a symbolic link owned by linkOwner is followed on the way to a file that user chose:
// one of the user's own or of root; never one that another user planted in a folder on the way.
bool LinkOwnerTrusted(unsigned linkOwner, unsigned user);

// A file the user chose: its folder, open, and its name in it.
struct ChosenFile {
    UniqueFd folder;
    QByteArray name;
    QString path;  // where it lies, every link followed
};

// Finds the file at the absolute path `path`, following each symbolic link on the way (the file's
// own name too) only when LinkOwnerTrusted allows it for the process's user; the folder is opened
// as OpenFolderNoLinks does. Nothing when a link is refused (*why names the link and says why), a
// folder on the way is missing or no folder, or a link leads nowhere (*why: the path and cause).
std::optional<ChosenFile> OpenChosenFile(const QString& path, QString* why);

// Gives the owner the right to write the file the user chose at path (links as OpenChosenFile
// follows them), changing it through its descriptor. False, with the cause in *why, when it is no
// regular file or its permissions cannot be changed.
bool MakeChosenFileWritable(const QString& path, QString* why);

// Owner, group and permission bits that a file keeps when it is replaced.
struct FileOwnership {
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0;  // permission bits, with the set-id and sticky bits
};

// Writes bytes to a new temporary file <name>.XXXXXX in the folder folderFd, syncs it and renames
// it over name, then syncs the folder. No link is followed: a link at name is replaced, never
// written through. With `keep`, the new file gets that owner and group where the process may
// give them (always as root; else a group of its own) and that mode (the set-id bits only with
// the owner kept), before the rename; without it, 0666 less the umask. False on failure, with the
// system's text of the cause in *why (when given); no temporary file stays and name is left as it
// was.
bool ReplaceFileAt(int folderFd, const QByteArray& name, const QByteArray& bytes,
                   const std::optional<FileOwnership>& keep, QString* why = nullptr);

// Removes from the folder folderFd the temporary files that ReplaceFileAt leaves of name when it
// is killed: regular files named <name>.XXXXXX (six letters or digits). Call it only while no
// other write of name can run (under name's lock). Returns how many were removed.
int RemoveTempFilesOf(int folderFd, const QByteArray& name);

// The real path of path: every symbolic link on the way followed, "." and ".." resolved. For a
// missing file (not a link), the real path of its folder and its name. Empty when there is none: a
// missing folder, a link that leads nowhere.
QString RealPath(const QString& path);

// Whether the real path of path lies inside the real path of folder (links followed on both
// sides, so that nothing leads out of the folder). *real (when given) gets path's real path, or
// "" when path or folder has none.
bool RealPathInside(const QString& folder, const QString& path, QString* real = nullptr);

// Writes all of bytes to an unbuffered device. A short write is tried again for the rest, so that
// a full disk leaves its cause in the device's errorString(). True when every byte was written.
bool WriteAll(QIODevice& out, const QByteArray& bytes);

// The text before its first character code 0 (the whole text when it has none).
QString TrimAtNul(const QString& text);

// The file name after the last '/' up to its first dot; "" when the path has no '/'.
// A name without a dot comes back whole.
QString FileTitleNoExt(const QString& path);

// The text after the last '/'; "" for an empty path, a path without '/' or one ending in '/'.
QString FileNameFromPath(const QString& path);

// The installer's language identifier as text: the number of the locale language's row in
// InterfaceLanguages (common/interfacelanguages.h); empty for any other language. Taken from the
// user's locale unless an override is set.
QString GetInstallerLanguage();
QString InstallerLanguageFor(const QLocale& locale);
// Tests: a fixed answer for GetInstallerLanguage; nullopt goes back to the locale.
void SetInstallerLanguageOverride(std::optional<QString> value);
