#pragma once
// Number, string and byte formats of the PDF writer. Plain standard C++, locale-free.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pdf {

// Rounds to `decimals` places (ties to even) and writes the shortest plain form: no trailing
// zeros, no exponent, "." as the decimal point, "0" for zero (also for -0). A float gives at
// most 7 significant digits, a double at most 15.
std::string FormatNum(float value, int decimals = 3);
std::string FormatNum(double value, int decimals = 3);
std::string FormatNum(int value, int decimals = 3);
inline std::string FormatNum(int16_t value, int decimals = 3)
{
    return FormatNum(int(value), decimals);
}

// Escapes "\", "(" and ")" for a literal string; every other byte passes unchanged.
std::string EscapePDFString(std::string_view text);

// The pieces joined into one string.
std::string Cat(std::initializer_list<std::string_view> pieces);

// One entry of a resource list: "/" name, a blank, the object number, " 0 R " and a CR.
std::string ResourceEntry(std::string_view name, int object);

// ASCII85 as the ASCII85Decode filter reads it, ending with "~>".
std::string ASCII85Encode(std::string_view bytes);

}  // namespace pdf
