// The reports of the two report windows driven with real clicks and keys: the PDF files in the
// private report folder, the viewer hand-over, the printed page and the text-file window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "common/languagechooser.h"
#include "common/programinfo.h"
#include "platform/gui/printer.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/frmreportfreetxt.h"
#include "results/reportfiles.h"
#include "results/resultswindowfixture.h"
#include "support/langfiles.h"
#include "support/pdfprinter.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

namespace {

using testutil::runTool;

// Common ground for the tests of both windows. Tests set modClavo and the printer first and
// construct the window afterwards, then read the recorded message boxes in boxes and the files
// handed to the viewer in opened. TextReport below adds the figures of a text-file exercise on top
// of this SetUp.
class Reports : public resultstest::ResultsWindowFixture {
protected:
    void SetUp() override
    {
        ResultsWindowFixture::SetUp();
        modClavo.UserName = "ANNA";
        modClavo.PerMinuteText = "al minuto";
        // 6 errors in 400 keystrokes are 1.5 %, the ratio the printed page test looks for.
        // Changing either number means changing the expected texts there too.
        modClavo.TotalErrors = 6;
        modClavo.TotalKeystrokes = 400;
    }

    // A printer that writes a PDF file with the printable area on the whole page.
    void printTo(const QString& file)
    {
        // Can be called again while a window is open. The failed print test does so, and the next
        // cmdPrint_Click of the same window goes to the new file.
        testutil::printToPdf(file);
        // Makes the program see a printer whatever the machine has, so that cmdPrint is enabled
        // and the print code is reached.
        PrinterAvailableOverride() = [] { return true; };
    }

    // The shipped language files in the program folder; then `language` (a chooser entry) in use.
    void copyShippedLanguages()
    {
        // mkpath creates missing parents and succeeds when the folder is already there.
        // QFile::copy does not replace a file that exists, so the first copy in a test's folder
        // stays.
        QDir().mkpath(folder.path("Lang"));
        for (const QString& name : langfiles::shippedLanguages())
            QFile::copy(langfiles::shippedFolder() + name + ".lng", folder.path("Lang/" + name + ".lng"));
    }
    static void useLanguage(const QString& language)
    {
        modClavo.LanguageName = language;
        // The default entry of the chooser stands for the built-in texts and has no language file
        // to load, so the flag is false for it and true for the other entries.
        modClavo.UseLanguageFile = language != kDefaultLanguageEntry;
    }
};

}  // namespace

