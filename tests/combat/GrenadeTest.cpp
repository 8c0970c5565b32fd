// The thrown grenade: in the hand, the lob, the landing and its fuse by owner, the blast.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"
#include "platform/Log.h"

namespace hl::test {
namespace {

// Each test starts with a hand 1.5 units up, a PlayerGrenade spawned at that hand and a counter of
// GRENADERBOOM events. The tests call the grenade's own methods and then step frames of 1/60 s, so
// its delays are checked as frame counts.
class GrenadeTest : public ExplosionFixture {
protected:
    void SetUp() override {
        ExplosionFixture::SetUp();
        hand = GameObject::Create("hand");
        hand->transform().SetPosition({0, 1.5f, 0});
        grenade = BattlePool::Spawn("PlayerGrenade", {}, Quaternion(), hand)->GetComponent<Grenades>();
        booms = EventBus::Global().listen<ev::GRENADERBOOM>([this] { ++boomCount; });
    }

    Grenades* grenade = nullptr;
    GameObject* hand = nullptr;
    int boomCount = 0;
    // Declared after boomCount, so it is destroyed before the counter its callback writes to.
    Subscription booms;
};

TEST_F(GrenadeTest, PlayerGrenadeLandsAfterTheLobAndExplodesAFuseLater) {
    // The throw lands at z = 10, so these three stand 0, 4.5 and 7 units from the blast. The first
    // two both lose the full 40 hit points, with no falloff at the edge, and the third loses none.
    Enemy nearEnemy = MakeEnemy({0, 0, 10});
    Enemy edgeEnemy = MakeEnemy({0, 0, 14.5f});
    Enemy outside = MakeEnemy({0, 0, 17});
    ItemUseData record = Record(1, 5, 40, 40);
    grenade->initGrenades(hand, DamageType::PlayerExplosion, record);
    grenade->OnHand();
    Frames(2);
    EXPECT_NEAR(grenade->transform().position().y, 1.5f - Grenades::kHandOffset, 1e-4f);

    const Vector3 target{0, 0, 10};
    grenade->ThrowGrenades(target);
    Frames(36);  // half the lob: the body is at its peak
    EXPECT_NEAR(grenade->m_core->localPosition().y, 2.0f, 0.05f);
    EXPECT_TRUE(grenade->flying());
    // 36 + 35 = 71 frames, one short of the 72 that make up the 1.2 s lob.
    Frames(35);
    EXPECT_TRUE(grenade->flying());
    EXPECT_EQ(nearEnemy.model->hp, 100);
    Frames(1);  // 1.2 s
    EXPECT_FALSE(grenade->flying());
    EXPECT_TRUE(grenade->fuseBurning());
    EXPECT_NEAR(Vector3::Distance(grenade->transform().position(), target), 0.0f, 1e-3f);
    EXPECT_NEAR(grenade->m_core->localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(nearEnemy.model->hp, 100);
    Frames(5);
    EXPECT_EQ(nearEnemy.model->hp, 100);
    // Seven frames since the landing, one more than the six of a 0.1 s fuse.
    Frames(2);  // 0.1 s later

    EXPECT_FLOAT_EQ(nearEnemy.model->hp, 60);
    EXPECT_FLOAT_EQ(edgeEnemy.model->hp, 60);
    EXPECT_FLOAT_EQ(outside.model->hp, 100);
    EXPECT_EQ(boomCount, 1);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("PlayerGrenade"), 0u);
}

TEST_F(GrenadeTest, LandingByOwner) {
    struct Case {
        DamageType type;
        int fuseFrames;  // at 1/60 s
        bool redMarker;
        bool warned;
        int booms;
    };
    const Case cases[] = {
        {DamageType::PlayerExplosion, 6, false, false, 1},
        {DamageType::EnemyExplosion, 120, true, false, 0},
        {DamageType::MineExplosion, 0, false, true, 0},  // keeps whatever fuse it had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        boomCount = 0;
        LogSystem::ScopedLogCapture log;
        Grenades* g = BattlePool::Spawn("EnemyGrenade")->GetComponent<Grenades>();
        ItemUseData record = Record(8, 1, 1, 1);
        g->InitInHand(hand, c.type, record);
        // Called straight from the hand, so there is no lob to count and the frames below start at
        // the landing.
        g->CleanUp();
        EXPECT_EQ(log.contains("not SetOwner"), c.warned);
        EXPECT_EQ(BattlePool::Pool().SpawnedCount("ef_shoulei_yujing"), c.redMarker ? 1u : 0u);
        if (c.fuseFrames > 1) {
            Frames(c.fuseFrames - 1);
            EXPECT_TRUE(g->fuseBurning());
        }
        // The totals are 5 + 2 = 7 frames for the player's fuse, 119 + 2 = 121 for the enemy's,
        // and 122 for the mine, which outlasts the longest fuse in the table.
        Frames(c.fuseFrames > 0 ? 2 : 2 * 60 + 2);
        EXPECT_EQ(BattlePool::Pool().SpawnedCount("EnemyGrenade"), 0u);
        EXPECT_EQ(BattlePool::Pool().SpawnedCount("ef_shoulei_yujing"), 0u);
        EXPECT_EQ(boomCount, c.booms);
    }
}

}  // namespace
}  // namespace hl::test
