/*
 * Drives the sentence editor's window with clicks, keys, pastes and file dialogs, and checks both
 * what it shows and what is on disk. Editing is off until a file is open, so tests that type or
 * save first make or open one, or switch editing on by hand. The fixture answers the dialogs and
 * gathers message boxes in messages, which keeps growing until it is cleared, so an expected count
 * depends on the last clear. Failures are brought about with permissions, size limits, link owners
 * and a replaceable writable probe, and the file is then compared with its content before the
 * attempt.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QToolButton>
#include <QTreeView>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "common/sentencefile.h"
#include "editorfixture.h"
#include "support/sentencefiles.h"

using namespace editortest;
using testutil::readFile;
using testutil::writeFile;

namespace {

struct EditorWindow : EditorFixture {
    // Only a path: the file does not exist until a test writes it or has the editor create it.
    QString file() const { return home.path("Prova.qzk"); }
};

TEST_F(EditorWindow, StartsWithEditingOffAndItalianTexts)
{
    EXPECT_EQ(w->windowTitle(), "Editor Tastivia");
    EXPECT_EQ(w->size(), QSize(648, 320));
    // With no file open there is nothing to type into, save to or read from, while New has to be
    // available.
    EXPECT_FALSE(w->txtInput[0]->isEnabled());
    EXPECT_FALSE(w->cmdSalva->isEnabled());
    EXPECT_FALSE(w->cmdLeggi->isEnabled());
    EXPECT_TRUE(w->cmdNew->isEnabled());
    EXPECT_EQ(w->cboNumFrase->count(), 15);
    EXPECT_EQ(w->cmdLeggi->text(), "&Leggi");
    EXPECT_EQ(w->Frame1->title(), "Salva frase");
    EXPECT_EQ(w->imgAnimate->property("icon").toInt(), 400);
    // The box is exactly as wide as the 585 pixels the width rule allows, margin of 10 included.
    EXPECT_EQ(w->txtInput[0]->width(), 585);
}

TEST_F(EditorWindow, NewThroughTheDialogAddsTheSuffixAndReplacesAFullFile)
{
    newFile(home.path("Prova"));  // typed without suffix
    EXPECT_EQ(dialogTitle, "Digita il nome del nuovo file");
    EXPECT_TRUE(dialogFilters.constFirst().contains("*.qzk *.QZK"));
    ASSERT_TRUE(QFile::exists(file()));
    EXPECT_EQ(readFile(file()), sentencefile::NewFileContent());
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(w->txtInput[0]->isEnabled());
    EXPECT_EQ(w->SentenceFileAccessor.nome(), file());
    EXPECT_TRUE(w->txtFileCorrente->text().endsWith("Prova.qzk"));
    EXPECT_TRUE(messages.empty());

    saveSentence("Prima frase");
    saveSentence("Seconda frase");
    EXPECT_EQ(counts(), (QStringList{"2", "0", "0"}));

    // Over a full file: the dialog asks, the file is replaced by a new empty one.
    newFile(file());
    // The content is that of a brand new file, so neither sentence saved above survives, and the
    // save position, which had moved on, is back at level 1, number 1.
    EXPECT_EQ(readFile(file()), sentencefile::NewFileContent());
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(savePosition(), std::make_pair(1, 1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Prova.qzk esiste già.\nVuoi sostituirlo?");
    messages.clear();

    // Cancel changes nothing.
    dialogAnswer.reset();
    click(w->cmdNew);
    EXPECT_EQ(w->SentenceFileAccessor.nome(), file());
}

TEST_F(EditorWindow, FailedCreationKeepsTheOldFileAndLeavesNoFileOpen)
{
    // More than 3000 bytes, ten times the limit set below: the old file can survive only by being
    // left alone, since it could not be written back under that limit.
    const QByteArray old = "[Livello1]\r\n1=" + QByteArray(3000, 'x') + "\r\n";
    writeFile(file(), old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 300;  // the new content does not fit: the write fails as on a full disk
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error code, which the editor can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    newFile(file());
    // Only the soft limit was lowered, so it can be raised again without special rights. This
    // comes before the checks, whose own output could meet the limit if it goes to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readFile(file()), old);
    // The question before the file is replaced, then the failure.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    // Takes the question off the list, so that messages[0] is the failure from here on.
    messages.erase(messages.begin());
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[0].title, "Errore");
    // The error's code and text.
    EXPECT_TRUE(QRegularExpression("^Attenzione\nImpossibile creare il file.\nErrore [1-9][0-9]*\n.+$")
                    .match(messages[0].text)
                    .hasMatch())
        << messages[0].text.toStdString();
    EXPECT_EQ(w->txtFileCorrente->text(), "");
    EXPECT_EQ(w->SentenceFileAccessor.nome(), "");

    // With no file, Save and Read report their failure and touch nothing.
    messages.clear();
    const QStringList before = QDir(home.path()).entryList(QDir::Files);
    // The failed creation left no file open, so editing is switched on by hand to reach Save and
    // Read with an empty file name.
    w->EnableEditing(true);
    saveSentence("Una frase");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Impossibile aggiornare il file.\n" + qt_error_string(ENOENT));
    // The typed line stays in the box, so a failed save costs the user no text.
    EXPECT_EQ(w->txtInput[0]->text(), "Una frase");
    click(w->cmdLeggi);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Attenzione\nimpossibile leggere il file.\nErrore "));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), before);
    EXPECT_EQ(readFile(file()), old);
}

// The open and save dialogs show every column of their file list whole: names, sizes, types
// and dates, with the folder's entries loaded.
TEST_F(EditorWindow, FileDialogsShowTheirColumnsWhole)
{
    // A file with a size and a folder with a long name give the columns something to cut off. The
    // wait for two rows below counts on exactly these entries.
    writeFile(file(), QByteArray(450, 'a'));
    QDir(home.path()).mkdir("Una cartella dal nome piuttosto lungo");
    for (QPushButton* command : {w->cmdOpen, w->cmdNew}) {
        SCOPED_TRACE(command->text().toStdString());
        // Faults are gathered as text and judged after the dialog has closed. A failed ASSERT
        // inside the timer's function would skip the reject() and leave the click waiting on an
        // open dialog.
        QStringList faults;
        bool checked = false;
        OpenSave::DialogHook() = [&](QFileDialog& d) {
            // A native dialog has no Qt child widgets, so the tree view and the button could not
            // be looked up in it.
            d.setOption(QFileDialog::DontUseNativeDialog);
            d.setDirectory(home.path());
            // Queued from the hook, this runs once the dialog's event loop is turning. With d as
            // its context it is dropped if the dialog goes away first.
            QTimer::singleShot(0, &d, [&] {
                checked = true;
                auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
                if (!tree) {
                    faults << "no file list";
                    d.reject();
                    return;
                }
                // Lists each visible column narrower than its header or its widest entry, and the
                // case where the columns together overrun the viewport; an empty list means that
                // all is shown whole. The wait below calls it again and again, so it starts from a
                // fresh list. The cast to QAbstractItemView is needed because QTreeView makes
                // sizeHintForColumn protected.
                const auto cut = [tree] {
                    QStringList out;
                    QHeaderView* header = tree->header();
                    for (int c = 0; c < header->count(); ++c) {
                        if (header->isSectionHidden(c))
                            continue;
                        // What the delegate needs for the column's widest entry.
                        const int needed = std::max(header->sectionSizeHint(c),
                                                    static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(c));
                        if (header->sectionSize(c) < needed)
                            out << QStringLiteral("%1: %2 of %3 px")
                                       .arg(tree->model()->headerData(c, Qt::Horizontal).toString())
                                       .arg(header->sectionSize(c))
                                       .arg(needed);
                    }
                    if (header->length() > tree->viewport()->width())
                        out << QStringLiteral("%1 px of columns in %2 px")
                                   .arg(header->length())
                                   .arg(tree->viewport()->width());
                    return out;
                };
                // The list with details, as the user switches to it.
                auto* details = d.findChild<QToolButton*>(QStringLiteral("detailModeButton"));
                if (details)
                    QTest::mouseClick(details, Qt::LeftButton);
                // Each step needs the one before it, so only the first fault is reported: the
                // detail view, then the loaded folder, then the widths. The widths are polled too,
                // since columns may be fitted after the rows arrive.
                if (!details || !tree->isVisible())
                    faults << "no detail view";
                else if (!QTest::qWaitFor([tree] { return tree->model()->rowCount(tree->rootIndex()) >= 2; },
                                          testutil::HangLimitMs))
                    faults << "the folder did not load";
                else if (!QTest::qWaitFor([&] { return cut().isEmpty(); }, testutil::HangLimitMs))
                    faults << cut();
                d.reject();
            });
        };
        click(command);
        reactivate();
        // Without this check a hook or timer that never ran would pass with an empty list of
        // faults.
        EXPECT_TRUE(checked);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
    }
}

// New in a folder that cannot be written names that folder, in the interface language, never
// the lock file it could not make.
TEST_F(EditorWindow, NewInAReadOnlyFolderNamesTheFolder)
{
    const QString folder = home.path("sola-lettura");
    ASSERT_TRUE(QDir().mkdir(folder));
    // An empty language leaves the window as it is, so the Italian row has to come before the
    // German one, which changes the texts for the rest of the test.
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"", "Attenzione\nImpossibile creare il file.\nErrore 13\nimpossibile scrivere nella cartella: "},
        {"German",
         "Achtung\nDie Datei kann nicht erstellt werden.\nFehler 13\nIn diesen Ordner kann nicht "
         "geschrieben werden: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        if (*c.language)
            useLanguage(c.language);
        messages.clear();
        // Read and execute permission still let the folder be listed and entered; only making
        // files in it is barred.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        {
            // Root is not held back by permission bits, hence obey around the attempt. Its block
            // ends before the permissions are put back.
            testutil::PermissionsApply obey;
            newFile(folder + "/Prova.qzk");
        }
        // Put back before the ASSERT, so that the folder can be cleaned up even if the test stops
        // there.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.text) + folder);
        // Hidden entries are included, so a leftover whose name begins with a dot would be noticed
        // as well.
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        EXPECT_EQ(w->SentenceFileAccessor.nome(), "");
    }
}

// Exercises in a folder reached through a link of the user's own: New, Save and Open work there.
// The same link given to another user (only root can give one away): Open, Save and New refuse
// it, and the message names the link and says why.
TEST_F(EditorWindow, LinksOfTheUserAreFollowedAndAnotherUsersAreNamed)
{
    const QString elsewhere = home.path("altrove");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const QString link = home.path("Esercizi");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    const QString path = link + "/Prova.qzk";
    newFile(path);
    ASSERT_EQ(w->SentenceFileAccessor.nome(), path);
    saveSentence("Una frase");
    EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
    // Read through the real folder, which shows that the save went through the link and did not
    // put a file in its place.
    EXPECT_EQ(sentencefile::ReadSentenceValue(elsewhere + "/Prova.qzk", 1, 1), "Una frase");
    openFile(path);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->SentenceFileAccessor.nome(), path);
    if (::geteuid() != 0)
        return;

    // lchown changes the owner of the link itself; chown would follow it and change the folder
    // instead.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    const QByteArray before = readFile(elsewhere + "/Prova.qzk");
    const QString refused = link + ": collegamento simbolico di un altro utente, non seguito";
    // Save is tried first, while the path is still open from above. The refused Open that follows
    // clears the file name, and Save would then fail for another reason.
    saveSentence("Altra frase");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Impossibile aggiornare il file.\n" + refused);
    messages.clear();
    openFile(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, refused);
    EXPECT_EQ(w->SentenceFileAccessor.nome(), "");
    messages.clear();
    newFile(path);
    // New may ask about replacing the file and puts its own words before the reason, so only the
    // end of the last message is compared.
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.endsWith(refused)) << messages.back().text.toStdString();
    EXPECT_EQ(readFile(elsewhere + "/Prova.qzk"), before);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Prova.qzk"});
}

// A save that fails says why: the read-only file or folder in the words the open command uses,
// any other cause in the system's words; nothing is written and the typed lines stay.
TEST_F(EditorWindow, FailedSaveSaysWhyAndKeepsTheLines)
{
    const QString folder = home.path("frasi");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/Prova.qzk";
    newFile(path);
    const QByteArray before = readFile(path);
    // Root may write anything: judge by the owner's write permission, as for a user.
    SetWritableProbe([](const QString& p) { return bool(QFile::permissions(p) & QFile::WriteOwner); });
    // For the file these two bits are enough. A folder also needs ExeOwner, without which nothing
    // inside it can be reached.
    const auto rw = QFile::ReadOwner | QFile::WriteOwner;
    // A size limit equal to the file's present length plays the full disk: the same file with one
    // more sentence no longer fits, and the message carries the text for EFBIG. The German row
    // stands last because the language stays switched once it is set.
    const struct {
        const char* what;
        const char* language;
        QFile::Permissions file, folder;
        // The largest size in bytes that a file may reach during the save; a negative value sets
        // no limit.
        long sizeLimit;
        QString text;
    } cases[] = {
        {"read-only file", "", QFile::ReadOwner, rw | QFile::ExeOwner, -1,
         QString::fromUtf8("Impossibile aggiornare il file.\nimpossibile modificare il file: file di sola lettura.\n"
                           "Cambiare l'attributo del file e riprovare.")},
        {"read-only folder", "", rw, QFile::ReadOwner | QFile::ExeOwner, -1,
         QString::fromUtf8("Impossibile aggiornare il file.\nimpossibile modificare il file: la cartella che lo "
                           "contiene è di sola lettura.\nCopiare il file in una cartella in cui si può scrivere e "
                           "riprovare.")},
        {"full disk", "", rw, rw | QFile::ExeOwner, long(before.size()),
         "Impossibile aggiornare il file.\n" + qt_error_string(EFBIG)},
        {"read-only file, German", "German", QFile::ReadOwner, rw | QFile::ExeOwner, -1,
         QString::fromUtf8("Die Datei kann nicht aktualisiert werden.\nDie Datei kann nicht geändert werden: sie ist "
                           "schreibgeschützt.\nÄndere das Dateiattribut und versuche es noch einmal.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.language)
            useLanguage(c.language);
        messages.clear();
        // A refused save leaves its text in the box, so the box is emptied before each row.
        w->txtInput[0]->clear();
        QFile::setPermissions(path, c.file);
        QFile::setPermissions(folder, c.folder);
        {
            testutil::PermissionsApply obey;
            // Optional, so that only the row that asks for a limit gets one. It ends with the
            // block, before the checks read files and print.
            std::optional<testutil::FileSizeLimit> limit;
            if (c.sizeLimit >= 0)
                limit.emplace(c.sizeLimit);
            saveSentence("Una frase");
        }
        // Both permissions are restored before the ASSERT and before the file is read back, so
        // that one failing row does not leave a locked folder behind.
        QFile::setPermissions(folder, rw | QFile::ExeOwner);
        QFile::setPermissions(path, rw);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(messages[0].text, c.text) << messages[0].text.toStdString();
        EXPECT_EQ(w->txtInput[0]->text(), "Una frase");
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Prova.qzk"});
    }
}

// Opening a file, or making a new one, removes what a save killed half-way left in that folder.
TEST_F(EditorWindow, OpenAndNewRemoveTheLeftoversOfAnEndedSave)
{
    // The lock file's lines are process number, program and host. The number is above the highest
    // that Linux gives out, so no such process is running, and the host name marks the lock as
    // made on this machine, where that can be checked.
    const QByteArray ended = "999999999\nFrasilab\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const QStringList before{"Altra.qzk", "Prova.qzk"};
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "Apri" : "Nuovo");
        // File, lock and temporary copy are written again in each round, because the round before
        // removed the last two.
        writeFile(file(), sentencefile::NewFileContent());
        writeFile(file() + ".lock", ended);
        writeFile(file() + ".k2J9xQ", sentencefile::NewFileContent());
        if (open)
            openFile(file());
        else
            newFile(home.path("Altra.qzk"));
        EXPECT_TRUE(messages.empty());
        // New makes Altra.qzk but has to clear away what belongs to Prova.qzk as well, and leave
        // Prova.qzk itself. Sorting by name makes the list comparable.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  open ? QStringList{"Prova.qzk"} : before);
    }
}

TEST_F(EditorWindow, OpenMakesAReadOnlyFileWritableOrRefusesIt)
{
    // Two sentences, both in level 2, which is why the counts below are 0, 2, 0.
    writeFile(file(), "[Livello2]\r\n1=a\r\n2=b\r\n");
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadUser);
    // Root may write anything: judge by the owner's write permission, as for a user.
    SetWritableProbe([](const QString& p) { return bool(QFile::permissions(p) & QFile::WriteOwner); });
    // The probe looks at the permissions each time it is asked, so its answer turns to true once
    // Open has added the write permission.
    openFile(file());
    EXPECT_EQ(dialogTitle, "Seleziona il file da aprire");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QFile::permissions(file()) & QFile::WriteOwner);
    EXPECT_EQ(w->SentenceFileAccessor.nome(), file());
    EXPECT_EQ(counts(), (QStringList{"0", "2", "0"}));
    EXPECT_TRUE(w->txtInput[0]->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->txtInput[0]);

    // A file that stays read-only, or one whose folder cannot be written, is refused with the
    // reason; the window keeps what it showed.
    const QString shown = w->txtFileCorrente->text();
    const QString folder = QFileInfo(file()).absolutePath();
    // The first probe denies every path, so the file counts as read-only even after its
    // permissions are changed. The second denies only the folder's path, so the file passes and
    // the folder is the reason given.
    const struct {
        const char* what;
        std::function<bool(const QString&)> writable;
        const char* text;
    } cases[] = {
        {"file", [](const QString&) { return false; },
         "impossibile modificare il file: file di sola lettura.\nCambiare l'attributo del file e riprovare."},
        {"folder", [folder](const QString& p) { return p != folder; },
         "impossibile modificare il file: la cartella che lo contiene \u00E8 di sola lettura.\n"
         "Copiare il file in una cartella in cui si pu\u00F2 scrivere e riprovare."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        SetWritableProbe(c.writable);
        openFile(file());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_EQ(messages[0].title, "Errore");
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.text));
        // The two part ways here: the accessor holds no file after the refusal, while the label
        // keeps its earlier text.
        EXPECT_EQ(w->SentenceFileAccessor.nome(), "");
        EXPECT_EQ(w->txtFileCorrente->text(), shown);
    }
}

TEST_F(EditorWindow, FifteenSavesAtFivePerLevelCompleteTheFile)
{
    newFile(file());
    click(w->optNumeroFrasi[2]);
    EXPECT_EQ(w->SentencesPerLevel, 5);
    EXPECT_EQ(w->cboNumFrase->count(), 5);
    const QColor fills[3] = {QColor(0xC0, 0xFF, 0xC0), QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0xC0, 0xC0)};
    for (int i = 0; i < 15; ++i) {
        // For i = 7 the level is 7 / 5 + 1 = 2 and the number 7 % 5 + 1 = 3.
        const int level = i / 5 + 1;
        ASSERT_EQ(savePosition(), std::make_pair(level, i % 5 + 1)) << i;
        // The colour is looked at on number 2 of each level, when one save in that level is
        // already done.
        if (i % 5 == 1) {
            EXPECT_EQ(w->shpSfondo->palette().color(QPalette::Window), fills[level - 1]) << level;
        }
        saveSentence(QString("Frase %1").arg(i + 1));
        EXPECT_TRUE(w->txtInput[0]->text().isEmpty());
    }
    // One message for all fifteen saves: moving from one level to the next says nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "File completato!");
    EXPECT_EQ(messages[0].title, "Editor Tastivia");
    // Both panels go back to the start and editing is switched off, so a further save cannot go
    // straight over the first sentence.
    EXPECT_EQ(savePosition(), std::make_pair(1, 1));
    EXPECT_EQ(readPosition(), std::make_pair(1, 1));
    EXPECT_FALSE(w->txtInput[0]->isEnabled());
    EXPECT_FALSE(w->cmdLeggi->isEnabled());
    EXPECT_EQ(counts(), (QStringList{"5", "5", "5"}));
    EXPECT_EQ(sentencefile::ReadSentenceValue(file(), 3, 5), "Frase 15");
    // The same picture number as when the window started.
    EXPECT_EQ(w->imgAnimate->property("icon").toInt(), 400);
}

TEST_F(EditorWindow, ReadStepsAcrossLevelsAndStopsAtTheEnd)
{
    newFile(file());
    click(w->optNumeroFrasi[2]);
    // Fills the fifteen positions except level 2, number 2, the gap that brings the message below;
    // number 3 of each level also gets a second line. The sentences go straight into the file,
    // past the window, so Read has to fetch them from disk.
    for (int level = 1; level <= sentencefile::LevelCount; ++level)
        for (int n = 1; n <= 5; ++n)
            if (!(level == 2 && n == 2))
                sentencefiles::WriteSentence(file(), level, n, QString("L%1 N%2").arg(level).arg(n),
                                             n == 3 ? QString("riga due") : QString());
    messages.clear();
    click(w->optlevelReader[0]);
    // The list counts from 0, so index 4 is number 5, the last of level 1, and the next step has
    // to cross into level 2.
    w->cboNumFrasiReader->setCurrentIndex(4);
    // With the caption at Leggi a click reads the position shown. Once it says Successiva, a click
    // first steps on and then reads.
    click(w->cmdLeggi);
    EXPECT_EQ(w->txtInput[0]->text(), "L1 N5");
    EXPECT_EQ(w->cmdLeggi->text(), "Successiva");
    // The save panel follows the read position.
    EXPECT_EQ(savePosition(), std::make_pair(1, 5));

    click(w->cmdLeggi);  // level 2, number 1
    EXPECT_EQ(readPosition(), std::make_pair(2, 1));
    EXPECT_EQ(w->txtInput[0]->text(), "L2 N1");
    EXPECT_EQ(savePosition(), std::make_pair(2, 1));

    click(w->cmdLeggi);  // an empty position: a message, the caption goes back to Leggi
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nessuna frase presente in questa posizione.");
    EXPECT_EQ(w->cmdLeggi->text(), "&Leggi");
    EXPECT_TRUE(w->txtInput[0]->text().isEmpty());
    EXPECT_EQ(readPosition(), std::make_pair(2, 2));

    // The caption is back at Leggi, so the next click reads number 3 itself, index 2, and does not
    // step past it to number 4.
    w->cboNumFrasiReader->setCurrentIndex(2);
    click(w->cmdLeggi);
    EXPECT_EQ(w->txtInput[0]->text(), "L2 N3");
    EXPECT_EQ(w->txtInput[1]->text(), "riga due");

    // To the last sentence of level 3, then once more: the button is disabled and the last
    // sentence is shown again.
    click(w->optlevelReader[2]);
    w->cboNumFrasiReader->setCurrentIndex(3);
    click(w->cmdLeggi);
    EXPECT_EQ(w->txtInput[0]->text(), "L3 N4");
    click(w->cmdLeggi);
    EXPECT_EQ(w->txtInput[0]->text(), "L3 N5");
    // Arriving at the last sentence leaves the button on. Only the next click, which finds nowhere
    // to go, turns it off, and it does so without a message.
    EXPECT_TRUE(w->cmdLeggi->isEnabled());
    click(w->cmdLeggi);
    EXPECT_FALSE(w->cmdLeggi->isEnabled());
    EXPECT_EQ(w->txtInput[0]->text(), "L3 N5");
    EXPECT_EQ(readPosition(), std::make_pair(3, 5));
    EXPECT_EQ(messages.size(), 1u);

    // Choosing the entry already shown makes the button read that position again.
    chooseEntry(w->cboNumFrasiReader, 4);
    EXPECT_TRUE(w->cmdLeggi->isEnabled());
    EXPECT_EQ(w->cmdLeggi->text(), "&Leggi");
    click(w->cmdLeggi);
    EXPECT_EQ(w->txtInput[0]->text(), "L3 N5");
    EXPECT_EQ(w->cmdLeggi->text(), "Successiva");
    // Still the single message from the gap in level 2: neither the end of the file nor the second
    // reading added one.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EditorWindow, UpdateSaveFollowsTheReadPanelOnlyWhenChecked)
{
    newFile(file());
    sentencefiles::WriteSentence(file(), 2, 3, "due tre", {});
    click(w->optlevelReader[1]);
    // chkUpdateSalva is checked from the start, so the save panel follows the level, and then the
    // number, before anything is read.
    EXPECT_EQ(savePosition(), std::make_pair(2, 1));
    w->cboNumFrasiReader->setCurrentIndex(2);
    EXPECT_EQ(savePosition(), std::make_pair(2, 3));
    click(w->cmdLeggi);
    // Reading must not move the save position on. At number 4 the corrected sentence would be
    // stored beside the old one and not over it.
    EXPECT_EQ(savePosition(), std::make_pair(2, 3));
    // A corrected sentence goes back to where it was read.
    w->txtInput[0]->end(false);
    typeText(w->txtInput[0], " corretta");
    click(w->cmdSalva);
    EXPECT_EQ(sentencefile::ReadSentenceValue(file(), 2, 3), "due tre corretta");

    click(w->chkUpdateSalva);
    ASSERT_FALSE(w->chkUpdateSalva->isChecked());
    // Wherever the save above left the position, it has to stay there: with the box unchecked, the
    // read panel moves alone.
    const auto before = savePosition();
    click(w->optlevelReader[2]);
    w->cboNumFrasiReader->setCurrentIndex(6);
    EXPECT_EQ(savePosition(), before);
}

TEST_F(EditorWindow, WidthRuleGivesOneMessagePerPasteAndCleansInput)
{
    newFile(file());
    // A paste far too wide: one message, then the line is cut to fit, the caret at its end.
    QApplication::clipboard()->setText(QString(300, 'm'));
    w->txtInput[0]->setFocus();
    QTest::keyClick(w->txtInput[0], Qt::Key_V, Qt::ControlModifier);
    // The paste reaches the box as one change, so 300 characters give one message and not one for
    // each character cut.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Attenzione\nla lunghezza della riga è superiore alle dimensioni consentite.\n"
              "Proseguire nella riga successiva.");
    const QString kept = w->txtInput[0]->text();
    // Measures with the box's real font. The two checks close in on the cut from both sides: the
    // kept text plus 10 fits into 585, and with one more m it does not.
    const QFontMetrics fm(w->txtInput[0]->font());
    EXPECT_LE(fm.horizontalAdvance(kept) + 10, 585);
    EXPECT_GT(fm.horizontalAdvance(kept + "m") + 10, 585);
    EXPECT_EQ(w->txtInput[0]->cursorPosition(), kept.size());

    // Typing one character past the limit in line 2.
    messages.clear();
    w->txtInput[1]->setFocus();
    w->txtInput[1]->setText(kept);
    typeText(w->txtInput[1], "m");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Attenzione\nè stata raggiunta la lunghezza max consentita.");
    EXPECT_EQ(w->txtInput[1]->text(), kept);

    // Line breaks and tabs become blanks; controls and characters outside Windows-1252 go.
    messages.clear();
    w->txtInput[1]->clear();
    // CR LF gives one blank and the tab another. The control character and the Chinese one vanish,
    // the blank between them stays, and the euro sign is kept because Windows-1252 has it.
    QApplication::clipboard()->setText(QString::fromUtf8("uno\r\ndue\tre\x07 中€"));
    QTest::keyClick(w->txtInput[1], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtInput[1]->text(), QString::fromUtf8("uno due re €"));
    // Cleaning changes the text in the box, and the caret still has to stand at its end, so that
    // typing goes on after the paste.
    EXPECT_EQ(w->txtInput[1]->cursorPosition(), w->txtInput[1]->text().size());
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorWindow, SaveChecksRefuseAndKeepTheLines)
{
    newFile(file());
    const QString bar = QString::fromUtf8("¦");
    struct Case {
        QString line1, line2, message;
    };
    const Case cases[] = {
        {"   ", "", "Nessun testo presente nella prima riga.\nLa prima riga non può essere vuota!"},
        {"a" + bar + bar + "b", "",
         "Attenzione\nLa prima riga non può contenere ¦¦ né finire con ¦ se c'è una seconda riga."},
        {"ab" + bar, "c", "Attenzione\nLa prima riga non può contenere ¦¦ né finire con ¦ se c'è una seconda riga."},
    };
    for (const Case& c : cases) {
        messages.clear();
        w->txtInput[0]->clear();
        w->txtInput[1]->clear();
        saveSentence(c.line1, c.line2);
        ASSERT_EQ(messages.size(), 1u) << c.line1.toStdString();
        EXPECT_EQ(messages[0].text, c.message);
        // A line of blanks is emptied and Save goes off with it, as there is nothing left to save.
        // A line with misplaced bars stays as typed, ready to be corrected.
        if (c.line1.trimmed().isEmpty()) {
            EXPECT_TRUE(w->txtInput[0]->text().isEmpty());
            EXPECT_FALSE(w->cmdSalva->isEnabled());
        } else {
            EXPECT_EQ(w->txtInput[0]->text(), c.line1);
        }
    }
    // 255 characters of narrow letters: refused, the lines stay.
    messages.clear();
    // 130 + 2 for the separator + 123 = 255, one more than allowed. Each line fits its box by
    // width, so the count of characters is what refuses the save.
    w->txtInput[0]->setText(QString(130, 'i'));
    w->txtInput[1]->setText(QString(123, 'i'));
    click(w->cmdSalva);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Attenzione\nè stata raggiunta la lunghezza max consentita.");
    EXPECT_EQ(w->txtInput[0]->text().size(), 130);
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    // Covers the refusals above as well: none of them wrote to the file.
    EXPECT_EQ(readFile(file()), sentencefile::NewFileContent());
}

TEST_F(EditorWindow, EnterMovesOnAndLineTwoNeedsLineOne)
{
    newFile(file());
    w->activateWindow();
    w->txtInput[0]->setFocus();
    typeText(w->txtInput[0], "abc");
    pressKey(w->txtInput[0], Qt::Key_Return, kReturnScan);
    EXPECT_EQ(w->focusWidget(), w->txtInput[1]);
    // Return moves the focus and leaves the text of the line as it was.
    EXPECT_EQ(w->txtInput[0]->text(), "abc");

    w->txtInput[0]->clear();
    w->cmdNew->setFocus();
    QTest::mouseClick(w->txtInput[1], Qt::LeftButton);
    // Gives a focus change that was queued during the click its turn before the check.
    QApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), w->txtInput[0]);
}

TEST_F(EditorWindow, LanguageChangeWritesOnlyTheEditorSetting)
{
    QDir(home.path()).mkdir("Lang");
    writeFile(home.path("Lang/English.lng"),
              "[Strings]\r\n2001=Warning\r\n2002=Error\r\n2009=&Read\r\n2010=Next\r\n2019=File completed!\r\n"
              "2111=Read and/or edit\r\n2119=Save sentence\r\n2124=Line\r\n");
    // Both sections use the key CurrentLanguage, so a write to the wrong section would show up as
    // a change to German.
    const QByteArray ini = "[Language]\r\nCurrentLanguage=German\r\n[EditorLanguage]\r\nCurrentLanguage=Italian\r\n";
    writeFile(home.path("Tastivia.ini"), ini);
    newFile(file());
    saveSentence("Prima frase");
    const QByteArray sentences = readFile(file());

    // Runs in place of the modal chooser and sets only the shared language state. The window has
    // to take up its new texts from that state after the click.
    frmCreaFrasi::LanguageChooser() = [](QWidget*) {
        GenericBas().LanguageName = "English";
        GenericBas().UseLanguageFile = true;
    };
    click(w->cmdLanguage);
    EXPECT_EQ(w->Frame1->title(), "Save sentence");
    // The file holds only "Line"; the window adds the number.
    EXPECT_EQ(w->Label4[1]->text(), "Line2");
    EXPECT_EQ(w->cmdLeggi->text(), "");  // key 2112 is missing from this file
    EXPECT_EQ(w->Testi[TestoSuccessiva], "Next");
    QByteArray expected = ini;
    // "CurrentLanguage=Italian" occurs once, under [EditorLanguage], so the expected content
    // differs from the old one in that line alone.
    expected.replace("CurrentLanguage=Italian", "CurrentLanguage=English");
    EXPECT_EQ(readFile(home.path("Tastivia.ini")), expected);
    EXPECT_EQ(readFile(file()), sentences);

    // Sentences still go to the open file.
    saveSentence("Seconda frase");
    // The sentence lands on number 2, so the language change kept the save position as well as the
    // open file.
    EXPECT_EQ(sentencefile::ReadSentenceValue(file(), 1, 2), "Seconda frase");

    // Back to the built-in texts.
    frmCreaFrasi::LanguageChooser() = [](QWidget*) {
        GenericBas().LanguageName = "Italian";
        GenericBas().UseLanguageFile = false;
    };
    click(w->cmdLanguage);
    EXPECT_EQ(w->Frame1->title(), "Salva frase");
    EXPECT_EQ(w->cmdLeggi->text(), "L&eggi");
}

}  // namespace
