#pragma once
// The hands window without widgets: the two run tables of its shape, their decoding, its place
// over the keyboard, the tops of its slide and the alphas of its fade.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <span>
#include <vector>

namespace hands {

// Packed runs of the shape (tools/make_hands.py): x1 * 1000000 + y * 1000 + x2, sorted by y
// then x1; a run covers x1 <= x < x2 of the rows y and y + 1.
std::span<const std::int32_t> NormalRuns();  // 363 x 205
std::span<const std::int32_t> LargeRuns();   // 519 x 293 (large screens)

struct Run {
    int x1 = 0;
    int y = 0;
    int x2 = 0;
};

// Decodes one value: a value below 1000000 has x1 = 0. Negative values give an empty run.
Run DecodeRun(std::int32_t value);

// The rectangles of the shape, one per run (two rows high), for a window region.
std::vector<QRect> RegionRects(std::span<const std::int32_t> runs);

// The window's size and its table on a normal or a large screen.
QSize WindowSize(bool largeScreen);
std::span<const std::int32_t> Runs(bool largeScreen);

// Where the window comes to rest: 10 pixels right of key A's left edge, on key A's top, in the
// coordinates of the panel that holds the keyboard panel.
QPoint TargetPoint(const QRect& keyA, const QPoint& keyboardPanelTopLeft);

// Pixels the window rises per step of the slide, and the time between steps.
constexpr int SlideStep = 20;
constexpr int SlideIntervalMs = 10;
// The tops of the slide from start upwards while they are not above target: the last one lies
// 0 to SlideStep - 1 pixels below the target. Empty when start is above the target.
std::vector<int> SlideTops(int start, int target, int step = SlideStep);
// The same slide for a window of the given height that must end inside the area above
// areaBottom: when the hands would pass it, they stop higher, their bottom on areaBottom.
std::vector<int> SlideTopsInside(int start, int target, int height, int areaBottom, int step = SlideStep);

// The fade: alpha 250 down to 50 in steps of 5 (41 steps), 10 ms apart.
constexpr int FadeIntervalMs = 10;
std::vector<int> FadeAlphas();

// Colours of the window (&HBBGGRR): background and the gradient from top to bottom.
constexpr std::uint32_t BackColour = 0xD4E3FF;
constexpr std::uint32_t GradientTop = 0xD4E3FF;
constexpr std::uint32_t GradientBottom = 0x89B1FE;

}  // namespace hands
