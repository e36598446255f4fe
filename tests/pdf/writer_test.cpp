// Document structure, content operators, fonts and form objects of clsPDFWriter, byte by byte.
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <sys/resource.h>

#include "pdf/clspdfwriter.h"
#include "pdftestutil.h"
#include "support/testutil.h"

using pdftest::writes;

namespace {

// A writer with an open in-memory document; `tail(from)` gives what was written since `from`.
struct Doc {
    // Must stay open while a test reads from it; `mark` and `since` look at its live buffer.
    clsPDFWriter w;
    // Scale mode 0 makes user units equal points, so coordinates come out as given. EXPECT is used
    // because a fatal assertion cannot return from a constructor.
    explicit Doc(int scaleMode = 0)
    {
        w.ScaleMode(scaleMode);
        EXPECT_TRUE(w.InitPDFInMemory());
    }
    // A byte offset: take it right before the calls under test, so that `since` leaves out earlier
    // output such as the page header.
    std::size_t mark() const { return w.DocumentBytes().size(); }
    // A lone CR does not split, so one entry can hold a whole dictionary of CR-ended rows.
    std::vector<std::string> since(std::size_t from) const { return writes(w.DocumentBytes().substr(from)); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(PdfDocument, NoPage)
{
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFInMemory());
    EXPECT_EQ(w.Pages(), 0);
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string& doc = w.DocumentBytes();
    EXPECT_EQ(doc.substr(0, 10), "%PDF-1.3\r\n");
    EXPECT_NE(doc.find("/Count 0\r"), std::string::npos);
    EXPECT_NE(doc.find("/Kids [ ]\r"), std::string::npos);
    // Five entries: the free entry 0 and objects 1 to 4, which exist without any page.
    EXPECT_NE(doc.find("xref\r\n0 5\r\n"), std::string::npos);
    EXPECT_NE(doc.find("/Size 5\r"), std::string::npos);
    EXPECT_EQ(pdftest::checkXref(doc).size(), 5u);
    // The file ends with %%EOF, CR, CR, LF.
    EXPECT_EQ(doc.substr(doc.size() - 8), "%%EOF\r\r\n");
    // Objects 3 and 4 come last in the file.
    EXPECT_LT(doc.find("\r\n4 0 obj"), doc.find("\r\n3 0 obj"));
}

TEST(PdfDocument, OnePageWithoutFont)
{
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFInMemory());
    EXPECT_EQ(w.BeginPage(), 1);
    w.EndPage();
    EXPECT_EQ(w.Pages(), 1);
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string& doc = w.DocumentBytes();
    const auto offsets = pdftest::checkXref(doc);
    // A page adds three objects to the fixed 1 to 4: its dictionary 5, its content stream 6 and
    // the stream's length 7. The free entry 0 makes it 8.
    EXPECT_EQ(offsets.size(), 8u);
    EXPECT_EQ(pdftest::objectBody(doc, 5), "<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 6), "<< /Length 7 0 R >>\rstream\r\nendstream\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 7), "0\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 4), "<<\r/ProcSet [/PDF /Text ]\r>>\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 3),
              "<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r"
              "/Kids [5 0 R  ]\r/Resources 4 0 R\r>>\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 2),
              "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
              "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>\r\n");
}

TEST(PdfDocument, StreamLengthCountsEveryContentByte)
{
    Doc d;
    d.w.BeginPage();
    d.w.MoveTo(1, 2);
    // Option 1 strokes, so this call writes two lines. The bytes are 5 + 2, 5 + 2 and 1 + 2, 17 in
    // all.
    d.w.LineTo(3, 4, 1);
    d.w.EndPage();
    ASSERT_TRUE(d.w.ClosePDFFile());
    const std::string& doc = d.w.DocumentBytes();
    EXPECT_EQ(pdftest::objectBody(doc, 7), "17\r\n");  // "1 2 m" "3 4 l" "S", each with CR LF
    EXPECT_EQ(pdftest::checkStreamLengths(doc), 1);
}