TEST_F(Reports, ResultsPdfGoesToThePrivateFolderAndTheViewerWhileTheWindowStaysModal)
{
    frmClassifica w;
    QString path;
    bool stillModal = false;
    // The callback runs while the dialog is open. What the checks after it need, the path and the
    // modal state, is copied to locals there, because closing the window removes the PDF and ends
    // the modal state.
    const int result = execWith(w, [&](frmClassifica& d) {
        QTest::mouseClick(d.cmdPDF, Qt::LeftButton);
        path = d.PdfPath;
        stillModal = d.isVisible() && QApplication::activeModalWidget() == &d;
        const QDateTime first = QFileInfo(path).lastModified();
        // A second export replaces the file.
        QFile::resize(path, 10);
        // The file was just cut to 10 bytes, so a size above 10 proves that the second click wrote
        // it anew. The time alone would not: two exports can fall within one tick of the file
        // system's clock, which is why the check on it accepts equal times.
        QTest::mouseClick(d.cmdPDF, Qt::LeftButton);
        EXPECT_GT(QFileInfo(path).size(), 10);
        EXPECT_GE(QFileInfo(path).lastModified(), first);
        QTest::mouseClick(d.cmdRisp[0], Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(modClavo.ResultsAnswer, 0);
    EXPECT_TRUE(path.startsWith(temp.path())) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/ANNA.pdf"));
    // The mask 0x0077 holds Qt's read, write and execute bits for group and others. The result
    // must be empty, so the folder of the PDF is open to its owner alone.
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() & 0x0077, QFile::Permissions());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(path));  // removed when the window closed
    // A null override cursor means that the wait cursor, if one was set, was taken back as often
    // as it was set. One call too few would leave the whole application with it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Reports, ResultsPdfWithoutAFolderShowsTheMessageAndOpensNothing)
{
    const QString file = temp.path("not-a-folder");
    testutil::writeFile(file, "x");
    // A regular file stands where the base folder should be. Creating a folder beneath it fails
    // with ENOTDIR, also for the superuser, whom missing write permission would not stop.
    ResetReportTempDir(file);
    // With no user name the window falls back to "Tastivia", checked below through ReportUserName.
    modClavo.UserName.clear();
    frmClassifica w;
    execWith(w, [](frmClassifica& d) {
        QTest::mouseClick(d.cmdPDF, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ReportUserName, QString("Tastivia"));
        QTest::mouseClick(d.cmdRisp[1], Qt::LeftButton);
    });
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, "Impossibile creare il file pdf:\n" + file + "\n" + qt_error_string(ENOTDIR));
    EXPECT_EQ(modClavo.ResultsAnswer, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Reports, PrintedPageOfThreeLevels)
{
    const QString out = temp.path("print.pdf");
    printTo(out);
    modClavo.CurrentLevel = 3;
    modClavo.ResultsReason = 2;
    frmClassifica w;
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    execWith(w, [](frmClassifica& d) {
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
        QTest::mouseClick(d.cmdRisp[0], Qt::LeftButton);
    });
    // The question comes before printing and the confirmation after it. The count is asserted
    // because both entries are read by index.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, QString("Vuoi eseguire la stampa dei risultati?"));
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[1].text, QString("Stampa inviata alla stampante."));

    const auto text = runTool("pdftotext", {"-enc", "UTF-8", out, "-"});
    ASSERT_EQ(text.exitCode, 0);
    // pdftotext may pad with several spaces to imitate the layout. Runs of spaces and tabs become
    // one space so that the phrases below can be found. Line breaks stay, so a phrase has to stand
    // on one line.
    const QString t = QString(text.out).replace(QRegularExpression("[ \\t]+"), " ");
    // The ratio follows the system's decimal point.
    EXPECT_TRUE(t.contains("- Rapporto errori/battute: 1" + QLocale::system().decimalPoint() + "5%"))
        << t.toStdString();
    for (const char* s :
         {"Tastivia", "Risultati ottenuti da: ANNA", "Livello 1", "Livello 2", "Livello 3", "Categoria Principiante",
          "Frase 1 battute / min = 150", "Media: battute / min = 102", "Risultati complessivi dell'esercizio",
          "Digitazioni al minuto: 108", "Punteggio: 70", "- Totale errori di battitura: 6",
          "- Totale numero battute: 400", "(Ottimo)", "Tastivia - dattilografia"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("utilizzando le frasi interne.")));
    EXPECT_TRUE(t.contains("------------------------------------------------------------"));

    // Level headings with their tops at 48, 106 and 164 mm.
    const auto bbox = runTool("pdftotext", {"-bbox", out, "-"});
    // The boxes are in points, 72 to the inch, measured from the top left corner. Times 25.4 / 72
    // gives millimetres: a yMin of 136.06 is 48 mm. The word "Livello" may stand nowhere else on
    // the page, or the count of three tops below would fail.
    const QRegularExpression heading(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Livello</word>");
    QList<double> tops;
    for (auto it = heading.globalMatch(bbox.out); it.hasNext();) {
        const auto m = it.next();
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 15.0, 0.5);
        tops << m.captured(2).toDouble() * 25.4 / 72;
    }
    ASSERT_EQ(tops.size(), 3);
    // With this variable set to a folder, a copy of the page is left there to look at. Without it
    // nothing is written, and the checks are the same either way.
    const QByteArray shots = qgetenv("TASTIVIA_RESULTS_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(out, QString::fromLocal8Bit(shots) + "/printout.pdf");
    EXPECT_NEAR(tops[0], 48, 1.5);
    EXPECT_NEAR(tops[1], 106, 1.5);
    EXPECT_NEAR(tops[2], 164, 1.5);
}

TEST_F(Reports, PrintedColoursPicturesAndFrame)
{
    const QString out = temp.path("print.pdf");
    printTo(out);
    modClavo.CurrentLevel = 3;
    frmClassifica w;
    execWith(w, [](frmClassifica& d) {
        d.cmdPrint_Click();
        d.cmdRisp_Click(0);
    });
    // One pixel a millimetre: 210 x 297.
    const auto r = runTool("pdftoppm", {"-r", "25.4", "-singlefile", "-png", out, temp.path("page")});
    ASSERT_EQ(r.exitCode, 0);
    // pdftoppm can report damage in a PDF on its error output and still exit with 0, so the output
    // has to be empty as well.
    ASSERT_EQ(r.err, QString());
    QImage page(temp.path("page.png"));
    ASSERT_EQ(page.width(), 210);
    // The height may be a pixel more than 297. A4 as 842 points gives 297.04 pixels at this
    // resolution, and the fraction can be rounded up to a further row.
    ASSERT_GE(page.height(), 297);
    // True as soon as one pixel of the area satisfies the predicate. QRect's bottom() and right()
    // are the last row and column inside, hence the <= in the loops: QRect(15, 48, 25, 6) covers x
    // 15 to 39 and y 48 to 53, in millimetres.
    auto anyPixel = [&](QRect area, auto pred) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (pred(page.pixelColor(x, y)))
                    return true;
        return false;
    };
    // The colour bounds are wide because a stroke thinner than a millimetre is blended with the
    // white paper when it is drawn at one pixel a millimetre, so the pure colour may not appear.
    auto greenish = [](QColor c) { return c.green() > 150 && c.red() < 120 && c.blue() < 120; };
    auto goldish = [](QColor c) { return c.red() > 180 && c.green() > 130 && c.blue() < 100; };
    auto reddish = [](QColor c) { return c.red() > 180 && c.green() < 100 && c.blue() < 100; };
    auto blueish = [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
    auto dark = [](QColor c) { return c.lightness() < 80; };
    EXPECT_TRUE(anyPixel(QRect(15, 48, 25, 6), greenish));
    EXPECT_TRUE(anyPixel(QRect(15, 106, 25, 6), goldish));
    EXPECT_TRUE(anyPixel(QRect(15, 164, 25, 6), reddish));
    EXPECT_TRUE(anyPixel(QRect(15, 224, 80, 6), blueish));
    // The frame's edges and the judgement pictures drawn inside their squares.
    EXPECT_TRUE(anyPixel(QRect(158, 255, 2, 2), dark));
    EXPECT_TRUE(anyPixel(QRect(182, 255, 2, 2), dark));
    EXPECT_TRUE(anyPixel(QRect(168, 244, 4, 2), dark));
    // The gap between the frame's edge and the picture must stay light. This tells a frame drawn
    // as an outline from a filled square, which would pass the edge checks above.
    EXPECT_FALSE(anyPixel(QRect(161, 247, 2, 2), dark));
    for (int top : {70, 130, 187, 250})
        EXPECT_TRUE(anyPixel(QRect(165, top + 1, 12, 12), [](QColor c) { return c != QColor(Qt::white); })) << top;
    // The keyboard picture of the header.
    EXPECT_TRUE(anyPixel(QRect(168, 10, 13, 13), [](QColor c) { return c != QColor(Qt::white); }));
}

// On a printer that cannot print the outer quarter inch of the page, the footer's credit stands
// whole inside the printable area, clear of the exercise's footer, in every language.
TEST_F(Reports, PrintedCreditStaysInsideThePrintableAreaInEveryLanguage)
{
    // A quarter inch, 18 points in the PDF's units.
    constexpr double MarginMm = 6.35;
    copyShippedLanguages();
    const QString out = temp.path("print.pdf");
    // The file name is captured by value, so the stored function holds no reference to a local of
    // this test. The margins have to be set on the printer itself, since they define the printable
    // area the page is laid out in.
    PrinterStandIn() = [out] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(out);
        p->setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
        return p;
    };
    PrinterAvailableOverride() = [] { return true; };
    // The groups are left edge, top, right edge and the word itself. The bottom edge is matched
    // but not captured.
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"[0-9.]+\">([^<]*)</word>");
    for (const QString& language : langfiles::chooserLanguages()) {
        SCOPED_TRACE(language.toStdString());
        useLanguage(language);
        frmClassifica w;
        w.cmdPrint_Click();
        ASSERT_EQ(boxTexts().size(), 2);
        // The boxes are emptied for the next language, which again expects exactly two.
        boxes.clear();
        const auto bbox = runTool("pdftotext", {"-enc", "UTF-8", "-bbox", out, "-"});
        ASSERT_EQ(bbox.exitCode, 0);
        // The footer is the page's last line: the exercise's footer, then the credit.
        struct Word {
            double left, top, right;
            QString text;
        };
        QList<Word> footer;
        for (auto it = word.globalMatch(bbox.out); it.hasNext();) {
            const auto m = it.next();
            const Word next{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                            m.captured(4)};
            // Keeps the words of the lowest line seen so far. A word more than a point lower
            // starts the line anew, one within a point joins it, and a higher one is skipped. Tops
            // of 700, 780, 780.4 and 300 leave the two words at 780 and 780.4. The tolerance
            // allows for small differences within a line.
            if (!footer.isEmpty() && next.top > footer.last().top + 1)
                footer.clear();
            if (footer.isEmpty() || std::abs(next.top - footer.last().top) <= 1)
                footer << next;
        }
        // pdftotext lists words by text block, which need not be from left to right. The credit is
        // taken from the end of the line below, so the words must be in the order they stand on
        // the paper.
        std::sort(footer.begin(), footer.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
        const double pageWidth = QRegularExpression("<page width=\"([0-9.]+)\"").match(bbox.out).captured(1).toDouble();
        // A4 is about 595 points wide. If the page width is not found, the conversion gives 0 and
        // the test stops here instead of comparing against a meaningless limit.
        ASSERT_GT(pageWidth, 590);
        const QStringList credit = ProductCredit(w.Credit).split(' ');
        // There must be at least one word more than the credit has, because footer[first - 1] is
        // read below as the last word of the exercise's footer. With 9 words in the line and 3 in
        // the credit, first is 6.
        ASSERT_GT(footer.size(), credit.size());
        const qsizetype first = footer.size() - credit.size();
        QStringList drawn;
        for (qsizetype i = first; i < footer.size(); ++i)
            drawn << footer[i].text;
        EXPECT_EQ(drawn.join(' ').toStdString(), credit.join(' ').toStdString());
        // The right limit of the printable area in points: about 595 - 18 = 577.
        EXPECT_LE(footer.last().right, pageWidth - MarginMm * 72 / 25.4);
        EXPECT_LT(footer[first - 1].right, footer[first].left);
    }
}

// The whole printed page of three levels in every language, with the built-in sentences, a long
// file name and one too long for the line, and with a credit that leaves the name no room: no two
// words overlap, everything stands inside the page, the credit is whole and a name that is cut
// short says so with an ellipsis.
TEST_F(Reports, PrintedWordsNeverOverlapInEveryLanguage)
{
    copyShippedLanguages();
    const QString out = temp.path("print.pdf");
    printTo(out);
    modClavo.CurrentLevel = 3;
    const QString longName = QString::fromUtf8("Esercizi di dattilografia avanzata per la scuola.qzk");
    // 124 characters without a space, so the name offers no place to break the line.
    const QString endless = QString(120, QLatin1Char('x')) + QStringLiteral(".txt");
    const QString longCredit = QStringLiteral(
        "dattilografia per la tastiera svizzera, edizione per le scuole "
        "della Svizzera italiana");
    for (const QString& language : langfiles::chooserLanguages()) {
        useLanguage(language);
        for (const auto& [name, credit] :
             {std::pair{QString(), QString()}, {longName, QString()}, {endless, QString()}, {longName, longCredit}}) {
            SCOPED_TRACE((language + " " + name + " " + credit).toStdString());
            // An empty name clears the exercise file, which selects the built-in sentences. This
            // also undoes the name left by the round before, since modClavo is shared by all the
            // rounds.
            modClavo.ExerciseFile = name.isEmpty() ? QString() : folder.path("Esercizi/" + name);
            frmClassifica w;
            // The credit can be replaced after construction because printing reads it at the
            // click. An empty one here leaves the window's own credit in place.
            if (!credit.isEmpty())
                w.Credit = credit;
            w.cmdPrint_Click();
            ASSERT_EQ(boxTexts().size(), 2);
            boxes.clear();
            const QList<testutil::PdfWord> words = testutil::PdfWords(out);
            ASSERT_FALSE(words.isEmpty());
            // The overlapping words are compared as text with an empty string, so that a failure
            // prints which words collide.
            EXPECT_EQ(testutil::OverlappingWords(words).join('\n').toStdString(), "");
            const double pageWidth = 210 * 72 / 25.4;
            for (const auto& word : words)
                EXPECT_LE(word.box.right(), pageWidth) << word.text.toStdString();
            QStringList all;
            for (const auto& word : words)
                all << word.text;
            const QString page = all.join(' ');
            EXPECT_TRUE(page.contains(ProductCredit(w.Credit))) << page.toStdString();
            // The number in the file name keeps the four cases of a language apart. The lengths of
            // name and credit add up to 0, 52, 124 and 138, so no copy takes the name of another.
            if (const QByteArray shots = qgetenv("TASTIVIA_RESULTS_SHOTS"); !shots.isEmpty())
                QFile::copy(out, QStringLiteral("%1/printout-%2-%3.pdf")
                                     .arg(QString::fromLocal8Bit(shots), language.section(' ', 0, 0))
                                     .arg(name.size() + credit.size()));
            if (!name.isEmpty()) {
                // Either the whole name is on the page or the ellipsis character U+2026 shows that
                // it was cut. A name that is shortened without a sign fails.
                EXPECT_TRUE(page.contains(name) || page.contains(QChar(0x2026))) << page.toStdString();
            }
        }
    }
}

TEST_F(Reports, PrintAnsweredNoPrintsNothingAndAFailedPrintSaysSo)
{
    const QString out = temp.path("print.pdf");
    printTo(out);
    answer = QMessageBox::No;
    frmClassifica w;
    w.cmdPrint_Click();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(boxes.size(), 1);

    boxes.clear();
    // Without this the second print would end at the question and never try the missing folder.
    answer = QMessageBox::Yes;
    // The folder does not exist, so the PDF cannot be opened for writing. The question still comes
    // first, and the error then takes the place of the confirmation.
    printTo(temp.path("missing-folder/print.pdf"));
    w.cmdPrint_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[1].text, QString("Errore nella procedura di stampa."));
    EXPECT_FALSE(boxTexts().contains("Stampa inviata alla stampante."));
}

