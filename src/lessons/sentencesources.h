#pragma once
// The sources of practice material, without widgets: the built-in sentences, the typing course
// (lesson files in Lezionaria/), the exercise files and the text files (Esercizi/), and the game.
// Builds the lists of the source panel, turns a list entry into the exercise file, decides which
// sources are offered, keeps the course bookmark of each user and reads the exercise named on the
// command line.

#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "lessons/mainwindowtexts.h"

namespace sources {

enum SourceOption : int {
    SourceBuiltIn = 0,
    SourceCourse = 1,
    SourceExercises = 2,
    SourceTextFiles = 3,
    SourceGame = 4,
};
constexpr int SourceOptionCount = 5;

// Text files of this many bytes or more are not offered.
constexpr qint64 TextFileSizeLimit = 26000;

QString CourseFolder(const QString& appFolder);        // appFolder + "Lezionaria/"
QString ExerciseFolder(const QString& appFolder);      // appFolder + "Esercizi/"
QString CourseBookmarkFile(const QString& appFolder);  // Lezionaria/Tastivia.bmk

// One entry of the file list: the text it shows and the file it stands for.
struct FileEntry {
    QString text;
    QString path;
    bool operator==(const FileEntry&) const = default;
};

// The readable files of folder whose names end in suffix (".qzk", case ignored), sorted by name
// with case ignored; hidden files are left out. A missing folder gives none.
QList<FileEntry> ListFiles(const QString& folder, const QString& suffix);

// Course lessons: each file's name up to its first dot, in upper case.
QList<FileEntry> CourseEntries(const QString& appFolder);
// Exercise files: the file name with its extension.
QList<FileEntry> ExerciseEntries(const QString& appFolder);
// Text files shorter than TextFileSizeLimit: the file name, four blanks and the time estimate.
QList<FileEntry> TextFileEntries(const QString& appFolder);

// "(a min)" or "(a ÷ b min)": minutes at 300 and at 220 characters a minute, rounded half to
// even, at least 1.
QString TextFileTimeEstimate(qint64 bytes);

// The entry that a course starts at: the one after the entry equal to bookmark (case-sensitive);
// 0 when the bookmark is empty, names no entry or names the last one; -1 for an empty list.
int SelectCourseEntry(const QList<FileEntry>& entries, const QString& bookmark);

// What selecting a source option shows.
struct SourceList {
    QList<FileEntry> entries;
    int selected = -1;  // -1: nothing selected
    bool listEnabled = false;
    bool courseMode = false;
    QString glyph;  // the source's symbol character
};
// The list of option 0 to 3 for the user (whose bookmark places the course); option 4 and other
// values give the built-in sentences' list.
SourceList BuildSourceList(int option, const QString& appFolder, const QString& userName);

struct ResolvedExercise {
    QString ExerciseFile;  // empty: the built-in sentences are used
    bool TextFileExercise = false;
};
// The exercise file of a list entry. entryPath is the file the list found for the entry; when it
// is empty the path is built from the entry text (a course lesson: Lezionaria/<entry>.qzk, else
// Esercizi/<entry> without the time estimate of a text file). A missing file gives no exercise.
ResolvedExercise ResolveExerciseFile(const QString& entry, const QString& entryPath, bool courseMode,
                                     const QString& appFolder);

// Which source options are enabled: the built-in sentences and the game always; the course, the
// exercises and the text files when their folder holds a matching file (text files of any size).
struct SourceAvailability {
    std::array<bool, SourceOptionCount> enabled{};
    bool AnySourceAvailable = false;
};
SourceAvailability EnableSourceOptions(const QString& appFolder);

// The name of the last lesson the user finished; empty for an anonymous user or none kept.
QString LoadCourseBookmark(const QString& appFolder, const QString& userName);

enum class BookmarkAnswer { Yes, No, Cancel };
enum class BookmarkAction {
    None,       // anonymous user: the file is not touched
    Deleted,    // the user's section was removed (last lesson, or No)
    Saved,      // the finished lesson was stored
    Unchanged,  // Cancel
    Failed,     // the file could not be written
};

// The end of a course lesson: the last lesson of the list removes the user's bookmark without a
// question; otherwise ask decides: Yes stores the lesson's name (upper case, as the list shows
// it), No removes the bookmark, Cancel changes nothing.
BookmarkAction SaveCourseBookmark(const QString& appFolder, const QString& userName, bool lastEntry,
                                  const QString& exerciseFile, const std::function<BookmarkAnswer()>& ask);

// The bookmark question: messages MessageBookmarkFirst to MessageBookmarkLast, one a line.
QString BookmarkQuestion(const std::array<QString, MessageCount>& messageTable);

// The exercise named on the command line: "/" followed by the bare name of a .qzk or .txt file
// in Esercizi/ (blanks around the name are ignored).
struct CommandLineExercise {
    enum Outcome {
        Ignored,       // no "/", another extension, a path instead of a name, or no such file
        SentenceFile,  // ExerciseFile is an exercise file
        TextFile,      // ExerciseFile is a text file shorter than the limit
        TextTooLong,   // a text file of TextFileSizeLimit bytes or more: the program ends
    };
    Outcome outcome = Ignored;
    QString ExerciseFile;
};
CommandLineExercise OpenCommandLineExercise(const QString& text, const QString& appFolder);

}  // namespace sources
