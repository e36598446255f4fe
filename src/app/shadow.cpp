/*
 * Computes the fading alphas: index 0 gives 160, 1 gives 155, 32 gives 0.
 */
#include "app/shadow.h"

std::array<int, FadeStepCount> FadeOutSchedule()
{
    std::array<int, FadeStepCount> steps{};
    for (int i = 0; i < FadeStepCount; ++i)
        steps[std::size_t(i)] = FadeStart - i * FadeStepSize;
    return steps;
}
