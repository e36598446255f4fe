#include "app/shadow.h"

#include <algorithm>

int TraspaAlpha(int percent)
{
    const int product = std::clamp(percent, 0, 100) * 255;
    const int whole = product / 100;
    const int rest = product % 100;
    // Half to even.
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

std::array<int, FadeStepCount> FadeOutSchedule()
{
    std::array<int, FadeStepCount> steps{};
    for (int i = 0; i < FadeStepCount; ++i)
        steps[std::size_t(i)] = FadeStart - i * FadeStepSize;
    return steps;
}
