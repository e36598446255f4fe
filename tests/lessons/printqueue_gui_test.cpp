// Printing through a real print server of the test's own: the results page and the keyboard
// printout reach the queue as named jobs and come out as a page; a queue that refuses jobs, or a
// print system that cannot be asked, is reported as a failed print, never as a page sent.

#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/mainwindowfixture.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "results/gui/frmclassifica.h"
#include "support/cupsserver.h"

namespace {

// The page a queue wrote: its count of pages, their size as pdfinfo gives it ("595 x 842 pts
// (A4)") and the share of its pixels that are not white.
struct Page {
    int pages = 0;
    QString size;
    double ink = 0;
};

Page readPage(const QString& file)
{
    Page page;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(testutil::HangLimitMs);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            page.pages = line.mid(6).trimmed().toInt();
        else if (line.startsWith(QStringLiteral("Page size:")))
            page.size = line.mid(10).trimmed();
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                              QStringLiteral("-singlefile"), file});
    render.waitForFinished(testutil::HangLimitMs);
    const QImage image = QImage::fromData(render.readAllStandardOutput());
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 200;
    page.ink = image.isNull() ? 0 : double(dark) / (double(image.width()) * image.height());
    return page;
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
        for (const auto& j : server->jobs())
            lastJobBefore = std::max(lastJobBefore, j.id);
        // The real printer path, to the server of this test.
        PrinterStandIn() = nullptr;
        PrinterAvailableOverride() = nullptr;
        answer = QMessageBox::Yes;
    }

    // The jobs titled `title` that this test gave.
    QList<testutil::CupsServer::Job> jobsNamed(const QString& title) const
    {
        QList<testutil::CupsServer::Job> out;
        for (const auto& j : server->jobs())
            if (j.title == title && j.id > lastJobBefore)
                out << j;
        return out;
    }

    int lastJobBefore = 0;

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
    const Page results = readPage(page);
    EXPECT_EQ(results.pages, 1);
    EXPECT_TRUE(results.size.startsWith("595") && results.size.endsWith("(A4)")) << results.size.toStdString();
    EXPECT_GT(results.ink, 0.01);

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

// Without the print system's library no job can be confirmed: the print is reported as failed.
TEST_F(PrintQueue, PrintSystemThatCannotBeAskedConfirmsNoPrint)
{
    PrintSystemLibrary() = QStringLiteral("libtastivia-no-print-system.so");
    modClavo.UserName = "ANNA";
    modClavo.ResultsReason = 1;
    modClavo.CurrentLevel = 1;
    frmClassifica w;
    ASSERT_TRUE(w.cmdPrint->isEnabled());

    w.cmdPrint_Click();
    ASSERT_EQ(messages.size(), 2u) << messageTexts().join(" | ").toStdString();
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
}

TEST_F(PrintQueue, KeyboardPrintoutIsANamedJobAndARefusedJobIsReported)
{
    modClavo.LayeredWindowsAvailable = false;
    frmClavo w;
    w.Form_Load();
    QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown && !w.HandsWindow()->Sliding(), testutil::HangLimitMs);
    w.HideHands();

    w.StampaTastiera();
    ASSERT_EQ(messages.size(), 1u) << messageTexts().join(" | ").toStdString();  // the question only
    const auto named = jobsNamed("Tastivia - Tastiera");
    ASSERT_EQ(named.size(), 1) << server->errorLog().toStdString();
    const QString page = server->waitForPage(named[0].id);
    ASSERT_FALSE(page.isEmpty()) << server->errorLog().toStdString();
    const Page keyboard = readPage(page);
    EXPECT_EQ(keyboard.pages, 1);
    // A landscape A4 page, as the tutor made it.
    EXPECT_TRUE(keyboard.size.startsWith("842") && keyboard.size.endsWith("(A4)")) << keyboard.size.toStdString();
    EXPECT_GT(keyboard.ink, 0.05);

    ASSERT_TRUE(server->setAccepting(false));
    messages.clear();
    w.StampaTastiera();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
    w.close();
}

}  // namespace
