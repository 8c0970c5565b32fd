// The player's hit points in battle: the low-health heartbeat, hurt reports, heals, death at 0
// and the revive's three protected seconds.
#include <gtest/gtest.h>

#include "RoleFixture.h"
#include "combat/fire/DamageHandler.h"
#include "combat/fire/DamageInfo.h"
#include "combat/role/PlayerHpProgress.h"
#include "data/Layers.h"

using namespace hl;
using namespace hl::test;

namespace {

// These tests change the role's hit points through the player data, the controller or a damage
// event and compare what is stored with what is reported. Listeners collect the low-health flag,
// the hurt reports and the values sent to the bar, and a test clears them once its starting state
// is set. The global profile's game state decides whether a change counts at all: protected and
// dead both refuse it. Death and revive run through that same state, so the revive tests follow it
// from dead to protected and back to play.
class RoleHitPointsTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        auto& bus = EventBus::Global();
        subs_.push_back(bus.listen<ev::UIHPEFEECT>([this](bool on) { lowHp_.push_back(on); }));
        subs_.push_back(bus.listen<ev::PLAYER_HURT>([this] { ++hurt_; }));
        subs_.push_back(bus.listen<ev::UPDATEPROGRESS>([this](float hp) { shown_.push_back(hp); }));
    }
    static bool HeartBeats() { return AudioMusicManager::Instance()->CheckIsPlayingEffect(GameDefine::fight_heart); }
    void Kill() {
        // The bar must exist before the loss, since death is reached through it. The loss of 1000
        // is far beyond the role's 100 points, and the frame after it lets the death action start.
        GameObject::Create("hp")->AddComponent<PlayerHpProgress>();
        role_->ChangeHp(-1000);
        Frames(1);
    }

    std::vector<bool> lowHp_;
    std::vector<float> shown_;
    int hurt_ = 0;
    // Declared last and so destroyed first: the subscriptions go before the lists and the counter
    // their lambdas write to.
    std::vector<Subscription> subs_;
};

struct HeartCase {
    int max;
    int hp;
    bool heartbeat;
};
class HeartbeatTest : public RoleHitPointsTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartbeatTest, TheHeartbeatRunsAtOrBelowThirtyPercent) {
    MakeRole();
    pd_->Hero().hero_total_HP = GetParam().max;
    pd_->SetCurHP(GetParam().max);
    // Filling up to the new maximum sends a report of its own, which must not count.
    lowHp_.clear();
    pd_->SetCurHP(GetParam().hp);
    EXPECT_EQ(lowHp_, std::vector<bool>{GetParam().heartbeat});
    EXPECT_EQ(HeartBeats(), GetParam().heartbeat);
    EXPECT_EQ(pd_->GetCurHP(), GetParam().hp);
}

// The share is not rounded up: 30 percent of 7 is 2.1, so 2 points start the heartbeat and 3 do
// not.
INSTANTIATE_TEST_SUITE_P(Shares, HeartbeatTest,
                         ::testing::Values(HeartCase{100, 30, true}, HeartCase{100, 31, false}, HeartCase{100, 1, true},
                                           HeartCase{7, 2, true}, HeartCase{7, 3, false},
                                           HeartCase{1000, 300, true}, HeartCase{1000, 301, false}));

TEST_F(RoleHitPointsTest, TheHeartbeatStopsWhenHealedAboveTheShare) {
    MakeRole();
    pd_->SetCurHP(20);
    ASSERT_TRUE(HeartBeats());
    // 20 + 11 = 31, the first whole number above 30 percent of 100.
    role_->ChangeHp(11);
    EXPECT_FALSE(HeartBeats());
    EXPECT_EQ(lowHp_.back(), false);
}

TEST_F(RoleHitPointsTest, OnlyADropIsAHurt) {
    MakeRole();
    pd_->SetCurHP(90);
    pd_->SetCurHP(90);
    pd_->SetCurHP(95);
    EXPECT_EQ(hurt_, 1);
}

TEST_F(RoleHitPointsTest, HealsStopAtTheMaximumAndLossesHaveNoFloor) {
    MakeRole();
    pd_->SetCurHP(80);
    shown_.clear();
    role_->ChangeHp(50);
    EXPECT_EQ(pd_->GetCurHP(), 100);
    role_->ChangeHp(-150);
    EXPECT_EQ(pd_->GetCurHP(), -50);
    // The bar gets the values after the limit is applied: 80 + 50 is reported as 100, and 100 -
    // 150 as -50.
    EXPECT_EQ(shown_, (std::vector<float>{100, -50}));
}

