#pragma once
// Waits that keep the windows working.

#include <QtGlobal>
#include <functional>

constexpr int WAIT_TIMEOUT_RESULT = 258;

// Waits timeoutMs milliseconds while handling events (timers, input, painting); -1 waits until the
// program quits, other negative values return at once. Handles are not waited on here: callers
// pass none. Returns 258. Returns early when the program is quitting (see ProgramClosing).
int WaitWithMessages(int timeoutMs, const void* const* handles = nullptr, int handleCount = 0);

// Waits until `seconds` boundaries of the clock's whole seconds have passed (so between one
// second less than asked and the number asked); 0 or less makes one pass. With processEvents the
// windows keep working meanwhile, without it they do not respond until it ends.
void WaitSeconds(int seconds, bool processEvents);

// Called when a WaitSeconds that handles events begins, from inside it (tests close a window there).
std::function<void()>& WaitSecondsObserver();

// The clock time (milliseconds since the epoch) at which WaitSeconds started at startMs ends.
qint64 WaitSecondsEnd(qint64 startMs, int seconds);

// True once the program has begun to quit: a wait was ended by the application's exit, or
// SetProgramClosing was called. Code after a wait checks it together with its QPointer guards.
bool ProgramClosing();
void SetProgramClosing(bool closing);
