#pragma once
// Reader of uncompressed BMP files (1, 4, 8 and 24 bits per pixel, bottom row first).

#include <cstdint>
#include <string>
#include <string_view>

namespace pdf {

struct BmpImage {
    std::string ImgBuf;    // pixel data, bottom row first (see LoadImgFromArray)
    std::string ImgColor;  // palette for depths up to 8: RGB triples (colour) or grey bytes
    int32_t ImgWidth = 0;
    int32_t ImgHeight = 0;
    uint8_t ImgBPP = 0;
};

// ColorSpace 0 gives colour, any other value grey. Returns false, leaving `out` untouched, for
// a missing or unreadable file and for anything but a whole, uncompressed, bottom-up BMP of a
// handled depth.
bool ReadBMPFile(const std::string& FileName, int32_t ColorSpace, BmpImage& out);
bool ReadBMPData(std::string_view data, int32_t ColorSpace, BmpImage& out);

// The grey of one colour: 0.33 R + 0.59 G + 0.11 B, rounded half to even, at most 255.
uint8_t GreyOf(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace pdf