// ---- Text-file report ----

class TextReport : public Reports {
protected:
    // The base SetUp has to run first, because the keystrokes and errors set here replace its 400
    // and 6.
    void SetUp() override
    {
        Reports::SetUp();
        modClavo.TextFileExercise = true;
        // The time is a fraction of a day: 465 seconds are 00:07:45, or 7.75 minutes. 1000
        // keystrokes in that time give 129.0 per minute, and 15 errors leave 985 correct, 98.5 %
        // against 1.5 %. The texts expected in the tests below follow from these numbers.
        modClavo.FreeTextElapsed = 465.0 / 86400.0;
        modClavo.TotalKeystrokes = 1000;
        modClavo.TotalErrors = 15;
        modClavo.FreeTextWords = 180;
        modClavo.SoundOn = true;
        modClavo.ExerciseFile = folder.path("Esercizi/Il lago.txt");
        modClavo.PracticeText = "Ciao, Mondo!";
    }
};

TEST_F(TextReport, ShowsTheFiguresOfTheExercise)
{
    frmReportFreeTXT w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    EXPECT_EQ(w.size(), QSize(421, 415));
    EXPECT_EQ(w.picBar->geometry(), QRect(-1, 356, 423, 54));
    EXPECT_EQ(w.cmdCreaPDF->geometry(), QRect(302, 9, 105, 36));
    EXPECT_EQ(w.cmdChiudi->text(), QString("Chiudi"));
    EXPECT_EQ(w.cmdCreaPDF->text(), QString("Crea file pdf"));
    EXPECT_EQ(w.cmdChiudi->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(player.played, QList<int>{SoundResultsWindow});
    const auto& d = w.DrawnTexts();
    // The heading is drawn twice, the second time one pixel up and to the left, and eight lines of
    // figures follow. Line i of the list is therefore entry i + 2.
    ASSERT_EQ(d.size(), 10);
    EXPECT_EQ(d[0].text, QString("Risultati complessivi dell'esercizio"));
    EXPECT_EQ(d[0].position, QPoint(15, 40));
    EXPECT_EQ(d[1].position, QPoint(14, 39));
    const QStringList lines = {"Tempo totale impiegato: 00:07:45",
                               "Numero  battute: 1000",
                               "Battute esatte: 985",
                               "Rapporto battute esatte/totali: 98.5%",
                               "Numero errori: 15",
                               "Rapporto errori/battute: 1.5%",
                               "Battute / min: 129.0",
                               "Parole contenute nel file: 180"};
    const QString dp = QLocale::system().decimalPoint();
    for (int i = 0; i < 8; ++i) {
        // The dots in the expected lines are decimal points only, so replacing them all with the
        // system's sign changes nothing else.
        EXPECT_EQ(d[i + 2].text, QString(lines[i]).replace(".", dp)) << i;
        EXPECT_EQ(d[i + 2].position.x(), 15);
    }
    EXPECT_EQ(d[2].position.y(), 100);
    // Each line must start more than 12 pixels below the one before, so the lines keep their order
    // and do not run into each other.
    for (int i = 3; i < 10; ++i)
        EXPECT_GT(d[i].position.y(), d[i - 1].position.y() + 12);
    // To look at it: the window alone, and the whole screen when a real display runs.
    const QByteArray shots = qgetenv("TASTIVIA_RESULTS_SHOTS");
    if (!shots.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(shots) + "/textreport.png");
        w.repaint();  // on the screen before the screen is taken
        w.screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) + "/textreport_screen.png");
    }
}

