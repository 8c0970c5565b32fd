// The rocket: contact explosions by whose rocket it is, and the air burst at 150 units.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"

namespace hl::test {
namespace {

class RocketTest : public ExplosionFixture {
protected:
    void SetUp() override {
        ExplosionFixture::SetUp();
        booms = EventBus::Global().listen<ev::GRENADERBOOM>([this] {
            ++boomCount;
            if (rocket) boomAt = rocket->transform().position();
        });
    }

    // A loaded rocket at `from`, fired at `target`; the frames until it is gone (-1: still flying).
    int FlyUntilGone(const char* pool, DamageType type, const Vector3& from, const Vector3& target, int maxFrames) {
        GameObject* go = BattlePool::Spawn(pool, from, Quaternion());
        rocket = go->GetComponent<RPGProjectile>();
        ItemUseData record = Record(2, 3, 30, 30);
        go->Events().send<ev::CREATE_RPG>(type, record);
        go->Events().send<ev::RPG_FIRE_Vec>(target);
        for (int f = 1; f <= maxFrames; ++f) {
            Frames(1);
            if (!rocket->m_IsFire) return f;
        }
        return -1;
    }

    RPGProjectile* rocket = nullptr;
    Vector3 boomAt;  // where the rocket was when it blew up
    int boomCount = 0;
    Subscription booms;
};

TEST_F(RocketTest, NothingAheadBurstsInTheAirAt150UnitsNotAtTheWorldOrigin) {
    // The path passes half a unit from the origin: a probe that reported "no hit" as the zero
    // point would blow the rocket up there.
    const Vector3 from{0, 0.5f, -20};
    const int frames = FlyUntilGone("RP_projectile", DamageType::PlayerExplosion, from, {0, 0.5f, 400}, 400);
    ASSERT_GT(frames, 0);
    const float flown = Vector3::Distance(boomAt, from);
    EXPECT_GT(flown, 149.0f);
    EXPECT_LT(flown, 151.0f);  // one frame's flight past the limit at most
    EXPECT_EQ(boomCount, 1);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("RP_projectile"), 0u);
}

TEST_F(RocketTest, ContactByWhoseRocketItIs) {
    struct Case {
        const char* pool;
        DamageType type;
        bool enemyStruck;   // an enemy stands in the way at z = 20
        bool playerStruck;  // the player stands at z = 40
    };
    const Case cases[] = {
        {"RP_projectile", DamageType::PlayerExplosion, true, false},
        // Enemy rockets fly through enemies and blow up on the player.
        {"RP_projectile_enemy", DamageType::EnemyExplosion, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        Rig rig = MakeRig(Weapon(10), 1000);
        rig.player->transform().SetPosition({0, 0, 40});
        Enemy enemy = MakeEnemy({0, 0, 20});
        Frames(1);
        const int frames = FlyUntilGone(c.pool, c.type, {0, 1, 0}, {0, 1, 80}, 200);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(enemy.model->hp < 100, c.enemyStruck);
        EXPECT_EQ(rig.data->GetCurHP() < 1000, c.playerStruck);
        const float stop = c.enemyStruck ? 20.0f : 40.0f;
        EXPECT_NEAR(boomAt.z, stop, 3.0f);
        Destroy(rig.player);
        Destroy(enemy.root);
        Frames(1);
    }
}

TEST_F(RocketTest, ExplodesOnReachingItsTarget) {
    const int frames = FlyUntilGone("RP_projectile", DamageType::PlayerExplosion, {0, 5, 0}, {0, 5, 30}, 200);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(boomAt.z, 30.0f, RPGProjectile::kExplodeDistance);
}

}  // namespace
}  // namespace hl::test
