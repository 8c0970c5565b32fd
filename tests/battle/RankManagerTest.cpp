// The weekly ranking: bands and ranks, rivals and names, the week's reset, the rank rewards of
// the player's place and the score stages, and claims that grant and mark together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/LevelFlow.h"
#include "battle/rank/EndlessBattleUI.h"
#include "battle/rank/RankManager.h"
#include "platform/Random.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

// A fixed time in mid-week, so that results do not depend on the day the tests run.
constexpr DateTime kTuesday{2026, 3, 10, 12, 0, 0, 0};

class RankManagerTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        clock().Set(kTuesday);
        // Eight bands from the best down; band 3 has no reward, band 8 no step.
        WriteTable("ranking_list",
                   "ID,player_points1,player_points2,points_ranking2,ranking_points,reward_ID1,reward_ID2",
                   {"1,5000,9000,1,100,11,11", "2,4500,5000,10,10,21,21", "3,4000,4500,50,10,,",
                    "4,3000,4000,90,10,41,41", "5,2500,3000,150,10,51,51", "6,2000,2500,400,10,61,61",
                    "7,1000,2000,5000,10,71,71", "8,0,1000,9000,0,81,81"});
        WriteTable("endless_reward", "ID,points,reward_ID1,reward_ID2", {"1,1000,201,201", "2,3000,202,202", "3,6000,,"});
        // Type 1 pays diamonds and type 2 gold. Row 21 has a count of 2, so both of its entries
        // are read; the others stop after the first.
        WriteTable("reward", "ID,reward_nub,reward_type1,reward_ID1,reward_number1,reward_type2,reward_ID2,reward_number2",
                   {"11,1,2,0,1100", "21,2,2,0,2100,1,0,21", "41,1,2,0,4100", "51,1,2,0,5100", "61,1,2,0,6100",
                    "71,1,2,0,7100", "81,1,2,0,8100", "201,1,2,0,300", "202,1,1,0,7", "10100,1,1,0,100",
                    "10500,1,1,0,50"});
        // The last two rows hold a marker that no drawn name may contain.
        WriteTable("name", "ID,name_man,name_woman,surname_single",
                   {"1,大力,小红,王", "2,铁柱,小兰,李", "3,石头,小芳,张", "4,不选,不选,不选", "5,不选,不选,不选"});
    }

    RankManager& rank() { return RankManager::Instance(); }
    int gold() { return PlayerDataManager::GetInstance().GoldMoney(); }
    // A new start: the profile is read back as the title reads it.
    void RestartGame() {
        // Restart() drops the state in memory but keeps what was saved. The profile is loaded
        // before the ranking is set up.
        Restart();
        PlayerDataManager::GetInstance().LoadOrCreate();
        rank().Init();
    }
    // Needs Init() first, as it writes into the rivals that exist. Scores are given from the top
    // band down; m_rank and m_recodeScore are not touched here.
    void Rivals(std::vector<int> scores) {
        for (size_t i = 0; i < scores.size(); ++i) {
            rank().EnemyRankDatas[i].m_weekScore = scores[i];
            rank().EnemyRankDatas[i].m_nikeName = "rival" + std::to_string(i + 1);
        }
        rank().Save();
    }
    // Awards and stages are numbered from 1 as in the tables, the vectors from 0; at() throws on a
    // number out of range.
    const ST_RANKAWARD& Award(int index) { return rank().RankAwards.at(static_cast<size_t>(index - 1)); }
    const ST_POWERSTAGE& Stage(int id) { return rank().PowerStages.at(static_cast<size_t>(id - 1)); }
};

