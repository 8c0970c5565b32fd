/*
 * Checks how endless stages, ranking awards and leaderboard entries are built from tables and
 * stored text. A load takes an entry from prefs where one is stored and otherwise makes a fresh
 * one, drawing its reward between the row's two reward ids, both included; a row without ids gives
 * -1. States and rewards are kept as two parallel arrays under separate keys, so several tests
 * plant arrays of unequal or short length. Restart separates what was really stored from what the
 * manager still held.
 */
#include <gtest/gtest.h>

#include <set>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

class SaveManagerRankTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Stage 3 has no reward.
        WriteTable("endless_reward", "ID,points,reward_ID1,reward_ID2",
                   {"1,1000,200,205", "2,5000,300,300", "3,9000,,"});
        // Band 2 has no reward; the others draw from small ranges.
        WriteTable("ranking_list",
                   "ID,player_points1,player_points2,points_ranking2,ranking_points,reward_ID1,reward_ID2",
                   {"1,5000,9000,1,100,11,13", "2,4000,5000,10,10,,", "3,3000,4000,50,10,31,31",
                    "4,2000,3000,90,10,41,42", "5,1000,2000,150,10,51,52", "6,0,1000,500,10,61,61"});
    }
    SaveManager& save() { return SaveManager::Instance(); }
};

TEST_F(SaveManagerRankTest, FreshStagesDrawTheirRewardsFromTheRowRange) {
    std::set<int> firstRewards;
    // Nothing is saved between the rounds, so each load has to draw again. With six equally likely
    // values, 40 draws miss 205 with a chance of (5/6)^40, about 0.07 percent.
    for (int i = 0; i < 40; ++i) {
        const auto stages = save().LoadPowerStage();
        ASSERT_EQ(stages.size(), 3u);
        EXPECT_EQ(stages[0].m_id, 1);
        EXPECT_EQ(stages[1].m_point, 5000);
        EXPECT_EQ(stages[0].m_state, 0);
        EXPECT_GE(stages[0].m_rewardID, 200);
        EXPECT_LE(stages[0].m_rewardID, 205);
        EXPECT_EQ(stages[1].m_rewardID, 300);
        EXPECT_EQ(stages[2].m_rewardID, -1);
        firstRewards.insert(stages[0].m_rewardID);
    }
    EXPECT_GT(firstRewards.size(), 3u) << "the draw should spread over the range";
    EXPECT_TRUE(firstRewards.count(205)) << "the upper bound is included";
}

TEST_F(SaveManagerRankTest, StoredStagesComeBackAfterARestart) {
    auto stages = save().LoadPowerStage();
    stages[0].m_state = 2;
    stages[1].m_state = 1;
    // The rewards have to be stored along with the states, or stage 0 would draw a new one after
    // the restart and the comparison below would mostly fail.
    save().SavePowerStage(stages);
    EXPECT_EQ(prefs().GetString("PowerStages"), "2|1|0");

    Restart();
    EXPECT_EQ(save().LoadPowerStage(), stages);
}

TEST_F(SaveManagerRankTest, StoredArraysShorterThanTheTableAreReadEntryByEntry) {
    prefs().SetString("PowerStages", "2");
    // Two rewards face one state. Stage 1 has no stored state, so its stored 301 is dropped as
    // well and the reward comes from its row, 300 to 300.
    prefs().SetString("PowerStages_reward", "204|301");
    const auto stages = save().LoadPowerStage();
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].m_state, 2);
    EXPECT_EQ(stages[0].m_rewardID, 204);
    EXPECT_EQ(stages[1].m_state, 0);  // beyond the stored states: a fresh stage
    EXPECT_EQ(stages[1].m_rewardID, 300);
    EXPECT_EQ(stages[2].m_rewardID, -1);
}

TEST_F(SaveManagerRankTest, EmptyingTheStagesRewritesTheArrays) {
    // Fills both keys first, so that the empty save has old text to overwrite; skipping the write
    // for an empty list would bring the stages back at the next load.
    save().SavePowerStage(save().LoadPowerStage());
    ASSERT_FALSE(prefs().GetString("PowerStages").empty());
    save().SavePowerStage({});
    EXPECT_EQ(prefs().GetString("PowerStages"), "");
    EXPECT_EQ(prefs().GetString("PowerStages_reward"), "");
}

