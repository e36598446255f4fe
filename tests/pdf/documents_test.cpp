// Whole documents of clsPDFWriter checked by outside tools: qpdf --check, pdftoppm and pdftotext,
// in the C locale and in a comma-decimal one.
#include <QDir>
#include <QFileInfo>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <locale>

#include "common/cp1252.h"
#include "pdf/clspdfwriter.h"
#include "pdftestutil.h"
#include "support/testutil.h"

namespace {

// Test literals are UTF-8, while the strings given to the writer are to hold one Windows-1252 byte
// per character: "è" shrinks from two bytes to the single byte 0xE8. Plain ASCII literals are the
// same in both encodings, so they go to DrawText without this step.
std::string ansi(const char* utf8)
{
    return cp1252::encode(QString::fromUtf8(utf8)).toStdString();
}

// The euro sign has a place in Windows-1252 (0x80) but none in Latin-1, and the parentheses and
// the backslash must be escaped inside a PDF string. The same constant is drawn and later searched
// for in the extracted text.
const char* const Accented = "àéèöü € ( ) \\";

using testutil::runTool;
using testutil::ToolResult;

// Both sizes must be at least 2, because the colour ramps divide by w - 1 and h - 1. Rows are
// padded to a multiple of four bytes: 13 pixels need 39 bytes and take 40.
std::string bmp24(int w, int h)
{
    // A small picture drawn row by row: red rises to the right, blue upward.
    const int rowLength = (w * 3 + 3) / 4 * 4;
    // 14 bytes of file header and 40 of info header. Fields not set below stay zero, which for the
    // compression field at offset 30 means uncompressed.
    std::string s(54, '\0');
    // BMP numbers are little-endian; shifting the bytes out gives that order on a host of either
    // endianness.
    auto put32 = [&s](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[std::size_t(at + i)] = char((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    s[26] = 1;
    s[28] = 24;
    for (int y = 0; y < h; ++y) {
        std::string row;
        // A 24-bit BMP stores each pixel as blue, green, red. The height is positive, so the first
        // row written is the bottom one and blue reaches 255 in the top row.
        for (int x = 0; x < w; ++x)
            row += std::string{char(y * 255 / (h - 1)), char(128), char(x * 255 / (w - 1))};
        row.resize(std::size_t(rowLength), '\0');
        s += row;
    }
    // The total size is known only after the rows are appended: 54 + 7 * 40 = 334 for a 13 x 7
    // picture.
    put32(2, uint32_t(s.size()));
    return s;
}

// One document and what the tools must find in it. The test opens the writer before it calls build
// and closes it afterwards, so build only adds content; folder is the temporary folder of that
// case, free for input files.
struct DocCase {
    const char* name;
    std::function<void(clsPDFWriter&, const QString& folder)> build;
    QStringList texts;  // what pdftotext must give back
    // Compared with the number of PNG files rendered; 0 ends the case after the qpdf check.
    int pages;
};

// The names are the keys that the later DrawText calls use to choose a font. The last argument
// does not follow the order of the names: Fn2 has 3 and Fn4 has 2.
void reportFonts(clsPDFWriter& w)
{
    w.LoadFont("Fn1", "Arial", 0);
    w.LoadFont("Fn2", "Arial", 3);
    w.LoadFont("Fn3", "Arial", 1);
    w.LoadFont("Fn4", "Arial", 2);
}

std::vector<DocCase> cases()
{
    std::vector<DocCase> list;
    // Opening and closing with nothing in between must still give a file that qpdf accepts.
    list.push_back({"no page", [](clsPDFWriter&, const QString&) {}, {}, 0});
    list.push_back({"one page without a font",
                    [](clsPDFWriter& w, const QString&) {
                        w.BeginPage();
                        w.SetLineWidth(0.1f);
                        w.MoveTo(2, 2);
                        w.LineTo(19, 27, 1);
                        w.EndPage();
                    },
                    {},
                    1});
    list.push_back({"the four report fonts",
                    [](clsPDFWriter& w, const QString&) {
                        reportFonts(w);
                        w.BeginPage();
                        w.SetColorFill(0);
                        w.DrawText(2, 27.5f, "Tastivia", "Fn2", 24, 0, 0);
                        w.SetLineWidth(0.01f);
                        w.MoveTo(2, 27.3f);
                        w.LineTo(20, 27.3f, 1);
                        w.DrawText(2, 26.7f, ansi("Risultati ottenuti da: ANNA"), "Fn1", 12, 0, 0);
                        w.DrawText(20, 26.7f, ansi("lunedì, 3 marzo 2025"), "Fn1", 10, 1, 0);
                        w.DrawText(2, 25, ansi(Accented), "Fn3", 16, 0, 0);
                        w.DrawText(10.5f, 20, "Centrato", "Fn4", 12, 2, 0);
                        // Drawn with 90 as its last argument; the word must still come back from
                        // pdftotext in one piece.
                        w.DrawText(4, 10, "Ruotato", "Fn1", 12, 0, 90);
                        w.EndPage();
                    },
                    {"Tastivia", "Risultati ottenuti da: ANNA", QString::fromUtf8("lunedì, 3 marzo 2025"),
                     QString::fromUtf8(Accented), "Centrato", "Ruotato"},
                    1});
    list.push_back({"Arial with Symbol",
                    [](clsPDFWriter& w, const QString&) {
                        w.LoadFont("Fn1", "Arial", 0);
                        w.LoadFont("Fn5", "Symbol", 0);
                        w.BeginPage();
                        // Symbol has its own encoding, so the byte is passed raw and not through
                        // ansi(): 0xE0 must come back as a lozenge, and "abg" below as alpha,
                        // beta, gamma.
                        w.DrawText(2, 25, "\xe0", "Fn5", 12, 0, 0);
                        w.DrawText(2.6f, 25, ansi("Caratteri: 120"), "Fn1", 12, 0, 0);
                        w.DrawText(2, 24, "abg", "Fn5", 14, 0, 0);
                        w.EndPage();
                    },
                    {"Caratteri: 120", QString::fromUtf8("◊"), QString::fromUtf8("αβγ")},
                    1});
    for (const bool a85 : {false, true}) {
        // The flag is captured by value, since build runs long after this loop variable is gone.
        list.push_back({a85 ? "images ASCII85" : "images raw",
                        [a85](clsPDFWriter& w, const QString& folder) {
                            const QString file = folder + "/pic.bmp";
                            testutil::writeFile(file, QByteArray::fromStdString(bmp24(13, 7)));
                            w.EncodeASCII85(a85);
                            // A failed ASSERT inside a lambda returns from the lambda only; the
                            // test body still closes and checks the document.
                            ASSERT_TRUE(w.LoadImgFromBMPFile("Rgb24", file.toStdString(), 0));
                            ASSERT_TRUE(w.LoadImgFromBMPFile("Grey24", file.toStdString(), 1));
                            // The palettes match the last argument of the loads below: three bytes
                            // per entry for 0, as in pal8 with 768 bytes, and one grey byte per
                            // entry for 1, as in pal4 with 16.
                            std::string pal8, pal4, pal1, pix8, pix4, pix1;
                            for (int i = 0; i < 256; ++i)
                                pal8 += std::string{char(i), char(255 - i), char(i / 2)};
                            for (int i = 0; i < 16; ++i)
                                pal4 += char(i * 17);
                            // The length is given because the literal starts with a zero byte,
                            // which would otherwise end it. The two entries are black and red.
                            pal1 = std::string("\x00\x00\x00\xff\x00\x00", 6);
                            // 256 pixels count from 0 to 255, so each palette entry is used
                            // exactly once.
                            for (int i = 0; i < 16 * 16; ++i)
                                pix8 += char(i);
                            // Two pixels share a byte, the left one in the high half: x = 3 gives
                            // 0x67. Eight bytes thus make a row of 16 pixels that runs through all
                            // 16 entries.
                            for (int y = 0; y < 16; ++y)
                                for (int x = 0; x < 8; ++x)
                                    pix4 += char(((2 * x) << 4) | (2 * x + 1));
                            // Nine one-bit pixels need two bytes, the ninth being the top bit of
                            // the second. Even rows read 01010101 0 and odd rows 10101010 1, a
                            // checkerboard.
                            for (int y = 0; y < 9; ++y)
                                pix1 += std::string(y % 2 ? "\xaa\x80" : "\x55\x00", 2);
                            w.LoadImgFromArray("Idx8", pix8, pal8, 16, 16, 8, 0);
                            w.LoadImgFromArray("Idx4", pix4, pal4, 16, 16, 4, 1);
                            w.LoadImgFromArray("Idx1", pix1, pal1, 9, 9, 1, 0);
                            w.BeginPage();
                            w.DrawImg("Rgb24", 2, 27, 6.5f, 3.5f);
                            w.DrawImg("Grey24", 10, 27, 6.5f, 3.5f);
                            w.DrawImg("Idx8", 2, 22, 4, 4);
                            w.DrawImg("Idx4", 7, 22, 4, 4);
                            w.DrawImg("Idx1", 12, 22, 4, 4);
                            w.EndPage();
                        },
                        {},
                        1});
    }
    list.push_back({"form objects with each flag",
                    [](clsPDFWriter& w, const QString&) {
                        w.LoadFont("Fn1", "Arial", 0);
                        // No call here draws the objects with non-zero flags, yet their text is
                        // expected, so the writer has to place them by itself. Fo0 appears only
                        // through DrawObject on page 4.
                        for (const int flags : {2, 4, 6, 7, 12, 14, 15, 0}) {
                            const std::string name = "Fo" + std::to_string(flags);
                            w.StartObject(name, flags);
                            // The height depends on the flags so that the words do not overprint
                            // each other: flags 2 gives 26.4 and flags 15 gives 16.
                            w.DrawText(2, 28 - flags * 0.8f, "form" + std::to_string(flags), "Fn1", 10, 0, 0);
                            w.EndObject();
                        }
                        for (int p = 1; p <= 4; ++p) {
                            w.BeginPage();
                            w.DrawText(2, 2, "page" + std::to_string(p), "Fn1", 10, 0, 0);
                            if (p == 4)
                                w.DrawObject("Fo0");
                            w.EndPage();
                        }
                    },
                    {"page1", "page4", "form2", "form4", "form6", "form7", "form12", "form14", "form15", "form0"},
                    4});
    list.push_back({"landscape",
                    [](clsPDFWriter& w, const QString&) {
                        // Set after the file is opened but before BeginPage, so that it applies to
                        // the page.
                        w.Orientation(1);
                        w.LoadFont("Fn1", "Arial", 0);
                        w.BeginPage();
                        w.DrawText(2, 27, "Orizzontale", "Fn1", 14, 0, 0);
                        w.Rectangle(2, 2, 17, 10, 1, 1);
                        w.DrawCircle(10.5f, 18, 3, 5);
                        w.Arc(10.5f, 8, 3, 0, 270, 0.5f, true, 30, 10, 7);
                        w.EndPage();
                    },
                    {"Orizzontale"},
                    1});
    list.push_back({"margin 1 cm",
                    [](clsPDFWriter& w, const QString&) {
                        w.Margin(1);
                        w.LoadFont("Fn1", "Arial", 0);
                        w.BeginPage();
                        w.SetDash(0.2f, 0.1f);
                        w.SetColorStroke(255);
                        w.Rectangle(1, 1, 19, 27.7f, 1, 0);
                        w.DrawText(2, 27, "Margine", "Fn1", 14, 0, 0);
                        w.EndPage();
                    },
                    {"Margine"},
                    1});
    return list;
}

class PdfDocuments : public ::testing::TestWithParam<const char*> {};

TEST_P(PdfDocuments, PassCheckRenderAndGiveTheirTextBack)
{
    const QString locale = GetParam();
    // Copied into a string, because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    std::locale savedGlobal;
    if (locale != "C") {
        // A null result means the locale is absent and nothing was changed, so skipping here needs
        // no restore.
        if (!std::setlocale(LC_ALL, locale.toLatin1().constData()))
            GTEST_SKIP() << locale.toStdString() << " is not installed (scripts/deps.sh makes it)";
        // The C++ global locale is set as well, so that number formatting through streams is put
        // to the test along with the C functions.
        savedGlobal = std::locale::global(std::locale(locale.toStdString()));
        // Without a real decimal comma the run would pass while proving nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }

    for (const DocCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps the pages rendered for one document out of the count of the
        // next.
        testutil::TempFolder tmp;
        std::string path = tmp.path("doc.pdf").toStdString();
        {
            // The inner scope destroys the writer before the file is read back. Title, scale and
            // paper size are set before InitPDFFile.
            clsPDFWriter w;
            w.Title(ansi("Risultati Tastivia è"));
            w.ScaleMode(3);
            w.PaperSize(0);
            ASSERT_TRUE(w.InitPDFFile(path));
            c.build(w, tmp.path());
            ASSERT_TRUE(w.ClosePDFFile());
        }
        const QString file = QString::fromStdString(path);
        const std::string bytes = testutil::readFile(file).toStdString();
        pdftest::checkXref(bytes);
        pdftest::checkStreamLengths(bytes);
        // Expected in every case, the landscape and the page-less one included: swapping the two
        // numbers for landscape, or writing the box only with a page, would fail here.
        EXPECT_NE(bytes.find("/MediaBox [0 0 595.2 842]"), std::string::npos);
        EXPECT_EQ(bytes.find("595,2"), std::string::npos);

        const ToolResult check = runTool("qpdf", {"--check", file}, locale);
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors")) << check.out.toStdString();
        // Warnings go to the error stream, so an empty one is required on top of the exit code.
        EXPECT_EQ(check.err.toStdString(), "");

        // Poppler refuses a document without pages ("Invalid page count 0"); qpdf alone judges it.
        if (c.pages == 0)
            continue;
        // 20 dots per inch keeps the pictures small, about 165 pixels across for 595.2 points. The
        // tool writes one file per page, named from the prefix "page".
        const ToolResult render = runTool("pdftoppm", {"-r", "20", "-png", file, tmp.path("page")}, locale);
        EXPECT_EQ(render.exitCode, 0);
        EXPECT_EQ(render.err.toStdString(), "");
        EXPECT_EQ(QDir(tmp.path()).entryList({"page*.png"}).size(), c.pages);

        // The final "-" sends the text to standard output, where runTool collects it.
        const ToolResult text = runTool("pdftotext", {"-enc", "UTF-8", file, "-"}, locale);
        EXPECT_EQ(text.exitCode, 0);
        EXPECT_EQ(text.err.toStdString(), "");
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.out.contains(t)) << t.toStdString() << " in:\n" << text.out.toStdString();
    }

    if (locale != "C") {
        // Setting a named C++ locale also changes the C locale, so the saved C setting goes back
        // last.
        std::locale::global(savedGlobal);
        std::setlocale(LC_ALL, savedC.c_str());
    }
}

// Test names may hold only letters, digits and underscores, which rules out the dot and hyphen of
// "it_IT.UTF-8".
INSTANTIATE_TEST_SUITE_P(Locales, PdfDocuments, ::testing::Values("C", "it_IT.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "CommaDecimal"); });

}  // namespace
