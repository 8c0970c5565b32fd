// The level tasks: each type finished at its threshold and not one below, their texts, and the
// level's rewards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StatsFixture.h"
#include "arena/GameStatistics.h"
#include "battle/stats/MissionInfo.h"
#include "battle/stats/PauseMissionManager.h"
#include "data/GlobalData.h"

namespace hl::test {
namespace {

class StatsMissionTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        WriteAllTables();
        // Level 7 has three ordinary tasks, one of them with the fractional parameter 2.5. Level 8
        // mixes the types 99 and -1 with the one-weapon task, so texts for unknown types can be
        // tried as well.
        WriteTable("level", "ID,name,time,reward_coin,reward_exp,obj_1_type,obj_1_param,obj_2_type,obj_2_param,obj_3_type,obj_3_param",
                   {"7,Yard gate,90,105.7,40,1,0,2,5,7,2.5", "8,Dock,0,100,10,99,1,-1,-1,9,2"});
        StartGame();
    }
};

TEST_F(StatsMissionTest, EachTaskTypeIsFinishedAtItsThresholdAndNotOneBelow) {
    struct Case {
        int type;
        std::function<void(int)> reach;  // sets the statistic to n
    };
    // Builds the setter for one enemy type. The type is captured by value, because the returned
    // function is called long after this one has ended.
    const auto head = [](int enemyType) {
        return [enemyType](int n) { GameStatistics::addHitHeadCount(n, enemyType); };
    };
    // Types 1, 8 and 9 are missing here because they do not ask for a statistic of at least n;
    // they have their own tests below.
    const Case cases[] = {
        {2, [](int n) { GameStatistics::setMaxCommboCount(n); }},
        {3, head(1)},
        {4, [](int n) { GameStatistics::addCrateCount(n); }},
        {5, head(4)},
        {6, head(3)},
        {7, [](int n) { GameStatistics::setHpPercent(n); }},
        {10, [](int n) { GameStatistics::addGreanadeCount(n); }},
        {11, [](int n) { GameStatistics::addHpItemCount(n); }},
        {12, [](int n) { GameStatistics::addRPGCount(n); }},
        {13, head(2)},
        {14, head(6)},
        {16, head(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameStatistics::ResetData();
        c.reach(4);
        EXPECT_FALSE(MissionInfo::isFinishMission(c.type, 5));
        // Most of the setters add to a counter. Without this reset the second call would reach 4 +
        // 5 = 9 and pass even if the bar were set above 5.
        GameStatistics::ResetData();
        c.reach(5);
        EXPECT_TRUE(MissionInfo::isFinishMission(c.type, 5));
    }
}

TEST_F(StatsMissionTest, KillingEveryEnemyAndTheTimeTasks) {
    EXPECT_FALSE(MissionInfo::isFinishMission(1, 0));
    GameStatistics::SetKillAllEnemy();
    EXPECT_TRUE(MissionInfo::isFinishMission(1, 0));

    // Time: within the seconds given, but a battle that ended before the time was recorded
    // has finished nothing.
    EXPECT_FALSE(MissionInfo::isFinishMission(8, 90));
    // The limit is inclusive and works the other way round from the counters: 90 seconds finish
    // the task and 91 do not.
    GameStatistics::setCostTime(90);
    EXPECT_TRUE(MissionInfo::isFinishMission(8, 90));
    GameStatistics::setCostTime(91);
    EXPECT_FALSE(MissionInfo::isFinishMission(8, 90));
}

TEST_F(StatsMissionTest, OneWeaponTaskNeedsTheLineInHandAndNoSwitch) {
    int inHand = 1201001;  // a sniper rifle, as an all-id
    // The weapon in hand is asked for over the event bus. The answer reads inHand by reference, so
    // assigning the variable is enough to switch weapons.
    auto sub = EventBus::Global().listen<ev::WEAPONTYPE>([&] { return inHand; });
    GameStatistics::setOnlyUseWeapon(true);
    EXPECT_TRUE(MissionInfo::isFinishMission(9, 2));
    EXPECT_FALSE(MissionInfo::isFinishMission(9, 1));
    inHand = 1101;
    EXPECT_TRUE(MissionInfo::isFinishMission(9, 1));
    // The weapon still matches parameter 1, so it is the flag alone that fails the task.
    GameStatistics::setOnlyUseWeapon(false);
    EXPECT_FALSE(MissionInfo::isFinishMission(9, 1));
}

TEST_F(StatsMissionTest, TextsJoinTheirPiecesAndWriteTheParameterPlainly) {
    // GetMissionInfo takes a level and a task slot from 1 to 3 and looks up type and parameter in
    // the table, while GetMissionText is given the type and parameter directly.
    EXPECT_EQ(MissionInfo::GetMissionInfo(7, 1), "击杀所有敌人");
    EXPECT_EQ(MissionInfo::GetMissionInfo(7, 2), "连续击杀 5 个敌人");
    EXPECT_EQ(MissionInfo::GetMissionInfo(7, 3), "HP大于 2.5% 任务完成");
    EXPECT_EQ(MissionInfo::GetMissionInfo(8, 1), "");  // an unknown type
    EXPECT_EQ(MissionInfo::GetMissionInfo(8, 3), "只使用狙击步枪");
    EXPECT_EQ(MissionInfo::GetMissionInfo(9, 1), "");  // no such level
    EXPECT_EQ(MissionInfo::GetMissionText(9, 1), "只使用突击步枪");
    // The type is known here, but no weapon line belongs to parameter 3, so the text is empty.
    EXPECT_EQ(MissionInfo::GetMissionText(9, 3), "");
    EXPECT_EQ(MissionInfo::GetMissionText(8, 90), "90 秒内完成任务");
    EXPECT_EQ(MissionInfo::GetMissionText(16, 2), "爆头 2 机枪兵");
    // Type 15 stays unfinished even with a parameter of 0, which any counter would meet.
    EXPECT_FALSE(MissionInfo::isFinishMission(15, 0));
}

TEST_F(StatsMissionTest, ThePauseBoardListsTheLevelsTasksOrTheEndlessWave) {
    GameObject* board = GameObject::Create("board");
    // The board stays inactive while its parts and the manager are added. It is read right after
    // being shown, with no frame in between, so it has to fill itself on activation.
    board->SetActive(false);
    GameObject::Create("title", board)->AddComponent<Text>();
    for (int k = 1; k <= 3; ++k) {
        GameObject* row = GameObject::Create("mission_" + std::to_string(k), board);
        GameObject::Create("state", row)->AddComponent<Image>();
        GameObject::Create("text", row)->AddComponent<Text>();
    }
    board->AddComponent<PauseMissionManager>();
    GlobalData& g = GlobalData::Instance();
    g.m_levelNum = 7;
    // This meets the second task of level 7 exactly, while the first stays open because not every
    // enemy has been killed.
    GameStatistics::setMaxCommboCount(5);

    board->SetActive(true);
    EXPECT_EQ(TextAt(board, "title"), "Yard gate");
    EXPECT_EQ(TextAt(board, "mission_2/text"), "连续击杀 5 个敌人");
    EXPECT_EQ(At<Image>(board, "mission_1/state")->sprite, "unfinished");
    EXPECT_EQ(At<Image>(board, "mission_2/state")->sprite, "finished");

    // Hiding and showing the board again makes it fill anew for the endless mode.
    board->SetActive(false);
    g.m_curModeType = EN_MODETYPE::E_Infinite;
    g.InfiniteLevelCount = 3;
    board->SetActive(true);
    // The level count starts at 0, so a count of 3 is shown as wave 4.
    EXPECT_EQ(TextAt(board, "title"), "Infinite Mode - The 4 Wave");
    EXPECT_FALSE(ShownAt(board, "mission_1"));
}

TEST_F(StatsMissionTest, TheLevelsRewardsByKind) {
    // Kind 1 reads the coin column with its fraction kept, kind 2 the experience column, and kind
    // 3 has no reward and gives 0.
    EXPECT_FLOAT_EQ(MissionInfo::GetMissonAward(7, 1), 105.7f);
    EXPECT_FLOAT_EQ(MissionInfo::GetMissonAward(7, 2), 40.0f);
    EXPECT_FLOAT_EQ(MissionInfo::GetMissonAward(7, 3), 0.0f);
}

}  // namespace
}  // namespace hl::test
