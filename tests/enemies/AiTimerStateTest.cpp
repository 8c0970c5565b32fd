/*
 * Checks the tasks that start, test and clear the timers of an enemy's behavior tree, along with
 * its state number and random draw. Timers are tree variables holding an absolute clock time, with
 * 0 meaning that none runs; a begin task fills an empty one and an over task empties it again. A
 * state change clears the state's own timers and draw, which lets the next begin or draw task work
 * afresh. The tests set the clock themselves, so the deadlines can be compared with exact numbers.
 */
#include <gtest/gtest.h>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

// Builds the JSON for one task. The fields text is pasted in unchanged, so it must itself be a
// JSON object; without it the task gets an empty one and runs on its defaults.
std::string Task(const std::string& type, const std::string& fields = "{}") {
    return R"({"type": ")" + type + R"(", "fields": )" + fields + "}";
}

class AiTimerStateTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        // "e" uses row 1 of enemyAI and "far" row 2, the one with the 50 to 60 gap.
        WriteEnemies({{"e", 1}, {"far", 1, 100, 10, "1", "-1", "2"}});
        WriteRows("enemyAI", "enemyAI_ID,aim_lowerlimit,aim_upperlimit,gap_lowerlimit,gap_upperlimit,always,never",
                  {"1,2,4,0,0,1,0", "2,0,0,50,60,1,0"});
        At(100.0);
    }
};

// Each begin task sets its deadline only when none runs; its over-test fires only once the clock
// is strictly past it, and then clears it.
TEST_F(AiTimerStateTest, BeginAndOverTasksKeepTheDeadlineConvention) {
    struct Case {
        std::string begin;
        std::string over;
        std::string variable;
        float seconds;
    };
    // The lengths 1.5, 0.5, 0.25 and 1 added to 100 are exact as floats, which the test right at
    // the deadline relies on: a rounded deadline could fall on either side of the clock.
    const Case cases[] = {
        {Task("SetAiTimeBegin", R"({"m_aiTime": 1.5})"), Task("IsAiTimeOver"), "m_aiTime", 1.5f},
        {Task("SetAniTimeBegin", R"({"m_aniTime": 0.5})"), Task("IsAniTimeOver"), "m_aniTime", 0.5f},
        {Task("SetAttackTimeBegin"), Task("IsAniTimeOver"), "m_aniTime", 0.25f},  // 4 shots a second
        {Task("SetCdTimeBegin"), Task("IsCdTimeOver"), "m_cdTime", 1.0f},         // a 0..0 gap is 1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        EnemyModel* e = MakeLoaded();
        Load(*e, {{"begin", c.begin}, {"over", c.over}});
        // The previous case left the clock past its deadline, so it goes back to 100 before the
        // next begin.
        At(100.0);
        EXPECT_EQ(Do(*e, "begin"), TaskStatus::Success);
        const float deadline = Vars(*e).Get<float>(c.variable);
        EXPECT_FLOAT_EQ(deadline, 100.0f + c.seconds);

        // 100.1 comes before the shortest deadline in the table, 100.25, so the timer is still
        // running in every case.
        At(100.1);
        EXPECT_EQ(Do(*e, "begin"), TaskStatus::Failure);  // running: the deadline stays
        EXPECT_EQ(Vars(*e).Get<float>(c.variable), deadline);

        EXPECT_EQ(Do(*e, "over"), TaskStatus::Failure);
        At(deadline);
        EXPECT_EQ(Do(*e, "over"), TaskStatus::Failure);  // at the deadline is not past it
        EXPECT_EQ(Vars(*e).Get<float>(c.variable), deadline);
        At(deadline + 0.01);
        EXPECT_EQ(Do(*e, "over"), TaskStatus::Success);
        EXPECT_EQ(Vars(*e).Get<float>(c.variable), 0.0f);
        // This works because the over task has put the variable back to 0; with the old deadline
        // still there, begin would fail as it did above.
        EXPECT_EQ(Do(*e, "begin"), TaskStatus::Success);  // free to start again
        Destroy(&e->gameObject());
        Step();
    }
}

TEST_F(AiTimerStateTest, AimTimeIsDrawnBetweenTheNamedColumns) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"main", Task("SetAiTimeBegin", R"({"m_lowtime": "aim_lowerlimit", "m_uppertime": "aim_upperlimit"})")}});
    for (int i = 0; i < 20; ++i) {
        // Without this reset the begin task would find a running timer and leave it, and the loop
        // would test the first draw twenty times.
        Vars(*e).Set<float>("m_aiTime", 0.0f);
        Do(*e, "main");
        const float seconds = Vars(*e).Get<float>("m_aiTime") - 100.0f;
        // The small tolerance covers float rounding, since the deadline is stored as about 102 to
        // 104 and 100 is then taken off.
        EXPECT_GE(seconds, 2.0f - 1e-4f);
        EXPECT_LE(seconds, 4.0f + 1e-4f);
    }
}

// The pause between bursts stays within 1 to 30 s: a 50..60 gap gives 30.
TEST_F(AiTimerStateTest, BurstPauseIsClamped) {
    // Any draw from 50 to 60 lies above the upper limit, so the result is 100 + 30 whatever the
    // random number is.
    EnemyModel* e = MakeSoldier("far", {0, 0, 10}, {"A"});
    e->Activate();
    Run(*e, Task("SetCdTimeBegin"));
    EXPECT_FLOAT_EQ(Vars(*e).Get<float>("m_cdTime"), 130.0f);
}

