// Number format, string escaping and ASCII85 of the PDF writer.
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <locale>

#include "pdf/pdfformat.h"

using pdf::FormatNum;

// The value is kept as float so that the single-precision form of FormatNum is called; a double
// would follow other digit limits.
struct FloatCase {
    float value;
    const char* text;
};

TEST(FormatNum, SinglesRoundToThreeDecimalsAndSevenDigits)
{
    // Three decimals at most, and no more than seven significant digits: 12345.678 keeps two
    // decimals. Exact ties go to the even digit, so 0.0625 gives 0.062 but 0.1875 gives 0.188. A
    // negative value that rounds to zero loses its sign.
    const FloatCase cases[] = {
        {595.2f, "595.2"},
        {842.0f, "842"},
        {1.0f / 3.0f, "0.333"},
        {-12.5f, "-12.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {float(21 * 72 / 2.54), "595.276"},
        {12345.678f, "12345.68"},
        {1234567.8f, "1234568"},
        {-0.0004f, "0"},
        {0.0625f, "0.062"},
        {0.1875f, "0.188"},
        {-1.0f, "-1"},
        {100.0f, "100"},
        {28.346457f, "28.346"},
        {0.0006f, "0.001"},
        {-0.25f, "-0.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNum(c.value), c.text) << c.value;
}

TEST(FormatNum, DoublesIntegersAndOddValues)
{
    EXPECT_EQ(FormatNum(128 / 255.0), "0.502");
    EXPECT_EQ(FormatNum(1.0), "1");
    EXPECT_EQ(FormatNum(-0.0), "0");
    // Doubles are not held to seven digits: all ten remain here.
    EXPECT_EQ(FormatNum(1234567.891), "1234567.891");
    EXPECT_EQ(FormatNum(2.0625), "2.062");
    EXPECT_EQ(FormatNum(2.0635), "2.064");  // binary value just above the tie
    EXPECT_EQ(FormatNum(0), "0");
    EXPECT_EQ(FormatNum(-5), "-5");
    EXPECT_EQ(FormatNum(32767), "32767");
    EXPECT_EQ(FormatNum(std::numeric_limits<int>::min()), "-2147483648");  // the longest int
    // Nothing that is not a PDF number reaches the file.
    EXPECT_EQ(FormatNum(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(FormatNum(std::numeric_limits<double>::infinity()), "0");
    // PDF numbers have no exponent form, so large values must be written out in digits.
    EXPECT_EQ(FormatNum(1e20f).find_first_of("eE"), std::string::npos);
}

TEST(FormatNum, IgnoresACommaDecimalLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        GTEST_SKIP() << "it_IT.UTF-8 is not installed (scripts/deps.sh makes it)";
    const std::locale savedGlobal = std::locale::global(std::locale("it_IT.UTF-8"));
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatNum(float(21 * 72 / 2.54)), "595.276");
    EXPECT_EQ(FormatNum(1234.5), "1234.5");
    // Integers are checked too, because a locale may insert thousands separators.
    EXPECT_EQ(FormatNum(123456), "123456");
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
}

// Each special byte gains one backslash, so the two characters of the third case become four. Line
// ends and bytes above 0x7F pass unchanged.
TEST(EscapePDFString, EscapesBackslashAndParenthesesOnly)
{
    EXPECT_EQ(pdf::EscapePDFString("(senza titolo)"), "\\(senza titolo\\)");
    EXPECT_EQ(pdf::EscapePDFString("a\\b"), "a\\\\b");
    EXPECT_EQ(pdf::EscapePDFString("\\("), "\\\\\\(");
    EXPECT_EQ(pdf::EscapePDFString("x\r\ny\xe0\x80"), "x\r\ny\xe0\x80");
    EXPECT_EQ(pdf::EscapePDFString(""), "");
}

// Four bytes become five characters, and a last group of n bytes becomes n + 1. The short form "z"
// stands only for a full group of zeros, so a lone zero byte gives "!!". The end mark follows even
// empty input.
TEST(ASCII85Encode, PublishedVectors)
{
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"", "~>"},
        {"Man ", "9jqo^~>"},
        {"sure.", "F*2M7/c~>"},
        {"M", "9`~>"},
        {std::string(1, '\0'), "!!~>"},
        {std::string(4, '\0'), "z~>"},
        {std::string(5, '\0'), "z!!~>"},
        {"\xff\xff\xff\xff", "s8W-!~>"},
        {std::string("\0\0\0\x01", 4), "!!!!\"~>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pdf::ASCII85Encode(c.in), c.out) << c.out;
}
