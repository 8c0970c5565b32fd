// Resting bodies sleep, and a world where they sleep plays exactly like one where every body is
// stepped every time, whatever wakes them. Colliders are synced from the list of moved
// transforms, so a move through a parent or right before a query is seen.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorld.h"

using namespace hl;
using namespace hl::test;
using physics_detail::PhysicsWorld;

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettle = 200;
constexpr int kAfter = 150;

class HitCounter : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(Component&) override { ++hits; }
};

struct Scenery {
    GameObject* floor = nullptr;
    Rigidbody* low = nullptr;   // on the floor
    Rigidbody* high = nullptr;  // on `low`
    Rigidbody* side = nullptr;  // on the floor, off to the side
    GameObject* wall = nullptr;
};

Rigidbody* crate(const char* name, const Vector3& pos) {
    GameObject* go = MakeBox(name, pos);
    go->AddComponent<HitCounter>();
    return go->AddComponent<Rigidbody>();
}

struct Played {
    std::vector<float> track;  // every crate's position and velocity after every step, and its hits
    int asleepWhenSettled = 0;
    int fewestAsleep = 0;  // after the settling
    int asleepAtEnd = 0;
};

// The crates settle, then `poke` runs before every one of the following steps.
Played play(bool sleeping, const std::function<void(Scenery&, int)>& poke) {
    resetProcessState();
    PhysicsWorld::Instance().setSleeping(sleeping);
    Scenery s;
    s.floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    s.wall = MakeBox("wall", {8, 0.5f, 0}, {1, 1, 1});
    s.low = crate("low", {0, 1, 0});
    s.high = crate("high", {0.2f, 2.6f, 0});
    s.side = crate("side", {5, 2, 0});
    Played run;
    auto record = [&] {
        for (Rigidbody* rb : {s.low, s.high, s.side}) {
            const Vector3 p = rb->transform().position();
            const Vector3 v = rb->velocity();
            run.track.insert(run.track.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
            run.track.push_back(static_cast<float>(rb->gameObject().GetComponent<HitCounter>()->hits));
        }
    };
    for (int i = 0; i < kSettle; ++i) {
        Engine::Instance().Step(kStep);
        record();
    }
    run.asleepWhenSettled = run.fewestAsleep = PhysicsWorld::Instance().sleepingBodies();
    for (int i = 0; i < kAfter; ++i) {
        poke(s, i);
        Engine::Instance().Step(kStep);
        record();
        run.fewestAsleep = std::min(run.fewestAsleep, PhysicsWorld::Instance().sleepingBodies());
    }
    run.asleepAtEnd = PhysicsWorld::Instance().sleepingBodies();
    resetProcessState();
    return run;
}

class PhysicsSleepTest : public EngineTest {};

TEST_F(PhysicsSleepTest, SleepingChangesNothingWhateverWakesTheBodies) {
    struct Case {
        const char* what;
        std::function<void(Scenery&, int)> poke;
        int asleepAtEnd;  // at rest again, or still on its way
    };
    const Case cases[] = {
        {"nothing", [](Scenery&, int) {}, 3},
        {"the floor switched off", [](Scenery& s, int i) { if (i == 0) s.floor->SetActive(false); }, 0},
        {"the floor turned trigger",
         [](Scenery& s, int i) { if (i == 0) s.floor->GetComponent<BoxCollider>()->SetIsTrigger(true); }, 0},
        {"the floor lowered",
         [](Scenery& s, int i) { if (i == 0) s.floor->transform().SetPosition({0, -0.8f, 0}); }, 3},
        {"the lower crate pushed",
         [](Scenery& s, int i) { if (i == 0) s.low->SetVelocity({2, 0, 0}); }, 3},
        {"the upper crate lifted by a force",
         [](Scenery& s, int i) { if (i < 5) s.high->AddForce({0, 30, 0}); }, 3},
        {"the side crate put back in the air",
         [](Scenery& s, int i) { if (i == 10) s.side->transform().SetPosition({5, 3, 0}); }, 3},
        {"gravity turned sideways", [](Scenery&, int i) { if (i == 0) Physics::SetGravity({-8, -9.81f, 0}); }, 0},
        {"a wall sliding into the side crate",
         [](Scenery& s, int) { s.wall->transform().Translate({-0.05f, 0, 0}, Transform::Space::World); }, 3},
        {"the side crate's collider shrinks",
         [](Scenery& s, int i) { if (i == 3) s.side->GetComponent<BoxCollider>()->SetSize({1, 0.5f, 1}); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played asleep = play(true, c.poke);
        const Played awake = play(false, c.poke);
        EXPECT_EQ(asleep.asleepWhenSettled, 3);  // all three came to rest
        EXPECT_EQ(awake.asleepWhenSettled, 0);
        ASSERT_EQ(asleep.track.size(), awake.track.size());
        EXPECT_EQ(std::memcmp(asleep.track.data(), awake.track.data(), asleep.track.size() * sizeof(float)), 0)
            << "a sleeping world played differently";
        if (std::string(c.what) != "nothing") {
            EXPECT_LT(asleep.fewestAsleep, 3) << "never woke";
        }
        EXPECT_EQ(asleep.asleepAtEnd, c.asleepAtEnd);
    }
}

TEST_F(PhysicsSleepTest, AsleepOnTheFloorKeepsItsContactAndFallsWhenTheFloorGoes) {
    GameObject* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = crate("crate", {0, 2, 0});
    Step(150, kStep);
    ASSERT_EQ(PhysicsWorld::Instance().sleepingBodies(), 1);
    Step(50, kStep);
    EXPECT_EQ(rb->gameObject().GetComponent<HitCounter>()->hits, 1);  // no second landing while asleep
    Destroy(floor);
    Step(10, kStep);
    EXPECT_EQ(PhysicsWorld::Instance().sleepingBodies(), 0);
    EXPECT_LT(rb->transform().position().y, 0.3f);
}

TEST_F(PhysicsSleepTest, QueriesSeeMovesThroughParentsAndRightAway) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = MakeBox("child", {0, 0, 5});
    child->transform().SetParent(&parent->transform());
    ASSERT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "child");

    parent->transform().SetPosition({10, 0, 0});  // no step between the move and the queries
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "-");
    EXPECT_EQ(NameOf(Physics::Raycast({10, 0, 0}, {0, 0, 1})), "child");

    parent->transform().SetPosition({0, 0, 0});
    child->GetComponent<BoxCollider>()->SetEnabled(false);  // moved, then dropped before any sync
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "-");
    child->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "child");

    child->transform().SetPosition({0, 0, 7});
    Destroy(child);  // moved and destroyed before any sync
    Step(1, kStep);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "-");
}

}  // namespace