TEST(PdfDocument, InfoTitleAndCreationDate)
{
    const char* savedTz = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer is still
    // tested later, to tell an unset TZ from an empty one.
    const std::string saved = savedTz ? savedTz : "";
    const struct {
        const char* tz;
        const char* offset;
    } zones[] = {{"XYZ-5:30", "+05'30'"}, {"ABC3", "-03'00'"}, {"UTC0", "+00'00'"}};
    // POSIX zone strings count hours west of Greenwich, so XYZ-5:30 lies east and gives +05'30',
    // while ABC3 gives -03'00'. tzset makes the C library read the changed variable.
    for (const auto& zone : zones) {
        setenv("TZ", zone.tz, 1);
        tzset();
        clsPDFWriter w;
        ASSERT_TRUE(w.InitPDFInMemory());
        const std::string info = pdftest::objectBody(w.DocumentBytes(), 1);
        EXPECT_NE(
            info.find("<<\r/Title (\\(senza titolo\\))\r/Author (Tastivia)\r/Creator  (clsPDFWriter)\r/Producer ("),
            std::string::npos);
        // The backslash that ends the first piece escapes the sign after it, since a bare + would
        // be a repeat operator in the expression.
        const std::regex date(std::string("/CreationDate \\(D:20[0-9]{12}\\") + zone.offset + "\\)\r>>\r\n$");
        EXPECT_TRUE(std::regex_search(info, date)) << info;
    }
    if (savedTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    clsPDFWriter w;
    // Set before opening, because the information object is written then. Parentheses and
    // backslashes have a meaning in PDF strings, so each gets a backslash in front.
    w.Title("Risultati (a\\b)");
    ASSERT_TRUE(w.InitPDFInMemory());
    EXPECT_NE(w.DocumentBytes().find("/Title (Risultati \\(a\\\\b\\))\r"), std::string::npos);
}

TEST(PdfDocument, PaperMarginScaleAndOrientation)
{
    struct Case {
        int scale, paper;
        float margin;
        int orientation;
        const char* media;
        const char* crop;
        bool rotate;
    };
    // Scale 0 is points, 1 inches, 2 millimetres, 3 centimetres. 1 cm is 72 / 2.54 = 28.346
    // points, so the first crop box ends at 595.2 - 28.346 = 566.854 and 842 - 28.346 = 813.654.
    // Orientation 1 leaves both boxes upright and adds /Rotate 90.
    const Case cases[] = {
        {3, 0, 1.0f, 0, "[0 0 595.2 842]", "[28.346 28.346 566.854 813.654]", false},
        {0, 1, 0.0f, 1, "[0 0 842 1190.5]", "[0 0 842 1190.5]", true},
        {2, 2, 10.0f, 0, "[0 0 612 792]", "[28.346 28.346 583.654 763.654]", false},
        {1, 3, 0.5f, 0, "[0 0 612 864]", "[36 36 576 828]", false},
        {0, 9, 0.0f, 2, "[0 0 595.2 842]", "[0 0 595.2 842]", false},  // unknown size: unchanged
        {7, 0, 5.0f, 0, "[0 0 595.2 842]", "[0 0 595.2 842]", false},  // unknown unit: lengths 0
    };
    for (const Case& c : cases) {
        clsPDFWriter w;
        w.ScaleMode(c.scale);
        w.PaperSize(c.paper);
        w.Margin(c.margin);
        w.Orientation(c.orientation);
        ASSERT_TRUE(w.InitPDFInMemory());
        w.BeginPage();
        w.EndPage();
        ASSERT_TRUE(w.ClosePDFFile());
        const std::string pages = pdftest::objectBody(w.DocumentBytes(), 3);
        EXPECT_NE(pages.find(std::string("/MediaBox ") + c.media + "\r"), std::string::npos) << pages;
        EXPECT_NE(pages.find(std::string("/CropBox ") + c.crop + "\r"), std::string::npos) << pages;
        EXPECT_EQ(pages.find("/Rotate 90\r") != std::string::npos, c.rotate) << pages;
    }
    // Explicit sizes in the user unit.
    clsPDFWriter w;
    w.ScaleMode(3);
    w.PaperWidth(21.0f);
    w.PaperHeight(29.7f);
    ASSERT_TRUE(w.InitPDFInMemory());
    ASSERT_TRUE(w.ClosePDFFile());
    EXPECT_NE(w.DocumentBytes().find("/MediaBox [0 0 595.276 841.89]"), std::string::npos);
}

TEST(PdfFile, WritesUnderTheFinalNameOnlyAtClose)
{
    testutil::TempFolder tmp;
    // A changeable string, because InitPDFFile can write a generated name back into it; a name
    // that was given must return unchanged.
    std::string name = tmp.path("report.pdf").toStdString();
    testutil::writeFile(QString::fromStdString(name), "old");
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFFile(name));
    EXPECT_EQ(name, tmp.path("report.pdf").toStdString());
    w.BeginPage();
    w.EndPage();
    EXPECT_EQ(testutil::readFile(QString::fromStdString(name)), "old");
    ASSERT_TRUE(w.ClosePDFFile());
    const QByteArray bytes = testutil::readFile(QString::fromStdString(name));
    EXPECT_TRUE(bytes.startsWith("%PDF-1.3\r\n"));
    pdftest::checkXref(bytes.toStdString());
    // Hidden files are listed too, so a temporary file left in the folder would make the count 2.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(PdfFile, FailuresLeaveNoFile)
{
    testutil::TempFolder tmp;
    // A folder that does not exist: the file cannot be created.
    {
        std::string name = tmp.path("missing/report.pdf").toStdString();
        clsPDFWriter w;
        EXPECT_FALSE(w.InitPDFFile(name));
        EXPECT_EQ(w.LastError(), std::errc::no_such_file_or_directory);
        EXPECT_FALSE(w.ClosePDFFile());
        // A folder under the file's name.
        name = tmp.path().toStdString();
        EXPECT_FALSE(w.InitPDFFile(name));
        EXPECT_EQ(w.LastError(), std::errc::is_a_directory);
        // A success clears the error.
        name = tmp.path("ok.pdf").toStdString();
        // The same writer recovers after two failures. This document is never closed either, so
        // ok.pdf must be missing from the listing below as well.
        EXPECT_TRUE(w.InitPDFFile(name));
        EXPECT_FALSE(w.LastError());
    }
    // A document never closed is dropped with its writer.
    {
        std::string name = tmp.path("dropped.pdf").toStdString();
        clsPDFWriter w;
        ASSERT_TRUE(w.InitPDFFile(name));
        w.BeginPage();
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A full disk, made by a file-size limit: the close reports it and nothing stays behind.
    struct sigaction ignore {
    }, old{};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, which matches file_too_large.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit savedLimit{};
    getrlimit(RLIMIT_FSIZE, &savedLimit);
    rlimit small = savedLimit;
    // The hard limit stays as it was, so an unprivileged process can raise the soft one again
    // afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Results are kept and checked after the limit is lifted: a fatal assertion inside the block
    // would return with the limit still active.
    bool closed = true;
    bool opened = false;
    std::error_code error;
    {
        std::string name = tmp.path("full.pdf").toStdString();
        clsPDFWriter w;
        opened = w.InitPDFFile(name);
        if (opened) {
            const std::string pixels(200 * 200 * 3, '\x7f');
            w.LoadImgFromArray("Im1", pixels, {}, 200, 200, 24, 0);
            w.BeginPage();
            w.DrawImg("Im1", 0, 800, 200, 200);
            w.EndPage();
            closed = w.ClosePDFFile();
            error = w.LastError();
        } else {
            closed = false;
        }
    }
    // Restored before the signal action: in the other order a write in between could end the
    // process.
    setrlimit(RLIMIT_FSIZE, &savedLimit);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(closed);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(PdfFile, EmptyNameGetsAGeneratedOneInTheGivenFolder)
{
    testutil::TempFolder tmp;
    // The folder comes once with its trailing separator and once without; both must lead to the
    // same place, so the writer adds the separator when it is missing.
    for (const QString& folder : {tmp.path(), tmp.path().chopped(1)}) {
        std::string name;
        clsPDFWriter w;
        w.DefaultFolder(folder.toStdString());
        ASSERT_TRUE(w.InitPDFFile(name));
        ASSERT_TRUE(w.ClosePDFFile());
        const std::string prefix = tmp.path().toStdString();
        ASSERT_EQ(name.substr(0, prefix.size()), prefix);
        EXPECT_TRUE(std::regex_match(name.substr(prefix.size()), std::regex("~[0-9A-F]+\\.pdf"))) << name;
        EXPECT_TRUE(std::filesystem::exists(name));
        std::filesystem::remove(name);
    }
    // No folder given: an empty name is refused and nothing is written anywhere.
    std::string name;
    clsPDFWriter w;
    EXPECT_FALSE(w.InitPDFFile(name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(w.ClosePDFFile());
}

TEST(PdfDocument, DrawingWithoutADocumentIsAnError)
{
    clsPDFWriter w;
    EXPECT_THROW(w.MoveTo(1, 1), std::logic_error);
    EXPECT_THROW(w.BeginPage(), std::logic_error);
}

// ---- Content operators ----

TEST(PdfContent, DrawTextLines)
{
    // Scale 3 is centimetres: 2 / 2.54 * 72 = 56.693 and 27.5 / 2.54 * 72 = 779.528. The font size
    // stays in points.
    Doc d(3);
    d.w.LoadFont("Fn1", "Arial", 0);
    d.w.BeginPage();
    auto at = d.mark();
    d.w.DrawText(2.0f, 27.5f, "A(b)", "Fn1", 12, 0, 0);
    EXPECT_EQ(d.since(at), (Lines{"BT", "/Fn1 12 Tf", "56.693 779.528 Td", "(A\\(b\\)) Tj", "ET"}));
    at = d.mark();
    // An angle needs a text matrix in place of Td: cos, sin, -sin, cos of 90 degrees are 0 1 -1 0,
    // followed by the same position.
    d.w.DrawText(2.0f, 27.5f, "A(b)", "Fn1", 12, 0, 90);
    EXPECT_EQ(d.since(at), (Lines{"BT", "/Fn1 12 Tf", "0 1 -1 0 56.693 779.528 Tm", "(A\\(b\\)) Tj", "ET"}));
    // A font nobody registered is written all the same and shifts nothing.
    at = d.mark();
    // Alignment 1 would move the text left by its length, but an unregistered font measures 0.
    d.w.DrawText(2.0f, 27.5f, "x", "Nope", 9.5f, 1, 0);
    EXPECT_EQ(d.since(at)[1], "/Nope 9.5 Tf");
    EXPECT_EQ(d.since(at)[2], "56.693 779.528 Td");
}

TEST(PdfContent, AlignmentShiftsByTheTextLength)
{
    Doc d;
    d.w.LoadFont("Fn1", "Arial", 0);
    d.w.BeginPage();
    // "Ab" at 10 points is 12.23 points wide.
    const struct {
        // 0 starts at x, 1 ends there, 2 is centred on it, and 5 acts like 0. So 1 gives 100 -
        // 12.23 = 87.77 and 2 gives 100 - 6.115 = 93.885.
        int align;
        const char* td;
    } cases[] = {{0, "100 50 Td"}, {1, "87.77 50 Td"}, {2, "93.885 50 Td"}, {5, "100 50 Td"}};
    for (const auto& c : cases) {
        const auto at = d.mark();
        d.w.DrawText(100, 50, "Ab", "Fn1", 10, c.align, 0);
        EXPECT_EQ(d.since(at)[2], c.td) << c.align;
    }
}

TEST(PdfContent, Colours)
{
    Doc d;
    d.w.BeginPage();
    const struct {
        bool stroke;
        // Red is the lowest byte, then green, then blue, each divided by 255. Zero and negative
        // values are grey levels with the sign dropped: -51 gives 51 / 255 = 0.2 and a one-number
        // operator.
        int32_t rgb;
        const char* line;
    } cases[] = {
        {true, 0, "0 G"},
        {false, 0, "0 g"},
        {false, -255, "1 g"},
        {true, -51, "0.2 G"},
        {true, 255, "1 0 0 RG"},
        {false, 128 + 256 * 128 + 65536 * 128, "0.502 0.502 0.502 rg"},
        {true, 0x00FF00, "0 1 0 RG"},
        {false, 0x7FFF0000, "0 0 1 rg"},  // bytes above the third are ignored
        {false, 1, "0.004 0 0 rg"},
    };
    for (const auto& c : cases) {
        const auto at = d.mark();
        if (c.stroke)
            d.w.SetColorStroke(c.rgb);
        else
            d.w.SetColorFill(c.rgb);
        EXPECT_EQ(d.since(at), Lines{c.line}) << c.rgb;
    }
}

TEST(PdfContent, LineStyleAndTextState)
{
    // Scale 2 is millimetres: a dash of 2 becomes 5.669 and a width of 25.4 becomes 72. Word and
    // character spacing are written as given.
    Doc d(2);
    d.w.BeginPage();
    const auto at = d.mark();
    d.w.SetDash(0, 0);
    d.w.SetDash(2, 1);
    d.w.SetDash(0, 1);
    d.w.SetLineWidth(25.4f);
    d.w.SetLineCap(2);
    // Out-of-range values write nothing and throw nothing, so this call, the cap -1, join 5, miter
    // limit 0.5 and rendering modes 3 and -1 are missing from the expected list.
    d.w.SetLineCap(3);
    d.w.SetLineCap(-1);
    d.w.SetLineJoin(0);
    d.w.SetLineJoin(5);
    d.w.SetMiterLimit(0.5f);
    d.w.SetMiterLimit(1);
    d.w.SetTextRenderingMode(2);
    d.w.SetTextRenderingMode(3);
    d.w.SetTextRenderingMode(-1);
    d.w.SetWordSpacing(2);
    d.w.SetCharSpacing(-0.5f);
    d.w.SetTextHorizontalScaling(80);
    EXPECT_EQ(d.since(at), (Lines{"[ ] 0 d", "[5.669 2.835] 0 d", "[0 2.835] 0 d", "72 w", "2 J", "0 j", "1 M", "2 Tr",
                                  "2 Tw", "-0.5 Tc", "80 Tz"}));
}

TEST(PdfContent, PaintPathOptions)
{
    // Indexed by the low three bits: 1 strokes, 2 closes, 4 fills. 3 takes two operators, h then
    // S, while 7 does all in b. 6 needs no h, since filling closes an open path anyway.
    const char* expected[8][2] = {{nullptr, nullptr}, {"S", nullptr}, {"h", nullptr}, {"h", "S"},
                                  {"f", nullptr},     {"B", nullptr}, {"f", nullptr}, {"b", nullptr}};
    Doc d;
    d.w.BeginPage();
    for (int option = 0; option < 16; ++option) {
        const auto at = d.mark();
        d.w.LineTo(1, 2, option);
        Lines want{"1 2 l"};
        for (const char* op : expected[option & 7])
            if (op)
                want.push_back(op);
        EXPECT_EQ(d.since(at), want) << option;
    }
}

TEST(PdfContent, Rectangles)
{
    Doc d;
    d.w.BeginPage();
    auto at = d.mark();
    d.w.Rectangle(10, 20, 30, 40, 1, 0);
    EXPECT_EQ(d.since(at), (Lines{"n", "10 20 30 40 re", "S"}));
    // The radius is cut to half the smaller side: 30 / 2 = 15, k = 8.25.
    at = d.mark();
    // The bottom edge runs from 10 + 15 = 25 to 40 - 15 = 25, a line of no length that is still
    // written. The first corner goes from (25, 20) to (40, 35), with control points at 25 + 8.25 =
    // 33.25 and 35 - 8.25 = 26.75.
    d.w.Rectangle(10, 20, 30, 40, 4, 100);
    EXPECT_EQ(d.since(at),
              (Lines{"n", "25 20 m", "25 20 l", "33.25 20 40 26.75 40 35 c", "40 45 l", "40 53.25 33.25 60 25 60 c",
                     "25 60 l", "16.75 60 10 53.25 10 45 c", "10 35 l", "10 26.75 16.75 20 25 20 c", "f"}));
}

TEST(PdfContent, CirclesAndCurves)
{
    Doc d;
    d.w.BeginPage();
    auto at = d.mark();
    // Four quarter curves run counter-clockwise from the bottom point (100, 90). The control
    // distance is 10 * 0.55 = 5.5, hence 105.5 and 94.5.
    d.w.DrawCircle(100, 100, 10, 5);
    EXPECT_EQ(d.since(at), (Lines{"100 90 m", "105.5 90 110 94.5 110 100 c", "110 105.5 105.5 110 100 110 c",
                                  "94.5 110 90 105.5 90 100 c", "90 94.5 94.5 90 100 90 c", "B"}));
    at = d.mark();
    d.w.Curve(1, 2, 3, 4, 5, 6, 0);
    EXPECT_EQ(d.since(at), Lines{"1 2 3 4 5 6 c"});
}

TEST(PdfContent, ArcPoints)
{
    Doc d;
    d.w.BeginPage();
    const auto count = [](const Lines& lines, const std::string& op) {
        int n = 0;
        for (const auto& l : lines)
            if (l.size() > op.size() && l.compare(l.size() - op.size(), op.size(), op) == 0)
                ++n;
        return n;
    };
    struct Case {
        float start, end;
        bool pie;
        int16_t quality;
        int options;
        int moves, lines;
        const char* last;
    };
    // The first move goes to the centre. An open arc then moves to its first point and also draws
    // a line to it, so four points give 2 moves and 4 lines. A pie skips the second move and adds
    // a line back to the centre: 1 and 5.
    const Case cases[] = {
        {0, 90, false, 30, 1, 2, 4, "S"},        // 0, 30, 60, 90
        {0, 100, false, 30, 1, 2, 4, "S"},       // ends at 90
        {0, 90, true, 30, 1, 1, 5, "S"},         // pie: back to the centre
        {0, 90, false, 45, 5, 1, 4, "B"},        // fill makes a pie
        {90, 0, false, 10, 0, 1, 0, "50 50 m"},  // runs away from the end: no point
    };
    for (const Case& c : cases) {
        const auto at = d.mark();
        d.w.Arc(50, 50, 10, c.start, c.end, 1, c.pie, 0, c.quality, c.options);
        const Lines lines = d.since(at);
        EXPECT_EQ(count(lines, " m"), c.moves) << c.start << "-" << c.end;
        EXPECT_EQ(count(lines, " l"), c.lines) << c.start << "-" << c.end;
        EXPECT_EQ(lines.back(), c.last);
    }
    auto at = d.mark();
    // The ratio 0.5 makes the second radius 5. Adding the centre to the turned points gives (50,
    // 60) and (45, 50); option 0 paints nothing.
    d.w.Arc(50, 50, 10, 0, 90, 0.5f, false, 90, 90, 0);
    // Turned by 90 degrees: (10, 0) goes to (0, 10), (0, 5) to (-5, 0).
    EXPECT_EQ(d.since(at), (Lines{"n", "50 50 m", "50 60 m", "50 60 l", "45 50 l"}));
    at = d.mark();
    // A step of 0 or less would never reach the end angle. The check comes before any output, so
    // the mark stays where it was.
    EXPECT_THROW(d.w.Arc(50, 50, 10, 0, 90, 1, false, 0, 0, 1), std::invalid_argument);
    EXPECT_THROW(d.w.Arc(50, 50, 10, 0, 90, 1, false, 0, -5, 1), std::invalid_argument);
    EXPECT_EQ(d.mark(), at);
    // A counter that can no longer move ends the arc.
    d.w.Arc(0, 0, 1, 1e9f, 2e9f, 1, false, 0, 1, 0);
}

// ---- Fonts ----

TEST(PdfFonts, LoadFontWritesWidthsAndDescriptor)
{
    Doc d;
    d.w.LoadFont("Fn1", "Arial", 0);
    const std::string& doc = d.w.DocumentBytes();
    const Lines font = writes(pdftest::objectBody(doc, 5));
    // Characters 32 to 255 are 224 widths, written 16 to a line: 14 lines between the header and
    // the closing bracket.
    ASSERT_EQ(font.size(), 16u);
    EXPECT_EQ(font[0],
              "<< /Type /Font \r/Subtype /TrueType\r/Name /Fn1\r/BaseFont /Arial\r/FirstChar 32\r"
              "/LastChar 255\r/FontDescriptor 6 0 R\r/Encoding /WinAnsiEncoding\r/Widths [");
    EXPECT_EQ(font[1].rfind("278 278 355 556 556 889 667 191 ", 0), 0u);
    for (std::size_t i = 1; i <= 14; ++i)
        EXPECT_EQ(std::count(font[i].begin(), font[i].end(), ' '), 16) << i;
    EXPECT_EQ(font[15], "] >>");
    EXPECT_EQ(pdftest::objectBody(doc, 6),
              "<<\r/Type /FontDescriptor\r/FontName /Arial\r/Flags 32 /FontBBox [-250 -221 1190 1000] "
              "/MissingWidth 272 /StemV 80 /StemH 80 /ItalicAngle 0 /CapHeight 905 /XHeight 453 "
              "/Ascent 905 /Descent -212 /Leading 150 /MaxWidth 992 /AvgWidth 441\r>>\r\n");
}

TEST(PdfFonts, BaseFontChoiceAndStyles)
{
    Doc d;
    // LoadFont takes two objects, font and descriptor, and LoadFontStandard takes one, so the
    // fonts land at 5, 7, 9, 11 and 12.
    d.w.LoadFont("F1", " sym bol ", 0);  // Symbol: any case, blanks ignored
    d.w.LoadFont("F2", "Courier", 1);    // anything else is Arial
    d.w.LoadFont("F3", "Arial", 3);
    d.w.LoadFontStandard("F4", "Times New Roman", 3);
    d.w.LoadFontStandard("F5", "Helvetica", 9);
    const std::string& doc = d.w.DocumentBytes();
    const Lines symbol = writes(pdftest::objectBody(doc, 5));
    // Symbol starts at 30, so its 226 widths fill 14 lines of 16 and leave 2 for a fifteenth;
    // header and closing line make 17.
    ASSERT_EQ(symbol.size(), 17u);
    EXPECT_EQ(symbol[0],
              "<< /Type /Font \r/Subtype /TrueType\r/Name /F1\r/BaseFont /Symbol\r/FirstChar 30\r"
              "/LastChar 255\r/FontDescriptor 6 0 R\r/Widths [");
    EXPECT_EQ(symbol[1].rfind("600 600 250 333 ", 0), 0u);
    EXPECT_EQ(symbol[15], "494 600 ");
    EXPECT_NE(pdftest::objectBody(doc, 7).find("/BaseFont /Arial,Bold\r"), std::string::npos);
    EXPECT_NE(pdftest::objectBody(doc, 8).find("/FontName /Arial,Bold\r/Flags 16416 "), std::string::npos);
    EXPECT_NE(pdftest::objectBody(doc, 9).find("/BaseFont /Arial,BoldItalic\r"), std::string::npos);
    EXPECT_EQ(pdftest::objectBody(doc, 11),
              "<< /Type /Font /Subtype /Type1 /Name /F4 /BaseFont /TimesNewRoman,BoldItalic "
              "/Encoding /WinAnsiEncoding >>\r\n");
    EXPECT_NE(pdftest::objectBody(doc, 12).find("/BaseFont /Helvetica /Encoding"), std::string::npos);
    // A style outside 0-3 writes nothing.
    const auto at = d.mark();
    EXPECT_THROW(d.w.LoadFont("F6", "Arial", 4), std::invalid_argument);
    EXPECT_EQ(d.mark(), at);
    // The font list sits in the shared resource object 4, which is written at close, so this check
    // has to wait until then.
    ASSERT_TRUE(d.w.ClosePDFFile());
    EXPECT_NE(pdftest::objectBody(d.w.DocumentBytes(), 4)
                  .find("/Font <<\r/F1 5 0 R \r/F2 7 0 R \r/F3 9 0 R \r/F4 11 0 R \r/F5 12 0 R \r>>\r"),
              std::string::npos);
}

TEST(PdfFonts, LengthSums)
{
    Doc d;
    d.w.LoadFont("Fn1", "Arial", 0);
    d.w.LoadFont("Fn2", "Arial", 1);
    d.w.LoadFont("Fn5", "Symbol", 0);
    d.w.LoadFont("Fn1", "Arial", 1);  // a second "Fn1": the first one counts
    d.w.LoadFontStandard("Std", "Helvetica", 0);
    struct Case {
        const char* text;
        const char* font;
        float size, expected;
    };
    // A length is the sum of the widths / 1000 * size: (667 + 556) / 1000 * 10 = 12.23 in the
    // first case, whose font name also matches in another case. A code below the first character
    // takes the missing width 272.
    const Case cases[] = {
        {"Ab", "fn1", 10, 12.23f},
        {"Ab", "FN2", 10, (722 + 611) / 100.0f},
        {"\x01", "Fn1", 1000, 272},
        {" !09@AWim\xa0\xff", "Fn1", 1, (278 + 278 + 556 + 556 + 1015 + 667 + 944 + 222 + 833 + 278 + 500) / 1000.0f},
        {" !09@AWim\xa0\xff", "Fn2", 1, (278 + 333 + 556 + 556 + 975 + 722 + 944 + 278 + 889 + 278 + 556) / 1000.0f},
        {"\x1e !09@AWim\xa0\xff", "Fn5", 1,
         (600 + 250 + 333 + 500 + 500 + 549 + 722 + 768 + 329 + 576 + 600 + 600) / 1000.0f},
        {"\xe0", "Fn5", 12, 12 * 0.494f},
        {"", "Fn1", 12, 0},
        {"Ab", "Std", 10, 0},
        {"Ab", "Fn9", 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(d.w.Length(c.text, c.font, c.size), c.expected) << c.text << " " << c.font;

    d.w.BeginPage();
    d.w.SetWordSpacing(2);
    const float plain = (556 + 278 + 556 + 278 + 500) / 100.0f;
    // The two blanks are widened by 2 each, which adds 4 to the plain 21.68.
    EXPECT_FLOAT_EQ(d.w.Length("a b c", "Fn1", 10), plain + 4);
    d.w.SetTextHorizontalScaling(50);
    d.w.SetCharSpacing(1);
    // Character spacing counts for all five characters, and the scaling of 50 percent then halves
    // widths and spacing alike: (21.68 + 4 + 5) / 2 = 15.34.
    EXPECT_FLOAT_EQ(d.w.Length("a b c", "Fn1", 10), (plain + 4 + 5) / 2);
    d.w.EndPage();
    // A new page resets the text state.
    d.w.BeginPage();
    EXPECT_FLOAT_EQ(d.w.Length("a b c", "Fn1", 10), plain);
    // 32768 is one more than a signed 16-bit integer can hold; such a text is refused rather than
    // measured.
    EXPECT_THROW(d.w.Length(std::string(32768, 'a'), "Fn1", 10), std::overflow_error);

    // The result comes back in the user unit: 12.23 points are 0.4314 cm.
    Doc cm(3);
    cm.w.LoadFont("Fn1", "Arial", 0);
    EXPECT_FLOAT_EQ(cm.w.Length("Ab", "Fn1", 10), float(12.23 / 72 * 2.54));
}

// ---- Form objects ----

TEST(PdfForms, AutomaticPlacementByFlags)
{
    const struct {
        // Bit 2 shows the form on even pages and bit 4 on odd ones. Bit 8 takes page 1 away, so 12
        // leaves 3, 5 and 7, and in 15 bit 1 brings it back. Bits 1 and 8 alone show nothing.
        int flags;
        const char* pages;  // the pages 1-7 that show it
    } cases[] = {
        {0, "-------"}, {1, "-------"}, {8, "-------"},  {2, "-x-x-x-"},  {4, "x-x-x-x"},
        {6, "xxxxxxx"}, {7, "xxxxxxx"}, {12, "--x-x-x"}, {14, "-xxxxxx"}, {15, "xxxxxxx"},
    };
    for (const auto& c : cases) {
        Doc d;
        d.w.StartObject("Fo1", c.flags);
        d.w.MoveTo(0, 0);
        d.w.EndObject();
        std::string seen;
        for (int p = 1; p <= 7; ++p) {
            const auto at = d.mark();
            d.w.BeginPage();
            // BeginPage draws the automatic forms after its own setup, so a form shown on the page
            // is the last thing written.
            seen += d.since(at).back() == "/Fo1 Do" ? 'x' : '-';
            d.w.EndPage();
        }
        EXPECT_EQ(seen, c.pages) << c.flags;
    }
}

TEST(PdfForms, ObjectDictionaryOrderAndLateStart)
{
    Doc d;
    d.w.StartObject("A", 7);
    d.w.EndObject();
    d.w.StartObject("B", 7);
    d.w.DrawObject("A");
    d.w.EndObject();
    const std::string& doc = d.w.DocumentBytes();
    EXPECT_EQ(pdftest::objectBody(doc, 5),
              "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /A\r/BBox [0 0 595.2 842]\r"
              "/Matrix [1 0 0 1 0 0]\r/Length 6 0 R >>\rstream\r\nendstream\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 6), "0\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 8), "7\r\n");  // "/A Do" with CR LF

    for (int p = 1; p <= 3; ++p) {
        const auto at = d.mark();
        d.w.BeginPage();
        const Lines lines = d.since(at);
        EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"/A Do", "/B Do"}));
        d.w.EndPage();
    }
    // Started after three pages, C appears from page 4 on. Those pages took three objects each, 9
    // to 17, which makes C object 18.
    d.w.StartObject("C", 7);
    d.w.EndObject();
    const auto at = d.mark();
    d.w.BeginPage();
    const Lines lines = d.since(at);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"/A Do", "/B Do", "/C Do"}));
    d.w.EndPage();
    ASSERT_TRUE(d.w.ClosePDFFile());
    EXPECT_NE(pdftest::objectBody(d.w.DocumentBytes(), 4)
                  .find("/ProcSet [/PDF /Text ]\r/XObject <<\r\r/A 5 0 R \r/B 7 0 R \r/C 18 0 R \r>>\r"),
              std::string::npos);
    pdftest::checkXref(d.w.DocumentBytes());
    // Three forms and four pages, with one stream each.
    EXPECT_EQ(pdftest::checkStreamLengths(d.w.DocumentBytes()), 7);
}
