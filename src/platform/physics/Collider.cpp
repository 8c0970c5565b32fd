/*
 * Turns a collider's local fields and its object's transform into world-space shapes, and tells
 * PhysicsWorld when either the shape or the trigger flag changes. Setters store local values and
 * mark the shared Body dirty; world sizes are computed on request, when worldShape() hands the
 * absolute world scale to the subclass's shapeFor(). OnEnable and OnDisable join and leave the
 * world, and calls into it from the setters depend on the body being registered. Deserialize reads
 * the common fields first, then lets the subclass read its own through readShape().
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/detail/FieldChecks.h"
#include "platform/scene/FieldReader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Geometry.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace hl {
namespace {
using physics_detail::PhysicsWorld;

float axisOf(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 absVector(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Maps NaN and infinity to 0 and drops the sign, so -2 becomes 2 and stored dimensions stay finite
// and non-negative.
float nonNegative(float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; }
}  // namespace

// The body exists from construction, so setters can mark it dirty before the collider is ever
// enabled.
Collider::Collider() : body_(std::make_unique<physics_detail::Body>()) { body_->owner = this; }

Collider::~Collider() {
    // At teardown the world may be gone already; it let go of this collider then.
    if (body_->registered && PhysicsWorld::Exists()) PhysicsWorld::Instance().remove(*this, false);
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::SetIsTrigger(bool on) {
    // Setting the same value again returns early, so the world hears only of real changes.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (body_->registered) PhysicsWorld::Instance().triggerChanged(*this);
}

void Collider::shapeChanged() {
    // Set even while unregistered, so a change made when disabled is still recorded on the body.
    body_->shapeDirty = true;
    if (body_->registered) PhysicsWorld::Instance().touch(*body_);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(true); }

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

Quaternion Collider::worldRotation() const { return transform().rotation(); }

ColliderShape Collider::worldShape() const { return shapeFor(absVector(transform().lossyScale())); }

OrientedBox Collider::worldBox() const {
    const ColliderShape s = worldShape();
    OrientedBox box{worldCenter(), {}, worldRotation()};
    switch (s.kind) {
        case ColliderShape::Kind::Box: box.halfExtents = s.halfExtents; break;
        case ColliderShape::Kind::Sphere: box.halfExtents = {s.radius, s.radius, s.radius}; break;
        case ColliderShape::Kind::Capsule: {
            // Starts from the cap radius on all axes, then lengthens the capsule's own axis:
            // radius 0.5 and halfHeight 0.5 along Y give half extents (0.5, 1, 0.5).
            Vector3 he{s.radius, s.radius, s.radius};
            (s.axis == 0 ? he.x : (s.axis == 1 ? he.y : he.z)) += s.halfHeight;
            box.halfExtents = he;
            break;
        }
    }
    return box;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
    const Quaternion rot = worldRotation();
    return physics_detail::ClosestPoint({worldShape(), worldCenter(), rot, Quaternion::Inverse(rot)}, p);
}

void Collider::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    Vector3 c;
    if (r.Read("center", c)) SetCenter(c);
    r.Read("isTrigger", isTrigger_);
    readShape(r);
}

void Collider::OnEnable() { PhysicsWorld::Instance().add(*this); }

void Collider::OnDisable() {
    if (body_->registered) PhysicsWorld::Instance().remove(*this, true);
}

// ---------------------------------------------------------------- shapes

void BoxCollider::SetSize(const Vector3& s) {
    size_ = {nonNegative(s.x), nonNegative(s.y), nonNegative(s.z)};
    shapeChanged();
}

ColliderShape BoxCollider::shapeFor(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Size is the full edge length, hence the half: an edge of 1 at scale 2 gives a half extent of
    // 1.
    s.halfExtents = Vector3::Scale(size_, absScale) * 0.5f;
    return s;
}

void BoxCollider::readShape(FieldReader& r) {
    Vector3 size;
    if (!r.Read("size", size)) return;
    // Stricter than SetSize: a negative size in data is an error here, not taken as its magnitude.
    if (size.x < 0 || size.y < 0 || size.z < 0) throw FieldError("field \"size\" must not be negative");
    SetSize(size);
}

void SphereCollider::SetRadius(float r) {
    radius_ = nonNegative(r);
    shapeChanged();
}

ColliderShape SphereCollider::shapeFor(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // A sphere stays round under uneven scale by using the largest axis: radius 0.5 at scale (1,
    // 3, 2) becomes 1.5.
    s.radius = radius_ * std::max({absScale.x, absScale.y, absScale.z});
    return s;
}

void SphereCollider::readShape(FieldReader& r) {
    float radius = 0;
    if (r.Read("radius", radius)) SetRadius(physics_detail::NonNegativeField("radius", radius));
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = nonNegative(r);
    shapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = nonNegative(h);
    shapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) return;
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shapeFor(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = direction_;
    // The radius takes the larger of the two scales across the axis, the length the one along it.
    const float across = direction_ == 0   ? std::max(absScale.y, absScale.z)
                         : direction_ == 1 ? std::max(absScale.x, absScale.z)
                                           : std::max(absScale.x, absScale.y);
    s.radius = radius_ * across;
    // Half the scaled length minus one cap. Height 2 and radius 0.5 at scale 1 give 0.5; at scale
    // (3, 1, 1) along Y the radius grows to 1.5, 1 - 1.5 is clamped to 0, and the capsule becomes
    // a sphere. Clamping here, not in the setters, lets radius and height be set in either order.
    s.halfHeight = std::max(0.0f, height_ * axisOf(absScale, direction_) * 0.5f - s.radius);
    return s;
}

void CapsuleCollider::readShape(FieldReader& r) {
    float v = 0;
    if (r.Read("radius", v)) SetRadius(physics_detail::NonNegativeField("radius", v));
    if (r.Read("height", v)) SetHeight(physics_detail::NonNegativeField("height", v));
    int axis = 0;
    if (r.Read("direction", axis)) {
        // Checked before the call because SetDirection would silently ignore a bad axis.
        if (axis < 0 || axis > 2) throw FieldError("field \"direction\" must be 0, 1 or 2");
        SetDirection(axis);
    }
}

}  // namespace hl
