// BMP reading and image objects of clsPDFWriter.
#include <cstdint>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "pdf/clspdfwriter.h"
#include "pdf/pdfbmp.h"
#include "pdf/pdfformat.h"
#include "pdftestutil.h"
#include "support/testutil.h"

namespace {

// Overwrites four bytes in place, lowest byte first. The string must already reach at + 4,
// otherwise replace would lengthen it.
void put32(std::string& s, std::size_t at, uint32_t v)
{
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    s.replace(at, 4, bytes, 4);
}

// Same rule for two bytes: depth 24 is stored as 0x18 0x00.
void put16(std::string& s, std::size_t at, uint16_t v)
{
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    s.replace(at, 2, bytes, 2);
}

// A BMP file: `rows` hold each row's data bytes, bottom row first; padding bytes are 0xEE so that
// a reader that keeps them shows it. `palette` holds blue, green, red triples.
std::string makeBmp(int32_t width, int32_t height, uint16_t depth, const std::vector<std::string>& rows,
                    const std::vector<std::array<uint8_t, 3>>& palette = {})
{
    // Each palette entry takes four bytes in the file, the last one unused.
    std::string pal;
    for (const auto& e : palette)
        pal += std::string{char(e[0]), char(e[1]), char(e[2]), '\0'};
    // Bits are rounded up to whole bytes, then to a multiple of four: 3 pixels of 4 bits are 12
    // bits, 2 bytes, stored as 4.
    const std::size_t rowLength = ((std::size_t(depth) * std::size_t(width) + 7) / 8 + 3) / 4 * 4;
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    // Pixel data starts after the palette: 54 + 256 * 4 = 1078 for an 8-bit picture.
    put32(s, 10, uint32_t(54 + pal.size()));
    put32(s, 14, 40);
    put32(s, 18, uint32_t(width));
    put32(s, 22, uint32_t(height));
    put16(s, 26, 1);
    put16(s, 28, depth);
    s += pal;
    for (const std::string& row : rows) {
        std::string r = row;
        r.resize(rowLength, '\xEE');
        s += r;
    }
    put32(s, 2, uint32_t(s.size()));
    return s;
}

// Needs at least two entries, because the step divides by entries - 1. Two entries give 0 and 255,
// 16 give steps of 17, and 256 give the index itself.
std::vector<std::array<uint8_t, 3>> greyPalette(int entries)
{
    std::vector<std::array<uint8_t, 3>> p;
    for (int i = 0; i < entries; ++i) {
        const uint8_t v = uint8_t(i * 255 / (entries - 1));
        p.push_back({v, v, v});
    }
    return p;
}

}  // namespace

// One img serves all three reads, so each read must replace the former content completely: the
// second leaves 3 bytes where there were 6.
TEST(BmpReader, PaddingAndRowsPerDepth)
{
    pdf::BmpImage img;
    // 8 bits, 3 pixels wide: one padding byte per row is skipped.
    ASSERT_TRUE(pdf::ReadBMPData(makeBmp(3, 2, 8, {"\x01\x02\x03", "\x04\x05\x06"}, greyPalette(256)), 0, img));
    EXPECT_EQ(img.ImgBuf, "\x01\x02\x03\x04\x05\x06");
    // 256 entries of three bytes; the fourth byte of the file's entries is dropped.
    EXPECT_EQ(img.ImgColor.size(), 768u);
    EXPECT_EQ(img.ImgBPP, 8);
    EXPECT_EQ(img.ImgWidth, 3);
    EXPECT_EQ(img.ImgHeight, 2);
    // 1 bit, 1 pixel wide: rows of 4 bytes in the file, of 1 byte in the buffer.
    ASSERT_TRUE(pdf::ReadBMPData(makeBmp(1, 3, 1, {"\x80", std::string(1, '\0'), "\x80"}, greyPalette(2)), 0, img));
    EXPECT_EQ(img.ImgBuf, std::string("\x80\x00\x80", 3));
    EXPECT_EQ(img.ImgColor, std::string("\0\0\0\xff\xff\xff", 6));
    // 4 bits, 3 pixels wide: 2 data bytes per row.
    ASSERT_TRUE(pdf::ReadBMPData(makeBmp(3, 1, 4, {"\x12\x30"}, greyPalette(16)), 1, img));
    EXPECT_EQ(img.ImgBuf, "\x12\x30");
    // With 1 as the second argument the palette shrinks to one grey byte per entry.
    EXPECT_EQ(img.ImgColor.size(), 16u);
}

