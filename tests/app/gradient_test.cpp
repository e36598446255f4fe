/*
 * Checks the arithmetic behind the gradient background, with no window involved.
 * BuildGradientBitmap blends four corner colours over a bitmap whose sides come from
 * GradientBitmapSide; ramps, steps and colour bytes are also tested alone, so a wrong pixel can be
 * traced to its stage. The theme table supplies corner and middle colours, and SplitHalves divides
 * a height into an upper and a lower part. Colours keep red in the lowest byte, and row 0 of a
 * bitmap is the bottom one.
 */
#include <gtest/gtest.h>

#include "app/gradient.h"

using namespace modGradient;

// A side is the smallest number of the form 2^n - 1 that covers the extent, held between 1 and
// 255: 10 gives 15, 100 gives 127, and 400 stops at 255. Zero and negative extents give 1.
TEST(GradientBitmapSide, SizeRule)
{
    const std::pair<int, int> cases[] = {{-5, 1},    {0, 1},     {1, 1},     {2, 3},     {3, 3},
                                         {4, 7},     {10, 15},   {100, 127}, {127, 127}, {128, 255},
                                         {254, 255}, {255, 255}, {400, 255}, {5000, 255}};
    for (auto [extent, side] : cases)
        EXPECT_EQ(GradientBitmapSide(extent), side) << "extent " << extent;
}

TEST(GradientBitmap, DimensionsAndRowPadding)
{
    // Each side is sized separately: 10 becomes 15, while 400 is capped at 255.
    const GradientBitmap tall = BuildGradientBitmap(10, 400, 0xFFFFFF, 0xFFFFFF, 0, 0);
    EXPECT_EQ(tall.width, 15);
    EXPECT_EQ(tall.height, 255);
    EXPECT_EQ(tall.rowBytes, 48);  // 3 * (15 + 1)
    EXPECT_EQ(tall.pixels.size(), 48u * 255u);

    const GradientBitmap thin = BuildGradientBitmap(1, 20, 0x123456, 0x123456, 0x123456, 0x123456);
    EXPECT_EQ(thin.width, 1);
    // Rows are padded to a multiple of four bytes: one pixel takes three, so one padding byte
    // follows.
    EXPECT_EQ(thin.rowBytes, 4);
    for (int row = 0; row < thin.height; ++row)
        EXPECT_EQ(thin.pixels[std::size_t(row) * 4 + 3], 0) << "padding byte of row " << row;

    // Every row of a wide bitmap ends in three zero bytes.
    const GradientBitmap wide = BuildGradientBitmap(300, 3, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    // 255 pixels take 765 bytes, rounded up to 768.
    EXPECT_EQ(wide.rowBytes, 768);
    for (int row = 0; row < wide.height; ++row)
        for (int b = 765; b < 768; ++b)
            EXPECT_EQ(wide.pixels[std::size_t(row) * 768 + std::size_t(b)], 0);
}

// With equal corners no step may introduce a rounding error, so each pixel must match exactly,
// black and white included.
TEST(GradientBitmap, EqualCornersAreFlat)
{
    for (Colour c : {Colour(0x000000), Colour(0xDFDFDF), Colour(0x23D2E6), Colour(0xFFFFFF)}) {
        const GradientBitmap bmp = BuildGradientBitmap(200, 90, c, c, c, c);
        for (int row = 0; row < bmp.height; ++row)
            for (int col = 0; col < bmp.width; ++col)
                ASSERT_EQ(bmp.at(col, row), TripleOf(c)) << std::hex << c << " at " << col << "," << row;
    }
}

TEST(GradientBitmap, VerticalBlendFromGreyToNearlyWhite)
{
    // The corners are passed as upper left, upper right, lower left, lower right, so white is at
    // the top here and grey at the bottom.
    const GradientBitmap bmp = BuildGradientBitmap(300, 30, 0xFFFFFF, 0xFFFFFF, 0xDFDFDF, 0xDFDFDF);
    ASSERT_EQ(bmp.height, 31);
    // Every seventeenth column is enough, since the colour should not change from left to right.
    for (int col = 0; col < bmp.width; col += 17) {
        EXPECT_EQ(bmp.at(col, 0), TripleOf(Colour(0xDFDFDF)));  // bottom row
        const ColourTriple top = bmp.at(col, bmp.height - 1);
        EXPECT_EQ(top.red, 254);  // one step short of white: 223 + 32 / 31 * 30
        EXPECT_EQ(top.red, top.green);
        EXPECT_EQ(top.red, top.blue);
    }
    // Rising from bottom to top.
    for (int row = 1; row < bmp.height; ++row)
        EXPECT_GE(bmp.at(5, row).red, bmp.at(5, row - 1).red);
}

TEST(GradientBitmap, CornersAndOrientation)
{
    // Red bottom-left, blue bottom-right, green top-left, black top-right.
    const GradientBitmap bmp = BuildGradientBitmap(255, 255, 0x00FF00, 0x000000, 0x0000FF, 0xFF0000);
    EXPECT_EQ(bmp.at(0, 0), TripleOf(Colour(0x0000FF)));
    const ColourTriple br = bmp.at(bmp.width - 1, 0);
    EXPECT_EQ(br.blue, 254);  // one step short of the corner
    EXPECT_EQ(br.red, 1);
    const ColourTriple tl = bmp.at(0, bmp.height - 1);
    EXPECT_EQ(tl.green, 254);
    EXPECT_EQ(tl.red, 1);
}

TEST(BuildColorRamp, EndsStepsAndHalfToEven)
{
    // Four steps give five entries, both ends included. Each step is 255 / 4 = 63.75.
    const auto ramp = BuildColorRamp(4, TripleOf(0x000000), TripleOf(0x0000FF));
    ASSERT_EQ(ramp.size(), 5u);
    EXPECT_EQ(ramp[0].red, 0);
    EXPECT_EQ(ramp[1].red, 64);   // 63.75
    EXPECT_EQ(ramp[2].red, 128);  // 127.5 goes to the even neighbour
    EXPECT_EQ(ramp[4].red, 255);

    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2.
    EXPECT_EQ(BuildColorRamp(2, TripleOf(0), TripleOf(0x000001))[1].red, 0);
    // Plain rounding up would also give 2 here; it is the 0.5 case above that tells the two rules
    // apart.
    EXPECT_EQ(BuildColorRamp(2, TripleOf(0), TripleOf(0x000003))[1].red, 2);
    // Falling ramp.
    EXPECT_EQ(BuildColorRamp(2, TripleOf(0x0A0000), TripleOf(0))[1].blue, 5);

    // With zero steps there is just the start colour, and the end colour is not used.
    const auto single = BuildColorRamp(0, TripleOf(0x102030), TripleOf(0x405060));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], TripleOf(Colour(0x102030)));
}

