// Cover points from the level's list, the neighbour rules at the ends, and the run to the first
// cover on a small walkable floor.
#include <gtest/gtest.h>

#include <cmath>

#include "RoleFixture.h"
#include "combat/cover/CoversManager.h"
#include "combat/cover/PlayerRootController.h"
#include "data/GlobalData.h"
#include "platform/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

using namespace hl;
using namespace hl::test;

namespace {

// Tests cover points in two stages: first the list in CoversManager, then a role that runs along
// it. The list tests add entries built here, with the index and a matching x position, and ask for
// neighbours, order and end items. The run tests build a walkable floor, three tagged covers and a
// player rig, then send NEWLEVEL or RIGHTMOVE and count the arrival messages on the bus. The level
// number set in Build picks the row that names the covers, so one rig serves both a normal level
// and levels without usable points.
CoverPointEntry Entry(int index, float x) { return CoverPointEntry{index, Vector3{x, 0, 0}, {}, true}; }

class CoverListTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        covers_ = GameObject::Create("covers")->AddComponent<CoversManager>();
    }
    // Index, place in the list and x are the same number here, so a test can compare any of them
    // with the others.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) covers_->AddByTag(Entry(i, static_cast<float>(i)));
    }
    CoversManager* covers_ = nullptr;
};

// Inputs are the number of points, the direction (1 right, -1 left) and the current index; the
// other two are the index and direction expected afterwards.
struct NextCase {
    int count, dir, index;
    int expectIndex, expectDir;
};
class CoverNextTest : public CoverListTest, public ::testing::WithParamInterface<NextCase> {};

// getNextItem returns the neighbour and also stores it in curIndex and runDir. With three points,
// going right from 2 would lead to 3, so it turns back: index 1, direction -1. A single point
// returns itself with the direction reversed. An index outside the list, such as 7 of 3, comes
// back to the last point, 2.
TEST_P(CoverNextTest, TheNeighbourTurnsBackAtTheEndsAndStaysWithFewerThanTwoPoints) {
    const NextCase& c = GetParam();
    Fill(c.count);
    const CoverPointEntry* next = covers_->getNextItem(c.dir, c.index);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(covers_->curIndex, c.expectIndex);
    EXPECT_EQ(next->index, c.expectIndex);
    EXPECT_EQ(covers_->runDir, c.expectDir);
}

INSTANTIATE_TEST_SUITE_P(Ends, CoverNextTest,
                         ::testing::Values(NextCase{3, 1, 0, 1, 1}, NextCase{3, 1, 1, 2, 1},
                                           NextCase{3, 1, 2, 1, -1},   // past the last: back
                                           NextCase{3, -1, 2, 1, -1}, NextCase{3, -1, 0, 1, 1},  // first: on
                                           NextCase{3, -1, 1, 0, -1},  // the first run: index 1 leftwards
                                           NextCase{1, 1, 0, 0, -1}, NextCase{1, -1, 0, 0, 1},
                                           NextCase{1, -1, 1, 0, -1}, NextCase{3, 1, 7, 2, -1}));

// An empty list gives null in both directions and for the current item, so callers have to check
// before using the result.
TEST_F(CoverListTest, WithoutPointsThereIsNoNeighbour) {
    EXPECT_EQ(covers_->getNextItem(1, 0), nullptr);
    EXPECT_EQ(covers_->getNextItem(-1, 1), nullptr);
    EXPECT_EQ(covers_->getCurItem(), nullptr);
}