TEST(BmpReader, TwentyFourBitsInColourAndGrey)
{
    // 2 pixels wide: 6 data bytes and 2 padding bytes per row; the file stores blue, green, red.
    const std::string file =
        makeBmp(2, 2, 24, {"\x01\x02\x03\x04\x05\x06", std::string("\x00\x00\xff\xff\xff\xff", 6)});
    pdf::BmpImage img;
    ASSERT_TRUE(pdf::ReadBMPData(file, 0, img));
    EXPECT_EQ(img.ImgBuf.size(), 16u);  // the size of the data read; the pixels fill its start
    // Blue and red change places: 01 02 03 in the file becomes 03 02 01. The padding after the
    // sixth byte of each row is left out.
    EXPECT_EQ(img.ImgBuf.substr(0, 12), std::string("\x03\x02\x01\x06\x05\x04\xff\x00\x00\xff\xff\xff", 12));
    EXPECT_EQ(img.ImgBuf.substr(12), std::string(4, '\0'));
    EXPECT_TRUE(img.ImgColor.empty());
    ASSERT_TRUE(pdf::ReadBMPData(file, 1, img));
    // 0.33 R + 0.59 G + 0.11 B, rounded half to even, cut to 255.
    const std::string grey{char(pdf::GreyOf(3, 2, 1)), char(pdf::GreyOf(6, 5, 4)), char(84), char(255)};
    // Worked by hand: pure red is 0.33 * 255 = 84.15, so 84. White sums to 1.03 * 255 = 262.65 and
    // is cut to 255. In grey the buffer holds exactly one byte per pixel.
    EXPECT_EQ(img.ImgBuf, grey);
}

TEST(BmpReader, PaletteEntries)
{
    // 0.11 * 255 = 28.05, so 28, the 0x1c expected in the grey palette below.
    EXPECT_EQ(pdf::GreyOf(0, 0, 255), 28);
    EXPECT_EQ(pdf::GreyOf(255, 255, 255), 255);
    EXPECT_EQ(pdf::GreyOf(0, 0, 0), 0);
    EXPECT_EQ(pdf::GreyOf(50, 0, 0), 16);  // 16.5 rounds to even
    auto palette = greyPalette(2);
    palette[1] = {255, 0, 0};  // blue 255, green 0, red 0
    const std::string file = makeBmp(1, 1, 1, {"\x80"}, palette);
    pdf::BmpImage img;
    ASSERT_TRUE(pdf::ReadBMPData(file, 0, img));
    // The file's blue, green, red entry comes out as red, green, blue, so the 255 moves to the
    // end.
    EXPECT_EQ(img.ImgColor, std::string("\0\0\0\0\0\xff", 6));
    ASSERT_TRUE(pdf::ReadBMPData(file, 1, img));
    EXPECT_EQ(img.ImgColor, std::string("\0\x1c", 2));
}

