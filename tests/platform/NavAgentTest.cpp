/*
 * Walks navigation agents across a small arena with a wall and an island and checks where they end
 * up. The fixture builds the surface before an agent is made, a destination is set, and the path
 * is worked out and walked in the frame steps that follow. Between steps the tests read position,
 * path status and remaining distance. They also cover stopping, warping, destinations out of
 * reach, rebuilding the surface and repeatable crowds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/scene/FieldReader.h"

using namespace hl;
using namespace hl::test;

namespace {

class NavAgentTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        // The engine has to be set up before the surface is built, and the surface has to exist
        // before the tests place agents on it.
        EngineTest::SetUp();
        ASSERT_TRUE(NavMesh::Build(Arena()));
    }
    // Frames until the agent is within `near` of the goal (at most `limit` seconds).
    static int WalkUntilNear(NavMeshAgent* a, const Vector3& goal, float near, float limit = 20.0f) {
        // On a timeout the count ends at the limit, about 1200 frames for 20 seconds, so callers
        // compare it with 20 / kFrame to tell an arrival from giving up.
        int frames = 0;
        while (Vector3::Distance(a->transform().position(), goal) > near && frames < limit / kFrame) {
            Step(1, kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
    NavMeshAgent* a = MakeAgent({-5, 0, 0});
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(a->isOnNavMesh());
    // True means that the destination was accepted. The path itself is not known until the next
    // step.
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->pathPending());
    // Until then the distance reads as a fixed marker value, which must not be taken for a length.
    EXPECT_EQ(a->remainingDistance(), NavMeshAgent::kUnknownDistance);

    Step(1, kFrame);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(a->hasPath());
    float last = a->remainingDistance();
    EXPECT_NEAR(last, 17.0f, 0.8f);  // the way round, not the 10 straight through

    bool touchedWall = false;
    int seconds = 0;
    // Arrival and progress are looked at once a second, but the wall is checked in every frame, so
    // a short cut through it cannot slip between two looks.
    while (Vector3::Distance(a->transform().position(), goal) > 0.01f && seconds < 20) {
        for (int i = 0; i < 60; ++i) {
            Step(1, kFrame);
            // The radius is taken 0.05 smaller, which leaves a little slack for grazing the wall.
            touchedWall |= InWall(a->transform().position(), a->radius() - 0.05f);
        }
        ++seconds;
        const float now = a->remainingDistance();
        // Also catches an agent that gets stuck or turns back, as the distance has to shrink in
        // each second.
        EXPECT_LT(now, last) << "after " << seconds << " s";
        last = now;
    }
    EXPECT_FALSE(touchedWall);
    // 17 / 3.5 is just under 5 seconds, so 8 leaves about 3 for turning, braking and the rounding
    // up to whole seconds.
    EXPECT_LE(seconds, 8);  // 17 units at 3.5 a second, with turns and braking
    EXPECT_LT(Vector3::Distance(a->transform().position(), goal), 0.01f);
    EXPECT_LE(a->remainingDistance(), 0.05f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

    // Arrived means standing still: the same position frame after frame, even when the same
    // destination is asked for again every frame.
    const Vector3 rest = a->nextPosition();
    for (int i = 0; i < 10; ++i) {
        // Asking for the current destination again must not start a new path request, or the agent
        // would twitch once it has arrived.
        a->SetDestination(goal);
        Step(1, kFrame);
        EXPECT_EQ(a->nextPosition(), rest);
        EXPECT_FALSE(a->pathPending());
    }
    EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavAgentTest, StopHoldsThePathAndResumeWalksOn) {
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    const Vector3 goal{5, 0, -8};  // clear of the wall
    a->SetDestination(goal);
    Step(60, kFrame);
    const Vector3 held = a->transform().position();
    const float left = a->remainingDistance();
    // One second at 3.5 units a second covers at most 3.5 of the 10 units, so the stop below
    // happens in the middle of the walk.
    ASSERT_GT(left, 3.0f);

    a->Stop();
    EXPECT_TRUE(a->isStopped());
    // Read before another step: stopping takes the speed away at once, without braking.
    EXPECT_EQ(a->velocity(), Vector3::zero());
    Step(30, kFrame);
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_TRUE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), left);

    a->Resume();
    // No new destination is set, so arriving proves that the held path was taken up again.
    EXPECT_LT(WalkUntilNear(a, goal, 0.01f), 20 / kFrame);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavAgentTest, WarpJumpsToTheSurfaceAndDropsThePath) {
    NavMeshAgent* a = MakeAgent({-5, 0, 0});
    a->SetDestination({5, 0, 0});
    Step(10, kFrame);

    ASSERT_TRUE(a->Warp({7, 0.5f, -7}));  // above the floor: put on it
    EXPECT_LT(Vector3::Distance(a->transform().position(), {7, 0, -7}), 0.01f);
    EXPECT_FALSE(a->hasPath());
    // Half a second more shows that the old destination is really forgotten and does not pull the
    // agent away.
    Step(30, kFrame);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {7, 0, -7}), 0.01f);

    const Vector3 before = a->transform().position();
    // There is no surface near this point. The warp reports failure and leaves the agent where it
    // was.
    EXPECT_FALSE(a->Warp({50, 0, 50}));
    EXPECT_EQ(a->transform().position(), before);
}

TEST_F(NavAgentTest, UnreachableDestinationsArePartialOrInvalid) {
    NavMeshAgent* a = MakeAgent({5, 0, 0});
    // The island has a surface of its own, so the call succeeds even though no way leads there.
    ASSERT_TRUE(a->SetDestination({30, 0, 0}));  // the island
    Step(1, kFrame);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    // It walks to the floor's edge nearest the island and stops there.
    WalkUntilNear(a, {9.6f, 0, 0}, 0.3f);
    // The walk above may end 0.3 short of the edge, so another second lets the agent settle.
    Step(60, kFrame);
    EXPECT_NEAR(a->transform().position().x, 9.6f, 0.3f);
    // Counts to the end of the partial path and not to the island, which is still about 20 units
    // away.
    EXPECT_LE(a->remainingDistance(), 0.05f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);

    LogSystem::ScopedLogCapture log;
    EXPECT_FALSE(a->SetDestination({0, 0, 100}));  // no surface near it at all
    // A refused destination also replaces the status of the path walked before.
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), NavMeshAgent::kUnknownDistance);
    const Vector3 stay = a->transform().position();
    Step(30, kFrame);
    EXPECT_LT(Vector3::Distance(a->transform().position(), stay), 0.05f);  // coasts to a halt at most

    // An agent off every surface cannot take a destination, and says so.
    NavMeshAgent* lost = MakeAgent({0, 0, 60});
    EXPECT_FALSE(lost->isOnNavMesh());
    // The start decides here: the target lies on the floor, but the agent does not.
    EXPECT_FALSE(lost->SetDestination({5, 0, 0}));
    EXPECT_EQ(lost->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(log.contains(
        "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
    lost->transform().SetPosition({0, 0, -8});  // brought onto the floor, it joins it
    // Moving the object is not enough. The agent takes its place on the surface during the step.
    Step(1, kFrame);
    EXPECT_TRUE(lost->isOnNavMesh());
    EXPECT_TRUE(lost->SetDestination({5, 0, -8}));
}

TEST_F(NavAgentTest, NothingWalksAtTimeScaleZero) {
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetDestination({5, 0, -8});
    Step(10, kFrame);
    const Vector3 held = a->transform().position();
    Time::SetTimeScale(0);
    // The steps still pass a full frame time; the zero scale is what keeps the agent in place.
    Step(60, kFrame);
    EXPECT_EQ(a->transform().position(), held);
    Time::SetTimeScale(1);
    // The destination outlived the pause, so the walk goes on without a new call.
    Step(10, kFrame);
    EXPECT_GT(a->transform().position().x, held.x);
}

TEST_F(NavAgentTest, FacesWhereItWalksUnlessToldNotTo) {
    NavMeshAgent* turner = MakeAgent({-5, 0, -8});
    NavMeshAgent* fixed = MakeAgent({-5, 0, 8});
    fixed->SetUpdateRotation(false);
    turner->SetDestination({5, 0, -8});
    fixed->SetDestination({5, 0, 8});
    Step(120, kFrame);
    // The agent starts out facing along z and walks along x, so it has to turn by 90 degrees. A
    // dot product above 0.99 means within about 8 degrees.
    EXPECT_GT(Vector3::Dot(turner->transform().forward(), Vector3::right()), 0.99f);
    // Compared exactly, since a rotation that is left alone cannot drift.
    EXPECT_EQ(fixed->transform().rotation(), Quaternion::identity());
}

TEST_F(NavAgentTest, MovedByHandOrRebuiltUnderfootItCarriesOn) {
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    const Vector3 goal{5, 0, -8};
    a->SetDestination(goal);
    Step(20, kFrame);

    a->transform().SetPosition({-6, 0, 5});  // the other side of nothing: still west of the wall
    Step(1, kFrame);
    // One frame at 3.5 units a second moves it by about 0.06, so 0.2 shows that it went on from
    // the new place and was not pulled back.
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-6, 0, 5}), 0.2f);

    ASSERT_TRUE(NavMesh::Build(Arena()));  // a scene load builds the surface again
    // Checked without a step in between: the rebuild itself puts the agent back on the surface.
    EXPECT_TRUE(a->isOnNavMesh());
    // The destination survives both the move and the rebuild, as it is not set again.
    EXPECT_LT(WalkUntilNear(a, goal, 0.01f), 20 / kFrame);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

    // Switched off, it leaves the crowd; switched on, it stands where its object is.
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().SetPosition({0, 0, 8});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    // Unlike a rebuild, switching the agent off gives up its path.
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(Vector3::Distance(a->nextPosition(), {0, 0, 8}), 0.01f);
}

// The same crowd, the same orders: the same walk, to the last bit.
TEST_F(NavAgentTest, CrowdsWalkTheSameWayEveryRun) {
    auto run = [] {
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            // The six rows lie at -7.5, -4.5, -1.5, 1.5, 4.5 and 7.5. Even agents start on the
            // left and odd ones on the right, and each heads for its own position mirrored through
            // the centre.
            const float z = -7.5f + 3.0f * static_cast<float>(i);
            agents.push_back(MakeAgent({i % 2 ? 7.0f : -7.0f, 0, z}));
            agents.back()->SetDestination({i % 2 ? -7.0f : 7.0f, 0, -z});  // crossing paths
        }
        Step(240, kFrame);
        std::vector<Vector3> where;
        for (auto* a : agents) where.push_back(a->transform().position());
        return where;
    };
    const auto first = run();
    // The second run has to start from a fresh process state. The surface is then built anew
    // before agents are made.
    resetProcessState();
    ASSERT_TRUE(NavMesh::Build(Arena()));
    const auto second = run();
    // Compared without a tolerance, so a difference in the last bit of one coordinate fails the
    // test.
    EXPECT_EQ(first, second);
    // Two runs in which nobody moved would be equal too, so the first agent must have left its
    // start.
    EXPECT_NE(first[0], Vector3(-7, 0, -7.5f));
}

TEST_F(NavAgentTest, ReadsItsFieldsFromSceneEntries) {
    RegisterNavComponents();
    auto c = ComponentRegistry::Create("NavMeshAgent");
    // The component is read before it belongs to an object, as happens when a scene creates it. A
    // negative base offset is allowed, unlike a negative speed.
    c->Deserialize(nlohmann::json::parse(R"({"speed": 5, "radius": 0.1, "stoppingDistance": 0.5,
                                             "baseOffset": -0.2, "updateRotation": false})"));
    auto* a = dynamic_cast<NavMeshAgent*>(c.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed(), 5.0f);
    EXPECT_EQ(a->radius(), 0.1f);
    EXPECT_EQ(a->stoppingDistance(), 0.5f);
    EXPECT_EQ(a->baseOffset(), -0.2f);
    EXPECT_FALSE(a->updateRotation());
    // One value is out of range and the other has the wrong type; both are reported with the same
    // exception.
    for (const char* bad : {R"({"speed": -1})", R"({"speed": "fast"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(c->Deserialize(nlohmann::json::parse(bad)), FieldError);
    }
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkShort) {
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetStoppingDistance(2.0f);
    a->SetDestination({5, 0, -8});
    // Six seconds are plenty for the 8 units to the stopping point, which take about 2.3 at full
    // speed.
    Step(6 * 60, kFrame);
    const float x = a->transform().position().x;
    // The goal is at 5, so the 2 units are reached at x = 3. Braking starts there and carries the
    // agent a little further.
    EXPECT_GT(x, 3.0f);  // within 2 of the goal, braking from where the 2 were reached
    EXPECT_LT(x, 4.5f);
    // The distance is measured to the goal itself, so it does not drop to zero here.
    EXPECT_LE(a->remainingDistance(), 2.0f);
    EXPECT_NEAR(a->velocity().Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
