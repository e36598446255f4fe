// The source options of the real main window, driven with mouse and key events: the lists of the
// shipped course and exercises, a whole course lesson and a whole text file typed to their end,
// and the exercise named on the command line.

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "common/appfolder.h"
#include "common/inimanager.h"
#include "common/sentencefile.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/readsentence.h"
#include "lessons/sentencesources.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

// Gives each test the shipped data in its own folder and plays the user: dialogs and questions are
// answered by the handlers set here, so no window waits for a person.
class SourcesGui : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The tests below add, delete and resize files, so they need this folder of their own
        // instead of the source tree's data.
        ASSERT_TRUE(SeedUserFolder(QStringLiteral(TASTIVIA_SOURCE_DIR "/data"), folder.path()));
        // Runs when the window opens a dialog. The user name is read from the member at that
        // moment, so a test can change it before loading the window.
        onDialog = [this](int kind) {
            if (kind == DialogUserName)
                modClavo.UserName = userName;
            if (kind == DialogResults)
                modClavo.ResultsAnswer = 0;
        };
        // Yes accepts both the bookmark question at the end of a course lesson and the new start
        // offered at the end of a text.
        answer = QMessageBox::Yes;
    }

    // Types the practice text on screen, right keys only, with the keys of the chosen layout.
    void typeText(frmClavo& w)
    {
        // Takes the text from modClavo at the time of the call, so the sentence must already have
        // been started with Enter.
        testutil::TypeSwissText(w.txtInput, modClavo.PracticeText, modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    }
    // Enter on the typing box starts the next sentence. After the last one it ends the run.
    void pressEnter(frmClavo& w) { QTest::keyClick(w.txtInput, Qt::Key_Return); }
    // Options by index: 0 the built-in sentences, 1 the course, 2 the exercise files, 3 the text
    // files.
    void choose(frmClavo& w, int option)
    {
        QRadioButton* b = w.optMenu[std::size_t(option)];
        // Clicks near the left edge, on the round indicator. The middle of a wide radio button can
        // lie beyond its label, where Qt ignores the click.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QStringList listTexts(const frmClavo& w)
    {
        QStringList s;
        for (int i = 0; i < w.cboListFile->count(); ++i)
            s << w.cboListFile->itemText(i);
        return s;
    }

    // The bookmark is stored under this name, so the course test has to look it up with the same
    // one.
    QString userName = QStringLiteral("MARIO");
};

TEST_F(SourcesGui, OptionsListTheShippedFiles)
{
    frmClavo w;
    w.Form_Load();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w.optMenu[std::size_t(i)]->isEnabled()) << i;
    EXPECT_TRUE(w.AnySourceAvailable);
    EXPECT_TRUE(w.optMenu[0]->isChecked());
    EXPECT_FALSE(w.cboListFile->isEnabled());
    ASSERT_TRUE(w.picMenu->isVisible());

    choose(w, 1);
    EXPECT_TRUE(w.CourseMode);
    EXPECT_TRUE(w.cboListFile->isEnabled());
    const QStringList course = listTexts(w);
    // Stops the test when the list is too short, since front() and back() must not be called on an
    // empty one.
    ASSERT_GE(course.size(), 10);
    // Course entries are shown in capitals without the extension: "L01 Riga centrale.qzk" becomes
    // "L01 RIGA CENTRALE". Exercises keep their file name, and texts get an estimated typing time
    // after it.
    EXPECT_EQ(course.front(), "L01 RIGA CENTRALE");
    EXPECT_EQ(course.back(), "L12 RIPASSO FINALE");
    EXPECT_EQ(w.cboListFile->currentIndex(), 0);
    EXPECT_EQ(w.sourcePanel->Glyph(), "7");

    choose(w, 2);
    EXPECT_FALSE(w.CourseMode);
    EXPECT_EQ(listTexts(w), QStringList{"Proverbi.qzk"});
    EXPECT_EQ(w.sourcePanel->Glyph(), "1");

    choose(w, 3);
    EXPECT_EQ(listTexts(w), QStringList{QString::fromUtf8("Il lago.txt    (2 ÷ 3 min)")});
    EXPECT_EQ(w.sourcePanel->Glyph(), "4");

    // Going back to the built-in sentences must also empty the list and the exercise file, or the
    // next start would still use the last file chosen.
    choose(w, 0);
    EXPECT_EQ(w.cboListFile->count(), 0);
    EXPECT_FALSE(w.cboListFile->isEnabled());
    EXPECT_EQ(w.sourcePanel->Glyph(), "&&");
    EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
}

