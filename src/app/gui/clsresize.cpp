/*
 * Connects ControlScaling to a real window through Surface, which reads and writes the geometry
 * and fonts of widgets by index. The controls are collected just before a recording; from then on
 * controls_ and the recording share their indexes, so the list must stay as it is until the next
 * recording. ClsResize owns the surface, and ControlScaling holds a plain pointer to it.
 */
#include "app/gui/clsresize.h"

#include <QFontInfo>
#include <QFrame>
#include <vector>

using controlscaling::ControlKind;
using controlscaling::ControlLayout;

namespace {

bool isLine(const QWidget* w)
{
    const auto* f = qobject_cast<const QFrame*>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

bool isImage(const QWidget* w)
{
    return qobject_cast<const ImageControl*>(w) != nullptr;
}

// Only plain widgets are containers of the window's own controls; anything below another kind of
// widget belongs to that widget.
bool isContainer(const QWidget* w)
{
    // Compares the exact meta object, so a QFrame or a QLabel fails. A QWidget subclass without
    // Q_OBJECT passes, having no meta object of its own.
    return w->metaObject() == &QWidget::staticMetaObject;
}

// Walks the children depth first, a container before its contents. The QPointer entries become
// null when their widget is destroyed, which read and write check for.
void collect(QWidget* parent, std::vector<QPointer<QWidget>>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        out.emplace_back(w);
        if (isContainer(w))
            collect(w, out);
    }
}

}  // namespace

class ClsResize::Surface : public controlscaling::ScalingSurface {
public:
    explicit Surface(QWidget* form) : form_(form) {}
    // The controls as they are now, for a new recording.
    void collectControls()
    {
        controls_.clear();
        if (form_)
            collect(form_, controls_);
    }
    QWidget* form() const { return form_; }

    // A destroyed form counts as one without controls, which makes ResizeControls return at once.
    int controlCount() const override { return form_ ? int(controls_.size()) : 0; }
    bool minimised() const override { return form_ && form_->isMinimized(); }

    ControlLayout read(int i) const override
    {
        ControlLayout l;
        const QWidget* w = controls_[std::size_t(i)];
        // A destroyed widget still yields an entry, so the indexes of the controls after it stay
        // in step.
        if (!w)
            return l;
        const QRect g = w->geometry();
        if (isLine(w)) {
            l.kind = ControlKind::Line;
            l.left = g.left();
            l.top = g.top();
            // The second end point, not the width: a line at left 10 and 100 wide is recorded as
            // 10 and 110.
            l.width = g.left() + g.width();
            l.height = g.top() + g.height();
            return l;
        }
        l.kind = isImage(w) ? ControlKind::Image : ControlKind::Other;
        l.left = g.x();
        l.top = g.y();
        l.width = g.width();
        l.height = g.height();
        // Only a font of the control's own: an inherited one follows its scaled parent.
        if (l.kind == ControlKind::Other && w->testAttribute(Qt::WA_SetFont)) {
            const int px = w->font().pixelSize();
            // pixelSize is -1 for a font set in points; QFontInfo then gives its size in pixels.
            l.fontPixels = px > 0 ? px : QFontInfo(w->font()).pixelSize();
        }
        return l;
    }

    bool write(int i, const ControlLayout& l) override
    {
        if (i < 0 || i >= int(controls_.size()))
            return false;
        QWidget* w = controls_[std::size_t(i)];
        if (!w)
            return false;
        if (l.kind == ControlKind::Line) {
            // Turns the scaled end points back into a size: 10 and 110 become 14 and 155, a width
            // of 141. The minimum of 1 keeps the thin side of a line from vanishing.
            w->setGeometry(l.left, l.top, std::max(1, l.width - l.left), std::max(1, l.height - l.top));
            return true;
        }
        w->setGeometry(l.left, l.top, l.width, l.height);
        if (l.fontPixels > 0) {
            QFont f = w->font();
            f.setPixelSize(l.fontPixels);
            w->setFont(f);
        }
        return true;
    }

    void setUpdatesLocked(bool locked) override
    {
        if (form_)
            form_->setUpdatesEnabled(!locked);
    }

private:
    QPointer<QWidget> form_;
    std::vector<QPointer<QWidget>> controls_;
};

ClsResize::ClsResize() = default;

// Defined here, where Surface is a complete type, as unique_ptr needs that to delete it.
ClsResize::~ClsResize()
{
    scaling_.setSurface(nullptr);
}

QWidget* ClsResize::SourceForm() const
{
    return surface_ ? surface_->form() : nullptr;
}

void ClsResize::setSourceForm(QWidget* form)
{
    // Detached first, because the assignment below deletes the surface that scaling_ still points
    // to.
    scaling_.setSurface(nullptr);
    surface_ = std::make_unique<Surface>(form);
    scaling_.setSurface(surface_.get());
}

void ClsResize::SizeFormToScreen()
{
    // Collecting has to come before the call below, which asks the surface for its count and reads
    // by index. Once recorded, the list is left alone, or the indexes would no longer match the
    // layout.
    if (surface_ && NeedsRecording())
        surface_->collectControls();
    scaling_.SizeFormToScreen();
}

void ClsResize::ResizeControls()
{
    if (surface_ && NeedsRecording())
        surface_->collectControls();
    scaling_.ResizeControls();
}
