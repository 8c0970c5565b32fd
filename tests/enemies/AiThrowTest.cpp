#include <gtest/gtest.h>

#include "AiFixture.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/pool/ObjectPool.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiThrowTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"e", 4}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        pool().SetFactory([](const std::string& path) { return GameObject::Create(path); });
        alerts = EventBus::Global().listen<ev::GRENDALERT>([this] { ++alerted; });
        e = MakeLoaded();
        hand = &e->m_rhand->gameObject();
    }
    static SpawnPool& pool() { return ResoucesLoading::Pool(); }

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

}  // namespace
