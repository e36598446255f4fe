#pragma once
// Scaling of a window's controls for large screens: every control is recorded once and set again
// from its recording multiplied by fixed factors (1.41 across, 1.31 down, fonts by the root of
// 1.41). GUI-free: the window is reached through ScalingSurface.

#include <vector>

namespace controlscaling {

constexpr double AcrossFactor = 1.41;
constexpr double DownFactor = 1.31;
// Font sizes grow by the square root of the across factor.
double FontFactor();

enum class ControlKind {
    Other,  // position, size and font
    Image,  // moves, keeps its size, has no font
    Line,   // two end points
};

// One control's recorded place: left/top/width/height, or x1/y1/x2/y2 for a line, in its
// container's pixels. fontPixels is 0 when the control has no font of its own to scale.
struct ControlLayout {
    ControlKind kind = ControlKind::Other;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fontPixels = 0;
    friend bool operator==(const ControlLayout&, const ControlLayout&) = default;
};

// Rounds half to even.
int RoundEven(double v);

// The control's place on a large screen, from its recording.
ControlLayout Scaled(const ControlLayout& recorded);

// The window as the scaling sees it.
class ScalingSurface {
public:
    virtual ~ScalingSurface() = default;
    virtual int controlCount() const = 0;
    virtual bool minimised() const = 0;
    virtual ControlLayout read(int index) const = 0;
    // Sets control `index`; false when it no longer exists (it is skipped).
    virtual bool write(int index, const ControlLayout& layout) = 0;
    // Redrawing held back while the controls move, and let go again.
    virtual void setUpdatesLocked(bool locked) = 0;
};

// The recording and the scaling of one window.
class ControlScaling {
public:
    void setSurface(ScalingSurface* surface);
    ScalingSurface* surface() const { return surface_; }
    bool NeedsRecording() const { return needsRecording_; }
    const std::vector<ControlLayout>& layout() const { return layout_; }

    // Records the layout unless it has been recorded, then ResizeControls.
    void SizeFormToScreen();
    // Every recorded control to its scaled place, from the recording; a minimised window or one
    // without controls is left alone, and a call before the recording only records.
    void ResizeControls();

private:
    void SaveLayout();

    ScalingSurface* surface_ = nullptr;
    bool needsRecording_ = true;
    std::vector<ControlLayout> layout_;
};

}  // namespace controlscaling
