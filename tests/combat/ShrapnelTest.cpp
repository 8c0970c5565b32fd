// The enemies' shrapnel: the launcher's loads by explosion type, the charge's swerve on leaving,
// its half second of homing on the player's body once clear of the launcher, and its bursts.
#include <gtest/gtest.h>

#include <cmath>

#include "ExplosionFixture.h"
#include "combat/items/RPGGun.h"
#include "combat/items/ShrapnelGun.h"
#include "platform/Log.h"

namespace hl::test {
namespace {

class ShrapnelTest : public ExplosionFixture {
protected:
    // An enemy's charge loaded at `from`, facing +z, with its record.
    Shrapnel* Load(const Vector3& from) {
        GameObject* go = BattlePool::Spawn("Shrapnel_enemy", from, Quaternion());
        auto* charge = go->GetComponent<Shrapnel>();
        ItemUseData record = Record(2, 3, 30, 30);
        go->Events().send<ev::CREATE_RPG>(DamageType::EnemyExplosion, record);
        charge->SetRandom(&swerve);
        return charge;
    }
    // The player with its body marker at 1 above its feet.
    Rig MakePlayerAt(const Vector3& at) {
        Rig rig = MakeRig(Weapon(10), 1000);
        rig.player->transform().SetPosition(at);
        GameObject* body = GameObject::Create("body", rig.player);
        body->transform().SetLocalPosition({0, 1, 0});
        body->AddComponent<BodyPoint>();
        return rig;
    }
    static float AngleTo(const Vector3& a, const Vector3& b) {
        return std::acos(std::clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * 57.29578f;
    }

    Random swerve{3};
};

// Whatever the launcher, the load follows the explosion type: the player's kind fires rockets,
// the enemies' kind their own charge, any other nothing.
TEST_F(ShrapnelTest, LaunchersLoadByExplosionType) {
    struct Case {
        bool shrapnelGun;
        DamageType type;
        const char* pool;  // null: nothing loaded
    };
    const Case cases[] = {
        {true, DamageType::EnemyExplosion, "Shrapnel_enemy"},
        {true, DamageType::PlayerExplosion, "RP_projectile"},
        {true, DamageType::MineExplosion, nullptr},
        {false, DamageType::EnemyExplosion, "RP_projectile_enemy"},
        {false, DamageType::PlayerExplosion, "RP_projectile"},
        {false, DamageType::OilExplosion, nullptr},
    };
    const ItemUseData record = Record(2, 3, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shrapnelGun ? "shrapnel " : "rocket ") + (c.pool ? c.pool : "none"));
        GameObject* hand = GameObject::Create("hand");
        GameObject* go = GameObject::Create("launcher");
        Launcher* gun = c.shrapnelGun ? static_cast<Launcher*>(go->AddComponent<ShrapnelGun>())
                                      : static_cast<Launcher*>(go->AddComponent<RPGGun>());
        gun->Arm(hand, c.type, record);
        EXPECT_EQ(go->transform().parent(), &hand->transform());
        Transform* loaded = c.pool ? go->transform().Find(c.pool) : nullptr;
        if (c.pool) {
            ASSERT_NE(loaded, nullptr);
            const Vector3 offset = c.shrapnelGun ? Vector3{-0.085f, 0, 0.5f} : Vector3{-0.008f, 0.123f, -0.243f};
            EXPECT_EQ(loaded->localPosition(), offset);
        } else {
            EXPECT_EQ(go->transform().childCount(), 1);  // the muzzle flame only
        }
        Destroy(hand);
        Frames(1);
    }
}

TEST_F(ShrapnelTest, ALauncherWithoutAHandLoadsNothing) {
    LogSystem::ScopedLogCapture log;
    GameObject* go = GameObject::Create("launcher");
    auto* gun = go->AddComponent<ShrapnelGun>();
    gun->InitShrapnelGun(nullptr, DamageType::EnemyExplosion, Record(2, 3, 30, 30));
    EXPECT_EQ(gun->m_ShrapnelProjectile.get(), nullptr);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("Shrapnel_enemy"), 0u);
    EXPECT_TRUE(log.contains("_righthand is null"));
}

