#pragma once
// Sentence files (.qzk): a fixed warning banner, then profile sections. Section "Editor Tastivia"
// holds the editor's version; sections "Livello1" to "Livello3" hold the sentences of each level
// under the keys "1" to "15". A sentence is one line, or two lines joined by SentenceSeparator.
// Shared by the tutor (reading) and the editor (creating, writing, counting).

#include <QByteArray>
#include <QString>
#include <array>

namespace sentencefile {

// Two broken bars: joins the two lines of a sentence.
inline const QString SentenceSeparator = QStringLiteral("\u00A6\u00A6");
inline const QString VersionSection = QStringLiteral("Editor Tastivia");
inline const QString VersionKey = QStringLiteral("Versione");
constexpr int LevelCount = 3;
constexpr int MaxSentencesPerLevel = 15;

// "Livello" followed by the level number.
QString LevelSection(int level);

// The seven banner lines, each ending in CR LF (Windows-1252 bytes).
QByteArray Banner();
// The whole content of a new file: the banner, the version entry and key "1" empty in each level.
QByteArray NewFileContent();

struct CreateResult {
    bool ok = false;
    int code = 0;              // QFileDevice::FileError of the failure; 0 on success
    QString error;             // why it failed; empty on success
    QString unwritableFolder;  // the file's folder, when the failure is that it cannot be written
};

// Writes a new sentence file at path in one step, as the profile writer writes a file the user
// chose (profile::WriteWholeFile with profile::Links::User): the whole content goes to a temporary
// file that replaces the old one, keeping its owner, group and mode; a link of another user on the
// way is refused and named. An existing read-only file is made writable first, through its
// descriptor. On failure the old file (if any) stays as it was and the reason is returned.
CreateResult CreateSentenceFile(const QString& path);

// Removes what saves killed half-way left beside the sentence files (*.qzk) of folder: a lock
// file <name>.qzk.lock that names a process of this machine that no longer runs, and the
// temporary files <name>.qzk.XXXXXX of this user that were made while that lock was taken. A lock
// of a running process or of another machine, a file that is no lock, and every other file stay.
// Returns how many files were removed.
int RemoveSaveLeftovers(const QString& folder);

// The stored value of a sentence: line1 trimmed, then, when line2 is not empty, the separator and
// line2 trimmed (a second line of blanks only leaves the separator at the end).
QString JoinSentence(const QString& line1, const QString& line2);

struct SentenceLines {
    QString line1;
    QString line2;
    bool twoLines = false;  // the value holds a separator
};
// Splits a stored value at its first separator; line 2 keeps any further separator.
SentenceLines SplitSentence(const QString& value);

// The stored value of sentence number of level; "" when missing (at most 254 characters).
QString ReadSentenceValue(const QString& path, int level, int number);

// For each level, how many of the keys "1" to perLevel hold a non-empty value.
std::array<int, LevelCount> CountSentences(const QString& path, int perLevel);

}  // namespace sentencefile
