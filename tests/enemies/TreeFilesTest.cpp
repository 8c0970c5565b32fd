#include <gtest/gtest.h>

#include <filesystem>

#include "AiFixture.h"
#include "arena/EnemyTypes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/bt/TreeAsset.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

using TreeFilesTest = AiFixture;

// Every shipped tree loads with the game's tasks: no unknown task, field or undeclared variable.
TEST_F(TreeFilesTest, EveryShippedTreeLoads) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "trees")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const TreeLoadResult r = TreeLoader::Load(entry.path().stem().string());
        EXPECT_TRUE(r) << r.error;
    }
    EXPECT_GT(files, 0);
}

// The soldier types of the first levels each have their tree in the cache, shared by reference.
TEST_F(TreeFilesTest, SoldierTypesGetTheirTrees) {
    AIBehaviorTreeCache& cache = AIBehaviorTreeCache::Instance();
    const std::pair<E_ENEMY_TYPE, const char*> soldiers[] = {
        {E_ENEMY_TYPE::NORMAL, "trees/N_NormalAi.json"}, {E_ENEMY_TYPE::CURE, "trees/N_CureAi.json"},
        {E_ENEMY_TYPE::SNIPE, "trees/N_SnipeAi.json"},   {E_ENEMY_TYPE::GRENADE, "trees/N_GrendAi.json"},
        {E_ENEMY_TYPE::MACHI, "trees/N_MachiAi.json"},   {E_ENEMY_TYPE::RPG, "trees/N_RocketAi.json"},
    };
    for (const auto& [type, file] : soldiers) {
        const auto tree = cache.Get(static_cast<int>(type));
        ASSERT_NE(tree, nullptr) << file;
        EXPECT_EQ(tree->file(), file);
        EXPECT_EQ(cache.Get(static_cast<int>(type)), tree);  // loaded once
    }
}

TEST_F(TreeFilesTest, NumbersThatAreNoTypeHaveNoTree) {
    LogSystem::ScopedLogCapture log;
    for (int type : {0, 24, 90, -1}) {
        EXPECT_EQ(AIBehaviorTreeCache::TreeResource(type), "");
        EXPECT_EQ(AIBehaviorTreeCache::Instance().Get(type), nullptr);
    }
    EXPECT_TRUE(log.records().empty());  // nothing was looked for
}

// Init forgets what was cached and loads every type again; a type whose tree file is missing is
// reported once and cached as having none.
TEST_F(TreeFilesTest, InitReloadsEveryType) {
    AIBehaviorTreeCache& cache = AIBehaviorTreeCache::Instance();
    const auto before = cache.Get(1);
    std::filesystem::remove(AssetsRoot() / "trees" / "N_CureAi.json");
    LogSystem::ScopedLogCapture log;
    cache.Init();
    EXPECT_EQ(cache.size(), kAllEnemyTypes.size());
    EXPECT_NE(cache.Get(1), before);
    EXPECT_EQ(cache.Get(2), nullptr);
    EXPECT_EQ(log.count("trees/N_CureAi.json: no such tree"), 1);
}

// The enemy model takes the tree of its type from the cache.
TEST_F(TreeFilesTest, AnEnemyRunsTheTreeOfItsType) {
    WriteEnemies({{"gren", 4}});
    Body b = MakeEnemy("gren", true);
    EXPECT_EQ(b.model->GetBehaviorTree()->tree(), AIBehaviorTreeCache::Instance().Get(4));
}

}  // namespace
