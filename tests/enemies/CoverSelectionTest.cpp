#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AiFixture.h"
#include "enemies/targeting/RoutePoints.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

CoverNode Node(const char* name, float x, float yaw = 0, int layer = 0) {
    return CoverNode{name, {x, 0, 10}, Quaternion::Euler(0, yaw, 0), layer};
}

// Centre, left and right behind each cover, in the cover's own axes.
TEST(CoverPoints, ThreePointsBehindEachCover) {
    const SoldierPoints p = BuildSoldierPoints({Node("a", 0, 0, 10), Node("b", 20, 90)}, 3, 1.5f, 2.0f);
    ASSERT_EQ(p.all.size(), 6u);
    ExpectNear(p.all[0], {0, 0, 8.5f});
    ExpectNear(p.all[1], {-2, 0, 8.5f});
    ExpectNear(p.all[2], {2, 0, 8.5f});
    ExpectNear(p.all[3], {18.5f, 0, 10});  // turned a quarter: behind is -x, left is +z
    ExpectNear(p.all[4], {18.5f, 0, 12});
    ExpectNear(p.firstCover[2], p.all[2]);
    EXPECT_EQ(p.firstCover.size(), 3u);
    EXPECT_EQ(*p.records.Find(p.all[1]), (Blindage{"a", 10, Blindage::kLeft}));
    EXPECT_EQ(*p.records.Find(p.all[5]), (Blindage{"b", 0, Blindage::kRight}));
}

// The last point is set while building the cover two before the end: never with two names, the
// right-hand point of the first cover with three.
TEST(CoverPoints, LastTargetComesFromTheCoverBeforeTheLastTwo) {
    EXPECT_FALSE(BuildSoldierPoints({Node("a", 0), Node("b", 5)}, 3, 1.5f, 1.5f).lastTarget);
    const SoldierPoints three = BuildSoldierPoints({Node("a", 0), Node("b", 5), Node("c", 10)}, 3, 1.5f, 1.5f);
    ASSERT_TRUE(three.lastTarget);
    EXPECT_EQ(*three.lastTarget, three.all[2]);
}

// A cover the scene lacks is skipped; the others keep their order.
TEST(CoverPoints, MissingCoverIsSkipped) {
    const SoldierPoints p = BuildSoldierPoints({std::nullopt, Node("b", 5), Node("c", 10)}, 3, 1.5f, 1.5f);
    EXPECT_EQ(p.all.size(), 6u);
    EXPECT_TRUE(p.firstCover.empty());
    EXPECT_FALSE(p.lastTarget);  // nothing built before the second cover
    Random r(3);
    EXPECT_EQ(*PickFirstPoint(p, {}, r), p.all[0]);  // no free first-cover point: the first of all
}

// More than three points repeat the centre, which keeps the record it was built with.
TEST(CoverPoints, ExtraPointsRepeatTheCentre) {
    const SoldierPoints p = BuildSoldierPoints({Node("a", 0)}, 4, 1.5f, 1.5f);
    ASSERT_EQ(p.all.size(), 4u);
    EXPECT_EQ(p.all[3], p.all[0]);
    EXPECT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records.Find(p.all[0])->point, Blindage::kCentre);
}

TEST(CoverPoints, FirstPickAvoidsClaimedPoints) {
    const SoldierPoints p = BuildSoldierPoints({Node("a", 0), Node("b", 5)}, 3, 1.5f, 1.5f);
    Random r(5);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(*PickFirstPoint(p, {p.all[0], p.all[2]}, r), p.all[1]);
    EXPECT_EQ(*PickFirstPoint(p, {p.all[0], p.all[1], p.all[2]}, r), p.all[0]);  // all taken
    EXPECT_FALSE(PickFirstPoint(SoldierPoints{}, {}, r));
}

