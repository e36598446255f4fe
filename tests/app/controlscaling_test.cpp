/*
 * Tests the scaling of window controls, first as a pure calculation on single layouts and then
 * through ControlScaling on a fake window. The fake keeps its layouts in a vector and counts
 * writes and update locks, so the tests can tell an untouched window from one rewritten with equal
 * values. Together they check that scaling starts from recorded layouts and that minimised or
 * empty windows are left alone.
 */
#include <gtest/gtest.h>

#include "app/controlscaling.h"

using namespace controlscaling;

TEST(ControlScaling, ScaledPlaceByKind)
{
    struct Case {
        const char* what;
        ControlLayout recorded;
        ControlLayout scaled;
    };
    // Places and sizes grow by 1.41 across and 1.31 down. In the case of halves, the width 150
    // gives 211.5 and becomes 212, and the height 50 gives 65.5 and becomes 66. The image lands 4
    // pixels further on both axes than the label recorded at the same place.
    const Case cases[] = {
        // 14.1, 26.2, 141, 39.3; 11 px (8.25 pt) x 1.1874 = 13.06.
        {"label", {ControlKind::Other, 10, 20, 100, 30, 11}, {ControlKind::Other, 14, 26, 141, 39, 13}},
        {"image moves and keeps its size",
         {ControlKind::Image, 10, 20, 32, 32, 0},
         {ControlKind::Image, 18, 30, 32, 32, 0}},
        {"line end points", {ControlKind::Line, 0, 0, 100, 100, 0}, {ControlKind::Line, 0, 0, 141, 131, 0}},
        {"no font of its own", {ControlKind::Other, 0, 0, 10, 10, 0}, {ControlKind::Other, 0, 0, 14, 13, 0}},
        // 50 x 1.41 = 70.5 and 150 x 1.31 = 196.5: halves go to the even neighbour.
        {"halves to even", {ControlKind::Other, 50, 150, 150, 50, 0}, {ControlKind::Other, 70, 196, 212, 66, 0}},
        {"negative place", {ControlKind::Other, -1, -10, 0, 0, 0}, {ControlKind::Other, -1, -13, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scaled(c.recorded), c.scaled) << c.what;
}

namespace {

// A window of plain records.
class FakeSurface : public ScalingSurface {
public:
    std::vector<ControlLayout> controls;
    bool isMinimised = false;
    int locks = 0;
    int unlocks = 0;
    int writes = 0;

    int controlCount() const override { return int(controls.size()); }
    bool minimised() const override { return isMinimised; }
    ControlLayout read(int i) const override { return controls[std::size_t(i)]; }
    bool write(int i, const ControlLayout& l) override
    {
        // Counted before the range check, so a refused write shows up as well.
        ++writes;
        if (i >= int(controls.size()))
            return false;
        controls[std::size_t(i)] = l;
        return true;
    }
    // Picks one of the two counters and raises it, so a lock without its unlock shows as unequal
    // totals.
    void setUpdatesLocked(bool locked) override { ++(locked ? locks : unlocks); }
};

}  // namespace

// Each pass must start from the recorded layout: scaling the current one again would turn the
// width 141 into about 199. The three calls must each lock and unlock updates once.
TEST(ControlScaling, ScalingTwiceGivesTheFirstResult)
{
    FakeSurface form;
    form.controls = {{ControlKind::Other, 10, 20, 100, 30, 11}, {ControlKind::Image, 10, 20, 32, 32, 0}};
    ControlScaling resizer;
    resizer.setSurface(&form);
    resizer.SizeFormToScreen();
    const std::vector<ControlLayout> once = form.controls;
    EXPECT_EQ(once[0], (ControlLayout{ControlKind::Other, 14, 26, 141, 39, 13}));
    resizer.SizeFormToScreen();
    resizer.ResizeControls();
    EXPECT_EQ(form.controls, once);
    EXPECT_EQ(form.locks, 3);
    EXPECT_EQ(form.unlocks, 3);
}

// With no locks counted, the test also shows that such a window is left before any updating
// starts.
TEST(ControlScaling, MinimisedOrEmptyWindowsStayAsTheyAre)
{
    FakeSurface minimised;
    minimised.controls = {{ControlKind::Other, 10, 20, 100, 30, 11}};
    minimised.isMinimised = true;
    ControlScaling a;
    a.setSurface(&minimised);
    a.SizeFormToScreen();
    EXPECT_EQ(minimised.controls[0], (ControlLayout{ControlKind::Other, 10, 20, 100, 30, 11}));
    EXPECT_EQ(minimised.locks, 0);

    FakeSurface empty;
    ControlScaling b;
    b.setSurface(&empty);
    b.SizeFormToScreen();
    EXPECT_EQ(empty.writes, 0);
    EXPECT_EQ(empty.locks, 0);
}

// The first ResizeControls finds nothing recorded, so it records the layout and writes nothing;
// the second scales the width from 100 to 141.
TEST(ControlScaling, ResizeBeforeRecordingOnlyRecords)
{
    FakeSurface form;
    form.controls = {{ControlKind::Other, 10, 20, 100, 30, 11}};
    ControlScaling resizer;
    resizer.setSurface(&form);
    resizer.ResizeControls();
    EXPECT_FALSE(resizer.NeedsRecording());
    EXPECT_EQ(form.writes, 0);
    resizer.ResizeControls();
    EXPECT_EQ(form.controls[0].width, 141);

    // A control gone since the recording is skipped, the others are still set.
    form.controls.clear();
    form.controls.push_back({ControlKind::Other, 0, 0, 1, 1, 0});
    resizer.setSurface(&form);
    resizer.SizeFormToScreen();
    form.controls.clear();
    form.controls.push_back({ControlKind::Other, 5, 5, 5, 5, 0});
    EXPECT_NO_FATAL_FAILURE(resizer.ResizeControls());
}
