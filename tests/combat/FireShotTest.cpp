// One shot from the player's gun and from everyone else's: where the bullets go and what they do.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FireFixture.h"
#include "combat/fire/DecalManager.h"
#include "combat/fire/FiringComponents.h"
#include "combat/fire/Shooter.h"
#include "combat/fire/TracerLine.h"
#include "platform/render/RenderData.h"

namespace hl::test {
namespace {

// Shots are checked by where they land: Wall adds each struck position to hits, in the order
// fired.
class FireShotTest : public FireFixture {
protected:
    // A wall far ahead that takes hits and notes where.
    GameObject* Wall(float z) {
        GameObject* wall = GameObject::Create("wall");
        wall->transform().SetPosition({0, 1.6f, z});
        // The wall is 1 thick and centred on z, so its near face is half a unit closer: Wall(50)
        // is struck at z = 49.5.
        wall->AddComponent<BoxCollider>()->SetSize({100, 100, 1});
        // Makes the wall a receiver. The container in a later test leaves this out, and a bullet
        // striking it ends as NoReceiver.
        wall->AddComponent<DamageHandler>();
        m_subs.push_back(wall->Events().listen<ev::DAMAGE>([this](DamageInfo& d) { hits.push_back(d.m_hit.hit_pos); }));
        return wall;
    }

    std::vector<Vector3> hits;
    std::vector<Subscription> m_subs;
};

TEST_F(FireShotTest, FourthShotOfABurstIsTheFirstWithSpread) {
    HeroWeaponData w = Weapon(10);
    w.accuracy_angle = 10;  // a wide spread once it applies
    Rig rig = MakeRig(w);
    Wall(50);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        // Fires through the camera controller, as a burst, with one frame between shots.
        rig.fps->ShootFire();
        Frames(1);
    }
    ASSERT_EQ(hits.size(), 4u);
    const Vector3 aim{0, 1.6f, 49.5f};
    for (int i = 0; i < 3; ++i) EXPECT_LT(Vector3::Distance(hits[i], aim), 1e-3f) << "shot " << i;
    // At 49.5 away, 0.05 is an angle of only about 0.06 degrees, so a small deviation already
    // counts as spread, while the first three shots must land within 0.001.
    EXPECT_GT(Vector3::Distance(hits[3], aim), 0.05f);
    EXPECT_EQ(rig.gun->m_shootCount, 4);
}

TEST_F(FireShotTest, ThePlayersStreakShowsForAMomentAfterEachShot) {
    struct Case {
        float spark;
        bool streak;
    };
    Rig rig = MakeRig(Weapon(10));
    Wall(50);
    Frames(1);
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.spark);
        // GetCurWeapon returns a reference, so this changes the player's own weapon. InitByData
        // has to follow for the gun to take up the new spark_type.
        rig.data->GetCurWeapon().spark_type = c.spark;
        rig.gun->InitByData();
        TracerLine& tracer = TracerLine::Of(*rig.camera, "BulletLine");
        // This also holds for the second case, because the first ran long enough for its streak to
        // go out.
        EXPECT_FALSE(tracer.shown()) << "nothing before the shot";
        rig.gun->Fire();
        ASSERT_EQ(tracer.shown(), c.streak);
        if (!c.streak) continue;
        EXPECT_LT(Vector3::Distance(tracer.to(), {0, 1.6f, 49.5f}), 1e-3f) << "to the wall ahead";
        // Seven frames are about 0.117 s.
        Frames(7);
        EXPECT_FALSE(tracer.shown());
    }
}

