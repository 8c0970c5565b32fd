#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;
using namespace hl::test;

namespace {

class PhysicsBodyTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // A unit crate with a body, resting nowhere yet.
    static Rigidbody* Crate(const Vector3& pos, int layer = 0) {
        GameObject* go = MakeBox("crate", pos, Vector3::one(), layer);
        return go->AddComponent<Rigidbody>();
    }
};

class HitCounter : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(Component&) override { ++hits; }
};

TEST_F(PhysicsBodyTest, FallsOntoTheFloorAndComesToRest) {
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});  // top at y 0
    Rigidbody* rb = Crate({0, 3, 0});
    auto* counter = rb->gameObject().AddComponent<HitCounter>();

    Step(10, kStep);
    EXPECT_LT(rb->velocity().y, -1.5f);  // 0.2 s of free fall: about -1.96
    Step(100, kStep);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 5e-3f);  // the crate's bottom on the floor
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(counter->hits, 1);  // one landing, not one per resting step
}

TEST_F(PhysicsBodyTest, ImpulsePushesUntilAWallStopsIt) {
    GameObject* wall = MakeBox("wall", {5, 0, 0}, {1, 4, 4});  // face at x 4.5
    auto* wallHits = wall->AddComponent<HitCounter>();
    Rigidbody* rb = Crate({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetMass(2);

    rb->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 units per second for a mass of 2
    EXPECT_EQ(rb->velocity(), Vector3(2, 0, 0));
    Step(50, kStep);  // one second
    EXPECT_NEAR(rb->transform().position().x, 2.0f, 1e-3f);

    Step(100, kStep);
    EXPECT_NEAR(rb->transform().position().x, 4.0f, 5e-3f);  // stopped by the face
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(wallHits->hits, 1);

    rb->SetIsKinematic(true);  // a kinematic body ignores pushes
    rb->AddForce({-100, 0, 0}, ForceMode::VelocityChange);
    Step(10, kStep);
    EXPECT_NEAR(rb->transform().position().x, 4.0f, 5e-3f);
}

TEST_F(PhysicsBodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 4, push 8
    };
    const Case cases[] = {
        {ForceMode::Force, 8.0f / 4.0f * kStep},
        {ForceMode::Acceleration, 8.0f * kStep},
        {ForceMode::Impulse, 8.0f / 4.0f},
        {ForceMode::VelocityChange, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Crate({0, 0, 0});
        rb->SetUseGravity(false);
        rb->SetMass(4);
        rb->AddForce({0, 0, 8}, c.mode);
        Step(1, kStep);
        EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-5f);
        Step(1, kStep);  // a force works for one step only
        EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-5f);
        Destroy(&rb->gameObject());
        Step(1, 0);
    }
}

TEST_F(PhysicsBodyTest, ExplosionPushFallsOffWithDistanceAndLifts) {
    struct Case {
        float x;          // the crate's centre; its near face is 0.5 closer
        float upwards;
        float speed;      // expected speed change
        bool lifted;
    };
    const Case cases[] = {
        {3.5f, 0.0f, 10.0f * (1.0f - 3.0f / 10.0f), false},
        {8.5f, 0.0f, 10.0f * (1.0f - 8.0f / 10.0f), false},
        {11.0f, 0.0f, 0.0f, false},  // out of range
        {3.5f, 3.0f, 10.0f * (1.0f - 3.0f / 10.0f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Rigidbody* rb = Crate({c.x, 0, 0});
        rb->SetUseGravity(false);
        rb->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, c.upwards, ForceMode::VelocityChange);
        EXPECT_NEAR(rb->velocity().Magnitude(), c.speed, 1e-4f);
        if (c.lifted) {
            EXPECT_NEAR(rb->velocity().y / rb->velocity().x, 3.0f / c.x, 1e-4f);
        } else {
            EXPECT_EQ(rb->velocity().y, 0.0f);
        }
        Destroy(&rb->gameObject());
        Step(1, 0);
    }
}

TEST_F(PhysicsBodyTest, NothingMovesAtTimeScaleZero) {
    Rigidbody* rb = Crate({0, 5, 0});
    rb->SetVelocity({1, 0, 0});
    Time::SetTimeScale(0);
    Step(20, kStep);
    EXPECT_EQ(rb->transform().position(), Vector3(0, 5, 0));
}

}  // namespace