// The spiral binding along the top of both report windows, as the window shows it, ends with a
// whole ring inside the window, in every language and at both screen sizes.
TEST_F(TextReport, SpiralBindingEndsWithAWholeRing)
{
    // The runs of columns of the strip where a ring darkens the page: [first, last].
    const auto rings = [](const QImage& shot) {
        QList<QPair<int, int>> runs;
        // A column belongs to a ring if one of its top 31 pixels is darker than grey 160.
        // Neighbouring columns are joined into one run: dark columns 4, 5, 6, 15 and 16 give [4,
        // 6] and [15, 16].
        for (int x = 0; x < shot.width(); ++x) {
            bool ring = false;
            for (int y = 0; y < 31 && !ring; ++y)
                ring = qGray(shot.pixel(x, y)) < 160;
            if (ring && !runs.isEmpty() && runs.last().second == x - 1)
                runs.last().second = x;
            else if (ring)
                runs.append({x, x});
        }
        return runs;
    };
    // A failed ASSERT in here leaves this lambda alone, so the loops below go on with the next
    // window.
    const auto expectWholeRings = [&](QDialog& window, const char* name) {
        SCOPED_TRACE(name);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testutil::HangLimitMs));
        const QImage shot = window.grab().toImage();
        const auto runs = rings(shot);
        // At least two runs are needed, otherwise the first ring would be compared with itself.
        ASSERT_GE(runs.size(), 2);
        // A run that reaches the last column could be a ring cut off by the window's edge, so some
        // light column has to follow it.
        EXPECT_LT(runs.last().second, shot.width() - 1) << "the last ring touches the right edge";
        EXPECT_NEAR(runs.last().second - runs.last().first, runs.first().second - runs.first().first, 1)
            << "the last ring is cut at " << runs.last().second;
        window.close();
    };
    copyShippedLanguages();
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large screen" : "small screen");
        modClavo.LargeScreen = large;
        for (const QString& language : langfiles::chooserLanguages()) {
            SCOPED_TRACE(language.toStdString());
            useLanguage(language);
            frmReportFreeTXT report;
            expectWholeRings(report, "text-file report");
        }
        frmClassifica results;
        expectWholeRings(results, "results window");
    }
}

