// The keyboard printout, printed to a PDF file and read back with the PDF tools.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <clocale>
#include <gtest/gtest.h>

#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "common/waits.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowfixture.h"
#include "platform/gui/printer.h"
#include "support/langfiles.h"
#include "support/pdfprinter.h"
#include "support/testutil.h"

namespace {

struct Tool {
    int exitCode = -1;
    QString out;
    QString err;
};

Tool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(testutil::HangLimitMs);
    // A crashed process has no meaningful exit code, so -1 takes its place and cannot be mistaken
    // for success.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Turns each run of white space, line breaks included, into one space, so that text searches do
// not depend on how pdftotext pads its columns. Unlike QString::simplified, it does not trim the
// ends.
QString simplified(const QString& s)
{
    return QString(s).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

class PrintoutTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        modClavo.LayeredWindowsAvailable = false;
        pdf = folder.path("keyboard.pdf");
        testutil::printToPdf(pdf, false);
        answer = QMessageBox::Yes;  // to the question; the other boxes only inform
    }
    // The main window after its welcome, with the hands settled (and hidden, as the
    // information window leaves them).
    void load(frmClavo& w)
    {
        w.Form_Load();
        // Keeps the event loop running while it waits, which the sliding hands need in order to
        // come to rest.
        QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown && !w.HandsWindow()->Sliding(), testutil::HangLimitMs);
        w.HideHands();
    }
    // Since load hides the hands, finding them visible here shows that the printout itself brought
    // them back, whether it printed, failed or was declined.
    void expectRestored(frmClavo& w)
    {
        EXPECT_FALSE(w.TypingActive);
        EXPECT_TRUE(w.Timer2->isActive());
        // Leaves only this helper on failure, which is enough to keep the next line from using a
        // null pointer.
        ASSERT_NE(w.HandsWindow(), nullptr);
        EXPECT_TRUE(w.HandsWindow()->isVisible());
    }

    QString pdf;
};

TEST_F(PrintoutTest, OneLandscapePageWithThePanelAndItsCaption)
{
    frmClavo w;
    load(w);
    QImage buffer;
    // Both start as true, the failing value, so an observer that is never called cannot pass the
    // checks below.
    bool enterPressed = true, invitation = true;
    // The state has to be caught while the picture is being made, because the window is restored
    // before StampaTastiera returns.
    frmClavo::PrintoutObserver() = [&](const QImage& img) {
        buffer = img;
        enterPressed =
            w.keyboardView->model().isPressed(KeyEnterLower) || w.keyboardView->model().isPressed(KeyEnterUpper);
        invitation = w.imgPremi->isVisible();
    };
    // A window over the keyboard is not printed.
    PlainLabel cover("cover", &w);
    cover.setStyleSheet("background: magenta");
    // Placed on the panel's top left corner, so it covers the buffer's first 200 x 100 pixels, the
    // area searched for magenta below.
    cover.setGeometry(QRect(w.picNotebook->mapTo(&w, w.picKeyword->pos()), QSize(200, 100)));
    cover.show();

    w.StampaTastiera();
    // The question is the only box: a successful print is not announced.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].title, "Tastivia");
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Vuoi stampare la tastiera di Tastivia?\n(la tastiera verrà stampata "
                                                  "esattamente come la vedi in questo momento)"));

    // The buffer: the panel's pixels, Enter released, no invitation, no menu pictogram.
    ASSERT_EQ(buffer.size(), w.picKeyword->size());
    EXPECT_FALSE(enterPressed);
    EXPECT_FALSE(invitation);
    // Two pixels are cut from each side to leave out the key's border; what remains must be one
    // flat colour.
    const QRect menu = w.keyboardView->model().keyRect(KeyMenu).adjusted(2, 2, -2, -2);
    const QColor face = buffer.pixelColor(menu.topLeft());
    for (int y = menu.top(); y <= menu.bottom(); ++y)
        for (int x = menu.left(); x <= menu.right(); ++x)
            ASSERT_EQ(buffer.pixelColor(x, y), face) << "menu pictogram at " << x << "," << y;
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_NE(buffer.pixelColor(x, y), QColor(Qt::magenta));
    // The pictogram is back on the screen.
    const QImage after = w.picKeyword->grab().toImage();
    // The opposite check: one pixel unlike the corner is enough to show that the pictogram was
    // drawn again.
    bool pictogram = false;
    for (int y = menu.top(); y <= menu.bottom() && !pictogram; ++y)
        for (int x = menu.left(); x <= menu.right() && !pictogram; ++x)
            pictogram = after.pixelColor(x, y) != after.pixelColor(menu.topLeft());
    EXPECT_TRUE(pictogram);
    expectRestored(w);

    // The file.
    const Tool check = run("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const Tool info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info.out);
    ASSERT_TRUE(size.hasMatch()) << info.out.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n")));
    const Tool text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    EXPECT_TRUE(
        simplified(text.out).contains("Tastiera svizzera (0807 D) Tastivia - dattilografia per la tastiera svizzera"))
        << text.out.toStdString();
    const Tool images = run("pdfimages", {"-list", pdf});
    // The first two lines of the listing are the column titles and a rule, not images.
    const QStringList rows = images.out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << images.out.toStdString();
    const QStringList cols = rows[0].simplified().split(' ');
    // Counting from 0, columns 3 and 4 are width and height. Equal sizes show that the panel was
    // stored pixel for pixel and is scaled only by its placement on the page.
    EXPECT_EQ(cols.value(3).toInt(), w.picKeyword->width());
    EXPECT_EQ(cols.value(4).toInt(), w.picKeyword->height());
    // At 2 pixels a millimetre: the black panel from 16/25 mm, 260 x 94 mm.
    const Tool ppm = run("pdftoppm", {"-r", "50.8", "-png", "-singlefile", pdf, folder.path("page")});
    // 50.8 dots an inch over 25.4 mm an inch gives the 2 pixels a millimetre used from here on.
    ASSERT_EQ(ppm.exitCode, 0);
    const QImage page(folder.path("page.png"));
    ASSERT_FALSE(page.isNull());
    // The dark panel's bounding box above the caption, in millimetres.
    QRect box;
    // The scan covers the top 180 mm. The panel should end at 25 + 94 = 119 mm, well within it.
    for (int y = 0; y < 2 * 180; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 60)
                box |= QRect(x, y, 1, 1);
    // Halving turns pixels into millimetres: a left edge at 16 mm is pixel 32, and a width of 260
    // mm is 520 pixels.
    EXPECT_NEAR(box.left() / 2.0, 16, 1);
    EXPECT_NEAR(box.top() / 2.0, 25, 1);
    EXPECT_NEAR(box.width() / 2.0, 260, 1);
    EXPECT_NEAR(box.height() / 2.0, 94, 1);
    w.close();
}