TEST_F(RankManagerTest, FirstStartCreatesANameAndFiveRivalsInTheTopBandsAndSavesThem) {
    rank().Init();
    // A copy, since the manager is set up again further down.
    const RankData player = rank().PlayerRankData;
    EXPECT_NE(player.m_nikeName.find("·"), std::string::npos) << player.m_nikeName;
    EXPECT_EQ(player.m_nikeName.find("不选"), std::string::npos) << "the last two name rows are never drawn";
    // A score of 0 falls in band 8, whose step is 0, so its own rank 9000 is used without a
    // division.
    EXPECT_EQ(player.m_rank, 9000);
    ASSERT_EQ(rank().EnemyRankDatas.size(), 5u);
    // Rival i is drawn from band i + 1: the lower bound can be drawn, the upper belongs to the
    // band above.
    const int low[] = {5000, 4500, 4000, 3000, 2500}, high[] = {9000, 5000, 4500, 4000, 3000};
    for (size_t i = 0; i < 5; ++i) {
        const RankData& r = rank().EnemyRankDatas[i];
        SCOPED_TRACE(i);
        EXPECT_GE(r.m_weekScore, low[i]);
        EXPECT_LT(r.m_weekScore, high[i]);
        EXPECT_EQ(r.m_recodeScore, r.m_weekScore);
        EXPECT_EQ(r.m_rank, rank().GetRank(r.m_weekScore));
        EXPECT_FALSE(r.m_nikeName.empty());
    }
    const std::vector<RankData> rivals = rank().EnemyRankDatas;

    Restart();
    rank().Init();
    EXPECT_EQ(rank().PlayerRankData, player);
    EXPECT_EQ(rank().EnemyRankDatas, rivals);
}

TEST_F(RankManagerTest, BandsAndRanksOfScores) {
    rank().Init();
    // A rank is the band's own rank less (score - lower bound) / step in whole numbers, and at
    // least 1. For 4519 that is 10 - 19 / 10 = 9. A score on a bound belongs to the better band.
    struct Case {
        int score, band, rank;
    };
    const Case cases[] = {
        {9999, 1, 1}, {5250, 1, 1},   // 1 - 250 / 100 = -1, raised to 1
        {5000, 1, 1}, {4999, 2, 1}, {4500, 2, 10}, {4519, 2, 9},
        {1500, 7, 4950},              // 5000 - 500 / 10
        {1000, 7, 5000}, {999, 8, 9000}, {0, 8, 9000},  // no step: the band's own rank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(rank().GetCsvID(c.score), c.band);
        EXPECT_EQ(rank().GetRank(c.score), c.rank);
    }
}

TEST_F(RankManagerTest, OnlyAHigherScoreChangesTheWeekAndItIsSavedWithTheStagesItReached) {
    rank().Init();
    ASSERT_TRUE(rank().SetPlayerScore(3200));
    EXPECT_EQ(rank().PlayerRankData.m_weekScore, 3200);
    EXPECT_EQ(rank().PlayerRankData.m_recodeScore, 3200);
    // 3200 is in band 4, from 3000 with step 10: (3200 - 3000) / 10 = 20 places up from 90.
    EXPECT_EQ(rank().PlayerRankData.m_rank, 90 - 20);
    // State 0 is not reached, 1 waits to be claimed, 2 is claimed.
    EXPECT_EQ(Stage(1).m_state, 1);
    EXPECT_EQ(Stage(2).m_state, 1);
    EXPECT_EQ(Stage(3).m_state, 0);

    // The same run's score arriving again (or an equal one) writes nothing.
    prefs().DeleteKey("RankData_m_weekScore");
    for (const int again : {3200, 1000}) EXPECT_FALSE(rank().SetPlayerScore(again));
    EXPECT_FALSE(prefs().HasKey("RankData_m_weekScore"));

    ASSERT_TRUE(rank().SetPlayerScore(6500));
    Restart();
    rank().Init();
    EXPECT_EQ(rank().PlayerRankData.m_weekScore, 6500);
    EXPECT_EQ(rank().PlayerRankData.m_rank, 1);
    EXPECT_EQ(Stage(3).m_state, 1);
}

TEST_F(RankManagerTest, AScoreBeforeTheTitleSetTheRankingUpKeepsTheSavedRivals) {
    rank().Init();
    Rivals({8000, 4700, 4200, 3500, 2700});
    Restart();
    // Scoring before Init() has to load the saved ranking itself; saving freshly made rivals would
    // overwrite these five.
    ASSERT_TRUE(rank().SetPlayerScore(100));
    Restart();
    rank().Init();
    EXPECT_EQ(rank().EnemyRankDatas[0].m_weekScore, 8000);
    EXPECT_EQ(rank().PlayerRankData.m_weekScore, 100);
}

