#pragma once
// Baked walkable surfaces, kept so a scene loaded again does not bake its surface again: in
// memory for the process, and on disk (one file per surface, named by the hash of the geometry
// and settings it was baked from) when a cache folder is set. A file that does not read back
// exactly as written (cut short, changed, another format) is ignored and the surface baked anew.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace hl::nav_detail {

// One Detour tile as dtCreateNavMeshData made it.
struct BakedTile {
    std::vector<unsigned char> data;
};

// The hash of everything a bake reads: the boxes, the settings and the format of the tile.
std::uint64_t BakeKey(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings);

// A cache file: a header (magic, key, size, checksum) and the tile.
std::string FormatCacheFile(std::uint64_t key, const BakedTile& tile);
// The tile of a cache file made for `key`, or nothing when the bytes are anything else. The
// tile's own counts and indices are checked, so Detour never reads past its arrays.
std::optional<BakedTile> ParseCacheFile(std::string_view bytes, std::uint64_t key);
// The check ParseCacheFile makes of the tile alone.
bool ValidTile(const unsigned char* data, std::size_t size);
// The key a cache file claims, if it has a header at all.
std::optional<std::uint64_t> CacheFileKey(std::string_view bytes);

class NavCache {
public:
    // The folder for cache files; empty (the default) keeps surfaces in memory only.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();
    // $XDG_CACHE_HOME/holdline/navmesh, else ~/.cache/holdline/navmesh; empty with neither set.
    static std::filesystem::path DefaultFolder();

    static std::optional<BakedTile> Find(std::uint64_t key);
    static void Store(std::uint64_t key, const BakedTile& tile);
    // Forgets what memory holds (the files stay).
    static void ForgetInMemory();
};

}  // namespace hl::nav_detail
