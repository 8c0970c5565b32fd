/*
 * Moves a value to a target over time, one Step per frame, with Start resetting all progress.
 */
#include "combat/camera/ZoomRoutine.h"

#include <algorithm>

namespace hl {

void ZoomRoutine::Start(float current, float target, float speed, float time, float low, float high, float delay) {
    m_active = true;
    m_target = target;
    m_speed = speed;
    m_time = time;
    m_low = std::min(low, high);
    m_high = std::max(low, high);
    m_delay = target < current ? delay : 0.0f;
    m_elapsed = 0;
}

float ZoomRoutine::Step(float current, float dt) {
    if (!m_active) return current;
    if (m_delay > 0.0f) {
        m_delay -= dt;
        return current;
    }
    m_elapsed += dt;
    // This test comes before the division below, so a zero time jumps to the target. Otherwise
    // speed -40 over 0.5 s moves -1.6 in a 0.02 s frame.
    if (m_time <= 0.0f || m_elapsed >= m_time) {
        m_active = false;
        return m_target;
    }
    return std::clamp(current + m_speed * dt / m_time, m_low, m_high);
}

}  // namespace hl