TEST_F(RoleHitPointsTest, HitPointsHoldWhileProtectedOrDead) {
    MakeRole();
    for (E_GameState state : {E_GameState::E_God, E_GameState::E_Dead}) {
        Profile().m_gameState = state;
        pd_->SetCurHP(10);
        // Both ways of changing the points are tried, as each must respect the state.
        role_->ChangeHp(-20);
        EXPECT_EQ(pd_->GetCurHP(), 100) << ToInt(state);
    }
    EXPECT_EQ(hurt_, 0);
}

TEST_F(RoleHitPointsTest, ZeroOnTheBarIsDeath) {
    MakeRole();
    Kill();
    EXPECT_TRUE(Profile().m_IsGameOver);
    EXPECT_EQ(Body(), RoleActionType::E_Dead);
    EXPECT_EQ(Profile().m_gameState, E_GameState::E_Dead);
}

TEST_F(RoleHitPointsTest, AReviveGivesThreeProtectedSecondsThenTheRoleCanBeHurtAgain) {
    MakeRole();
    pd_->SetCurHP(10);
    Kill();
    FramesUntil([&] { return animator_->GetCurrentState(0).IsName("Dead"); });
    // The revive board clears the game over before it revives.
    Profile().m_IsGameOver = false;
    EventBus::Global().send<ev::RESURGENCE>();
    EXPECT_EQ(pd_->GetCurHP(), 100);
    EXPECT_FALSE(HeartBeats());
    EXPECT_EQ(Profile().m_gameState, E_GameState::E_God);

    // About 174 frames here and 12 more below make 3.1 s, so the two checks lie just before and
    // just after the end of the protection.
    Frames(static_cast<int>(2.9f / kFrame));
    pd_->SetCurHP(40);
    EXPECT_EQ(pd_->GetCurHP(), 100) << "still protected";
    Frames(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(Profile().m_gameState, E_GameState::E_GamePlay);
    pd_->SetCurHP(40);
    EXPECT_EQ(pd_->GetCurHP(), 40);
    EXPECT_EQ(Body(), RoleActionType::E_Crouch);
}

TEST_F(RoleHitPointsTest, AfterTheProtectionAHitLandsOnTheRevivedHitPoints) {
    MakeRole();
    GameObject& police = role_->gameObject();
    police.SetLayer(Layers::Get().Police);
    police.AddComponent<DamageHandler>();
    const auto hit = [&] {
        DamageInfo blast(nullptr, DamageType::EnemyExplosion, nullptr, 30.0f);
        police.Events().send<ev::DAMAGE>(blast);
    };
    Kill();
    Profile().m_IsGameOver = false;
    EventBus::Global().send<ev::RESURGENCE>();
    hit();
    EXPECT_EQ(pd_->GetCurHP(), 100) << "protected";
    Frames(static_cast<int>(3.1f / kFrame));
    hit();
    // The first hit left nothing behind, so the second takes its 30 from the full 100.
    EXPECT_EQ(pd_->GetCurHP(), 70) << "a dead player's receiver would refuse every later hit";
}

struct ReviveCase {
    float distance;
    RoleActionType body;
};
class ReviveDistanceTest : public RoleHitPointsTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveDistanceTest, TheRevivedRoleCrouchesAtItsPointOrRunsBackToIt) {
    MakeRole();
    // With the height counted, the nearer point would be about 5.2 units away and the role would
    // run instead of crouching.
    pd_->m_TargetPos = Vector3{GetParam().distance, 5.0f, 0};  // height does not count
    Kill();
    Profile().m_IsGameOver = false;
    EventBus::Global().send<ev::RESURGENCE>();
    EXPECT_LE(FramesUntil([&] { return Body() != RoleActionType::E_Dead; }), 3);
    EXPECT_EQ(Body(), GetParam().body);
    EXPECT_TRUE(Runs(RoleActionType::E_UpIdle));
}

// The two distances close in on the limit: 1.5 still counts as being there, 1.6 does not.
INSTANTIATE_TEST_SUITE_P(Distances, ReviveDistanceTest,
                         ::testing::Values(ReviveCase{1.5f, RoleActionType::E_Crouch},
                                           ReviveCase{1.6f, RoleActionType::E_Run}));

}  // namespace
