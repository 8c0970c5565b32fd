#pragma once
// Frame times over the last frames, for the debug overlay. Fed by the loop's own clock.
#include <cstddef>
#include <vector>

namespace hl::gfx {

class FrameStats {
public:
    explicit FrameStats(size_t window = 120);
    // Negative or non-finite durations are ignored.
    void AddFrame(double seconds);

    size_t Count() const { return count_; }
    double LastMs() const { return last_ * 1000.0; }
    double AverageMs() const;
    double MaxMs() const;
    double Fps() const;

private:
    std::vector<double> samples_;
    size_t next_ = 0, count_ = 0;
    double last_ = 0;
};

}  // namespace hl::gfx
