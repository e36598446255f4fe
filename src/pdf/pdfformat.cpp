/*
 * Values are turned into the text that goes into the PDF. Both real-number overloads of FormatNum
 * share formatReal, which rounds first, then limits the digits shown and finally strips what is
 * not needed. ResourceEntry builds on FormatNum and Cat, while ASCII85Encode and EscapePDFString
 * work on raw bytes.
 */
#include "pdf/pdfformat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace pdf {

namespace {

// Digits before the decimal point of |v| (0 for |v| < 1).
int integerDigits(double v)
{
    v = std::fabs(v);
    int k = 0;
    while (v >= 1.0 && k < 400) {
        v /= 10.0;
        ++k;
    }
    return k;
}

template <typename T>
std::string formatReal(T value, int decimals, int significant)
{
    // PDF has no notation for infinity or NaN, so both become 0.
    if (!std::isfinite(value))
        return "0";
    if (decimals < 0)
        decimals = 0;
    // With 3 decimals, 0.0625 is scaled to 62.5, goes to the even 62 and comes back as 0.062.
    const double scale = std::pow(10.0, decimals);
    // nearbyint rounds ties to even in the default rounding mode.
    const T rounded = static_cast<T>(std::nearbyint(static_cast<double>(value) * scale) / scale);
    // Scaling a huge value can overflow to infinity, which also ends as 0.
    if (!std::isfinite(rounded) || rounded == T(0))
        return "0";
    // The float 12345.678 has 5 digits before the point, which leaves 7 - 5 = 2 decimals and gives
    // 12345.68.
    int shown = significant - integerDigits(rounded);
    if (shown > decimals)
        shown = decimals;
    if (shown < 0)
        shown = 0;
    std::array<char, 512> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), rounded, std::chars_format::fixed, shown);
    std::string text(buf.data(), res.ptr);
    // Zeros are stripped only behind a decimal point; otherwise 100 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value can lose all its digits to the limit: the float -0.00000001 with 10
    // decimals shows only 7 and leaves "-0".
    if (text == "-0" || text.empty())
        return "0";
    return text;
}

}  // namespace

std::string FormatNum(float value, int decimals)
{
    return formatReal(value, decimals, 7);
}
std::string FormatNum(double value, int decimals)
{
    return formatReal(value, decimals, 15);
}

std::string FormatNum(int value, int /*decimals*/)
{
    std::array<char, std::numeric_limits<int>::digits10 + 2> buf{};  // a sign and every digit
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
}

std::string EscapePDFString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    return out;
}

std::string ASCII85Encode(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() / 4 * 5 + 8);
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t v = 0;
        for (int j = 0; j < 4; ++j)
            v = (v << 8) | static_cast<unsigned char>(bytes[i + j]);
        // The short form z stands for a full group of four zero bytes only.
        if (v == 0) {
            out += 'z';
            continue;
        }
        char group[5];
        // Remainders come lowest digit first, so the group is filled from the back. "Man " is
        // 1298230816 and gives the digits 24, 73, 80, 78, 61, written as "9jqo^".
        for (int j = 4; j >= 0; --j) {
            group[j] = static_cast<char>(v % 85 + 33);
            v /= 85;
        }
        out.append(group, 5);
    }
    const std::size_t rest = n - i;
    if (rest > 0) {
        uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j)
            v = (v << 8) | (j < rest ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        char group[5];
        for (int j = 4; j >= 0; --j) {
            group[j] = static_cast<char>(v % 85 + 33);
            v /= 85;
        }
        // The 1 to 3 last bytes are padded with zeros, and one character more than their number is
        // kept: a single zero byte becomes "!!", not z.
        out.append(group, rest + 1);
    }
    out += "~>";
    return out;
}

std::string Cat(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view p : pieces)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : pieces)
        out.append(p);
    return out;
}

std::string ResourceEntry(std::string_view name, int object)
{
    // The temporary string from FormatNum lives until the full expression ends, so its view stays
    // valid inside Cat.
    return Cat({"/", name, " ", FormatNum(object), " 0 R \r"});
}

}  // namespace pdf