TEST_F(FireShotTest, WhatABulletDoesWithWhatItStrikes) {
    Rig rig = MakeRig(Weapon(10));
    MakeEnemy({0, 0, 20});  // what the aims below strike
    GameObject* crateWall = GameObject::Create("container");
    crateWall->transform().SetPosition({10, 1.6f, 20});
    // Reaches from z = 19 to 21, so the aim at z = 19 lies on its near face. It has no
    // DamageHandler on purpose.
    crateWall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Frames(1);

    struct Case {
        const char* why;
        Vector3 aim;
        HitScanBullet::Outcome outcome;
        bool active, visible, mark;  // mark: an impact effect was left
    };
    // Two separate switches are checked: a miss turns the whole bullet object off but leaves its
    // renderer on, while hitting a receiver keeps the object active and turns only the renderer
    // off.
    const Case cases[] = {
        {"into the sky", {0, 200, 20}, HitScanBullet::Outcome::Missed, false, true, false},
        {"a wall with no receiver", {10, 1.6f, 19}, HitScanBullet::Outcome::NoReceiver, true, true, true},
        {"an enemy: hidden, the hit shows through its damage", {0, 1.1f, 20}, HitScanBullet::Outcome::Receiver, true,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AimAt(rig, c.aim);
        const std::size_t marksBefore = DecalManager::Instance().effectCount();
        // Makes each shot the first of a burst, which flies without spread and so goes exactly
        // where the camera looks.
        rig.gun->m_shootCount = 0;
        rig.gun->Fire();
        // The search below includes inactive objects, since the shot into the sky leaves its
        // bullet switched off. The last one found wins.
        GameObject* bullet = nullptr;
        // The newest bullet is the one the pool handed out last.
        for (auto* t : GameObject::Find("MyGame", true)->GetComponentsInChildren<HitScanBullet>(true)) bullet = &t->gameObject();
        ASSERT_NE(bullet, nullptr);
        auto* shot = bullet->GetComponent<HitScanBullet>();
        EXPECT_EQ(shot->lastOutcome(), c.outcome);
        EXPECT_EQ(bullet->activeSelf(), c.active);
        EXPECT_EQ(bullet->GetComponent<MeshRenderer>()->enabled(), c.visible);
        EXPECT_EQ(DecalManager::Instance().effectCount() > marksBefore, c.mark);
        // A bullet still shown sits where it stopped, never at the muzzle (the player's eye).
        if (c.active && c.visible) {
            EXPECT_LT(Vector3::Distance(bullet->transform().position(), shot->lastEnd()), 1e-3f);
        }
    }
}

TEST_F(FireShotTest, DecalManagerKeepsFiveBulletsAlive) {
    Rig rig = MakeRig(Weapon(10));
    Wall(30);
    Frames(1);
    // No frame passes between the shots, so bullets can only be dropped by the limit, not by
    // running out of time. Eight shots leave five, so three were let go.
    for (int i = 0; i < 8; ++i) rig.gun->Fire();
    EXPECT_EQ(DecalManager::Instance().bulletCount(), 5u);
    // The pool's count agrees with the manager's, so the dropped bullets were really given back
    // and not just forgotten.
    EXPECT_EQ(PoolManager::Instance().Pool("MyGame").SpawnedCount("PlayerGunBullet"), 5u);
}

TEST_F(FireShotTest, ShippedBulletPrefabsCarryTheirRay) {
    RegisterFiringComponents();
    for (const char* name : {"PlayerGunBullet", "EnemyGunBullet"}) {
        // The prefabs are copied to the test's assets folder before anything is spawned from them.
        // copy_file throws if the source is missing or the target already exists.
        std::filesystem::create_directories(AssetsRoot() / "resources");
        std::filesystem::copy_file(std::string(HOLDLINE_ASSETS_DIR) + "/resources/" + name + ".json",
                                   AssetsRoot() / "resources" / (std::string(name) + ".json"));
    }
    SpawnPool& pool = PoolManager::Instance().Pool("MyGame");
    // Removes the fixture's factory. It adds a HitScanBullet in code, so with it in place the test
    // would pass whatever the prefab files contain.
    pool.SetFactory(nullptr);
    Rig rig = MakeRig(Weapon(10));
    Wall(30);
    Frames(1);
    rig.gun->Fire();
    // A recorded hit shows that the player's prefab really casts its ray; the enemy's is only
    // checked for the component.
    ASSERT_EQ(hits.size(), 1u);
    GameObject* enemyBullet = pool.Spawn("EnemyGunBullet");
    ASSERT_NE(enemyBullet, nullptr);
    EXPECT_NE(enemyBullet->GetComponent<HitScanBullet>(), nullptr);
}

class ShooterTest : public FireFixture {
protected:
    Shooter* ArmedEnemy(Enemy& e) {
        GameObject* gun = GameObject::Create("gun", e.root);
        // Half a unit in front of the enemy on the player's side, at the height of the player's
        // camera. For an enemy at z = 20 the muzzle is at 19.5.
        gun->transform().SetLocalPosition({0, 1.6f, -0.5f});
        gun->transform().SetEulerAngles({0, 180, 0});  // facing the player at the origin
        auto* shooter = gun->AddComponent<Shooter>();
        GameObject* laser = GameObject::Create("laser", gun);
        shooter->m_laser = Ref<GameObject>(laser);
        e.model->weapon.SetWeapon_fire_rate(4);
        e.model->weapon.SetWeapon_fire_power(30);
        e.model->weapon.headshot_damage = 1;
        // Longer than the 0.25 s firing interval on purpose, so SetWeaponData has something to cut
        // down. Tests that want an immediate shot set the delay to 0 after this method returns.
        shooter->ProjectileSpawnDelay = 0.5f;
        // Comes last because it works from the weapon stats and the delay set above.
        shooter->SetWeaponData(e.root);
        return shooter;
    }
    // The player's head marker, which aimed shots go for.
    static GameObject* HeadOf(const Rig& rig) {
        GameObject* head = GameObject::Create("head", rig.player);
        head->SetLayer(L().Police);
        head->transform().SetLocalPosition({0, 1.7f, 0});
        head->AddComponent<SphereCollider>()->SetRadius(0.2f);
        head->AddComponent<HitPoint>();
        return head;
    }
    // A crate wall between the player and the enemies, its front at z = 5.5.
    static void Cover() {
        GameObject* cover = GameObject::Create("crate");
        cover->transform().SetPosition({0, 1.5f, 5});
        // Covers x from -10 to 10 and heights 0 to 3, so it also stands in the way of a gun at x =
        // 3. Its back is at z = 4.5.
        cover->AddComponent<BoxCollider>()->SetSize({20, 3, 1});
    }
};

TEST_F(ShooterTest, EnemyGunTakesItsWeaponAndShootsAfterTheSpawnDelay) {
    Rig rig = MakeRig(Weapon(10), 500);
    Enemy e = MakeEnemy({0, 0, 20});
    Shooter* gun = ArmedEnemy(e);
    // Four shots a second make an interval of 1 / 4 = 0.25 s.
    EXPECT_FLOAT_EQ(gun->ProjectileFiringRate, 0.25f);
    EXPECT_FLOAT_EQ(gun->ProjectileSpawnDelay, 0.15f) << "a volley never outlasts the firing interval";
    EXPECT_EQ(gun->fireEffect(), "effect/ef_diren_gongji");
    Frames(1);

    gun->Fire();
    Frames(6);  // 0.1 s
    // At 0.1 s the delay of 0.15 s is not over yet. Six more frames make 0.2 s, when the bullet
    // must have struck.
    EXPECT_EQ(rig.data->GetCurHP(), 500);
    Frames(6);
    // A power of 30 takes 500 down to 470; the bound below allows up to 2 points more.
    EXPECT_LE(rig.data->GetCurHP(), 470);
    EXPECT_GE(rig.data->GetCurHP(), 468);
}

TEST_F(ShooterTest, TutorialAimedShotGoesForThePlayersHeadPastCover) {
    Rig rig = MakeRig(Weapon(10), 500);
    HeadOf(rig);
    // From x = 3 the gun's own heading runs past the player's side. The hit after guidFire changes
    // therefore needs the shot to turn as well as pass the cover.
    Enemy e = MakeEnemy({3, 0, 20});
    Shooter* gun = ArmedEnemy(e);
    // With no delay the shot lands inside Fire, so health can be read straight after it without
    // stepping a frame.
    gun->ProjectileSpawnDelay = 0;
    Cover();
    Frames(1);

    gun->Fire();
    EXPECT_EQ(rig.data->GetCurHP(), 500) << "an ordinary shot stops at the cover";
    e.model->guidFire = "1";
    gun->Fire();
    EXPECT_LT(rig.data->GetCurHP(), 500);
}

TEST_F(ShooterTest, EachShotShowsAStreakToWhereTheBulletStoppedForAMoment) {
    Rig rig = MakeRig(Weapon(10), 5000);
    GameObject* head = HeadOf(rig);
    Cover();
    Enemy e = MakeEnemy({3, 0, 20});
    Shooter* gun = ArmedEnemy(e);
    gun->ProjectileSpawnDelay = 0;
    Frames(1);
    EXPECT_EQ(gun->tracer(), nullptr) << "no streak before the first shot";

    struct Case {
        const char* what;
        const char* guidFire;
        float yaw;                  // the gun's heading; 180 faces the player
        std::optional<float> endZ;  // where the streak stops along the line of fire
        bool atHead;                // an aimed shot turns to the head, through the cover
    };
    // At yaw 180 the ordinary shot stops on the cover's front at z = 5.5. At yaw 0 the gun faces
    // away from everything, so the streak runs its full length.
    const Case cases[] = {
        {"ordinary shot into the cover", "-1", 180, 5.5f, false},
        {"aimed shot at the head", "1", 180, std::nullopt, true},
        {"shot at nothing", "-1", 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.model->guidFire = c.guidFire;
        gun->transform().SetEulerAngles({0, c.yaw, 0});
        const Vector3 muzzle = gun->transform().position();
        gun->Fire();
        TracerLine* tracer = gun->tracer();
        ASSERT_NE(tracer, nullptr);
        ASSERT_TRUE(tracer->shown());
        const Vector3 points[] = {tracer->from(), tracer->to()};
        EXPECT_LT(Vector3::Distance(points[0], muzzle), 1e-3f) << "from the muzzle";
        if (c.endZ) {
            EXPECT_NEAR(points[1].z, *c.endZ, 1e-3f);
        } else if (c.atHead) {
            // On the player, straight along the turned shot, not where the gun pointed.
            const Vector3 toHead = (head->transform().position() - points[0]).Normalized();
            // A dot product of 0.9999 allows about 0.8 degrees between the streak and the line to
            // the head.
            EXPECT_GT(Vector3::Dot((points[1] - points[0]).Normalized(), toHead), 0.9999f);
            EXPECT_LT(points[1].z, 1.0f) << "past the cover";
        } else {
            EXPECT_NEAR(Vector3::Distance(points[0], points[1]), 200.0f, 0.01f) << "its range";
        }

        // Five frames are 0.083 s and seven are 0.117 s, so the two checks bracket the tenth of a
        // second.
        Frames(5);  // 1/12 s
        EXPECT_TRUE(tracer->shown());
        Frames(2);
        EXPECT_FALSE(tracer->shown()) << "gone a tenth of a second after the shot";
    }
}

TEST_F(ShooterTest, DyingEnemyStopsItsGunEffects) {
    Rig rig = MakeRig(Weapon(100));
    Enemy e = MakeEnemy({0, 0, 20});
    Shooter* gun = ArmedEnemy(e);
    // One shot of power 100 is far more than these 10 hit points, so the first hit kills.
    e.model->hp = 10;
    Frames(1);
    AimAt(rig, e.body->transform().position());
    // Checked before the shot, so that the effects being off afterwards can only come from the
    // death.
    ASSERT_TRUE(gun->effectsOn());
    rig.gun->Fire();
    EXPECT_EQ(e.model->deaths, 1);
    EXPECT_FALSE(gun->effectsOn());
    EXPECT_FALSE(gun->m_laser->activeSelf());
}

}  // namespace
}  // namespace hl::test
