/*
 * Finds the exercise files below the program folder, turns them into list entries, and turns a
 * chosen entry or a command-line text back into a file path. Lists and option states share one
 * folder scan, matchingFiles, so they agree on what counts as a file. The course bookmark is kept
 * in one file with a section per user. It holds the upper-case text that CourseEntries shows, and
 * BuildSourceList uses it to select the entry that follows.
 */
#include "lessons/sentencesources.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "common/fileutil.h"
#include "common/inimanager.h"
#include "common/programinfo.h"

namespace sources {

namespace {

const QString kBookmarkKey = QStringLiteral("Bookmark");

// Minutes for bytes at perMinute characters a minute: rounded half to even, at least 1.
qint64 minutesFor(qint64 bytes, double perMinute)
{
    // Ties go to the even number: 450 bytes at 300 a minute are 1.5 and give 2, 750 are 2.5 and
    // also give 2. Tiny and empty files count as 1 minute.
    const double m = std::nearbyint(double(bytes) / perMinute);
    return std::max<qint64>(1, qint64(m));
}

// The files of folder whose names end in suffix: only what opening an entry takes for a file (a
// readable regular file, through links too), so that every entry listed can be opened.
QFileInfoList matchingFiles(const QString& folder, const QString& suffix)
{
    QFileInfoList out;
    const QDir dir(folder);
    // The empty name is tested on its own because QDir takes it for the current directory, which
    // exists.
    if (folder.isEmpty() || !dir.exists())
        return out;
    const QFileInfoList all = dir.entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& fi : all)
        if (fi.fileName().endsWith(suffix, Qt::CaseInsensitive) && fi.fileName().size() > suffix.size() &&
            FileExists(fi.absoluteFilePath()))
            out.append(fi);
    std::sort(out.begin(), out.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        // Names that differ only in case are ordered by an exact comparison. Without it they would
        // count as equal, and std::sort gives no fixed order to equal elements.
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
    return out;
}

// The file of that name in folder: the exact name, else one whose name differs only in case.
QString findIgnoringCase(const QString& folder, const QString& name)
{
    // The exact name goes first, since a case-sensitive file system can hold several spellings
    // side by side. Name and folder are joined as they stand, so folder must end in a slash.
    if (FileExists(folder + name))
        return folder + name;
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Sorted by name, so that the choice among several spellings does not depend on the order in
    // which the file system lists them.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name))
        if (fi.fileName().compare(name, Qt::CaseInsensitive) == 0 && FileExists(fi.absoluteFilePath()))
            return fi.absoluteFilePath();
    return {};
}

IniManager bookmarkAccess(const QString& appFolder, const QString& userName)
{
    IniManager ini;
    ini.setNome(CourseBookmarkFile(appFolder));
    ini.setSezione(UserSection(userName));
    return ini;
}

}  // namespace

QString CourseFolder(const QString& appFolder)
{
    // appFolder must end in a slash, as nothing is put between the two parts. The same holds for
    // ExerciseFolder.
    return appFolder + QStringLiteral("Lezionaria/");
}

QString ExerciseFolder(const QString& appFolder)
{
    return appFolder + QStringLiteral("Esercizi/");
}

QString CourseBookmarkFile(const QString& appFolder)
{
    return CourseFolder(appFolder) + ProductName + QStringLiteral(".bmk");
}

QList<FileEntry> ListFiles(const QString& folder, const QString& suffix)
{
    QList<FileEntry> out;
    for (const QFileInfo& fi : matchingFiles(folder, suffix))
        out.append({fi.fileName(), fi.absoluteFilePath()});
    return out;
}

QList<FileEntry> CourseEntries(const QString& appFolder)
{
    QList<FileEntry> out = ListFiles(CourseFolder(appFolder), QStringLiteral(".qzk"));
    for (FileEntry& e : out)
        e.text = e.text.left(e.text.indexOf(QLatin1Char('.'))).toUpper();
    return out;
}

QList<FileEntry> ExerciseEntries(const QString& appFolder)
{
    return ListFiles(ExerciseFolder(appFolder), QStringLiteral(".qzk"));
}

QList<FileEntry> TextFileEntries(const QString& appFolder)
{
    QList<FileEntry> out;
    for (const QFileInfo& fi : matchingFiles(ExerciseFolder(appFolder), QStringLiteral(".txt"))) {
        // The same limit as in ReadTextExercise, so a file that could not be loaded for its size
        // is not offered.
        if (fi.size() >= TextFileSizeLimit)
            continue;
        out.append({fi.fileName() + QStringLiteral("    ") + TextFileTimeEstimate(fi.size()), fi.absoluteFilePath()});
    }
    return out;
}

QString TextFileTimeEstimate(qint64 bytes)
{
    // Takes one byte as one character, at a faster and a slower typing speed. 6600 bytes give 22
    // and 30 minutes and both are shown; 300 bytes give 1 for both, so the text is just "(1 min)".
    const qint64 a = minutesFor(bytes, 300.0);
    const qint64 b = minutesFor(bytes, 220.0);
    QString s = QStringLiteral("(") + QString::number(a);
    if (a != b)
        s += QStringLiteral(" \u00F7 ") + QString::number(b);
    return s + QStringLiteral(" min)");
}

int SelectCourseEntry(const QList<FileEntry>& entries, const QString& bookmark)
{
    if (entries.isEmpty())
        return -1;
    if (bookmark.isEmpty())
        return 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).text == bookmark)
            return i + 1 < entries.size() ? i + 1 : 0;
    return 0;
}

