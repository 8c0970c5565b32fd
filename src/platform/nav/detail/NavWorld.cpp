/*
 * Turns boxes into a Detour tile, owns the mesh, query and crowd made from it, and walks the
 * agents. A build takes the tile from the cache or bakes it, then installs it: the new objects
 * replace the old ones, agents are placed again and unfinished walks are planned anew. Each frame,
 * agents whose objects were moved by hand are relocated, the crowd advances in small steps with
 * settle updating each agent's path state after every step, and the results are written to the
 * transforms. The crowd and query point into the mesh, so they must be dropped before it. Whatever
 * changes the surface or an agent's place raises tick_, which outdates the remembered remaining
 * distances.
 */
#include "platform/nav/detail/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/nav/detail/NavCache.h"
#include "platform/Time.h"

namespace hl::nav_detail {
namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;  // also sets how far from the surface an agent is placed
constexpr int kMaxNodes = 4096;
// A route over more polygons than this is cut off there, so it ends short of the goal's polygon
// and is reported as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr float kArrive = 0.05f;     // closer than this the walk is over
// A smaller gap between an object and its written_ position counts as rounding, not as a move.
constexpr float kMovedByHand = 1e-4f;
// Detour's default filter passes over polygons with no flag set, so a polygon needs this one to be
// found or walked.
constexpr unsigned short kWalkFlag = 1;
// How far a destination, a warp or a path end may lie from the surface.
constexpr float kSnap[3] = {2.0f, 3.0f, 2.0f};

// Owns the intermediate Recast data, so each early return in bake frees what was made so far. The
// rcFree functions accept null for steps not reached.
struct Rc {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Rc() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Triangles of one box, wound so Recast sees each face's outward normal.
void appendBox(const NavBox& b, std::vector<float>& verts, std::vector<int>& tris) {
    // Triangles index the vertex list shared by all boxes, so this box's corners are counted from
    // here.
    const int base = static_cast<int>(verts.size() / 3);
    Vector3 corner[8];
    // The bits of the corner number choose the sides: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 (binary 101) is at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? b.halfExtents.x : -b.halfExtents.x, (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                            (i & 4) ? b.halfExtents.z : -b.halfExtents.z};
        corner[i] = b.center + b.rotation * local;
        verts.insert(verts.end(), {corner[i].x, corner[i].y, corner[i].z});
    }
    // Each face by its four corners, with its outward axis.
    struct Face {
        int q[4];
        Vector3 out;
    };
    const Face faces[6] = {
        {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}}, {{0, 1, 5, 4}, {0, -1, 0}},
        {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
    };
    for (const Face& f : faces) {
        const Vector3 out = b.rotation * f.out;
        // Cuts the face into a fan from its first corner: q0 q1 q2, then q0 q2 q3.
        for (int t = 0; t < 2; ++t) {
            int a = f.q[0], c1 = f.q[1 + t], c2 = f.q[2 + t];
            // Recast's normal is (v1 - v0) x (v2 - v0).
            const Vector3 n = Vector3::Cross(corner[c1] - corner[a], corner[c2] - corner[a]);
            // For the top face of a box with half extents 1, the edges (2,0,0) and (2,0,2) cross
            // to (0,-4,0), which points down, so the last two corners are swapped. Left as it was,
            // the top would count as a ceiling and never become ground.
            if (Vector3::Dot(n, out) < 0) std::swap(c1, c2);
            tris.insert(tris.end(), {base + a, base + c1, base + c2});
        }
    }
}

Vector3 vec(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams paramsOf(const NavMeshAgent& a, bool finalApproach) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius(), 0.01f);
    p.height = std::max(a.height(), 0.01f);
    p.maxAcceleration = a.acceleration();
    // Stopping is done through the speed limit, so the crowd keeps the agent's route for when it
    // resumes.
    p.maxSpeed = a.isStopped() ? 0.0f : a.speed();
    // A radius of 0.5 looks 6 units around for neighbours and 15 along the path for shortcuts; the
    // lower bounds keep very thin agents from looking hardly anywhere.
    p.collisionQueryRange = std::max(p.radius * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 5.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Avoidance keeps a radius off the surface's rim, which is already a radius off the walls:
    // on the last stretch it would hold the agent short of an end point on the rim.
    if (!finalApproach) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

void NavWorld::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavWorld& NavWorld::Instance() { return ProcessSingleton<NavWorld>::Instance(); }
bool NavWorld::Exists() { return ProcessSingleton<NavWorld>::Exists(); }

NavWorld::NavWorld() {
    // The hook holds this object's address, so the destructor has to take it back.
    hook_ = Engine::Instance().AddHook(Engine::Phase::Update, [this] { update(Time::deltaTime()); });
}

NavWorld::~NavWorld() {
    // At shutdown the engine may already be gone, and its hooks with it.
    if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
    for (NavMeshAgent* a : agents_) {
        // Agents can outlive the world; marked as unregistered, they no longer claim a place in
        // its crowd.
        a->registered_ = false;
        a->index_ = -1;
    }
}

// ---------------------------------------------------------------- building

bool NavWorld::build(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& s) {
    const std::uint64_t key = BakeKey(boxes, s);
    std::optional<BakedTile> tile = NavCache::Find(key);
    if (!tile) {
        tile = bake(boxes, s);
        if (!tile) {
            // The old surface must not stay in use for geometry that has no ground or failed to
            // bake.
            clear();
            return false;
        }
        NavCache::Store(key, *tile);
    }
    return install(*tile);
}

// Recast, from boxes to one Detour tile. A change here that bakes other tiles from the same
// boxes must raise kBakeVersion in NavCache.cpp.
std::optional<BakedTile> NavWorld::bake(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& s) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    bool anyGround = false;
    for (const NavBox& b : boxes) {
        const std::size_t firstTri = tris.size() / 3;
        const std::size_t firstVert = verts.size() / 3;
        appendBox(b, verts, tris);
        const int nt = static_cast<int>(tris.size() / 3 - firstTri);
        // One area per triangle, unwalkable to begin with. Obstacles stay that way and block the
        // ground they cover; on ground boxes the call below marks just the faces no steeper than
        // the slope limit, such as the top of a level box but not its sides.
        areas.resize(tris.size() / 3, RC_NULL_AREA);
        if (!b.walkable) continue;
        anyGround = true;
        rcMarkWalkableTriangles(nullptr, s.agentMaxSlope, verts.data(), static_cast<int>(verts.size() / 3),
                                tris.data() + firstTri * 3, nt, areas.data() + firstTri);
        // Only ground widens the grid. An obstacle far from any floor therefore costs no cells,
        // and its parts outside the grid are clipped away.
        for (std::size_t v = firstVert; v < verts.size() / 3; ++v)
            for (int k = 0; k < 3; ++k) {
                bmin[k] = std::min(bmin[k], verts[v * 3 + k]);
                bmax[k] = std::max(bmax[k], verts[v * 3 + k]);
            }
    }
    if (!anyGround) return std::nullopt;
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    // Recast puts a surface at the top of its voxel. With the voxels a hair off the world's
    // cell-height grid, ground at a whole number of cells (y 0, 1.5, ...) keeps its height
    // instead of rising by a cell.
    bmin[1] = std::floor(bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 0.01f * cfg.ch;
    // Obstacles count only within headroom above the ground.
    bmax[1] += s.agentHeight + 1.0f;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells, rounded to the careful side: height and radius up, climb down. A
    // radius of 0.4 with cells of 0.15 is 2.67 cells and becomes 3, so the surface keeps 0.45 from
    // walls.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: with cells of 0.15 an isolated patch below 64 cells (1.44 square units) is
    // dropped, and regions below 400 cells (9 square units) are joined to a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // The most corners a Detour polygon can hold; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Rc rc;
    auto fail = [](const char* step) -> std::optional<BakedTile> {
        LogSystem::Logger::Error(std::string("NavMesh build failed: ") + step);
        return std::nullopt;
    };
    rc.hf = rcAllocHeightfield();
    if (!rc.hf || !rcCreateHeightfield(&ctx, *rc.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(tris.size() / 3), *rc.hf, cfg.walkableClimb))
        return fail("rasterize");
    // The first filter makes low things beside walkable ground walkable, so an obstacle 0.3 high
    // is stepped onto when the climb is 0.4. The next two then take away spans at a drop and spans
    // without headroom, including any the first one added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.hf);
    rc.chf = rcAllocCompactHeightfield();
    if (!rc.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.hf, *rc.chf))
        return fail("compact heightfield");
    // Shrinks the surface by the agent's radius. Paths can then treat the agent as a point, and
    // its body still clears walls even on the very edge of a polygon.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.chf)) return fail("erode");
    // The regions are grown from these distances, so this has to come first.
    if (!rcBuildDistanceField(&ctx, *rc.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *rc.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    rc.cset = rcAllocContourSet();
    if (!rc.cset || !rcBuildContours(&ctx, *rc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.cset))
        return fail("contours");
    rc.pmesh = rcAllocPolyMesh();
    if (!rc.pmesh || !rcBuildPolyMesh(&ctx, *rc.cset, cfg.maxVertsPerPoly, *rc.pmesh)) return fail("polygons");
    rc.dmesh = rcAllocPolyMeshDetail();
    if (!rc.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *rc.pmesh, *rc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *rc.dmesh))
        return fail("detail mesh");
    if (rc.pmesh->npolys == 0) return std::nullopt;  // ground too small or all of it covered
    // Polygons name their vertices by 16-bit indices, with 0xffff kept to mean none.
    if (rc.pmesh->nverts >= 0xffff) return fail("too many vertices for one tile");
    for (int i = 0; i < rc.pmesh->npolys; ++i)
        rc.pmesh->flags[i] = rc.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = rc.pmesh->verts;
    p.vertCount = rc.pmesh->nverts;
    p.polys = rc.pmesh->polys;
    p.polyAreas = rc.pmesh->areas;
    p.polyFlags = rc.pmesh->flags;
    p.polyCount = rc.pmesh->npolys;
    p.nvp = rc.pmesh->nvp;
    p.detailMeshes = rc.dmesh->meshes;
    p.detailVerts = rc.dmesh->verts;
    p.detailVertsCount = rc.dmesh->nverts;
    p.detailTris = rc.dmesh->tris;
    p.detailTriCount = rc.dmesh->ntris;
    // World units here, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, rc.pmesh->bmin);
    rcVcopy(p.bmax, rc.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("tile data");
    // The bytes come from Detour's allocator; they are copied into the tile and handed back with
    // dtFree.
    BakedTile tile{{data, data + size}};
    dtFree(data);
    return tile;
}

// Builds the new mesh, query and crowd completely before touching the current ones. If a step
// fails, the current surface is cleared too, so a false result means there is none.
bool NavWorld::install(const BakedTile& tile) {
    auto fail = [this](const char* step) {
        LogSystem::Logger::Error(std::string("NavMesh build failed: ") + step);
        clear();
        return false;
    };
    const int size = static_cast<int>(tile.data.size());
    // The mesh gets its own copy because it frees the bytes with dtFree and writes its links into
    // them; the cached tile must stay as baked.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
    if (!data) return fail("mesh");
    std::memcpy(data, tile.data.data(), tile.data.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // A failed init has not taken over the bytes, so they are still ours to free.
        dtFree(data);
        return fail("mesh");
    }
    dtMeshHeader header;
    std::memcpy(&header, tile.data.data(), sizeof header);
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) return fail("query");
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) return fail("crowd");
    // Cheaper avoidance than the default, plenty for soldiers walking to cover.
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &oa);

