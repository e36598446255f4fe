// The report windows reached through the real main window: the shipped text file typed to its
// end, and a level of sentences followed by its PDF, its printout and Continua.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui/frminput.h"
#include "app/modclavo.h"
#include "common/gui/links.h"
#include "lessons/gui/typingbox.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/practicerun.h"
#include "lessons/scoring.h"
#include "platform/gui/printer.h"
#include "platform/gui/windowutil.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/frmreportfreetxt.h"
#include "results/reportfiles.h"
#include "support/pdfprinter.h"
#include "support/testutil.h"
#include "typepractice.h"

namespace {

// Drives the real main and report windows, while links, printer, message answers and the clock are
// under the test's control.
class ReportsThroughMainWindow : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // QFile::copy creates no folders, so the text-file test needs this one to exist.
        makeFolder("Esercizi");
        practiceRandom().Seed(5);
        ResetReportTempDir(temp.path());
        frmClavo::DialogStandIn() = nullptr;  // the real windows
        // The start-up's intro and first-run window are skipped; the user-name dialog is answered
        // with the name the test has set.
        frmClavo::IntroStandIn() = [] {};
        frmClavo::InfoProStandIn() = [](QWidget*) {};
        // Armed here, but it acts when Form_Load brings the dialog up. The name is read at that
        // moment, so a test can still set modClavo.UserName after SetUp and before Form_Load.
        whenShown<frmInput>([](frmInput& d) {
            QTest::keyClicks(d.txtNomeUtente, modClavo.UserName);
            QTest::mouseClick(d.cmdChiudi, Qt::LeftButton);
        });
        // Records the link instead of starting a viewer; true reports it as opened.
        LinkOpenerStandIn() = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        answer = QMessageBox::Yes;
        testutil::printToPdf(temp.path("printout.pdf"));
        PrinterAvailableOverride() = [] { return true; };
    }

    // Types the practice text, 250 ms a key on the window's clock.
    void typeText(frmClavo& w)
    {
        // Time moves with the keys alone, so 40 keys make 10 s however fast the test runs.
        TypePracticeText(w, keymap, [this] { now += 250; });
    }

    // Runs `act` on the first modal window of type W that comes up.
    template <typename W, typename Act>
    void whenShown(Act act)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            auto* dlg = qobject_cast<W*>(QApplication::activeModalWidget());
            // No modal window yet, or one of another type: keep polling.
            if (!dlg)
                return;
            // Stopped before `act` runs, since `act` may open a message box whose own event loop
            // would fire the timer again and start `act` a second time.
            poll->stop();
            poll->deleteLater();
            act(*dlg);
        });
        poll->start();
    }

    testutil::TempFolder temp;
    qint64 now = 9'000'000;
    testutil::Keymap keymap = testutil::Keymap::Swiss;
    QList<QUrl> opened;
};

}  // namespace

TEST_F(ReportsThroughMainWindow, ShippedTextFileEndsInItsReport)
{
    const QString shipped = QStringLiteral(TASTIVIA_SOURCE_DIR "/data/Esercizi/Il lago.txt");
    ASSERT_TRUE(QFile::copy(shipped, folder.path("Esercizi/Il lago.txt")));
    frmClavo w;
    // Set before Form_Load, which picks the exercise from it.
    w.setCommandLine("/Il lago.txt");
    w.Form_Load();
    w.clock = SentenceClock([this] { return now; });
    QTest::keyClick(w.picNotebook, Qt::Key_Return);
    ASSERT_TRUE(modClavo.TextFileExercise);

    QStringList shown;
    QString pdf;
    bool pdfWritten = false;
    // The last key typed opens the report, so this has to be armed before typeText.
    whenShown<frmReportFreeTXT>([&](frmReportFreeTXT& r) {
        for (const auto& d : r.DrawnTexts())
            shown << d.text;
        QTest::mouseClick(r.cmdCreaPDF, Qt::LeftButton);
        // Path and file are looked at while the report is open; once it has closed, the PDF is
        // gone.
        pdf = r.PdfPath;
        pdfWritten = QFile::exists(pdf);
        QTest::mouseClick(r.cmdChiudi, Qt::LeftButton);
    });
    typeText(w);
    // Stops here if texts are missing, as the fixed indexes below would run past the end.
    ASSERT_EQ(shown.size(), 10);
    // The first 23 characters are the label; the time after it is not compared.
    EXPECT_EQ(shown[2].left(23), QString("Tempo totale impiegato:"));
    EXPECT_EQ(shown[3], "Numero  battute: " + QString::number(modClavo.TotalKeystrokes));
    EXPECT_EQ(shown[5], QString("Rapporto battute esatte/totali: 100") + QLocale::system().decimalPoint() + "0%");
    EXPECT_EQ(shown[9], "Parole contenute nel file: " + QString::number(modClavo.FreeTextWords));
    EXPECT_GT(modClavo.FreeTextWords, 50);
    EXPECT_TRUE(pdfWritten);
    EXPECT_TRUE(pdf.endsWith("/Tastivia.pdf"));  // anonymous
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_EQ(ends, 1);  // a command-line text file ends the program with its report
}

TEST_F(ReportsThroughMainWindow, LevelWithPdfAndPrintoutThenContinua)
{
    // Has to come before Form_Load, where the name dialog types it in.
    modClavo.UserName = "LUCA";
    keymap = testutil::Keymap::US;
    frmClavo w;
    w.Form_Load();
    w.clock = SentenceClock([this] { return now; });
    for (int n = 1; n <= SentencesPerRunLevel; ++n) {
        ASSERT_TRUE(w.cmdstart->isEnabled()) << n;
        QTest::keyClick(w.txtInput, Qt::Key_Return);
        typeText(w);
    }
    QString pdf;
    bool pdfWritten = false;
    whenShown<frmClassifica>([&](frmClassifica& r) {
        QTest::mouseClick(r.cmdPDF, Qt::LeftButton);
        pdf = r.PdfPath;
        pdfWritten = QFile::exists(pdf);
        QTest::mouseClick(r.cmdPrint, Qt::LeftButton);
        QTest::mouseClick(r.cmdRisp[0], Qt::LeftButton);
    });
    // Return after the last sentence of the level opens the results, and comes back once Continua
    // has closed them.
    QTest::keyClick(w.txtInput, Qt::Key_Return);
    EXPECT_TRUE(pdfWritten);
    EXPECT_TRUE(pdf.endsWith("/LUCA.pdf"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messageTexts(),
              QStringList({"Vuoi eseguire la stampa dei risultati?", "Stampa inviata alla stampante."}));
    // A size over 1000 bytes tells a printed page from an empty file.
    EXPECT_GT(testutil::readFile(temp.path("printout.pdf")).size(), 1000);
    EXPECT_EQ(modClavo.ResultsAnswer, 0);
    EXPECT_EQ(modClavo.CurrentLevel, 2);
    // Five sentences make a level, so sentence 6 is the first of level 2.
    EXPECT_EQ(w.SentenceNumber, 6);
    EXPECT_EQ(ends, 0);
}