TEST_F(SourcesGui, NoFilesLeaveOnlyTheBuiltInSentences)
{
    testutil::TempFolder empty;
    // Set before the window is built, so that Form_Load looks for sources in the empty folder. The
    // built-in sentences alone still count as a source.
    modClavo.AppFolder = empty.path();
    frmClavo w;
    w.Form_Load();
    EXPECT_TRUE(w.optMenu[0]->isEnabled());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(w.optMenu[std::size_t(i)]->isEnabled()) << i;
    EXPECT_TRUE(w.AnySourceAvailable);
    EXPECT_TRUE(w.picMenu->isVisible());
}

TEST_F(SourcesGui, OneCourseLessonToItsEndMovesTheBookmark)
{
    frmClavo w;
    w.Form_Load();
    choose(w, 1);
    ASSERT_EQ(w.cboListFile->currentIndex(), 0);
    const QString lesson = folder.path("Lezionaria/L01 Riga centrale.qzk");
    // Each level's five sentences in order, as the display fits them.
    const QFontMetrics fm(w.lblFraseCorr->font());
    // The font and the width less 10 must match what the window itself uses. ReadSentence fits a
    // sentence to this width, so another value could break the lines differently and fail the
    // comparison.
    const DisplayWidth display{[fm](const QString& s) { return fm.horizontalAdvance(s); }, w.picDisplay->width() - 10};
    // Three levels of five sentences make 15 rounds. Each round must leave the window ready for
    // the next Enter.
    for (int n = 1; n <= 15; ++n) {
        ASSERT_TRUE(w.cmdstart->isEnabled()) << n;
        pressEnter(w);
        ASSERT_EQ(w.SentenceNumber, n);
        EXPECT_EQ(modClavo.ExerciseFile, lesson);
        // Turns the running number into level and sentence, both counted from 1. For n = 5 this
        // gives level 1, sentence 5. For n = 6 it gives level 2, sentence 1.
        const int level = (n - 1) / 5 + 1;
        const QString expected = ReadSentence(lesson, level, (n - 1) % 5 + 1, display);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(modClavo.PracticeText, expected) << n;
        EXPECT_EQ(w.lblFraseCorr->text(), expected);
        EXPECT_TRUE(w.windowTitle().contains("L01 Riga centrale.qzk")) << w.windowTitle().toStdString();
        typeText(w);
        EXPECT_TRUE(w.judge.SentenceDone) << n;
    }
    // The run's end: results, the bookmark question (Yes), and the next lesson selected.
    pressEnter(w);
    // Three results in all, as many as the levels typed.
    EXPECT_EQ(dialogs.count(DialogResults), 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].title, "Tastivia");
    EXPECT_TRUE(messages[0].text.startsWith("Vuoi salvare il nome dell'esercizio"));
    // The bookmark holds the lesson just finished, in the form the list shows, and not the one to
    // do next. Moving on by one happens when the course is chosen again, as the second window
    // shows.
    EXPECT_EQ(sources::LoadCourseBookmark(folder.path(), "MARIO"), "L01 RIGA CENTRALE");
    EXPECT_EQ(w.cboListFile->currentIndex(), 1);
    EXPECT_EQ(modClavo.ExerciseFile, folder.path("Lezionaria/L02 Indici al centro.qzk"));
    EXPECT_TRUE(w.picMenu->isVisible());
    EXPECT_TRUE(w.cmdstart->isEnabled());
    EXPECT_EQ(w.SentenceNumber, 0);

    // The next start of the course, in a new window, begins with lesson 2.
    frmClavo again;
    // The second window has no link to the first except modClavo and the files in the folder, so
    // the bookmark must have reached the disk.
    again.Form_Load();
    choose(again, 1);
    EXPECT_EQ(again.cboListFile->currentText(), "L02 INDICI AL CENTRO");
}

