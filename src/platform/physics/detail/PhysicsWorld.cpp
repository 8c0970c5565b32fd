/*
 * Keeps a Bullet collision world in line with the registered colliders and runs queries, body
 * moves and contact events on it. Bullet supplies the broadphase, sweeps and contact tests, while
 * query hits are worked out exactly from each Body's stored pose. Moved colliders wait in moved_
 * until syncMoved, which has to run before poses are read. A fixed step moves the bodies, syncs
 * again, reports triggers and then new contacts. Pairs are keyed by registration number, lower
 * first, which fixes the order of events. The counters membership_, rules_ and changes_ tell
 * cached hulls and sleeping bodies that what they saved no longer holds.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace hl::physics_detail {
namespace {

btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 toHl(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// add sets the user pointer before the object enters the Bullet world, so an object found there
// leads back to its Body.
Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Floor for box half extents and for radii, so a collider scaled to nothing still gives Bullet a
// shape with some volume.
constexpr float kMinDimension = 1e-4f;
constexpr float kSkin = 1e-3f;       // gap a moved body keeps from what stopped it
constexpr float kFriction = 0.5f;    // ground friction of moved bodies
constexpr int kMoveIterations = 3;

// Compares bytes, so a matrix holding NaN equals itself and is not synced over and over. 0 and -0
// differ, which costs no more than a needless sync.
bool sameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Bit for bit: a body asleep must be exactly what stepping it would give.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.axis == b.axis;
}

// A query's length: unbounded and over-long become kMaxDistance; NaN and negative nothing.
std::optional<float> queryLength(float maxDistance) {
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return std::nullopt;
    return std::min(maxDistance, Physics::kMaxDistance);
}

// The registration number settles equal distances, so the result does not hang on the order in
// which the broadphase visits boxes.
bool before(const RaycastHit& a, std::uint64_t orderA, const RaycastHit& b, std::uint64_t orderB) {
    return a.distance != b.distance ? a.distance < b.distance : orderA < orderB;
}

// Hits with their colliders' registration numbers, nearest first; ties in registration order.
using Numbered = std::vector<std::pair<RaycastHit, std::uint64_t>>;

std::vector<RaycastHit> nearestFirst(Numbered hits) {
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return before(a.first, a.second, b.first, b.second); });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(std::move(h.first));
    return out;
}

RaycastHit makeHit(Body& b, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.collider = Ref<Collider>(b.owner);
    h.gameObject = Ref<GameObject>(&b.owner->gameObject());
    h.point = point;
    // overlapSphere passes the plain offset from the surface point to the centre, which is not yet
    // of unit length.
    h.normal = normal.Normalized();
    h.distance = distance;
    return h;
}

// Every collider whose box the ray (or a box swept along it) passes.
struct BroadphaseRay : btBroadphaseRayCallback {
    std::vector<Body*> found;
    // Fills in what Bullet's box test reads: inverse direction, signs and length. The two points
    // must differ, since dir is normalised; cast returns early on a zero length or direction. A
    // ray straight down z gives inverses (large, large, -1) and signs (0, 0, 1).
    BroadphaseRay(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        // dir is a unit vector here, so this is the length of the segment: from 0 to 5 along an
        // axis gives 5.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return true;
    }
};

// A body's move: the first solid collider of another body or the scenery in its way.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Rigidbody* mover = nullptr;
    int moverLayer = 0;
    Vector3 motion;
    const PhysicsWorld* world = nullptr;

    Body* body = nullptr;
    // Share of the motion covered before the hit, from 0 to 1.
    float fraction = 1.0f;
    Vector3 point, normal;

    // Takes the place of Bullet's own filter. The last test leaves out the mover's own colliders,
    // the swept hull among them; scenery has no body and so differs from mover.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body& b = *bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!b.registered || b.owner->isTrigger() || !PhysicsWorld::usable(*b.owner)) return false;
        if (world->ignored(moverLayer, PhysicsWorld::layerOf(*b.owner))) return false;
        return b.owner->attachedRigidbody() != mover;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Body* b = bodyOf(r.m_hitCollisionObject);
        const float f = static_cast<float>(r.m_hitFraction);
        btVector3 n = r.m_hitNormalLocal;
        // Bullet may give the normal in the struck object's frame; the code after this needs it in
        // world space.
        if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
        const Vector3 nn = toHl(n).Normalized();
        // Overlapping at the start: held only when moving further in.
        if (f <= 1e-6f && Vector3::Dot(nn, motion) >= 0.0f) return m_closestHitFraction;
        // On equal fractions the collider registered first wins: with orders 3 and 7 both at 0.5,
        // 3 is kept whichever comes first.
        if (body && (f > fraction || (f == fraction && b->order > body->order))) return m_closestHitFraction;
        body = b;
        fraction = f;
        point = toHl(r.m_hitPointLocal);
        normal = nn;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<Body*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return true;
    }
};

// Gathers the colliders touching one trigger. Bullet calls addSingleResult per contact point, so a
// collider can come up several times and is entered in touching just once.
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    const Body* self = nullptr;
    const PhysicsWorld* world = nullptr;
    std::vector<Body*> touching;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body& b = *bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (&b == self || !b.registered || !PhysicsWorld::usable(*b.owner)) return false;
        if (&b.owner->gameObject() == &self->owner->gameObject()) return false;
        if (world->ignored(PhysicsWorld::layerOf(*self->owner), PhysicsWorld::layerOf(*b.owner))) return false;
        // Two colliders of one body never meet.
        const Rigidbody* ra = self->owner->attachedRigidbody();
        // Two colliders without a body are both null here, and that must not count as sharing one.
        return ra == nullptr || ra != b.owner->attachedRigidbody();
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart; those have a positive
        // distance and are no touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the other one is found by
        // comparing with self.
        const btCollisionObject* other =
            w0->getCollisionObject() == &self->object ? w1->getCollisionObject() : w0->getCollisionObject();
        Body* b = bodyOf(other);
        if (std::find(touching.begin(), touching.end(), b) == touching.end()) touching.push_back(b);
        return 0;
    }
};

}  // namespace

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Instance() { return ProcessSingleton<PhysicsWorld>::Instance(); }
bool PhysicsWorld::Exists() { return ProcessSingleton<PhysicsWorld>::Exists(); }

PhysicsWorld::PhysicsWorld() {
    layerMasks_.fill(Physics::kAllLayers);
    // Nobody asks the broadphase for pairs (the pair cache is a null one): a moved box must not
    // look for its overlaps at once.
    broadphase_.m_deferedcollide = true;
    // The hook captures this, so the destructor has to remove it before the world goes.
    hook_ = Engine::Instance().AddHook(Engine::Phase::FixedUpdate, [this] { step(Time::deltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
    // Colliders and bodies can outlive the world. Their links to it are cut here, so a later
    // transform move finds no world to queue in and a later removal finds nothing registered.
    for (Collider* c : colliders_) {
        Body& b = *c->body_;
        if (b.object.getBroadphaseHandle()) world_.removeCollisionObject(&b.object);
        if (b.watched) const_cast<Transform*>(b.watched)->RemoveWatcher(&b);
        b.watched = nullptr;
        b.registered = false;
        b.queued = false;
        b.world = nullptr;
    }
    for (const auto& r : bodies_)
        if (Rigidbody* rb = r.get()) rb->registered_ = false;
}

// ---------------------------------------------------------------- membership

bool PhysicsWorld::usable(const Collider& c) { return c.isActiveAndEnabled() && !c.IsDestroying(); }

// The mask has one bit per layer: layer 3 is accepted when the mask contains 8. layerOf stays
// within 0 to 31, so the shift is defined.
bool PhysicsWorld::acceptQuery(const Body& b, std::uint32_t mask, bool triggers) {
    if (!b.registered || (mask & (1u << layerOf(*b.owner))) == 0) return false;
    if (!triggers && b.owner->isTrigger()) return false;
    return usable(*b.owner);
}

// A layer outside 0 to 31 counts as layer 0, so callers can use the result as a bit or array
// index.
int PhysicsWorld::layerOf(const Collider& c) {
    const int l = c.gameObject().layer();
    return l >= 0 && l < 32 ? l : 0;
}

// Only queues the Body. The costly sync waits until a query or step needs it, so many moves in
// between are paid for once.
void Body::TransformMoved() {
    if (world) world->queue(*this);
}

void PhysicsWorld::add(Collider& c) {
    Body& b = *c.body_;
    if (b.registered) return;
    b.registered = true;
    b.world = this;
    // Numbers are not reused, so a collider that leaves and comes back forms new pairs and sorts
    // after those already present.
    b.order = nextOrder_++;
    // The index in colliders_, which lets remove find the entry without a search.
    b.slot = colliders_.size();
    // Both flags are set so that syncOne below builds the shape and places the object whatever the
    // Body held before; the collider can be hit as soon as add returns.
    b.shapeDirty = true;
    b.dirty = true;
    b.object.setUserPointer(&b);
    colliders_.push_back(&c);
    if (c.isTrigger()) triggers_.push_back(&c);
    ++membership_;
    Transform& t = c.transform();
    t.AddWatcher(&b);
    b.watched = &t;
    syncOne(b);
}

void PhysicsWorld::triggerChanged(Collider& c) {
    // Erased first, so that a repeated call does not list the collider twice.
    std::erase(triggers_, &c);
    if (c.isTrigger()) triggers_.push_back(&c);
    // A body whose cached hull is empty may have gained a solid collider through this change, so
    // hullOf must search again.
    ++membership_;
}

void PhysicsWorld::remove(Collider& c, bool notify) {
    Body& b = *c.body_;
    if (!b.registered) return;
    if (b.object.getBroadphaseHandle()) world_.removeCollisionObject(&b.object);
    // The last collider moves into the freed slot and its own slot is corrected: removing slot 1
    // of five puts the one from slot 4 there. If c is itself the last, it is written over itself
    // and then popped.
    Collider* last = colliders_.back();
    colliders_[b.slot] = last;
    last->body_->slot = b.slot;
    colliders_.pop_back();
    if (c.isTrigger()) std::erase(triggers_, &c);
    // moved_ holds bare pointers, so the Body must leave it before its collider can go away.
    if (b.queued) std::erase(moved_, &b);
    if (b.watched) const_cast<Transform*>(b.watched)->RemoveWatcher(&b);
    b.watched = nullptr;
    b.queued = false;
    b.world = nullptr;
    b.registered = false;
    ++membership_;

    // Partners are gathered before a handler runs, because handlers may change the pair maps.
    // Contacts are dropped without a call; only trigger pairs have an exit to report.
    std::vector<Ref<Collider>> partners;
    for (auto* pairs : {&triggerPairs_, &contacts_}) {
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->first.first == b.order || it->first.second == b.order) {
                // Side a of a pair has the lower number, so if this collider is the first of the
                // key its partner is b.
                if (pairs == &triggerPairs_) partners.push_back(it->first.first == b.order ? it->second.b : it->second.a);
                it = pairs->erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!notify) return;
    const Ref<Collider> self(&c);
    // Only the partner hears of the exit, not the collider that is leaving. Both are looked up
    // again for each call, since an earlier handler may have destroyed them.
    for (const auto& p : partners) {
        Collider* other = p.get();
        Collider* me = self.get();
        if (other && me && other->body_->registered && usable(*other)) deliver(*other, *me, &Component::OnTriggerExit);
    }
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    // A body that comes back must be stepped once before it can count as asleep.
    rb.motion_->asleep = false;
    ++membership_;
    bodies_.emplace_back(&rb);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    rb.motion_->asleep = false;
    ++membership_;
    // Entries whose body is already gone are dropped in the same pass.
    std::erase_if(bodies_, [&rb](const Ref<Rigidbody>& r) { return r.get() == &rb || !r.alive(); });
}

// ---------------------------------------------------------------- transforms

void PhysicsWorld::rebuildShape(Body& b) {
    const ColliderShape& s = b.pose.shape;
    std::unique_ptr<btConvexShape> shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 he = Vector3::Max(s.halfExtents, {kMinDimension, kMinDimension, kMinDimension});
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // Sharp edges: with the default margin, sweeps past an edge come out centimetres late.
            box->setMargin(0.0f);
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(s.radius, kMinDimension));
            break;
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinDimension);
            // Bullet measures a capsule between the centres of its caps: halfHeight 0.5 and radius
            // 0.5 give h = 1 and a capsule 2 long in all.
            const float h = 2.0f * s.halfHeight;
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (s.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    // Bullet wants an object out of the world while its shape changes.
    const bool inWorld = b.object.getBroadphaseHandle() != nullptr;
    if (inWorld) world_.removeCollisionObject(&b.object);
    // The object gets the new shape before the old one is freed by the next assignment, so it does
    // not point at a dead shape. It stays out of the world; syncOne puts it back once the
    // transform is set.
    b.object.setCollisionShape(shape.get());
    b.shape = std::move(shape);
    b.shapeDirty = false;
}

void PhysicsWorld::syncOne(Body& b) {
    Collider& c = *b.owner;
    const Matrix4x4& m = c.transform().localToWorldMatrix();
    // A transform that was set to the value it already had passes here without a new stamp, so
    // bodies asleep nearby are not woken by it.
    if (b.dirty || !sameMatrix(m, b.matrix)) {
        const ColliderShape shape = c.worldShape();
        // A scale change shows up as a move: rebuild only when the dimensions really changed.
        if (!sameShape(shape, b.pose.shape)) b.shapeDirty = true;
        b.pose = {shape, c.worldCenter(), c.worldRotation(), {}};
        b.pose.inverse = Quaternion::Inverse(b.pose.rotation);
        if (b.shapeDirty) rebuildShape(b);
        b.object.setWorldTransform(btTransform(toBt(b.pose.rotation), toBt(b.pose.center)));
        b.matrix = m;
        b.dirty = false;
        // A fresh number for each change of pose. neighbourSignature mixes it in, so a sleeper
        // notices the change without comparing poses.
        b.stamp = ++changes_;
        // After a rebuild the object is out of the world and has no box to update; adding it below
        // computes the box from the new transform.
        if (b.object.getBroadphaseHandle()) world_.updateSingleAabb(&b.object);
    }
    // Layers are read where they matter (queries, sweeps, triggers), so Bullet's own filter
    // lets everything through.
    if (!b.object.getBroadphaseHandle()) world_.addCollisionObject(&b.object);
}

void PhysicsWorld::syncMoved() {
    // Syncing reads transforms and never moves one, so the list does not grow meanwhile.
    for (Body* b : moved_) {
        // Cleared so that the next move can queue the Body again.
        b->queued = false;
        if (b->registered) syncOne(*b);
    }
    moved_.clear();
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::setIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Ignoring 1 and 3 takes bit 3 out of the mask of layer 1 and bit 1 out of the mask of layer
    // 3, so a lookup works from either side.
    auto set = [&](int x, int y) {
        if (ignore)
            layerMasks_[x] &= ~(1u << y);
        else
            layerMasks_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Wakes the sleeping bodies, since stillAsleep compares this number: a floor they rest on may
    // no longer hold them.
    ++rules_;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    ++rules_;
}

int PhysicsWorld::sleepingBodies() const {
    int n = 0;
    for (const auto& r : bodies_)
        if (const Rigidbody* rb = r.get(); rb && rb->registered_ && rb->motion_->asleep) ++n;
    return n;
}

bool PhysicsWorld::ignored(int a, int b) const {
    // Layers outside the range cannot have a rule and so are not ignored.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks_[a] & (1u << b)) == 0;
}

// ---------------------------------------------------------------- queries

namespace {
// Candidates along a ray, or along a sphere's path when radius > 0.
std::vector<Body*> alongRay(btBroadphaseInterface& bp, const Vector3& origin, const Vector3& end, float radius) {
    BroadphaseRay cb(toBt(origin), toBt(end));
    // The ray is tested against boxes widened by the radius. This is coarse and lets in a few that
    // the sphere misses at corners; SphereEntry drops those.
    const btVector3 grow(radius, radius, radius);
    bp.rayTest(toBt(origin), toBt(end), cb, -grow, grow);
    return std::move(cb.found);
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                std::uint32_t mask, bool triggers) {
    auto all = cast(origin, dir, 0.0f, maxDistance, mask, triggers, false);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                 std::uint32_t mask, bool triggers) {
    return cast(origin, dir, 0.0f, maxDistance, mask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& dir,
                                                   float maxDistance, std::uint32_t mask, bool triggers) {
    // The negated test also turns away NaN. A radius of 0 must not get through, because cast would
    // treat it as a plain ray.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
    auto all = cast(origin, dir, radius, maxDistance, mask, triggers, false);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

// Shared by rays and sphere casts: the broadphase offers candidates, acceptQuery filters them, and
// the exact test on the pose decides. A radius of 0 means a ray.
std::vector<RaycastHit> PhysicsWorld::cast(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                                           std::uint32_t mask, bool triggers, bool all) {
    const Vector3 d = dir.Normalized();
    const auto len = queryLength(maxDistance);
    // Nothing can be entered over no distance, and the broadphase ray could not be normalised.
    if (!len || *len == 0.0f || d == Vector3::zero()) return {};
    syncMoved();
    Numbered hits;
    for (Body* b : alongRay(broadphase_, origin, origin + d * *len, radius)) {
        if (!acceptQuery(*b, mask, triggers)) continue;
        const auto h = radius > 0.0f ? SphereEntry(b->pose, origin, d, radius, *len) : RayEntry(b->pose, origin, d, *len);
        if (!h) continue;
        std::pair<RaycastHit, std::uint64_t> hit{makeHit(*b, h->point, h->normal, h->distance), b->order};
        // Candidates do not come sorted by distance, so even a query for one hit tests them all.
        // It then keeps just the best so far in hits[0] instead of storing the rest.
        if (all) {
            hits.push_back(std::move(hit));
        } else if (hits.empty() || before(hit.first, hit.second, hits[0].first, hits[0].second)) {
            hits.assign(1, std::move(hit));
        }
    }
    return nearestFirst(std::move(hits));
}

std::vector<RaycastHit> PhysicsWorld::overlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                                    bool triggers) {
    // Radius 0 is allowed and asks which colliders contain or touch the point; negative, infinite
    // and NaN find nothing.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    syncMoved();
    AabbCollector cb;
    broadphase_.aabbTest(toBt(center - Vector3::one() * radius), toBt(center + Vector3::one() * radius), cb);
    Numbered hits;
    for (Body* b : cb.found) {
        if (!acceptQuery(*b, mask, triggers)) continue;
        const Vector3 p = ClosestPoint(b->pose, center);
        const float dist = Vector3::Distance(p, center);
        // The box test lets in shapes near the corners: with radius 1, a nearest point at (0.8,
        // 0.8, 0) from the centre is about 1.13 away and is dropped here.
        if (dist > radius) continue;
        hits.emplace_back(makeHit(*b, p, center - p, dist), b->order);
    }
    return nearestFirst(std::move(hits));
}

// ---------------------------------------------------------------- the fixed step

void PhysicsWorld::step(float dt) {
    syncMoved();
    std::map<PairKey, Pair> touching;
    if (dt > 0.0f) {
        const auto bodies = bodies_;  // a callback may add or drop bodies
        for (const auto& r : bodies)
            if (Rigidbody* rb = r.get(); rb && rb->registered_ && rb->isActiveAndEnabled() && !rb->isKinematic())
                moveBody(*rb, dt, touching);
        // The moves changed transforms but not the Bullet objects; the trigger test must see where
        // the bodies ended up.
        syncMoved();
    }
    updateTriggers();

    // Contacts from body moves: OnCollisionEnter once per pair until they part.
    std::vector<Pair> entered;
    for (const auto& [key, pair] : touching)
        if (!contacts_.count(key)) entered.push_back(pair);
    // Replaced before the handlers run, so a collider removed by one of them is erased from the
    // current set and not from an outdated one.
    contacts_ = std::move(touching);
    for (const auto& p : entered) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (a && b) deliver(*a, *b, &Component::OnCollisionEnter);
        // Looked up again because the first handler may have destroyed either side.
        a = p.a.get();
        b = p.b.get();
        if (a && b) deliver(*b, *a, &Component::OnCollisionEnter);
    }
}

// The body's first solid collider stands for the whole body in the sweep; found again only when
// colliders or bodies came or went, or the one found stopped qualifying.
Collider* PhysicsWorld::hullOf(Rigidbody& rb, Motion& m) {
    if (m.hullMembership == membership_) {
        Collider* h = m.hull.get();
        // An empty result is cached as well; otherwise a body without a solid collider would
        // search its children in each step.
        if (!h) return nullptr;
        if (h->body_->registered && !h->isTrigger() && h->attachedRigidbody() == &rb) return h;
    }
    m.hull = Ref<Collider>();
    m.hullMembership = membership_;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->body_->registered && !c->isTrigger() && c->attachedRigidbody() == &rb) {
            m.hull = Ref<Collider>(c);
            return c;
        }
    return nullptr;
}

namespace {
// Spreads the bits of its input so that sums of results rarely match by chance. Added up raw, 1 +
// 4 and 2 + 3 would look the same.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// Everything a sweep could meet within a box, as one number: which colliders, at which pose,
// solid or not, on which layer, usable or not, moved by which body. Summed, so Bullet's visiting
// order does not count.
struct SignatureCallback : btBroadphaseAabbCallback {
    std::uint64_t sum = 0;
    bool process(const btBroadphaseProxy* proxy) override {
        const Body& b = *static_cast<const Body*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        // The stamp stands in for the pose, since syncOne gives a new one whenever it stores a
        // changed pose.
        std::uint64_t h = mix(b.order * 0x9E3779B97F4A7C15ULL ^ b.stamp);
        // The layer is shifted by two to leave the low bits for the flags: layer 3, trigger and
        // usable gives 12 + 1 + 2 = 15.
        h = mix(h ^ (static_cast<std::uint64_t>(PhysicsWorld::layerOf(*b.owner)) << 2) ^
                (b.owner->isTrigger() ? 1u : 0u) ^ (PhysicsWorld::usable(*b.owner) ? 2u : 0u));
        h = mix(h ^ reinterpret_cast<std::uintptr_t>(b.owner->attachedRigidbody()));
        sum += h;
        return true;
    }
};
}  // namespace

std::uint64_t PhysicsWorld::neighbourSignature(const Body& hull, const Vector3& velocity, float dt) {
    btVector3 lo, hi;
    hull.shape->getAabb(hull.object.getWorldTransform(), lo, hi);
    // Farther than one step's motion could carry it (with room to spare), nothing counts.
    const Vector3 reach = velocity + gravity_ * dt;
    // For a body at rest with gravity 10 and a step of 0.02, reach is 0.2 and r is 0.004 + 0.004 +
    // 0.01 = 0.018.
    const float r = reach.Magnitude() * dt + 4.0f * kSkin + 0.01f;
    const btVector3 grow(r, r, r);
    SignatureCallback cb;
    broadphase_.aabbTest(lo - grow, hi + grow, cb);
    return cb.sum;
}

// Asleep, and nothing its step reads has changed: stepping it would leave it as it is again.
bool PhysicsWorld::stillAsleep(Rigidbody& rb, Motion& m, Collider* hull, float dt) {
    // The signature comes last because it needs a broadphase query, while the rest are plain
    // compares. The hull lies in its own box, so moving the body by hand changes the signature
    // too. Mass is not compared: it acts only through forces, which show up in the velocity or the
    // pending acceleration.
    return hull && m.rules == rules_ && sameBits(m.dt, dt) && sameBits(m.gravity, gravity_) &&
           sameBits(rb.velocity_, m.velocity) && sameBits(rb.pendingAcceleration_, Vector3{}) &&
           sameBits(rb.drag_, m.drag) && rb.useGravity_ == m.useGravity &&
           hull->body_->shape && m.neighbours == neighbourSignature(*hull->body_, m.velocity, dt);
}

// One step of one body: update the speed, sweep the hull along the motion, stop short of what it
// meets and slide on with what is left. Contacts go into touching for step to report. A body left
// exactly as it was falls asleep, and is skipped until something its step reads has changed.
void PhysicsWorld::moveBody(Rigidbody& rb, float dt, std::map<PairKey, Pair>& touching) {
    Motion& m = *rb.motion_;
    Collider* hull = hullOf(rb, m);
    if (m.asleep) {
        if (stillAsleep(rb, m, hull, dt)) {
            // A sleeper still reports the contacts it rests on. Without them step would take the
            // pairs as ended and call OnCollisionEnter again on waking.
            for (const auto& [a, b] : m.contacts) {
                Collider* ca = a.get();
                Collider* cb = b.get();
                if (ca && cb) touching[std::minmax(ca->body_->order, cb->body_->order)] = Pair{a, b};
            }
            return;
        }
        m.asleep = false;
    }

    Transform& t = rb.transform();
    const Vector3 startPosition = t.localPosition();
    const Quaternion startRotation = t.localRotation();
    const Vector3 startVelocity = rb.velocity_;
    // Must be read before the pending acceleration is cleared below. A step with a push in it does
    // not show how the body behaves without one.
    const bool pushed = !sameBits(rb.pendingAcceleration_, Vector3{});
    m.contacts.clear();

    Vector3 v = rb.velocity_;
    // The speed changes first and the motion uses the new speed: from rest, with gravity 10 and a
    // step of 0.02, it is 0.2 and the body falls 0.004.
    v += (rb.pendingAcceleration_ + (rb.useGravity_ ? gravity_ : Vector3{})) * dt;
    rb.pendingAcceleration_ = {};
    // Dividing keeps strong drag from turning the body round: drag 100 over 0.02 leaves a third of
    // the speed, where multiplying by 1 - 2 would reverse it.
    if (rb.drag_ > 0.0f) v *= 1.0f / (1.0f + rb.drag_ * dt);

    Vector3 motion = v * dt;
    if (hull && hull->body_->shape) {
        Body& hb = *hull->body_;
        // The sweep's start is tracked in this copy, because the Bullet object keeps its old
        // transform until the next sync.
        btTransform from = hb.object.getWorldTransform();
        // Each pass handles one obstacle, so a corner takes more than one. Motion left after the
        // last pass is dropped.
        for (int i = 0; i < kMoveIterations && motion.SqrMagnitude() > 1e-14f; ++i) {
            btTransform to = from;
            to.setOrigin(from.getOrigin() + toBt(motion));
            SweepCallback cb;
            cb.mover = &rb;
            cb.moverLayer = layerOf(*hull);
            cb.motion = motion;
            cb.world = this;
            world_.convexSweepTest(hb.shape.get(), from, to, cb);
            if (!cb.body) {
                t.SetPosition(t.position() + motion);
                break;
            }
            const float len = motion.Magnitude();
            // Stops kSkin short of the surface: motion of 0.1 hit at half way travels 0.049. When
            // the gap is already smaller than the skin, it does not move back.
            const float travel = std::max(0.0f, cb.fraction * len - kSkin);
            const Vector3 moved = motion * (travel / len);
            t.SetPosition(t.position() + moved);
            from.setOrigin(from.getOrigin() + toBt(moved));

            const Vector3 n = cb.normal;
            // The same ordering for key and pair keeps a pair found from both of its bodies, or in
            // two passes, as one entry.
            const PairKey key = std::minmax(hb.order, cb.body->order);
            const Pair pair = hb.order < cb.body->order ? Pair{hull, cb.body->owner} : Pair{cb.body->owner, hull};
            touching[key] = pair;
            m.contacts.emplace_back(pair.a, pair.b);
            // Lose the speed into the surface, and to friction in proportion to it.
            const float into = Vector3::Dot(v, n);
            bool held = false;  // friction stopped it
            if (into < 0.0f) {
                v -= n * into;
                const float slide = v.Magnitude();
                if (slide > 0.0f) {
                    // Friction takes half of the speed lost into the surface: slide 3 with into -2
                    // leaves 2, so keep is 2/3. With into -8 it would take 4, more than there is,
                    // and the body stops.
                    const float keep = std::max(0.0f, slide + kFriction * into) / slide;
                    v *= keep;
                    held = keep == 0.0f;
                }
            }
            // Held by friction, it does not slide on either: a body resting on a surface a hair
            // off level would otherwise creep along it for ever on its own weight.
            if (held) break;
            // What is left of the motion loses its part into the surface, so the next pass slides
            // along it.
            Vector3 rest = motion - moved;
            const float restInto = Vector3::Dot(rest, n);
            if (restInto < 0.0f) rest -= n * restInto;
            motion = rest;
        }
    } else {
        // With no solid collider there is nothing to sweep, so the body moves straight through
        // everything.
        t.SetPosition(t.position() + motion);
    }
    rb.velocity_ = v;

    // Left exactly as it was: a fixed point while nothing near it changes.
    if (sleeping_ && hull && hull->body_->shape && !pushed && sameBits(v, startVelocity) &&
        sameBits(t.localPosition(), startPosition) && sameBits(t.localRotation(), startRotation)) {
        // The match is bit for bit, with no speed threshold. A body on level ground gains speed
        // from gravity and loses it to the contact within the step, so it ends as it began. Saved
        // here is what stillAsleep compares.
        m.asleep = true;
        m.rules = rules_;
        m.dt = dt;
        m.gravity = gravity_;
        m.velocity = v;
        m.drag = rb.drag_;
        m.useGravity = rb.useGravity_;
        // If a neighbour moved in this same step, the next sync gives it a new stamp, the
        // signature differs and this body is stepped again.
        m.neighbours = neighbourSignature(*hull->body_, v, dt);
    }
}

void PhysicsWorld::updateTriggers() {
    std::map<PairKey, Pair> now;
    const auto triggers = triggers_;  // OnTrigger hooks run later, but stay safe
    for (Collider* c : triggers) {
        Body& b = *c->body_;
        if (!c->isTrigger() || !usable(*c) || !b.object.getBroadphaseHandle()) continue;
        TriggerCallback cb;
        cb.self = &b;
        cb.world = this;
        world_.contactTest(&b.object, cb);
        for (Body* o : cb.touching) {
            // Two triggers that touch find each other once from each side; the ordered key makes
            // that a single pair.
            const PairKey key = std::minmax(b.order, o->order);
            now[key] = b.order < o->order ? Pair{c, o->owner} : Pair{o->owner, c};
        }
    }

    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        PairKey key;
        Pair pair;
    };
    std::vector<Event> events;
    auto oi = triggerPairs_.begin();
    auto ni = now.begin();
    // Both maps are sorted by key, so one walk over the two finds the differences. Old pairs
    // (1,2), (1,3) and new pairs (1,3), (2,4) give Exit for (1,2), Stay for (1,3) and Enter for
    // (2,4).
    while (oi != triggerPairs_.end() || ni != now.end()) {
        if (ni == now.end() || (oi != triggerPairs_.end() && oi->first < ni->first)) {
            events.push_back({Kind::Exit, oi->first, oi->second});
            ++oi;
        } else if (oi == triggerPairs_.end() || ni->first < oi->first) {
            events.push_back({Kind::Enter, ni->first, ni->second});
            ++ni;
        } else {
            events.push_back({Kind::Stay, ni->first, ni->second});
            ++oi;
            ++ni;
        }
    }
    // Stored before the handlers run: when one of them removes a collider, remove erases its pairs
    // from this map, and live then sees that they ended.
    triggerPairs_ = std::move(now);

    for (const auto& e : events) {
        auto hook = e.kind == Kind::Enter  ? &Component::OnTriggerEnter
                    : e.kind == Kind::Stay ? &Component::OnTriggerStay
                                           : &Component::OnTriggerExit;
        // A handler may have switched off either side since: a pair that ended hears nothing more.
        auto live = [&] {
            Collider* a = e.pair.a.get();
            Collider* b = e.pair.b.get();
            if (!a || !b) return false;
            // An ended pair is no longer in the map, so for Exit it is enough that both colliders
            // still exist.
            if (e.kind != Kind::Exit) return triggerPairs_.count(e.key) > 0;
            return true;
        };
        for (int side = 0; side < 2; ++side) {
            // Asked again before the second side, because the first side's handler may have ended
            // the pair.
            if (!live()) break;
            Collider& self = side == 0 ? *e.pair.a : *e.pair.b;
            Collider& other = side == 0 ? *e.pair.b : *e.pair.a;
            // A side that is switched off hears nothing, but the other side still gets its exit.
            if (e.kind == Kind::Exit && !usable(self)) continue;
            deliver(self, other, hook);
        }
    }
}

void PhysicsWorld::deliver(Collider& self, Collider& other, void (Component::*hook)(Component&)) {
    // Held as a Ref and looked up before each component's call, since one handler may destroy the
    // collider the next would be given.
    const Ref<Collider> otherRef(&other);
    auto call = [&](GameObject& go) {
        go.ForEachComponent([&](Component& c) {
            if (Collider* o = otherRef.get(); o && c.isActiveAndEnabled()) (c.*hook)(*o);
        });
    };
    const Ref<Collider> selfRef(&self);
    GameObject& go = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    // Found before the first call, because a handler may detach or destroy the body. It stays
    // empty when the body sits on the collider's own object, which would otherwise be called
    // twice.
    const Ref<GameObject> rbObject(rb && &rb->gameObject() != &go ? &rb->gameObject() : nullptr);
    call(go);
    // The body's object hears about its child colliders too.
    if (GameObject* r = rbObject.get(); r && selfRef.alive()) call(*r);
}

}  // namespace hl::physics_detail
