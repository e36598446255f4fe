// Printing through a real print server of the test's own: the results page and the keyboard
// printout reach the queue as named jobs that ask for colour on a queue whose default is grey, and
// come out as a page in colour; a queue that refuses jobs, or a print system that cannot be asked,
// is reported as a failed print, never as a page sent.

#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/mainwindowfixture.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "results/gui/frmclassifica.h"
#include "support/cupsserver.h"
#include "support/testutil.h"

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

// True when a pixel of the page, rendered in colour, is clearly coloured.
bool hasColour(const QString& file)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-singlefile"), file});
    render.waitForFinished(testutil::HangLimitMs);
    const QImage image = QImage::fromData(render.readAllStandardOutput());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).hsvSaturation() > 100)
                return true;
    return false;
}

// The colour mode the print server holds for job `id`; empty when it holds none.
QString colourModeOfJob(int id)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* mode = response ? ippFindAttribute(response, "print-color-mode", IPP_TAG_KEYWORD) : nullptr;
    const QString value = mode ? QString::fromUtf8(ippGetString(mode, 0, nullptr)) : QString();
    ippDelete(response);
    return value;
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
        // A queue that prints grey unless the job asks for colour.
        QString why;
        ASSERT_TRUE(server->setQueueDefault(QStringLiteral("print-color-mode-default=monochrome"), &why))
            << why.toStdString();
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
    EXPECT_EQ(colourModeOfJob(named[0].id).toStdString(), "color");
    EXPECT_TRUE(hasColour(page));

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
    EXPECT_EQ(colourModeOfJob(named[0].id).toStdString(), "color");
    EXPECT_TRUE(hasColour(page));

    ASSERT_TRUE(server->setAccepting(false));
    messages.clear();
    w.StampaTastiera();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
    w.close();
}

}  // namespace
