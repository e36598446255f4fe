#include "results/notebook.h"

#include <cmath>

namespace {
int roundEven(double v)
{
    return int(std::nearbyint(v));
}
}  // namespace

NotebookPage DisegnaQuadernoLayout(double width, double height, double tileWidth, double tileHeight)
{
    NotebookPage page;
    if (!(width > 0) || !(height > 0))
        return page;
    page.gradientWidth = roundEven(width);
    page.gradientHeight = roundEven(height - NotebookBottomBand);

    // A tile at least one unit wide, so a strip always ends.
    int w = roundEven(tileWidth);
    if (w < 1)
        w = 1;
    const int n = int(std::floor(width / w));
    for (int i = 0; i <= n; ++i)
        page.tileLefts.push_back(i * w);

    // Lines computed below the bottom edge are not drawn.
    const int lastRow = int(std::floor(height / NotebookGridSpacing));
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
