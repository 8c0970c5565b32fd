// The energy's process-long object: it survives scene changes, drives regeneration and the
// online-time rewards, runs the start-of-game day check and the focus hooks; and a restart
// brings the energy back as it was saved.
#include <gtest/gtest.h>

#include "EnergyTestFixture.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "profile/EnergySystem.h"
#include "profile/SaveKeys.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

// Exercises the scene object the energy manager creates at start and the EnergySystem component on
// it. Frames drive regeneration and the online time, losing focus or quitting writes both to the
// store, and gaining focus asks for the network time. The tests run frames or call these hooks,
// then compare the manager and SaveManager with the saved values; the restart tests check that a
// new start reads those values back.
class EnergySystemTest : public EnergyFixture {
protected:
    void SetUp() override {
        EnergyFixture::SetUp();
        WriteEnergyTables();
        // Two rewards, due after 60 and 600 seconds online.
        WriteTable("online_time_reward", "ID,online_time_seconds", {"1,60", "2,600"});
    }
};

TEST_F(EnergySystemTest, SurvivesSceneChangesAndKeepsRegenerating) {
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    Frames(1);
    Scene::Current().UnloadNonPersistent();
    Frames(1);
    ASSERT_NE(e.System(), nullptr);
    EXPECT_NE(e.System()->GetComponent<EnergySystem>(), nullptr);
    RunSeconds(kPeriod);
    EXPECT_EQ(e.CurEnergy(), 11);
    // Init again (a second title screen) makes no second object.
    e.Init();
    EXPECT_EQ(Scene::Current().roots().size(), 2u);  // the energy's and the timers' objects
}

TEST_F(EnergySystemTest, NewDayCheckRunsWhenTheSystemIsCreated) {
    // The fixture's day is 2026-03-10, so this saved day is yesterday. It must be in place before
    // StartEnergy: no frame runs here, so the check happens while the object is created.
    prefs().SetString(SaveKeys::OnlineDay, "2026-03-09");
    prefs().SetInt(SaveKeys::TodayBattleFaile, 3);
    prefs().SetInt(SaveKeys::GiftPopID(43), 2);
    StartEnergy();
    EXPECT_EQ(prefs().GetString(SaveKeys::OnlineDay), "2026-03-10");
    EXPECT_EQ(prefs().GetInt(SaveKeys::TodayBattleFaile), 0);
    EXPECT_EQ(prefs().GetInt(SaveKeys::GiftPopID(43)), 0);
}

TEST_F(EnergySystemTest, FramesCountTheOnlineTimeAndLosingFocusSavesIt) {
    StartEnergy();
    // 90 seconds pass the first threshold of 60 but not the second of 600, so only the first
    // reward is looked at.
    RunSeconds(90);
    EXPECT_FLOAT_EQ(SaveManager::Instance().OnlineTime(), 90.0f);
    EXPECT_EQ(SaveManager::Instance().OnlineStates()[0], 2);
    Engine::Instance().SetApplicationPaused(true);
    EXPECT_FLOAT_EQ(prefs().GetFloat(SaveKeys::OnlineCountDownTime), 90.0f);
}

TEST_F(EnergySystemTest, FocusAsksTheNetworkTimeAndLosingItSavesTheCountdown) {
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    Frames(1);
    EXPECT_EQ(net->Requests(), 1);  // the game starts with focus
    RunSeconds(20);
    Engine::Instance().SetApplicationPaused(true);
    EXPECT_FLOAT_EQ(prefs().GetFloat("EnergyData_m_beginTime"), e.BeginTime());
    // Losing focus saves but asks nothing; the second request comes only when focus returns.
    EXPECT_EQ(net->Requests(), 1);
    Engine::Instance().SetApplicationPaused(false);
    EXPECT_EQ(net->Requests(), 2);
}

TEST_F(EnergySystemTest, QuitSavesTheOnlineTimeAndTheEnergy) {
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    RunSeconds(30);
    // The hook is called directly, as the test process itself does not quit.
    e.System()->GetComponent<EnergySystem>()->OnApplicationQuit();
    EXPECT_FLOAT_EQ(prefs().GetFloat(SaveKeys::OnlineCountDownTime), 30.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("EnergyData_m_beginTime"), kPeriod - 30);
}

TEST_F(EnergySystemTest, RestartBringsTheSavedEnergyBack) {
    EnergyMgr& first = StartEnergy();
    EXPECT_EQ(prefs().GetInt("EnergyData_first"), 1);
    // Gives the last network time a known base of 9:00, which the quit then moves on by the
    // seconds played.
    NetworkAnswers(EnergyFixture::At(9, 0));
    PlayerDataManager::GetInstance().DiamondsChange(100);
    ASSERT_TRUE(first.BuyEnergy());
    ASSERT_TRUE(first.BuyEnergy());
    SetEnergy(7);
    RunSeconds(25);
    first.System()->GetComponent<EnergySystem>()->OnApplicationQuit();

    EnergyMgr& e = RestartGame();
    EXPECT_EQ(e.CurEnergy(), 7);
    EXPECT_EQ(e.MyData()->m_buyCount, 3);
    EXPECT_EQ(e.MyData()->m_needDiamond, RowCost(3));
    EXPECT_FLOAT_EQ(e.BeginTime(), kPeriod - 25);
    // The saved time includes the 25 seconds played. If it stayed at 9:00, the next catch-up would
    // credit those seconds again, although the saved countdown already holds them.
    EXPECT_EQ(e.LastConnetTime(), Plus(EnergyFixture::At(9, 0), 25));
}

TEST_F(EnergySystemTest, BrokenSavedValuesAreTakenSafely) {
    StartEnergy();
    // The values are changed after the first start so that the restart has to load them. Energy
    // below zero becomes 0, a count below 1 becomes 1, a countdown longer than the period becomes
    // one full period, and unreadable time text counts as never.
    prefs().SetInt("EnergyData_m_curEnergy", -40);
    prefs().SetInt("EnergyData_m_buyCount", -3);
    prefs().SetFloat("EnergyData_m_beginTime", 1e9f);
    prefs().SetString("EnergyData_lastConnetTime", "yesterday");
    // Entries are checked one by one: 7 and -2 are no task states and become 0, while the 1
    // between them is kept. No frame runs after the restart, so the window check has not yet
    // replaced them.
    prefs().SetString("Energy_TaskCondition", "7|1|-2");
    EnergyMgr& e = RestartGame();
    EXPECT_EQ(e.CurEnergy(), 0);
    EXPECT_EQ(e.MyData()->m_buyCount, 1);
    EXPECT_FLOAT_EQ(e.BeginTime(), kPeriod);
    EXPECT_TRUE(EnergyMgr::IsNever(e.LastConnetTime()));
    EXPECT_EQ(e.TaskState(EN_TASKENERGY::Morning), 0);
    EXPECT_EQ(e.TaskState(EN_TASKENERGY::Noon), 1);
    EXPECT_EQ(e.TaskState(EN_TASKENERGY::Afternoon), 0);
}

}  // namespace
}  // namespace hl::test
