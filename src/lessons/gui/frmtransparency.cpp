/*
 * Slides a masked, gradient-filled overlay up its parent window and later fades it out, each
 * movement a precomputed list stepped through by its own timer. Form_Load sets the shape, fills
 * tops_ and takes the first step itself; slideStep walks the rest. Form_Unload ends a slide still
 * under way, then fadeStep walks alphas_ and finally deletes the window. modClavo.SkinWindowShown
 * records that the hands stand in place, so the paths that end a slide set it.
 */
#include "lessons/gui/frmtransparency.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegion>
#include <limits>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "lessons/handsregion.h"

frmTransparency::frmTransparency(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransparency"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    hide();
    slideTimer_.setInterval(hands::SlideIntervalMs);
    connect(&slideTimer_, &QTimer::timeout, this, &frmTransparency::slideStep);
    fadeTimer_.setInterval(hands::FadeIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &frmTransparency::fadeStep);
}

frmTransparency::~frmTransparency() = default;

// One observer for the whole class, handed out by reference so that a caller can assign it. It
// starts empty, hence the test in fadeStep.
std::function<void(int)>& frmTransparency::FadeStepObserver()
{
    static std::function<void(int)> observer;
    return observer;
}

void frmTransparency::applyShape(bool large)
{
    resize(hands::WindowSize(large));
    QRegion region;
    for (const QRect& r : hands::RegionRects(hands::Runs(large)))
        region += r;
    setMask(region);
}

void frmTransparency::RitagliaForm1()
{
    applyShape(false);
}

void frmTransparency::RitagliaForm()
{
    applyShape(true);
}

void frmTransparency::Form_Load(const QPoint& target)
{
    const int start = parentWidget() ? parentWidget()->height() : target.y();
    if (modClavo.LargeScreen)
        RitagliaForm();
    else
        RitagliaForm1();
    // Light at the top, warmer towards the bottom.
    gradient_ = GradientBackground(size(), hands::GradientTop, hands::GradientTop, hands::GradientBottom,
                                   hands::GradientBottom);
    // The hands end inside the main window, which covers the screen.
    const int bottom = parentWidget() ? parentWidget()->height() : std::numeric_limits<int>::max();
    tops_ = hands::SlideTopsInside(start, target.y(), height(), bottom);
    nextTop_ = 0;
    move(target.x(), tops_.empty() ? target.y() : tops_.front());
    show();
    raise();
    // The first step is taken at once, not an interval later. With no tops or just one, this call
    // already ends the slide and the timer stays off.
    slideStep();
    if (nextTop_ < tops_.size())
        slideTimer_.start();
}

void frmTransparency::slideStep()
{
    if (nextTop_ >= tops_.size()) {
        slideTimer_.stop();
        modClavo.SkinWindowShown = true;
        return;
    }
    move(x(), tops_[nextTop_++]);
    if (nextTop_ >= tops_.size()) {
        slideTimer_.stop();
        modClavo.SkinWindowShown = true;
    }
}

void frmTransparency::FinishSlide()
{
    if (!Sliding())
        return;
    slideTimer_.stop();
    if (!tops_.empty())
        move(x(), tops_.back());
    nextTop_ = tops_.size();
    modClavo.SkinWindowShown = true;
}

void frmTransparency::Form_Unload()
{
    // FinishSlide may set SkinWindowShown to true, so the flag is cleared after it, not before.
    FinishSlide();
    modClavo.SkinWindowShown = false;
    // A second unload must not restart the fade or replace the effect.
    if (fading_)
        return;
    fading_ = true;
    if (!modClavo.LayeredWindowsAvailable) {
        hide();
        deleteLater();
        return;
    }
    alphas_ = hands::FadeAlphas();
    nextAlpha_ = 0;
    // The effect must exist before the first fadeStep, which dereferences it; the widget owns it
    // once it is set.
    opacity_ = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity_);
    fadeStep();
    fadeTimer_.start();
}

void frmTransparency::fadeStep()
{
    // The end is noticed one tick after the last alpha, so that alpha stays on screen for a full
    // interval.
    if (nextAlpha_ >= alphas_.size()) {
        fadeTimer_.stop();
        hide();
        deleteLater();
        return;
    }
    // The divisor is a floating-point number: alpha 51 gives 0.2, where whole-number division
    // would give 0.
    const int alpha = alphas_[nextAlpha_++];
    opacity_->setOpacity(alpha / 255.0);
    if (FadeStepObserver())
        FadeStepObserver()(alpha);
}

void frmTransparency::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (gradient_.isNull())
        p.fillRect(rect(), ColourToQColor(hands::BackColour));
    else
        p.fillRect(rect(), QBrush(gradient_));  // a strip of the gradient, tiled
}
