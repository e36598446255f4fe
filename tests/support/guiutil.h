#pragma once
// Helpers for tests that drive modal windows.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace guiutil {

// Runs step on the first visible top-level window of type W, polled from the event loop (so it
// also finds a window that a modal loop is about to show).
template <typename W>
void whenShown(std::function<void(W*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* win = qobject_cast<W*>(w); win && win->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(win);
                return;
            }
        }
    });
    timer->start();
}

}  // namespace guiutil
