/*
 * Records the places of a window's controls once and writes scaled copies of that recording back
 * through the ScalingSurface. Since each pass starts from the recording and not from the current
 * places, repeated passes do not enlarge the controls further. A new surface drops the recording,
 * and the next call records afresh.
 */
#include "app/controlscaling.h"

#include <cmath>

namespace controlscaling {

double FontFactor()
{
    static const double f = std::sqrt(AcrossFactor);
    return f;
}

int RoundEven(double v)
{
    // By default nearbyint takes a half to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

ControlLayout Scaled(const ControlLayout& r)
{
    ControlLayout s = r;
    switch (r.kind) {
    case ControlKind::Line:
        s.left = RoundEven(r.left * AcrossFactor);
        s.top = RoundEven(r.top * DownFactor);
        s.width = RoundEven(r.width * AcrossFactor);
        s.height = RoundEven(r.height * DownFactor);
        break;
    case ControlKind::Image:
        // Width and height stay as copied from the recording; an image at left 100 moves to 145
        // (141 + 4).
        s.left = RoundEven(r.left * AcrossFactor + 4);
        s.top = RoundEven(r.top * DownFactor + 4);
        break;
    case ControlKind::Other:
        s.left = RoundEven(r.left * AcrossFactor);
        s.top = RoundEven(r.top * DownFactor);
        s.width = RoundEven(r.width * AcrossFactor);
        s.height = RoundEven(r.height * DownFactor);
        if (r.fontPixels > 0)
            s.fontPixels = RoundEven(r.fontPixels * FontFactor());
        break;
    }
    return s;
}

void ControlScaling::setSurface(ScalingSurface* surface)
{
    surface_ = surface;
    layout_.clear();
    needsRecording_ = true;
}

void ControlScaling::SaveLayout()
{
    layout_.clear();
    // Without a surface needsRecording_ stays true, so an empty layout does not pass for a
    // recording.
    if (!surface_)
        return;
    const int n = surface_->controlCount();
    layout_.reserve(std::size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i)
        layout_.push_back(surface_->read(i));
    needsRecording_ = false;
}

void ControlScaling::SizeFormToScreen()
{
    if (needsRecording_)
        SaveLayout();
    ResizeControls();
}

void ControlScaling::ResizeControls()
{
    if (!surface_ || surface_->controlCount() == 0 || surface_->minimised())
        return;
    if (needsRecording_) {
        SaveLayout();
        return;
    }
    surface_->setUpdatesLocked(true);
    for (std::size_t i = 0; i < layout_.size(); ++i)
        surface_->write(int(i), Scaled(layout_[i]));
    surface_->setUpdatesLocked(false);
}

}  // namespace controlscaling
