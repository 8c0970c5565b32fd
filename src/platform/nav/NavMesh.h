#pragma once
// The walkable surface of the scene and queries on it. Built from boxes, or from the scene's
// colliders: colliders on the walkable layers are ground, other solid colliders are carved out of
// it. Rebuild it whenever a scene has loaded; agents on it carry on with their destinations. The
// same geometry is baked once: later builds load the kept tile.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace hl {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;    // how far the surface keeps from walls and obstacles
    float agentHeight = 1.8f;    // headroom an agent needs
    float agentMaxClimb = 0.4f;  // steps up or down it takes in its stride
    float agentMaxSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    // Ground layers; 0 means the project's "Floor" layer (Default when the project has none).
    std::uint32_t walkableMask = 0;
    // Solid colliders on these layers (and not on a ground layer) block the ground.
    std::uint32_t obstacleMask = 0xFFFFFFFFu;
};

// One box of geometry for Build: ground (its upward faces are walked on) or an obstacle.
struct NavBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation;
    bool walkable = true;
};

struct NavMeshHit {
    Vector3 position;  // on the surface
    float distance = 0;
};

class NavMesh {
public:
    // Replaces the surface. False (and no surface) when the geometry has no walkable part.
    static bool Build(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings = {});
    // From the enabled solid colliders of the active objects. Colliders of anything that moves (an
    // object with a NavMeshAgent or Rigidbody, or below one) are left out.
    static bool BuildFromScene(const NavMeshBuildSettings& settings = {});
    static void Clear();
    // Where baked surfaces are kept between runs (one file per geometry and settings); empty, the
    // default, keeps them in memory for the process only.
    static void SetCacheFolder(const std::filesystem::path& folder);
    // The user's cache folder for them: $XDG_CACHE_HOME/holdline/navmesh or ~/.cache/holdline/navmesh.
    static std::filesystem::path UserCacheFolder();
    static bool IsBuilt();

    // The surface point nearest to p, if one lies within maxDistance of it.
    static std::optional<NavMeshHit> SamplePosition(const Vector3& p, float maxDistance);
    // The surface point nearest to p, however far.
    static std::optional<Vector3> FindNearestPoint(const Vector3& p);
    // The corner points of the shortest walk from one point to another (both taken to the
    // nearest surface point within a couple of units). A goal that cannot be reached gives the
    // walk to the reachable point nearest to it and PathPartial; no surface near either end
    // gives PathInvalid and no corners.
    static NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
};

// Makes "NavMeshAgent" known to scene and prefab files.
void RegisterNavComponents();

}  // namespace hl