// The caption and the credit in every language, the built-in Italian too: no two words overlap and
// every word stands inside the page.
TEST_F(PrintoutTest, CaptionWordsNeverOverlapInEveryLanguage)
{
    QDir().mkpath(folder.path("Lang"));
    for (const QString& name : langfiles::shippedLanguages())
        ASSERT_TRUE(QFile::copy(langfiles::shippedFolder() + name + ".lng", folder.path("Lang/" + name + ".lng")));
    for (const QString& language : langfiles::chooserLanguages()) {
        SCOPED_TRACE(language.toStdString());
        freshState();
        // Without this, a print that failed would be judged by the previous language's page.
        QFile::remove(pdf);
        // Must be written before the window loads, as the language is already in force when load
        // returns.
        testutil::writeFile(folder.path("Tastivia.ini"), "[Language]\r\nCurrentLanguage=" + language.toUtf8() + "\r\n");
        frmClavo w;
        load(w);
        ASSERT_EQ(modClavo.UseLanguageFile, language != kDefaultLanguageEntry);
        w.StampaTastiera();
        const QList<testutil::PdfWord> words = testutil::PdfWords(pdf);
        // An empty word list would pass both checks that follow without testing anything.
        ASSERT_GT(words.size(), 5);
        EXPECT_EQ(testutil::OverlappingWords(words).join('\n').toStdString(), "");
        // The width of a landscape A4 page in points: 297 mm is about 841.9.
        const double pageWidth = 297 * 72 / 25.4;
        for (const auto& word : words)
            EXPECT_LE(word.box.right(), pageWidth) << word.text.toStdString();
        w.close();
    }
}

TEST_F(PrintoutTest, NoWritesNothingAndRestoresTheWindow)
{
    frmClavo w;
    load(w);
    answer = QMessageBox::No;
    w.StampaTastiera();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
    expectRestored(w);
    w.close();
}

TEST_F(PrintoutTest, FailedPrintIsReported)
{
    frmClavo w;
    load(w);
    // The folder does not exist, so the file cannot be created. This replaces the target set in
    // SetUp.
    testutil::printToPdf(folder.path("missing/folder/keyboard.pdf"), false);
    w.StampaTastiera();
    // The question comes first, then the error box.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].title, "Tastivia");
    EXPECT_EQ(messages[1].text, "Errore nella procedura di stampa.");
    expectRestored(w);
    w.close();
}

TEST_F(PrintoutTest, SwissFrenchUnderACommaDecimalLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Here 0.5 is formatted as "0,5", which is not a valid number in a PDF. If the system lacks
    // this locale the call changes nothing, and only the QLocale default below applies.
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    const QLocale defaultLocale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    frmClavo w;
    load(w);
    // Set after loading, so the caption must follow the layout in force at the moment of printing.
    modClavo.KeyboardLayoutIndex = SwissFrench;
    w.StampaTastiera();
    // Both locales belong to the whole process, so they are put back before anything else runs.
    std::setlocale(LC_ALL, before.c_str());
    QLocale::setDefault(defaultLocale);
    EXPECT_EQ(run("qpdf", {"--check", pdf}).exitCode, 0);
    const Tool text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(simplified(text.out).contains("Tastiera svizzera (100C FR)")) << text.out.toStdString();
    w.close();
}

// The window closed inside the pause before the question, or inside the pause after Yes: the
// printout stops there, nothing is printed and no box follows.
TEST_F(PrintoutTest, StopsWhenTheWindowClosesDuringAWait)
{
    for (const int closeInWait : {1, 2}) {
        SCOPED_TRACE(closeInWait);
        freshState();
        messages.clear();
        // Created on the heap and deleted by the test, so the object outlives its own closing
        // while StampaTastiera is still running on it.
        auto* w = new frmClavo;
        load(*w);
        int waits = 0;
        WaitSecondsObserver() = [&waits, closeInWait, w] {
            if (++waits == closeInWait)
                w->close();
        };
        w->StampaTastiera();
        // The observer is global and holds references to this pass's counter and window, so it
        // must go before they do.
        WaitSecondsObserver() = nullptr;
        // Equality also shows that no further pause begins once the window has closed.
        EXPECT_EQ(waits, closeInWait);
        EXPECT_FALSE(w->isVisible());
        // Closing in the first pause leaves no box at all; closing in the second leaves just the
        // question.
        EXPECT_EQ(messages.size(), size_t(closeInWait - 1));
        EXPECT_FALSE(QFile::exists(pdf));
        delete w;
    }
}

}  // namespace
