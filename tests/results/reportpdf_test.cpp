// The two PDF reports written as files and read back by outside tools (qpdf, pdftoppm,
// pdftotext) under the C locale and a comma-decimal one.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <locale>

#include "app/modclavo.h"
#include "common/cp1252.h"
#include "common/langtext.h"
#include "pdf/clspdfwriter.h"
#include "results/reportfiles.h"
#include "results/reportpdf.h"
#include "results/resultssummary.h"
#include "results/resultstexts.h"
#include "support/langfiles.h"
#include "support/testutil.h"

namespace {

using testutil::runTool;
using testutil::ToolResult;

// A fixed moment in UTC keeps the printed date and time the same on every machine. The one-digit
// day, hour, minute and second show whether they are padded with zeros.
const QDateTime When(QDate(2025, 3, 3), QTime(9, 5, 7), QTimeZone::utc());

struct Rgb {
    int r, g, b;
    // The mean of the strongest and weakest channel. The pale red (255, 226, 226) gives 240, far
    // above the limit of 100 used for ink, so tinted backgrounds do not count as ink.
    int lightness() const { return (std::max({r, g, b}) + std::min({r, g, b})) / 2; }
};

// A page rendered at 72 dpi: one pixel per point.
struct Page {
    int width = 0, height = 0;
    QByteArray rgb;
    // A default page has width 0 and is not valid, which is how render reports output it could not
    // read. Pixels may only be asked for once this is true.
    bool valid() const { return width > 0 && rgb.size() >= width * height * 3; }
    // The pixel at x cm from the left and y cm from the bottom.
    Rgb at(double xCm, double yCm) const
    {
        // PDF heights count from the bottom while image rows count from the top, hence the flip.
        // On a page 842 pixels high, y = 21.6 cm gives 612 and so row 842 - 1 - 612 = 229. There
        // is no range check: the point must lie on the page.
        const int x = int(xCm * 72 / 2.54);
        const int y = height - 1 - int(yCm * 72 / 2.54);
        const int i = (y * width + x) * 3;
        return Rgb{uchar(rgb[i]), uchar(rgb[i + 1]), uchar(rgb[i + 2])};
    }
    // True when some pixel in the box (cm) is dark.
    bool inkIn(double x0, double y0, double x1, double y1) const
    {
        // A pixel is 2.54 / 72, about 0.035 cm, wide. Steps of 0.02 cm are smaller, so no pixel
        // inside the box is skipped.
        for (double x = x0; x <= x1; x += 0.02)
            for (double y = y0; y <= y1; y += 0.02)
                if (at(x, y).lightness() < 100)
                    return true;
        return false;
    }
};

// Turns the PDF into an image with pdftoppm, which writes <base>.ppm next to it, and reads that
// file back. Anything on the tool's error output fails the test too.
Page render(const QString& pdf, const QString& locale)
{
    const QString base = pdf + "-page";
    const ToolResult r = runTool("pdftoppm", {"-r", "72", "-singlefile", pdf, base}, locale);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err.toStdString(), "");
    const QByteArray ppm = testutil::readFile(base + ".ppm");
    Page p;
    // "P6 <w> <h> 255" and one whitespace before the pixels.
    const QList<QByteArray> head = ppm.left(64).simplified().split(' ');
    // The page returned here still has width 0, so the caller's check of valid() stops the test
    // before any pixel is read.
    if (head.size() < 4 || head[0] != "P6")
        return p;
    p.width = head[1].toInt();
    p.height = head[2].toInt();
    qsizetype at = 0;
    // Walks over the four header fields in the raw bytes, since the simplified copy above has lost
    // the offsets.
    for (int fields = 0; fields < 4; ++fields) {
        while (at < ppm.size() && QChar(ppm[at]).isSpace())
            ++at;
        while (at < ppm.size() && !QChar(ppm[at]).isSpace())
            ++at;
    }
    // Just one byte is skipped after the header. A pixel byte may itself have the value of a blank
    // or a line break, so skipping all whitespace could eat image data.
    p.rgb = ppm.mid(at + 1);
    return p;
}

