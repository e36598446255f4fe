#pragma once
// The hands window: two hands in skin colours that slide up from the main window's bottom edge
// onto the on-screen keyboard. An overlay child of the main window, shaped by a mask, that takes
// no focus, keys or clicks.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QGraphicsOpacityEffect;

class frmTransparency : public QWidget {
    Q_OBJECT
public:
    // parent: the main window the hands lie over.
    explicit frmTransparency(QWidget* parent);
    ~frmTransparency() override;

    // The load: shape and size for the screen, left at target.x, then the slide from the
    // parent's bottom edge up to target.y (parent coordinates). SkinWindowShown becomes true at
    // its end.
    void Form_Load(const QPoint& target);
    // The shape of the normal (RitagliaForm1) or the large window (RitagliaForm).
    void RitagliaForm1();
    void RitagliaForm();

    bool Sliding() const { return slideTimer_.isActive(); }
    // Unloading: fading out, or hidden and about to go.
    bool Fading() const { return fading_; }
    // Ends a slide under way: the hands go to their place and SkinWindowShown becomes true.
    void FinishSlide();

    // The unload: SkinWindowShown false, the fade when layered windows are available (else
    // hidden at once), then the window deletes itself.
    void Form_Unload();

    // Tests: called with each alpha of the fade.
    static std::function<void(int alpha)>& FadeStepObserver();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void slideStep();
    void fadeStep();
    void applyShape(bool large);

    QTimer slideTimer_;
    QTimer fadeTimer_;
    std::vector<int> tops_;
    std::size_t nextTop_ = 0;
    std::vector<int> alphas_;
    std::size_t nextAlpha_ = 0;
    bool fading_ = false;
    QImage gradient_;  // a strip of the background gradient (its columns are alike)
    QGraphicsOpacityEffect* opacity_ = nullptr;
};