// Bands 1 and 5 (indexes 0 and 4) can carry a special reward, 10100 and 10500, in place of the
// normal one. The condition differs by path: a fresh list gives the normal draws to a player with
// 1306 and 1106, while a stored list looks at 1304 for index 0 and keeps the stored 52 at index 4.
TEST_F(SaveManagerRankTest, RankAwardSpecialsDependOnOwnedWeapons) {
    struct Case {
        const char* name;
        bool stored;
        std::set<int> owned;
        // Zero works as the marker for a draw because no expected reward in the table is 0.
        int reward0, reward4;  // 0: drawn from the row range
    };
    const Case cases[] = {
        {"fresh, owns nothing", false, {}, 10100, 10500},
        {"fresh, owns 1306 and 1106", false, {1306, 1106}, 0, 0},
        {"fresh, owns 1304 only", false, {1304}, 10100, 10500},
        {"stored, owns nothing", true, {}, 10100, 52},
        {"stored, owns 1304", true, {1304}, 11, 52},
        {"stored, owns 1306 only", true, {1306, 1106}, 10100, 52},
    };
    for (const auto& c : cases) {
        // Each case needs an empty store and a restarted manager, or the arrays planted by a
        // stored case would leak into the next one.
        Restart();
        prefs().DeleteAll();
        if (c.stored) {
            prefs().SetString("RankAwards", "1|3|0|0|2|0");
            prefs().SetString("RankAwards_reward", "11|-1|31|41|52|61");
        }
        // Ownership is passed in as a callback, so the awards can be tested without storing any
        // weapon data.
        const auto awards = save().LoadRankAward([&](int id) { return c.owned.count(id) > 0; });
        ASSERT_EQ(awards.size(), 6u) << c.name;
        EXPECT_EQ(awards[1].m_rank, 2);
        if (c.reward0) {
            EXPECT_EQ(awards[0].m_rewardID, c.reward0) << c.name;
        } else {
            EXPECT_GE(awards[0].m_rewardID, 11) << c.name;
            EXPECT_LE(awards[0].m_rewardID, 13) << c.name;
        }
        if (c.reward4) {
            EXPECT_EQ(awards[4].m_rewardID, c.reward4) << c.name;
        } else {
            EXPECT_GE(awards[4].m_rewardID, 51) << c.name;
            EXPECT_LE(awards[4].m_rewardID, 52) << c.name;
        }
        // A band without a reward can never be claimed.
        EXPECT_EQ(awards[1].m_rewardID, -1) << c.name;
        EXPECT_EQ(awards[1].m_state, int(EN_AWARDSTATE::e_Null)) << c.name;
        EXPECT_EQ(awards[4].m_state, c.stored ? 2 : 0) << c.name;
    }
}

TEST_F(SaveManagerRankTest, RankAwardsRoundTripAndGrowWithTheTable) {
    auto owns = [](int) { return true; };
    auto awards = save().LoadRankAward(owns);
    awards[2].m_state = 1;
    save().SaveRankAward(awards);
    Restart();
    EXPECT_EQ(save().LoadRankAward(owns), awards);

    // Two stored entries against six bands: index 2 and later are built fresh, so index 2 gets
    // state 0 and the single value of its range, 31. No restart is needed, as the load reads prefs
    // again.
    prefs().SetString("RankAwards", "1|3");
    prefs().SetString("RankAwards_reward", "12|-1");
    const auto grown = save().LoadRankAward(owns);
    ASSERT_EQ(grown.size(), 6u);
    EXPECT_EQ(grown[2].m_state, 0);
    EXPECT_EQ(grown[2].m_rewardID, 31);
}

TEST_F(SaveManagerRankTest, PlayerEntryAndRivalsKeepTrickyNames) {
    // The name mixes a comma, quotes, a line break and a literal %20, which has to come back as
    // three characters and not as a space.
    RankData me{7, "我, the \"best\"\n%20", 4200, 9100, 3};
    save().SaveRankData(me);
    EXPECT_EQ(prefs().GetString("RankData_m_nikeName").find_first_of(",\n"), std::string::npos);

    // The first field stays 0 because a rival's line of text holds just the name and three
    // numbers; another value would not survive the round trip.
    const std::vector<RankData> rivals = {
        {0, "张·伟", 5100, 5100, 1},
        {0, "O'Brien, Jr.", 3000, 3500, 40},
        {0, "", 0, 0, 500},
    };
    save().SaveArrayRank(rivals);
    // Entries are separated by line breaks, so a count of 3 shows that no name split an entry and
    // that the empty name kept its own.
    EXPECT_EQ(SaveUtilty::LoadStringArray("EnemyRankData").size(), 3u);

    Restart();
    EXPECT_EQ(save().LoadRankData(), me);
    EXPECT_EQ(save().LoadArrayRank(3), rivals);

    // Asking for more rivals than are stored fills the rest with blank entries.
    const auto five = save().LoadArrayRank(5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[1], rivals[1]);
    EXPECT_EQ(five[4], RankData{});
}

TEST_F(SaveManagerRankTest, NoRivalsStoredGivesNoRivals) {
    // The requested count pads a stored list but does not create one: with nothing stored, or an
    // empty list stored, asking for 5 gives none.
    EXPECT_TRUE(save().LoadArrayRank(5).empty());
    save().SaveArrayRank({});
    EXPECT_TRUE(save().LoadArrayRank(5).empty());
}

// Each number is read by itself, so a bad piece becomes 0 without spoiling its neighbours: in
// "Ann,x,20,y" the 20 is kept. This is pure text work and needs no fixture.
TEST(RankDataText, MalformedLinesReadAsZeros) {
    struct Case {
        std::string_view line;
        RankData expected;
    };
    const Case cases[] = {
        {"Ann,10,20,3", {0, "Ann", 10, 20, 3}},
        {"Ann%2C%20B,10,20,3", {0, "Ann, B", 10, 20, 3}},
        {"Ann,10", {0, "Ann", 10, 0, 0}},
        {"Ann,x,20,y", {0, "Ann", 0, 20, 0}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RankData::StringToData(c.line), c.expected) << c.line;
    // ToString has to escape the comma in the name. Otherwise the line would have five pieces, "a"
    // would be the name and "b" would be read as the first number, 0.
    EXPECT_EQ(RankData::StringToData(RankData{0, "a,b", 1, 2, 3}.ToString()), (RankData{0, "a,b", 1, 2, 3}));
}

}  // namespace
}  // namespace hl::test
