// The role on the shipped action table and animation controller: every item, swap, skill, death
// and victory road comes back to rest, reloads last as long as the weapon says, and the role
// state answers the body action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RoleFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// These tests drive the role through bus events and body or upper action requests, step the game
// frame by frame and watch which actions run. The body and the upper layer are followed
// separately, and rest means the expected body action together with an idle upper body. The road
// tests take their steps from a table, and the reload tests time the upper layer against the
// weapon's reload speed. This class opens a few protected helpers of the fixture to the public,
// because the table's lambdas and the reload timer stand outside it.
class RoleActionsTest : public RoleFixture {
public:
    // The rocket aim's animation has ended: the rocket may be fired.
    bool Ready() const { return manager_->m_ActionRPGAim->m_IsCanChange; }
    bool Idle() const { return Runs(RoleActionType::E_UpIdle); }
    using RoleFixture::FramesUntil;
};

// One road: steps of (wait for, input, the action it must reach), then back to rest.
struct Step {
    std::function<bool(RoleActionsTest&)> ready;  // waited for before the input; null: at once
    std::function<void()> input;
    RoleActionType reaches;
};
struct Road {
    std::string name;
    std::vector<Step> steps;
    // The body action the road must end in; the upper body has to be idle at the same time.
    RoleActionType rest;
};

class RoleRoadTest : public RoleActionsTest, public ::testing::WithParamInterface<Road> {};

TEST_P(RoleRoadTest, EveryRoadComesBackToRest) {
    const Road& road = GetParam();
    MakeRole();
    // The roads start from a crouch, which is why most of them rest there. The one that rests
    // standing gets up in its first step.
    Act(ActionEvent::Event_Crouch);
    Frames(1);
    for (const Step& s : road.steps) {
        if (s.ready) {
            // FramesUntil returns its limit plus one when the condition never holds, here 601, so
            // a wait that times out fails the check.
            ASSERT_LE(FramesUntil([&] { return s.ready(*this); }), 600) << road.name;
        }
        s.input();
        // The default limit of 600 frames still applies to the wait, but the input counts as
        // answered only if the action runs within 10. A stalled road therefore fails with 601.
        ASSERT_LE(FramesUntil([&] { return Runs(s.reaches); }), 10) << road.name << ": never reached "
                                                                    << ToInt(s.reaches);
    }
    // Ten seconds at most: long enough for every animation of the road to end.
    EXPECT_LE(FramesUntil([&] { return Body() == road.rest && Runs(RoleActionType::E_UpIdle); }), 600)
        << road.name << " stalled in " << ToInt(Body()) << " / " << BodyState();
}

const auto send = [](auto fn) { return std::function<void()>(fn); };

// The giving-up roads name the crouch as the action their second input must reach, so they check
// that it comes within 10 frames and not just some time later. The fired rocket waits for its aim
// to end, as a shot sent earlier is dropped.
INSTANTIATE_TEST_SUITE_P(
    Roads, RoleRoadTest,
    ::testing::Values(
        Road{"grenade thrown",
             {{nullptr, send([] { EventBus::Global().send<ev::GRENADE_AIM>(); }), RoleActionType::E_GrenadesAim},
              {nullptr, send([] { EventBus::Global().send<ev::GRENADE_FIRE>(Vector3{0, 0, 10}); }),
               RoleActionType::E_GrenadesFire}},
             RoleActionType::E_Crouch},
        Road{"grenade given up",
             {{nullptr, send([] { EventBus::Global().send<ev::GRENADE_AIM>(); }), RoleActionType::E_GrenadesAim},
              {nullptr, send([] { EventBus::Global().send<ev::GRENADE_GIVEUP>(); }), RoleActionType::E_Crouch}},
             RoleActionType::E_Crouch},
        Road{"rocket fired",
             {{nullptr, send([] { EventBus::Global().send<ev::RPG_AIM>(); }), RoleActionType::E_RPG_Aim},
              {[](RoleActionsTest& t) { return t.Ready(); }, send([] { EventBus::Global().send<ev::RPG_FIRE>(); }),
               RoleActionType::E_RPG_Fire}},
             RoleActionType::E_Crouch},
        Road{"rocket given up",
             {{nullptr, send([] { EventBus::Global().send<ev::RPG_AIM>(); }), RoleActionType::E_RPG_Aim},
              {nullptr, send([] { EventBus::Global().send<ev::RPG_GIVEUP>(); }), RoleActionType::E_Crouch}},
             RoleActionType::E_Crouch},
        Road{"skill called",
             {{nullptr, send([] { EventBus::Global().send<ev::RELEASSKILL>(); }), RoleActionType::E_AvatarSkill}},
             RoleActionType::E_Crouch},
        Road{"weapon swapped",
             {{nullptr, send([] { EventBus::Global().send<ev::SWAPWEAPON>(1); }), RoleActionType::E_SwapWeapon}},
             RoleActionType::E_Crouch},
        Road{"stand, fire, stop",
             {{nullptr, send([] { EventBus::Global().send<ev::CROUCH>(false); }), RoleActionType::E_Idle},
              {nullptr, send([] { EventBus::Global().send<ev::FIRE>(); }), RoleActionType::E_Fire},
              {nullptr, send([] { EventBus::Global().send<ev::FIREUP>(); }), RoleActionType::E_Idle}},
             RoleActionType::E_Idle}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "stand, fire, stop" becomes
        // "stand__fire__stop", with one underscore for the comma and one for the space.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ' || c == ',') c = '_';
        return n;
    });

