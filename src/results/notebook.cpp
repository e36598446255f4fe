/*
 * Computes where the notebook page's gradient, spiral tiles and grid lines go, without drawing
 * anything.
 */
#include "results/notebook.h"

#include <algorithm>
#include <cmath>

namespace {
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}
}  // namespace

std::vector<int> SpiralTileLefts(double width, double tileWidth)
{
    std::vector<int> lefts;
    // Written as a negation so that NaN is turned away as well.
    if (!(width > 0))
        return lefts;
    const int w = std::max(roundEven(tileWidth), 1);
    // A width of 421 with tiles of 25 gives 16 tiles, the last at 375.
    const int n = int(std::floor(width / w));
    for (int i = 0; i < n; ++i)
        lefts.push_back(i * w);
    return lefts;
}

NotebookPage DisegnaQuadernoLayout(double width, double height, double tileWidth, double tileHeight)
{
    NotebookPage page;
    if (!(width > 0) || !(height > 0))
        return page;
    page.gradientWidth = roundEven(width);
    // Zero or negative on pages up to 250 high, where no gradient is painted.
    page.gradientHeight = roundEven(height - NotebookBottomBand);

    page.tileLefts = SpiralTileLefts(width, tileWidth);

    // Lines computed below the bottom edge are not drawn.
    const int lastRow = int(std::floor(height / NotebookGridSpacing));
    // For height 415 and tile height 31, j runs to 15: j = 14 gives 400, while j = 15 gives 426
    // and is dropped.
    for (int j = 0; j <= lastRow; ++j) {
        const int y = roundEven(double(NotebookGridSpacing) * j + tileHeight + NotebookGridGap);
        if (y < height)
            page.horizontalLines.push_back(y);
    }
    page.gridTop = roundEven(tileHeight + NotebookGridGap);
    for (int k = 0; double(NotebookGridSpacing) * k <= width; ++k)
        page.verticalLines.push_back(NotebookGridSpacing * k);
    return page;
}
