#pragma once
// Geometry of the notebook page that the report windows are drawn on: a faint gradient, a strip
// of spiral rings along the top edge and a grid of 26-unit squares below it.

#include <vector>

#include "app/gradient.h"

struct NotebookPage {
    // Gradient over the top of the page: (0, 0, gradientWidth, gradientHeight); nothing when
    // gradientHeight is 0 or less.
    int gradientWidth = 0;
    int gradientHeight = 0;
    modGradient::Colour gradientTopLeft = 0xF4F4F4;
    modGradient::Colour gradientOther = 0xFFFFFF;
    std::vector<int> tileLefts;        // spiral tiles at (x, 0): SpiralTileLefts
    std::vector<int> horizontalLines;  // y of lines from (0, y) to (width, y), inside the page
    std::vector<int> verticalLines;    // x of lines from (x, gridTop) to (x, height)
    int gridTop = 0;
    modGradient::Colour gridColour = 0xDADADA;
};

constexpr int NotebookBottomBand = 250;
constexpr int NotebookGridSpacing = 26;
constexpr int NotebookGridGap = 5;

// Left edges of the spiral tiles along a strip of the given width: whole tiles only, so that the
// strip ends with a whole ring. A tile narrower than one unit counts as one unit wide.
std::vector<int> SpiralTileLefts(double width, double tileWidth);

// The page of a width x height surface with a spiral tile of tileWidth x tileHeight.
NotebookPage DisegnaQuadernoLayout(double width, double height, double tileWidth, double tileHeight);
