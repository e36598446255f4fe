/*
 * Builds a frmClassifica from the values in the global modClavo and reads back its labels, icons,
 * drawn texts and page image. The window takes its data while it is constructed, so a test that
 * needs another state changes modClavo first. The answer travels back through
 * modClavo.ResultsAnswer: construction sets it to -1, the two answer buttons write 0 or 1, and
 * plain closing leaves -1. Tests that need a modal run queue the user's action on a timer and then
 * call exec().
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "app/sound.h"
#include "common/cp1252.h"
#include "common/sentencefile.h"
#include "platform/gui/windowutil.h"
#include "results/gui/frmclassifica.h"
#include "results/resultswindowfixture.h"
#include "support/pdfprinter.h"
#include "support/testutil.h"

namespace {

// Adds two helpers to the shared fixture: one picks a column out of the drawn texts, the other
// keeps a picture of the window for a person to look at.
class ResultsWindow : public resultstest::ResultsWindowFixture {
protected:
    // The drawn texts that start at x (mm) in drawing order.
    static QList<frmClassifica::DrawnText> column(const frmClassifica& w, double x)
    {
        // Positions are floating-point millimetres, so a column is matched within 0.01 mm and not
        // by equality. The drawing order is kept, which lets callers index the result by row.
        QList<frmClassifica::DrawnText> out;
        for (const auto& d : w.DrawnTexts())
            if (qAbs(d.position.x() - x) < 0.01)
                out << d;
        return out;
    }

    static void saveShot(frmClassifica& w, const char* name)
    {
        // Without the environment variable nothing is written, and the tests do not depend on the
        // picture.
        const QByteArray dir = qgetenv("TASTIVIA_RESULTS_SHOTS");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }
};

}  // namespace

TEST_F(ResultsWindow, AfterLevelOneShowsOneBlock)
{
    frmClassifica w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    EXPECT_EQ(modClavo.ResultsAnswer, -1);
    EXPECT_EQ(w.size(), QSize(527, 572));
    EXPECT_EQ(w.lbllivelli[0]->text(), QStringLiteral(" Risultati primo livello - categoria:  Principiante"));
    EXPECT_TRUE(w.lbllivelli[0]->isVisible());
    EXPECT_TRUE(w.imgGrad[0]->isVisible());
    // After level one the other two blocks stay hidden. An icon number of 0 stands for no picture,
    // which the empty pixmap confirms.
    for (int k : {1, 2}) {
        EXPECT_FALSE(w.lbllivelli[std::size_t(k)]->isVisible());
        EXPECT_FALSE(w.imgGrad[std::size_t(k)]->isVisible());
        EXPECT_EQ(w.ResultIcon(k), 0);
        EXPECT_TRUE(w.imgRisultato[std::size_t(k)]->pixmap().isNull());
    }
    EXPECT_EQ(w.ResultIcon(0), 423);  // average 64: band 3 of the beginner set
    EXPECT_FALSE(w.imgRisultato[0]->pixmap().isNull());

    // One block gives six rows at 8 mm: five sentences at indices 0 to 4 and the average at 5.
    const auto left = column(w, 8);
    ASSERT_EQ(left.size(), 6);
    EXPECT_EQ(left[0].text, QStringLiteral("Frase 1 battute / min = 150"));
    EXPECT_EQ(left[0].position.y(), 16.0);
    EXPECT_EQ(left[2].text, QStringLiteral("Frase 3 battute / min = 0"));
    EXPECT_EQ(left[5].text, QStringLiteral("Media: battute / min = 102"));  // 1.7 per second
    EXPECT_TRUE(left[5].bold);
    EXPECT_FALSE(left[4].bold);
    EXPECT_GT(left[5].position.y(), left[4].position.y() + 1.0);  // 1 mm more than a line
    for (const auto& d : column(w, 72))
        EXPECT_EQ(d.text, QStringLiteral("Punteggio"));

    // Scores right-aligned on 98 mm: a narrow score starts further right.
    QList<frmClassifica::DrawnText> scores;
    // The sentence labels start at 8 mm and the score labels at 72 mm, so a limit of 80 mm leaves
    // just the scores.
    for (const auto& d : w.DrawnTexts())
        if (d.position.x() > 80)
            scores << d;
    ASSERT_EQ(scores.size(), 6);
    // The last figure is the average of the five before it: (100 + 80 + 0 + 100 + 40) / 5 = 64.
    const QStringList expected = {"100", "80", "0", "100", "40", "64"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scores[i].text, expected[i]);
    EXPECT_GT(scores[2].position.x(), scores[1].position.x());
    EXPECT_GT(scores[1].position.x(), scores[0].position.x());
    EXPECT_LT(scores[0].position.x(), 98.0);

    // The sums add up the averages of the levels shown and are not divided. With one level they
    // equal its average; with three levels the next test gets 108.
    EXPECT_EQ(w.AverageScoreSum, 64);
    EXPECT_FLOAT_EQ(w.AverageSpeedSum, 1.7f);
    EXPECT_EQ(w.lblShowMess->text(),
              QStringLiteral("Molto bene! Hai terminato l'esercizio di livello  1.\n\n"
                             "Se vuoi continuare premi il pulsante: Continua.\n"
                             "Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"));
    EXPECT_EQ(w.cmdRisp[0]->text(), QStringLiteral("Continua"));
    EXPECT_EQ(w.cmdRisp[1]->toolTip(), QStringLiteral("Chiude il programma"));
    EXPECT_TRUE(w.cmdPDF->isEnabled());
    EXPECT_EQ(w.cmdRisp[0]->cursor().shape(), Qt::PointingHandCursor);
    saveShot(w, "results_level1.png");
}

TEST_F(ResultsWindow, AfterLevelThreeShowsThreeBlocksInTheExpertSet)
{
    // Must be set before the window is constructed. A score is the speed per second times
    // LevelRatio, in percent: 150 per minute is 2.5 per second, and 2.5 * 0.2 gives 50.
    modClavo.CurrentLevel = 3;
    modClavo.ResultsReason = 2;
    modClavo.LevelCategory = LevelExpert;
    modClavo.LevelRatio = 0.2f;
    modClavo.LevelName = QStringLiteral("Esperto");
    frmClassifica w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    for (int k = 0; k < sentencefile::LevelCount; ++k) {
        EXPECT_TRUE(w.lbllivelli[std::size_t(k)]->isVisible());
        EXPECT_TRUE(w.imgGrad[std::size_t(k)]->isVisible());
    }
    EXPECT_EQ(w.lbllivelli[2]->text(), QStringLiteral(" Risultati terzo livello - categoria:  Esperto"));
    // Expert averages: level 1 (50+40+0+60+20)/5 = 34, level 2 30, level 3 44.
    EXPECT_EQ(w.ResultIcon(0), 426);
    // Averages 34 and 30 share an icon while 44 gets the next one, so a band limit of the expert
    // set lies between 34 and 44.
    EXPECT_EQ(w.ResultIcon(1), 426);
    EXPECT_EQ(w.ResultIcon(2), 427);
    EXPECT_EQ(w.AverageScoreSum, 34 + 30 + 44);

    const auto left = column(w, 8);
    // Three blocks of six rows: they start at indices 0, 6 and 12, and their averages stand at 5,
    // 11 and 17.
    ASSERT_EQ(left.size(), 18);
    EXPECT_EQ(left[0].position.y(), 16.0);
    EXPECT_EQ(left[6].position.y(), 50.0);
    EXPECT_EQ(left[12].position.y(), 85.0);
    EXPECT_EQ(left[6].text, QStringLiteral("Frase 1 battute / min = 90"));
    EXPECT_FALSE(left[6].bold);  // each block starts in the regular font
    EXPECT_EQ(left[17].text, QStringLiteral("Media: battute / min = 132"));
    // The last block ends above the rule over the message.
    EXPECT_LT((left[17].position.y() + 5) * 96 / 25.4, 428);

    EXPECT_EQ(w.lblShowMess->text(),
              QStringLiteral("Complimenti! Hai terminato l'eserczio di dattilografia.\n\n"
                             "Se vuoi iniziare da capo premi il pulsante: Continua.\n"
                             "Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"));
    saveShot(w, "results_level3.png");
}

TEST_F(ResultsWindow, OtherReasonLeavesTheMessageEmptyAndOtherLevelsShowTheFirstBlock)
{
    // The window is never shown here: the texts, the icon and the summary are ready after
    // construction alone. Level 0 still gives the six rows of the first block.
    modClavo.ResultsReason = 0;
    modClavo.CurrentLevel = 0;
    frmClassifica w;
    EXPECT_TRUE(w.lblShowMess->text().isEmpty());
    EXPECT_EQ(column(w, 8).size(), 6);
    EXPECT_EQ(w.ResultIcon(0), 423);
    EXPECT_EQ(w.Summary().overallScore, 64);
}

TEST_F(ResultsWindow, EnterAnswersContinuaEscDoesNothing)
{
    frmClassifica w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    // A QDialog normally rejects and closes on Escape; this window must stay open with no answer
    // given.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(modClavo.ResultsAnswer, -1);
    // The key goes to the widget with the focus, as it would from a keyboard. The window itself is
    // the fallback when no widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(modClavo.ResultsAnswer, 0);
}

TEST_F(ResultsWindow, ModalAnswers)
{
    // One user action inside the running dialog and the value ResultsAnswer must hold afterwards.
    struct Case {
        const char* name;
        std::function<void(frmClassifica&)> act;
        int answer;
    };
    const Case cases[] = {
        {"Continua", [](frmClassifica& w) { QTest::mouseClick(w.cmdRisp[0], Qt::LeftButton); }, 0},
        {"Termina", [](frmClassifica& w) { QTest::mouseClick(w.cmdRisp[1], Qt::LeftButton); }, 1},
        {"closed", [](frmClassifica& w) { w.close(); }, -1},
        {"PDF and Print keep it open",
         [](frmClassifica& w) {
             // Neither button ends the dialog, so this case has to close it itself or exec() would
             // not return.
             QTest::mouseClick(w.cmdPDF, Qt::LeftButton);
             QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
             EXPECT_TRUE(w.isVisible());
             w.close();
         },
         -1},
    };
    // A printer, so that Print prints on every machine.
    testutil::printToPdf(temp.path("print.pdf"));
    PrinterAvailableOverride() = [] { return true; };
    for (const Case& c : cases) {
        // 99 is none of the real answers, so the -1 read after construction can only have been
        // written by the window.
        modClavo.ResultsAnswer = 99;
        frmClassifica w;
        EXPECT_EQ(modClavo.ResultsAnswer, -1);
        // exec() blocks, so the action is queued beforehand; the timer fires once the dialog's
        // event loop runs. Capturing by reference works because w and c outlive exec().
        QTimer::singleShot(0, &w, [&] { c.act(w); });
        w.exec();
        EXPECT_EQ(modClavo.ResultsAnswer, c.answer) << c.name;
        EXPECT_FALSE(w.isVisible()) << c.name;
    }
    // The PDF went to the viewer, the page to the printer.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(".pdf"));
    EXPECT_EQ(boxTexts(), QStringList({"Vuoi eseguire la stampa dei risultati?", "Stampa inviata alla stampante."}));
    EXPECT_TRUE(QFile::exists(temp.path("print.pdf")));
}

TEST_F(ResultsWindow, PlaysItsSoundOnlyWhileSoundsAreOn)
{
    {
        // With sounds off the list stays empty, so the single entry expected below belongs to the
        // second window alone.
        frmClassifica w;
        EXPECT_TRUE(player.played.isEmpty());
    }
    modClavo.SoundOn = true;
    frmClassifica w;
    EXPECT_EQ(player.played, QList<int>{SoundResultsWindow});
}

TEST_F(ResultsWindow, TextsFromTheLanguageFile)
{
    // The file is looked up as Lang/<LanguageName>.lng under the fixture's folder. It is written
    // in Windows-1252, so the umlauts also test the decoding.
    QDir().mkpath(folder.path("Lang"));
    const QString lng = QString::fromUtf8(
        "[Strings]\r\n0088=Ergebnisse erste Stufe - Kategorie:\r\n0092=Anschläge / min\r\n0093=Satz\r\n"
        "0094=Punkte\r\n0095=Mittel:\r\n0104=Gut gemacht! Stufe\r\n0105=Weiter mit: Weiter.\r\n"
        "0108=Ende mit: Beenden\r\n0112=Weiter\r\n0114=Beenden\r\n0086=Ergebnisse drucken\r\n");
    testutil::writeFile(folder.path("Lang/Deutsch.lng"), cp1252::encode(lng));
    modClavo.LanguageName = QStringLiteral("Deutsch");
    modClavo.UseLanguageFile = true;
    modClavo.LevelName = QStringLiteral("Anfänger");
    frmClassifica w;
    EXPECT_EQ(w.lbllivelli[0]->text(), QString::fromUtf8(" Ergebnisse erste Stufe - Kategorie: Anfänger"));
    // The file has no heading for the second level. A missing key gives an empty text, which
    // leaves the two blanks around it and the level name.
    EXPECT_EQ(w.lbllivelli[1]->text(), QString::fromUtf8("  Anfänger"));
    EXPECT_EQ(w.cmdRisp[0]->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(w.cmdRisp[0]->toolTip(), QStringLiteral("Weiter"));
    EXPECT_EQ(w.cmdRisp[1]->toolTip(), QStringLiteral("Beenden"));
    EXPECT_EQ(w.cmdPrint->toolTip(), QStringLiteral("Ergebnisse drucken"));
    EXPECT_EQ(w.cmdPrint->text(), QStringLiteral("Print"));
    EXPECT_EQ(w.SpeedUnitText, QString::fromUtf8(" Anschläge / min = "));
    EXPECT_EQ(w.DrawnTexts().first().text, QString::fromUtf8("Satz 1 Anschläge / min = 150"));
    // The message joins entry 0104, the level number with a full stop, an empty line, then 0105
    // and 0108 on lines of their own.
    EXPECT_EQ(w.lblShowMess->text(), QStringLiteral("Gut gemacht! Stufe 1.\n\nWeiter mit: Weiter.\nEnde mit: Beenden"));
    EXPECT_TRUE(w.VerdictWords[0].isEmpty());  // not in the file
}

TEST_F(ResultsWindow, PageIsANotebookPage)
{
    frmClassifica w;
    const QImage& page = w.PageImage();
    ASSERT_EQ(page.size(), QSize(527, 572));
    const QColor grid(0xDA, 0xDA, 0xDA);
    // Grid lines are 26 pixels apart, and 36 + 20 * 26 = 556 is the last horizontal one. Likewise
    // 520 = 20 * 26 is a vertical one.
    EXPECT_EQ(page.pixelColor(300, 36), grid);               // first horizontal line under the spiral strip
    EXPECT_EQ(page.pixelColor(300, 556), grid);              // last one
    EXPECT_EQ(page.pixelColor(520, 420), grid);              // a vertical line in the white bottom band
    // x 13 is midway between the vertical lines at 0 and 26, and y 340 lies between the horizontal
    // ones at 322 and 348, so no grid line is hit.
    EXPECT_EQ(page.pixelColor(13, 340), QColor(Qt::white));  // white bottom band between lines
    const QColor topLeft = page.pixelColor(13, 40);          // faint grey of the gradient's corner
    EXPECT_LT(topLeft.red(), 250);
    EXPECT_GT(topLeft.red(), 240);
    // At 96 dpi, 428 pixels are about 113.2 mm, the limit the last block of level three must stay
    // above.
    EXPECT_EQ(page.pixelColor(300, 428), QColor(Qt::black));  // rule above the message
    // The spiral rings darken the top strip at every tile.
    int dark = 0;
    for (int x = 0; x < 527; ++x)
        for (int y = 0; y < 31; ++y)
            if (page.pixelColor(x, y).lightness() < 100)
                ++dark;
    // The strip holds 21 whole tiles of 25 pixels, so more than 220 dark pixels means over ten for
    // each tile on average.
    EXPECT_GT(dark, 22 * 10);
}

TEST_F(ResultsWindow, UnloadDeletesTheReportFile)
{
    const QString pdf = folder.path("REPORT.pdf");
    testutil::writeFile(pdf, "%PDF-1.3\n");
    {
        frmClassifica w;
        w.PdfPath = pdf;
        QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.cmdRisp[1], Qt::LeftButton); });
        w.exec();
        // Checked while w still exists: ending the dialog deletes the file, not the destructor.
        EXPECT_FALSE(QFile::exists(pdf));
    }
    EXPECT_EQ(modClavo.ResultsAnswer, 1);
}