TEST_F(TextReport, EnterMakesThePdfEscDoesNothingChiudiDeletesIt)
{
    frmReportFreeTXT w;
    QString path;
    const int result = execWith(w, [&](frmReportFreeTXT& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // A real key press goes to the widget with the focus. Where the platform gives no widget
        // the focus, the key is sent to the dialog itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Return);
        path = d.PdfPath;
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(d.isVisible());
        // Counted in "Ciao, Mondo!": the capitals C and M, the comma and the exclamation mark.
        EXPECT_EQ(d.counts.upper, 2);
        EXPECT_EQ(d.counts.punctuation, 2);
        EXPECT_EQ(d.verdicts.SpeedGrade, QChar('B'));  // 129 per minute, beginner
        EXPECT_EQ(d.verdicts.AccuracyGrade, QChar('O'));
        QTest::mouseClick(d.cmdChiudi, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(path.endsWith("/ANNA.pdf"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TextReport, ClosingWithoutAPdfDeletesNothing)
{
    // A report of the same name made elsewhere stays.
    const QString other = ReportPdfPath("ANNA");
    testutil::writeFile(other, "%PDF");
    {
        // The window is destroyed at the end of this block, so the check after it also covers what
        // the destructor does.
        frmReportFreeTXT w;
        execWith(w, [](frmReportFreeTXT& d) { d.close(); });
    }
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TextReport, FailedPdfShowsItsMessage)
{
    const QString file = temp.path("not-a-folder");
    testutil::writeFile(file, "x");
    ResetReportTempDir(file);
    frmReportFreeTXT w;
    w.cmdCreaPDF_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, "Impossibile creare il file pdf:\n" + file + "\n" + qt_error_string(ENOTDIR));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TextReport, FailedPdfOfEitherWindowNamesThePathAndTheCause)
{
    // One way for the export to fail. prepare runs once for each of the two windows, so it has to
    // work again on what its first run left: writing the same file or calling mkdir on an existing
    // folder does no harm.
    struct Case {
        const char* what;
        std::function<QString()> prepare;  // returns the path that fails
        QString error;
        bool obeyPermissions = false;
        long sizeLimit = 0;  // bytes a file may grow to; 0 for no limit
    };
    const Case cases[] = {
        {"no temporary folder",
         [&] {
             const QString file = temp.path("not-a-folder");
             testutil::writeFile(file, "x");
             ResetReportTempDir(file);
             return file;
         },
         qt_error_string(ENOTDIR)},
        {"temporary folder not writable",
         [&] {
             const QString base = temp.path("read-only");
             QDir().mkdir(base);
             // Read and execute without write: the folder can be entered but nothing can be
             // created in it, which gives EACCES. The superuser is not held back by permission
             // bits, so this case also sets obeyPermissions.
             QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner);
             ResetReportTempDir(base);
             return base;
         },
         qt_error_string(EACCES), true},
        {"a folder where the file should be",
         [&] {
             const QString path = ReportPdfPath("ANNA");
             QDir().mkdir(path);
             return path;
         },
         qt_error_string(EISDIR)},
        {"full disk", [&] { return ReportPdfPath("ANNA"); }, qt_error_string(EFBIG), false, 2000},
    };
    for (const Case& c : cases) {
        for (const bool results : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (results ? " (results)" : " (text-file report)"));
            // Goes back to the usable folder before prepare, because the case before may have left
            // the report folder pointing at a file or a read-only folder.
            ResetReportTempDir(temp.path());
            const QString failing = c.prepare();
            {
                // Both limits are put in place after prepare, which must still be able to create
                // its files, and end with this block, before the boxes are checked. The windows
                // live in inner blocks and are gone by then. The size limit stands for the full
                // disk; a write beyond it fails with EFBIG, hence that error in the table.
                std::optional<testutil::PermissionsApply> obey;
                std::optional<testutil::FileSizeLimit> full;
                if (c.obeyPermissions)
                    obey.emplace();
                if (c.sizeLimit)
                    full.emplace(c.sizeLimit);
                if (results) {
                    frmClassifica w;
                    w.cmdPDF_Click();
                } else {
                    frmReportFreeTXT w;
                    w.cmdCreaPDF_Click();
                }
            }
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
            EXPECT_EQ(boxes[0].text, "Impossibile creare il file pdf:\n" + failing + "\n" + c.error);
            EXPECT_TRUE(opened.isEmpty());
            boxes.clear();
            // Gives the write permission back so that the folder can be removed with the rest of
            // the temporary files. In the cases that run before it is created the call just fails.
            QFile::setPermissions(temp.path("read-only"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
}
