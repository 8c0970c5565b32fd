// Explosions: who a blast of each type reaches, its damage roll, and one hit per receiver.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"

namespace hl::test {
namespace {

// The blast sits at (0, 1, 0) with the player at the origin, the enemy 3 to the right, the hostage
// 3 to the left and the crate 3 ahead. A record with range 10 covers them all, so only the damage
// type decides who is hurt.
class ExplosionTest : public ExplosionFixture {
protected:
    void SetUp() override {
        ExplosionFixture::SetUp();
        rig = MakeRig(Weapon(10), 1000);
        enemy = MakeEnemy({3, 0, 0});
        hostage = MakeEnemy({-3, 0, 0}, L().People);
        // Health is raised well above what the tests deal, so no target runs out partway through
        // the table of cases and stops showing a drop.
        for (Enemy* e : {&enemy, &hostage}) e->model->hp = e->model->maxHp = 1000;
        prop = MakeProp({0, 0.5f, 3});
        blast = GameObject::Create("blast");
        blast->transform().SetPosition({0, 1, 0});
        explosion = blast->AddComponent<Explosion>();
        Frames(1);
    }

    Rig rig;
    Enemy enemy, hostage;
    SimpleDamage* prop = nullptr;
    GameObject* blast = nullptr;
    Explosion* explosion = nullptr;
};

TEST_F(ExplosionTest, EachTypeReachesItsOwnTargets) {
    struct Case {
        DamageType type;
        bool player, enemy, hostage, prop;
    };
    // Columns follow the struct: player, enemy, hostage, crate. Oil hurts the enemy alone, while a
    // mine and burning ground hurt all four; AllExplosion still spares the crate.
    const Case cases[] = {
        {DamageType::EnemyExplosion, true, false, true, false},
        {DamageType::PlayerExplosion, false, true, true, true},
        {DamageType::OilExplosion, false, true, false, false},
        {DamageType::MineExplosion, true, true, true, true},
        {DamageType::AllExplosion, true, true, true, false},
        {DamageType::ZombieExplosion, true, false, true, false},
        {DamageType::EnemyFireGround, true, true, true, true},
    };
    // Equal lower and upper damage takes the chance out of the roll.
    ItemUseData record = Record(8, 10, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Damage adds up over the cases, so health is read afresh before each blast and only a
        // drop is checked, not its size.
        const int playerHp = rig.data->GetCurHP();
        const float enemyHp = enemy.model->hp, hostageHp = hostage.model->hp, propHp = prop->m_CurrentHealth;
        // Sent as an event on the blast object rather than by calling Create, so the component's
        // own subscription is tested as well.
        blast->Events().send<ev::EXPLOSION_CREATE>(c.type, record);
        EXPECT_EQ(rig.data->GetCurHP() < playerHp, c.player);
        EXPECT_EQ(enemy.model->hp < enemyHp, c.enemy);
        EXPECT_EQ(hostage.model->hp < hostageHp, c.hostage);
        EXPECT_EQ(prop->m_CurrentHealth < propHp, c.prop);
    }
}

TEST_F(ExplosionTest, OilExplosionShakesTheCamera) {
    std::vector<Vector3> shakes;
    auto s = EventBus::Global().listen<ev::SHAKECAMERA>([&](int, Vector3 at) { shakes.push_back(at); });
    ItemUseData record = Record(8, 10, 10, 10);
    blast->Events().send<ev::EXPLOSION_CREATE>(DamageType::OilExplosion, record);
    ASSERT_EQ(shakes.size(), 1u);
    // The shake is reported at the blast's position from SetUp.
    EXPECT_EQ(shakes[0], Vector3(0, 1, 0));
}

TEST_F(ExplosionTest, EveryReceiverInRangeTakesTheFullRollOnceWithItsOwnRecord) {
    // At 9.5 this enemy is just inside the radius of 10, while the other stands at 3. Any falloff
    // with distance would give the two different damage.
    Enemy far = MakeEnemy({0, 0, 9.5f});
    far.model->hp = far.model->maxHp = 1000;
    Frames(1);
    std::vector<float> arrived;
    std::vector<GameObject*> hitObjects;
    std::vector<Subscription> subs;
    for (Enemy* e : {&enemy, &far})
        subs.push_back(e->root->Events().listen<ev::DAMAGE>([&](DamageInfo& d) {
            arrived.push_back(d.m_damageF);
            hitObjects.push_back(d.m_hit.HitObject() ? &d.m_hit.HitObject()->transform().root().gameObject() : nullptr);
        }));

    ItemUseData record = Record(2, 10, 50, 80, 1.5f);
    // Seeded with 7 like the fixture's generator, so both give the same first number. This holds
    // only while nothing draws from BattleUtil's generator before Create. The roll lies between 50
    // * 1.5 = 75 and 80 * 1.5 = 120.
    Random expected{7};
    const float roll = expected.Range(50.0f, 80.0f) * 1.5f;
    const auto struck = explosion->Create(DamageType::PlayerExplosion, &record);

    EXPECT_FLOAT_EQ(explosion->m_damageF, roll);
    EXPECT_FLOAT_EQ(explosion->m_Radius, 10);
    // Three colliders each, one hit each.
    EXPECT_EQ(std::count(struck.begin(), struck.end(), enemy.root), 1);
    EXPECT_EQ(std::count(struck.begin(), struck.end(), far.root), 1);
    // The first receiver's final damage must not leak into what the second is handed.
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_FLOAT_EQ(arrived[0], roll);
    EXPECT_FLOAT_EQ(arrived[1], roll);
    EXPECT_NE(hitObjects[0], hitObjects[1]);
    // Equal losses at 3 and 9.5 show that distance does not matter. The bound below leaves room
    // for the receiver's own damage rules: a roll of 100 must cost more than 50.
    EXPECT_FLOAT_EQ(1000 - enemy.model->hp, 1000 - far.model->hp);
    EXPECT_GT(1000 - far.model->hp, roll * 0.5f);
}

TEST_F(ExplosionTest, EffectFollowsTheRecordsKind) {
    struct Case {
        int itemType;
        const char* effect;
    };
    // Types 1 and 5 share one effect, 2 and 3 another; nullptr marks types that must spawn none of
    // the three.
    const Case cases[] = {{1, "ef_Youqitong_baozha"}, {5, "ef_Youqitong_baozha"}, {2, "ef_huojiantong_baozha"},
                          {9, "ef_quanpingbaozha"},   {3, "ef_huojiantong_baozha"}, {8, nullptr}, {10, nullptr}};
    SpawnPool& pool = BattlePool::Pool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        const auto before = [&](const char* name) { return pool.SpawnedCount(name); };
        // No frame runs between cases, so effects from earlier ones are still out. Counting the
        // difference keeps them from being taken for new ones.
        const std::size_t oil = before("ef_Youqitong_baozha"), rocket = before("ef_huojiantong_baozha"),
                          screen = before("ef_quanpingbaozha");
        ItemUseData record = Record(c.itemType, 1, 1, 1);
        explosion->Create(DamageType::MineExplosion, &record);
        const std::size_t made = (pool.SpawnedCount("ef_Youqitong_baozha") - oil) +
                                 (pool.SpawnedCount("ef_huojiantong_baozha") - rocket) +
                                 (pool.SpawnedCount("ef_quanpingbaozha") - screen);
        if (!c.effect) {
            EXPECT_EQ(made, 0u);
        } else {
            EXPECT_EQ(made, 1u);
            EXPECT_GE(pool.SpawnedCount(c.effect), 1u);
        }
    }
    // The effects go back to the pool after five seconds.
    Frames(5 * 60 + 10);
    // The 310 frames above last about 5.17 s, just past the effects' lifetime.
    EXPECT_EQ(pool.SpawnedCount("ef_huojiantong_baozha"), 0u);
}

// A mine would hurt everyone here, so unchanged health shows that the null record stopped the
// blast, not its type.
TEST_F(ExplosionTest, WithoutARecordNothingHappens) {
    EXPECT_TRUE(explosion->Create(DamageType::MineExplosion, nullptr).empty());
    EXPECT_EQ(enemy.model->hp, 1000);
    EXPECT_EQ(rig.data->GetCurHP(), 1000);
}

}  // namespace
}  // namespace hl::test
