/*
 * Brings aim angles into a comparable range and clamps them, allowing for an angle that went round
 * a full turn.
 */
#include "combat/camera/AimMath.h"

namespace hl {

// Takes off one turn at most: 350 gives -10, but 725 gives 365.
float NormalizeAngle(float a) {
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

Vector3 NormalizeAngles(const Vector3& v) { return {NormalizeAngle(v.x), NormalizeAngle(v.y), NormalizeAngle(v.z)}; }

float LimitValue(float v, float up, float down, float origin) {
    constexpr float kSlack = 0.5f;
    const auto within = [&](float x) { return x >= down - kSlack && x <= up + kSlack; };
    if (v > up) {
        if (v > origin + 180.0f) {
            // With origin 0 and limits -30 to 30, v = 350 becomes -10 and is kept; 200 becomes
            // -160, lies outside and returns up.
            const float w = v - 360.0f;
            return within(w) ? w : up;
        }
        return up;
    }
    if (v < down) {
        if (v < origin - 180.0f) {
            const float w = v + 360.0f;
            return within(w) ? w : down;
        }
        return down;
    }
    return v;
}

}  // namespace hl
