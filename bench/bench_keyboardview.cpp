// The on-screen keyboard after one keystroke: the next key shown and the changed part repainted.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTest>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keytable.h"

namespace {

const QString kSentence = QStringLiteral("Oggi a scuola abbiamo letto una storia: \"Il gatto e la volpe\" @ 8.");

void prepare(KeyboardModel& m, bool large)
{
    modClavo.reset();
    BuildKeyTable(SwissGerman);
    m.setLargeScreen(large);
    m.LoadEnterFrames();
    m.ResetKeyboard();
    m.FingerMapOn = true;
    m.ColorTasti();
}

// ShowNextKey and a synchronous repaint of the window's changed part, as after a typed key.
void BM_KeyboardRepaintAfterKeystroke(benchmark::State& state)
{
    KeyboardView view;
    prepare(view.model(), state.range(0) != 0);
    view.resize(keyboard::PanelRect(view.model().largeScreen()).size());
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    int i = 0;
    for (auto _ : state) {
        view.model().ShowNextKey(kSentence.mid(i, 1), i + 1);
        QRegion dirty;
        for (const QRect& r : view.model().takeDirtyRects())
            dirty += r;
        view.repaint(dirty);
        i = (i + 1) % static_cast<int>(kSentence.size());
    }
}
BENCHMARK(BM_KeyboardRepaintAfterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole keyboard drawn into an image (full redraw, and the printout's path).
void BM_KeyboardFullPaint(benchmark::State& state)
{
    KeyboardModel m;
    prepare(m, false);
    m.ShowNextKey(QStringLiteral("A"), 1);
    QImage img(keyboard::PanelRect(false).size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        PaintKeyboard(p, m);
    }
}
BENCHMARK(BM_KeyboardFullPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