// Allows a difference of 3 per channel, so that small rounding in the rendering does not fail a
// colour check.
bool near(Rgb c, int r, int g, int b)
{
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

// Joins runs of blanks and tabs but keeps line breaks, so an expected text must stand on one line
// of the tool's output.
QString collapsed(QString s)
{
    return s.replace(QRegularExpression("[ \\t]+"), " ");
}

// Words of pdftotext -bbox: text and right edge in points.
struct Word {
    QString text;
    double xMax;
};
QList<Word> words(const QString& html)
{
    QList<Word> out;
    static const QRegularExpression re(
        "<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out << Word{m.captured(2), m.captured(1).toDouble()};
    }
    return out;
}

// Measures a text with the PDF writer's own font metrics, so that expected column edges follow
// from the same widths as the report.
float lengthCm(const QString& text, const char* font, float size)
{
    clsPDFWriter w;
    w.ScaleMode(3);
    w.InitPDFInMemory();
    // Only the third character of the font name counts: "Fn3" loads the bold style, any other the
    // regular one. The font is registered as Fn1 in both cases, which is why Length asks for Fn1.
    w.LoadFont("Fn1", "Arial", font[2] == '3' ? 1 : 0);
    return w.Length(cp1252::encode(text).toStdString(), "Fn1", size);
}

// One report to write and what must be found in it. An empty pixels function means that only the
// text and the file structure are checked.
struct Doc {
    const char* name;
    QString user;  // the name the file is made from
    std::function<bool(const QString& path, const QLocale&)> write;
    QStringList texts;  // "{dp}" stands for the decimal separator
    std::function<void(const Page&)> pixels;
};

// Fills the global modClavo, takes the report's input from it and resets it again, so neither an
// earlier test nor this one leaves values behind. Every level other than 3 gets the speeds of the
// first five sentences only.
ResultsPdfInput resultsInput(int level, bool expert, const QString& user, int errors, int keystrokes,
                             const QString& exercise, const QLocale& locale)
{
    modClavo.reset();
    modClavo.CurrentLevel = level;
    modClavo.ExpertMode = expert;
    modClavo.LevelRatio = expert ? 0.2f : 0.4f;
    modClavo.LevelName = expert ? "Esperto" : "Principiante";
    modClavo.PerMinuteText = "al minuto";
    modClavo.ExerciseFile = exercise;
    modClavo.TotalErrors = errors;
    modClavo.TotalKeystrokes = keystrokes;
    // Level 1: 150, 120, 0, 180, 60 per minute.
    const float speeds[] = {2.5f, 2.0f, 0.0f, 3.0f, 1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f};
    // Speeds are stored from index 1 on: level 1 uses 1 to 5, level 2 uses 6 to 10 and level 3
    // uses 11 to 15.
    for (int i = 0; i < (level == 3 ? 15 : 5); ++i)
        modClavo.SentenceSpeeds[std::size_t(i + 1)] = speeds[i];
    const ResultsPdfInput in =
        ResultsPdfInputFrom(modClavo, LoadDefaultTexts(modClavo.LevelName).Testi, user, When, locale);
    modClavo.reset();
    return in;
}

// Writes a text file report from the given figures and returns whether that worked. The name in
// the report is fixed, whatever path is passed.
bool textReport(const QString& path, const QLocale& locale, bool expert, double seconds, int keystrokes, int errors)
{
    TextReportPdfInput in;
    in.Testi = LoadTextReportDefaultTexts().Testi;
    in.ReportUserName = "ANNA";
    in.LevelName = expert ? "Esperto" : "Principiante";
    in.ExerciseFile = "/home/anna/Esercizi/Racconto.txt";
    // The time is passed as a fraction of a day: 180 seconds are 180 / 86400, about 0.00208.
    in.stats = CalcolaStatistiche(seconds / 86400.0, keystrokes, errors);
    // The 14 characters cover every class but digits: two capitals, seven small letters, two
    // punctuation marks, two blanks and the accented letter, which counts as special and not as a
    // small letter.
    in.counts = ContaCaratteri(QString::fromUtf8("Ciao, Mondo! è"));
    in.TotalKeystrokes = keystrokes;
    in.TotalErrors = errors;
    in.FreeTextWords = 70;
    in.ExpertMode = expert;
    in.now = When;
    in.locale = locale;
    TextReportVerdicts v;
    // The words go from best to worst; the order must match the places in VerdictWords.
    v.VerdictWords = {in.Testi[TextReportVerdictExcellent], in.Testi[TextReportVerdictGood],
                      in.Testi[TextReportVerdictFair], in.Testi[TextReportVerdictPoor]};
    return CreaPDFTesto(in, v, path);
}

// Heights of the bullets in cm from the bottom. The steps are uneven, with a gap between 16 and
// 14.5.
const double Bullets[] = {19, 18, 17, 16, 14.5, 13.5, 12, 11};

void textPagePixels(const Page& p, bool expert)
{
    EXPECT_TRUE(near(p.at(10.0, 26.1), 244, 244, 244));
    // The same spot is tinted red for an expert and green for a beginner, so it shows which mode
    // the page was drawn for.
    if (expert)
        EXPECT_TRUE(near(p.at(19.5, 21.6), 255, 226, 226));
    else
        EXPECT_TRUE(near(p.at(19.5, 21.6), 236, 255, 213));
    EXPECT_TRUE(near(p.at(19.5, 5.2), 236, 236, 236));
    for (double y : Bullets)
        EXPECT_TRUE(p.inkIn(2.0, y, 2.25, y + 0.35)) << "bullet at " << y;
    // A spot in the gap between two bullets must be free of ink. This also shows that inkIn does
    // not simply find ink everywhere.
    EXPECT_FALSE(p.inkIn(2.0, 15.1, 2.25, 15.4));
}

// Lists the reports to check. Each entry writes its file only when its function is called, with
// the path and locale of the current run.
std::vector<Doc> documents()
{
    std::vector<Doc> list;
    const QStringList common = {"Tastivia",
                                "Livello 1",
                                "Livello 2",
                                "Livello 3",
                                "Frase 1 battute / min =",
                                "Media: battute / min =",
                                "Risultati complessivi dell'esercizio",
                                "Tastivia - dattilografia per la tastiera svizzera"};
    // Speeds of 150, 120, 0, 180 and 60 average 102. With the ratio 0.4 the scores are 100, 80, 0,
    // 100 (capped from 120) and 40, so 64 on average. Six errors in 400 keystrokes are 1.5%.
    list.push_back(
        {"results level 1 beginner", "ANNA",
         [](const QString& path, const QLocale& l) {
             return CreaPDF(resultsInput(1, false, "ANNA", 6, 400, "", l), path);
         },
         common + QStringList{"Risultati ottenuti da: ANNA", "Categoria Principiante", "Digitazioni al minuto: 102",
                              "Punteggio: 64", "- Totale errori di battitura: 6", "- Totale numero battute: 400",
                              "- Rapporto errori/battute: 1{dp}5% (Ottimo)",
                              QString::fromUtf8("L'esercizio corrente è stato eseguito utilizzando le frasi interne.")},
         [](const Page& p) {
             EXPECT_TRUE(near(p.at(19.5, 25.45), 236, 255, 213));
             EXPECT_TRUE(near(p.at(19.5, 19.45), 255, 255, 199));
             EXPECT_TRUE(near(p.at(19.5, 13.45), 255, 226, 226));
             EXPECT_TRUE(near(p.at(19.7, 6.3), 244, 244, 244));
             EXPECT_TRUE(near(p.at(19.7, 3.2), 255, 255, 255));
         }});
    // The overall figures are means of the three levels: (102 + 90 + 132) / 3 = 108 for the speed
    // and (34 + 30 + 44) / 3 = 36 for the score. The same 1.5% of errors that is Ottimo for a
    // beginner is Insufficiente here. The exercise file appears without its folder.
    list.push_back(
        {"results level 3 expert anonymous with a file",
         "",
         [](const QString& path, const QLocale& l) {
             return CreaPDF(resultsInput(3, true, "", 6, 400, "/home/anna/Esercizi/Lezione 1.qzk", l), path);
         },
         common +
             QStringList{"Risultati ottenuti da: Tastivia", "Categoria Esperto", "Digitazioni al minuto: 108",
                         "Punteggio: 36", "- Rapporto errori/battute: 1{dp}5% (Insufficiente)",
                         QString::fromUtf8("L'esercizio corrente è stato eseguito utilizzando il file Lezione 1.qzk")},
         {}});
    // Zero errors over zero keystrokes must print as 0.0% with the best verdict and not as the
    // result of a division by zero.
    list.push_back({"results without keystrokes",
                    "ZERO",
                    [](const QString& path, const QLocale& l) {
                        return CreaPDF(resultsInput(1, true, "ZERO", 0, 0, "", l), path);
                    },
                    {"- Totale numero battute: 0", "- Rapporto errori/battute: 0{dp}0% (Ottimo)"},
                    {}});
    // The figures follow from 400 keystrokes, 6 errors and 180 seconds: 394 / 400 is 98.5%, 400 /
    // 3 is 133.3 per minute and 400 / 180 is 2.2 per second.
    const QStringList textCommon = {"Tastivia",
                                    "Risultati ottenuti da: ANNA",
                                    "Risultati complessivi dell'esercizio",
                                    "Racconto.txt",
                                    "Numero battute: 400",
                                    "Battute esatte: 394",
                                    "Rapporto battute esatte/totali: 98{dp}5%",
                                    "Numero errori: 6",
                                    "Rapporto errori/battute: 1{dp}5%",
                                    "Battute / min: 133{dp}3",
                                    "Battute / sec: 2{dp}2",
                                    "Parole contenute nel file: 70",
                                    "Caratteri maiuscoli (ABC): 2",
                                    "Caratteri minuscoli (abc): 7",
                                    "Caratteri numerici (123): 0",
                                    "Segni di punteggiatura (;,:?!): 2",
                                    "Spazi: 2",
                                    QString::fromUtf8("Caratteri speciali (àì+#/): 1"),
                                    QString::fromUtf8("◊"),
                                    "Tastivia - programma gratuito per imparare la dattilografia",
                                    "https://tastivia.example.org/",
                                    "Tempo totale impiegato: 00:03:00"};
    list.push_back(
        {"text file expert", "ANNA",
         [](const QString& path, const QLocale& l) { return textReport(path, l, true, 180, 400, 6); },
         textCommon + QStringList{"Categoria: Esperto", "Valutazione: Insufficiente", "Valutazione: Sufficiente",
                                  "Valutazione complessiva dell'esercizio: Insufficiente"},
         [](const Page& p) { textPagePixels(p, true); }});
    list.push_back({"text file beginner", "ANNA",
                    [](const QString& path, const QLocale& l) { return textReport(path, l, false, 180, 400, 6); },
                    textCommon + QStringList{"Categoria: Principiante", "Valutazione: Ottimo", "Valutazione: Buono",
                                             "Valutazione complessiva dell'esercizio: Ottimo"},
                    [](const Page& p) { textPagePixels(p, false); }});
    // 7 / 80 is 8.75% and 73 / 80 is 91.25%. Both halves must round up, so the two printed shares
    // add up to 100.1.
    list.push_back({"text file, an exact half of the error share",
                    "ANNA",
                    [](const QString& path, const QLocale& l) { return textReport(path, l, false, 60, 80, 7); },
                    {"Rapporto errori/battute: 8{dp}8%", "Rapporto battute esatte/totali: 91{dp}3%"},
                    {}});
    // 201 / 400 is exactly 50.25%, but the binary value can fall just under it. It must still
    // print as 50.3, and 199 / 400 = 49.75% as 49.8.
    list.push_back({"text file, an exact half that floating point puts below .5",
                    "ANNA",
                    [](const QString& path, const QLocale& l) { return textReport(path, l, false, 60, 400, 201); },
                    {"Rapporto errori/battute: 50{dp}3%", "Rapporto battute esatte/totali: 49{dp}8%"},
                    {}});
    // With no time elapsed the speeds are printed as 0 instead of being divided by zero, and a
    // speed of 0 earns the lowest verdict.
    list.push_back({"text file in no time",
                    "ANNA",
                    [](const QString& path, const QLocale& l) { return textReport(path, l, false, 0, 50, 0); },
                    {"Tempo totale impiegato: 00:00:00", "Battute / min: 0{dp}0", "Battute / sec: 0{dp}0",
                     "Rapporto errori/battute: 0{dp}0%", "Valutazione: Insufficiente"},
                    {}});
    return list;
}

// The parameter is the name of the locale the whole round of reports runs under.
class ReportPdfs : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportPdfs, PassCheckRenderAndGiveTheirTextBack)
{
    const QString locale = GetParam();
    const bool italian = locale != "C";
    const QLocale qlocale = italian ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale::c();
    const QString dp = italian ? "," : ".";
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    std::locale savedGlobal;
    if (italian) {
        // setlocale answers a missing locale with null, so the test can be skipped here; the
        // std::locale constructor used next would throw instead.
        if (!std::setlocale(LC_ALL, locale.toLatin1().constData()))
            GTEST_SKIP() << locale.toStdString() << " is not installed (scripts/deps.sh makes it)";
        // Switches the C++ streams as well, so a number written through either library would get a
        // decimal comma. PDF syntax needs points, which the tools below put to the test.
        savedGlobal = std::locale::global(std::locale(locale.toStdString()));
    }
    const QString date = italian ? QString::fromUtf8("lunedì, 03 marzo 2025") : QString("Monday, 03 March 2025");

