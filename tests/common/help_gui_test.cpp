/*
 * Checks the help window and the reading of help files with real widgets. ShowHelpFile either
 * shows the page in a single reused window, which currentHelpWindow returns, or reports in a
 * message box why it cannot. ReadHelpFile is tested directly too, with the files of HostileFolder,
 * which lie inside, outside and on the edge of what may be read. Since the window outlives the
 * call that opened it, the fixture deletes it after each test.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/gui/helpwindow.h"
#include "common/gui/messagebox.h"
#include "common/help.h"
#include "support/testutil.h"

namespace {

// The heading with this text lies inside the browser's visible area.
bool headingVisible(QTextBrowser* b, const QString& heading)
{
    // The last occurrence: the index near the top names the headings too.
    QTextCursor end(b->document());
    // A backward search starts from its cursor, so that cursor must first stand at the end of the
    // document.
    end.movePosition(QTextCursor::End);
    const QTextCursor c =
        b->document()->find(heading, end, QTextDocument::FindBackward | QTextDocument::FindCaseSensitively);
    // A heading that is not found counts as not visible. cursorRect is in viewport coordinates,
    // hence the comparison with the viewport's own rectangle.
    return !c.isNull() && b->viewport()->rect().contains(b->cursorRect(c));
}

// Gives each test an empty program folder and a source that points to it. Tests that need other
// files change source.folder before they call ShowHelpFile.
struct HelpTest : ::testing::Test {
    testutil::TempFolder folder;
    // Built from folder.path(), so folder must stay declared above it.
    HelpSource source{folder.path(), QStringLiteral("Impossibile trovare il file della guida"),
                      QStringLiteral("Tastivia")};
    // The real message box, answered by the tests that expect one.
    void SetUp() override { MessageBoxStandIn() = nullptr; }
    // Deleting null is harmless, so this also serves tests in which no window was opened.
    void TearDown() override { delete currentHelpWindow(); }
    void installHelpFile()
    {
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(QFile::copy(TASTIVIA_SOURCE_DIR "/data/Tastivia.html", folder.path("Tastivia.html")));
    }
};

TEST_F(HelpTest, MissingFileIsReportedWithItsName)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // ShowHelpFile does not return while its box is open, so the answer is queued beforehand. The
    // timer fires in the box's own event loop, reads the texts and closes it; queued after the
    // call, it would never be reached.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    ShowHelpFile(nullptr, source, 0);
    EXPECT_EQ(title, "Tastivia");
    EXPECT_EQ(text, "Impossibile trovare il file della guida Tastivia.html");
    EXPECT_EQ(icon, QMessageBox::Information);
    // After a failure no empty help window is left behind.
    EXPECT_EQ(currentHelpWindow(), nullptr);
}

TEST_F(HelpTest, OpensTheStartTopicOrAContext)
{
    installHelpFile();
    QWidget owner;
    owner.resize(800, 600);
    owner.show();

    ShowHelpFile(&owner, source, 1001);
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Guida di Tastivia");
    QTextBrowser* b = help->browser();
    EXPECT_TRUE(b->toPlainText().contains("Tastiera e lingua"));
    // Scrolling to the anchor may wait for the layout, so pending events are handled before
    // positions are measured.
    QApplication::processEvents();
    EXPECT_TRUE(headingVisible(b, "Tastiera e lingua"));
    EXPECT_FALSE(headingVisible(b, "Indice"));

    // A negative topic means the start of the page. The window is still at 1001, so it has to
    // scroll back.
    ShowHelpFile(&owner, source, -5);  // the same window, back at the start
    EXPECT_EQ(currentHelpWindow(), help);
    QApplication::processEvents();
    EXPECT_EQ(b->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(headingVisible(b, "Indice"));

    ShowHelpFile(&owner, source, 1000);
    QApplication::processEvents();
    EXPECT_TRUE(headingVisible(b, "Creare file di frasi con Frasilab"));
    EXPECT_FALSE(headingVisible(b, "Indice"));
}

// Files of every kind in and around a program folder.
struct HostileFolder {
    // The program folder lies one level down, so files outside it are still within the temporary
    // folder. The member folder is built from this one, which must therefore come first.
    testutil::TempFolder around;
    QString folder = around.path("prog") + QLatin1Char('/');
    HostileFolder()
    {
        QDir().mkpath(folder + "sub");
        testutil::writeFile(folder + "page.html", "<p>x</p>");
        testutil::writeFile(folder + "sub/deep.html", "<p>deep</p>");
        testutil::writeFile(around.path("outside.html"), "<p>outside</p>");
        // Nobody writes to this FIFO, so a reader that opened it in the plain way would wait
        // forever.
        mkfifo(QFile::encodeName(folder + "fifo.png").constData(), 0600);
        QFile::link(around.path("outside.html"), folder + "out-link.html");
        QFile::link(folder + "page.html", folder + "in-link.html");
        // The link itself lies in the folder, but its target never ends, so reading to the end
        // would not finish.
        QFile::link("/dev/zero", folder + "zero.png");
        QFile big(folder + "big.html");
        big.open(QIODevice::WriteOnly);
        // resize sets the length without writing the contents. This file is one byte over the
        // limit and the next exactly on it, so the two together fix where the limit lies.
        big.resize(HelpFileLimit + 1);
        QFile limit(folder + "limit.html");
        limit.open(QIODevice::WriteOnly);
        limit.resize(HelpFileLimit);
    }
};

TEST(HelpFiles, OnlyRegularFilesOfTheFolderUpToTheLimitAreRead)
{
    HostileFolder h;
    // The path is judged by where it ends up: sub/../page.html and in-link.html lead back into the
    // folder and are read, out-link.html and ../outside.html are not. The sizes are the lengths of
    // the contents; "<p>x</p>" has 8 bytes.
    const struct {
        QString path;
        qint64 size;  // -1: not read
    } cases[] = {
        {h.folder + "page.html", 8},
        {h.folder + "sub/deep.html", 11},
        {h.folder + "in-link.html", 8},
        {h.folder + "sub/../page.html", 8},
        {h.folder + "limit.html", HelpFileLimit},
        {h.folder + "big.html", -1},
        {h.folder + "fifo.png", -1},
        {h.folder + "zero.png", -1},
        {h.folder + "out-link.html", -1},
        {h.folder + "../outside.html", -1},
        {h.around.path("outside.html"), -1},
        {"/dev/zero", -1},
        {h.folder + "sub", -1},
        {h.folder + "missing.html", -1},
        {QString(), -1},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> bytes = ReadHelpFile(h.folder, c.path);
        EXPECT_EQ(bytes ? bytes->size() : -1, c.size) << c.path.toStdString();
    }
    // A folder that is itself reached through a link.
    ASSERT_TRUE(QFile::link(h.folder, h.around.path("linked")));
    // The folder's own path is resolved as well; otherwise page.html, whose real place is prog,
    // would seem to lie outside "linked".
    EXPECT_TRUE(ReadHelpFile(h.around.path("linked/"), h.around.path("linked/page.html")));
    // The given folder is the boundary, so a file in its parent is refused even though it is in
    // the program folder.
    EXPECT_FALSE(ReadHelpFile(h.folder + "sub/", h.folder + "page.html"));
}

// Pixels of colour c in the picture of w.
int pixelsOf(QWidget* w, QColor c)
{
    // One fixed pixel format lets colours be compared exactly.
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += shot.pixelColor(x, y) == c;
    return n;
}

void savePicture(const QString& path, QColor c, int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(c);
    ASSERT_TRUE(picture.save(path));
}

TEST_F(HelpTest, ShowsPicturesOnlyFromRegularFilesOfTheFolder)
{
    HostileFolder h;
    source.folder = h.folder;
    // Red is the one picture that may appear. Green can be reached only by leaving the folder and
    // blue only by passing the limit, so a single pixel of either shows a wrong read.
    savePicture(h.folder + "red.png", Qt::red, 20);
    savePicture(h.around.path("green.png"), Qt::green, 20);
    QFile::link(h.around.path("green.png"), h.folder + "green-link.png");
    // A true picture, but larger than the limit.
    savePicture(h.folder + "blue.bmp", Qt::blue, 2400);
    // A BMP of one colour stays large, where a PNG would shrink to almost nothing. The check stops
    // the test if the limit ever grows past this file, since blue would then prove nothing.
    ASSERT_GT(QFileInfo(h.folder + "blue.bmp").size(), HelpFileLimit);
    QByteArray html = "<p>";
    for (const char* src :
         {"red.png", "/dev/zero", "fifo.png", "zero.png", "../green.png", "green-link.png", "blue.bmp"})
        html += QByteArray("<img width=\"20\" height=\"20\" src=\"") + src + "\">";
    html += "</p><p><a name=\"1001\">x</a></p>";
    testutil::writeFile(h.folder + "Tastivia.html", html);

    ShowHelpFile(nullptr, source, 0);
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    QApplication::processEvents();
    QWidget* page = help->browser()->viewport();
    // The picture covers 20 by 20, that is 400 pixels; 300 leaves some room for how it is drawn.
    EXPECT_GE(pixelsOf(page, Qt::red), 300);
    EXPECT_EQ(pixelsOf(page, Qt::green), 0);
    EXPECT_EQ(pixelsOf(page, Qt::blue), 0);

    // A link to a page outside the folder shows nothing from it.
    help->browser()->setSource(QUrl::fromLocalFile(h.around.path("outside.html")));
    EXPECT_FALSE(help->browser()->toPlainText().contains("outside"));
}

TEST_F(HelpTest, AHelpFileLedOutOfTheFolderIsNamedAsSuch)
{
    // This folder and that of HostileFolder are separate temporary folders, so the link leads out
    // of the program folder.
    testutil::writeFile(folder.path("elsewhere.html"), "<p>x</p>");
    HostileFolder h;
    source.folder = h.folder;
    QFile::link(folder.path("elsewhere.html"), h.folder + "Tastivia.html");
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    });
    ShowHelpFile(nullptr, source, 0);
    // The file name is there, so the message speaks of the link instead of using the "not found"
    // text of source.
    EXPECT_EQ(text, "Il file della guida rimanda fuori dalla cartella del programma: Tastivia.html");
    EXPECT_EQ(currentHelpWindow(), nullptr);
}

// Clicks the link whose text is `text` on the page of b.
void clickLink(QTextBrowser* b, const QString& text)
{
    const QTextCursor found = b->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(b->document());
    // One position past the start lies between two letters of the link, and the small shift to the
    // right puts the click on a letter and not on the link's edge.
    inside.setPosition(found.selectionStart() + 1);
    QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, b->cursorRect(inside).center() + QPoint(2, 0));
}

TEST_F(HelpTest, ALinkToAPageThatCannotBeShownLeavesThePageAsItWas)
{
    HostileFolder h;
    source.folder = h.folder;
    // Five links must be refused: a link out of the folder, a path above it, a file over the
    // limit, a FIFO and an address that is no file. The sixth is an ordinary page.
    testutil::writeFile(
        h.folder + "Tastivia.html",
        "<p>Indice</p><p><a href=\"out-link.html\">fuori</a></p><p><a href=\"../outside.html\">sopra</a></p>"
        "<p><a href=\"big.html\">grande</a></p><p><a href=\"fifo.png\">coda</a></p>"
        "<p><a href=\"qrc:/x.html\">risorsa</a></p><p><a href=\"page.html\">dentro</a></p>");
    ShowHelpFile(nullptr, source, 0);
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help, testutil::HangLimitMs));
    QTextBrowser* b = help->browser();
    // Each refused click must leave this address and the page in place, also because the next link
    // is looked up on the same page.
    const QUrl start = b->source();
    for (const char* link : {"fuori", "sopra", "grande", "coda", "risorsa"}) {
        clickLink(b, link);
        EXPECT_EQ(b->source(), start) << link;
        EXPECT_TRUE(b->toPlainText().contains("Indice")) << link;
    }
    // A page of the folder opens.
    clickLink(b, "dentro");
    EXPECT_EQ(b->source(), QUrl::fromLocalFile(h.folder + "page.html"));
    EXPECT_EQ(b->toPlainText(), "x");
}

TEST(HelpFile, HasTheStartTopicAndBothContexts)
{
    // The page shipped with the program must keep these anchors: contexts 1000 and 1001 are found
    // by name, and a renamed anchor would leave the window unable to scroll to them.
    const QByteArray html = testutil::readFile(TASTIVIA_SOURCE_DIR "/data/Tastivia.html");
    for (const char* anchor : {"name=\"inizio\"", "name=\"1000\"", "name=\"1001\""})
        EXPECT_TRUE(html.contains(anchor)) << anchor;
}

}  // namespace