    crowd_.reset();  // the old crowd refers to the old mesh
    // nearestAnywhere sizes its search by these bounds.
    boundsMin_ = vec(header.bmin);
    boundsMax_ = vec(header.bmax);
    query_ = std::move(query);
    mesh_ = std::move(mesh);
    crowd_ = std::move(crowd);
    ++tick_;
    for (NavMeshAgent* a : agents_) {
        // The index belonged to the old crowd and would name some other agent, or none, in the new
        // one.
        a->index_ = -1;
        place(*a);
        // Walks in progress go on over the new surface.
        if (a->index_ >= 0 && (a->pending_ || (a->hasPath_ && !a->arrived_))) requestMove(*a, a->requested_, true);
    }
    return true;
}

// Agents stay registered and keep their path flags and requested targets, so the next install puts
// them back and lets unfinished walks go on.
void NavWorld::clear() {
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    ++tick_;
    for (NavMeshAgent* a : agents_) a->index_ = -1;
}

// ---------------------------------------------------------------- queries

unsigned int NavWorld::snap(const Vector3& p, const float* halfExtents, Vector3& out) const {
    // Finds the nearest surface point within the box around p and returns its polygon. Returns 0,
    // and leaves out untouched, when there is no mesh or no polygon in reach.
    if (!query_) return 0;
    const float pos[3] = {p.x, p.y, p.z};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float q[3];
    // An empty box is no failure to Detour: the call succeeds with a zero reference, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(pos, halfExtents, &filter, &ref, q)) || !ref) return 0;
    out = vec(q);
    return ref;
}

