/*
 * The agent's side of walking: it holds the settings and flags, while NavWorld does the planning
 * and moving. OnEnable and OnDisable add the agent to that world and remove it. Most calls depend
 * on registered_, which this code only reads: when it is set they go to NavWorld, otherwise they
 * fall back to a local answer.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/physics/detail/FieldChecks.h"
#include "platform/scene/FieldReader.h"

namespace hl {
namespace {
using nav_detail::NavWorld;

bool usable(float v) { return std::isfinite(v) && v >= 0.0f; }
}  // namespace

// The world may be destroyed before the agent, so it is asked for only while it exists.
NavMeshAgent::~NavMeshAgent() {
    if (registered_ && NavWorld::Exists()) NavWorld::Instance().remove(*this);
}

void NavMeshAgent::OnEnable() { NavWorld::Instance().add(*this); }

void NavMeshAgent::OnDisable() {
    if (registered_) NavWorld::Instance().remove(*this);
    // A disabled agent forgets its walk, as it would off the surface.
    hasPath_ = pending_ = arrived_ = false;
    // Back to the value pathStatus has before anything is planned. stopped_ is not reset here.
    status_ = NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!registered_) {
        status_ = NavMeshPathStatus::PathInvalid;
        LogSystem::Logger::Error(nav_detail::kNotPlaced);
        return false;
    }
    return NavWorld::Instance().requestMove(*this, target);
}

// An unregistered agent has no walk in the world to reset, so only its own flags are cleared.
void NavMeshAgent::ResetPath() {
    if (registered_)
        NavWorld::Instance().resetMove(*this);
    else
        hasPath_ = pending_ = arrived_ = false;
}

float NavMeshAgent::remainingDistance() const {
    if (!registered_) return 0.0f;
    return NavWorld::Instance().remaining(*this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Stored before the call, because setStopped is given just the agent and no value.
    stopped_ = stopped;
    if (registered_) NavWorld::Instance().setStopped(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) { return registered_ && NavWorld::Instance().warp(*this, position); }

bool NavMeshAgent::isOnNavMesh() const { return registered_ && NavWorld::Instance().onMesh(*this); }

// A stopped agent reports zero without asking the world.
Vector3 NavMeshAgent::velocity() const {
    if (!registered_ || stopped_) return {};
    return NavWorld::Instance().velocity(*this);
}

Vector3 NavMeshAgent::nextPosition() const {
    return registered_ ? NavWorld::Instance().position(*this) : transform().position();
}

// Shared by the setters for values that cannot be negative. A negative, infinite or NaN value is
// ignored silently and the old one stays; zero is accepted. The member is written first, since
// applyParams receives only the agent.
void NavMeshAgent::setParam(float& member, float v) {
    if (!usable(v)) return;
    member = v;
    if (registered_) NavWorld::Instance().applyParams(*this);
}

void NavMeshAgent::SetSpeed(float v) { setParam(speed_, v); }
void NavMeshAgent::SetAngularSpeed(float v) { setParam(angularSpeed_, v); }
void NavMeshAgent::SetAcceleration(float v) { setParam(acceleration_, v); }
void NavMeshAgent::SetRadius(float v) { setParam(radius_, v); }
void NavMeshAgent::SetHeight(float v) { setParam(height_, v); }
void NavMeshAgent::SetStoppingDistance(float v) { setParam(stoppingDistance_, v); }

// May be negative, to put the object's origin below the surface, so only finiteness is checked. It
// is stored without a call to applyParams.
void NavMeshAgent::SetBaseOffset(float v) {
    if (std::isfinite(v)) baseOffset_ = v;
}

void NavMeshAgent::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    // Pairs each field name with its setter, so values from a file also reach an agent that is
    // already registered.
    const std::pair<std::string_view, void (NavMeshAgent::*)(float)> distances[] = {
        {"speed", &NavMeshAgent::SetSpeed},       {"angularSpeed", &NavMeshAgent::SetAngularSpeed},
        {"acceleration", &NavMeshAgent::SetAcceleration}, {"radius", &NavMeshAgent::SetRadius},
        {"height", &NavMeshAgent::SetHeight},     {"stoppingDistance", &NavMeshAgent::SetStoppingDistance},
    };
    float v = 0;
    // NonNegativeField sees the value before the setter does, because setParam would drop a bad
    // one without a word. A field that Read does not find leaves its setting as it was.
    for (const auto& [name, set] : distances)
        if (r.Read(name, v)) (this->*set)(physics_detail::NonNegativeField(name, v));
    if (r.Read("baseOffset", v)) SetBaseOffset(v);
    r.Read("updateRotation", updateRotation_);
}

}  // namespace hl
