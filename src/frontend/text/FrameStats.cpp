/*
 * Holds the latest frame times in a ring buffer and derives average, maximum and rate from the
 * filled part.
 */
#include "frontend/text/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace hl::gfx {

// At least one slot, since AddFrame takes a remainder by the buffer size.
FrameStats::FrameStats(size_t window) : samples_(std::max<size_t>(window, 1), 0.0) {}

void FrameStats::AddFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    last_ = seconds;
    samples_[next_] = seconds;
    next_ = (next_ + 1) % samples_.size();
    count_ = std::min(count_ + 1, samples_.size());
}

double FrameStats::AverageMs() const {
    if (count_ == 0) return 0;
    double sum = 0;
    // Slots fill from index 0, so the first count_ entries are valid even before the ring wraps.
    for (size_t i = 0; i < count_; ++i) sum += samples_[i];
    return sum / static_cast<double>(count_) * 1000.0;
}

double FrameStats::MaxMs() const {
    if (count_ == 0) return 0;
    return *std::max_element(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count_)) * 1000.0;
}

double FrameStats::Fps() const {
    const double avg = AverageMs();
    // An average of 20 ms gives 50 fps.
    return avg > 0 ? 1000.0 / avg : 0;
}

}  // namespace hl::gfx
