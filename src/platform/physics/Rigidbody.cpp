/*
 * Holds a body's settings, speed and gathered acceleration, and signs it on and off with
 * PhysicsWorld as it is enabled and disabled. Nothing here moves the body: forces end up in
 * velocity_ or pendingAcceleration_, which the world's moveBody reads in the fixed step. The
 * setters with a range drop values outside it, while Deserialize throws on a mass not above 0 or a
 * negative drag.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/detail/FieldChecks.h"
#include "platform/scene/FieldReader.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace hl {
namespace {
using physics_detail::PhysicsWorld;

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::Rigidbody() : motion_(std::make_unique<physics_detail::Motion>()) {}

// The Exists check keeps a body destroyed after the world from bringing up a new one.
Rigidbody::~Rigidbody() {
    if (registered_ && PhysicsWorld::Exists()) PhysicsWorld::Instance().removeBody(*this);
}

void Rigidbody::SetMass(float m) {
    if (std::isfinite(m) && m > 0.0f) mass_ = m;
}

void Rigidbody::SetDrag(float d) {
    if (std::isfinite(d) && d >= 0.0f) drag_ = d;
}

void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    if (on) {
        // Speed and gathered force are cleared, so a body switched back later starts from rest.
        velocity_ = {};
        pendingAcceleration_ = {};
    }
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (finite(v) && !isKinematic_) velocity_ = v;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_ || !finite(force)) return;
    switch (mode) {
        // With mass 2, a Force of 10 adds 5 to the acceleration, which is 0.1 of speed in a 0.02
        // step; an Impulse of 10 adds 5 to the speed at once. The mass at the time of the call
        // counts.
        case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_ || !std::isfinite(force) || !std::isfinite(radius) || !finite(position)) return;
    // The body's centre and its nearest point: its colliders if it has any, else its origin.
    Vector3 center = transform().position();
    Vector3 nearest = center;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (c->attachedRigidbody() != this) continue;
        const Vector3 p = c->ClosestPoint(position);
        const float d = Vector3::Distance(p, position);
        if (d < best) {
            best = d;
            nearest = p;
            center = c->worldCenter();
        }
    }
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0.0f && distance > radius) return;
    // At radius 4 and distance 1 the falloff is 0.75, so a force of 100 pushes with 75.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = position - Vector3::up() * (std::isfinite(upwardsModifier) ? upwardsModifier : 0.0f);
    Vector3 dir = (center - from).Normalized();
    // With the source exactly at the centre there is no direction away from it, so the push goes
    // up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    float v = 0;
    if (r.Read("mass", v)) {
        // Written as a negated test so that NaN is refused too.
        if (!(v > 0.0f)) throw FieldError("field \"mass\" must be above 0");
        SetMass(v);
    }
    if (r.Read("drag", v)) SetDrag(physics_detail::NonNegativeField("drag", v));
    r.Read("useGravity", useGravity_);
    bool kinematic = false;
    if (r.Read("isKinematic", kinematic)) SetIsKinematic(kinematic);
}

void Rigidbody::OnEnable() { PhysicsWorld::Instance().addBody(*this); }

void Rigidbody::OnDisable() {
    // A world that is gone has cleared registered_, so this does not ask for a new one.
    if (registered_) PhysicsWorld::Instance().removeBody(*this);
}

}  // namespace hl