TEST_F(SourcesGui, TextFileToItsEnd)
{
    frmClavo w;
    w.Form_Load();
    // The welcome as the start shows it: the typing box is the band behind the options.
    const QRect band = w.txtInput->geometry();
    // Both positions are taken before any option or key is used, as the measure for the welcome
    // that returns at the end.
    const QRect greeting = w.lblFraseCorr->geometry();
    ASSERT_TRUE(w.txtInput->isVisibleTo(w.picDisplay));
    ASSERT_TRUE(w.picDisplay->rect().contains(band));
    choose(w, 3);
    pressEnter(w);
    EXPECT_TRUE(modClavo.TextFileExercise);
    EXPECT_EQ(modClavo.ExerciseFile, folder.path("Esercizi/Il lago.txt"));
    QString expected;
    // The same file is read directly to get the expected text. Its line breaks become spaces, so
    // the title "Il lago" runs on into the first sentence.
    ASSERT_EQ(ReadTextExercise(folder.path("Esercizi/Il lago.txt"), &expected), TextFileRead::Ok);
    EXPECT_EQ(modClavo.PracticeText, expected);
    EXPECT_TRUE(expected.startsWith("Il lago Ogni mattina, prima di andare al lavoro,"));
    EXPECT_FALSE(expected.contains('\n'));
    // A text is longer than the display, which starts with its first 70 characters.
    EXPECT_EQ(w.lblFraseCorr->text(), expected.left(70));
    // The end of the text may still be in progress when the typing returns. The wait that follows
    // runs the event loop until the second user name dialog: the first belongs to Form_Load, the
    // second to the new start.
    typeText(w);
    // The text's end: its report, the question and, after Yes, the user name for the new start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.count(DialogUserName) == 2; }, testutil::HangLimitMs));
    EXPECT_EQ(dialogs.count(DialogTextReport), 1);
    EXPECT_EQ(modClavo.TotalErrors, 0);
    // The end of a text from the list offers a new start; Yes goes back to the welcome.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].text, w.texts.MessageTable[MessageRestartQuestion]);
    EXPECT_EQ(dialogs.count(DialogUserName), 2);
    // Yes must lead back to the welcome without ending the program, and the choice falls back to
    // option 0 although a text was chosen.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(w.cmdstart->isEnabled());
    EXPECT_TRUE(w.optMenu[0]->isChecked());
    // The welcome reached again looks as at the start.
    EXPECT_EQ(w.txtInput->geometry(), band);
    EXPECT_TRUE(w.txtInput->isVisibleTo(w.picDisplay));
    EXPECT_EQ(w.lblFraseCorr->geometry(), greeting);
}

