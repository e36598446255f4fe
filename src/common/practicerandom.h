#pragma once
// A window's random generator and the whole-number draw on it.

#include <cstdint>
#include <random>

// Seeded once (from the clock in the program, with a fixed seed in tests); gives
// single-precision numbers in [0, 1).
class PracticeRandom {
public:
    explicit PracticeRandom(std::uint32_t seed) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    float Next();

private:
    std::mt19937 gen_;
};

// floor((high - low + 1) * r + low) for the next r of the generator: low to high inclusive.
int RandomBetween(PracticeRandom& rng, int low, int high);