// Each case spoils one property of a valid file and must be refused with the image left as it was.
// The same must hold through the writer, where a refusal may not add a byte to the document.
TEST(BmpReader, RefusesMalformedFiles)
{
    const std::string good = makeBmp(3, 2, 8, {"\x01\x02\x03", "\x04\x05\x06"}, greyPalette(256));
    const std::string good24 = makeBmp(2, 2, 24, {"abcdef", "ghijkl"});
    // The string is taken by value, so the valid originals stay intact for the other cases.
    const auto with32 = [](std::string s, std::size_t at, uint32_t v) {
        put32(s, at, v);
        return s;
    };
    const auto with16 = [](std::string s, std::size_t at, uint16_t v) {
        put16(s, at, v);
        return s;
    };
    // The offsets patched are 10 for the start of the pixels, 14 for the info header size, 18 and
    // 22 for width and height, 28 for depth and 30 for compression. The last case asks for about
    // 1.4e19 bytes, more than a signed 64-bit count can hold, so the size check must not wrap.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 20)},
        {"no BM", "XM" + good.substr(2)},
        {"width 0", with32(good, 18, 0)},
        {"negative width", with32(good, 18, uint32_t(-3))},
        {"top-down rows", with32(good, 22, uint32_t(-2))},
        {"depth 16", with16(good24, 28, 16)},
        {"depth 32", with16(good24, 28, 32)},
        {"depth 2", with16(good, 28, 2)},
        {"compressed", with32(good, 30, 1)},
        {"small info header", with32(good, 14, 12)},
        {"truncated pixels", good.substr(0, good.size() - 1)},
        {"truncated palette", good.substr(0, 54 + 100)},
        {"data offset past the end", with32(good, 10, 0x7FFFFFFF)},
        {"data offset inside the headers", with32(good24, 10, 20)},
        {"huge size, small file", with32(with32(good24, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
    };
    for (const auto& c : cases) {
        pdf::BmpImage img;
        // A marker value: it would change if the reader stored the width before finishing its
        // checks.
        img.ImgWidth = 77;
        EXPECT_FALSE(pdf::ReadBMPData(c.bytes, 0, img)) << c.what;
        EXPECT_EQ(img.ImgWidth, 77) << c.what;
    }

    testutil::TempFolder tmp;
    const QString bad = tmp.path("bad.bmp");
    // Index 11 is "truncated pixels"; a case inserted before it shifts the index.
    testutil::writeFile(bad, QByteArray::fromStdString(cases[11].bytes));
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFInMemory());
    const std::size_t before = w.DocumentBytes().size();
    EXPECT_FALSE(w.LoadImgFromBMPFile("Im1", bad.toStdString(), 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Im1", tmp.path("missing.bmp").toStdString(), 0));
    // Not regular files: refused at once, a FIFO without a writer included.
    const std::string fifo = tmp.path("pipe.bmp").toStdString();
    // Opening a FIFO for reading normally waits for a writer, so without a check of the file type
    // the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(w.LoadImgFromBMPFile("Im1", fifo, 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Im1", tmp.path().toStdString(), 0));
    EXPECT_EQ(w.DocumentBytes().size(), before);
    ASSERT_TRUE(w.ClosePDFFile());
    // Object 4 holds the resources, so the refused name Im1 must not have been registered there.
    EXPECT_EQ(pdftest::objectBody(w.DocumentBytes(), 4).find("/XObject"), std::string::npos);
}

TEST(PdfImages, ObjectsRawAndASCII85)
{
    testutil::TempFolder tmp;
    const QString file = tmp.path("pic.bmp");
    testutil::writeFile(
        file, QByteArray::fromStdString(makeBmp(3, 2, 8, {"\x01\x02\x03", "\x04\x05\x06"}, greyPalette(256))));

    clsPDFWriter w;
    // The setting counts at the moment an image is loaded: Im1 is encoded, and Im2, loaded after
    // the switch is turned off, stays raw.
    w.EncodeASCII85(true);
    ASSERT_TRUE(w.InitPDFInMemory());
    ASSERT_TRUE(w.LoadImgFromBMPFile("Im1", file.toStdString(), 0));
    w.EncodeASCII85(false);
    // With 1 as the last argument a 24-bit array holds one grey byte per pixel, so 2 x 2 pixels
    // are four bytes and no palette is needed.
    w.LoadImgFromArray("Im2", std::string("\x00\x80\xff\x10", 4), {}, 2, 2, 24, 1);
    w.BeginPage();
    // Taken after BeginPage, so the comparison sees only what DrawImg writes.
    const std::size_t at = w.DocumentBytes().size();
    w.DrawImg("Im1", 30, 40, 10, 20);
    // The negative height turns the picture upright, since its rows are stored bottom first. It
    // covers 30 to 40 across and 20 to 40 upward, so the given point is the top left corner.
    EXPECT_EQ(w.DocumentBytes().substr(at), "q\r10 0 0 -20 30 40 cm\r/Im1 Do\rQ\r\n");
    w.EndPage();
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string& doc = w.DocumentBytes();
    pdftest::checkXref(doc);
    // The pixels of both images, the palette of Im1 and the page content.
    EXPECT_EQ(pdftest::checkStreamLengths(doc), 4);

    // Im1 takes three objects: 5 for the picture, 6 for its length and 7 for its palette.
    // Searching backward from position 0 makes rfind a test for a prefix.
    const std::string im1 = pdftest::objectBody(doc, 5);
    EXPECT_EQ(
        im1.rfind("<<\r/Type /XObject\r/Subtype /Image\r/Name /Im1\r/Width 3\r/Height 2\r/Filter /ASCII85Decode\r\n"
                  "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 7 0 R]\r/Length 6 0 R\r\n"
                  ">>\rstream\r\n" +
                      pdf::ASCII85Encode("\x01\x02\x03\x04\x05\x06") + "\rendstream\r\n",
                  0),
        0u)
        << im1;
    // The length counts the encoded bytes: six bytes become 5 + 3 characters plus the two of the
    // end mark, 10 in all.
    EXPECT_EQ(pdftest::objectBody(doc, 6),
              std::to_string(pdf::ASCII85Encode("\x01\x02\x03\x04\x05\x06").size()) + "\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 7).rfind("<<\r/Filter /ASCII85Decode\r/Length ", 0), 0u);

    // Without a palette Im2 needs only two objects, 8 and 9.
    const std::string im2 = pdftest::objectBody(doc, 8);
    EXPECT_EQ(im2,
              "<<\r/Type /XObject\r/Subtype /Image\r/Name /Im2\r/Width 2\r/Height 2\r\n"
              "/BitsPerComponent 8\r/ColorSpace /DeviceGray\r/Length 9 0 R\r\n>>\rstream\r\n" +
                  std::string("\x00\x80\xff\x10", 4) + "\rendstream\r\n");
    EXPECT_EQ(pdftest::objectBody(doc, 9), "4\r\n");
    const std::string resources = pdftest::objectBody(doc, 4);
    EXPECT_NE(resources.find("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r"), std::string::npos);
    EXPECT_NE(resources.find("/XObject <<\r/Im1 5 0 R \r/Im2 8 0 R \r\r>>\r"), std::string::npos);
}

// Bad arrays throw, whereas a bad file makes LoadImgFromBMPFile return false. The checks must come
// before the first write, since the document size may not change.
TEST(PdfImages, RefusedArrays)
{
    clsPDFWriter w;
    ASSERT_TRUE(w.InitPDFInMemory());
    const std::size_t before = w.DocumentBytes().size();
    EXPECT_THROW(w.LoadImgFromArray("X", "abcdef", {}, 1, 1, 16, 0), std::invalid_argument);
    EXPECT_THROW(w.LoadImgFromArray("X", "abcdef", {}, 0, 1, 24, 0), std::invalid_argument);
    EXPECT_THROW(w.LoadImgFromArray("X", "abcdef", {}, 3, 1, 24, 0), std::invalid_argument);  // 9 bytes needed
    EXPECT_THROW(w.LoadImgFromArray("X", "a", "\0\0\0", 1, 1, 1, 0), std::invalid_argument);  // palette of 2 needed
    EXPECT_EQ(w.DocumentBytes().size(), before);
    // The same 3 x 1 size needs nine bytes in colour and was refused above with six.
    w.LoadImgFromArray("X", "abc", {}, 3, 1, 24, 1);  // grey: one byte per pixel is enough
    EXPECT_GT(w.DocumentBytes().size(), before);
}
