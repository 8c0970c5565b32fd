#pragma once
// Angle helpers of the aim camera.
#include "platform/Vector3.h"

namespace hl {

// Into [-180, 180]: above 180 take 360 off, then below -180 add 360.
float NormalizeAngle(float a);
Vector3 NormalizeAngles(const Vector3& v);

// Clamps an aim angle to [down, up], unwrapping it by 360 when it went round past origin +-180
// (kept when the unwrapped value lies within the limits with half a degree to spare).
float LimitValue(float v, float up, float down, float origin);

}  // namespace hl
