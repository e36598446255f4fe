// One keystroke in the main window: the key event through the typing box, the judge and the
// window's updates, until the parts of the window that changed have been repainted.

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "common/waits.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/typingbox.h"
#include "platform/freememory.h"

namespace {

// Counts the paint events of the windows' widgets.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(o, e);
    }
};

// A sentence a little longer than the longest line of the shipped lessons. It starts again, out
// of the timing, just before its end (which waits on purpose), so every run types the same
// stretch of line whatever its number of keys.
QString longSentence()
{
    return QStringLiteral(
        "la gatta dorme sul divano e il cane gioca in giardino, "
        "mentre la nonna legge il giornale sulla sedia.");
}

void BM_KeystrokeToRepaintedWindow(benchmark::State& state)
{
    // The memory settings of the running tutor.
    ReturnLargeBlocksWhenFreed();
    QTemporaryDir home;
    qputenv("TASTIVIA_HOME", home.path().toUtf8());
    modClavo.reset();
    SetProgramClosing(false);
    const auto savedEnd = frmClavo::EndProgram();
    frmClavo::EndProgram() = [] {};
    // No start-up dialogs (nor the intro) in front of the keys.
    const auto savedDialogs = frmClavo::DialogStandIn();
    frmClavo::DialogStandIn() = [](int, QWidget*) {};
    {
        frmClavo w;
        w.Form_Load();
        modClavo.SoundOn = false;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w.txtInput, &enter);
        const QString text = longSentence();
        auto restart = [&] {
            modClavo.PracticeText = text;
            w.judge.startSentence();
            w.txtInput->setTypedText(QString());
        };
        restart();
        QApplication::processEvents();
        PaintCounter counter;
        w.txtInput->installEventFilter(&counter);

        for (auto _ : state) {
            if (w.judge.CharPosition >= text.size() - 2) {
                state.PauseTiming();
                restart();
                state.ResumeTiming();
            }
            const QString c = w.judge.ExpectedChar;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
            QApplication::sendEvent(w.txtInput, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
            QApplication::sendEvent(w.txtInput, &release);
            // The updates the key asked for are painted.
            QApplication::processEvents();
        }
        w.txtInput->removeEventFilter(&counter);
        // Each key repaints the box that shows it.
        state.counters["box_paints_per_key"] =
            benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
        if (modClavo.TotalErrors != 0)
            state.SkipWithError("a right key was judged wrong");
        w.Form_Unload();
    }
    frmClavo::EndProgram() = savedEnd;
    frmClavo::DialogStandIn() = savedDialogs;
    SetProgramClosing(false);
    qunsetenv("TASTIVIA_HOME");
}

}  // namespace

BENCHMARK(BM_KeystrokeToRepaintedWindow)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
