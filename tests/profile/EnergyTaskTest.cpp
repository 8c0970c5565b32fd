// The three daily energy tasks: when each is offered, taking it once a day, and what is saved.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EnergyTestFixture.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

using States = std::array<int, 3>;

// Compares the three task states as one triple: 0 is not offered, 1 is offered and 2 is taken. The
// windows open at 12:00, 18:00 and 21:00, and the end minute still counts, so 14:00:59 is inside
// and 14:01:00 is not.
class EnergyTaskTest : public EnergyFixture {
protected:
    void SetUp() override {
        EnergyFixture::SetUp();
        WriteEnergyTables();
    }
    static States Tasks() {
        const EnergyMgr& e = EnergyMgr::Instance();
        return {e.TaskState(EN_TASKENERGY::Morning), e.TaskState(EN_TASKENERGY::Noon),
                e.TaskState(EN_TASKENERGY::Afternoon)};
    }
};

TEST_F(EnergyTaskTest, WindowsFollowTheDeviceClockMinuteByMinute) {
    struct Step {
        int hour, minute, second;
        States expected;
    };
    // One day walked through in order: each step is the minute check after the clock moved.
    const Step steps[] = {
        {11, 59, 59, {0, 0, 0}}, {12, 0, 0, {1, 0, 0}},  {12, 30, 0, {1, 0, 0}}, {14, 0, 59, {1, 0, 0}},
        {14, 1, 0, {0, 0, 0}},   {17, 59, 0, {0, 0, 0}}, {18, 0, 0, {0, 1, 0}},  {20, 0, 0, {0, 1, 0}},
        {21, 0, 0, {0, 0, 1}},   {23, 0, 30, {0, 0, 1}}, {23, 1, 0, {0, 0, 0}},
    };
    // 8:00 lies outside the three windows, so the walk begins with no task offered.
    clock().Set(At(8, 0));
    StartEnergy();
    Frames(1);  // the system starts and checks at once
    EXPECT_EQ(Tasks(), (States{0, 0, 0}));
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.hour) + ":" + std::to_string(s.minute) + ":" + std::to_string(s.second));
        clock().Set(At(s.hour, s.minute, s.second));
        // Moving the clock changes no state by itself; the states follow only when the next
        // periodic check runs.
        RunSeconds(EnergyMgr::kCheckInterval);
        EXPECT_EQ(Tasks(), s.expected);
    }
}

TEST_F(EnergyTaskTest, FirstCheckRunsAtStart) {
    clock().Set(At(12, 30));
    StartEnergy();
    EXPECT_EQ(Tasks(), (States{0, 0, 0}));
    // StartEnergy alone leaves the states at 0 even inside a window; the first frame makes the
    // check.
    Frames(1);
    EXPECT_EQ(Tasks(), (States{1, 0, 0}));
}

