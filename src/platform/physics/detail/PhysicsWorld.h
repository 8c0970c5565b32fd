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

namespace hl::physics_detail {

inline constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// A collider's collision object, owned by the collider.
struct Body {
    Collider* owner = nullptr;
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    Matrix4x4 syncedMatrix;  // the world matrix the pose was last built from
    ColliderShape syncedShape;
    int syncedLayer = -1;
    std::uint64_t order = 0;  // registration number: stable order for equal results
    std::size_t slot = 0;     // index in the world's collider list
    bool registered = false;
    bool shapeDirty = true;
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
    // Drops the collider and ends its trigger pairs; with notify the other side of each pair
    // hears OnTriggerExit (not at teardown, when no hook may run).
    void remove(Collider& c, bool notify);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    void syncAll();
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
    static int layerOf(const Collider& c);

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    void syncOne(Body& b);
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
    std::vector<Ref<Rigidbody>> bodies_;
    std::uint64_t nextOrder_ = 1;
    std::map<PairKey, Pair> triggerPairs_;
    std::map<PairKey, Pair> contacts_;
    std::array<std::uint32_t, 32> layerMasks_;
    Engine::HookId hook_ = 0;
};

}  // namespace hl::physics_detail
