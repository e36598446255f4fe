/*
 * Metrics for the two built-in font families are assembled from constant tables. The style number,
 * once checked, indexes the name suffix and the descriptor text, and widths are copied to the
 * positions of their character codes. The writer puts the text parts into the font objects and
 * measures phrases with the widths, so both must describe the same font.
 */
#include "pdf/pdffonts.h"

#include <stdexcept>

#include "pdf/fontwidths.h"

namespace pdf {

namespace {

// Has to run before the style is used as an index, because the tables hold exactly four entries.
void checkStyle(int32_t style)
{
    if (style < 0 || style > 3)
        throw std::invalid_argument("font style out of range 0-3");
}

template <std::size_t N>
void fillWidths(FontMetrics& m, const std::array<int, N>& table)
{
    // FirstChar must be set before this call: with 32, table entry 33 lands at code 65. Widths has
    // 256 places and the index is not checked, so a table may hold at most 256 - FirstChar
    // entries.
    for (std::size_t i = 0; i < N; ++i)
        m.Widths[m.FirstChar + i] = table[i];
}

}  // namespace

FontMetrics LoadArialMetrics(int32_t style)
{
    checkStyle(style);
    static const char* const suffix[] = {"", ",Bold", ",Italic", ",BoldItalic"};
    // The order follows the style numbers. Both italic entries add 64 to the flags of their
    // upright partner and set the angle to -11.
    static const char* const descriptor[] = {
        "/Flags 32 /FontBBox [-250 -221 1190 1000] "
        "/MissingWidth 272 /StemV 80 "
        "/StemH 80 /ItalicAngle 0 /CapHeight 905 /XHeight 453 "
        "/Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 992 /AvgWidth 441",
        "/Flags 16416 /FontBBox [-250 -212 1120 1000] "
        "/MissingWidth 311 /StemV 153 "
        "/StemH 153 /ItalicAngle 0 /CapHeight 905 /XHeight 453 "
        "/Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 933 /AvgWidth 479",
        "/Flags 96 /FontBBox [-250 -212 1134 1000] "
        "/MissingWidth 259 /StemV 80 "
        "/StemH 80 /ItalicAngle -11 /CapHeight 905 /XHeight 453 "
        "/Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 945 /AvgWidth 441",
        "/Flags 16480 /FontBBox [-250 -212 1120 1000] "
        "/MissingWidth 311 /StemV 153 "
        "/StemH 153 /ItalicAngle -11 /CapHeight 905 /XHeight 453 "
        "/Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 933 /AvgWidth 479",
    };
    // Repeats the /MissingWidth values of the descriptors above. Change them together, or measured
    // lengths will differ from what the document declares.
    static const int32_t missing[] = {272, 311, 259, 311};

    FontMetrics m;
    m.BaseFontName = std::string("Arial") + suffix[style];
    m.FirstChar = 32;
    m.LastChar = 255;
    m.Descriptor = descriptor[style];
    m.MissingWidth = missing[style];
    // Styles 1 and 3 have the lowest bit set and take the bold widths; italic shares the widths of
    // its upright form.
    fillWidths(m, (style & 1) ? widths::ArialBold : widths::ArialRegular);
    return m;
}

FontMetrics LoadSymbolMetrics(int32_t style)
{
    checkStyle(style);
    static const char* const suffix[] = {"", ",Bold", ",Italic", ",BoldItalic"};
    static const char* const descriptor[] = {
        "/Flags 6 /FontBBox [-250 -220 1246 1005] "
        "/MissingWidth 332 /StemV 109 "
        "/StemH 109 /ItalicAngle 0 /CapHeight 1005 /XHeight 503 "
        "/Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 601",
        "/Flags 16390 /FontBBox [-250 -220 1246 1005] "
        "/MissingWidth 332 /StemV 191 "
        "/StemH 191 /ItalicAngle 0 /CapHeight 1005 /XHeight 503 "
        "/Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
        "/Flags 70 /FontBBox [-250 -220 1246 1005] "
        "/MissingWidth 332 /StemV 109 "
        "/StemH 109 /ItalicAngle -11 /CapHeight 1005 /XHeight 503 "
        "/Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
        "/Flags 16454 /FontBBox [-250 -220 1246 1005] "
        "/MissingWidth 332 /StemV 191 "
        "/StemH 191 /ItalicAngle -11 /CapHeight 1005 /XHeight 503 "
        "/Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
    };

    FontMetrics m;
    m.BaseFontName = std::string("Symbol") + suffix[style];
    // Starts at 30, not 32 as for Arial, so codes 30 to 255 make room for 226 widths.
    m.FirstChar = 30;
    m.LastChar = 255;
    m.Descriptor = descriptor[style];
    // A single value is enough here, as all four descriptors state 332.
    m.MissingWidth = 332;
    // Every style uses the same widths; only the name and descriptor change.
    fillWidths(m, widths::Symbol);
    return m;
}

}  // namespace pdf
