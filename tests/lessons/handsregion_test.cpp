#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "lessons/handsregion.h"
#include "lessons/keyboardmodel.h"
#include "lessons/keytable.h"

using namespace hands;

namespace {

struct DecodeCase {
    std::int32_t value;
    int x1, y, x2;
};

TEST(HandsRuns, Decoding)
{
    const DecodeCase cases[] = {
        {77000092, 77, 0, 92},
        {233204335, 233, 204, 335},
        {26202137, 26, 202, 137},
        {999999, 0, 999, 999},  // below 1000000: x1 = 0
        {12010, 0, 12, 10},
        {0, 0, 0, 0},
        {-5, 0, 0, 0},
    };
    for (const DecodeCase& c : cases) {
        const hands::Run r = DecodeRun(c.value);
        EXPECT_EQ(r.x1, c.x1) << c.value;
        EXPECT_EQ(r.y, c.y) << c.value;
        EXPECT_EQ(r.x2, c.x2) << c.value;
    }
    // Each run gives one rectangle two rows high; empty runs none.
    const std::int32_t runs[] = {12010, 5004005, 190202363};
    const std::vector<QRect> rects = RegionRects(runs);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], QRect(0, 12, 10, 2));
    EXPECT_EQ(rects[1], QRect(190, 202, 173, 2));
}

TEST(HandsSlide, TopsStopAtTheLastOneNotAboveTheTarget)
{
    const std::vector<int> tops = SlideTops(768, 401);
    ASSERT_EQ(tops.size(), 19u);
    EXPECT_EQ(tops.front(), 768);
    EXPECT_EQ(tops[1], 748);
    EXPECT_EQ(tops.back(), 408);
    EXPECT_EQ(SlideTops(401, 401), std::vector<int>{401});
    EXPECT_EQ(SlideTops(420, 401), (std::vector<int>{420}));
    EXPECT_TRUE(SlideTops(400, 401).empty());
}

// The large hands on a 1024 x 768 screen, key A's top at 512: they would end 37 pixels below the
// screen, so they stop with their bottom on its edge; where they fit, the slide is unchanged.
TEST(HandsSlide, TopsKeepTheHandsInsideTheArea)
{
    struct Case {
        int start, target, height, bottom;
        int last;
    };
    const Case cases[] = {
        {768, 512, 293, 768, 475},  // large hands, lifted
        {768, 520, 293, 768, 475},  // the slide's last step would be below the edge too
        {768, 401, 205, 768, 408},  // normal hands fit: as SlideTops
        {768, 400, 293, 768, 408},  // large hands fit
        {600, 500, 205, 600, 395},  // no whole step lands on the edge
        {100, 50, 293, 100, 0},     // an area lower than the hands: their top on the area's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << ", height " << c.height);
        const std::vector<int> tops = SlideTopsInside(c.start, c.target, c.height, c.bottom);
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(tops.front(), c.start);
        EXPECT_EQ(tops.back(), c.last);
        EXPECT_TRUE(std::is_sorted(tops.rbegin(), tops.rend()));
    }
    EXPECT_EQ(SlideTopsInside(768, 401, 205, 768), SlideTops(768, 401));
}

TEST(HandsFade, FortyOneStepsFrom250To50)
{
    const std::vector<int> a = FadeAlphas();
    ASSERT_EQ(a.size(), 41u);
    EXPECT_EQ(a.front(), 250);
    EXPECT_EQ(a[1], 245);
    EXPECT_EQ(a.back(), 50);
}

TEST(HandsPlace, TenPixelsRightOfKeyA)
{
    EXPECT_EQ(TargetPoint(QRect(67, 89, 29, 33), QPoint(12, 243)), QPoint(89, 332));
}

struct TableCase {
    bool large;
    int leftEnd;     // the left hand spans 0 .. leftEnd - 1
    int rightStart;  // the right hand spans rightStart .. width - 1
};

class HandsTables : public ::testing::TestWithParam<TableCase> {};

// The window's pixels covered by the shape.
std::vector<std::vector<bool>> rasterise(bool large)
{
    const QSize size = WindowSize(large);
    std::vector<std::vector<bool>> px(std::size_t(size.height() + 1),
                                      std::vector<bool>(std::size_t(size.width()), false));
    for (const QRect& r : RegionRects(Runs(large)))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                px[std::size_t(y)][std::size_t(x)] = true;
    return px;
}

