// The shipped item prefabs through the pool's table, and the player's launcher: loaded in the
// hand, fired at the sight, an unfired rocket put back.
#include <gtest/gtest.h>

#include "RoleFixture.h"
#include "arena/BattlePool.h"
#include "arena/PoolPreload.h"
#include "battle/RegisterGameComponents.h"
#include "combat/items/Explosion.h"
#include "combat/items/Grenades.h"
#include "combat/items/ItemComponents.h"
#include "combat/items/PlayerThrowables.h"
#include "combat/items/RPGGun.h"
#include "combat/items/RPGProjectile.h"
#include "combat/items/Shrapnel.h"
#include "platform/scene/PrefabCache.h"

namespace hl::test {
namespace {

// Runs the item code on the shipped table and prefabs instead of hand-made objects. SetUp copies
// them into the temporary assets root, registers the component types and only then fills the pool,
// so both tests can spawn items by their pool names.
class RocketLauncherTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        CopyShipped("tables/PREFEB_CONFIG.csv");
        CopyShipped("resources/actor/player/Police.json");
        // Takes the entries directly inside the folder. copy_file throws on a directory, so a
        // subfolder here would fail every test of this fixture.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "resources/items"))
            CopyShipped("resources/items/" + entry.path().filename().string());
        RegisterGameComponents();
        RegisterItemComponents();
        PreloadPrefebConfig(BattlePool::Pool());
    }
};

TEST_F(RocketLauncherTest, PooledItemsCarryTheirParts) {
    struct Case {
        const char* pool;
        bool grenade, rocket, shrapnel;
    };
    // AvatarBomb has no flag set because the Explosion that all six items must carry is the only
    // part checked on it.
    const Case cases[] = {{"PlayerGrenade", true, false, false},       {"EnemyGrenade", true, false, false},
                          {"RP_projectile", false, true, false},       {"RP_projectile_enemy", false, true, false},
                          {"Shrapnel_enemy", false, false, true},      {"AvatarBomb", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        GameObject* go = BattlePool::Spawn(c.pool);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<Explosion>(), nullptr);
        if (c.grenade) {
            Grenades* g = go->GetComponent<Grenades>();
            ASSERT_NE(g, nullptr);
            // The grenade's body is a separate object from its root, so the prefab has to supply
            // this link as well as the component.
            EXPECT_NE(g->m_core.get(), nullptr);
        }
        if (c.rocket) {
            EXPECT_NE(go->GetComponent<RPGProjectile>(), nullptr);
        }
        if (c.shrapnel) {
            EXPECT_NE(go->GetComponent<Shrapnel>(), nullptr);
            EXPECT_NE(go->GetComponent<Shrapnel>()->m_RPGTail.get(), nullptr);
        }
    }
}

TEST_F(RocketLauncherTest, LauncherLoadsFiresAtTheSightAndPutsAnUnfiredRocketBack) {
    // The role comes from the shipped prefab and not from MakeRole, so role_, manager_ and
    // animator_ stay null. Fixture helpers that use them, such as Body() or Runs(), must not be
    // called in this test.
    GameObject* police = PrefabCache::Instantiate("actor/player/Police", GameObject::Create("Player"));
    ASSERT_NE(police, nullptr);
    Frames(1);
    pd_ = police->GetComponent<PlayerData>();
    ASSERT_NE(pd_, nullptr);
    PlayerThrowables* items = police->AddComponent<PlayerThrowables>();
    // Answers the launcher's question about where the sight points. The same point must come out
    // as the rocket's target below.
    auto sight = EventBus::Global().listen<ev::GETSIGHTPOINT>([] { return Vector3(0, 1, 60); });
    pd_->ItemData2.item_type = 2;
    pd_->ItemData2.item_range = 3;
    Frames(1);

    items->InitRPG();
    ASSERT_NE(items->launcher(), nullptr);
    RPGGun* gun = items->launcher()->GetComponent<RPGGun>();
    ASSERT_NE(gun, nullptr);
    // Kept in a local so that the checks after firing look at this same rocket, whatever the gun
    // holds by then.
    GameObject* loaded = gun->m_rpgProjectile.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetComponent<RPGProjectile>()->m_damageType, DamageType::PlayerExplosion);

    // No frame is stepped from here on, so the fired rocket cannot fly off and leave the pool's
    // count before the checks below.
    items->FireRPG();
    EXPECT_TRUE(gun->m_IsRPGFireOut);
    EXPECT_TRUE(loaded->GetComponent<RPGProjectile>()->m_IsFire);
    EXPECT_EQ(loaded->GetComponent<RPGProjectile>()->m_target, Vector3(0, 1, 60));

    items->InitRPG();  // the same launcher, a fresh rocket
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("RP_projectile"), 2u);
    // Two rockets are out: the fired one and the fresh one in the launcher. Only the fresh one
    // goes back, and the launcher is switched off but not destroyed, so it can still be asked for
    // its state.
    items->DestoryRPG();
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("RP_projectile"), 1u);  // the one in the air
    EXPECT_FALSE(items->launcher()->activeSelf());
}

}  // namespace
}  // namespace hl::test
