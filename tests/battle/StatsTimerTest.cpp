// The campaign's time limit: the display, the loss at "0 : 00", the pause, the end of the
// battle, levels without a limit and the endless mode.
#include <gtest/gtest.h>

#include <string>

#include "StatsFixture.h"
#include "arena/GameStatistics.h"
#include "arena/TimeScale.h"
#include "battle/stats/PlayTimeCount.h"
#include "data/GlobalData.h"

namespace hl::test {
namespace {

class StatsTimerTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // Rows out of order: the limit is the row of the level's key, not of its position.
        WriteTable("level", "ID,name,time", {"2,B,60", "1,A,125", "3,C,0", "4,D,-1"});
        lost_ = EventBus::Global().listen<ev::GAMEFAIL_NODEAD>([this] { ++losses_; });
    }

    // The clock beside its text, or on the text itself.
    PlayTimeCount* StartClock(int level, EN_MODETYPE mode = EN_MODETYPE::E_Adventure, bool onText = false) {
        GlobalData::Instance().m_levelNum = level;
        GlobalData::Instance().m_curModeType = mode;
        GameObject* go = GameObject::Create("playTime");
        text_ = (onText ? go : GameObject::Create("timeText", go))->AddComponent<Text>();
        clock_ = go->AddComponent<PlayTimeCount>();
        Frames(1);
        return clock_;
    }
    std::string Shown() const { return text_->text; }
    bool TextShown() const { return text_->isActiveAndEnabled(); }

    PlayTimeCount* clock_ = nullptr;
    Text* text_ = nullptr;
    int losses_ = 0;
    Subscription lost_;
};

TEST_F(StatsTimerTest, TheLimitCountsDownInMinutesAndSecondsAndLosesAtZero) {
    StartClock(1);
    EXPECT_EQ(Shown(), "2 : 05");
    Seconds(5);
    EXPECT_EQ(Shown(), "2 : 00");
    Seconds(1);
    EXPECT_EQ(Shown(), "1 : 59");
    Seconds(118);
    EXPECT_EQ(Shown(), "0 : 01");
    EXPECT_EQ(losses_, 0);
    Seconds(1);
    EXPECT_EQ(Shown(), "0 : 00");
    EXPECT_EQ(losses_, 1);
    Seconds(10);
    EXPECT_EQ(Shown(), "0 : 00");
    EXPECT_EQ(losses_, 1);
}

TEST_F(StatsTimerTest, ThePauseFreezesTheClock) {
    StartClock(2);
    Seconds(10);
    EXPECT_EQ(Shown(), "0 : 50");
    PauseGameManager::Instance().PauseGame();
    Seconds(30);
    EXPECT_EQ(Shown(), "0 : 50");
    PauseGameManager::Instance().ResumeGame();
    Seconds(1);
    EXPECT_EQ(Shown(), "0 : 49");
}

TEST_F(StatsTimerTest, AWonBattleNeverTimesOutAndRecordsTheTimeSpent) {
    StartClock(2);
    Seconds(55);
    EventBus::Global().send<ev::GAMESUCESS>();
    Seconds(30);  // the victory action plays past the limit
    EXPECT_EQ(losses_, 0);
    EXPECT_EQ(Shown(), "0 : 05");
    EventBus::Global().send<ev::GAME_END>();
    EXPECT_EQ(GameStatistics::GetCostTime(), 55);
}

TEST_F(StatsTimerTest, ALevelWithoutALimitNeverLosesByTimeButCountsTheTimeSpent) {
    for (int level : {3, 4, 9}) {  // time 0, time -1, no row
        for (bool onText : {false, true}) {
            SCOPED_TRACE(testing::Message() << level << (onText ? " on its text" : ""));
            StartClock(level, EN_MODETYPE::E_Adventure, onText);
            EXPECT_FALSE(clock_->hasLimit());
            EXPECT_FALSE(TextShown());
            Seconds(200);
            EventBus::Global().send<ev::GAME_END>();
            EXPECT_EQ(losses_, 0);
            EXPECT_EQ(GameStatistics::GetCostTime(), 200);
            Destroy(&clock_->gameObject());
        }
    }
}

TEST_F(StatsTimerTest, TheEndlessModeHasNoClock) {
    StartClock(1, EN_MODETYPE::E_Infinite);
    EXPECT_FALSE(TextShown());
    Seconds(200);
    EventBus::Global().send<ev::GAME_END>();
    EXPECT_EQ(losses_, 0);
    EXPECT_EQ(GameStatistics::GetCostTime(), 0);
}

}  // namespace
}  // namespace hl::test