TEST_F(CoverListTest, TheListStaysSortedAndKeepsTheFirstOfAnIndex) {
    covers_->AddByTag(Entry(2, 2));
    covers_->AddByTag(Entry(0, 0));
    // Repeats index 2 with another x. The entry must be dropped, which the loop below sees because
    // x at place 2 is still 2, not 9.
    covers_->AddByTag(Entry(2, 9));
    covers_->AddByTag(Entry(1, 1));
    ASSERT_EQ(covers_->GetPosListCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(covers_->getItemByIndex(i)->targetPosition.x, static_cast<float>(i));
    // An end item goes to both ends: three points become five, with index 5 at places 0 and 4.
    covers_->AddEndItem(Entry(5, 5));
    EXPECT_EQ(covers_->getItemByIndex(0)->index, 5);
    EXPECT_EQ(covers_->getItemByIndex(4)->index, 5);
    // Of these two calls the one with 9 removes nothing and the one with 0 removes a single entry,
    // so five become four.
    covers_->DeleteEndItem(9);
    covers_->DeleteEndItem(0);
    EXPECT_EQ(covers_->GetPosListCount(), 4);
}

// Covers marked by a SceneCover component, or (as the shipped maps do) by their object tags.
class CoverMarkTest : public CoverListTest, public ::testing::WithParamInterface<bool> {};

// A point takes its index from the place of its tag in the list, not from the tag. For 2, 9, 2, 3
// the unknown 9 is logged and skipped, leaving indexes 0, 2 and 3 with a gap at 1. The repeated 2
// survives because its two places differ, although AddByTag drops a repeated index.
TEST_P(CoverMarkTest, TheLevelsTagsPickTheCoversUnderTheBarrier) {
    GameObject* barrier = GameObject::Create("barrier");
    auto cover = [&](int tag, Vector3 pos, bool active) {
        GameObject* go = GameObject::Create("cover" + std::to_string(tag), barrier);
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles({0, 90, 0});  // facing +x
        go->transform().SetLocalScale({1, 1, 2});
        if (GetParam())
            go->AddComponent<SceneCover>()->m_tag = tag;
        else
            go->SetTag(std::to_string(tag));
        go->SetActive(active);
        return go;
    };
    GameObject* one = cover(1, {0, 0, 0}, true);
    // Created inactive: a listed cover must be found and switched on even so, while cover 1,
    // active but not listed, is switched off.
    GameObject* two = cover(2, {10, 0, 0}, false);
    GameObject* three = cover(3, {20, 0, 0}, true);
    GameObject* role = GameObject::Create("body");
    // Only the height matters for the result: the target takes its y of 1.25 from the role, not
    // from the cover at 0.
    role->transform().SetPosition({0, 1.25f, 0});
    covers_->SetRoleObject(role);

    LogSystem::ScopedLogCapture log;
    covers_->AddSceneCovers({"2", "9", "2", "3"});
    EXPECT_EQ(log.count("cover tag 9 is not under \"barrier\"; left out"), 1);
    ASSERT_EQ(covers_->GetPosListCount(), 3);
    EXPECT_EQ(covers_->getItemByIndex(0)->index, 0);
    EXPECT_EQ(covers_->getItemByIndex(1)->index, 2) << "a tag listed twice is two points";
    EXPECT_EQ(covers_->getItemByIndex(2)->index, 3);
    // Cover 2 stands at x 10, faces +x and has a depth of 2, so the point lies 0.75 x 2 = 1.5 in
    // front of it, at 11.5.
    const Vector3 p = covers_->getItemByIndex(0)->targetPosition;
    EXPECT_NEAR(p.x, 11.5f, 1e-4f);  // 0.75 of its depth in front
    EXPECT_NEAR(p.y, 1.25f, 1e-4f);  // at the body's height
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
    EXPECT_TRUE(three->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Marks, CoverMarkTest, ::testing::Bool());

// The rig on a 30 x 30 floor: "Player" (agent) with the role inside it, three covers along
// z = 4, and a level whose list names them.
class CoverRunTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        // Level 1 lists the tags 2, 3 and 4 that Build creates, level 2 a tag that no cover has,
        // and level 3 only -1.
        WriteTable("level", "ID,player_move_point", {"1,2|3|4", "2,7", "3,-1"});
        // A box given by centre and half extents: x and z run from -15 to 15 and the top lies at y
        // 0, where the rig stands. It has to exist before Build adds the agent.
        ASSERT_TRUE(NavMesh::Build({{{0, -0.5f, 0}, {15, 0.5f, 15}, {}, true}}));
        auto& bus = EventBus::Global();
        subs_.push_back(bus.listen<ev::PLAYARRIVE>([this] { ++arrive_; }));
        subs_.push_back(bus.listen<ev::PLAYER_FIRST_ARRIVED>([this] { ++firstArrived_; }));
        subs_.push_back(bus.listen<ev::ROTATETOCENTER>([this](int tag) { turns_.push_back(tag); }));
        subs_.push_back(bus.listen<ev::RUNSIDE>([this](int side) { sides_.push_back(side); }));
    }

    // The level number is set before the manager and the rig exist, and the covers stand at x -6,
    // 0 and 6 with tags 2, 3 and 4. The agent goes on the root before its controller, and the role
    // is made last, as a child of that root.
    void Build(int level, const Vector3& rootAt = {}) {
        GlobalData::Instance().m_levelNum = level;
        GameObject::Create("covers")->AddComponent<CoversManager>();
        GameObject* barrier = GameObject::Create("barrier");
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("cover", barrier);
            go->transform().SetPosition({-6.0f + 6.0f * static_cast<float>(i), 0.5f, 4});
            go->AddComponent<SceneCover>()->m_tag = 2 + i;
        }
        root_ = GameObject::Create("Player");
        root_->transform().SetPosition(rootAt);
        root_->AddComponent<NavMeshAgent>();
        root_->AddComponent<PlayerRootController>();
        MakeRole(4.0f, root_);
    }
    // Asks over the bus and takes the answer without testing whether one came, so it belongs after
    // Build.
    bool Running() const { return EventBus::Global().ask<ev::RUNSTATE>().value(); }
    // Measures from the role, not the root, and leaves out height, because the body's height above
    // the floor has nothing to do with arriving.
    float FlatToPoint(float x, float z) const {
        const Vector3 p = role_->transform().position();
        return std::hypot(p.x - x, p.z - z);
    }

    GameObject* root_ = nullptr;
    int arrive_ = 0;
    int firstArrived_ = 0;
    std::vector<int> turns_;
    std::vector<int> sides_;
    std::vector<Subscription> subs_;
};

