#pragma once
// Window opacity and fades. Translucency needs layered windows (a compositing window system):
// without them a fade does nothing and the window stays opaque.

class QWidget;

// The alpha (0-255) of an opacity percent: percent * 255 / 100, a half rounded to even (50 -> 128).
int AlphaOfPercent(int percent);

// Sets the window's opacity to alpha / 255 (clamped to 0-255).
void SetWindowAlpha(QWidget* window, int alpha);
void SetWindowOpacityPercent(QWidget* window, int percent);

// Steps the window's alpha from `from` down to `to` by `step`, waiting pauseMs with the events
// handled (WaitWithMessages) after each step. Does nothing when layered is false. Returns false
// when the window was destroyed during the fade.
bool FadeWindow(QWidget* window, bool layered, int from, int to, int step, int pauseMs);

// Fades a closing window out: alpha 250 down to 50 in 41 steps of 10 ms with the events
// handled, where layered windows are available; otherwise nothing (the caller hides it at once).
// Returns false when the window was destroyed during the fade.
bool FadeOutWindow(QWidget* window, bool layered);
