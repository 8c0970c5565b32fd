#pragma once
// Exact queries on one collider shape placed in the world: nearest point, ray entry and the entry
// of a moving sphere. Directions are unit length; distances run along them.
#include <optional>

#include "platform/Math.h"
#include "platform/physics/Collider.h"

namespace hl::physics_detail {

struct ShapePose {
    ColliderShape shape;  // world dimensions
    Vector3 center;
    Quaternion rotation;
    Quaternion inverse;  // of rotation
};

struct ShapeHit {
    float distance = 0;
    Vector3 point;   // on the shape's surface
    Vector3 normal;  // unit, out of the surface
};

Vector3 ClosestPoint(const ShapePose& s, const Vector3& p);
// The ray's entry within maxDistance; none when the origin is inside.
std::optional<ShapeHit> RayEntry(const ShapePose& s, const Vector3& origin, const Vector3& dir, float maxDistance);
// Where a sphere of `radius` moving from origin first touches the shape; none when it touches at
// the start already.
std::optional<ShapeHit> SphereEntry(const ShapePose& s, const Vector3& origin, const Vector3& dir, float radius,
                                    float maxDistance);

}  // namespace hl::physics_detail
