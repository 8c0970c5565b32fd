#include <gtest/gtest.h>

#include <functional>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiSoldierCycleTest : public AiFixture {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"rifle", 1}});
        // Half a second of aim, bursts long enough to empty the clip, never moving on.
        WriteRows("enemyAI",
                  "enemyAI_ID,aim_lowerlimit,aim_upperlimit,shot_lowerlimit,shot_upperlimit,gap_lowerlimit,"
                  "gap_upperlimit,shot_move,aim_crouch,shot_crouch",
                  {"1,0.5,0.5,100,100,0,0,0,0,0"});
        MakePlayer();
        soldier = MakeSoldier("rifle", {0, 0, 8}, {"A", "B", "C"});
    }

    int State() const { return soldier->GetBehaviorTree()->GetVariable<int>("m_aiState"); }
    int Bullets() const { return soldier->GetBehaviorTree()->GetVariable<int>("m_currentBulletCount"); }

    // Frames until `done`, at most `seconds` of game time; the seconds it took.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        float t = 0;
        while (!done() && t < seconds) {
            Step(1, kFrame);
            t += kFrame;
        }
        EXPECT_TRUE(done()) << "still in state " << State() << " after " << seconds << " s";
        return t;
    }

    EnemyModel* soldier = nullptr;
};

// Take cover, walk there, aim at the player, empty the clip, reload, get hurt and carry on.
TEST_F(AiSoldierCycleTest, MovesAimsFiresReloadsAndRecoversFromAHit) {
    Step(3, kFrame);
    EXPECT_EQ(State(), 0);  // not activated yet: the tree waits
    soldier->Activate();

    StepUntil([&] { return State() == 2; }, 1.0f);
    const Vector3 cover = soldier->GetBehaviorTree()->GetVariable<Vector3>("m_nextTarget");
    EXPECT_NEAR(cover.z, kCoverZ + 1.5f, 1e-3f);
    EXPECT_EQ(Claimed(), (PointList{cover}));
    EXPECT_EQ(Bullets(), 3);

    StepUntil([&] { return State() == 1; }, 15.0f);  // arrived
    const Vector3 at = soldier->transform().position();
    EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, {cover.x, 0, cover.z}), 0.6f);

    const float aimed = StepUntil([&] { return State() == 11; }, 3.0f);
    EXPECT_GE(aimed, 0.5f);
    const Vector3 toPlayer = (Vector3::zero() - soldier->transform().position()).Normalized();
    EXPECT_GT(Vector3::Dot(soldier->transform().forward(), toPlayer), 0.9f);  // facing the player
    EXPECT_EQ(Bullets(), 3);

    // Four shots a second (each on the first frame past its quarter second) until the clip of
    // three is used up.
    const float firstShot = StepUntil([&] { return Bullets() == 2; }, 1.0f);
    EXPECT_GE(firstShot, 0.25f);
    EXPECT_LE(firstShot, 0.25f + 2 * kFrame + 1e-3f);
    const float rest = StepUntil([&] { return State() == 12; }, 3.0f);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_GE(rest, 0.5f);
    EXPECT_LE(rest, 0.5f + 2 * kFrame + 1e-3f);

    const float reload = StepUntil([&] { return State() == 1; }, 4.0f);
    EXPECT_NEAR(reload, 2.0f, 0.2f);
    EXPECT_EQ(Bullets(), 3);

    // A hard hit while aiming: the hurt state for 1.1 s, then back to aiming.
    soldier->gameObject().Events().send<ev::PLAYERHITENEMY>(2, 10.0f, soldier->transform().position());
    EXPECT_EQ(State(), 7);
    EXPECT_EQ(soldier->GetBehaviorTree()->GetVariable<int>("m_lastAiState"), 1);
    const float hurt = StepUntil([&] { return State() != 7; }, 3.0f);
    EXPECT_EQ(State(), 1);
    EXPECT_NEAR(hurt, 1.1f, 0.15f);

    // And the cycle goes on: the next burst fires again.
    StepUntil([&] { return Bullets() < 3; }, 3.0f);
}

// A hit while walking does not stop the walk.
TEST_F(AiSoldierCycleTest, AHitWhileWalkingIsIgnoredByTheTree) {
    soldier->Activate();
    StepUntil([&] { return State() == 2; }, 1.0f);
    soldier->gameObject().Events().send<ev::PLAYERHITENEMY>(1, 10.0f, soldier->transform().position());
    EXPECT_EQ(State(), 2);
}

// A dead enemy's tree does nothing more, not even fire the round it had left.
TEST_F(AiSoldierCycleTest, ADeadEnemyStopsActing) {
    soldier->Activate();
    StepUntil([&] { return State() == 11; }, 15.0f);
    DamageInfo blow = Blow(DamageType::PlayerBullet);
    soldier->Dead(0, blow);
    const int left = Bullets();
    const int state = State();
    Step(40, kFrame);
    EXPECT_EQ(Bullets(), left);
    EXPECT_EQ(State(), state);
}

}  // namespace
