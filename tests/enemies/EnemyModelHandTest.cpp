// What an enemy holds: the laser lines and the rocket launcher its type gives it, the gun's
// sight switched with the gun's effects, and nothing left loaded in the hand of a dead or reused
// enemy.
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "arena/BattlePool.h"
#include "combat/items/LaserScope.h"
#include "combat/items/RPGGun.h"
#include "combat/items/ShrapnelGun.h"
#include "platform/pool/ObjectPool.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

class EnemyHandTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        WriteEnemies({{"rifle", 1}, {"sniper", 3}, {"rocket", 6}, {"cowboy", 14}});
        BattlePool::Pool().SetFactory([](const std::string& path) { return GameObject::Create(path); });
    }
    static SpawnPool& pool() { return BattlePool::Pool(); }
};

TEST_F(EnemyHandTest, SightAndLauncherByType) {
    struct Case {
        const char* id;
        std::size_t lines;
        bool launcherShown;
    };
    const Case cases[] = {{"rifle", 0, false}, {"sniper", 1, false}, {"rocket", 1, true}, {"cowboy", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Body b = MakeEnemy(c.id, false, true);
        EnemyModel& e = *b.model;
        ASSERT_NE(e.m_laserOwner, nullptr);
        ASSERT_EQ(e.m_laserOwner->scopes().size(), c.lines);
        if (c.lines) {
            EXPECT_EQ(e.m_laserOwner->scopes().front()->m_laserType, 2);  // the steady sniper line
        }
        ASSERT_NE(e.RpgGun(), nullptr);
        EXPECT_EQ(e.RpgGun()->gameObject().activeSelf(), c.launcherShown);
        EXPECT_EQ(e.RpgGun()->transform().parent(), &b.hand->transform());

        // The tree's laser switch and the gun's effects both reach the lines' holder.
        GameObject& sight = e.m_laserOwner->gameObject();
        EXPECT_EQ(e.m_shooter->m_laser.get(), &sight);
        EXPECT_TRUE(sight.activeSelf());
        e.m_shooter->ShowLaser(false);
        EXPECT_FALSE(sight.activeSelf());
        e.ShowGunEffect(2);
        EXPECT_TRUE(sight.activeSelf());
        e.ShowGunEffect(-1);
        EXPECT_FALSE(sight.activeSelf());
        Destroy(&e.gameObject());
        Step();
    }
}

// A rocket or shrapnel charge still in the hand goes back to the pool when the enemy dies, and
// when its body is taken for a new life; the shrapnel launcher is put away then too.
TEST_F(EnemyHandTest, NothingStaysLoadedInADeadOrReusedHand) {
    Body b = MakeEnemy("rocket");
    EnemyModel& e = *b.model;
    const auto arm = [&] {
        e.RpgGun()->initRPG(b.hand, DamageType::EnemyExplosion, e.ItemData());
        e.initShrapnelGun()->gameObject().SetActive(true);
        e.m_shrapnelGun->InitShrapnelGun(b.hand, DamageType::EnemyExplosion, e.ItemData());
        ASSERT_EQ(pool().SpawnedCount("RP_projectile_enemy"), 1u);
        ASSERT_EQ(pool().SpawnedCount("Shrapnel_enemy"), 1u);
    };
    arm();
    DamageInfo blow = Blow(DamageType::PlayerBullet, b.torso);
    e.Dead(0, blow);
    EXPECT_EQ(pool().SpawnedCount("RP_projectile_enemy"), 0u);
    EXPECT_EQ(pool().SpawnedCount("Shrapnel_enemy"), 0u);

    e.SetData("rocket");
    arm();
    e.SetData("rocket");
    EXPECT_EQ(pool().SpawnedCount("RP_projectile_enemy"), 0u);
    EXPECT_EQ(pool().SpawnedCount("Shrapnel_enemy"), 0u);
    EXPECT_FALSE(e.m_shrapnelGun->gameObject().activeSelf());
    EXPECT_TRUE(e.RpgGun()->gameObject().activeSelf());  // the rocket man keeps his launcher out
}

// The shrapnel launcher is made once and set back in the hand, hidden, each time it is readied.
TEST_F(EnemyHandTest, ShrapnelLauncherIsMadeOnceAndSetInTheHand) {
    Body b = MakeEnemy("rifle");
    EnemyModel& e = *b.model;
    EXPECT_EQ(e.m_shrapnelGun, nullptr);
    ShrapnelGun* gun = e.initShrapnelGun();
    ASSERT_NE(gun, nullptr);
    gun->transform().SetLocalPosition({1, 2, 3});
    gun->gameObject().SetActive(true);
    EXPECT_EQ(e.initShrapnelGun(), gun);
    EXPECT_EQ(gun->transform().parent(), &b.hand->transform());
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(gun->transform().localPosition(), Vector3::zero());
    const Vector3 euler = gun->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 90.0f, 0.01f);
}

}  // namespace