std::optional<NavMeshHit> NavWorld::nearest(const Vector3& p, const Vector3& halfExtents) const {
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    Vector3 q;
    if (!snap(p, ext, q)) return std::nullopt;
    return NavMeshHit{q, Vector3::Distance(p, q)};
}

std::optional<NavMeshHit> NavWorld::nearestAnywhere(const Vector3& p) const {
    // Just wide enough to take in the whole surface: the search visits every tile cell the box
    // covers, so an arbitrary huge box is slow.
    const Vector3 a = Vector3::Max(p - boundsMin_, boundsMin_ - p), b = Vector3::Max(p - boundsMax_, boundsMax_ - p);
    // Per axis, the distance to the farther bound plus one unit. For p (30,0,0) and bounds
    // (-10,0,-10) to (10,2,10) this gives half extents (41,3,11).
    return nearest(p, Vector3::Max(a, b) + Vector3::one());
}

NavMeshPathStatus NavWorld::path(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    corners.clear();
    if (!query_) return NavMeshPathStatus::PathInvalid;
    Vector3 a, b;
    const dtPolyRef startRef = snap(from, kSnap, a), endRef = snap(to, kSnap, b);
    if (!startRef || !endRef) return NavMeshPathStatus::PathInvalid;
    dtQueryFilter filter;
    float start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    const dtStatus st = query_->findPath(startRef, endRef, start, end, &filter, polys, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return NavMeshPathStatus::PathInvalid;
    // An unreachable goal still gives a route, to the polygon the search got nearest to it. The
    // end is then moved onto that polygon, so the corners stop at a point that can be walked to.
    const bool partial = polys[n - 1] != endRef;
    if (partial) query_->closestPointOnPoly(polys[n - 1], end, end, nullptr);
    float pts[kMaxCorners * 3];
    int np = 0;
    // Pulls the polygon route tight into corner points, with the start and the end among them.
    query_->findStraightPath(start, end, polys, n, pts, nullptr, nullptr, &np, kMaxCorners);
    for (int i = 0; i < np; ++i) corners.push_back(vec(pts + 3 * i));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// ---------------------------------------------------------------- agents

const dtCrowdAgent* NavWorld::agent(const NavMeshAgent& a) const {
    // Null covers no crowd, an agent never placed and a slot not in use, so callers can test this
    // alone before using index_.
    if (!crowd_ || a.index_ < 0) return nullptr;
    const dtCrowdAgent* ag = crowd_->getAgent(a.index_);
    return ag && ag->active ? ag : nullptr;
}

bool NavWorld::onMesh(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = agent(a);
    // An agent added too far from any surface still holds a crowd slot, but in the invalid state;
    // it is known to the crowd without being on the mesh.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavWorld::velocity(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = agent(a);
    return ag ? vec(ag->vel) : Vector3{};
}

Vector3 NavWorld::position(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = agent(a);
    // The crowd tracks the point on the surface, and the object's origin sits baseOffset above it.
    // Without a crowd slot the object's own position is the answer.
    return ag ? vec(ag->npos) + Vector3::up() * a.baseOffset() : a.transform().position();
}

void NavWorld::add(NavMeshAgent& a) {
    if (a.registered_) return;
    // Registered even while no surface exists, so a later install finds the agent and places it.
    // Adding it a second time does nothing.
    a.registered_ = true;
    agents_.push_back(&a);
    place(a);
}

void NavWorld::remove(NavMeshAgent& a) {
    if (!a.registered_) return;
    if (crowd_ && a.index_ >= 0) crowd_->removeAgent(a.index_);
    a.index_ = -1;
    a.registered_ = false;
    std::erase(agents_, &a);
}

void NavWorld::place(NavMeshAgent& a) {
    if (!crowd_) return;
    // Goes from the object's origin down to its foot: at y 1 with a base offset of 1, the surface
    // is looked for around y 0.
    const Vector3 p = a.transform().position() - Vector3::up() * a.baseOffset();
    const float pos[3] = {p.x, p.y, p.z};
    a.finalApproach_ = false;
    const dtCrowdAgentParams params = paramsOf(a, false);
    a.index_ = crowd_->addAgent(pos, &params);
    // The crowd is full, with all kMaxAgents slots taken; the agent stays registered without a
    // place.
    if (a.index_ < 0) {
        LogSystem::Logger::Error("NavMeshAgent: no room in the crowd for " + a.gameObject().name());
        return;
    }
    // Standing on the surface now, like after a warp.
    if (onMesh(a)) a.transform().SetPosition(position(a));
    // Recorded so that the next update does not take this placement for a move by hand.
    a.written_ = a.transform().position();
    ++tick_;
}

void NavWorld::applyParams(NavMeshAgent& a) {
    if (!agent(a)) return;
    const dtCrowdAgentParams params = paramsOf(a, a.finalApproach_);
    crowd_->updateAgentParameters(a.index_, &params);
}

void NavWorld::setStopped(NavMeshAgent& a) {
    applyParams(a);
    // Expects stopped_ to be set already. A speed limit of 0 alone would let the agent brake by
    // its acceleration; clearing the velocities halts it at once. Resuming needs no more than the
    // new parameters.
    if (!a.stopped_ || !agent(a)) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.index_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

bool NavWorld::requestMove(NavMeshAgent& a, const Vector3& target, bool replan) {
    // Kept as asked rather than snapped, so a replan on another surface looks for the nearest
    // point afresh.
    a.requested_ = target;
    if (!onMesh(a)) {
        LogSystem::Logger::Error(kNotPlaced);
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.pending_ = a.hasPath_ = false;
        return false;
    }
    Vector3 dest;
    const dtPolyRef ref = snap(target, kSnap, dest);
    if (!ref) {
        // The old walk is dropped too: an agent sent somewhere unreachable does not carry on to
        // its former goal.
        crowd_->resetMoveTarget(a.index_);
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.pending_ = a.hasPath_ = a.arrived_ = false;
        return false;
    }
    // Asked again for where it already goes (a caller may do so every frame): nothing to plan.
    const float reach = std::max(a.stoppingDistance_, kArrive);
    const bool walking = a.pending_ || (a.hasPath_ && !a.arrived_);
    // An agent that has arrived but was pushed farther off than reach (0.05 with no stopping
    // distance) is not there any more, so asking again sends it back.
    const bool there = a.arrived_ && Vector3::Distance(vec(agent(a)->npos), a.end_) <= reach;
    // A replan must get past this shortcut: the flags still say walking, but the crowd has lost
    // its route.
    if (!replan && dest == a.destination_ && a.status_ != NavMeshPathStatus::PathInvalid && (walking || there))
        return true;
    const float pos[3] = {dest.x, dest.y, dest.z};
    // This just queues the request. The crowd plans during its next updates, and settle turns
    // pending_ into a path or a failure.
    crowd_->requestMoveTarget(a.index_, ref, pos);
    setFinalApproach(a, false);
    a.destination_ = dest;
    a.pending_ = true;
    a.hasPath_ = false;
    a.arrived_ = false;
    return true;
}

void NavWorld::setFinalApproach(NavMeshAgent& a, bool on) {
    // The parameters go to the crowd only when the state changes, not on each step.
    if (a.finalApproach_ == on) return;
    a.finalApproach_ = on;
    applyParams(a);
}

void NavWorld::resetMove(NavMeshAgent& a) {
    if (agent(a)) crowd_->resetMoveTarget(a.index_);
    setFinalApproach(a, false);
    a.pending_ = a.hasPath_ = a.arrived_ = false;
    // An agent without a destination reports PathComplete and a remaining distance of 0, not the
    // outcome of its last request.
    a.status_ = NavMeshPathStatus::PathComplete;
}

void NavWorld::moveTo(NavMeshAgent& a, const Vector3& onMesh, unsigned int ref) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.index_);
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    // Cuts the route down to the polygon stood on, so a caller whose agent was walking must
    // request the move again. The boundary, corners and neighbours below belong to the old spot
    // and are cleared with it.
    ag->corridor.reset(ref, p);
    ag->boundary.reset();
    dtVcopy(ag->npos, p);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    // Brings an agent that was placed off the surface into play, now that it has a polygon to
    // stand on.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->ncorners = 0;
    ag->nneis = 0;
    ag->topologyOptTime = 0;
    ++tick_;
}

bool NavWorld::warp(NavMeshAgent& a, const Vector3& position) {
    if (!agent(a)) return false;
    Vector3 at;
    const dtPolyRef ref = snap(position - Vector3::up() * a.baseOffset(), kSnap, at);
    // Checked before anything is reset, so a failed warp leaves the agent and its path alone.
    if (!ref) return false;
    resetMove(a);
    moveTo(a, at, ref);
    a.transform().SetPosition(this->position(a));
    // Keeps update from seeing the warp as a move by hand.
    a.written_ = a.transform().position();
    return true;
}

float NavWorld::pathLength(const dtCrowdAgent& ag) const {
    const dtPathCorridor& c = ag.corridor;
    if (c.getPathCount() == 0) return 0.0f;
    float pts[kMaxCorners * 3];
    int n = 0;
    // Pulls the rest of the corridor tight from where the agent is now, so the length follows the
    // corners it will really turn at: 3 units to a corner and 4 beyond it make 7.
    query_->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr, nullptr, &n,
                             kMaxCorners);
    float sum = 0.0f;
    const float* prev = ag.npos;
    for (int i = 0; i < n; ++i) {
        sum += dtVdist(prev, pts + 3 * i);
        prev = pts + 3 * i;
    }
    return sum;
}