TEST_P(HandsTables, SortedEvenRowsInsideTheExtent)
{
    const TableCase& c = GetParam();
    const QSize size = WindowSize(c.large);
    const auto runs = Runs(c.large);
    ASSERT_FALSE(runs.empty());
    int previousY = -2, previousX1 = -1, runsInRow = 0;
    int leftMin = 9999, leftMax = 0, rightMin = 9999, rightMax = 0;
    bool leftInRow = false, rightInRow = false;
    const auto endRow = [&] {
        EXPECT_GE(runsInRow, 2) << "row " << previousY;
        EXPECT_LE(runsInRow, 10) << "row " << previousY;
        EXPECT_TRUE(leftInRow && rightInRow) << "row " << previousY;
    };
    for (const std::int32_t v : runs) {
        const hands::Run r = DecodeRun(v);
        ASSERT_LT(r.x1, r.x2) << v;
        if (r.y != previousY) {
            if (previousY >= 0)
                endRow();
            ASSERT_EQ(r.y, previousY + 2) << "every even row, in order";
            previousY = r.y;
            previousX1 = -1;
            runsInRow = 0;
            leftInRow = rightInRow = false;
        }
        EXPECT_GT(r.x1, previousX1) << v;
        previousX1 = r.x1;
        ++runsInRow;
        if (r.x2 <= c.leftEnd) {
            leftInRow = true;
            leftMin = std::min(leftMin, r.x1);
            leftMax = std::max(leftMax, r.x2);
        } else {
            EXPECT_GE(r.x1, c.rightStart) << "a run in the gap between the hands: " << v;
            rightInRow = true;
            rightMin = std::min(rightMin, r.x1);
            rightMax = std::max(rightMax, r.x2);
        }
    }
    endRow();
    EXPECT_EQ(previousY, size.height() - (size.height() % 2 == 0 ? 2 : 1));
    EXPECT_EQ(leftMin, 0);
    EXPECT_EQ(leftMax, c.leftEnd);
    EXPECT_EQ(rightMin, c.rightStart);
    EXPECT_EQ(rightMax, size.width());
}

TEST_P(HandsTables, FingertipsOnTheHomeRowAndThumbsOnTheSpaceBar)
{
    const TableCase& c = GetParam();
    const auto px = rasterise(c.large);
    const QRect keyA = keyboard::KeyRect(KeyA, c.large);
    const QPoint origin = TargetPoint(keyA, QPoint(0, 0));
    // A S D F and J K L Ö: the topmost pixel above each key's centre lies on that key.
    const int home[] = {KeyA, KeyS, KeyD, KeyF, KeyJ, KeyK, KeyL, KeyOUmlaut};
    std::vector<int> tipTop;
    for (const int key : home) {
        const QRect k = keyboard::KeyRect(key, c.large).translated(-origin);
        const int x = int(std::floor(k.left() + k.width() / 2.0));
        int top = -1;
        for (std::size_t y = 0; y < px.size() && top < 0; ++y)
            if (px[y][std::size_t(x)])
                top = int(y);
        EXPECT_GE(top, 0) << "key " << key;
        EXPECT_LT(top, k.bottom() - k.height() / 2) << "key " << key;
        tipTop.push_back(top);
    }
    // The middle fingers (D and K) are the highest.
    EXPECT_EQ(tipTop[2], 0);
    EXPECT_EQ(tipTop[5], 0);
    for (const int i : {0, 1, 3, 4, 6, 7})
        EXPECT_GT(tipTop[std::size_t(i)], 0) << "finger " << i;
    // The columns beside the gap belong to the thumbs, inside the space bar's rows.
    const QRect space = keyboard::KeyRect(KeySpace, c.large).translated(-origin);
    for (const int x : {c.leftEnd - 1, c.rightStart}) {
        int rows = 0;
        for (std::size_t y = 0; y < px.size(); ++y) {
            if (!px[y][std::size_t(x)])
                continue;
            ++rows;
            EXPECT_TRUE(space.contains(x, int(y))) << "column " << x << " row " << y;
        }
        EXPECT_GT(rows, 0) << "column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandsTables, ::testing::Values(TableCase{false, 173, 190}, TableCase{true, 246, 273}),
                         [](const auto& info) { return info.param.large ? "Large" : "Normal"; });

}  // namespace