TEST_F(EnergyTaskTest, TakenTaskStaysTakenUntilTheDailyReset) {
    clock().Set(At(12, 30));
    EnergyMgr& e = StartEnergy();
    // GetTimeOver checks one task against the device clock and returns its new state, so this test
    // needs no frames.
    ASSERT_EQ(e.GetTimeOver(EN_TASKENERGY::Morning), 1);
    ASSERT_TRUE(e.TakeEnergyTask(EN_TASKENERGY::Morning, At(12, 31)));
    EXPECT_EQ(SaveUtilty::LoadIntArray("Energy_TaskCondition"), (std::vector<int>{2, 0, 0}));

    clock().Set(At(14, 1));
    // An untaken task would fall back to 0 once its window has passed, but a taken one keeps its
    // 2.
    EXPECT_EQ(e.GetTimeOver(EN_TASKENERGY::Morning), 2);
    clock().Set(At(18, 30));
    EXPECT_EQ(e.GetTimeOver(EN_TASKENERGY::Noon), 1);
    EXPECT_EQ(e.TaskState(EN_TASKENERGY::Morning), 2);

    // The next day, the 11th, inside the first window again. The reset puts the states back to 0,
    // and the following check offers the task anew.
    clock().Set(At(12, 10, 0, 11));
    e.ResetEnergyTask();
    EXPECT_EQ(SaveUtilty::LoadIntArray("Energy_TaskCondition"), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(e.GetTimeOver(EN_TASKENERGY::Morning), 1);
}

TEST_F(EnergyTaskTest, TakingNeedsTheWindowOnTheDevicesDate) {
    struct Case {
        const char* name;
        EN_TASKENERGY task;
        DateTime network;
        bool taken;
    };
    // The network time must lie in the task's own window and fall on the device's date. The device
    // stays at 19:00 on the 10th, yet 23:00:59 is accepted for the last task, so the hour is
    // judged by the network time alone.
    const Case cases[] = {
        {"InsideItsWindow", EN_TASKENERGY::Noon, At(19, 0), true},
        {"WindowEndIncluded", EN_TASKENERGY::Afternoon, At(23, 0, 59), true},
        {"AnotherTasksWindow", EN_TASKENERGY::Morning, At(19, 0), false},
        {"OutsideEveryWindow", EN_TASKENERGY::Morning, At(7, 55), false},
        {"NetworkDateIsAnotherDay", EN_TASKENERGY::Noon, At(19, 0, 0, 11), false},
        {"NoSuchTask", static_cast<EN_TASKENERGY>(3), At(19, 0), false},
    };
    clock().Set(At(19, 0));
    StartEnergy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnergyMgr& e = EnergyMgr::Instance();
        // The reset clears the state but not the record of a day's payment. No case is blocked by
        // that, since each task is taken successfully at most once in this table.
        e.ResetEnergyTask();
        EXPECT_EQ(e.TakeEnergyTask(c.task, c.network), c.taken);
        EXPECT_EQ(e.TaskState(c.task), c.taken ? 2 : 0);
    }
}

TEST_F(EnergyTaskTest, EachTaskPaysOnceADayEvenAfterAReset) {
    clock().Set(At(12, 30));
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    // GrantEnergyTask finds the task from the time it is given, takes it and adds the energy, here
    // 10 + 20.
    EXPECT_TRUE(e.GrantEnergyTask(At(12, 30), 20));
    EXPECT_EQ(e.CurEnergy(), 30);
    EXPECT_FALSE(e.GrantEnergyTask(At(12, 40), 20));
    // A reset the same day (a clock wound forward and back) does not open it again.
    e.ResetEnergyTask();
    // The check answers 2 and not 1, because the day of the payment is remembered apart from the
    // states that the reset cleared.
    EXPECT_EQ(e.GetTimeOver(EN_TASKENERGY::Morning), 2);
    EXPECT_FALSE(e.GrantEnergyTask(At(12, 50), 20));
    EXPECT_FALSE(e.TakeEnergyTask(EN_TASKENERGY::Morning, At(12, 50)));
    EXPECT_EQ(e.CurEnergy(), 30);
    // Other tasks, and the same task the next day, still pay.
    clock().Set(At(18, 5));
    EXPECT_TRUE(e.GrantEnergyTask(At(18, 5), 5));
    clock().Set(At(12, 5, 0, 11));
    e.ResetEnergyTask();
    EXPECT_TRUE(e.GrantEnergyTask(At(12, 5, 0, 11), 5));
    // The 30 from the first grant, 5 from the evening task and 5 from the next day. Grants may
    // pass the regeneration limit of 30.
    EXPECT_EQ(e.CurEnergy(), 40);
}

TEST_F(EnergyTaskTest, TaskStatesSurviveARestart) {
    clock().Set(At(12, 30));
    EnergyMgr& e = StartEnergy();
    ASSERT_TRUE(e.TakeEnergyTask(EN_TASKENERGY::Morning, At(12, 30)));
    EnergyMgr& again = RestartGame();
    EXPECT_EQ(Tasks(), (States{2, 0, 0}));
    again.ResetEnergyTask();
    // The payment day has to be saved along with the states; otherwise a restart and a reset would
    // let the same task pay twice on one date.
    EXPECT_FALSE(again.TakeEnergyTask(EN_TASKENERGY::Morning, At(12, 35)));
}

}  // namespace
}  // namespace hl::test
