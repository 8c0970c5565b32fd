#pragma once
// Seeded random numbers. One generator per run, so a battle with the same seed replays identically.
#include <cstdint>
#include <random>

namespace hl {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed), seed_(seed) {}

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Decimal in the closed range [min, max].
    float Range(float min, float max);
    // Decimal in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    void Reseed(uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    uint64_t seed() const { return seed_; }

    // The run's generator (seed 1 unless the run reseeds it).
    static Random& Global();

private:
    std::mt19937_64 engine_;
    uint64_t seed_;
};

}  // namespace hl