TEST_F(RankManagerTest, TheWeeklyResetKeepsTheRecordAndPutsThePlayerLast) {
    rank().Init();
    Rivals({8000, 4700, 4200, 3500, 2700});
    rank().SetPlayerScore(9000);
    ASSERT_EQ(rank().PlayerPosition(), 1);
    rank().Reset();
    EXPECT_EQ(rank().PlayerRankData.m_weekScore, 0);
    EXPECT_EQ(rank().PlayerRankData.m_recodeScore, 9000);
    EXPECT_EQ(rank().PlayerRankData.m_rank, 9000);
    EXPECT_EQ(rank().PlayerPosition(), 6);
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(Stage(id).m_state, 0) << id;
    // Weapons 1306 and 1106 are not owned: their prizes take bands 1 and 5.
    EXPECT_EQ(Award(1).m_rewardID, RankManager::kTopPrize);
    EXPECT_EQ(Award(5).m_rewardID, RankManager::kFifthPrize);
    // Band 3 has no reward ID, so there is nothing to claim and it gets the null state.
    EXPECT_EQ(Award(3).m_state, int(EN_AWARDSTATE::e_Null));
    EXPECT_EQ(Award(4).m_rewardID, 41);
}

TEST_F(RankManagerTest, RewardOfPlaceTwoThenPlaceOneAfterMovingUp) {
    rank().Init();
    Rivals({8000, 4700, 4200, 3500, 2700});
    rank().SetPlayerScore(6000);
    // The claim states follow the player's place when refreshed, so this comes after each new
    // score.
    rank().RefreshListAwards();
    ASSERT_EQ(rank().PlayerPosition(), 2);
    EXPECT_EQ(Award(2).m_state, 1);
    const int before = gold();
    // Two entries, from reward 21: 2100 gold and 21 diamonds.
    EXPECT_EQ(rank().ClaimRankAward(2).size(), 2u);
    EXPECT_EQ(gold(), before + 2100);
    EXPECT_EQ(Award(2).m_state, 2);
    EXPECT_TRUE(rank().ClaimRankAward(2).empty()) << "claimed once";
    EXPECT_TRUE(rank().ClaimRankAward(4).empty()) << "not the player's place";

    rank().SetPlayerScore(8500);
    rank().RefreshListAwards();
    ASSERT_EQ(rank().PlayerPosition(), 1);
    // The claimed 2 goes back to 0 once the player has left the place.
    EXPECT_EQ(Award(2).m_state, 0);
    EXPECT_EQ(Award(1).m_state, 1);
    EXPECT_EQ(Award(3).m_state, int(EN_AWARDSTATE::e_Null));
}

TEST_F(RankManagerTest, EqualScoresKeepOneOrderRivalsByBandThenThePlayer) {
    rank().Init();
    // Rivals 2 and 3 tie with the player at 4700. The refreshes repeat to show that sorting and
    // marking do not shuffle them.
    Rivals({5000, 4700, 4700, 3500, 2700});
    rank().SetPlayerScore(4700);
    for (int refresh = 0; refresh < 3; ++refresh) {
        const auto list = rank().SortedList();
        ASSERT_EQ(list.size(), 6u);
        EXPECT_EQ(list[1].data.m_nikeName, "rival2");
        EXPECT_EQ(list[2].data.m_nikeName, "rival3");
        EXPECT_TRUE(list[3].isPlayer);
        EXPECT_EQ(rank().PlayerPosition(), 4);
        rank().RefreshListAwards();
        EXPECT_EQ(Award(4).m_state, 1);
    }
}

TEST_F(RankManagerTest, APlayerPastRankFiveEarnsTheRewardOfTheBand) {
    rank().Init();
    Rivals({8000, 4700, 4200, 3500, 2700});
    rank().SetPlayerScore(1500);  // rank 4950 in band 7
    rank().RefreshListAwards();
    // The player is last of the six, but the award comes from band 7, not from the place: 5000 -
    // 500 / 10 = 4950.
    EXPECT_EQ(rank().PlayerAwardIndex(), 7);
    EXPECT_EQ(Award(7).m_state, 1);
    EXPECT_EQ(rank().QueryRankAward(7), (std::vector<ObjectInfo>{{EN_ObjectType::ObjectGold, 0, 7100}}));
    EXPECT_TRUE(rank().QueryRankAward(3).empty());
}

