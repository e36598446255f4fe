/*
 * Turns packed tables of pixel runs into the rectangles of a window's shape, and works out where
 * that window rests, the heights it passes on its way up and the alphas of its fade. The functions
 * keep no state. Runs and WindowSize must be given the same screen flag, or shape and size do not
 * match.
 */
#include "lessons/handsregion.h"

#include <algorithm>

namespace hands {

Run DecodeRun(std::int32_t value)
{
    if (value < 0)
        return {};
    // 12034056 gives x1 12, y 34 and x2 56.
    return Run{int(value / 1000000), int(value / 1000 % 1000), int(value % 1000)};
}

std::vector<QRect> RegionRects(std::span<const std::int32_t> runs)
{
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    for (const std::int32_t v : runs) {
        const Run r = DecodeRun(v);
        if (r.x2 > r.x1)
            rects.emplace_back(r.x1, r.y, r.x2 - r.x1, 2);
    }
    return rects;
}

QSize WindowSize(bool largeScreen)
{
    return largeScreen ? QSize(519, 293) : QSize(363, 205);
}

std::span<const std::int32_t> Runs(bool largeScreen)
{
    return largeScreen ? LargeRuns() : NormalRuns();
}

QPoint TargetPoint(const QRect& keyA, const QPoint& keyboardPanelTopLeft)
{
    return QPoint(keyA.left() + keyboardPanelTopLeft.x() + 10, keyA.top() + keyboardPanelTopLeft.y());
}

std::vector<int> SlideTops(int start, int target, int step)
{
    std::vector<int> tops;
    if (step <= 0)
        return tops;
    for (int top = start; top >= target; top -= step)
        tops.push_back(top);
    return tops;
}

std::vector<int> SlideTopsInside(int start, int target, int height, int areaBottom, int step)
{
    const int lowest = std::max(0, areaBottom - height);
    std::vector<int> tops = SlideTops(start, std::min(target, lowest), step);
    // From 110 in steps of 20 with lowest at 40, the slide stops at 50; a shorter last step to 40
    // is added here.
    if (!tops.empty() && tops.back() > lowest)
        tops.push_back(lowest);
    return tops;
}

std::vector<int> FadeAlphas()
{
    std::vector<int> alphas;
    for (int a = 250; a >= 50; a -= 5)
        alphas.push_back(a);
    return alphas;
}

}  // namespace hands