// NEWLEVEL sends the role from the middle to the point of tag 2. That cover stands at z 4 with a
// depth of 1, so the point is 0.75 in front of it, at (-6, 4.75). Arrival must crouch the role,
// send each arrival message once, turn by the cover's tag and open only the right side.
TEST_F(CoverRunTest, TheLevelStartsWithARunToTheFirstCover) {
    Build(1);
    EventBus::Global().send<ev::NEWLEVEL>();
    EXPECT_TRUE(Running());
    Frames(2);
    EXPECT_EQ(Body(), RoleActionType::E_Run);
    Frames(10);  // past the cross-fade
    EXPECT_EQ(BodyState(), "RunLeft") << "the first run goes left";

    // The limit of 900 frames is 15 s, so a role that gets stuck fails here instead of looping on.
    ASSERT_LE(FramesUntil([&] { return firstArrived_ > 0; }, 900), 900);
    EXPECT_LT(FlatToPoint(-6, 4.75f), RoleController::kArriveDistance);
    EXPECT_EQ(Body(), RoleActionType::E_Crouch) << "slid into cover";
    EXPECT_EQ(arrive_, 1);
    EXPECT_EQ(turns_, std::vector<int>{2});
    EXPECT_EQ(sides_, std::vector<int>{1}) << "at the first point only right is open";
    EXPECT_FALSE(Running());

    // On to the next point: arrival again, but the first arrival is over.
    EventBus::Global().send<ev::RIGHTMOVE>();
    ASSERT_LE(FramesUntil([&] { return arrive_ == 2; }, 900), 900);
    EXPECT_LT(FlatToPoint(0, 4.75f), RoleController::kArriveDistance);
    EXPECT_EQ(firstArrived_, 1);
    // The middle point has neighbours on both sides, so the second arrival reports 3 where the
    // first reported 1.
    EXPECT_EQ(sides_, (std::vector<int>{1, 3}));
    Frames(60);
    EXPECT_EQ(Body(), RoleActionType::E_Crouch);
}

// Without NEWLEVEL the rig must hold its place for 2 s. It starts away from the floor's middle and
// from the covers, so a pull towards either would show.
TEST_F(CoverRunTest, BeforeTheLevelStartsTheRigStaysWhereTheSceneHasIt) {
    Build(1, {5, 0, -8});
    Frames(120);
    EXPECT_LT(Vector3::Distance(root_->transform().position(), Vector3{5, 0, -8}), 0.05f);
}

class CoverNoPointsTest : public CoverRunTest, public ::testing::WithParamInterface<int> {};

// Other parts of the battle wait for the arrival messages, so they must come even when there is
// nowhere to run. The role stays within 0.05 of its start, crouches, and no longer counts as
// running.
TEST_P(CoverNoPointsTest, WithoutPointsTheRoleStaysAndTheBattleStillStarts) {
    LogSystem::ScopedLogCapture log;
    Build(GetParam());
    const Vector3 start = role_->transform().position();
    EventBus::Global().send<ev::NEWLEVEL>();
    ASSERT_LE(FramesUntil([&] { return firstArrived_ > 0; }, 120), 120);
    Frames(60);
    EXPECT_EQ(arrive_, 1);
    EXPECT_EQ(Body(), RoleActionType::E_Crouch);
    EXPECT_LT(Vector3::Distance(role_->transform().position(), start), 0.05f);
    EXPECT_FALSE(Running());
}

// Level 2 names a tag no cover carries; level 3 lists none.
INSTANTIATE_TEST_SUITE_P(Levels, CoverNoPointsTest, ::testing::Values(2, 3));

}  // namespace