TEST_F(RankManagerTest, AStageClaimIsGrantedAndMarkedInTheStoreAtOnce) {
    PlayerDataManager::GetInstance().LoadOrCreate();
    rank().Init();
    rank().SetPlayerScore(3500);
    const int before = gold();
    // The argument is the stage's score, not its ID: 1000 is stage 1, which pays reward 201, 300
    // gold.
    const auto granted = rank().ClaimPowerStage(1000);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(gold(), before + 300);
    // A game closed while the reward pop-up still shows has both.
    RestartGame();
    EXPECT_EQ(Stage(1).m_state, 2);
    EXPECT_EQ(gold(), before + 300);
    EXPECT_TRUE(rank().ClaimPowerStage(1000).empty());
    EXPECT_TRUE(rank().ClaimPowerStage(6000).empty()) << "not reached";
    EXPECT_EQ(gold(), before + 300);
}

TEST_F(RankManagerTest, ANewNameIsSavedAtOnce) {
    rank().Init();
    std::string name = rank().PlayerRankData.m_nikeName;
    // A draw may repeat the old name, so it is tried up to 20 times before the check below counts
    // it as stuck.
    for (int i = 0; i < 20 && rank().PlayerRankData.m_nikeName == name; ++i) rank().RandomPlayerName();
    ASSERT_NE(rank().PlayerRankData.m_nikeName, name);
    name = rank().PlayerRankData.m_nikeName;
    Restart();
    // Read straight from the save, without Init(), so the name must have been written by
    // RandomPlayerName().
    EXPECT_EQ(SaveManager::Instance().LoadRankData().m_nikeName, name);
}

TEST_F(RankManagerTest, RewardListsReadTheirEntriesAndAnAbsentRowIsEmpty) {
    EXPECT_EQ(RankManager::GetReward(21), (std::vector<ObjectInfo>{{EN_ObjectType::ObjectGold, 0, 2100},
                                                                   {EN_ObjectType::ObjectDiamond, 0, 21}}));
    EXPECT_TRUE(RankManager::GetReward(-1).empty());
    EXPECT_TRUE(RankManager::GetReward(999).empty());
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

TEST_F(RankManagerTest, AContinuedRunStartsWithTheScoreOfItsTensRow) {
    WriteTable("endless_point", "ID,endless_level,level_point", {"10,10,1000", "30,30,3000", "40,40,4000"});
    struct Case {
        int bestWaves, score;
    };
    // ContinueWave() rounds down to tens, and that wave's row gives the score. A missing row below
    // the last one gives 0, as 20 does for 25; 55 goes to 50, past 40, and takes 4000.
    const Case cases[] = {
        {37, 3000},  // continued at wave 30
        {0, 0},      // no row "0": a first run starts at 0
        {9, 0}, {25, 0},  // no row "20"
        {55, 4000},  // past the last row's wave: its score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bestWaves);
        LevelFlow::SetEndlessStart(LevelFlow::ContinueWave(c.bestWaves));
        EXPECT_EQ(BattleUIManager::GetInitCount(), c.score);
    }
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A seed plays the same battle whether or not the ranking was set up or reset on the way.
TEST_F(RankManagerTest, TheRankingsDrawsLeaveTheRunsDrawsAlone) {
    // A copy of the global generator as it stands. If the ranking drew from the global one, the
    // two would be out of step and the draws below would differ.
    Random before = Random::Global();
    rank().Init();  // a first start: rivals, names and the week's rewards are drawn
    rank().Reset();
    rank().RandomPlayerName();
    // The wide range makes a match by luck next to impossible.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Random::Global().Range(0, 1 << 30), before.Range(0, 1 << 30));
}

}  // namespace
}  // namespace hl::test