// A text file with nothing to type is refused with a message that says so, in the language in use,
// and the welcome comes back once the message is closed.
TEST_F(SourcesGui, EmptyTextFileIsToldAndTheWelcomeReturns)
{
    // The empty first entry stands for a language the program does not have: a name without a
    // translation is written to the file, and the message must then be in Italian. The French text
    // has a no-break space before the colon.
    const std::pair<const char*, const char*> languages[] = {
        {"", "Il file di testo è vuoto:"},
        {"Italian", "Il file di testo è vuoto:"},
        {"German", "Die Textdatei ist leer:"},
        {"English", "The text file is empty:"},
        {"Spanish", "El archivo de texto está vacío:"},
        {"French", "Le fichier texte est vide\u00a0:"},
    };
    // Only spaces and line ends, so the file is not empty on disk but has nothing to type. It is
    // still listed, with 1 min, and is refused only when started.
    testutil::writeFile(folder.path("Esercizi/vuoto.txt"), "  \r\n \n");
    for (const auto& [language, text] : languages) {
        SCOPED_TRACE(language);
        // The fixture collects messages for the whole test, so without this the count of one would
        // fail from the second language on.
        messages.clear();
        // Written before the window is created, because Form_Load reads the language from it.
        testutil::writeFile(folder.path("Tastivia.ini"),
                            QByteArray("[Language]\r\nCurrentLanguage=") + (*language ? language : "Klingon") + "\r\n");
        frmClavo w;
        w.Form_Load();
        choose(w, 3);
        const int entry = w.cboListFile->findText("vuoto.txt    (1 min)");
        ASSERT_GE(entry, 0);
        w.cboListFile->setCurrentIndex(entry);
        pressEnter(w);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(text) + "\n" + folder.path("Esercizi/vuoto.txt"));
        EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
        EXPECT_FALSE(modClavo.TextFileExercise);
        EXPECT_FALSE(w.ReturnToWelcome);  // the welcome has been shown again
        EXPECT_TRUE(w.cmdstart->isEnabled());
        EXPECT_TRUE(w.picLevel->isVisible());
        EXPECT_TRUE(w.picMenu->isVisible());
    }
}

TEST_F(SourcesGui, VanishedExerciseUsesTheBuiltInSentences)
{
    frmClavo w;
    w.Form_Load();
    choose(w, 2);
    // Deleted after the list was filled, so the window starts an entry whose file is gone. It must
    // fall back to the built-in sentences and forget the file.
    ASSERT_TRUE(QFile::remove(folder.path("Esercizi/Proverbi.qzk")));
    pressEnter(w);
    EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
    EXPECT_EQ(w.SentenceNumber, 1);
    EXPECT_FALSE(modClavo.PracticeText.isEmpty());
}

TEST_F(SourcesGui, CommandLineTextFile)
{
    frmClavo w;
    // Must be set before Form_Load, which acts on it. The outer spaces and the slash are dropped,
    // while the space inside the name stays.
    w.setCommandLine(" /Il lago.txt ");
    w.Form_Load();
    EXPECT_EQ(modClavo.ExerciseFile, folder.path("Esercizi/Il lago.txt"));
    EXPECT_TRUE(w.TextFileFromCommandLine);
    // The source is already settled by the command line, so the options are not offered.
    EXPECT_FALSE(w.picMenu->isVisible());
    pressEnter(w);
    EXPECT_TRUE(modClavo.TextFileExercise);
    EXPECT_TRUE(modClavo.PracticeText.startsWith("Il lago Ogni mattina"));
}

TEST_F(SourcesGui, CommandLineRefusalsStartNormally)
{
    testutil::writeFile(folder.path("Esercizi/story.doc"), "x");
    // One refusal of each kind: a wrong extension, no leading slash, a path in the name, and a
    // file that does not exist. From Esercizi the third would lead to a real text, so it is
    // refused for its path, not for being absent.
    for (const char* arg : {"/story.doc", "Proverbi.qzk", "/../Esercizi/Il lago.txt", "/manca.txt"}) {
        frmClavo w;
        w.setCommandLine(arg);
        w.Form_Load();
        EXPECT_TRUE(w.CommandLine.isEmpty()) << arg;
        EXPECT_TRUE(modClavo.ExerciseFile.isEmpty()) << arg;
        EXPECT_TRUE(w.picMenu->isVisible()) << arg;
        EXPECT_FALSE(w.Unloaded());
    }
    frmClavo w;
    w.setCommandLine("/proverbi.QZK");
    w.Form_Load();
    // The name is matched without regard to case, and the path kept is the one spelled as on the
    // disk.
    EXPECT_EQ(modClavo.ExerciseFile, folder.path("Esercizi/Proverbi.qzk"));
    EXPECT_FALSE(modClavo.TextFileExercise);
    EXPECT_FALSE(w.picMenu->isVisible());
}

