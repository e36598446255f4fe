// Printing through a real print server of the test's own: the results page and the keyboard
// printout reach the queue as named jobs and come out as a page; a queue that refuses jobs is
// reported as a failed print, never as a page sent.

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/mainwindowfixture.h"
#include "platform/gui/printer.h"
#include "results/gui/frmclassifica.h"
#include "support/cupsserver.h"

namespace {

QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class PrintQueue : public tutortest::MainWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<testutil::CupsServer>();
        if (!server->start(&unavailable))
            server.reset();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        if (!server)
            GTEST_SKIP() << "no print server of the test's own could be started: " << unavailable.toStdString();
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server->setAccepting(true));
        PrinterStandIn() = nullptr;
        answer = QMessageBox::Yes;
    }

    // The jobs titled `title` so far.
    QList<testutil::CupsServer::Job> jobsNamed(const QString& title) const
    {
        QList<testutil::CupsServer::Job> out;
        for (const auto& j : server->jobs())
            if (j.title == title)
                out << j;
        return out;
    }

    static std::unique_ptr<testutil::CupsServer> server;
    static QString unavailable;
};

std::unique_ptr<testutil::CupsServer> PrintQueue::server;
QString PrintQueue::unavailable;

TEST_F(PrintQueue, ResultsPageIsANamedJobAndARefusedJobIsAFailure)
{
    modClavo.UserName = "ANNA";
    modClavo.LevelRatio = 0.4f;
    modClavo.LevelName = "Principiante";
    modClavo.ResultsReason = 1;
    modClavo.CurrentLevel = 1;
    modClavo.PerMinuteText = "al minuto";
    modClavo.TotalErrors = 6;
    modClavo.TotalKeystrokes = 400;
    for (int i = 1; i <= 15; ++i)
        modClavo.SentenceSpeeds[std::size_t(i)] = 2.0f;
    frmClassifica w;
    ASSERT_TRUE(w.cmdPrint->isEnabled());

    w.cmdPrint_Click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Information);
    EXPECT_EQ(messages[1].text, "Stampa inviata alla stampante.");
    const auto named = jobsNamed("Tastivia - Risultati");
    ASSERT_EQ(named.size(), 1) << server->errorLog().toStdString();
    const QString page = server->waitForPage(named[0].id);
    ASSERT_FALSE(page.isEmpty()) << server->errorLog().toStdString();
    EXPECT_TRUE(pdfText(page).contains("Risultati ottenuti da: ANNA")) << pdfText(page).toStdString();

    // The queue refuses: the print says it failed and the queue holds no new job.
    ASSERT_TRUE(server->setAccepting(false));
    const qsizetype before = server->jobs().size();
    messages.clear();
    w.cmdPrint_Click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
    EXPECT_EQ(server->jobs().size(), before);
}

TEST_F(PrintQueue, KeyboardPrintoutIsANamedJobAndARefusedJobIsReported)
{
    modClavo.LayeredWindowsAvailable = false;
    frmClavo w;
    w.Form_Load();
    QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown && !w.HandsWindow()->Sliding(), 10000);
    w.HideHands();

    w.StampaTastiera();
    ASSERT_EQ(messages.size(), 1u) << messageTexts().join(" | ").toStdString();  // the question only
    const auto named = jobsNamed("Tastivia - Tastiera");
    ASSERT_EQ(named.size(), 1) << server->errorLog().toStdString();
    const QString page = server->waitForPage(named[0].id);
    ASSERT_FALSE(page.isEmpty()) << server->errorLog().toStdString();
    EXPECT_TRUE(pdfText(page).contains("Tastivia")) << pdfText(page).toStdString();

    ASSERT_TRUE(server->setAccepting(false));
    messages.clear();
    w.StampaTastiera();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
    w.close();
}

}  // namespace
