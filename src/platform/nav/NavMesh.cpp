/*
 * Front door to the walkable surface: the calls gather or check input here and hand the work to
 * the one NavWorld, which holds the mesh. A scene build turns colliders into oriented boxes marked
 * as ground or obstacle, then goes through the same Build as boxes given directly. The queries ask
 * IsBuilt first and answer with nothing, or PathInvalid, while no surface is loaded, so they can
 * be called before the first build.
 */
#include "platform/nav/NavMesh.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayerTable.h"
#include "platform/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/detail/NavCache.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hl {
namespace {
using nav_detail::NavWorld;

std::uint32_t groundLayers(const NavMeshBuildSettings& s) {
    if (s.walkableMask != 0) return s.walkableMask;
    // With no mask given, a "Floor" layer numbered 6 gives the mask 1 << 6 = 64; a project without
    // one falls back to layer 0, mask 1.
    const auto floor = LayerTable::Project().Find("Floor");
    return 1u << floor.value_or(0);
}
}  // namespace

bool NavMesh::Build(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings) {
    return NavWorld::Instance().build(boxes, settings);
}

bool NavMesh::BuildFromScene(const NavMeshBuildSettings& settings) {
    const std::uint32_t ground = groundLayers(settings);
    std::vector<NavBox> boxes;
    for (GameObject* root : Scene::Current().roots()) {
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger()) continue;
            const GameObject& go = c->gameObject();
            if (go.GetComponentInParent<NavMeshAgent>(true) || go.GetComponentInParent<Rigidbody>(true)) continue;
            const int layer = go.layer();
            // Shifting a 32-bit one by a negative count or by 32 and more is undefined, so such
            // layers are passed over.
            if (layer < 0 || layer >= 32) continue;
            const std::uint32_t bit = 1u << layer;
            // Ground wins when a layer is in both masks; a collider in neither leaves no mark on
            // the surface.
            const bool walkable = (ground & bit) != 0;
            if (!walkable && (settings.obstacleMask & bit) == 0) continue;
            const OrientedBox b = c->worldBox();
            boxes.push_back({b.center, b.halfExtents, b.rotation, walkable});
        }
    }
    return Build(boxes, settings);
}

void NavMesh::SetCacheFolder(const std::filesystem::path& folder) { nav_detail::NavCache::SetFolder(folder); }

std::filesystem::path NavMesh::UserCacheFolder() { return nav_detail::NavCache::DefaultFolder(); }

void NavMesh::Clear() {
    if (NavWorld::Exists()) NavWorld::Instance().clear();
}

bool NavMesh::IsBuilt() { return NavWorld::Exists() && NavWorld::Instance().built(); }

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& p, float maxDistance) {
    // Written as a negated comparison so that NaN is turned away along with negative distances.
    if (!IsBuilt() || !(maxDistance >= 0.0f)) return std::nullopt;
    auto hit = NavWorld::Instance().nearest(p, {maxDistance, maxDistance, maxDistance});
    // The search box reaches farther at its corners than along its axes: with maxDistance 1, a
    // point 0.9 off in both x and z is inside the box but 1.27 away.
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return hit;
}

std::optional<Vector3> NavMesh::FindNearestPoint(const Vector3& p) {
    if (!IsBuilt()) return std::nullopt;
    const auto hit = NavWorld::Instance().nearestAnywhere(p);
    if (!hit) return std::nullopt;
    return hit->position;
}

NavMeshPathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    if (!IsBuilt()) {
        // The caller may reuse its vector, so corners of an earlier path must not survive a failed
        // one.
        corners.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    return NavWorld::Instance().path(from, to, corners);
}

void RegisterNavComponents() { ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent"); }

}  // namespace hl
