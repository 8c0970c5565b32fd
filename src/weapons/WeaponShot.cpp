#include "weapons/WeaponShot.h"

#include <cmath>

#include "data/EventName.h"
#include "platform/Random.h"

namespace hl {

Quaternion WeaponSpreadRotation(const Quaternion& aim, float spread, Random& random) {
    // A weapon better than perfectly accurate has a negative spread; its width is what counts.
    const float s = std::fabs(spread);
    const Vector3 e = aim.eulerAngles();
    const float r1 = random.Range(-s, s);
    const float r2 = random.Range(-s, s);
    return Quaternion::Euler(e.x + r1, e.y + r2, e.z);
}

float CrossHairDistance() { return EventBus::Global().ask<ev::GETCROSSHAIRDISTANCE>().value_or(0.0f); }

}  // namespace hl
