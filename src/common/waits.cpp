/*
 * Waits either run a nested Qt event loop, which lets windows handle events, or put the thread to
 * sleep. WaitSeconds computes an end time and reaches it through repeated waits of one of these
 * kinds. Both waits heed the flag closing: a nested loop that ends before its timer sets it, and
 * while it is set, waits that handle events return early.
 */
#include "common/waits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
bool closing = false;
}  // namespace

bool ProgramClosing()
{
    return closing;
}

void SetProgramClosing(bool value)
{
    closing = value;
}

int WaitWithMessages(int timeoutMs, const void* const*, int)
{
    if (timeoutMs < -1)
        return WAIT_TIMEOUT_RESULT;
    if (!QCoreApplication::instance()) {
        if (timeoutMs > 0)
            QThread::msleep(static_cast<unsigned long>(timeoutMs));
        return WAIT_TIMEOUT_RESULT;
    }
    if (closing) {
        // No new nested loop once the program quits; just let pending work run.
        QCoreApplication::processEvents();
        return WAIT_TIMEOUT_RESULT;
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // With -1 the timer never starts, so only a quit ends the loop; with 0 it fires as soon as the
    // loop runs.
    if (timeoutMs >= 0)
        timer.start(timeoutMs);
    loop.exec();
    if (!timedOut)
        closing = true;  // only the application's exit ends the loop early
    return WAIT_TIMEOUT_RESULT;
}

std::function<void()>& WaitSecondsObserver()
{
    static std::function<void()> observer;
    return observer;
}

qint64 WaitSecondsEnd(qint64 startMs, int seconds)
{
    // Rounds down for times before the epoch too, where plain division would round towards zero:
    // -1 gives -(1000 / 1000) = -1, not 0.
    const qint64 startSecond = startMs >= 0 ? startMs / 1000 : -((-startMs + 999) / 1000);
    // A start at 10900 with 2 seconds ends at (10 + 2) * 1000 = 12000, a wait of 1100 ms.
    return (startSecond + seconds) * 1000;
}

void WaitSeconds(int seconds, bool processEvents)
{
    const qint64 end = WaitSecondsEnd(QDateTime::currentMSecsSinceEpoch(), seconds);
    // Bounds the wait if the clock is set back meanwhile.
    const QDeadlineTimer limit(qint64(qMax(seconds, 0)) * 1000, Qt::PreciseTimer);
    if (processEvents && WaitSecondsObserver())
        WaitSecondsObserver()();
    for (;;) {
        if (processEvents && QCoreApplication::instance())
            QCoreApplication::processEvents();
        const qint64 left = qMin(end - QDateTime::currentMSecsSinceEpoch(), limit.remainingTime());
        // Tested after the events are handled, so 0 seconds still gives them one pass.
        if (left <= 0 || (processEvents && closing))
            return;
        // The cap keeps the cast within int; the loop waits again for whatever is left.
        if (processEvents)
            WaitWithMessages(static_cast<int>(qMin<qint64>(left, 1 << 30)));
        else
            QThread::msleep(static_cast<unsigned long>(left));
    }
}
