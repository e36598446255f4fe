#pragma once
// Colours written &H00BBGGRR, as the windows' code gives them: red in the lowest byte.

#include <QColor>
#include <cstdint>

QColor ColourToQColor(std::uint32_t bgr);