// A zero step count must give 0 rather than divide by zero, and a negative difference keeps its
// sign for falling ramps.
TEST(SafeStep, ZeroOperandsGiveZero)
{
    EXPECT_EQ(SafeStep(0, 5), 0.0f);
    EXPECT_EQ(SafeStep(5, 0), 0.0f);
    EXPECT_EQ(SafeStep(-32, 127), -32.0f / 127.0f);
}

TEST(ColourBytes, RedIsTheLowestByte)
{
    EXPECT_EQ(RedOf(0x23D2E6), 0xE6);
    EXPECT_EQ(GreenOf(0x23D2E6), 0xD2);
    EXPECT_EQ(BlueOf(0x23D2E6), 0x23);
    // The reverse direction: 230, 210 and 35 are E6, D2 and 23 in hexadecimal.
    EXPECT_EQ(RGBColour(230, 210, 35), Colour(0x23D2E6));
}

// Numbers outside the table, negative or large, give black for all five colours instead of
// failing.
TEST(Themes, TableAndOutOfRange)
{
    struct Row {
        int theme;
        Colour ul, ur, mid, ll, lr;
    };
    const Row rows[] = {
        {0, 0x367018, 0x65590B, 0xFFFFFF, 0x23D2E6, 0xFDFE78},
        {1, 0x367018, 0x65590B, 0xF5F500, 0x17B3C4, 0xE1E103},
        {2, 0xC08000, 0xC08000, 0xF5F500, 0x804000, 0x804000},
        {3, 0x0000FF, 0x0000FF, 0xE0E0FF, 0x000064, 0x000064},
        {4, 0x00E669, 0x00E669, 0xBEFFF6, 0x004000, 0x004000},
        {5, 0xFF40BE, 0xFF40BE, 0xFFE4FF, 0x7E0059, 0x7E0059},
        {6, 0x00FCFC, 0x00FCFC, 0xA8FFFF, 0x005353, 0x005353},
        {7, 0xA8FFFF, 0xD4D4D4, 0xDFDFDF, 0x949494, 0x73A8A8},
        {8, 0x80FFFF, 0xFFFF80, 0xF5F500, 0x8080FF, 0x000A7D},
        {9, 0, 0, 0xF4F4F4, 0, 0},
        {10, 0, 0, 0, 0, 0},
        {11, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0},
        {32767, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const ThemeColours c = ThemeColoursOf(r.theme);
        EXPECT_EQ(c.upperLeft, r.ul) << "theme " << r.theme;
        EXPECT_EQ(c.upperRight, r.ur) << "theme " << r.theme;
        EXPECT_EQ(c.middle, r.mid) << "theme " << r.theme;
        EXPECT_EQ(c.lowerLeft, r.ll) << "theme " << r.theme;
        EXPECT_EQ(c.lowerRight, r.lr) << "theme " << r.theme;
    }
}

TEST(SplitHalves, EveryRowBelongsToOneHalf)
{
    // The upper part is half the height, with halves rounded to the even number: 601 gives 300, 3
    // gives 2 and 1 gives 0. The lower part takes the rest.
    struct Row {
        int height, upper, lowerTop, lower;
    };
    const Row rows[] = {{600, 300, 300, 300}, {601, 300, 300, 301}, {60, 30, 30, 30},
                        {3, 2, 2, 1},         {1, 0, 0, 1},         {0, 0, 0, 0}};
    for (const Row& r : rows) {
        const HalfSplit s = SplitHalves(r.height);
        EXPECT_EQ(s.upperHeight, r.upper) << r.height;
        EXPECT_EQ(s.lowerTop, r.lowerTop) << r.height;
        EXPECT_EQ(s.lowerHeight, r.lower) << r.height;
        // The two parts must fill the height exactly, with no row left over at the bottom.
        EXPECT_EQ(s.lowerTop + s.lowerHeight, r.height);
    }
}