float NavWorld::remaining(const NavMeshAgent& a) const {
    // Tested before the cached value, which could still be that of an earlier path.
    if (a.pending_ || a.status_ == NavMeshPathStatus::PathInvalid) return NavMeshAgent::kUnknownDistance;
    const dtCrowdAgent* ag = agent(a);
    if (!ag || !a.hasPath_) return 0.0f;
    // Nothing has moved since the last measurement, so asking repeatedly within a tick measures
    // the path once.
    if (a.remainingTick_ == tick_) return a.remainingCache_;
    // After arrival the crowd has no target any more, so the straight distance to the end is used:
    // roughly the stopping distance for an agent that halted short.
    a.remainingCache_ = a.arrived_ ? Vector3::Distance(vec(ag->npos), a.end_) : pathLength(*ag);
    a.remainingTick_ = tick_;
    return a.remainingCache_;
}

// ---------------------------------------------------------------- the walk

void NavWorld::settle(NavMeshAgent& a) {
    // Runs after each crowd step and moves the agent's flags along: from pending to a path or a
    // failure, then to the final approach, then to arrived.
    const dtCrowdAgent* ag = agent(a);
    if (!ag) return;
    if (a.pending_) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            a.pending_ = false;
            a.hasPath_ = true;
            // The crowd walks a partial plan to the reachable point nearest the goal.
            a.status_ = ag->corridor.getLastPoly() == ag->targetRef ? NavMeshPathStatus::PathComplete
                                                                    : NavMeshPathStatus::PathPartial;
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
            // Any other target state means the crowd is still planning, and the agent stays
            // pending.
            a.pending_ = a.hasPath_ = false;
            a.status_ = NavMeshPathStatus::PathInvalid;
        }
    }
    // A stopped agent does not arrive, even right beside its goal; that waits until it resumes.
    if (a.pending_ || !a.hasPath_ || a.arrived_ || a.stopped_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return;
    // With radius 0.5 and no stopping distance, the final approach begins at 2 * 0.5 + 0.05 = 1.05
    // units.
    const float near = 2.0f * a.radius_ + std::max(a.stoppingDistance_, kArrive);
    // The steering corners give the walk left up to the last of them: while that is long, the
    // end is not near and the full path need not be measured.
    if (ag->ncorners > 0) {
        float ahead = dtVdist(ag->npos, ag->cornerVerts);
        for (int i = 1; i < ag->ncorners; ++i) ahead += dtVdist(ag->cornerVerts + 3 * (i - 1), ag->cornerVerts + 3 * i);
        if (ahead > near) return;
    }
    const float left = pathLength(*ag);
    // Turned on before the arrival test, so avoidance is already off for the last steps to an end
    // point on the rim.
    if (!a.finalApproach_ && left <= near) setFinalApproach(a, true);
    if (left > std::max(a.stoppingDistance_, kArrive)) return;
    // The walk is over: an exact stop on the end point unless asked to stop short of it.
    const Vector3 end = vec(ag->corridor.getTarget());
    // Drops the crowd's target so it stops steering. The corridor itself stays, and its end point
    // is still used below.
    crowd_->resetMoveTarget(a.index_);
    dtCrowdAgent* e = crowd_->getEditableAgent(a.index_);
    if (a.stoppingDistance_ < kArrive) {
        // Moving through the corridor keeps its polygons in step with the new position, which
        // setting npos alone would not. An agent with a longer stopping distance skips this and
        // just loses its desired velocity, so it brakes by its acceleration.
        e->corridor.movePosition(ag->corridor.getTarget(), query_.get(), crowd_->getFilter(0));
        dtVcopy(e->npos, e->corridor.getPos());
        dtVset(e->vel, 0, 0, 0);
        dtVset(e->nvel, 0, 0, 0);
    }
    dtVset(e->dvel, 0, 0, 0);
    a.end_ = end;
    a.arrived_ = true;
    setFinalApproach(a, false);
    ++tick_;
}

