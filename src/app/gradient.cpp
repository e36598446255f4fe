/*
 * Computes four-corner gradients as raw pixels and supplies the theme colours and the split into
 * halves. BuildGradientBitmap picks the side lengths, ramps the left and right edges from bottom
 * to top, then ramps each row between its two edge colours. The functions keep no state between
 * calls.
 */
#include "app/gradient.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace modGradient {

namespace {

// Rounded half to even into a byte (the default rounding mode of the FPU).
std::uint8_t roundToByte(float v)
{
    const float r = std::nearbyint(v);
    // The clamp comes before the cast, because converting a float outside the range of a byte is
    // undefined.
    return std::uint8_t(std::clamp(r, 0.0f, 255.0f));
}

// Each row is one theme, its index the theme number, in the field order of ThemeColours. Red is
// the lowest byte, so 0x0000FF in theme 3 is pure red. A row left out would not fail to compile
// but leave a black theme at the end.
constexpr std::array<ThemeColours, ThemeCount> kThemes{{
    {0x367018, 0x65590B, 0xFFFFFF, 0x23D2E6, 0xFDFE78},
    {0x367018, 0x65590B, 0xF5F500, 0x17B3C4, 0xE1E103},
    {0xC08000, 0xC08000, 0xF5F500, 0x804000, 0x804000},
    {0x0000FF, 0x0000FF, 0xE0E0FF, 0x000064, 0x000064},
    {0x00E669, 0x00E669, 0xBEFFF6, 0x004000, 0x004000},
    {0xFF40BE, 0xFF40BE, 0xFFE4FF, 0x7E0059, 0x7E0059},
    {0x00FCFC, 0x00FCFC, 0xA8FFFF, 0x005353, 0x005353},
    {0xA8FFFF, 0xD4D4D4, 0xDFDFDF, 0x949494, 0x73A8A8},
    {0x80FFFF, 0xFFFF80, 0xF5F500, 0x8080FF, 0x000A7D},
    {0x000000, 0x000000, 0xF4F4F4, 0x000000, 0x000000},
    {0x000000, 0x000000, 0x000000, 0x000000, 0x000000},
}};

}  // namespace

float SafeStep(float a, float b)
{
    // The ramps pass their length as b, so a ramp of length 0 gets step 0 and no division by zero.
    if (a == 0.0f || b == 0.0f)
        return 0.0f;
    return a / b;
}

std::vector<ColourTriple> BuildColorRamp(int n, ColourTriple from, ColourTriple to)
{
    if (n < 0)
        n = 0;
    const float stepR = SafeStep(float(to.red) - float(from.red), float(n));
    const float stepG = SafeStep(float(to.green) - float(from.green), float(n));
    const float stepB = SafeStep(float(to.blue) - float(from.blue), float(n));
    std::vector<ColourTriple> ramp(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float fi = float(i);
        // Each entry is worked out from the start colour, not from the entry before, so rounding
        // errors do not add up. From 0 to 255 with n = 2 the step is 127.5 and entry 1 becomes
        // 128.
        ramp[std::size_t(i)] =
            ColourTriple{roundToByte(float(from.blue) + stepB * fi), roundToByte(float(from.green) + stepG * fi),
                         roundToByte(float(from.red) + stepR * fi)};
    }
    return ramp;
}

int GradientBitmapSide(int extent)
{
    if (extent >= 255)
        return 255;
    // Extent 100 doubles up to 128 and gives 127; extent 128 needs 256 and gives 255.
    int power = 2;  // 2^k with k >= 1
    while (power <= extent)
        power *= 2;
    return power - 1;
}

ColourTriple GradientBitmap::at(int column, int row) const
{
    const std::size_t o = std::size_t(row) * std::size_t(rowBytes) + std::size_t(column) * 3;
    return ColourTriple{pixels[o], pixels[o + 1], pixels[o + 2]};
}

GradientBitmap BuildGradientBitmap(int width, int height, Colour topLeft, Colour topRight, Colour bottomLeft,
                                   Colour bottomRight)
{
    GradientBitmap bmp;
    bmp.width = GradientBitmapSide(width);
    bmp.height = GradientBitmapSide(height);
    // The integer division rounds up to a multiple of 4: width 7 has 21 colour bytes and gets a
    // row of 24.
    bmp.rowBytes = (3 * bmp.width + 3) / 4 * 4;
    bmp.pixels.assign(std::size_t(bmp.rowBytes) * std::size_t(bmp.height), 0);

    // The ramps start with the bottom colours because row 0 is the bottom row. Each has one entry
    // more than there are rows, so the index i below stays in range.
    const auto left = BuildColorRamp(bmp.height, TripleOf(bottomLeft), TripleOf(topLeft));
    const auto right = BuildColorRamp(bmp.height, TripleOf(bottomRight), TripleOf(topRight));
    for (int i = 0; i < bmp.height; ++i) {
        const auto row = BuildColorRamp(bmp.width, left[std::size_t(i)], right[std::size_t(i)]);
        // Each row starts at its own multiple of rowBytes, which leaves the padding bytes of the
        // row before at zero.
        std::uint8_t* out = bmp.pixels.data() + std::size_t(i) * std::size_t(bmp.rowBytes);
        for (int x = 0; x < bmp.width; ++x) {
            const ColourTriple& t = row[std::size_t(x)];
            *out++ = t.blue;
            *out++ = t.green;
            *out++ = t.red;
        }
    }
    return bmp;
}

ThemeColours ThemeColoursOf(int theme)
{
    if (theme < 0 || theme >= ThemeCount)
        return ThemeColours{};
    return kThemes[std::size_t(theme)];
}

HalfSplit SplitHalves(int height)
{
    if (height <= 0)
        return HalfSplit{};
    // round(height / 2), a half to even, as the upper half; the rest below it.
    const int upper = int(std::nearbyint(double(height) / 2.0));
    // Height 5 splits into 2 and 3, height 7 into 4 and 3, since 3.5 goes to the even 4. Taking
    // the lower half as the remainder makes the two add up to the height.
    return HalfSplit{upper, upper, height - upper};
}

}  // namespace modGradient
