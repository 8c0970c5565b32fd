#pragma once
// A timed field-of-view change: when zooming in it first waits `delay`; then for `time` seconds
// it adds speed x dt / time each frame within [low, high], and ends on exactly the target.
namespace hl {

class ZoomRoutine {
public:
    void Start(float current, float target, float speed, float time, float low, float high, float delay);
    // The field of view after this frame; `current` while idle.
    float Step(float current, float dt);
    bool active() const { return m_active; }
    void Stop() { m_active = false; }

private:
    bool m_active = false;
    float m_target = 0, m_speed = 0, m_time = 0, m_low = 0, m_high = 0, m_delay = 0, m_elapsed = 0;
};

}  // namespace hl
