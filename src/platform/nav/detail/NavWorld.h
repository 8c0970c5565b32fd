#pragma once
// The Recast/Detour side of NavMesh and NavMeshAgent: the surface, its query object, the crowd
// that walks the agents, and the Update hook that drives it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;

namespace hl::nav_detail {

struct BakedTile;

inline constexpr const char* kNotPlaced =
    "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.";

class NavWorld {
public:
    static NavWorld& Instance();
    static bool Exists();

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    bool build(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings);
    void clear();
    bool built() const { return mesh_ != nullptr; }

    std::optional<NavMeshHit> nearest(const Vector3& p, const Vector3& halfExtents) const;
    std::optional<NavMeshHit> nearestAnywhere(const Vector3& p) const;
    NavMeshPathStatus path(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    // replan: plan again even when the target is where the agent already goes.
    bool requestMove(NavMeshAgent& a, const Vector3& target, bool replan = false);
    void resetMove(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, const Vector3& position);
    void applyParams(NavMeshAgent& a);
    void setStopped(NavMeshAgent& a);
    float remaining(const NavMeshAgent& a) const;
    bool onMesh(const NavMeshAgent& a) const;
    Vector3 velocity(const NavMeshAgent& a) const;
    Vector3 position(const NavMeshAgent& a) const;

    // One frame of walking: dt of game time.
    void update(float dt);

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };

    std::optional<BakedTile> bake(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings);
    bool install(const BakedTile& tile);

    // The surface polygon nearest to p within halfExtents (0 when none) and the point on it.
    unsigned int snap(const Vector3& p, const float* halfExtents, Vector3& out) const;
    void place(NavMeshAgent& a);
    void setFinalApproach(NavMeshAgent& a, bool on);
    void settle(NavMeshAgent& a);
    void writeTransform(NavMeshAgent& a, float dt);
    void moveTo(NavMeshAgent& a, const Vector3& onMesh, unsigned int ref);
    float pathLength(const dtCrowdAgent& ag) const;
    const dtCrowdAgent* agent(const NavMeshAgent& a) const;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    Vector3 boundsMin_, boundsMax_;      // of the surface
    std::vector<NavMeshAgent*> agents_;  // in the order they joined
    std::uint64_t tick_ = 1;             // crowd updates so far (remaining-distance cache key)
    Engine::HookId hook_ = 0;
};

}  // namespace hl::nav_detail
