#include "platform/Random.h"

#include "platform/ProcessState.h"

namespace hl {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Plain modulo reduction of a 64-bit draw: the bias is negligible and, unlike
    // std::uniform_int_distribution, the sequence is the same on every standard library.
    const uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - int64_t(min));
    return static_cast<int>(int64_t(min) + static_cast<int64_t>(engine_() % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits over [0, 2^24 - 1] maps onto the closed unit interval.
    const double u = static_cast<double>(engine_() >> 40) / double((1ull << 24) - 1);
    return static_cast<float>(min + (max - min) * u);
}

Random& Random::Global() { return ProcessSingleton<Random>::Instance(); }

}  // namespace hl
