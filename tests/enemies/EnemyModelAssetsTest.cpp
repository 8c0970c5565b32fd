/*
 * Runs the shipped game data through the enemy loader and checks that complete enemies come out.
 * The fixture points resource loading at the shipped assets and registers the component types; one
 * test then builds an enemy from each row of the enemy table and inspects its hit point, body
 * parts, weapon, animator and tree. The other test builds nothing: it looks up the enemy ids in
 * the wave tables of levels 1 to 10 in that same enemy table.
 */
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "arena/ColliderCache.h"
#include "combat/fire/DamageHandler.h"
#include "combat/fire/FiringComponents.h"
#include "combat/fire/Shooter.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneLoader.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

// The shipped enemy rows, prefabs, controllers and trees, as a battle loads them.
class EnemyModelAssetsTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        // Prefabs name their components by type string, so the types have to be registered before
        // CreateEnemy builds the first one.
        RegisterEngineComponents();
        RegisterBehaviorTreeComponents();
        RegisterFiringComponents();
        RegisterEnemyModelComponents();
    }
};

TEST_F(EnemyModelAssetsTest, EveryEnemyRowBuildsACompleteEnemy) {
    LogSystem::ScopedLogCapture log;
    ResoucesLoading* loader = ResoucesLoading::Instance();
    const auto& table = data::enemy::Instance();
    // An empty table would skip the loop and let the test pass with nothing checked.
    ASSERT_GT(table.num(), 0);
    for (int i = 0; i < table.num(); ++i) {
        const std::string id = table.get(i, "enemy_ID").value_or("-1");
        SCOPED_TRACE(id);
        EnemyModel* e = loader->CreateEnemy(id);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->m_hitPoint, nullptr);
        EXPECT_FALSE(e->m_bodys.empty());
        EXPECT_NE(e->GetComponent<DamageHandler>(), nullptr);
        // Civilians, hostages, zombies and the drone carry no gun; whoever has a weapon row holds it.
        if (e->wpn_all_ID != "-1") {
            EXPECT_NE(e->m_shooter, nullptr);
            EXPECT_GT(e->m_weaponData.Weapon_fire_power(), 0.0f) << "a weapon row for " << e->wpn_all_ID;
        }
        EXPECT_GT(e->enemy_HP, 0.0f);
        ASSERT_NE(e->m_animator, nullptr);
        const std::string_view controller = AnimatorCommon::GetAnimator(e->enemy_type);
        ASSERT_NE(e->m_animator->controller(), nullptr) << controller;
        EXPECT_TRUE(e->m_animator->HasState(0, "Idle"));
        if (controller != "enemy_cannon") {
            EXPECT_TRUE(e->m_animator->HasState(0, "Run"));
        }
        if (controller == "enemy_soldier" || controller == "enemy_boss" || controller == "enemy_cannon") {
            EXPECT_TRUE(e->m_animator->HasState(0, "StandingAimed"));
        }
        EXPECT_EQ(ColliderCache::Instance().GetRootDamages(&e->m_hitPoint->gameObject()), &e->gameObject());
        // A type without a cached tree is let through; where there is one, the enemy has to hold
        // it.
        if (AIBehaviorTreeCache::Instance().Get(e->enemy_type)) {
            EXPECT_EQ(e->GetBehaviorTree()->tree(), AIBehaviorTreeCache::Instance().Get(e->enemy_type));
        }
    }
    // The capture spans the whole loop, so a resource missing for one row fails here, after that
    // row's trace has ended.
    EXPECT_FALSE(log.contains("Resources Can not find"));
}

TEST_F(EnemyModelAssetsTest, EveryWaveRowOfTheFirstLevelsNamesAnEnemy) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const data::CSVReader* waves = data::ConfigManager::GetCsvData("level_" + std::to_string(level));
        ASSERT_NE(waves, nullptr);
        ASSERT_GT(waves->num(), 0);
        for (int i = 0; i < waves->num(); ++i)
            EXPECT_TRUE(data::enemy::Instance().hasId(waves->get(i, "enemy_ID").value_or("-1")));
    }
}

}  // namespace
