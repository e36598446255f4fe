#include "common/practicerandom.h"

#include <algorithm>
#include <cmath>

float PracticeRandom::Next()
{
    // 24 random bits scaled by 2^-24: exactly representable, never 1.
    return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f);
}

int RandomBetween(PracticeRandom& rng, int low, int high)
{
    if (high < low)
        return low;
    // In double precision, so that r just below 1 never rounds up to high + 1.
    const double r = rng.Next();
    const int v = static_cast<int>(std::floor(r * (double(high) - low + 1) + low));
    return std::clamp(v, low, high);
}
