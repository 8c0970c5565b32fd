#include <gtest/gtest.h>

#include "AiFixture.h"
#include "arena/BattlePool.h"
#include "combat/items/RPGGun.h"
#include "combat/items/RPGProjectile.h"
#include "combat/items/StormSkill.h"
#include "platform/pool/ObjectPool.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiThrowTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"e", 4}, {"rocket", 6}, {"cowboy", 14}, {"gunner", 15}});
        WriteRows("boss_skill", "ID,skill_type,param_1,param_2,param_3,param_4,param_5,param_6",
                  {"701,9,0,0,0,0,30,0", "702,9,0,0,0,0,-1,0", "801,10,0,0.5,1.5,3,2,12"});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        pool().SetFactory([](const std::string& path) { return GameObject::Create(path); });
        alerts = EventBus::Global().listen<ev::GRENDALERT>([this] { ++alerted; });
        e = MakeLoaded();
        hand = &e->m_rhand->gameObject();
    }
    static SpawnPool& pool() { return BattlePool::Pool(); }

    EnemyModel* e = nullptr;
    GameObject* hand = nullptr;
    Subscription alerts;
    std::vector<Subscription> subs;
    int alerted = 0;
};

// Without a target the throw is only shown: the alert goes out and the grenade stays in the hand,
// the same one on the next try.
TEST_F(AiThrowTest, NoTargetKeepsTheGrenadeInHand) {
    Load(*e, {{"throw", R"({"type": "AcThrowGrend"})"}});
    EXPECT_EQ(Do(*e, "throw"), TaskStatus::Success);
    EXPECT_EQ(alerted, 1);
    ASSERT_EQ(pool().SpawnedCount("EnemyGrenade"), 1u);
    Transform* held = hand->transform().Find("EnemyGrenade");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Do(*e, "throw"), TaskStatus::Success);
    EXPECT_EQ(alerted, 2);
    EXPECT_EQ(pool().SpawnedCount("EnemyGrenade"), 1u);
    EXPECT_EQ(hand->transform().Find("EnemyGrenade"), held);
}

// With a target the grenade leaves the hand, lands there and goes back to the pool.
TEST_F(AiThrowTest, AThrownGrenadeFliesToItsTarget) {
    Load(*e, {{"throw", R"({"type": "AcThrowGrend"})"}});
    Vars(*e).Set<Vector3>("m_rpg_target", {4, 0, 2});
    Do(*e, "throw");
    e->GetBehaviorTree()->DisableBehavior();
    EXPECT_EQ(hand->transform().Find("EnemyGrenade"), nullptr);
    ASSERT_EQ(pool().SpawnedCount("EnemyGrenade"), 1u);
    Transform* thrown = pool().group()->transform().Find("EnemyGrenade");
    ASSERT_NE(thrown, nullptr);
    GameObject* grenade = &thrown->gameObject();
    Step(2, 0.25f);
    EXPECT_TRUE(pool().IsSpawned(grenade));  // still in the air
    Step(4, 0.25f);
    EXPECT_FALSE(pool().IsSpawned(grenade));
    EXPECT_EQ(grenade->transform().position(), (Vector3{4, 0, 2}));
}