// A weapon without a fire rate still fires: one shot a second, not a deadline that never comes.
TEST_F(AiTimerStateTest, NoFireRateMeansOneShotASecond) {
    // The usual time is one second divided by the rate. A rate of 0 would give no finite time, and
    // -2 a deadline half a second in the past.
    for (float rate : {0.0f, -2.0f}) {
        EnemyModel* e = MakeLoaded();
        // The rate is written through the setter and to the field as well, so the result does not
        // depend on which of them the task reads.
        e->GetWeaponData().SetWeapon_fire_rate(rate);
        e->GetWeaponData().fire_rate = rate;
        Run(*e, Task("SetAttackTimeBegin"));
        EXPECT_FLOAT_EQ(Vars(*e).Get<float>("m_aniTime"), 101.0f) << rate;
    }
}

TEST_F(AiTimerStateTest, EarlyTestLeavesTheDeadlineRunning) {
    EnemyModel* e = MakeLoaded();
    // m_times names the variable to test, and without it m_aiTime is used. The test passes once
    // the clock is beyond the deadline less "before": for 102 and 0.5 that is 101.5, so 101.4
    // fails and 101.6 succeeds.
    Load(*e, {{"cd", Task("IsAiTimeOverBefore", R"({"before": 0.5, "m_times": "m_cdTime"})")},
              {"ai", Task("IsAiTimeOverBefore", R"({"before": 0.5})")}});
    EXPECT_EQ(Do(*e, "cd"), TaskStatus::Failure);  // no timer runs
    Vars(*e).Set<float>("m_cdTime", 102.0f);
    At(101.4);
    EXPECT_EQ(Do(*e, "cd"), TaskStatus::Failure);
    At(101.6);
    EXPECT_EQ(Do(*e, "cd"), TaskStatus::Success);
    EXPECT_EQ(Vars(*e).Get<float>("m_cdTime"), 102.0f);

    // A plain comparison would pass here, as 0 less 0.5 is long gone; the task has to treat 0 as
    // no timer first.
    EXPECT_EQ(Do(*e, "ai"), TaskStatus::Failure);  // no name: m_aiTime, not running
    Vars(*e).Set<float>("m_aiTime", 101.0f);
    EXPECT_EQ(Do(*e, "ai"), TaskStatus::Success);
}

// A change of state, even to the same state, restarts the state's timers and draw.
TEST_F(AiTimerStateTest, SetAiStateClearsTheStatesTimers) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"set", Task("SetAiState", R"({"m_status": 11})")}, {"is11", Task("IsAiState", R"({"m_status": 11})")},
              {"is1", Task("IsAiState", R"({"m_status": 1})")}});
    Variables& v = Vars(*e);
    v.Set<int>("m_aiState", 11);
    v.Set<float>("m_aiTime", 105.0f);
    v.Set<float>("m_aniTime", 103.0f);
    v.Set<float>("m_aiRandom", 0.4f);
    v.Set<float>("m_cdTime", 104.0f);
    EXPECT_EQ(Do(*e, "set"), TaskStatus::Success);
    EXPECT_EQ(v.Get<int>("m_aiState"), 11);
    EXPECT_EQ(v.Get<float>("m_aiTime"), 0.0f);
    EXPECT_EQ(v.Get<float>("m_aniTime"), 0.0f);
    // The draw is cleared with the timers because SetAiRandom keeps a value that is already there;
    // the new state would otherwise inherit the old one.
    EXPECT_EQ(v.Get<float>("m_aiRandom"), 0.0f);
    EXPECT_EQ(v.Get<float>("m_cdTime"), 104.0f);  // the pause between bursts outlives the state
    EXPECT_EQ(Do(*e, "is11"), TaskStatus::Success);
    EXPECT_EQ(Do(*e, "is1"), TaskStatus::Failure);
}

TEST_F(AiTimerStateTest, RandomDrawIsOncePerStateAndColumnsAreChances) {
    EnemyModel* e = MakeLoaded();
    // The m_aiRandom field of IsAiRandom holds a column name, not the drawn number kept in the
    // variable of the same name. The column gives the chance from 0 to 1.
    Load(*e, {{"draw", Task("SetAiRandom")}, {"always", Task("IsAiRandom", R"({"m_aiRandom": "always"})")},
              {"never", Task("IsAiRandom", R"({"m_aiRandom": "never"})")}});
    Variables& v = Vars(*e);
    Do(*e, "draw");
    const float drawn = v.Get<float>("m_aiRandom");
    // Both ends are left out: a draw of 0 would look like no draw at all, and a draw below 1 lets
    // a chance of 1 succeed each time.
    EXPECT_GT(drawn, 0.0f);
    EXPECT_LT(drawn, 1.0f);
    Do(*e, "draw");
    EXPECT_EQ(v.Get<float>("m_aiRandom"), drawn);
    EXPECT_EQ(Do(*e, "always"), TaskStatus::Success);
    EXPECT_EQ(Do(*e, "never"), TaskStatus::Failure);
}

TEST_F(AiTimerStateTest, RevertReturnsToTheInterruptedState) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"main", Task("SetAiRevertState")}});
    // A hit stores the interrupted state here before it switches to 7, as the soldier's cycle test
    // shows; this test sets both values by hand.
    Vars(*e).Set<int>("m_lastAiState", 12);
    Vars(*e).Set<int>("m_aiState", 7);
    Do(*e, "main");
    EXPECT_EQ(Vars(*e).Get<int>("m_aiState"), 12);
}

}  // namespace
