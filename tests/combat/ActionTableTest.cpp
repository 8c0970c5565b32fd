// The action state machine on a small table of its own: which rows take, which refuse, and that
// one event is consumed per frame.
#include <gtest/gtest.h>

#include "RoleFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

class ActionTableTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        WriteTable("StateTranslate", "ID,BehaveID,EventID,EndBehaveID,ConditionID",
                   {
                       "1,0,2,2,1",      // idle, fire -> fire (allow)
                       "2,2,0,0,1",      // fire, idle -> idle (allow)
                       "3,0,3,3,1",      // idle, crouch -> crouch (allow) ...
                       "4,-10,3,-10,0",  // ... but the upper-body idle refuses it
                       "5,0,9,0,0",      // idle refuses a slide
                       "6,0,7,7,1",      // idle, grenade throw -> throw (allow)
                       "7,7,0,0,1",      // throw, idle -> idle (allow)
                       "8,7,10,10,2",    // throw, dead -> dead (break)
                       "9,-10,4,4,1",    // upper idle, reload -> reload
                       "10,0,1,1,5",     // idle, run -> run started beside idle (other value)
                   });
        MakeRole();
    }
};

TEST_F(ActionTableTest, AFreshRoleRunsTheTwoIdles) {
    EXPECT_EQ(Running(), (std::vector{RoleActionType::E_Idle, RoleActionType::E_UpIdle}));
    EXPECT_EQ(animator_->GetInteger("State"), 0);
    EXPECT_EQ(animator_->GetInteger("UpState"), -10);
}

TEST_F(ActionTableTest, TwoEventsOfOneFrameTakeTwoFramesInArrivalOrder) {
    Act(ActionEvent::Event_Fire);
    Act(ActionEvent::Event_Idle);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Fire);
    EXPECT_EQ(manager_->queue().size(), 1u);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Idle);
    EXPECT_TRUE(manager_->queue().empty());
}

TEST_F(ActionTableTest, ARefusalOfAnyRunningActionDropsTheEvent) {
    // The body idle would take the crouch; the upper-body idle refuses it.
    Act(ActionEvent::Event_Crouch);
    Act(ActionEvent::Event_Fire);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Idle);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Fire) << "the event after the refused one still applies";
}

TEST_F(ActionTableTest, AnEventWithoutARowIsDroppedAfterOneFrame) {
    Act(ActionEvent::Event_Victory);
    Frames(1);
    EXPECT_TRUE(manager_->queue().empty());
    EXPECT_EQ(Running(), (std::vector{RoleActionType::E_Idle, RoleActionType::E_UpIdle}));
}

TEST_F(ActionTableTest, EventsOfAnotherRoleOrAfterGameOverAreIgnored) {
    EventBus::Global().send<ev::ACTIONEVENT>(ActionEvent::Event_Fire, 12);
    Profile().m_IsGameOver = true;
    Act(ActionEvent::Event_Fire);
    EXPECT_TRUE(manager_->queue().empty());
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Idle);
}

TEST_F(ActionTableTest, AnActionThatMayNotChangeKeepsAllowRowsButTakesBreakRows) {
    int giveUps = 0;
    auto sub = EventBus::Global().listen<ev::GRENADE_GIVEUP>([&] { ++giveUps; });
    Act(ActionEvent::Event_GrendeFire);
    Frames(1);
    ASSERT_EQ(Body(), RoleActionType::E_GrenadesFire);
    ASSERT_FALSE(manager_->m_ActionGrendeFire->m_IsCanChange) << "the throw holds until the grenade is out";

    Act(ActionEvent::Event_Idle);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_GrenadesFire) << "allow row not applied";

    Act(ActionEvent::Event_Dead);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Dead) << "break row applied";
    EXPECT_EQ(giveUps, 1) << "the unthrown grenade is given up on the break";
}

TEST_F(ActionTableTest, OnceTheGrenadeIsOutTheThrowEndsNormally) {
    int giveUps = 0;
    auto sub = EventBus::Global().listen<ev::GRENADE_GIVEUP>([&] { ++giveUps; });
    Act(ActionEvent::Event_GrendeFire);
    Frames(1);
    manager_->GrenadeThrowOut();
    Act(ActionEvent::Event_Idle);
    Frames(1);
    EXPECT_EQ(Body(), RoleActionType::E_Idle);
    EXPECT_EQ(giveUps, 0);
}

TEST_F(ActionTableTest, ARefusedEventDoesNotStopTheOtherActionsUpdating) {
    UpAct(ActionEvent::Event_Reload);
    Frames(1);
    ASSERT_TRUE(Runs(RoleActionType::E_Reload));
    const float before = manager_->m_ActionReload->m_timeCount;
    for (int i = 0; i < 30; ++i) {
        Act(ActionEvent::Event_Slide);  // refused by the body idle, visited before the reload
        Frames(1);
    }
    EXPECT_NEAR(before - manager_->m_ActionReload->m_timeCount, 30 * kFrame, 1e-4f);
}

TEST_F(ActionTableTest, AnotherConditionStartsTheNextActionWithoutEndingTheRunningOne) {
    Act(ActionEvent::Event_Run);
    Frames(1);
    EXPECT_TRUE(Runs(RoleActionType::E_Idle));
    EXPECT_TRUE(Runs(RoleActionType::E_Run));
}

}  // namespace
