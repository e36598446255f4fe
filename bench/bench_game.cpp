// One fall tick of a full play area (18 letters) with a clock hand, until the window has
// repainted what changed.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "game/gui/frmplay.h"
#include "game/gui/playarea.h"

namespace {

void BM_FallTickToRepaintedPlayArea(benchmark::State& state)
{
    QTemporaryDir home;
    modClavo.reset();
    modClavo.AppFolder = home.path() + QLatin1Char('/');
    modClavo.LargeScreen = true;
    qint64 clock = 0;
    FrmPlay w(
        nullptr, [&clock] { return clock; }, 1);
    w.show();
    QApplication::processEvents();
    w.optDifficulty_Click(play::ModeDifficile);
    w.cmdStart_Click();
    while (auto d = w.session().WaitDeadline()) {
        clock = *d;
        w.WaitStep();
    }
    // The real timers stay off: the benchmark drives the ticks.
    w.timerLetters->stop();
    play::PlaySession& s = w.session();
    s.timerLettersEnabled = false;
    QApplication::processEvents();
    int seconds = 150;
    for (auto _ : state) {
        s.timerLettersEnabled = true;
        w.timerLetters_Timer();
        w.timerLetters->stop();
        w.picProgressRound->DrawClockHand(seconds, 2.4f);
        seconds = seconds > 0 ? seconds - 1 : 150;
        QApplication::processEvents();
        state.PauseTiming();
        // Keep all 18 letters falling.
        for (auto& l : s.Columns.lblLetter)
            if (l.Top > 400)
                l.Top = -50;
        state.ResumeTiming();
    }
    if (s.Columns.shownLetters() != play::ColumnCount)
        state.SkipWithError("letters left the play area");
}
BENCHMARK(BM_FallTickToRepaintedPlayArea)->Unit(benchmark::kMicrosecond);

}  // namespace
