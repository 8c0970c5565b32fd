#include <gtest/gtest.h>

#include "AiFixture.h"
#include "combat/cover/CoversManager.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiRouteTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"walker", 1}, {"civilian", 8}, {"zombie", 18}});
        WriteRows("enemyAI", "enemyAI_ID,atk_distance", {"1,-1"});
        guide = EventBus::Global().listen<ev::GUIDE_START>([this](int step) { steps.push_back(step); });
        people = EventBus::Global().listen<ev::PEOPLE_ARRIVED>([this] { ++arrivals; });
    }
    static PointList Covers() { return {{-6, 0, kCoverZ}, {0, 0, kCoverZ}, {6, 0, kCoverZ}}; }

    Subscription guide, people;
    std::vector<int> steps;
    int arrivals = 0;
};

// A walker's route is the cover nodes themselves, in order; missing ones are logged and left out,
// and the walk forward stops at the last point.
TEST_F(AiRouteTest, OrderedRouteStopsAtItsEnd) {
    LogSystem::ScopedLogCapture log;
    EnemyModel* e = MakeLoaded("walker");
    e->attack_pos = {"A", "gone", "B", "C"};
    Load(*e, {{"init", R"({"type": "PointInit"})"}, {"next", R"({"type": "SetNextPoint"})"}});
    EXPECT_EQ(Do(*e, "next"), TaskStatus::Failure);  // no route yet
    EXPECT_EQ(Do(*e, "init"), TaskStatus::Success);
    EXPECT_TRUE(log.contains("blindage_gone is null"));
    EXPECT_EQ(Vars(*e).Get<PointList>("m_allTarget"), Covers());
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_lastTarget"), Covers()[2]);
    std::vector<Vector3> walk;
    for (int i = 0; i < 4; ++i) {
        Do(*e, "next");
        walk.push_back(Vars(*e).Get<Vector3>("m_nextTarget"));
    }
    EXPECT_EQ(walk, (std::vector<Vector3>{Covers()[0], Covers()[1], Covers()[2], Covers()[2]}));
    EXPECT_EQ(e->NextTarget(), Covers()[2]);
}

// The task keeps the walking direction in the tree, so the route goes back and forth.
TEST_F(AiRouteTest, UpAndDownRouteGoesBackAndForth) {
    EnemyModel* e = MakeLoaded("walker");
    Load(*e, {{"init", R"({"type": "PointInit"})"},
              {"next", R"({"type": "SetNextPointByType", "fields": {"m_nextPointType": 4}})"},
              {"inner", R"({"type": "SetNextPointByType", "fields": {"m_nextPointType": 6, "m_PointContainerType": 3}})"}});
    Do(*e, "init");
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Do(*e, "next");
        xs.push_back(Vars(*e).Get<Vector3>("m_nextTarget").x);
    }
    EXPECT_EQ(xs, (std::vector<float>{-6, 0, 6, 0, -6, 0}));
    Do(*e, "inner");  // the first of the points without the ends
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_nextTarget"), Covers()[1]);
}

// A jump puts the enemy on its point at once; a walk sends its agent there.
TEST_F(AiRouteTest, JumpOrWalkToThePoint) {
    EnemyModel* e = MakeLoaded("walker");
    Load(*e, {{"jump", R"({"type": "MoveToPointByType"})"}, {"walk", R"({"type": "MoveToPointByType", "fields": {"m_moveType": 1}})"}});
    Vars(*e).Set<Vector3>("m_nextTarget", {3, 0, 12});
    Do(*e, "jump");
    EXPECT_EQ(e->transform().position(), (Vector3{3, 0, 12}));
    auto* agent = e->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->enabled());
    Vars(*e).Set<Vector3>("m_nextTarget", {-3, 0, 12});
    Do(*e, "walk");
    EXPECT_TRUE(agent->enabled());
    EXPECT_FLOAT_EQ(agent->speed(), e->Enemy_speed());
    Step(1, 0.05f);
    EXPECT_NEAR(agent->destination().x, -3.0f, 0.2f);
}

// Arrival is told to the tutorial when the enemy has an arrival step, and a civilian's arrival to
// the guard mode.
TEST_F(AiRouteTest, ArrivalSignals) {
    EnemyModel* civilian = MakeLoaded("civilian");
    civilian->m_arrived = "21";
    EnemyModel* walker = MakeLoaded("walker");
    walker->transform().SetPosition({5, 0, 10});
    for (EnemyModel* e : {civilian, walker}) {
        Load(*e, {{"arrived", R"({"type": "IsAiArrived"})"}});
        e->GetComponent<NavMeshAgent>()->SetDestination(e->transform().position() + Vector3{2, 0, 0});
        EXPECT_EQ(Do(*e, "arrived"), TaskStatus::Failure);  // still planning
        e->GetBehaviorTree()->DisableBehavior();
    }
    Step(10, 0.05f);
    for (EnemyModel* e : {civilian, walker}) {
        e->GetBehaviorTree()->EnableBehavior();
        EXPECT_EQ(Do(*e, "arrived"), TaskStatus::Failure);  // on the way
        e->GetBehaviorTree()->DisableBehavior();
    }
    EXPECT_TRUE(steps.empty());
    Step(30, 0.05f);
    for (EnemyModel* e : {civilian, walker}) {
        e->GetBehaviorTree()->EnableBehavior();
        EXPECT_EQ(Do(*e, "arrived"), TaskStatus::Success);
        e->GetBehaviorTree()->DisableBehavior();
    }
    EXPECT_EQ(steps, (std::vector<int>{21}));  // the walker has no step of its own
    EXPECT_EQ(arrivals, 1);
}

