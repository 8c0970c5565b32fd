/*
 * Keeps baked tiles by a hash of what they were baked from, first in a map in memory and then, if
 * a folder is set, as files. A lookup tries the map, then the file, and a file that passes its
 * checks is copied into the map; a store fills the map and writes the file. Bytes from disk pass
 * through header, size, checksum and structure checks before they become a tile, because Detour
 * follows the counts and indices inside without checking them itself. One mutex guards the map and
 * the folder during lookups and stores.
 */
#include "platform/nav/detail/NavCache.h"

#include <DetourNavMesh.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "platform/Fnv1a.h"
#include "platform/Log.h"

namespace hl::nav_detail {
namespace {

namespace fs = std::filesystem;

// Raise whenever NavWorld's bake turns the same boxes into a different tile (its Recast
// settings, the box triangles): old files then no longer match any key.
constexpr std::uint64_t kBakeVersion = 1;
constexpr char kMagic[8] = {'H', 'L', 'N', 'A', 'V', 'C', '0', '1'};
// Layout: magic at byte 0, key at 8, tile size at 16, checksum at 24, and the tile itself from
// byte 32 on.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 3 * sizeof(std::uint64_t);
// Far above any scene of the game; a header claiming more is not believed.
constexpr std::uint64_t kMaxTileBytes = 64ull << 20;

std::uint64_t checksum(const unsigned char* data, std::size_t size) {
    Fnv1a h;
    h.bytes(data, size);
    return h.get();
}

// Numbers are stored in the machine's own byte order, and get reads them back the same way.
void put(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
std::uint64_t get(std::string_view in, std::size_t at) {
    std::uint64_t v = 0;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 64-bit number.
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 becomes 8, 8 stays 8.
constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

struct Memory {
    std::mutex mutex;
    std::map<std::uint64_t, BakedTile> tiles;
    fs::path folder;
};
Memory& memory() {
    static Memory m;
    return m;
}

}  // namespace

// The sizes of Detour's structs go in beside its version because a tile is their raw memory: a
// build that lays them out differently must not find the old files. The boxes are hashed in the
// order given, so the same boxes in another order count as new geometry.
std::uint64_t BakeKey(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& s) {
    Fnv1a h;
    h.value(kBakeVersion);
    h.value(DT_NAVMESH_MAGIC);
    h.value(DT_NAVMESH_VERSION);
    h.value(sizeof(dtPoly));
    h.value(sizeof(dtMeshHeader));
    h.value(s.agentRadius);
    h.value(s.agentHeight);
    h.value(s.agentMaxClimb);
    h.value(s.agentMaxSlope);
    h.value(s.cellSize);
    h.value(s.cellHeight);
    h.value(s.walkableMask);
    h.value(s.obstacleMask);
    h.value(boxes.size());
    for (const NavBox& b : boxes) {
        h.value(b.center);
        h.value(b.halfExtents);
        h.value(b.rotation);
        h.value(b.walkable);
    }
    return h.get();
}

std::string FormatCacheFile(std::uint64_t key, const BakedTile& tile) {
    std::string out(kMagic, sizeof kMagic);
    put(out, key);
    put(out, tile.data.size());
    put(out, checksum(tile.data.data(), tile.data.size()));
    out.append(reinterpret_cast<const char*>(tile.data.data()), tile.data.size());
    return out;
}

std::optional<std::uint64_t> CacheFileKey(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    return get(bytes, sizeof kMagic);
}

std::optional<BakedTile> ParseCacheFile(std::string_view bytes, std::uint64_t key) {
    // A missing or foreign header gives an empty optional, which compares unequal to any key. Past
    // this test the file holds at least a whole header, so the reads and the subtraction below
    // stay in range.
    if (CacheFileKey(bytes) != key) return std::nullopt;
    const std::uint64_t size = get(bytes, sizeof kMagic + 8);
    const std::uint64_t sum = get(bytes, sizeof kMagic + 16);
    // The claimed size must match what follows the header exactly: a file of 132 bytes has to
    // claim 100.
    if (size > kMaxTileBytes || bytes.size() - kHeaderBytes != size) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderBytes);
    // The checksum finds bytes that changed after writing; ValidTile then checks that their
    // contents hang together as a tile.
    if (checksum(data, size) != sum || !ValidTile(data, size)) return std::nullopt;
    return BakedTile{{data, data + size}};
}

// Works through the tile in the order Detour lays it out: header, vertices, polygons, links,
// detail meshes, detail vertices, detail triangles, bounding-volume nodes. Structs are copied out
// before use because the data may start at an unaligned address.
bool ValidTile(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != 0 || h.y != 0 || h.layer != 0)
        return false;
    // Counts as the bake makes them: one detail mesh per polygon, no off-mesh links.
    // Polygons and vertices are named by 16-bit indices.
    if (h.polyCount <= 0 || h.polyCount > 0xffff || h.vertCount <= 0 || h.vertCount > 0xffff || h.maxLinkCount < 0 ||
        h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 ||
        h.bvNodeCount > 2 * h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return false;
    if (!finite3(h.bmin) || !finite3(h.bmax) || !std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!(h.bmin[k] <= h.bmax[k])) return false;
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    const std::size_t header = align4(sizeof(dtMeshHeader));
    const std::size_t verts = align4(sizeof(float) * 3 * n(h.vertCount));
    const std::size_t polys = align4(sizeof(dtPoly) * n(h.polyCount));
    const std::size_t links = align4(sizeof(dtLink) * n(h.maxLinkCount));
    const std::size_t details = align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    const std::size_t detailVerts = align4(sizeof(float) * 3 * n(h.detailVertCount));
    const std::size_t detailTris = align4(4 * n(h.detailTriCount));
    const std::size_t bv = align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    // Later offsets are built from these sizes, so an exact total is what keeps every section
    // inside the data. Four vertices, for example, take 4 * 12 = 48 bytes.
    if (header + verts + polys + links + details + detailVerts + detailTris + bv != size) return false;

    const unsigned char* at = data + header;
    for (int i = 0; i < h.vertCount * 3; ++i) {
        float f;
        std::memcpy(&f, at + i * sizeof f, sizeof f);
        if (!std::isfinite(f)) return false;
    }
    at += verts;
    std::vector<dtPoly> polyList(n(h.polyCount));
    std::memcpy(polyList.data(), at, sizeof(dtPoly) * polyList.size());
    for (const dtPoly& p : polyList) {
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            const unsigned short nei = p.neis[j];
            // A neighbour is stored plus one, with 0 for an open edge: 3 means polygon 2. Values
            // with the DT_EXT_LINK bit mark tile borders and are no polygon index.
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount) return false;
        }
    }
    // The links are stepped over unread, since Detour fills that section itself when the tile is
    // added to a mesh.
    at += polys + links;
    std::vector<dtPolyDetail> detailList(n(h.detailMeshCount));
    std::memcpy(detailList.data(), at, sizeof(dtPolyDetail) * detailList.size());
    at += details;
    const unsigned char* dverts = at;
    for (int i = 0; i < h.detailVertCount * 3; ++i) {
        float f;
        std::memcpy(&f, dverts + i * sizeof f, sizeof f);
        if (!std::isfinite(f)) return false;
    }
    const unsigned char* tris = at + detailVerts;
    for (std::size_t i = 0; i < detailList.size(); ++i) {
        const dtPolyDetail& d = detailList[i];
        if (std::size_t{d.vertBase} + d.vertCount > n(h.detailVertCount)) return false;
        if (std::size_t{d.triBase} + d.triCount > n(h.detailTriCount)) return false;
        // A detail triangle counts the polygon's own corners first and its extra detail vertices
        // after them: with 4 corners and 2 extra, indices 0 to 5 are valid.
        const int corners = polyList[i].vertCount + d.vertCount;
        for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[t * 4 + k] >= corners) return false;
    }
    at = tris + detailTris;
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, at + i * sizeof node, sizeof node);
        // A leaf names its polygon; a negative value says how many nodes to skip when the box is
        // missed. At node 6 of 10, -4 lands just past the end, which is allowed, while -5 would
        // run beyond it.
        if (node.i >= 0 ? node.i >= h.polyCount : node.i < -(h.bvNodeCount - i)) return false;
    }
    return true;
}