    testutil::TempFolder tmp;
    ResetReportTempDir(tmp.path());
    for (const Doc& d : documents()) {
        SCOPED_TRACE(d.name);
        const QString path = ReportPdfPath(d.user);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(d.write(path, qlocale));
        // An anonymous user has no name to build the file from, so the program's name is used.
        if (d.user.isEmpty()) {
            EXPECT_TRUE(path.endsWith("/Tastivia.pdf"));
        }

        const ToolResult check = runTool("qpdf", {"--check", path}, locale);
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
        EXPECT_EQ(check.err.toStdString(), "");

        // The "-" sends the text to standard output, and UTF-8 keeps accents and the lozenge
        // readable in both locales.
        const ToolResult text = runTool("pdftotext", {"-enc", "UTF-8", path, "-"}, locale);
        EXPECT_EQ(text.exitCode, 0);
        EXPECT_EQ(text.err.toStdString(), "");
        const QString out = collapsed(text.out);
        for (QString t : d.texts) {
            t = collapsed(t.replace("{dp}", dp));
            EXPECT_TRUE(out.contains(t)) << t.toStdString() << " in:\n" << out.toStdString();
        }
        EXPECT_TRUE(out.contains(date)) << out.toStdString();
        EXPECT_TRUE(out.contains("09:05:07"));
        EXPECT_FALSE(out.contains("nan")) << out.toStdString();
        // The moment is held in UTC, and the name of its zone must not show up beside the printed
        // time.
        EXPECT_FALSE(out.contains("UTC"));

        const Page page = render(path, locale);
        ASSERT_TRUE(page.valid());
        if (d.pixels)
            d.pixels(page);
        const QByteArray keep = qgetenv("TASTIVIA_RESULTS_SHOTS");  // to look at the pages
        // Copied in the C run only: both runs would use the same names, and QFile::copy does not
        // replace an existing file.
        if (!keep.isEmpty() && !italian)
            QFile::copy(path, QString::fromLocal8Bit(keep) + "/" + QString(d.name).replace(' ', '_') + ".pdf");
        // Most reports here are made for the same user and share one path. Removing the file makes
        // sure the next check reads a newly written one.
        QFile::remove(path);
    }
    ResetReportTempDir();

