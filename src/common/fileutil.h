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

// Opens the folder at the absolute path `folder` without following a symbolic link anywhere on the
// way: a link in its place or in place of a folder above it fails with ELOOP. Opened for reading
// when the folder may be read (so that it can be synced), else for lookups only. The descriptor,
// or -1 with the cause in errno.
int OpenFolderNoLinks(const QString& folder);

// Writes bytes to a new temporary file <name>.XXXXXX in the folder folderFd, syncs it and renames
// it over name, then syncs the folder. No link is followed: a link at name is replaced, never
// written through. The new file gets the permissions `mode` when given, else 0666 less the umask.
// False on failure, with the system's text of the cause in *why (when given); no temporary file
// stays and name is left as it was.
bool ReplaceFileAt(int folderFd, const QByteArray& name, const QByteArray& bytes, std::optional<unsigned> mode,
                   QString* why = nullptr);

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
