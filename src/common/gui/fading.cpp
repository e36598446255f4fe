/*
 * Sets window opacity and fades a window by lowering its alpha in a loop. Events are handled
 * between the steps, so the window may be destroyed during a fade, and callers must check the
 * result before they use it again.
 */
#include "common/gui/fading.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/waits.h"

int AlphaOfPercent(int percent)
{
    return int(std::nearbyint(double(percent) * 255.0 / 100.0));
}

void SetWindowAlpha(QWidget* window, int alpha)
{
    if (window)
        window->setWindowOpacity(double(std::clamp(alpha, 0, 255)) / 255.0);
}

void SetWindowOpacityPercent(QWidget* window, int percent)
{
    SetWindowAlpha(window, AlphaOfPercent(percent));
}

bool FadeWindow(QWidget* window, bool layered, int from, int to, int step, int pauseMs)
{
    if (!window)
        return false;
    // A step of 0 or less would never get down to the end value. True here means that the window
    // still exists, not that it faded.
    if (!layered || step <= 0)
        return true;
    // Becomes null when the window is deleted, which ends the loop below.
    QPointer<QWidget> guard(window);
    for (int alpha = from; alpha >= to; alpha -= step) {
        SetWindowAlpha(guard, alpha);
        WaitWithMessages(pauseMs);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (!guard)
            return false;
    }
    return true;
}

bool FadeOutWindow(QWidget* window, bool layered)
{
    return FadeWindow(window, layered, 250, 50, 5, 10);
}
