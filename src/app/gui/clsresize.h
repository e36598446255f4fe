#pragma once
// Large-screen scaling of a window's controls (rules in app/controlscaling.h). It records the
// controls the window made itself, each in its parent's coordinates: widgets inside the plain
// container widgets (picture boxes), not separate windows and not the inner parts of Qt's own
// widgets. Images (ImageControl) move and keep their size; frames shaped as lines scale their two
// end points.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/controlscaling.h"
#include "common/gui/plaintext.h"

// An image of a window: a picture (or a symbol drawn as one) that the scaling moves but never
// enlarges, whatever its name.
class ImageControl : public PlainLabel {
    Q_OBJECT
public:
    using PlainLabel::PlainLabel;
};

class ClsResize {
public:
    ClsResize();
    ~ClsResize();
    ClsResize(const ClsResize&) = delete;
    ClsResize& operator=(const ClsResize&) = delete;

    QWidget* SourceForm() const;
    // Keeps the window; nothing is recorded yet.
    void setSourceForm(QWidget* form);
    // Records the layout unless it has been recorded, then ResizeControls.
    void SizeFormToScreen();
    // Every recorded control to its scaled place; a minimised window or one without controls is
    // left alone.
    void ResizeControls();

    bool NeedsRecording() const { return scaling_.NeedsRecording(); }

private:
    class Surface;
    std::unique_ptr<Surface> surface_;
    controlscaling::ControlScaling scaling_;
};