// A text listed when it was short, grown before it is started: the message of a text too long,
// then the welcome again, whose list no longer offers that text.
TEST_F(SourcesGui, TextGrownAfterListingShowsTheTooLongMessage)
{
    testutil::writeFile(folder.path("Esercizi/breve.txt"), "abc");
    frmClavo w;
    w.Form_Load();
    choose(w, 3);
    ASSERT_EQ(listTexts(w).size(), 2);
    // Found by the start of the name, since the entry also carries the typing time.
    w.cboListFile->setCurrentIndex(w.cboListFile->findText("Il lago.txt", Qt::MatchStartsWith));
    ASSERT_TRUE(w.cboListFile->currentText().startsWith("Il lago.txt"));
    // 500 times 1048576 bytes, far beyond any accepted text. The list was made before this, so the
    // length has to be checked again at the start.
    ASSERT_TRUE(QFile::resize(folder.path("Esercizi/Il lago.txt"), 500LL << 20));  // sparse: no disk taken
    pressEnter(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, testutil::HangLimitMs));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].text, "File di testo troppo lungo, scegliere un file di minori dimensioni e riprovare.");
    EXPECT_FALSE(modClavo.TextFileExercise);
    EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(w.picMenu->isVisible());
    EXPECT_TRUE(w.optMenu[3]->isChecked());
    // The list is built anew for the welcome, and the text that is now too long drops out of it.
    EXPECT_EQ(listTexts(w), QStringList{"breve.txt    (1 min)"});
}

TEST_F(SourcesGui, CommandLineTextTooLongEndsTheProgramThroughTheCloseDown)
{
    testutil::writeFile(folder.path("Esercizi/lungo.txt"), QByteArray(26000, 'a'));
    frmClavo w;
    w.setCommandLine("/lungo.txt");
    // The whole refusal happens inside this call, without Enter. With a text from the list the
    // user can pick another, but here the program closes: it ends once and never asks for a user
    // name.
    w.Form_Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].text, "File di testo troppo lungo, scegliere un file di minori dimensioni e riprovare.");
    EXPECT_TRUE(w.Unloaded());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dialogs.contains(DialogUserName));
    // The close-down saved the settings.
    EXPECT_TRUE(QFile::exists(folder.path("Tastivia.ini")));
}

TEST_F(SourcesGui, EveryShippedSentenceFitsTheDisplay)
{
    frmClavo w;
    w.Form_Load();
    const QFontMetrics fm(w.lblFraseCorr->font());
    // The same usable width as in the course lesson test. Keep the two equal if the display's
    // margin changes.
    const int width = w.picDisplay->width() - 10;
    QDir dir(folder.path("Lezionaria"));
    QStringList files;
    for (const QString& n : dir.entryList({"*.qzk"}))
        files << dir.filePath(n);
    files << folder.path("Esercizi/Proverbi.qzk");
    // Goes through each possible place in each file. An empty line measures 0 and passes, so this
    // does not demand that all places are filled.
    for (const QString& f : files)
        for (int level = 1; level <= sentencefile::LevelCount; ++level)
            for (int n = 1; n <= sentencefile::MaxSentencesPerLevel; ++n) {
                const sentencefile::SentenceLines l =
                    sentencefile::SplitSentence(sentencefile::ReadSentenceValue(f, level, n));
                // The checks do not stop at the first failure, so one run names every line that is
                // too wide.
                EXPECT_LE(fm.horizontalAdvance(l.line1), width) << l.line1.toStdString();
                EXPECT_LE(fm.horizontalAdvance(l.line2), width) << l.line2.toStdString();
            }
}

}  // namespace
