// Any bytes as a navmesh cache file, and as the Detour tile inside one: refused, or a surface
// Detour can load and walk without reading past its arrays.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/nav/detail/NavCache.h"

namespace {

// Loads the tile into Detour and asks it for the nearest polygon and a path across its bounds.
void Walk(const std::vector<unsigned char>& tile) {
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return;
    }
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusSucceed(query->init(mesh, 256))) {
        dtQueryFilter filter;
        const float extents[3] = {2, 4, 2};
        float a[3], b[3], pa[3], pb[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = h.bmin[k] + (h.bmax[k] - h.bmin[k]) * 0.25f;
            b[k] = h.bmin[k] + (h.bmax[k] - h.bmin[k]) * 0.75f;
        }
        dtPolyRef ra = 0, rb = 0;
        query->findNearestPoly(a, extents, &filter, &ra, pa);
        query->findNearestPoly(b, extents, &filter, &rb, pb);
        if (ra && rb) {
            dtPolyRef path[64];
            int n = 0;
            query->findPath(ra, rb, pa, pb, &filter, path, &n, 64);
            float straight[64 * 3];
            int m = 0;
            if (n > 0) query->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &m, 64);
        }
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    using namespace hl::nav_detail;
    fuzz::QuietEngine();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto key = CacheFileKey(bytes)) {
        if (const auto tile = ParseCacheFile(bytes, *key)) {
            fuzz::Require(FormatCacheFile(*key, *tile) == bytes);
            Walk(tile->data);
        }
    }
    // The bytes as a tile, as if a file with a matching checksum had held them.
    if (ValidTile(data, size)) Walk(std::vector<unsigned char>(data, data + size));
    return 0;
}