void NavWorld::writeTransform(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = agent(a);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    Transform& t = a.transform();
    t.SetPosition(position(a));
    // Read back from the transform rather than taken from the crowd, so that rounding inside the
    // transform does not look like a move by hand.
    a.written_ = t.position();
    // Height is left out, so the object turns about the vertical and does not tilt on slopes.
    const Vector3 flat{ag->vel[0], 0.0f, ag->vel[2]};
    // The limit is a squared speed, 0.01 units per second; slower than that, the direction is
    // mostly noise and would make a standing agent twitch.
    if (a.updateRotation_ && flat.SqrMagnitude() > 1e-4f) {
        const Quaternion want = Quaternion::LookRotation(flat);
        // At 120 degrees per second, a frame of 0.05 s turns the object by at most 6 degrees.
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), want, a.angularSpeed_ * dt));
    }
}

void NavWorld::update(float dt) {
    // Covers time scale 0 as well as a negative or NaN step.
    if (!crowd_ || !(dt > 0.0f)) return;
    // An object moved by hand takes its agent along (onto the surface, for one placed off it).
    for (NavMeshAgent* a : agents_) {
        if (!agent(*a)) continue;
        const Vector3 p = a->transform().position();
        if (Vector3::Distance(p, a->written_) <= kMovedByHand) continue;
        Vector3 at;
        // Searches the same box the crowd uses to place new agents, less the base offset, so
        // moving an object by hand reaches as far as adding it there.
        const dtPolyRef ref = snap(p - Vector3::up() * a->baseOffset_, crowd_->getQueryHalfExtents(), at);
        // With no surface near the new spot the agent stays where the crowd has it, and if that is
        // on the mesh, writeTransform puts the object back there.
        if (!ref) continue;
        moveTo(*a, at, ref);
        // moveTo has cut the route, so an unfinished walk is planned again from the new place to
        // the target as first asked.
        if (a->pending_ || (a->hasPath_ && !a->arrived_)) requestMove(*a, a->requested_, true);
    }
    // Long frames are split so no crowd step exceeds a thirtieth of a second: 0.05 s is 1.5 steps,
    // rounded up to two of 0.025 s.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        crowd_->update(h, nullptr);
        ++tick_;
        // Settling after each step, not once a frame, lets an agent stop on its end point before
        // the next step carries it past.
        for (NavMeshAgent* a : agents_) settle(*a);
    }
    // Objects are written once, after the last step, so the turn is given the whole frame's time.
    for (NavMeshAgent* a : agents_) writeTransform(*a, dt);
}

}  // namespace hl::nav_detail