// Fired without a point the charge goes for the sight; the flame shows for 0.2 s.
TEST_F(ShrapnelTest, FiredAtTheSightWithABriefFlame) {
    auto sight = EventBus::Global().listen<ev::GETSIGHTPOINT>([] { return Vector3(0, 1, 30); });
    GameObject* hand = GameObject::Create("hand");
    auto* gun = GameObject::Create("launcher")->AddComponent<ShrapnelGun>();
    gun->InitShrapnelGun(hand, DamageType::EnemyExplosion, Record(2, 3, 30, 30));
    auto* charge = gun->m_ShrapnelProjectile->GetComponent<Shrapnel>();
    gun->FireShrapnel(Vector3::zero());
    EXPECT_TRUE(gun->m_IsShrapnelFireOut);
    EXPECT_EQ(gun->m_ShrapnelProjectile.get(), nullptr);
    EXPECT_TRUE(charge->m_IsFire);
    EXPECT_EQ(charge->m_target, Vector3(0, 1, 30));
    EXPECT_NE(charge->transform().parent(), &gun->transform());
    EXPECT_TRUE(gun->m_fireEf->activeSelf());
    Frames(11);
    EXPECT_TRUE(gun->m_fireEf->activeSelf());
    Frames(2);
    EXPECT_FALSE(gun->m_fireEf->activeSelf());
}

// Leaving the launcher it dips: 40 degrees straight down the line, or 30 after a 10 degree turn
// to one side; then it leaps half a unit along its new course.
TEST_F(ShrapnelTest, SwervesOnLeaving) {
    struct Case {
        int draw;
        float side;  // sign of the sideways turn, 0 for none
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, -1}}) {
        SCOPED_TRACE(c.draw);
        // A seed whose first draw is this case's.
        std::uint64_t seed = 1;
        while (Random(seed).Range(1, 4) != c.draw) ++seed;
        swerve.Reseed(seed);
        const Vector3 from{0, 5, 0};
        Shrapnel* charge = Load(from);
        charge->FireShrapnel({0, 5, 50});
        const Vector3 f = charge->transform().forward();
        EXPECT_LT(f.y, -0.4f);  // dips
        if (c.side == 0) {
            EXPECT_NEAR(AngleTo(f, Vector3::forward()), 40.0f, 0.01f);
            EXPECT_NEAR(f.x, 0.0f, 1e-5f);
        } else {
            EXPECT_GT(f.x * c.side, 0.1f);
        }
        EXPECT_NEAR(Vector3::Distance(charge->transform().position(), from + f * Shrapnel::kLeap), 0.0f, 1e-4f);
        charge->DestoryShrapnel();
    }
}

// Once 4 units clear of the launcher it turns toward the player's body every frame for half a
// second of flight, then flies on straight wherever the player goes.
TEST_F(ShrapnelTest, HomesOnThePlayersBodyForHalfASecondOnceClear) {
    Rig rig = MakePlayerAt({12, 0, 40});
    const Vector3 body{12, 1, 40};
    Frames(1);
    Shrapnel* charge = Load({0, 1, 0});
    charge->FireShrapnel({0, 1, 60});
    const Vector3 leaving = charge->transform().forward();
    while (!charge->CheckChangeDistance(charge->m_ChangeDis)) {
        EXPECT_EQ(charge->transform().forward(), leaving);
        Frames(1);
    }
    Frames(1);
    EXPECT_LT(AngleTo(charge->transform().forward(), body - charge->transform().position()), 0.5f);
    while (charge->m_AimTimeCount < charge->m_AimTime) Frames(1);
    const Vector3 course = charge->transform().forward();
    rig.player->transform().SetPosition({-12, 0, 40});  // the player moves away: no more turning
    Frames(20);
    ASSERT_TRUE(charge->m_IsFire);
    EXPECT_EQ(charge->transform().forward(), course);
}

// Straight on toward the body it blows up on the player; with no player it keeps its course (it
// does not turn to the world origin) and bursts in the air 150 units out.
TEST_F(ShrapnelTest, ExplodesOnThePlayerOrInTheAir) {
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer);
        std::optional<Rig> rig;
        if (withPlayer) rig = MakePlayerAt({0, 0, 30});
        Frames(1);
        const Vector3 from{6, 1, -10};
        Shrapnel* charge = Load(from);
        charge->FireShrapnel(from + Vector3{0, 0, 500});
        const Vector3 leaving = charge->transform().forward();
        for (int frames = 0; charge->m_IsFire && frames < 1200; ++frames) Frames(1);
        ASSERT_FALSE(charge->m_IsFire);
        const Vector3 last = charge->transform().position();
        if (withPlayer) {
            EXPECT_LT(rig->data->GetCurHP(), 1000);
            EXPECT_LT(Vector3::Distance(last, {0, 1, 30}), 2.0f);
            Destroy(rig->player);
        } else {
            EXPECT_LT(AngleTo(last - from, leaving), 0.01f);
            EXPECT_NEAR(Vector3::Distance(last, from), 150.0f, Shrapnel::kSpeed / 60.0f);
        }
        EXPECT_EQ(BattlePool::Pool().SpawnedCount("Shrapnel_enemy"), 0u);
        Frames(1);
    }
}

}  // namespace
}  // namespace hl::test
