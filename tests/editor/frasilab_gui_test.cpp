/*
 * Runs the editor's window and the windows it opens, then the built program itself, to check what
 * surrounds the editing: help, the about box, the language choice and a second start. Tests put
 * the help file or language files into the fixture's home folder before the step that reads them,
 * and find message boxes in the fixture's messages list. A modal window holds up the click that
 * opens it, so a zero timer queued beforehand does the work inside. The last test starts two
 * processes that share one home and one runtime folder.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "common/gui/frmlanguage.h"
#include "common/gui/helpwindow.h"
#include "common/gui/links.h"
#include "common/singleinstance.h"
#include "editor/gui/frmabout.h"
#include "editorfixture.h"

using namespace editortest;
using testutil::writeFile;

namespace {

struct Frasilab : EditorFixture {
    void TearDown() override
    {
        // The help window is reached through a global function, so one left open could still be
        // found by the next test. Deleting a null pointer does nothing, which covers the tests
        // that open no help.
        delete currentHelpWindow();
        EditorFixture::TearDown();
    }
    void installHelpFile()
    {
        // QFile::copy does not overwrite, so a second call in the same home fails. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QFile::copy(TASTIVIA_SOURCE_DIR "/data/Tastivia.html", home.path("Tastivia.html")));
    }
    // The heading lies in the help window's visible area.
    static bool headingVisible(const QString& heading)
    {
        QTextBrowser* b = currentHelpWindow()->browser();
        // Searching backward from the end finds the last occurrence, so an earlier mention of the
        // same words is not taken for the heading.
        QTextCursor end(b->document());
        end.movePosition(QTextCursor::End);
        const QTextCursor c = b->document()->find(heading, end, QTextDocument::FindBackward);
        // cursorRect is in viewport coordinates and can be compared with the viewport's own rect.
        // A heading that is not found counts as not visible.
        return !c.isNull() && b->viewport()->rect().contains(b->cursorRect(c));
    }
};

// Receives the links handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by its name through the meta-object, so it has to stay a slot that takes one QUrl,
    // and the class needs Q_OBJECT and the moc include at the end.
    void handle(const QUrl& url) { urls << url; }
};

TEST_F(Frasilab, F1WithoutAndWithTheHelpFile)
{
    pressKey(w->txtFileCorrente, Qt::Key_F1, kF1Scan);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].title, "Errore");
    EXPECT_EQ(messages[0].text, "impossibile trovare il file della guida: Tastivia.html");
    EXPECT_EQ(currentHelpWindow(), nullptr);

    installHelpFile();
    pressKey(w.get(), Qt::Key_F1, kF1Scan);
    ASSERT_NE(currentHelpWindow(), nullptr);
    EXPECT_TRUE(currentHelpWindow()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(headingVisible("Creare file di frasi con Frasilab"));
    // Still the one message from the first key press: the second press added none.
    EXPECT_EQ(messages.size(), 1u);

    // Closing the editor closes its help too.
    w->close();
    QApplication::processEvents();
    // A deleted help window and one that is merely hidden both count as closed.
    EXPECT_TRUE(currentHelpWindow() == nullptr || !currentHelpWindow()->isVisible());
}

TEST_F(Frasilab, AboutShowsTheVersionInEveryLanguage)
{
    {
        // The block ends this window before the language is switched, so the Italian and the
        // German texts are read from separate windows.
        frmAbout about(w.get());
        EXPECT_EQ(about.lblVersione->text(), "Versione 3.0.0");
        EXPECT_EQ(about.Label2->text(), "Per l'uso del programma leggere la");
        EXPECT_EQ(about.Label3->text(), QString::fromUtf8("Tastivia è un programma gratuito dei suoi autori."));
        EXPECT_EQ(about.windowTitle(), "Informazioni su...");
        EXPECT_EQ(about.size(), QSize(286, 267));
        // A fixed tool-window frame: the close button alone, no resizing.
        const Qt::WindowFlags flags = about.windowFlags();
        // Qt::Tool shares its bits with other window types, so the type is masked out and compared
        // whole instead of being tested as a flag.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(about.minimumSize(), about.maximumSize());
    }
    QDir(home.path()).mkdir("Lang");
    writeFile(home.path("Lang/German.lng"),
              "[Strings]\r\n2125=Info...\r\n2128=Zur Bedienung lesen Sie die\r\n2021=Editor fuer eigene Saetze fuer\r\n"
              "1010=Kostenlos von seinen Autoren.\r\n");
    GenericBas().LanguageName = "German";
    GenericBas().UseLanguageFile = true;
    frmAbout about(w.get());
    EXPECT_EQ(about.lblVersione->text(), "Versione 3.0.0");
    // The " > " here and the word "Tastivia" in the next check are not in the language file: the
    // window adds them.
    EXPECT_EQ(about.Label2->text(), "Zur Bedienung lesen Sie die > ");
    EXPECT_EQ(about.lblDescrizione->text(), "Editor fuer eigene Saetze fuer Tastivia");
    EXPECT_EQ(about.windowTitle(), "Info...");
    // The author line in the language in use, from the key the tutor's window reads.
    EXPECT_EQ(about.Label3->text(), "Kostenlos von seinen Autoren.");
}

TEST_F(Frasilab, AboutHelpButtonAndMailLink)
{
    // The real link opener, its mail link caught before the desktop.
    LinkOpenerStandIn() = nullptr;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("mailto", &catcher, "handle");
    // Starts as true, so the check at the end fails if the timer's steps stop before the second
    // help click.
    bool aboutOpenAfterHelp = true;
    // Queued before the click on cmdInfo, because that click returns only when the about box
    // closes. The timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        QTest::mouseClick(about->lblEmail, Qt::LeftButton);
        // Without the help file: a message, the window stays.
        click(about->cmdHelp);
        EXPECT_TRUE(about->isVisible());
        installHelpFile();
        click(about->cmdHelp);
        // With the file in place the help button is expected to close the box. Should it stay
        // open, reject() ends it so that the click on cmdInfo can return.
        aboutOpenAfterHelp = about->isVisible();
        if (aboutOpenAfterHelp)
            about->reject();
    });
    click(w->cmdInfo);
    // The handler points at the local catcher, so it is removed before the first ASSERT below that
    // could leave the test.
    QDesktopServices::unsetUrlHandler("mailto");

    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(QUrl::FullyEncoded),
              "mailto:autore@tastivia.example.org?Subject=Editor%20Tastivia%20-%20Versione%203.0.0");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Errore");
    EXPECT_EQ(messages[0].text, "Impossibile trovare il file della guida:\nTastivia.html");
    EXPECT_FALSE(aboutOpenAfterHelp);
    ASSERT_NE(currentHelpWindow(), nullptr);
    EXPECT_TRUE(currentHelpWindow()->isVisible());
}

TEST_F(Frasilab, LanguageButtonOpensTheEditorsChooser)
{
    QDir(home.path()).mkdir("Lang");
    writeFile(home.path("Lang/English.lng"), "[Strings]\r\n2119=Save sentence\r\n");
    writeFile(home.path("Lang/german.lng"), "[Strings]\r\n2119=Satz speichern\r\n");
    QString title;
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<frmLanguage*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        title = chooser->windowTitle();
        for (int i = 0; i < chooser->cboFileLanguage->count(); ++i)
            entries << chooser->cboFileLanguage->itemText(i);
        // A choice from the list, as the user makes it.
        const int english = int(entries.indexOf("English"));
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        chooser->cboFileLanguage->setCurrentIndex(english);
        emit chooser->cboFileLanguage->activated(english);
        click(chooser->cmdChiudi);  // the question is answered Yes
    });
    click(w->cmdLanguage);
    EXPECT_EQ(title, "Scelta lingua");
    EXPECT_EQ(entries, (QStringList{"English", "german"}));
    EXPECT_EQ(GenericBas().LanguageName, "English");
    EXPECT_EQ(w->Frame1->title(), "Save sentence");
    EXPECT_EQ(testutil::readFile(home.path("Tastivia.ini")), "[EditorLanguage]\r\nCurrentLanguage=English\r\n");
}

TEST_F(Frasilab, ASecondStartEndsSilently)
{
    testutil::TempFolder runtime;
    // The XDG rules want a runtime folder that its owner alone can enter, mode 0700.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both processes get this environment and so meet at the same lock, while a copy running in
    // the user's real session stays out of it.
    env.insert("XDG_RUNTIME_DIR", runtime.dir.path());
    env.insert("TASTIVIA_HOME", home.dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(FRASILAB_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(testutil::HangLimitMs));
    // The first copy holds the lock once it runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(runtime.path("Frasilab.lock")); }, testutil::HangLimitMs));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(FRASILAB_PROGRAM, {});
    ASSERT_TRUE(second.waitForFinished(testutil::HangLimitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy would run on by itself. Waiting for its end keeps it from using the temporary
    // folders while they are removed.
    first.kill();
    first.waitForFinished(testutil::HangLimitMs);
}

}  // namespace

#include "frasilab_gui_test.moc"