// Takes effect for later lookups and stores; tiles already in memory stay and are not written to
// the new folder.
void NavCache::SetFolder(fs::path folder) {
    std::lock_guard lock(memory().mutex);
    memory().folder = std::move(folder);
}

const fs::path& NavCache::Folder() { return memory().folder; }

fs::path NavCache::DefaultFolder() {
    // Relative or empty values are ignored, so the cache never depends on the working directory.
    // With neither variable usable the result is empty, which means memory only.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return fs::path(x) / "holdline" / "navmesh";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".cache" / "holdline" / "navmesh";
    return {};
}

namespace {
fs::path fileFor(const fs::path& folder, std::uint64_t key) {
    char name[32];
    // Sixteen hex digits, zero-padded: key 255 becomes 00000000000000ff.nav.
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(key));
    return folder / name;
}
}  // namespace

std::optional<BakedTile> NavCache::Find(std::uint64_t key) {
    Memory& m = memory();
    std::lock_guard lock(m.mutex);
    if (auto it = m.tiles.find(key); it != m.tiles.end()) return it->second;
    if (m.folder.empty()) return std::nullopt;
    const fs::path file = fileFor(m.folder, key);
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    // A file that is not there ends up here too and is an ordinary miss, without a warning. The
    // size is checked before anything is read into memory.
    if (ec || bytes > kMaxTileBytes + kHeaderBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto tile = ParseCacheFile(text.str(), key);
    if (!tile) {
        LogSystem::Logger::Warning(file.string() + ": not a navmesh this game baked; baking it again");
        return std::nullopt;
    }
    m.tiles.emplace(key, *tile);
    return tile;
}

void NavCache::Store(std::uint64_t key, const BakedTile& tile) {
    Memory& m = memory();
    std::lock_guard lock(m.mutex);
    // Memory is filled before the disk is tried, so a failed write costs only the copy for later
    // runs.
    m.tiles.insert_or_assign(key, tile);
    if (m.folder.empty()) return;
    // Written aside and renamed into place, so a reader never sees half a file.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    fs::create_directories(m.folder, ec);
    const fs::path file = fileFor(m.folder, key);
    fs::path temp = file;
    // Process id and counter give each write its own temporary name, so two games or two stores of
    // the same key do not write into one file.
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = FormatCacheFile(key, tile);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out a full disk or a folder that could not be made while the
        // temporary file can still be dropped.
        if (!out.flush()) {
            out.close();
            fs::remove(temp, ec);
            LogSystem::Logger::Warning(m.folder.string() + ": the navmesh cache cannot be written");
            return;
        }
    }
    fs::rename(temp, file, ec);
    // When the rename fails the temporary file goes, and the surface lives on in memory.
    if (ec) fs::remove(temp, ec);
}

void NavCache::ForgetInMemory() {
    std::lock_guard lock(memory().mutex);
    memory().tiles.clear();
}

}  // namespace hl::nav_detail
