#pragma once
// Profile (INI) files with the rules of the classic Windows profile functions.
//
// Reading: lines before the first section are ignored; section and key names are compared
// without case and without surrounding blanks; the first matching section is the one used and
// its first matching key wins; blanks around '=' and at the line's ends are ignored; one pair of
// single or double quotes enclosing the whole value is dropped; "key=" reads as "", not as the
// default. LF, CR LF and CR line breaks are accepted. Lines starting with ';' are comments.
//
// Writing: an existing value is replaced in place, a new key goes after the section's last key,
// a new section at the end of the file; every other byte stays as it was. New lines end in CR LF.
// A value that would lose an enclosing pair of quotes when read is written inside one more pair of
// double quotes, so that reading gives back what was written.
// The whole new content is written to a temporary file beside the old one, synced and renamed
// over it, under a lock file (<file>.lock) made through the open folder, so that a failed or killed
// write leaves the old file whole; the new file keeps the old one's owner, group and mode as far as
// the process may set them (all of them as root), and the temporary files that killed writes of
// the file left beside it are removed under the lock. A batch of edits is applied in order to the
// content in memory and written once: one read and one write, every key old or every key new.
//
// Files are Windows-1252; characters it cannot hold become '?'. Texts end at their first NUL.
// A UTF-8 byte-order mark at the start of a file belongs to no line: it is skipped when reading
// and kept when writing.
//
// A file larger than kFileLimit is unreadable: readers get their defaults. A write fails and
// leaves the file as it was when the file's size plus the most its edits can add (each a line
// break, a new section and its key's line) exceeds kFileLimit; that is judged from the size,
// before the file is read.
// Links are followed as the write's Links say. For the program's own files, a write whose path
// leads through a symbolic link (of the file or of a folder on the way) to a file outside the
// program folder fails and leaves the link and its target alone; a link whose target lies inside
// it is written through: the target gets the new content and the link stays. The path is resolved
// once: the write opens the real folder without following a link on the way (inside the program
// folder, only while that is still the folder found at the start), reads the old file and makes
// and renames the new one relative to that folder, following no link. A link or anything but a
// regular file put in place of the file after the check makes the write fail; a rename replaces
// a link put there later, never its target.
// Reading through any link is allowed.
//
// A file is read and parsed once and kept while its stamp (size, modification and change times
// in nanoseconds, which file it is) stays the same, so that reading many keys costs one file
// read; a file changed by another program is read again, and a write through these functions
// makes the next reader read the file again. Reading and writing take time in proportion to the
// file's size, and the parsed form little more room than the file itself.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/filelock.h"

namespace profile {

// Which symbolic links a write follows.
enum class Links {
    // The program's own files: a link whose target lies inside the program folder found at the
    // start (ProgramFolderRealPath in appfolder.h), which must still be that folder; a path
    // without links anywhere.
    Program,
    // A file the user chose: every link of the user's own or of root, none of another user
    // (OpenChosenFile in fileutil.h); the refusal names the link.
    User,
};

// Copies the value of key in section of file (or the default when the file, section or key is
// missing) into *out, cut to size - 1 characters, and returns its length.
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString* out,
                            int size, const QString& file);

// key == nullopt deletes the section (every section of that name) with its keys;
// value == nullopt deletes the key. Returns non-zero on success, 0 on failure.
// Refused (0): an empty section or key name, a key holding '=', any text holding CR or LF,
// a file whose folder is missing, a file that cannot be read or replaced, a lock not obtained.
// On every failure *why (when given) gets its cause: the system's text, naming the path where one
// is concerned.
int WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                              const std::optional<QString>& value, const QString& file, QString* why = nullptr,
                              Links links = Links::Program);

// One change of a batch, as WritePrivateProfileString takes it.
struct Edit {
    QString section;
    std::optional<QString> key;
    std::optional<QString> value;
};

// Applies the edits in order to file and writes it once: all of them or, on a failure, none.
// Refused as a whole when one edit would be refused alone; otherwise as WritePrivateProfileString.
int WritePrivateProfileStrings(const QString& file, const std::vector<Edit>& edits, QString* why = nullptr,
                               Links links = Links::Program);

// Replaces file with content, whole, as the writes above do (links, lock, owner, group and mode
// kept, a failure leaving the old file whole). Non-zero on success; on failure *why gets the
// cause and, when the lock was not taken, *lockFailure why.
int WriteWholeFile(const QString& file, const QByteArray& content, Links links, QString* why = nullptr,
                   LockFailure* lockFailure = nullptr);

// Tests and benchmarks: observer called with the path each time a reader or a writer reads a file
// from disk (an empty function removes it).
void SetReadObserver(std::function<void(const QString& path)> observer);

// Seam for tests: called once per write with the path of the file it changes, after the link check,
// the opening of its folder and the lock, before the file is opened (an empty function removes it).
void SetWriteSeam(std::function<void(const QString& path)> seam);

// The largest profile file read or written: far above any real one (a language file holds a few
// kilobytes), low enough that reading one takes a fraction of a second.
inline constexpr qint64 kFileLimit = 64 * 1024 * 1024;

// How long a writer waits for another program's lock on the same file.
inline constexpr int kLockTimeoutMs = 2000;

}  // namespace profile
