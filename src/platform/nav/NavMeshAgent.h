#pragma once
// Walks its object over the NavMesh toward a destination, steering around the other agents, in
// game time (the engine's Update phase; nothing moves at time scale 0). A new destination is
// planned during the next frame: until then pathPending is true and remainingDistance unknown.
// Moving the object by hand puts the agent at the nearest surface point there.
#include <cstdint>
#include <limits>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/nav/NavMesh.h"

namespace hl {

namespace nav_detail {
class NavWorld;
}

class NavMeshAgent final : public Component {
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    // Plans a walk to the surface point nearest to target. False, with PathInvalid, when the agent
    // is not on a surface or no surface lies near the target.
    bool SetDestination(const Vector3& target);
    // Where the agent is heading (the surface point taken for the target).
    Vector3 destination() const { return destination_; }
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    // PathComplete until a destination has been planned.
    NavMeshPathStatus pathStatus() const { return status_; }
    // Along the path to its end; kUnknownDistance while pending or after an invalid request,
    // 0 without a path.
    float remainingDistance() const;

    // A stopped agent halts at once and keeps its path; Resume walks on.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }

    // Puts the agent at the surface point nearest to position (within a couple of units),
    // dropping its path. False, and nothing changes, when there is none.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    Vector3 velocity() const;
    // Where the walk has taken the agent (its object's position, base offset included).
    Vector3 nextPosition() const;

    float speed() const { return speed_; }
    void SetSpeed(float v);
    // Degrees per second the object turns to face where it walks.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float v);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float v);
    float radius() const { return radius_; }
    void SetRadius(float v);
    float height() const { return height_; }
    void SetHeight(float v);
    // The walk ends this far from the destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v);
    // Height of the object's origin above the surface.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float v);
    // Off: the agent moves its object but leaves its rotation alone.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // Fields: "speed", "angularSpeed", "acceleration", "radius", "height", "stoppingDistance",
    // "baseOffset", "updateRotation". A bad value throws FieldError.
    void Deserialize(const nlohmann::json& fields) override;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

private:
    friend class nav_detail::NavWorld;
    void setParam(float& member, float v);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stoppingDistance_ = 0.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;

    int index_ = -1;  // in the crowd; -1 when not on a surface
    bool registered_ = false;
    bool hasPath_ = false;
    bool pending_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool finalApproach_ = false;  // close to the end: no avoidance
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
    Vector3 requested_;    // as asked, kept for a rebuild
    Vector3 destination_;  // on the surface
    Vector3 written_;      // where the agent last put its object
    Vector3 end_;          // where the last walk ended
    mutable float remainingCache_ = 0;
    mutable std::uint64_t remainingTick_ = 0;
};

}  // namespace hl
