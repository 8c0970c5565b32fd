/*
 * Checks that a table of objects to make in advance is read row by row and turned into parked
 * objects in a spawn pool. The fixture points the resource root at its own temporary folder, and a
 * recording factory shows which paths are made and in what order.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "arena/PoolPreload.h"
#include "platform/EngineFixture.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
class PoolPreloadTest : public EngineTest {
protected:
    void SetUp() override {
        previous_ = Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = std::filesystem::temp_directory_path() / ("holdline-prefeb-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "tables");
        Resources::SetRoot(root_);
        EngineTest::SetUp();
    }
    void TearDown() override {
        // The engine shuts down while its resource root still exists; only then is the old root
        // restored and the folder deleted.
        EngineTest::TearDown();
        Resources::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    void WriteConfig(const std::string& rows) {
        // A title line and a header line come before the rows.
        std::ofstream(root_ / "tables" / "PREFEB_CONFIG.csv") << "Objects made in advance\nname,path,count\n" << rows;
    }

    std::filesystem::path previous_, root_;
};
}  // namespace

TEST_F(PoolPreloadTest, ReadsTheRowsInTableOrderAndPreloadsThem) {
    WriteConfig(
        "EnemyGunBullet,effect/EnemyGunBullet,3\n"
        ",effect/nameless,2\n"
        "line,effect/line,x\n"
        "ef_shoulei_yujing,effect/ef_shoulei_yujing,1\n");
    LogSystem::ScopedLogCapture log;
    const auto rows = ReadPrefebConfig(data::CSVReader("PREFEB_CONFIG"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "EnemyGunBullet");
    EXPECT_EQ(rows[0].path, "effect/EnemyGunBullet");
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_EQ(rows[1].name, "line");
    EXPECT_EQ(rows[1].count, 0);  // not a number: named, nothing made
    EXPECT_EQ(rows[2].name, "ef_shoulei_yujing");

    std::vector<std::string> made;
    SpawnPool& pool = PoolManager::Instance().Pool("MyGame");
    // Stands in for loading prefabs, which do not exist in the temporary folder, and notes each
    // path made.
    pool.SetFactory([&made](const std::string& path) {
        made.push_back(path);
        return GameObject::Create(path);
    });
    // The counts 3, 0 and 1 give 4 objects. The row without a name is left out altogether.
    EXPECT_EQ(PreloadPrefebConfig(pool), 4);
    EXPECT_EQ(made, (std::vector<std::string>{"effect/EnemyGunBullet", "effect/EnemyGunBullet", "effect/EnemyGunBullet",
                                              "effect/ef_shoulei_yujing"}));
    EXPECT_EQ(pool.ParkedCount("EnemyGunBullet"), 3u);
    // A row with count 0 makes nothing but still ties its name to its path.
    EXPECT_EQ(pool.PathOf("line"), "effect/line");
}
