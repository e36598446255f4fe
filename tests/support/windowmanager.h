#pragma once
// Dialogs under a real window manager on X: the window manager's view of a window (its state, its
// owner, its place on the screen), asked with xprop and xwininfo, and the user's minimise and
// taskbar click, sent with xdotool. The tests that use it run on an X server of their own
// (tests/tutor/dialogs_openbox.sh, xvfb_gtest.sh); the offscreen runs leave them out.

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/testutil.h"

namespace wmtest {

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(testutil::HangLimitMs))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

inline QString hex(WId id)
{
    return QStringLiteral("0x") + QString::number(quint64(id), 16);
}

// True on X with a window manager running (it names its check window on the root window).
inline bool UnderWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
               .contains(QStringLiteral("window id"));
}

// The ICCCM state the window manager gives the window: "Normal", "Iconic" or "" (not managed).
inline QString State(const QWidget* w)
{
    static const QRegularExpression state(QStringLiteral("window state: (\\w+)"));
    return state
        .match(run(QStringLiteral("xprop"), {QStringLiteral("-id"), hex(w->winId()), QStringLiteral("WM_STATE")}))
        .captured(1);
}

// The window named by WM_TRANSIENT_FOR, 0 without one.
inline quint64 Owner(const QWidget* w)
{
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), hex(w->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
    return id.match(out).captured(1).toULongLong(nullptr, 16);
}

// The window's top-left corner on the screen, as the X server has it.
inline QPoint ScreenPlace(const QWidget* w)
{
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex(w->winId())});
    static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
    static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
    return {x.match(out).captured(1).toInt(), y.match(out).captured(1).toInt()};
}

// What the title bar's minimise does.
inline void Minimise(const QWidget* w)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(quint64(w->winId()))});
}

// What a click on the window's taskbar entry does: asks the window manager to activate it.
inline void Activate(const QWidget* w)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(quint64(w->winId()))});
}

// Polls until done() holds, events running meanwhile; false at the hang limit.
inline bool WaitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(testutil::HangLimitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(25);
    }
    return true;
}

// The dialog, shown over main: owned by main for the window manager; minimised on its own it
// goes, and a click on the main window's taskbar entry brings it back where it was.
inline void ExpectComesBackWithItsMainWindow(QWidget* dialog, QWidget* main, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(WaitFor([&] { return State(dialog) == QLatin1String("Normal"); })) << "not mapped";
    EXPECT_EQ(Owner(dialog), quint64(main->winId()));
    const QPoint place = ScreenPlace(dialog);
    Minimise(dialog);
    ASSERT_TRUE(WaitFor([&] { return State(dialog) == QLatin1String("Iconic"); })) << "not minimised";
    Activate(main);
    ASSERT_TRUE(WaitFor([&] { return State(dialog) == QLatin1String("Normal"); })) << "not back";
    EXPECT_TRUE(WaitFor([&] { return ScreenPlace(dialog) == place; }))
        << "back at " << ScreenPlace(dialog).x() << "," << ScreenPlace(dialog).y() << " instead of " << place.x() << ","
        << place.y();
    EXPECT_EQ(State(main), QLatin1String("Normal"));
}

}  // namespace wmtest
