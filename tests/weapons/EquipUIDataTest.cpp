// The upgrade view of one gear piece.
#include <gtest/gtest.h>

#include <map>

#include "platform/Random.h"
#include "weapons/EquipUIData.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {
namespace {

class EquipUIDataTest : public HeroTablesFixture {
protected:
    // Gives the view a count callback and a take callback, both working on held. An item that was
    // never set reads as 0, because operator[] adds a zero entry. The take callback subtracts
    // without a check, so the caller must have checked the amounts first.
    EquipInventory Items() {
        return {[this](int id) { return held[id]; }, [this](int id, int n) { held[id] -= n; }};
    }
    std::map<int, int> held;
};

TEST_F(EquipUIDataTest, TopIsTheFirstRowOfTheHighestLevel) {
    WriteHeroTables();
    // The rows are out of order on purpose. Level 3 appears twice for piece 201, with 77 and then
    // 99 diamonds, and piece 202 goes up to level 9. A top of 3 with 77 diamonds therefore needs
    // filtering by piece and keeping the first of equal levels.
    WriteEquipTables({EquipUpRow(201, 1), EquipUpRow(201, 3, "1", "c0", "77"), EquipUpRow(201, 2),
                      EquipUpRow(201, 3, "1", "c0", "99"), EquipUpRow(202, 9)});
    EquipUIData view(201);
    EXPECT_EQ(view.TopLevel(), 3);
    EXPECT_EQ(view.m_maxData.m_need_diamond, 77);
    // The index is the position in table order among the rows of the piece, not level minus one:
    // levels 1, 3, 2, 3 put level 2 at index 2.
    EXPECT_EQ(view.GetEquipIndexByLevel(2), 2);
    EXPECT_EQ(view.GetEquipIndexByLevel(7), -1);
    EXPECT_FALSE(view.m_isMax);
}

TEST_F(EquipUIDataTest, SettingTheStoredLevelReevaluatesTheTop) {
    WriteHeroTables();
    WriteEquipTables();
    EquipUIData view(203);
    view.SetLevel(3);
    EXPECT_TRUE(view.m_isMax);
    EXPECT_FALSE(view.m_nextData.m_valid);
    EXPECT_FALSE(view.HasNextLevel());
    EXPECT_EQ(view.GetEquipCanUpCout(), 0);

    view.SetLevel(1);
    EXPECT_FALSE(view.m_isMax);
    EXPECT_EQ(view.m_nextData.m_level, 2);
    // Two levels remain, 3 - 1, and the upgrade from 1 to 2 leaves the next check on the row with
    // gold 100 * 2.
    EXPECT_EQ(view.GetEquipCanUpCout(), 2);
    view.LevelUp();
    EXPECT_EQ(view.m_nowData.m_need_gold, 200);
    view.OnceMaxLevel();
    EXPECT_TRUE(view.m_isMax);
}

TEST_F(EquipUIDataTest, MaterialsComeFromTheCostRow) {
    WriteHeroTables();
    WriteEquipTables({EquipUpRow(201, 1, "1", "c2"), EquipUpRow(201, 2)});
    EquipUIData view(201);
    view.SetLevel(1);
    EXPECT_EQ(view.m_nowData.m_request_count, 2);
    EXPECT_EQ(view.m_nowData.m_request_maters,
              (std::vector<ST_EQUIPREQUEST>{{501, 1}, {502, 3}}));
    // Exactly the amounts of row c2, so the check passes at equality and paying leaves zero of
    // both.
    held = {{501, 1}, {502, 3}};
    EXPECT_TRUE(view.CheckMater(Items()));
    view.CostMater(Items());
    EXPECT_EQ(held[501], 0);
    EXPECT_EQ(held[502], 0);
    EXPECT_FALSE(view.CheckMater(Items()));
}

struct BadgeCase {
    const char* name;
    int level;       // of piece 201, top 3
    int gold;
    const char* cost;
    int heldItems;   // of item 501
    bool badge;
};

class EquipBadgeTest : public EquipUIDataTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(EquipBadgeTest, BadgeShowsOnlyAPossibleAffordableUpgrade) {
    const BadgeCase& c = GetParam();
    WriteHeroTables();
    WriteEquipTables({EquipUpRow(201, 1, "1", c.cost), EquipUpRow(201, 2, "1", c.cost), EquipUpRow(201, 3, "1", c.cost)});
    // The purse has to be in the prefs before LoadPlayerData runs, since CheckUpgradeCondition
    // receives only the item callbacks and takes the gold from the loaded profile.
    prefs().SetInt("PlayerInfo_m_GoldMoney", c.gold);
    PlayerDataManager::GetInstance().LoadPlayerData();
    held[501] = c.heldItems;
    EquipUIData view(201);
    view.SetLevel(c.level);
    EXPECT_EQ(view.CheckUpgradeCondition(Items()), c.badge);
}

// The price is 100 gold per level and c1 asks for two of item 501. At level 1, 100 gold is just
// enough and 99 is not. At level 2 the 1000 gold covers the price of 200, so the held items alone
// decide.
INSTANTIATE_TEST_SUITE_P(Cases, EquipBadgeTest,
                         ::testing::Values(BadgeCase{"AtTheTopWhateverTheWallet", 3, 999999, "c1", 99, false},
                                           BadgeCase{"NoMaterialNeedsOnlyGold", 1, 100, "c0", 0, true},
                                           BadgeCase{"NotEnoughGold", 1, 99, "c0", 0, false},
                                           BadgeCase{"MaterialShort", 2, 1000, "c1", 1, false},
                                           BadgeCase{"MaterialHeld", 2, 1000, "c1", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipUIDataTest, SuccessWhenTheDrawIsAtMostTheChance) {
    WriteHeroTables();
    WriteEquipTables({EquipUpRow(201, 1, "0.6"), EquipUpRow(202, 1, "1"), EquipUpRow(203, 1, "")});
    EquipUIData sixty(201), always(202), missing(203);
    sixty.SetLevel(1);
    always.SetLevel(1);
    missing.SetLevel(1);
    // draws and probe share a seed, so probe foretells each value that the 0.6 piece will draw.
    // The other two pieces use their own generator to keep that pair in step.
    Random draws(99), probe(99), other(5);
    int successes = 0;
    for (int i = 0; i < 200; ++i) {
        const bool expected = probe.Value() <= 0.6f;
        EXPECT_EQ(sixty.CanSuccess(draws), expected);
        successes += expected;
        EXPECT_TRUE(always.CanSuccess(other));
        EXPECT_FALSE(missing.CanSuccess(other));  // no chance in the row: never
    }
    // Guards the loop itself: the 200 draws must contain both outcomes, or the comparison would
    // prove little.
    EXPECT_GT(successes, 0);
    EXPECT_LT(successes, 200);
}

TEST_F(EquipUIDataTest, OtherInfoPicksTheSlotsStatisticOfAView) {
    WriteHeroTables();
    WriteEquipTables();
    EquipUIData view(201);
    view.SetLevel(1);
    // For this piece statistic 0 is crit and 1 is reload speed. Now is level 1 (0.01), next is
    // level 2 (0.2), max is level 3 (0.3), and main is the base row (0.001).
    EXPECT_NEAR(view.GetOtherInfo(EquipUIData::kNow, 0), 0.01f, 1e-6f);
    EXPECT_NEAR(view.GetOtherInfo(EquipUIData::kNext, 1), 0.2f, 1e-6f);
    EXPECT_NEAR(view.GetOtherInfo(EquipUIData::kMax, 1), 0.3f, 1e-6f);
    EXPECT_NEAR(view.GetOtherInfo(EquipUIData::kMain, 0), 0.001f, 1e-6f);
    view.SetLevel(3);
    EXPECT_FLOAT_EQ(view.GetOtherInfo(EquipUIData::kNext, 1), 0);
}

}  // namespace
}  // namespace hl::test
