#include <gtest/gtest.h>

#include "results/notebook.h"

TEST(NotebookPage, ResultsWindowPage)
{
    const NotebookPage p = DisegnaQuadernoLayout(527, 572, 25, 31);
    EXPECT_EQ(p.gradientWidth, 527);
    EXPECT_EQ(p.gradientHeight, 322);
    ASSERT_EQ(p.tileLefts.size(), 21u);
    EXPECT_EQ(p.tileLefts.front(), 0);
    EXPECT_EQ(p.tileLefts.back(), 500);  // the last whole tile: 525 would be cut at 527
    ASSERT_EQ(p.horizontalLines.size(), 21u);
    EXPECT_EQ(p.horizontalLines.front(), 36);
    EXPECT_EQ(p.horizontalLines[1], 62);
    EXPECT_EQ(p.horizontalLines.back(), 556);
    EXPECT_EQ(p.gridTop, 36);
    ASSERT_EQ(p.verticalLines.size(), 21u);
    EXPECT_EQ(p.verticalLines.front(), 0);
    EXPECT_EQ(p.verticalLines.back(), 520);
    EXPECT_EQ(p.gradientTopLeft, 0xF4F4F4u);
    EXPECT_EQ(p.gridColour, 0xDADADAu);
}

TEST(NotebookPage, NarrowAndDegeneratePages)
{
    const NotebookPage narrow = DisegnaQuadernoLayout(20, 200, 25, 31);
    EXPECT_TRUE(narrow.tileLefts.empty());  // no whole tile fits
    EXPECT_LE(narrow.gradientHeight, 0);    // a page shorter than the bottom band: no gradient
    EXPECT_EQ(narrow.verticalLines, std::vector<int>{0});

    const NotebookPage empty = DisegnaQuadernoLayout(0, 0, 25, 31);
    EXPECT_TRUE(empty.tileLefts.empty());
    const NotebookPage noTile = DisegnaQuadernoLayout(100, 100, 0, 0);
    EXPECT_EQ(noTile.tileLefts.size(), 100u);  // a tile of no width counts as one unit
    // A strip of whole tiles ends with its last tile.
    EXPECT_EQ(SpiralTileLefts(500, 25).back(), 475);
    EXPECT_EQ(noTile.horizontalLines.front(), 5);
}
