/*
 * Checks which practice sources are offered, how a chosen entry leads to a file, and how a course
 * bookmark is kept for each user. The content of the Lezionaria and Esercizi folders decides which
 * options are enabled; an option yields a list with a selected entry, and that entry's text and
 * path are resolved to the exercise file. After a lesson its list name can be stored in
 * Tastivia.bmk, from which the next course list selects the lesson that follows. The command line
 * is a second way in, with stricter rules for names. Files must be in place before a list is
 * built, since the folders are read at that moment.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/modclavo.h"
#include "common/inimanager.h"
#include "lessons/mainwindowtexts.h"
#include "lessons/sentencesources.h"
#include "support/testutil.h"

using namespace sources;
using testutil::readFile;
using testutil::writeFile;

namespace {

// Works on an application folder of its own, with both exercise folders present and empty.
struct SourcesTest : ::testing::Test {
    testutil::TempFolder tmp;
    // Folder names are appended without a separator, so the path has to end in a slash.
    QString app = tmp.path();
    void SetUp() override
    {
        QDir(app).mkpath("Lezionaria");
        QDir(app).mkpath("Esercizi");
    }
    void lesson(const QString& name) { writeFile(app + "Lezionaria/" + name, "[Livello1]\r\n1=asdf\r\n"); }
    // The size is what matters here: it decides the time estimate and whether the text is listed.
    void exercise(const QString& name, qint64 size = 10) { writeFile(app + "Esercizi/" + name, QByteArray(size, 'a')); }
    static QStringList texts(const QList<FileEntry>& l)
    {
        QStringList s;
        for (const FileEntry& e : l)
            s << e.text;
        return s;
    }
};

TEST_F(SourcesTest, TextFileTimeEstimates)
{
    // The rows fit bytes / 300 for the shorter time and bytes / 220 for the longer, each rounded
    // and at least 1. For 1000 bytes that is 3.33 and 4.55, so 3 to 5 minutes. If both come out
    // the same, one number is shown.
    const std::pair<qint64, const char*> cases[] = {
        {0, "(1 min)"},        {100, "(1 min)"},
        {299, "(1 min)"},      {450, "(2 min)"},  // 1.5 and 2.05 both round to 2
        {750, "(2 ÷ 3 min)"},                     // 2.5 rounds to even
        {1000, "(3 ÷ 5 min)"}, {25999, "(87 ÷ 118 min)"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(TextFileTimeEstimate(bytes), QString::fromUtf8(text)) << bytes;
}

TEST_F(SourcesTest, TextFileListLeavesOutFilesOfTheLimitAndMore)
{
    exercise("b.txt", 450);
    exercise("A.TXT", 750);
    exercise("c.txt", 25999);
    // One byte above the largest text still listed.
    exercise("grande.txt", 26000);
    exercise("note.doc", 10);
    exercise("frasi.qzk", 10);
    const QList<FileEntry> l = TextFileEntries(app);
    EXPECT_EQ(texts(l), (QStringList{QString::fromUtf8("A.TXT    (2 ÷ 3 min)"), "b.txt    (2 min)",
                                     QString::fromUtf8("c.txt    (87 ÷ 118 min)")}));
    ASSERT_EQ(l.size(), 3);
    // The path carries the file's own name, without the estimate shown in the list.
    EXPECT_EQ(l[0].path, app + "Esercizi/A.TXT");
    EXPECT_EQ(texts(ExerciseEntries(app)), QStringList{"frasi.qzk"});
}

TEST_F(SourcesTest, CourseListIsInNameOrderAndFollowsTheBookmark)
{
    lesson("lez03.qzk");
    lesson("LEZ01.qzk");
    lesson("Lez02.qzk");
    lesson("nota.txt");
    lesson(".nascosta.qzk");
    // Nothing is left of this name without its extension, so it is not listed.
    lesson(".qzk");
    const QList<FileEntry> l = CourseEntries(app);
    // Course entries show the name in capitals without the extension, while the path keeps the
    // spelling on disk.
    EXPECT_EQ(texts(l), (QStringList{"LEZ01", "LEZ02", "LEZ03"}));
    EXPECT_EQ(l[1].path, app + "Lezionaria/Lez02.qzk");
    // The bookmark names the lesson finished last and the selection is the one after it. After the
    // last lesson, or with an unknown name, the list starts at 0 again. The comparison minds case,
    // so "lez02" is unknown.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"LEZ01", 1}, {"LEZ02", 2}, {"LEZ03", 0}, {"lez02", 0}, {"ALTRO", 0},
    };
    for (const auto& [bookmark, selected] : cases)
        EXPECT_EQ(SelectCourseEntry(l, bookmark), selected) << bookmark;
    // An empty list has nothing to select.
    EXPECT_EQ(SelectCourseEntry({}, "LEZ01"), -1);
}

TEST_F(SourcesTest, BookmarkAcrossLessons)
{
    lesson("LEZ01.qzk");
    lesson("Lez02.qzk");
    lesson("lez03.qzk");
    const QString bmk = app + "Lezionaria/Tastivia.bmk";
    int asked = 0;
    BookmarkAnswer answer = BookmarkAnswer::Yes;
    // Reads `answer` when it is called, so the test can change the reply between saves; `asked`
    // shows whether the question came up at all.
    auto ask = [&] {
        ++asked;
        return answer;
    };

    // An anonymous user is never asked and never touches the file.
    EXPECT_EQ(SaveCourseBookmark(app, "", false, app + "Lezionaria/LEZ01.qzk", ask), BookmarkAction::None);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(bmk));
    EXPECT_EQ(BuildSourceList(SourceCourse, app, "").selected, 0);

    // Yes after lesson 2 stores its list name; the next course starts at lesson 3.
    EXPECT_EQ(SaveCourseBookmark(app, "MARIO", false, app + "Lezionaria/Lez02.qzk", ask), BookmarkAction::Saved);
    EXPECT_EQ(asked, 1);
    // The list name in capitals is stored, not the file name, because the selection compares with
    // the list.
    EXPECT_EQ(LoadCourseBookmark(app, "MARIO"), "LEZ02");
    SourceList course = BuildSourceList(SourceCourse, app, "MARIO");
    EXPECT_TRUE(course.courseMode);
    EXPECT_EQ(course.selected, 2);
    EXPECT_EQ(course.glyph, "7");
    EXPECT_EQ(BuildSourceList(SourceCourse, app, "LUCA").selected, 0);

    // Cancel changes nothing; another user's section survives the changes below.
    SaveCourseBookmark(app, "LUCA", false, app + "Lezionaria/LEZ01.qzk", ask);
    answer = BookmarkAnswer::Cancel;
    EXPECT_EQ(SaveCourseBookmark(app, "MARIO", false, app + "Lezionaria/LEZ01.qzk", ask), BookmarkAction::Unchanged);
    EXPECT_EQ(LoadCourseBookmark(app, "MARIO"), "LEZ02");

    // No removes the user's section.
    answer = BookmarkAnswer::No;
    EXPECT_EQ(SaveCourseBookmark(app, "MARIO", false, app + "Lezionaria/LEZ01.qzk", ask), BookmarkAction::Deleted);
    EXPECT_FALSE(readFile(bmk).contains("[MARIO]"));

    // The last lesson removes it without a question.
    asked = 0;
    // The third argument marks the last lesson, after which there is no next one to remember.
    EXPECT_EQ(SaveCourseBookmark(app, "LUCA", true, app + "Lezionaria/lez03.qzk", ask), BookmarkAction::Deleted);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(LoadCourseBookmark(app, "LUCA"), "");
}

TEST_F(SourcesTest, UserNamesCannotBreakTheBookmarkFile)
{
    lesson("LEZ01.qzk");
    lesson("LEZ02.qzk");
    auto yes = [] { return BookmarkAnswer::Yes; };
    // Saved first as a witness: the odd names after it must not damage this section.
    SaveCourseBookmark(app, "ANNA", false, app + "Lezionaria/LEZ01.qzk", yes);
    // Characters with a meaning in an ini file, and control characters. Written as they are, a "]"
    // would end the section name too early.
    for (const QString& name : {QString("A]B"), QString("[X]"), QString("C\tD"), QString("E=F;G"), QString("H\x01I")}) {
        EXPECT_NE(SaveCourseBookmark(app, name, false, app + "Lezionaria/LEZ02.qzk", yes), BookmarkAction::Failed)
            << name.toStdString();
        // Reading back with the same raw name works only if saving and loading change it in the
        // same way.
        EXPECT_EQ(LoadCourseBookmark(app, name), "LEZ02") << name.toStdString();
    }
    EXPECT_EQ(UserSection("A]B"), "A_B");
    EXPECT_EQ(LoadCourseBookmark(app, "ANNA"), "LEZ01");
    const QByteArray file = readFile(app + "Lezionaria/Tastivia.bmk");
    // A section line with a second "[" would mean that part of a name got into the file unchanged.
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith('[')) {
            EXPECT_EQ(line.count('['), 1) << line.constData();
        }
    }
}

TEST_F(SourcesTest, EntriesBecomeExerciseFiles)
{
    lesson("lezione.qzk");
    // The list text is cut at the first dot, so this file shows as "A". The text alone could not
    // lead back to it, which is why an entry carries its path.
    lesson("A.B.qzk");
    exercise("storia.txt", 1000);
    exercise("Frasi.qzk");
    const QList<FileEntry> course = CourseEntries(app);
    ASSERT_EQ(texts(course), (QStringList{"A", "LEZIONE"}));
    struct Case {
        QString entry;
        QString path;
        bool courseMode;
        QString file;
        bool text;
    };
    const Case cases[] = {
        // The list's own paths open names in any case, and names with further dots.
        {course[1].text, course[1].path, true, app + "Lezionaria/lezione.qzk", false},
        {course[0].text, course[0].path, true, app + "Lezionaria/A.B.qzk", false},
        {TextFileEntries(app)[0].text, TextFileEntries(app)[0].path, false, app + "Esercizi/storia.txt", true},
        // Without a path the entry text is used as the file name.
        {QString::fromUtf8("storia.txt    (3 ÷ 5 min)"), {}, false, app + "Esercizi/storia.txt", true},
        {"Frasi.qzk", {}, false, app + "Esercizi/Frasi.qzk", false},
        {"lezione", {}, true, app + "Lezionaria/lezione.qzk", false},
        // Files gone at Start: the built-in sentences.
        {"MANCA", {}, true, {}, false},
        {"sparito.qzk", app + "Esercizi/sparito.qzk", false, {}, false},
        {"", {}, false, {}, false},
    };
    for (const Case& c : cases) {
        // An empty result stands for the built-in sentences, so files that are gone need no error
        // of their own.
        const ResolvedExercise r = ResolveExerciseFile(c.entry, c.path, c.courseMode, app);
        EXPECT_EQ(r.ExerciseFile, c.file) << c.entry.toStdString();
        EXPECT_EQ(r.TextFileExercise, c.text) << c.entry.toStdString();
    }
}

// What a list offers, Start opens: links to files are listed, links to a device, a dangling
// link, a folder and a pipe with a fitting name are not.
TEST_F(SourcesTest, EveryListedEntryOpens)
{
    lesson("L01.qzk");
    exercise("Frasi.qzk");
    exercise("storia.txt", 1000);
    // The size is taken from the target, so the link shows the same estimate as the file itself.
    ASSERT_TRUE(QFile::link(app + "Esercizi/storia.txt", app + "Esercizi/collegata.txt"));
    for (const QString folder : {"Lezionaria/", "Esercizi/"}) {
        // Reading /dev/zero never comes to an end, so a fitting name must not be enough to be
        // listed.
        ASSERT_TRUE(QFile::link("/dev/zero", app + folder + "zero.qzk"));
        ASSERT_TRUE(QFile::link(app + "nessuno", app + folder + "rotto.qzk"));
    }
    ASSERT_TRUE(QFile::link("/dev/zero", app + "Esercizi/zero.txt"));
    ASSERT_TRUE(QDir(app).mkpath("Esercizi/cartella.txt"));
    // Opening a pipe for reading can block until someone writes to it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(app + "Esercizi/tubo.txt").constData(), 0600), 0);

    struct Case {
        int option;
        QStringList listed;
    };
    const Case cases[] = {
        {SourceCourse, {"L01"}},
        {SourceExercises, {"Frasi.qzk"}},
        {SourceTextFiles, {"collegata.txt    (3 ÷ 5 min)", "storia.txt    (3 ÷ 5 min)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const SourceList list = BuildSourceList(c.option, app, "");
        EXPECT_EQ(texts(list.entries), c.listed);
        for (const FileEntry& e : list.entries) {
            const ResolvedExercise r = ResolveExerciseFile(e.text, e.path, list.courseMode, app);
            // Resolving must give back the listed path itself, not one rebuilt from the entry
            // text.
            EXPECT_EQ(r.ExerciseFile, e.path) << e.text.toStdString();
            EXPECT_EQ(r.TextFileExercise, c.option == SourceTextFiles) << e.text.toStdString();
        }
    }
}

TEST_F(SourcesTest, OptionsFollowTheFoldersContent)
{
    SourceAvailability a = EnableSourceOptions(app);
    EXPECT_EQ(a.enabled, (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_TRUE(a.AnySourceAvailable);  // the game is always there
    // Without the two folders the answer is the same as with empty ones.
    testutil::TempFolder none;
    EXPECT_EQ(EnableSourceOptions(none.path()).enabled, (std::array<bool, 5>{true, false, false, false, true}));

    exercise("lungo.txt", 30000);  // listed or not, a text file enables its option
    a = EnableSourceOptions(app);
    EXPECT_EQ(a.enabled, (std::array<bool, 5>{true, false, false, true, true}));
    // 30000 bytes is over the limit, so the option is enabled while its list is empty and the
    // selection is -1.
    EXPECT_TRUE(BuildSourceList(SourceTextFiles, app, "").entries.isEmpty());
    EXPECT_EQ(BuildSourceList(SourceTextFiles, app, "").selected, -1);

    // The extension counts in capitals too.
    lesson("L1.QZK");
    exercise("e.qzk");
    EXPECT_EQ(EnableSourceOptions(app).enabled, (std::array<bool, 5>{true, true, true, true, true}));

    const SourceList builtIn = BuildSourceList(SourceBuiltIn, app, "");
    EXPECT_FALSE(builtIn.listEnabled);
    EXPECT_TRUE(builtIn.entries.isEmpty());
    EXPECT_EQ(builtIn.glyph, "&&");
    const SourceList ex = BuildSourceList(SourceExercises, app, "");
    // Exercises have no bookmark, so the selection is the first entry.
    EXPECT_EQ(ex.selected, 0);
    EXPECT_FALSE(ex.courseMode);
    EXPECT_EQ(ex.glyph, "1");
}

TEST_F(SourcesTest, CommandLineExercise)
{
    exercise("story.txt", 5000);
    exercise("limite.txt", 25999);
    exercise("grande.txt", 26000);
    exercise("story.doc", 5000);
    exercise("frasi.qzk");
    // Real files outside the folder and below it: the rows that name them are ignored because of
    // the path in the name, not because the file is absent.
    writeFile(app + "x.txt", "fuori dalla cartella");
    QDir(app).mkpath("Esercizi/sub");
    writeFile(app + "Esercizi/sub/y.txt", "in una sottocartella");
    using O = CommandLineExercise::Outcome;
    struct Case {
        const char* text;
        O outcome;
        const char* file;
    };
    // A leading slash is required and blanks around the name are dropped. Case does not matter,
    // but the result has the spelling on disk. A text that is too long is still named in the
    // result, unlike an ignored one.
    const Case cases[] = {
        {"/story.txt", O::TextFile, "story.txt"},
        {"  /   story.txt   ", O::TextFile, "story.txt"},
        {"/STORY.TXT", O::TextFile, "story.txt"},
        {"story.txt", O::Ignored, ""},
        {"", O::Ignored, ""},
        {"/story.doc", O::Ignored, ""},
        {"/../x.txt", O::Ignored, ""},
        {"/sub/y.txt", O::Ignored, ""},
        {"/sub\\y.txt", O::Ignored, ""},
        {"/manca.txt", O::Ignored, ""},
        {"/limite.txt", O::TextFile, "limite.txt"},
        {"/grande.txt", O::TextTooLong, "grande.txt"},
        {"/frasi.qzk", O::SentenceFile, "frasi.qzk"},
    };
    for (const Case& c : cases) {
        const CommandLineExercise r = OpenCommandLineExercise(c.text, app);
        EXPECT_EQ(r.outcome, c.outcome) << c.text;
        EXPECT_EQ(r.ExerciseFile, *c.file ? app + "Esercizi/" + c.file : QString()) << c.text;
    }
}

TEST(BookmarkQuestionText, MessagesSeventeenToTwentyTwoOneALine)
{
    MainWindowTexts t;
    t.LoadDefaultTexts(0);
    const QStringList lines = BookmarkQuestion(t.MessageTable).split('\n');
    // 17 to 22 are six messages; exactly six lines also means that none of them brings a line
    // break of its own.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.front(), "Vuoi salvare il nome dell'esercizio che hai appena terminato?");
    EXPECT_EQ(lines.back(), "Se, invece, scegli Annulla non sarà fatta alcuna modifica.");
}

}  // namespace