    if (italian) {
        // The C++ locale goes first: setting a named global locale also sets the C locale, which
        // the next line then puts back to its own saved value.
        std::locale::global(savedGlobal);
        std::setlocale(LC_ALL, savedC.c_str());
    }
}

// Names of test instances may hold only letters, digits and underscores, so the locale's own name
// with its dot and hyphen cannot be used.
INSTANTIATE_TEST_SUITE_P(Locales, ReportPdfs, ::testing::Values("C", "it_IT.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "CommaDecimal"); });

TEST(ResultsPdf, NumbersAreRightAlignedOnTheirColumnEdges)
{
    testutil::TempFolder tmp;
    const QString path = tmp.path("r.pdf");
    ASSERT_TRUE(CreaPDF(resultsInput(3, false, "ANNA", 6, 400, "", QLocale::c()), path));
    const ToolResult bbox = runTool("pdftotext", {"-bbox", path, "-"});
    ASSERT_EQ(bbox.exitCode, 0);
    // Points per centimetre, about 28.35: the report is laid out in cm while the tool gives
    // points.
    const double pt = 72 / 2.54;
    // After the wider of the sentence label and the bold average label, with room for the fastest
    // speed; the scores after the bold score label.
    const double labels =
        std::max(lengthCm("Frase 5 battute / min = ", "Fn1", 12), lengthCm("Media: battute / min = ", "Fn3", 12));
    // The right edge of the speeds: the left margin of 2.5 cm, the wider label, then the width of
    // the largest speed or at least 1 cm.
    const double xs = (2.5 + labels + std::max(1.0f, lengthCm(QString::number(FastestPerMinute), "Fn3", 12))) * pt;
    const double xp = (12.0 + lengthCm("Punteggio", "Fn3", 12) + 1.0) * pt;
    int onXs = 0, onXsAverage = 0, onXp = 0;
    static const QRegularExpression number("^[0-9]+$");
    for (const Word& w : words(bbox.out)) {
        if (!number.match(w.text).hasMatch())
            continue;
        // Only right edges are compared, within half a point. The averages' edge is 0.1 cm or 2.8
        // points further, so a number cannot count for both columns. The sentence numbers inside
        // the labels end elsewhere and are not counted.
        if (std::abs(w.xMax - xs) < 0.5)
            ++onXs;
        else if (std::abs(w.xMax - (xs + 0.1 * pt)) < 0.5)
            ++onXsAverage;
        else if (std::abs(w.xMax - xp) < 0.5)
            ++onXp;
    }
    // Three levels of five sentences; with one average score per level the score column has 18.
    EXPECT_EQ(onXs, 15);        // every sentence speed
    EXPECT_EQ(onXsAverage, 3);  // the level averages, 1 mm further right
    EXPECT_EQ(onXp, 18);        // every score and average score
}

// Words of pdftotext -bbox with their boxes in points, top down.
struct Box {
    QString text;
    double xMin, yMin, xMax;
};
QList<Box> boxes(const QString& html)
{
    QList<Box> out;
    static const QRegularExpression re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out << Box{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
    }
    return out;
}

// In every shipped language, with the fastest speed a sentence can have and four-digit averages,
// each speed and score stands after its label with at least a blank between them, and the speed
// ends before the score's label.
TEST(ResultsPdf, FiguresStandClearOfTheirLabelsInEveryLanguage)
{
    testutil::TempFolder tmp;
    const QStringList languages = langfiles::shippedLanguages();
    ASSERT_EQ(languages.size(), 5);
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        const langfiles::LangFile file = langfiles::read(language);
        // The texts come from the language's own file, decoded from Windows-1252, because the
        // length of the labels is what moves the columns.
        const ResultsTexts texts = LoadLanguageTexts(
            "Principiante", [&file](const QString& key) { return cp1252::decode(file.values.value(key)); });
        ResultsPdfInput in = resultsInput(3, false, "ANNA", 6, 400, "", QLocale::c());
        in.Testi = texts.Testi;
        // Speeds are kept per second, hence the division by 60. Level 1 gets the widest figures a
        // sentence can show.
        for (int i = 1; i <= SentencesPerRunLevel; ++i)
            in.SentenceSpeeds[std::size_t(i)] = float(FastestPerMinute) / 60;
        // The five values average 15.48 per second, and times 60 that is 928.8, printed as 929.
        // Level 3 adds 1.85 to each: 17.33 * 60 = 1039.8, printed as 1040.
        const float thousands[] = {15.4f, 15.5f, 15.6f, 15.4f, 15.5f};  // averages of four digits: 929 and 1040
        for (int i = 0; i < SentencesPerRunLevel; ++i) {
            in.SentenceSpeeds[std::size_t(6 + i)] = thousands[i];
            in.SentenceSpeeds[std::size_t(11 + i)] = thousands[i] + 1.85f;
        }
        const QString path = tmp.path(language + ".pdf");
        ASSERT_TRUE(CreaPDF(in, path));
        const ToolResult bbox = runTool("pdftotext", {"-bbox", path, "-"});
        ASSERT_EQ(bbox.exitCode, 0);

        const double pt = 72 / 2.54;
        const double blank = lengthCm(" ", "Fn1", 12) * pt;
        QMap<int, QList<Box>> lines;
        // Groups words into rows by their top edge in half points: 100.1 and 100.2 both give the
        // key 200.
        for (const Box& b : boxes(bbox.out))
            lines[qRound(b.yMin * 2)] << b;
        static const QRegularExpression number("^[0-9]+$");
        int speeds = 0, scores = 0;
        for (QList<Box>& line : lines) {
            // The words of a row are put in order from left to right, since the steps below rely
            // on neighbours.
            std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.xMin < b.xMin; });
            const auto equals = std::find_if(line.cbegin(), line.cend(), [](const Box& b) { return b.text == "="; });
            // Only the sentence and average rows have an equals sign with a figure after it;
            // headings and totals are passed over.
            if (equals == line.cend() || equals + 1 == line.cend())
                continue;
            QStringList row;
            for (const Box& b : line)
                row << b.text;
            SCOPED_TRACE(row.join(' ').toStdString());
            const Box& speed = *(equals + 1);
            ASSERT_TRUE(number.match(speed.text).hasMatch());
            EXPECT_GE(speed.xMin - equals->xMax, blank - 0.1);
            ++speeds;
            const Box& score = line.last();
            ASSERT_TRUE(number.match(score.text).hasMatch());
            // The score is the last word of its row, so the word before it ends the score's label,
            // however the language words it.
            const Box& scoreLabel = line[line.size() - 2];
            EXPECT_GE(scoreLabel.xMin, 12.0 * pt - 0.5);
            // No slack is allowed here, unlike in the checks beside it: a wide speed must leave a
            // full blank before the score's label.
            EXPECT_GE(scoreLabel.xMin - speed.xMax, blank);
            EXPECT_GE(score.xMin - scoreLabel.xMax, blank - 0.1);
            ++scores;
        }
        // Three levels of five sentences and one average. The count also catches rows that the
        // search above failed to recognise.
        EXPECT_EQ(speeds, 18);
        EXPECT_EQ(scores, 18);
        const QByteArray keep = qgetenv("TASTIVIA_RESULTS_SHOTS");  // to look at the pages
        if (!keep.isEmpty())
            QFile::copy(path, QString::fromLocal8Bit(keep) + "/results-" + language + ".pdf");
    }
}