// A drone flies in to the point behind its last cover, then loops over its points.
TEST_F(AiRouteTest, FlyInRoute) {
    EnemyModel* drone = MakeLoaded("walker");
    drone->attack_pos = {"A", "C"};
    drone->m_arrived = "30";
    Load(*drone, {{"init", R"({"type": "FlyPointInit"})"}, {"next", R"({"type": "SetFlyNextPoint"})"},
                  {"fly", R"({"type": "FlyMoveToPoint"})"}, {"there", R"({"type": "IsFlyAiArrived"})"}});
    drone->GetComponent<NavMeshAgent>()->SetEnabled(false);
    EXPECT_EQ(Do(*drone, "init"), TaskStatus::Success);
    const PointList route = Vars(*drone).Get<PointList>("m_allTarget");
    ASSERT_EQ(route.size(), 2u);
    EXPECT_NEAR(route[0].z, kCoverZ + 1.5f, 1e-4f);
    EXPECT_EQ(Vars(*drone).Get<Vector3>("m_nextTarget"), route[1]);
    EXPECT_EQ(Vars(*drone).Get<int>("m_currentBulletCount"), 3);

    EXPECT_EQ(Do(*drone, "there"), TaskStatus::Failure);
    Do(*drone, "fly");
    drone->GetBehaviorTree()->DisableBehavior();
    Step(21, 0.25f);
    drone->GetBehaviorTree()->EnableBehavior();
    EXPECT_EQ(Do(*drone, "there"), TaskStatus::Success);
    EXPECT_EQ(steps, (std::vector<int>{30}));
    Do(*drone, "next");
    EXPECT_EQ(Vars(*drone).Get<Vector3>("m_nextTarget"), route[0]);
    Do(*drone, "next");
    EXPECT_EQ(Vars(*drone).Get<Vector3>("m_nextTarget"), route[1]);
}

// Zombies gather behind the cover the player holds (3 units behind without an attack distance)
// and go after the player when the player moves to another cover.
TEST_F(AiRouteTest, ZombiesFollowThePlayerFromCoverToCover) {
    auto* covers = GameObject::Create("covers")->AddComponent<CoversManager>();
    for (int i = 0; i < 2; ++i) {
        GameObject* facing = GameObject::Create("cover" + std::to_string(i));
        facing->transform().SetRotation(Quaternion::Euler(0, 180, 0));
        covers->AddByTag(CoverPointEntry{i, {i * 10.0f, 0, -5}, Ref<GameObject>(facing), true});
    }
    EnemyModel* z = MakeLoaded("zombie");
    Load(*z, {{"points", R"({"type": "SetAiBlindageAllTarget", "fields": {"m_blindCount": 4}})"},
              {"follow", R"({"type": "SetNextTargetIndex"})"},
              {"pick", R"({"type": "SetMoveNextTarget"})"},
              {"can", R"({"type": "IsCanAttack"})"},
              {"cover", R"({"type": "SetNextTarget"})"}});
    EXPECT_EQ(Do(*z, "pick"), TaskStatus::Failure);  // no points yet
    EXPECT_EQ(Do(*z, "points"), TaskStatus::Success);
    const PointList& points = Vars(*z).Get<PointList>("m_allBlindageTarget");
    ASSERT_EQ(points.size(), 8u);
    for (const Vector3& p : points) EXPECT_NEAR(p.z, -2.0f, 1e-4f);  // 3 behind, toward the enemies
    EXPECT_EQ(Vars(*z).Get<int>("m_blindCount"), 4);

    covers->curIndex = 1;
    Do(*z, "follow");
    Do(*z, "pick");
    const Vector3 target = Vars(*z).Get<Vector3>("m_nextTarget");
    EXPECT_NEAR(target.x, 10.0f, 1.5f + 1e-4f);
    EXPECT_EQ(Do(*z, "can"), TaskStatus::Success);
    Do(*z, "cover");
    EXPECT_EQ(Vars(*z).Get<Vector3>("m_nextTarget"), (Vector3{10, 0, -5}));
    covers->curIndex = 0;
    EXPECT_EQ(Do(*z, "can"), TaskStatus::Failure);

    covers->curIndex = 5;  // a cover the points were not built for
    Do(*z, "follow");
    EXPECT_EQ(Do(*z, "pick"), TaskStatus::Failure);
}

}  // namespace