// A launcher in the hand is loaded as an enemy explosion, fired at the target or, without one, at
// the player's aim point; once fired the load is no longer the enemy's, and a fresh load puts an
// unfired one back. The rocket man keeps his launcher out when it is unloaded, the shrapnel
// launcher is put away.
TEST_F(AiThrowTest, LaunchersAreLoadedAndFired) {
    struct Case {
        const char* load;
        const char* fire;
        const char* drop;
        const char* launcher;
        const char* pool;
        Vector3 offset;
        bool shownAfterDrop;
    };
    const Case cases[] = {
        {"InitRPG", "FireRPG", "DestoryRPG", "RPG_Gun", "RP_projectile_enemy", {-0.008f, 0.123f, -0.243f}, true},
        {"AcCreateShrapnelGun", "AcFireShrapnel", "AcDestoryShrapnel", "ShrapnelGun", "Shrapnel_enemy",
         {-0.085f, 0, 0.5f}, false},
    };
    std::vector<Vector3> shots;
    int created = 0;
    pool().SetFactory([&](const std::string& path) {
        GameObject* p = GameObject::Create(path);
        subs.push_back(p->Events().listen<ev::CREATE_RPG>([&created](DamageType type, ItemUseData&) {
            EXPECT_EQ(type, DamageType::EnemyExplosion);
            ++created;
        }));
        subs.push_back(p->Events().listen<ev::RPG_FIRE_Vec>([&shots](Vector3 target) { shots.push_back(target); }));
        return p;
    });
    Subscription sight = EventBus::Global().listen<ev::GETSIGHTPOINT>([] { return Vector3{0, 1, 3}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher);
        shots.clear();
        created = 0;
        Vars(*e).Set<Vector3>("m_rpg_target", Vector3::zero());
        Load(*e, {{"load", std::string(R"({"type": ")") + c.load + R"("})"},
                  {"fire", std::string(R"({"type": ")") + c.fire + R"("})"},
                  {"drop", std::string(R"({"type": ")") + c.drop + R"("})"}});
        const std::string loadedPath = std::string(c.launcher) + "/" + c.pool;

        Do(*e, "load");
        EXPECT_EQ(created, 1);
        Transform* launcher = hand->transform().Find(c.launcher);
        ASSERT_NE(launcher, nullptr);
        EXPECT_TRUE(launcher->gameObject().activeSelf());
        ASSERT_NE(hand->transform().Find(loadedPath), nullptr);
        EXPECT_EQ(hand->transform().Find(loadedPath)->localPosition(), c.offset);
        Do(*e, "fire");
        Vars(*e).Set<Vector3>("m_rpg_target", {2, 0, 2});
        Do(*e, "fire");  // nothing loaded
        EXPECT_EQ(shots, (std::vector<Vector3>{{0, 1, 3}}));

        Do(*e, "load");
        Do(*e, "load");  // a fresh one: the unfired one goes back
        EXPECT_EQ(pool().SpawnedCount(c.pool), 2u);  // one fired, one in hand
        Do(*e, "fire");
        EXPECT_EQ(shots.back(), (Vector3{2, 0, 2}));
        Do(*e, "load");
        Do(*e, "drop");
        EXPECT_EQ(pool().SpawnedCount(c.pool), 2u);
        EXPECT_EQ(launcher->gameObject().activeSelf(), c.shownAfterDrop);
    }
}

// The rocket man readies his launcher in the hand; the cowboy at his hang point, with the skill's
// rocket speed when the skill has one.
TEST_F(AiThrowTest, CreateRpgByWhoHoldsIt) {
    struct Case {
        const char* id;
        const char* skill;
        bool atHangPoint;
        float speed;
    };
    const Case cases[] = {{"rocket", "701", false, 50}, {"cowboy", "701", true, 30}, {"cowboy", "702", true, 50}};
    pool().SetFactory([](const std::string& path) {
        GameObject* p = GameObject::Create(path);
        if (path == "RP_projectile_enemy") p->AddComponent<RPGProjectile>();
        return p;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.skill);
        EnemyModel* who = MakeLoaded(c.id);
        GameObject* hang = GameObject::Create("rocketfirepoint", &who->m_hitPoint->gameObject());
        Load(*who, {{"ready", R"({"type": "AcCreateRpg"})"}});
        Vars(*who).Set<std::string>("m_curSkillId", c.skill);
        Do(*who, "ready");
        RPGGun* gun = who->RpgGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->gameObject().activeSelf());
        EXPECT_EQ(gun->transform().parent(), c.atHangPoint ? &hang->transform() : &who->m_rhand->transform());
        ASSERT_NE(gun->m_rpgProjectile.get(), nullptr);
        EXPECT_FLOAT_EQ(gun->m_rpgProjectile->GetComponent<RPGProjectile>()->speed, c.speed);
        Destroy(&who->gameObject());
        Step();
    }
}

// The gunner's storm starts at his head with the skill's timings, size and damage; with no player
// to sweep the task fails.
TEST_F(AiThrowTest, StormStartsAtTheHeadWithTheSkillsValues) {
    pool().SetFactory([](const std::string& path) {
        GameObject* p = GameObject::Create(path);
        if (path == "Storm") p->AddComponent<StormSkill>();
        return p;
    });
    EnemyModel* gunner = MakeLoaded("gunner");
    Load(*gunner, {{"storm", R"({"type": "AcPlayStormSkill"})"}});
    Vars(*gunner).Set<std::string>("m_curSkillId", "801");
    EXPECT_EQ(Do(*gunner, "storm"), TaskStatus::Failure);
    EXPECT_EQ(pool().SpawnedCount("Storm"), 0u);

    MakePlayer();
    EXPECT_EQ(Do(*gunner, "storm"), TaskStatus::Success);
    ASSERT_EQ(pool().SpawnedCount("Storm"), 1u);
    StormSkill* storm = pool().group()->transform().Find("Storm")->GetComponent<StormSkill>();
    EXPECT_EQ(storm->transform().position(), gunner->m_hitPoint->transform().position());
    EXPECT_FLOAT_EQ(storm->m_earlyDuration, 1.5f);
    EXPECT_FLOAT_EQ(storm->m_skillDuration, 3);
    EXPECT_FLOAT_EQ(storm->m_skillScale, 2);
    EXPECT_FLOAT_EQ(storm->m_skillDamage, 12);
    EXPECT_EQ(storm->m_own.get(), &gunner->gameObject());
}

}  // namespace
