#pragma once
// Scene queries against the colliders of active objects, by layer mask (layer L is bit L), and
// the settings of the collision step that runs in every fixed step (bodies, triggers).
// Queries see every transform as it is at the moment of the call.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace hl {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Vector3 point;
    Vector3 normal;  // unit, out of the struck surface
    float distance = 0;  // along the query: ray length, or how far the sphere's centre travelled
};

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // The reach of a query asked for without a limit.
    static constexpr float kMaxDistance = 10000.0f;

    // The nearest collider the ray enters within maxDistance. A collider that contains the
    // origin is not hit. Triggers only when queryTriggers. A zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kMaxDistance,
                                             std::uint32_t layerMask = kAllLayers, bool queryTriggers = false);
    // Every collider the ray enters, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxDistance,
                                              std::uint32_t layerMask = kAllLayers, bool queryTriggers = false);
    // A sphere swept from origin along direction: the first collider it touches. Colliders it
    // overlaps at the start are passed over. A zero distance tests the start only and so hits
    // nothing.
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = kMaxDistance,
                                                std::uint32_t layerMask = kAllLayers, bool queryTriggers = false);
    // Every collider touching the sphere, nearest first. point is the collider's point nearest to
    // the centre (the centre itself when inside), normal points from there to the centre (zero
    // when inside), distance is from the centre to point.
    static std::vector<RaycastHit> OverlapSphere(const Vector3& center, float radius,
                                                 std::uint32_t layerMask = kAllLayers, bool queryTriggers = false);

    // Which layers meet in triggers and body moves (queries use their own mask).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Acceleration of every Rigidbody that uses gravity.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // Brings every collider in line with its transform now (queries and steps do this themselves).
    static void SyncTransforms();
};

// Makes the physics components known to scene and prefab files: "BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody".
void RegisterPhysicsComponents();

}  // namespace hl