// The next point comes from three past the current one, the window never starting later than the
// fifth point from the end; with everything there claimed, any point.
TEST(CoverPoints, NextPickSkipsToTheNextCover) {
    PointList all;
    for (int i = 0; i < 9; ++i) all.push_back({static_cast<float>(i), 0, 0});
    Random r(9);
    struct Case {
        int current;  // -1: a point not in the list
        int from;     // the lowest index that may come
    };
    for (const Case c : {Case{0, 3}, Case{1, 4}, Case{3, 4}, Case{8, 4}, Case{-1, 2}}) {
        const Vector3 current = c.current < 0 ? Vector3{99, 0, 0} : all[static_cast<std::size_t>(c.current)];
        for (int i = 0; i < 40; ++i) {
            const int picked = IndexOf(all, *PickNextPoint(all, current, {current}, r));
            EXPECT_GE(picked, c.from) << c.current;
            EXPECT_NE(picked, c.current);
        }
    }
    PointList claimedTail(all.begin() + 4, all.end());
    for (int i = 0; i < 40; ++i) EXPECT_GE(IndexOf(all, *PickNextPoint(all, all[8], claimedTail, r)), 0);
    // A short list: the window starts at the first point.
    const PointList two{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(*PickNextPoint(two, two[1], {two[1]}, r), two[0]);
    EXPECT_FALSE(PickNextPoint({}, {}, {}, r));
}

TEST(CoverPoints, ClaimingMovesOneOccurrence) {
    const Vector3 a{1, 0, 0}, b{2, 0, 0};
    PointList claimed{a, b, a};
    MoveClaim(claimed, a, b);
    EXPECT_EQ(claimed, (PointList{b, a, b}));
    MoveClaim(claimed, std::nullopt, a);
    EXPECT_EQ(claimed.size(), 4u);
}

TEST(RouteOrder, IndexByType) {
    Random r(1);
    struct Case {
        PointType type;
        int index, count, expected;
    };
    const Case cases[] = {
        {PointType::T_OrderUp, 1, 4, 2},        {PointType::T_OrderUp, 3, 4, 3},
        {PointType::T_OrderDown, 0, 4, 0},      {PointType::T_OrderDown, 2, 4, 1},
        {PointType::T_OrderLoopUp, 3, 4, 0},    {PointType::T_OrderLoopDown, 0, 4, 3},
        {PointType::T_First, 2, 4, 0},          {PointType::T_Last, 0, 4, 3},
        {PointType::T_Random, 0, 1, 0},         {PointType::T_OrderUp, -1, 4, 0},
        {PointType::T_OrderDown, -1, 4, 0},     {static_cast<PointType>(42), 2, 4, 2},
    };
    for (const Case& c : cases) {
        int dir = 1;
        EXPECT_EQ(NextIndexByType(c.type, c.index, c.count, dir, r), c.expected)
            << static_cast<int>(c.type) << " from " << c.index;
    }
}

TEST(RouteOrder, RandomNeverStaysPut) {
    Random r(2);
    for (int i = 0; i < 50; ++i) {
        int dir = 1;
        const int next = NextIndexByType(PointType::T_Random, 1, 3, dir, r);
        EXPECT_NE(next, 1);
        EXPECT_GE(next, 0);
        EXPECT_LT(next, 3);
    }
}

// Up and down goes back and forth over the points, turning at either end, whatever it starts
// with (a direction of 0 included).
TEST(RouteOrder, UpAndDownGoesBackAndForth) {
    Random r(4);
    for (int start : {1, 0, -1}) {
        int dir = start;
        int index = 3;
        std::vector<int> walk;
        for (int i = 0; i < 8; ++i) walk.push_back(index = NextIndexByType(PointType::T_OrderUpAndDowm, index, 4, dir, r));
        EXPECT_EQ(walk, (std::vector<int>{2, 1, 0, 1, 2, 3, 2, 1})) << "direction " << start;
    }
    int dir = 1;
    EXPECT_EQ(NextIndexByType(PointType::T_OrderUpAndDowm, 0, 1, dir, r), 0);  // one point: stays
}

TEST(RouteOrder, ContainersDropTheEnds) {
    const PointList all{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(FilterPoints(all, PointContainerType::T_All), all);
    EXPECT_EQ(FilterPoints(all, PointContainerType::T_ExceptFirst), (PointList{all[1], all[2]}));
    EXPECT_EQ(FilterPoints(all, PointContainerType::T_ExceptLast), (PointList{all[0], all[1]}));
    EXPECT_EQ(FilterPoints(all, PointContainerType::T_ExceptFL), (PointList{all[1]}));
    EXPECT_TRUE(FilterPoints({all[0]}, PointContainerType::T_ExceptFL).empty());
}

TEST(RouteOrder, OrderedAndFlyRoutes) {
    EXPECT_EQ(NextOrderedIndex(-1, 3), 0);
    EXPECT_EQ(NextOrderedIndex(1, 3), 2);
    EXPECT_EQ(NextOrderedIndex(2, 3), 2);  // stops at the end
    EXPECT_EQ(NextFlyIndex(-1, 3), 0);
    EXPECT_EQ(NextFlyIndex(1, 3), 2);
    EXPECT_EQ(NextFlyIndex(2, 3), 0);  // loops
}

// Zombie points: `count` per player cover in cover order, `back` behind it, spread within half the
// width; one point per cover has no spread (and no division by zero).
TEST(ApproachPoints, AroundEachPlayerCover) {
    Random r(6);
    const std::vector<CoverNode> covers{Node("c0", 0), Node("c1", 30)};
    const PointList points = BuildApproachPoints(covers, 5, 3.0f, 4.0f, r);
    ASSERT_EQ(points.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const float centreX = i < 5 ? 0.0f : 30.0f;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].z, 7.0f, 1e-4f);
        EXPECT_LE(std::abs(points[static_cast<std::size_t>(i)].x - centreX), 2.0f + 1e-4f);
    }
    const PointList single = BuildApproachPoints(covers, 1, 3.0f, 4.0f, r);
    ASSERT_EQ(single.size(), 2u);
    ExpectNear(single[0], {0, 0, 7});
}

// ---------------------------------------------------------------- the point tasks on enemies

class CoverSelectionTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"a", 1}, {"b", 1}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
    }
    EnemyModel* Soldier(const std::string& id, std::vector<std::string> points) {
        EnemyModel* e = MakeSoldier(id, {0, 0, 10}, std::move(points));
        e->Activate();
        Load(*e, {{"take", R"({"type": "SetAiAllTarget"})"}, {"next", R"({"type": "AcMoveToNext"})"},
                  {"first", R"({"type": "IsFirstArrived"})"}, {"last", R"({"type": "IsLastPoint"})"}});
        return e;
    }
};

// Two soldiers sent to the same covers take different first points; the shared list holds both.
TEST_F(CoverSelectionTest, SoldiersSharingCoversTakeDifferentPoints) {
    EnemyModel* a = Soldier("a", {"A", "B", "C"});
    EnemyModel* b = Soldier("b", {"A", "B", "C"});
    ASSERT_EQ(Do(*a, "take"), TaskStatus::Success);
    ASSERT_EQ(Do(*b, "take"), TaskStatus::Success);
    const Vector3 pa = Vars(*a).Get<Vector3>("m_nextTarget");
    const Vector3 pb = Vars(*b).Get<Vector3>("m_nextTarget");
    EXPECT_NE(pa, pb);
    EXPECT_EQ(a->NextTarget(), pa);
    for (const Vector3& p : {pa, pb}) {
        EXPECT_NEAR(p.z, kCoverZ + 1.5f, 1e-4f);  // behind cover A, away from the player
        EXPECT_NEAR(p.x, -6.0f, 1.5f + 1e-4f);
    }
    EXPECT_EQ(Claimed(), (PointList{pa, pb}));
    EXPECT_EQ(Vars(*a).Get<PointList>("m_allTarget").size(), 9u);
    EXPECT_EQ(Vars(*a).Get<Vector3>("m_lastTarget"), Vars(*a).Get<PointList>("m_allTarget")[2]);
    const Blindage* record = Vars(*a).Find<BlindageMap>("m_allTargetDic")->Find(pa);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "blindage_A");
}

TEST_F(CoverSelectionTest, NoPointsBeforeTheEnemyIsLoaded) {
    EnemyModel* a = MakeSoldier("a", {0, 0, 10}, {"A"});
    Load(*a, {{"take", R"({"type": "SetAiAllTarget"})"}});
    EXPECT_EQ(Do(*a, "take"), TaskStatus::Failure);
    EXPECT_TRUE(Vars(*a).Get<PointList>("m_allTarget").empty());
}

TEST_F(CoverSelectionTest, AMissingCoverIsLoggedAndLeftOut) {
    LogSystem::ScopedLogCapture log;
    EnemyModel* a = Soldier("a", {"A", "Nowhere", "C"});
    EXPECT_EQ(Do(*a, "take"), TaskStatus::Success);
    EXPECT_TRUE(log.contains("can not find blindage_Nowhere"));
    EXPECT_EQ(Vars(*a).Get<PointList>("m_allTarget").size(), 6u);
}

// Moving on lets go of the old point and claims one further down the line; the first arrival is
// reported once.
TEST_F(CoverSelectionTest, MovingOnReleasesTheOldPoint) {
    EnemyModel* a = Soldier("a", {"A", "B", "C"});
    Do(*a, "take");
    const Vector3 first = Vars(*a).Get<Vector3>("m_nextTarget");
    EXPECT_EQ(Do(*a, "first"), TaskStatus::Success);
    EXPECT_EQ(Do(*a, "first"), TaskStatus::Failure);

    EXPECT_EQ(Do(*a, "next"), TaskStatus::Success);
    const Vector3 next = Vars(*a).Get<Vector3>("m_nextTarget");
    const PointList& all = Vars(*a).Get<PointList>("m_allTarget");
    EXPECT_GE(IndexOf(all, next), 3);
    EXPECT_EQ(a->NextTarget(), next);
    EXPECT_EQ(Claimed(), (PointList{next}));
    EXPECT_EQ(std::count(Claimed().begin(), Claimed().end(), first), 0);
}

// Without points there is nothing to move to: nothing changes and the step fails.
TEST_F(CoverSelectionTest, MovingOnWithoutPointsDoesNothing) {
    EnemyModel* a = Soldier("a", {});
    EXPECT_EQ(Do(*a, "take"), TaskStatus::Success);  // no pick
    Claimed().push_back({5, 5, 5});
    EXPECT_EQ(Do(*a, "next"), TaskStatus::Failure);
    EXPECT_EQ(Vars(*a).Get<Vector3>("m_nextTarget"), Vector3::zero());
    EXPECT_EQ(Claimed(), (PointList{{5, 5, 5}}));
}

TEST_F(CoverSelectionTest, LastPointIsTheRoutesEnd) {
    EnemyModel* a = Soldier("a", {"A", "B", "C"});
    Do(*a, "take");
    Vars(*a).Set<Vector3>("m_nextTarget", Vars(*a).Get<Vector3>("m_lastTarget"));
    EXPECT_EQ(Do(*a, "last"), TaskStatus::Success);
    Vars(*a).Set<Vector3>("m_nextTarget", {1, 2, 3});
    EXPECT_EQ(Do(*a, "last"), TaskStatus::Failure);
}

}  // namespace
