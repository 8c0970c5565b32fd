#pragma once
// What the screen flashes when shots land: the player hurt (and from where), the player's shot
// striking an enemy or killing it. Noted by the damage code at game time, read by the screen; a
// mark fades over its own span of game time, so a paused battle keeps it.
#include <optional>

#include "platform/Math.h"
#include "platform/Vector3.h"

namespace hl {

class HitFeedback {
public:
    static constexpr double kHurtSeconds = 1.2;
    static constexpr double kHitMarkerSeconds = 0.25;
    static constexpr double kKillMarkerSeconds = 0.6;

    // The running battle's marks.
    static HitFeedback& Battle();

    // The player lost hit points at `now`; `from` is where the shooter stood, when known.
    void NoteHurt(double now, std::optional<Vector3> from);
    // The player's shot struck an enemy at `now`; `kill` when it took the last hit points.
    void NoteHit(double now, bool kill);
    void Clear() { *this = HitFeedback{}; }

    struct Hurt {
        float strength = 0;  // 1 at the hit, fading to 0
        // The shooter's bearing seen by the eye: 0 ahead, positive to the right, in radians
        // (-pi..pi); none when the shot came from nowhere known.
        std::optional<float> bearing;
    };
    std::optional<Hurt> HurtAt(double now, const Vector3& eye, const Quaternion& eyeRotation) const;
    // 1 at the mark, fading to 0; 0 once faded or before it was made (a restarted clock).
    float HitMarkerAt(double now) const { return Fade(now, hitAt_, kHitMarkerSeconds); }
    float KillMarkerAt(double now) const { return Fade(now, killAt_, kKillMarkerSeconds); }

private:
    static float Fade(double now, std::optional<double> at, double span);
    std::optional<double> hurtAt_, hitAt_, killAt_;
    std::optional<Vector3> hurtFrom_;
};

}  // namespace hl
