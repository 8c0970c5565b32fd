// Baked surfaces are kept: a second build of the same geometry loads the tile instead of baking
// it, from memory or from the cache folder; a cache file that is not exactly what was written
// (or whose tile would send Detour past its arrays) is ignored and the surface baked again.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>
#include <string>

#include "NavFixture.h"
#include "platform/nav/detail/NavCache.h"

using namespace hl;
using namespace hl::test;
using namespace hl::nav_detail;

namespace {

namespace fs = std::filesystem;

class NavCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = fs::temp_directory_path() / ("holdline-navcache-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        NavCache::ForgetInMemory();
    }
    void TearDown() override {
        NavCache::SetFolder({});
        NavCache::ForgetInMemory();
        fs::remove_all(folder);
        EngineTest::TearDown();
    }

    // The tile the arena bakes to.
    static BakedTile ArenaTile() {
        EXPECT_TRUE(NavMesh::Build(Arena()));
        return NavCache::Find(BakeKey(Arena(), {})).value_or(BakedTile{});
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The cache file's name for a key.
    static std::string Name(std::uint64_t key) {
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(key));
        return name;
    }
    // Whether the surface reaches the island at x 30, which only the arena has.
    static bool IslandThere() { return NavMesh::SamplePosition({30, 0, 0}, 0.5f).has_value(); }

    fs::path folder;
};

TEST_F(NavCacheTest, AFileRoundTripsAndASecondBuildLoadsIt) {
    NavCache::SetFolder(folder);
    ASSERT_TRUE(NavMesh::Build(Arena()));
    const std::uint64_t key = BakeKey(Arena(), {});
    const auto files = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    ASSERT_EQ(files, 1);  // no temporary file left beside it
    const std::string bytes = Read(fs::directory_iterator(folder)->path());
    const auto parsed = ParseCacheFile(bytes, key);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(FormatCacheFile(key, *parsed), bytes);

    // The arena's file put under the key of geometry without the island: a build of that
    // geometry takes the file as it is, so the island shows up — it was loaded, not baked.
    const std::uint64_t other = BakeKey(Arena(false), {});
    NavCache::ForgetInMemory();
    fs::rename(fs::directory_iterator(folder)->path(), folder / "moved");
    { std::ofstream(folder / Name(other), std::ios::binary) << FormatCacheFile(other, *parsed); }
    ASSERT_TRUE(NavMesh::Build(Arena(false)));
    EXPECT_TRUE(IslandThere());

    // Other settings are another key: baked, no island.
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.5f;
    ASSERT_TRUE(NavMesh::Build(Arena(false), wider));
    EXPECT_FALSE(IslandThere());
}

TEST_F(NavCacheTest, ABrokenFileIsBakedAgainAndReplaced) {
    const BakedTile tile = ArenaTile();
    ASSERT_FALSE(tile.data.empty());
    NavCache::ForgetInMemory();
    NavCache::SetFolder(folder);
    fs::create_directories(folder);
    const std::uint64_t key = BakeKey(Arena(false), {});
    // A file for the island-less geometry holding the arena's tile, one byte changed.
    std::string bytes = FormatCacheFile(key, tile);
    bytes[bytes.size() / 2] ^= 0x40;
    { std::ofstream(folder / Name(key), std::ios::binary) << bytes; }

    ASSERT_TRUE(NavMesh::Build(Arena(false)));
    EXPECT_FALSE(IslandThere());  // baked from its own boxes
    EXPECT_TRUE(ParseCacheFile(Read(folder / Name(key)), key).has_value());
}

TEST_F(NavCacheTest, FilesThatAreNotWhatWasWrittenAreRefused) {
    const BakedTile tile = ArenaTile();
    ASSERT_FALSE(tile.data.empty());
    const std::uint64_t key = BakeKey(Arena(), {});
    const std::string good = FormatCacheFile(key, tile);
    ASSERT_TRUE(ParseCacheFile(good, key).has_value());

    dtMeshHeader h;
    std::memcpy(&h, tile.data.data(), sizeof h);
    const auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    const std::size_t polysAt = align4(sizeof h) + align4(12 * static_cast<std::size_t>(h.vertCount));
    const std::size_t detailsAt = polysAt + align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount);
    const std::size_t trisAt = detailsAt + align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                               align4(12 * static_cast<std::size_t>(h.detailVertCount));
    const std::size_t bvAt = trisAt + align4(4 * static_cast<std::size_t>(h.detailTriCount));
    ASSERT_GT(h.bvNodeCount, 0);

    // Changes to the tile itself, with the file's checksum made to match: only the tile's own
    // check stands between them and Detour.
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> change;
    };
    const Case tileCases[] = {
        {"a polygon corner past the vertices",
         [&](auto& d) { reinterpret_cast<dtPoly*>(&d[polysAt])->verts[0] = static_cast<unsigned short>(h.vertCount); }},
        {"a neighbour past the polygons",
         [&](auto& d) { reinterpret_cast<dtPoly*>(&d[polysAt])->neis[0] = static_cast<unsigned short>(h.polyCount + 1); }},
        {"a polygon of 200 corners", [&](auto& d) { reinterpret_cast<dtPoly*>(&d[polysAt])->vertCount = 200; }},
        {"a detail mesh past the detail vertices",
         [&](auto& d) { reinterpret_cast<dtPolyDetail*>(&d[detailsAt])->vertBase = 1u << 30; }},
        {"a detail triangle corner past the corners", [&](auto& d) { d[trisAt] = 250; }},
        {"a tree node escaping past the tree",
         [&](auto& d) { reinterpret_cast<dtBVNode*>(&d[bvAt])->i = -(h.bvNodeCount + 1); }},
        {"a vertex not a number",
         [&](auto& d) {
             const float nan = std::nanf("");
             std::memcpy(&d[align4(sizeof h)], &nan, sizeof nan);
         }},
        {"counts that do not add up to the size", [&](auto& d) { reinterpret_cast<dtMeshHeader*>(d.data())->vertCount += 1; }},
        {"another format version", [&](auto& d) { reinterpret_cast<dtMeshHeader*>(d.data())->version += 1; }},
        {"more polygons than an index can name",  // once an overflow in the check itself
         [&](auto& d) {
             auto* header = reinterpret_cast<dtMeshHeader*>(d.data());
             header->polyCount = header->detailMeshCount = header->offMeshBase = 1145964800;
         }},
    };
    for (const Case& c : tileCases) {
        SCOPED_TRACE(c.what);
        BakedTile bad = tile;
        c.change(bad.data);
        EXPECT_FALSE(ValidTile(bad.data.data(), bad.data.size()));
        EXPECT_FALSE(ParseCacheFile(FormatCacheFile(key, bad), key).has_value());
    }

    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t key;
    } fileCases[] = {
        {"another key", good, key + 1},
        {"cut short", good.substr(0, good.size() - 1), key},
        {"one more byte", good + "x", key},
        {"only the header", good.substr(0, 32), key},
        {"empty", "", key},
        {"a byte of the tile changed", [&] { std::string b = good; b[b.size() - 7] ^= 1; return b; }(), key},
        {"another magic", [&] { std::string b = good; b[0] = 'X'; return b; }(), key},
    };
    for (const auto& c : fileCases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ParseCacheFile(c.bytes, c.key).has_value());
    }
}

}  // namespace
