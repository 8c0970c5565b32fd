#pragma once
// A body that moves by its own velocity in the fixed step: gravity, drag, forces and impulses,
// stopped and slid along the solid colliders in its way (no rotation, no body-on-body response).
// Enough to push characters and their parts around; the game never steers with it.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hl {

namespace physics_detail {
class PhysicsWorld;
struct Motion;
}

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next step
    Acceleration,    // distance / time^2, spread over the next step, mass ignored
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, mass ignored
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    float mass() const { return mass_; }
    // Values at or below zero (or not finite) are ignored.
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    // A kinematic body is not moved by the step; forces on it are dropped.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);

    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position`, as if it sat upwardsModifier lower, falling off linearly to
    // nothing at `radius` (measured to the body's nearest collider point); radius 0 means no
    // fall-off. Nothing beyond the radius.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Fields: "mass", "drag", "useGravity", "isKinematic". A bad value throws FieldError.
    void Deserialize(const nlohmann::json& fields) override;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class physics_detail::PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool registered_ = false;
    Vector3 velocity_;
    Vector3 pendingAcceleration_;  // from Force and Acceleration, used up by the next step
    std::unique_ptr<physics_detail::Motion> motion_;
};

}  // namespace hl