TEST_F(RoleActionsTest, ARocketFiredBeforeTheAimEndsIsDropped) {
    MakeRole();
    EventBus::Global().send<ev::RPG_AIM>();
    Frames(1);
    EventBus::Global().send<ev::RPG_FIRE>();
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_RPG_Aim);
    // The empty queue shows that the early shot was not kept to go off once the aim has ended.
    EXPECT_TRUE(manager_->queue().empty());
}

TEST_F(RoleActionsTest, TheSwapPutsTheSlotInHandAndFinishesWithItsAnimation) {
    MakeRole();
    int finished = 0;
    auto sub = EventBus::Global().listen<ev::CHANGEWEAPONFINISH>([&] { ++finished; });
    EventBus::Global().send<ev::SWAPWEAPON>(1);
    Frames(2);
    EXPECT_EQ(pd_->CurWeaponSlot(), 1);
    // Slot 1 holds the fixture's second weapon, 1201. It is in hand two frames after the request,
    // while the finish event still waits for the animation.
    EXPECT_EQ(pd_->Hero().hero_cur_weaponID, 1201);
    EXPECT_EQ(finished, 0);
    FramesUntil([&] { return Runs(RoleActionType::E_UpIdle); });
    EXPECT_EQ(finished, 1);
    Frames(10);
    EXPECT_EQ(UpperState(), "UpIdle");
}

TEST_F(RoleActionsTest, DeathEndsInTheFailBoardAndIgnoresFurtherInput) {
    MakeRole();
    int boards = 0;
    auto sub = EventBus::Global().listen<ev::POPFAILBOARD>([&] { ++boards; });
    EventBus::Global().send<ev::GAMEFAIL_ROLEDEAD>();
    // The second report must not start another death. The 120 frames after the first board give a
    // second one two seconds to turn up.
    EventBus::Global().send<ev::GAMEFAIL_ROLEDEAD>();
    EXPECT_TRUE(Profile().m_IsGameOver);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Dead);
    EXPECT_EQ(Profile().m_gameState, E_GameState::E_Dead);
    EventBus::Global().send<ev::FIRE>();
    FramesUntil([&] { return boards > 0; });
    Frames(120);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(Body(), RoleActionType::E_Dead);
}

TEST_F(RoleActionsTest, VictoryEndsInTheSuccessBoardFromAnyAction) {
    MakeRole();
    int boards = 0;
    auto sub = EventBus::Global().listen<ev::POPSUCESSBOARD>([&] { ++boards; });
    EventBus::Global().send<ev::GRENADE_AIM>();
    // The reload goes to the upper layer on top of the grenade aim, so victory has to clear a busy
    // upper body as well.
    UpAct(ActionEvent::Event_Reload);
    Frames(2);
    EventBus::Global().send<ev::GAMESUCESS>();
    FramesUntil([&] { return boards > 0; });
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(Body(), RoleActionType::E_Vectory);
    EXPECT_TRUE(Runs(RoleActionType::E_UpIdle));
}

