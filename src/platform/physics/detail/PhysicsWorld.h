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
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Geometry.h"

namespace hl::physics_detail {

inline constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

class PhysicsWorld;

// A collider's collision object, owned by the collider. It watches the collider's transform, so
// only colliders that moved are synced.
struct Body final : TransformWatcher {
    Collider* owner = nullptr;
    PhysicsWorld* world = nullptr;     // while registered
    const Transform* watched = nullptr;

    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    ShapePose pose;          // in the world, as of the last sync
    Matrix4x4 matrix;        // the world matrix the pose was last built from
    std::uint64_t order = 0;  // registration number: stable order for equal results
    std::uint64_t stamp = 0;  // the world's change count at the last change of the pose
    std::size_t slot = 0;     // index in the world's collider list
    bool registered = false;
    bool queued = false;      // in the world's list of moved colliders
    bool dirty = true;        // the pose is rebuilt at the next sync even if the matrix is the same
    bool shapeDirty = true;   // dimensions changed: the Bullet shape is rebuilt

    void TransformMoved() override;
    void TransformGone() override { watched = nullptr; }
};

// What the fixed step keeps of a Rigidbody: the collider standing for it, and the state it fell
// asleep in. A body asleep is one whose last step left it exactly as it was (position, rotation,
// velocity), with nothing near it changed since: stepping it again would give the same again.
struct Motion {
    Ref<Collider> hull;
    std::uint64_t hullMembership = 0;  // the world's membership count the hull was found at

    bool asleep = false;
    std::uint64_t neighbours = 0;  // signature of what lay within its reach
    std::uint64_t rules = 0;       // the world's count of rule changes (gravity, ignored layers)
    float dt = 0;
    Vector3 velocity;
    Vector3 gravity;
    float drag = 0;
    bool useGravity = true;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contacts;  // what its last step touched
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
    void touch(Body& b) {
        b.dirty = true;
        queue(b);
    }
    void queue(Body& b) {
        if (b.queued) return;
        b.queued = true;
        moved_.push_back(&b);
    }
    // A collider turned trigger or solid.
    void triggerChanged(Collider& c);
    // Drops the collider and ends its trigger pairs; with notify the other side of each pair
    // hears OnTriggerExit (not at teardown, when no hook may run).
    void remove(Collider& c, bool notify);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // Poses of the colliders that moved since the last sync.
    void syncMoved();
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
    void setGravity(const Vector3& g);
    const Vector3& gravity() const { return gravity_; }
    // Bodies asleep now (for tests and benchmarks).
    int sleepingBodies() const;
    // Off: every body is stepped every time (to show that sleeping changes nothing).
    void setSleeping(bool on) { sleeping_ = on; }
    bool ignored(int a, int b) const;
    std::uint32_t collisionMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer)]; }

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

    void syncOne(Body& b);
    Collider* hullOf(Rigidbody& rb, Motion& m);
    std::uint64_t neighbourSignature(const Body& hull, const Vector3& velocity, float dt);
    bool stillAsleep(Rigidbody& rb, Motion& m, Collider* hull, float dt);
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

    std::vector<Collider*> colliders_;
    std::vector<Collider*> triggers_;  // the registered colliders that are triggers
    std::vector<Body*> moved_;         // colliders whose transform moved since the last sync
    std::vector<Ref<Rigidbody>> bodies_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t changes_ = 0;     // poses changed so far
    std::uint64_t membership_ = 1;  // colliders and bodies added, dropped or turned trigger so far
    std::uint64_t rules_ = 0;       // changes of gravity and ignored layers so far
    Vector3 gravity_ = kDefaultGravity;
    bool sleeping_ = true;
    std::map<PairKey, Pair> triggerPairs_;
    std::map<PairKey, Pair> contacts_;
    std::array<std::uint32_t, 32> layerMasks_;
    Engine::HookId hook_ = 0;
};

}  // namespace hl::physics_detail
