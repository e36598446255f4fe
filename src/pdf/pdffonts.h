#pragma once
// Built-in metrics of the writer's TrueType font references (sans-serif and symbol).

#include <array>
#include <cstdint>
#include <string>

namespace pdf {

struct FontMetrics {
    std::string BaseFontName;  // written after /BaseFont and /FontName, style included
    uint8_t FirstChar = 0;
    uint8_t LastChar = 0;
    std::string Descriptor;             // the descriptor's entries after its name
    std::array<int32_t, 256> Widths{};  // index = character code; FirstChar to LastChar filled
    int32_t MissingWidth = 0;
};

// style: 0 regular, 1 bold, 2 italic, 3 bold italic; any other value throws std::invalid_argument.
FontMetrics LoadArialMetrics(int32_t style);
FontMetrics LoadSymbolMetrics(int32_t style);

}  // namespace pdf
