#pragma once
// Colours of the designs are written &H00BBGGRR: red in the lowest byte.

#include <QColor>
#include <cstdint>

QColor ColourToQColor(std::uint32_t bgr);
