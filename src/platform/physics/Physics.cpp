/*
 * Forwards scene queries and collision settings to the one shared PhysicsWorld. Queries, getters
 * and SyncTransforms ask Exists first and give an empty or default result when there is no world,
 * while the two setters go straight to Instance because their value needs a world to live in.
 * RegisterPhysicsComponents stands apart: it ties component names to types and touches no world.
 */
#include "platform/physics/Physics.h"

#include "platform/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace hl {
namespace {
using physics_detail::PhysicsWorld;
}  // namespace

// Without a world there is no collider to hit: queries then leave it uncreated.

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask, bool queryTriggers) {
    if (!PhysicsWorld::Exists()) return std::nullopt;
    return PhysicsWorld::Instance().raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool queryTriggers) {
    if (!PhysicsWorld::Exists()) return {};
    return PhysicsWorld::Instance().raycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, std::uint32_t layerMask, bool queryTriggers) {
    if (!PhysicsWorld::Exists()) return std::nullopt;
    return PhysicsWorld::Instance().sphereCast(origin, radius, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                               bool queryTriggers) {
    if (!PhysicsWorld::Exists()) return {};
    return PhysicsWorld::Instance().overlapSphere(center, radius, layerMask, queryTriggers);
}

// Layers outside 0 to 31 are dropped by the world. The rule is stored for both layers, so the
// order of the two does not matter.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Instance().setIgnore(layerA, layerB, ignore);
}

// False without a world matches a new one, whose masks start with all layers meeting.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Exists() && PhysicsWorld::Instance().ignored(layerA, layerB);
}

Vector3 Physics::gravity() { return PhysicsWorld::Exists() ? PhysicsWorld::Instance().gravity() : physics_detail::kDefaultGravity; }

void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Instance().setGravity(g); }

// Without a world no collider is registered, so there is nothing to bring in line.
void Physics::SyncTransforms() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Instance().syncMoved();
}

void RegisterPhysicsComponents() {
    // The strings are the names used in scene and prefab data, so changing one breaks entries that
    // use it.
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
}

}  // namespace hl
