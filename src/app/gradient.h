#pragma once
// Colour math of the four-corner gradients and the eleven background themes. No drawing here:
// the small gradient bitmap is built as raw 24-bit pixels; gui/paintgradient.h stretches it.

#include <array>
#include <cstdint>
#include <vector>

namespace modGradient {

// A colour &H00BBGGRR: red in the lowest byte.
using Colour = std::uint32_t;

constexpr int RedOf(Colour c)
{
    return int(c & 0xFFu);
}
constexpr int GreenOf(Colour c)
{
    return int((c & 0xFF00u) >> 8);
}
constexpr int BlueOf(Colour c)
{
    return int((c & 0xFF0000u) >> 16);
}
constexpr Colour RGBColour(int r, int g, int b)
{
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}

// Three bytes in bitmap order: blue, green, red.
struct ColourTriple {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    friend bool operator==(const ColourTriple&, const ColourTriple&) = default;
};

constexpr ColourTriple TripleOf(Colour c)
{
    return ColourTriple{std::uint8_t(BlueOf(c)), std::uint8_t(GreenOf(c)), std::uint8_t(RedOf(c))};
}

// a / b in single precision; 0 when a or b is 0.
float SafeStep(float a, float b);

// n + 1 triples from `from` (entry 0) to `to` (entry n, up to rounding); each channel is
// from + step * i rounded half to even.
std::vector<ColourTriple> BuildColorRamp(int n, ColourTriple from, ColourTriple to);

// Side of the small bitmap for a rectangle side: 255 from 255 on, else the smallest 2^k - 1
// (k >= 1) with 2^k > extent; 1 for 0 or less.
int GradientBitmapSide(int extent);

// The gradient bitmap: W x H pixels, bottom-up rows (row 0 is the bottom of the picture), each
// row 3 * W bytes of blue-green-red padded with zero bytes to a multiple of 4.
struct GradientBitmap {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel in bitmap row `row` (0 = bottom) and column `column`.
    ColourTriple at(int column, int row) const;
};

// The bitmap that a rectangle of the given size gets for its four corner colours.
GradientBitmap BuildGradientBitmap(int width, int height, Colour topLeft, Colour topRight, Colour bottomLeft,
                                   Colour bottomRight);

// The five colours of a background theme.
struct ThemeColours {
    Colour upperLeft = 0;
    Colour upperRight = 0;
    Colour middle = 0;
    Colour lowerLeft = 0;
    Colour lowerRight = 0;
};

constexpr int ThemeCount = 11;

// Theme 0 to 10; any other number is all black.
ThemeColours ThemeColoursOf(int theme);

// How a surface of the given height splits into the two halves of a theme or panel: the upper
// half from row 0 with upperHeight rows, the lower half from row upperHeight to the bottom, so
// that every row is painted (an odd height gives the lower half the extra row).
struct HalfSplit {
    int upperHeight = 0;
    int lowerTop = 0;
    int lowerHeight = 0;
};
HalfSplit SplitHalves(int height);

// Colours of the standard button bar.
constexpr Colour PanelWhite = 0xFFFFFF;
constexpr Colour PanelGrey = 0xDFDFDF;

}  // namespace modGradient
