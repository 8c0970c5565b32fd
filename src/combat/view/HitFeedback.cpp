/*
 * Stores the times of the latest hurt, hit and kill and works out their fading strengths only when
 * asked, from the caller's clock.
 */
#include "combat/view/HitFeedback.h"

#include <algorithm>
#include <cmath>

namespace hl {

HitFeedback& HitFeedback::Battle() {
    static HitFeedback marks;
    return marks;
}

void HitFeedback::NoteHurt(double now, std::optional<Vector3> from) {
    hurtAt_ = now;
    // Overwritten even when empty, so an unknown shooter doesn't inherit the previous one's
    // bearing.
    hurtFrom_ = from;
}

void HitFeedback::NoteHit(double now, bool kill) {
    hitAt_ = now;
    if (kill) killAt_ = now;
}

// Linear fade: an age of 0.3 s in a 1.2 s span gives 1 - 0.3 / 1.2 = 0.75.
float HitFeedback::Fade(double now, std::optional<double> at, double span) {
    if (!at || !(span > 0)) return 0;
    const double age = now - *at;
    if (age < 0 || age >= span) return 0;
    return static_cast<float>(1.0 - age / span);
}

std::optional<HitFeedback::Hurt> HitFeedback::HurtAt(double now, const Vector3& eye,
                                                     const Quaternion& eyeRotation) const {
    const float strength = Fade(now, hurtAt_, kHurtSeconds);
    if (!(strength > 0)) return std::nullopt;
    Hurt hurt{strength, std::nullopt};
    if (!hurtFrom_) return hurt;
    // The shooter in the eye's own frame, flattened onto the ground plane: above or below
    // does not turn the mark.
    const Vector3 local = Quaternion::Inverse(eyeRotation) * (*hurtFrom_ - eye);
    // A shooter straight above or below has no flat direction, so the bearing stays empty.
    if (local.x * local.x + local.z * local.z > 1e-8f) hurt.bearing = std::atan2(local.x, local.z);
    return hurt;
}

}  // namespace hl