SourceList BuildSourceList(int option, const QString& appFolder, const QString& userName)
{
    SourceList l;
    switch (option) {
    case SourceCourse:
        l.entries = CourseEntries(appFolder);
        l.selected = SelectCourseEntry(l.entries, LoadCourseBookmark(appFolder, userName));
        l.listEnabled = true;
        l.courseMode = true;
        l.glyph = QStringLiteral("7");
        break;
    case SourceExercises:
        l.entries = ExerciseEntries(appFolder);
        l.listEnabled = true;
        l.glyph = QStringLiteral("1");
        break;
    case SourceTextFiles:
        l.entries = TextFileEntries(appFolder);
        l.listEnabled = true;
        l.glyph = QStringLiteral("4");
        break;
    default:
        // Options without a file list end here, before the default selection below.
        l.glyph = QStringLiteral("&&");
        return l;
    }
    if (l.selected < 0 && !l.entries.isEmpty())
        l.selected = 0;
    return l;
}

ResolvedExercise ResolveExerciseFile(const QString& entry, const QString& entryPath, bool courseMode,
                                     const QString& appFolder)
{
    ResolvedExercise r;
    QString path = entryPath;
    // An entry from a list brings its path. Without one, the path is rebuilt from the visible
    // text, which for a course entry is in upper case.
    if (path.isEmpty()) {
        if (courseMode) {
            path = CourseFolder(appFolder) + entry + QStringLiteral(".qzk");
        } else {
            // A text file's entry carries its time estimate after the name.
            QString name = entry;
            // "Prova.txt    (1 min)" has the extension at 5, and the first 9 characters are the
            // file name. A sentence file has no match and keeps its text whole. With p > 0, a text
            // that starts with the extension is not cut.
            const qsizetype p = name.toUpper().indexOf(QStringLiteral(".TXT"));
            if (p > 0)
                name = name.left(p + 4);
            path = ExerciseFolder(appFolder) + name;
        }
    }
    // Tested for both ways of getting the path, since a listed file may have been removed in the
    // meantime. The result then goes back as constructed.
    if (!FileExists(path))
        return r;
    r.ExerciseFile = path;
    r.TextFileExercise = path.right(4).toUpper() == QStringLiteral(".TXT");
    return r;
}

