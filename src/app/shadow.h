#pragma once
// The dialog veil's numbers: its opacity and the fade that ends it.

#include <array>

// Opacity 0 (transparent) to 255 (opaque) for percent 0 to 100: percent * 255 / 100 rounded
// half to even (50 gives 128). Percents outside 0-100 are clamped.
int TraspaAlpha(int percent);

// The veil's opacity while its dialog is open.
constexpr int ShadowPercent = 50;

// The fade after the dialog closes: opacity 160, 155, ..., 5, 0, one step every FadeStepMs.
constexpr int FadeStart = 160;
constexpr int FadeStepSize = 5;
constexpr int FadeStepCount = FadeStart / FadeStepSize + 1;
constexpr int FadeStepMs = 10;
// The pause between the veil's appearing and its dialog.
constexpr int ShadowPauseMs = 200;

std::array<int, FadeStepCount> FadeOutSchedule();
