#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/gui/helpwindow.h"
#include "support/testutil.h"

namespace {

// The heading with this text lies inside the browser's visible area.
bool headingVisible(QTextBrowser* b, const QString& heading)
{
    // The last occurrence: the index near the top names the headings too.
    QTextCursor end(b->document());
    end.movePosition(QTextCursor::End);
    const QTextCursor c = b->document()->find(heading, end, QTextDocument::FindBackward | QTextDocument::FindCaseSensitively);
    return !c.isNull() && b->viewport()->rect().contains(b->cursorRect(c));
}

struct HelpTest : ::testing::Test {
    testutil::TempFolder folder;
    HelpSource source{folder.path(), QStringLiteral("Impossibile trovare il file della guida"),
                      QStringLiteral("Tastivia")};
    void TearDown() override { delete currentHelpWindow(); }
    void installHelpFile()
    {
        ASSERT_TRUE(QFile::copy(TASTIVIA_SOURCE_DIR "/data/Tastivia.html", folder.path("Tastivia.html")));
    }
};

TEST_F(HelpTest, MissingFileIsReportedWithItsName)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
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
    QApplication::processEvents();
    EXPECT_TRUE(headingVisible(b, "Tastiera e lingua"));
    EXPECT_FALSE(headingVisible(b, "Indice"));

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

TEST(HelpFile, HasTheStartTopicAndBothContexts)
{
    const QByteArray html = testutil::readFile(TASTIVIA_SOURCE_DIR "/data/Tastivia.html");
    for (const char* anchor : {"name=\"inizio\"", "name=\"1000\"", "name=\"1001\""})
        EXPECT_TRUE(html.contains(anchor)) << anchor;
}

}  // namespace