SourceAvailability EnableSourceOptions(const QString& appFolder)
{
    SourceAvailability a;
    a.enabled[SourceBuiltIn] = true;
    a.enabled[SourceCourse] = !matchingFiles(CourseFolder(appFolder), QStringLiteral(".qzk")).isEmpty();
    a.enabled[SourceExercises] = !matchingFiles(ExerciseFolder(appFolder), QStringLiteral(".qzk")).isEmpty();
    a.enabled[SourceTextFiles] = !matchingFiles(ExerciseFolder(appFolder), QStringLiteral(".txt")).isEmpty();
    a.enabled[SourceGame] = true;
    for (int i = SourceCourse; i < SourceOptionCount; ++i)
        if (a.enabled[std::size_t(i)]) {
            a.AnySourceAvailable = true;
            break;
        }
    return a;
}

QString LoadCourseBookmark(const QString& appFolder, const QString& userName)
{
    // A name that yields no section has no place for a bookmark, and an empty result makes
    // SelectCourseEntry start at the first entry.
    if (UserSection(userName).isEmpty())
        return {};
    return bookmarkAccess(appFolder, userName).Leggi(kBookmarkKey, QString());
}

BookmarkAction SaveCourseBookmark(const QString& appFolder, const QString& userName, bool lastEntry,
                                  const QString& exerciseFile, const std::function<BookmarkAnswer()>& ask)
{
    // Tested before anything else, so that such a user is not asked a question whose answer could
    // not be stored.
    if (UserSection(userName).isEmpty())
        return BookmarkAction::None;
    IniManager ini = bookmarkAccess(appFolder, userName);
    // After the last entry the bookmark is removed without asking, and the course begins again at
    // its first entry.
    if (lastEntry)
        return ini.CancellaSezione() ? BookmarkAction::Deleted : BookmarkAction::Failed;
    // Without a question function the answer counts as Cancel, which keeps the stored bookmark.
    // That differs from No, which removes it.
    switch (ask ? ask() : BookmarkAnswer::Cancel) {
    case BookmarkAnswer::Yes:
        // The name as the list shows it, so that the next start finds the entry.
        return ini.Scrivi(kBookmarkKey, FileTitleNoExt(exerciseFile).toUpper()) ? BookmarkAction::Saved
                                                                                : BookmarkAction::Failed;
    case BookmarkAnswer::No:
        return ini.CancellaSezione() ? BookmarkAction::Deleted : BookmarkAction::Failed;
    case BookmarkAnswer::Cancel:
        break;
    }
    return BookmarkAction::Unchanged;
}

QString BookmarkQuestion(const std::array<QString, MessageCount>& messageTable)
{
    QString s;
    for (int i = MessageBookmarkFirst; i <= MessageBookmarkLast; ++i) {
        s += messageTable[std::size_t(i)];
        // Line feeds go between the lines, with none after the last.
        if (i < MessageBookmarkLast)
            s += QLatin1Char('\n');
    }
    return s;
}

CommandLineExercise OpenCommandLineExercise(const QString& text, const QString& appFolder)
{
    CommandLineExercise r;
    // Text before the first slash is ignored. Because the first one is taken, a further slash
    // stays in the name and is refused below: "/prova.txt" passes, "/sub/prova.txt" does not.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return r;
    const QString name = text.mid(slash + 1).trimmed();
    const QString ext = name.right(4).toUpper();
    if (ext != QStringLiteral(".QZK") && ext != QStringLiteral(".TXT"))
        return r;
    // Only a bare file name of the exercises folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return r;
    // The case of the typed name may differ from the file on disk; the path found carries the real
    // spelling.
    const QString path = findIgnoringCase(ExerciseFolder(appFolder), name);
    if (path.isEmpty())
        return r;
    // Set for a text that is too long as well, so a caller must go by outcome and not by whether a
    // path is present.
    r.ExerciseFile = path;
    if (ext == QStringLiteral(".TXT"))
        r.outcome = QFileInfo(path).size() < TextFileSizeLimit ? CommandLineExercise::TextFile
                                                               : CommandLineExercise::TextTooLong;
    else
        r.outcome = CommandLineExercise::SentenceFile;
    return r;
}

}  // namespace sources
