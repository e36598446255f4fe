#pragma once
// The dialog veil's timing and opacities.

#include <array>

// The veil's opacity while its dialog is open, in percent.
constexpr int ShadowPercent = 50;
// The pause between the veil's appearing and its dialog.
constexpr int ShadowPauseMs = 200;

// The fade after the dialog has closed: alpha 160, 155, ..., 5, 0, one step every FadeStepMs.
constexpr int FadeStart = 160;
constexpr int FadeStepSize = 5;
constexpr int FadeStepCount = FadeStart / FadeStepSize + 1;
constexpr int FadeStepMs = 10;

std::array<int, FadeStepCount> FadeOutSchedule();
