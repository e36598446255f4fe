// The shipped help file as the help window reads it: its start topic and the contexts the
// programs open exist, every link inside it leads somewhere, and it explains every command of
// the main window's menu bar and keyboard.

#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include "lessons/mainwindowtexts.h"

namespace {

struct HelpDocument {
    QTextBrowser browser;
    QStringList anchors;  // in document order
    QStringList links;

    HelpDocument()
    {
        browser.setSource(QUrl::fromLocalFile(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/Tastivia.html")));
        for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next()) {
            // An empty anchor before a heading belongs to the heading's block.
            anchors += b.charFormat().anchorNames();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                anchors += f.anchorNames();
                if (f.isAnchor() && !f.anchorHref().isEmpty())
                    links << f.anchorHref();
            }
        }
    }
    QString text() const { return browser.toPlainText(); }
};

TEST(HelpFile, StartTopicContextsAndLinks)
{
    HelpDocument help;
    ASSERT_FALSE(help.anchors.isEmpty());
    EXPECT_EQ(help.anchors.first(), QStringLiteral("inizio"));
    EXPECT_TRUE(help.anchors.contains(QStringLiteral("1000")));
    EXPECT_TRUE(help.anchors.contains(QStringLiteral("1001")));
    EXPECT_EQ(QSet<QString>(help.anchors.cbegin(), help.anchors.cend()).size(), help.anchors.size())
        << "an anchor name is used twice";
    // The text came through in its own encoding.
    EXPECT_TRUE(help.text().contains(QStringLiteral("velocità")));

    ASSERT_FALSE(help.links.isEmpty());
    for (const QString& link : help.links) {
        ASSERT_TRUE(link.startsWith(QLatin1Char('#'))) << "link out of the help file: " << link.toStdString();
        EXPECT_TRUE(help.anchors.contains(link.mid(1))) << "no anchor for " << link.toStdString();
    }
}

TEST(HelpFile, ExplainsEveryCommandOfTheMenuBarAndTheKeyboard)
{
    HelpDocument help;
    const QString text = help.text();
    // The menu icons under the names their tool tips give them.
    const MainWindowControlTexts builtIn;
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(text.contains(builtIn.lblMenuToolTip[std::size_t(i)]))
            << builtIn.lblMenuToolTip[std::size_t(i)].toStdString();
    // The icon that types a character for the user, and the keys and mouse the window handles.
    const char* commands[] = {"Scrivi per me",
                              "Invio",
                              "F1",
                              "Pausa",
                              "Esc",
                              "Blocco maiuscole",
                              "Tasti freccia",
                              "Tasto destro del mouse",
                              "doppio clic sul tasto B",
                              "Tastiera 2D/3D"};
    for (const char* command : commands)
        EXPECT_TRUE(text.contains(QString::fromUtf8(command), Qt::CaseInsensitive)) << command;
}

}  // namespace
