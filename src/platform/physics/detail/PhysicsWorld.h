#pragma once
// The Bullet side of the physics components. Only the physics and navigation sources include
// this; game code sees Physics.h, Collider.h and Rigidbody.h.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Geometry.h"

namespace hl::physics_detail {

inline constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// A collider's collision object, owned by the collider.
struct Body {
    Collider* owner = nullptr;

    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    ShapePose pose;          // in the world, as of the last sync
    int syncedLayer = -1;
    std::uint64_t order = 0;  // registration number: stable order for equal results
    std::size_t slot = 0;     // index in the world's collider and sync lists
    bool registered = false;
    bool shapeDirty = true;   // dimensions changed: the Bullet shape is rebuilt
};

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    static bool Exists();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider& c);
    // The collider's dimensions changed: its next sync rebuilds it.
    void touch(Body& b) { sync_[b.slot].dirty = true; }
    // Drops the collider and ends its trigger pairs; with notify the other side of each pair
    // hears OnTriggerExit (not at teardown, when no hook may run).
    void remove(Collider& c, bool notify);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // Poses of every collider; with layers also the Bullet filter groups (the fixed step's
    // business: queries read each candidate's layer as it is).
    void syncAll(bool layers);
    // The fixed step: bodies move, then triggers are computed.
    void step(float dt);

    std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                      std::uint32_t mask, bool triggers);
    std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                       std::uint32_t mask, bool triggers);
    std::optional<RaycastHit> sphereCast(const Vector3& origin, float radius, const Vector3& dir,
                                         float maxDistance, std::uint32_t mask, bool triggers);
    std::vector<RaycastHit> overlapSphere(const Vector3& center, float radius, std::uint32_t mask, bool triggers);

    void setIgnore(int a, int b, bool ignore);
    bool ignored(int a, int b) const;
    std::uint32_t collisionMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer)]; }

    Vector3 gravity = kDefaultGravity;

    // A collider that queries and triggers may see now.
    static bool usable(const Collider& c);
    static bool acceptQuery(const Body& b, std::uint32_t mask, bool triggers);
    static int layerOf(const Collider& c);

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    void syncOne(Body& b, bool layer);
    // Ray (radius 0) or sphere cast: the nearest hit, or all nearest first.
    std::vector<RaycastHit> cast(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                                 std::uint32_t mask, bool triggers, bool all);
    void rebuildShape(Body& b);
    void moveBody(Rigidbody& rb, float dt, std::map<PairKey, Pair>& touching);
    void updateTriggers();
    static void deliver(Collider& self, Collider& other, void (Component::*hook)(Component&));

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btNullPairCache pairCache_;
    btDbvtBroadphase broadphase_{&pairCache_};
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};

    // Kept apart from the bodies, packed, so the per-query check of every transform stays cheap.
    struct SyncEntry {
        const Transform* transform;
        Body* body;
        Matrix4x4 matrix;  // the world matrix the pose was last built from
        bool dirty;
    };
    std::vector<Collider*> colliders_;
    std::vector<SyncEntry> sync_;  // same order as colliders_
    std::vector<Ref<Rigidbody>> bodies_;
    std::uint64_t nextOrder_ = 1;
    std::map<PairKey, Pair> triggerPairs_;
    std::map<PairKey, Pair> contacts_;
    std::array<std::uint32_t, 32> layerMasks_;
    Engine::HookId hook_ = 0;
};

}  // namespace hl::physics_detail
