/*
 * BMP files are turned into tightly packed pixel rows plus a palette. ReadBMPFile loads the whole
 * file into memory and hands it to ReadBMPData, which checks the headers and sizes before it
 * touches palette or pixels. Rows keep their order in the file but lose their padding, and
 * blue-green-red values become RGB or a single grey byte. The result is built in a local BmpImage
 * and moved to the caller at the very end, so a failure changes nothing there.
 */
#include "pdf/pdfbmp.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {

namespace {

// Files above this size are not taken as pictures.
constexpr uint64_t MaxFileSize = uint64_t(256) << 20;

// Reads little-endian whatever the machine's byte order. There is no bounds check: the caller must
// make sure that four bytes exist at this position.
uint32_t u32(std::string_view d, std::size_t at)
{
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 | uint32_t(uint8_t(d[at + 2])) << 16 |
           uint32_t(uint8_t(d[at + 3])) << 24;
}

uint16_t u16(std::string_view d, std::size_t at)
{
    return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8);
}

}  // namespace

uint8_t GreyOf(uint8_t red, uint8_t green, uint8_t blue)
{
    // The weights add up to 1.03, so white gives 262.65, rounded to 263, and needs the cap at 255.
    const double g = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);
    return g > 255.0 ? 255 : uint8_t(g);
}

bool ReadBMPData(std::string_view d, int32_t ColorSpace, BmpImage& out)
{
    constexpr std::size_t FileHeader = 14;
    // These 54 bytes cover every header field read below; the last one ends at byte 49.
    if (d.size() < FileHeader + 40 || d[0] != 'B' || d[1] != 'M')
        return false;
    const uint64_t dataOffset = u32(d, 10);
    const uint64_t infoSize = u32(d, 14);
    const int32_t width = int32_t(u32(d, 18));
    const int32_t height = int32_t(u32(d, 22));
    const uint16_t depth = u16(d, 28);
    const uint32_t compression = u32(d, 30);
    const uint32_t coloursUsed = u32(d, 46);
    // A top-down BMP stores a negative height and is refused here, since the rows are taken as
    // bottom first.
    if (infoSize < 40 || compression != 0 || width <= 0 || height <= 0)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return false;

    const bool grey = ColorSpace != 0;
    BmpImage img;
    img.ImgWidth = width;
    img.ImgHeight = height;
    img.ImgBPP = uint8_t(depth);

    if (depth <= 8) {
        const uint32_t entries = 1u << depth;
        // A file may store fewer entries than the depth allows; the others stay black.
        const uint32_t stored = (coloursUsed > 0 && coloursUsed < entries) ? coloursUsed : entries;
        const uint64_t palStart = FileHeader + infoSize;
        // The stored palette must end both inside the file and before the pixel data begins.
        if (palStart + uint64_t(stored) * 4 > d.size() || palStart + uint64_t(stored) * 4 > dataOffset)
            return false;
        // Sized for all entries of the depth, because LoadImgFromArray refuses a shorter palette.
        img.ImgColor.assign(std::size_t(entries) * (grey ? 1 : 3), '\0');
        for (uint32_t i = 0; i < stored; ++i) {
            const std::size_t at = std::size_t(palStart + uint64_t(i) * 4);
            // Each entry takes four bytes in the order blue, green, red; the fourth is not used.
            const uint8_t blue = uint8_t(d[at]), green = uint8_t(d[at + 1]), red = uint8_t(d[at + 2]);
            if (grey) {
                img.ImgColor[i] = char(GreyOf(red, green, blue));
            } else {
                img.ImgColor[i * 3] = char(red);
                img.ImgColor[i * 3 + 1] = char(green);
                img.ImgColor[i * 3 + 2] = char(blue);
            }
        }
    }

    const uint64_t rowData = (uint64_t(depth) * uint64_t(width) + 7) / 8;
    // File rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits have 15 bytes of data in
    // a row of 16.
    const uint64_t rowLength = (rowData + 3) / 4 * 4;
    const uint64_t total = rowLength * uint64_t(height);
    // The offset is compared with the file size first, so the subtraction cannot wrap below zero.
    if (dataOffset < FileHeader + infoSize || dataOffset > d.size() || total > d.size() - dataOffset)
        return false;
    const std::string_view pixels = d.substr(std::size_t(dataOffset), std::size_t(total));

    if (depth <= 8) {
        img.ImgBuf.reserve(std::size_t(rowData * uint64_t(height)));
        for (int32_t row = 0; row < height; ++row)
            img.ImgBuf.append(pixels.substr(std::size_t(rowLength * uint64_t(row)), std::size_t(rowData)));
    } else if (!grey) {
        // The buffer keeps the size of the data read; the pixels fill its beginning.
        img.ImgBuf.assign(std::size_t(total), '\0');
        // Runs on across rows, which drops their padding. With width 5 and height 2 the buffer has
        // 32 bytes, the pixels fill 30 and the last 2 stay zero.
        std::size_t k = 0;
        for (int32_t row = 0; row < height; ++row) {
            const std::size_t at = std::size_t(rowLength * uint64_t(row));
            for (int32_t x = 0; x < width; ++x) {
                const std::size_t p = at + std::size_t(x) * 3;
                img.ImgBuf[k++] = pixels[p + 2];
                img.ImgBuf[k++] = pixels[p + 1];
                img.ImgBuf[k++] = pixels[p];
            }
        }
    } else {
        img.ImgBuf.reserve(std::size_t(uint64_t(width) * uint64_t(height)));
        for (int32_t row = 0; row < height; ++row) {
            const std::size_t at = std::size_t(rowLength * uint64_t(row));
            for (int32_t x = 0; x < width; ++x) {
                const std::size_t p = at + std::size_t(x) * 3;
                img.ImgBuf += char(GreyOf(uint8_t(pixels[p + 2]), uint8_t(pixels[p + 1]), uint8_t(pixels[p])));
            }
        }
    }
    out = std::move(img);
    return true;
}

bool ReadBMPFile(const std::string& FileName, int32_t ColorSpace, BmpImage& out)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only regular files are read.
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The checks use the open descriptor, so they apply to the very file that is read, even if the
    // path changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || uint64_t(st.st_size) > MaxFileSize) {
        ::close(fd);
        return false;
    }
    std::string data(std::size_t(st.st_size), '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked for or be interrupted by a signal, so it is
    // repeated until the buffer is full, the file ends or an error occurs.
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    // After an early end only the bytes received count, and ReadBMPData refuses the data if pixels
    // are missing.
    data.resize(got);
    return ReadBMPData(data, ColorSpace, out);
}

}  // namespace pdf
