/*
 * Unpacks a colour number byte by byte: 0xF4E4CC gives red 204, green 228, blue 244.
 */
#include "common/gui/colours.h"

QColor ColourToQColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}