TEST_F(RoleActionsTest, RoleStateAnswersTheBodyAction) {
    MakeRole();
    // The bus is asked anew at each call, so each check sees the answer of that moment.
    const auto state = [] { return EventBus::Global().ask<ev::ROLESTATE>().value(); };
    EXPECT_EQ(state(), RoleActionType::E_Idle);
    EventBus::Global().send<ev::CROUCH>(true);
    Frames(30);  // long into the crouch animation
    EXPECT_EQ(BodyState(), "crouchrightforword");
    EXPECT_EQ(state(), RoleActionType::E_Crouch);
    EventBus::Global().send<ev::CROUCH>(false);
    EventBus::Global().send<ev::FIRE>();
    Frames(2);
    EXPECT_EQ(state(), RoleActionType::E_Fire);
}

// Seconds from the reload request until the upper body is idle again.
float ReloadSeconds(RoleActionsTest& t, int& frames) {
    frames = t.FramesUntil([&] { return t.Idle(); });
    return static_cast<float>(frames) * kFrame;
}

struct ReloadCase {
    float reloadSpeed;
    float seconds;
};
class RoleReloadTest : public RoleActionsTest, public ::testing::WithParamInterface<ReloadCase> {};

// Each request takes 3 from a budget that starts at the weapon's reload speed, and what is left
// picks the length. 4 leaves 1 and 3.5 leaves 0.5, both above zero, so two seconds; 3 leaves
// exactly 0 and 1 leaves -2, so one second.
TEST_P(RoleReloadTest, AReloadLastsTwoSecondsWhileTheBudgetStaysAboveZero) {
    MakeRole(GetParam().reloadSpeed);
    for (int round = 0; round < 2; ++round) {  // the budget is back in full for the next one
        EventBus::Global().send<ev::RELOADCLIP>(0);
        // Behind the idle event the last reload's end queued, if any.
        ASSERT_LE(FramesUntil([&] { return Runs(RoleActionType::E_Reload); }), 2) << "round " << round;
        int frames = 0;
        // The recovery's event takes its one frame.
        EXPECT_NEAR(ReloadSeconds(*this, frames), GetParam().seconds + kFrame, kFrame * 1.5f) << "round " << round;
        // The recovery has to put the whole budget back. If 4 stayed at 1, the second round would
        // drop to -2 and last one second.
        EXPECT_FLOAT_EQ(role_->m_ReloadCount, GetParam().reloadSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RoleReloadTest,
                         ::testing::Values(ReloadCase{4.0f, 2.0f}, ReloadCase{3.5f, 2.0f}, ReloadCase{3.0f, 1.0f},
                                           ReloadCase{1.0f, 1.0f}));

TEST_F(RoleActionsTest, ASecondReloadBeforeRecoveryTakesFromTheBudgetAgain) {
    MakeRole(4.0f);
    std::vector<int> refills;
    auto sub = EventBus::Global().listen<ev::UIADDBULLET>([&](int kind) { refills.push_back(kind); });
    EventBus::Global().send<ev::RELOADCLIP>(0);
    Frames(30);
    EventBus::Global().send<ev::RELOADCLIP>(0);
    Frames(1);
    // Two requests without a recovery between them: 4 - 3 - 3 = -2, so the running reload now gets
    // the one-second length, counted from the second request.
    EXPECT_FLOAT_EQ(role_->m_ReloadCount, -2.0f);
    int frames = 0;
    EXPECT_NEAR(ReloadSeconds(*this, frames), 1.0f + kFrame, kFrame * 1.5f);
    EXPECT_EQ(refills, std::vector<int>{0}) << "the clip is refilled once";
    // The first request's recovery is void: a reload started now is not cut short by it.
    EventBus::Global().send<ev::RELOADCLIP>(0);
    // The second request came at 0.5 s and its reload ended near 1.5 s, while the first one's
    // recovery was due at 2 s. Were it still pending, it would end this reload after about half a
    // second instead of two.
    ASSERT_LE(FramesUntil([&] { return Runs(RoleActionType::E_Reload); }), 2);
    EXPECT_NEAR(ReloadSeconds(*this, frames), 2.0f + kFrame, kFrame * 1.5f);
}

TEST_F(RoleActionsTest, AReloadWithoutItsRecoveryEndsAfterFiveSeconds) {
    MakeRole(4.0f);
    EventBus::Global().send<ev::RELOADCLIP>(0);
    Frames(1);
    // With the named timer gone nothing ends the reload in the usual way, so the five seconds
    // measured here are the action's own upper limit.
    TimerUtil::CancelAll("StateRecover");
    int frames = 0;
    EXPECT_NEAR(ReloadSeconds(*this, frames), 5.0f + kFrame, kFrame * 1.5f);
}

}  // namespace