TEST(ReportPdfFailures, NothingIsLeftWhenTheFileCannotBeMade)
{
    testutil::TempFolder tmp;
    const QString missing = tmp.path("no-such-folder/ANNA.pdf");
    EXPECT_FALSE(CreaPDF(resultsInput(1, false, "ANNA", 0, 10, "", QLocale::c()), missing));
    EXPECT_FALSE(textReport(missing, QLocale::c(), false, 60, 10, 0));
    // An empty path is what ReportPdfPath gives when no folder could be made; the writer must
    // refuse it.
    EXPECT_FALSE(CreaPDF(resultsInput(1, false, "ANNA", 0, 10, "", QLocale::c()), QString()));
    // Hidden entries are listed too, so a temporary file left by a failed export would be found.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());

    // A second export replaces the first file.
    const QString path = tmp.path("ANNA.pdf");
    ASSERT_TRUE(CreaPDF(resultsInput(1, false, "ANNA", 0, 10, "", QLocale::c()), path));
    ASSERT_TRUE(textReport(path, QLocale::c(), false, 60, 10, 0));
    // The font name Symbol serves as the sign that the text report now stands in the file.
    EXPECT_TRUE(testutil::readFile(path).contains("Symbol"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The footers of both reports come from the language in use; Italian's file gives the built-in text.
TEST(ReportPdfFooters, SpeakEveryShippedLanguage)
{
    struct Case {
        const char* language;  // "" for the built-in texts
        const char* credit;
        const char* notice;
    };
    const Case cases[] = {
        {"", "dattilografia per la tastiera svizzera", "programma gratuito per imparare la dattilografia"},
        {"Italian", "dattilografia per la tastiera svizzera", "programma gratuito per imparare la dattilografia"},
        {"German", "Zehnfingersystem für die Schweizer Tastatur",
         "kostenloses Programm zum Erlernen des Zehnfingersystems"},
        {"English", "touch typing for the Swiss keyboard", "free program for learning touch typing"},
        {"Spanish", "mecanografía para el teclado suizo", "programa gratuito para aprender mecanografía"},
        {"French", "dactylographie pour le clavier suisse", "programme gratuit pour apprendre la dactylographie"},
    };
    testutil::TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromUtf8(c.language);
        // Reads from the language files in the source tree, so the test checks the texts that are
        // shipped and not copies of them.
        const auto lookup = [&language](const QString& key) {
            return GetLangText(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/"), language, key);
        };
        const ResultsTexts rt = language.isEmpty() ? LoadDefaultTexts("Principiante") : LoadLanguageTexts("X", lookup);
        const TextReportTexts tt =
            language.isEmpty() ? LoadTextReportDefaultTexts() : LoadTextReportLanguageTexts(lookup);
        ResultsPdfInput results = resultsInput(1, false, "ANNA", 6, 400, "", QLocale::c());
        // Only the footer text is exchanged; the rest of the report keeps the built-in Italian.
        results.Credit = rt.Credit;
        TextReportPdfInput text;
        // The other fields keep their defaults, which also shows that a report can be written from
        // an otherwise unfilled input.
        text.Notice = tt.Notice;
        TextReportVerdicts verdicts;
        // Each language writes over the files of the one before, so both exports must replace an
        // existing file.
        const QString resultsPath = tmp.path("r.pdf");
        const QString textPath = tmp.path("t.pdf");
        ASSERT_TRUE(CreaPDF(results, resultsPath));
        ASSERT_TRUE(CreaPDFTesto(text, verdicts, textPath));
        EXPECT_TRUE(collapsed(runTool("pdftotext", {"-enc", "UTF-8", resultsPath, "-"}).out)
                        .contains("Tastivia - " + QString::fromUtf8(c.credit)));
        EXPECT_TRUE(collapsed(runTool("pdftotext", {"-enc", "UTF-8", textPath, "-"}).out)
                        .contains("Tastivia - " + QString::fromUtf8(c.notice)));
    }
}

}  // namespace
