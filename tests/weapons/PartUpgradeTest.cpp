/*
 * Raises weapon parts through WeaponDataManager by gold, by diamonds and straight to the top, then
 * checks the purse, the materials, the part level and the upgrade counters. The fixture writes
 * part, cost and item tables before loading them and hands the manager its own random generator,
 * so a test can settle a roll in advance by reseeding. A table of cases covers the single upgrades
 * and repeats the level check after a restart. The remaining tests cover the end of the part
 * table, purchases to the top, row contents, upgrade hints and the count over all player weapons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponTablesFixture.h"
#include "data/GameDefine.h"
#include "platform/Random.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"

namespace hl::test {
namespace {

constexpr int kScrap = 501;  // materials of cost row "c2": 3 scrap and 1 spring
constexpr int kSpring = 502;

class PartUpgradeTest : public WeaponTablesFixture {
protected:
    // Tables come first, then weaponDataInitLocal reads them, and the items of cost row c2 must be
    // in the item table as well.
    void SetUp() override {
        WeaponTablesFixture::SetUp();
        WriteWeaponConfig();
        std::vector<std::string> rows;
        for (int part = 1; part <= 7; ++part) {
            for (int level = 1; level <= 40; ++level) {
                // Magazine needs materials, the gun body succeeds 60 % of the time, the stock
                // has no quick upgrade.
                rows.push_back(PartRow(1101, part, level, part == 3 ? "0.6" : "1", part == 2 ? "c2" : "c0",
                                       part == 4 ? "-1" : ""));
            }
        }
        // 1102's table ends at level 3.
        for (const auto& row : PartRows({1102}, 1, 3)) rows.push_back(row);
        WriteRows("wpn_parts", kPartHeader, rows);
        WriteTable("cost", "cost_ID,cost_type,obj_ID_1,obj_nub_1,obj_ID_2,obj_nub_2",
                   {"c0,0,-1,-1,-1,-1", "c2,2,501,3,502,1"});
        WriteTable("items", "items_ID,items_type,items_name", {"501,2,scrap", "502,2,spring"});
        weapons().weaponDataInitLocal();
        // The manager is given the address of random_, not a copy, so reseeding random_ later
        // decides its next roll.
        weapons().SetRandom(&random_);
    }

    PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }
    ItemManager& items() { return ItemManager::Instance(); }
    // Takes the level from the last two digits of the part id, so 1101205 gives 5. For a part that
    // does not exist the result is 0, which the NoSuchPart case relies on.
    int Level(int weapon, int part) { return weapons().GetPartConfigID(weapon, part) % 100; }
    int UpgradesCounted() { return SaveManager::Instance().loadWeaponUpNum(); }
    int UpgradesToday() { return SaveManager::Instance().loadDailyDataByType(DailyDataType::e_weaponUp); }

    // A seed whose first draw in [0, 1] is above (or at most) the given chance.
    static uint64_t SeedDrawing(bool atMost, float chance) {
        // The search has no upper limit, so the wanted outcome must be possible: asking for a draw
        // above a chance of 1 would loop forever. With 0.6 both outcomes occur.
        for (uint64_t seed = 1;; ++seed) {
            // A new generator for each seed makes the probed value the first draw, the same one
            // the manager gets right after Reseed.
            Random probe(seed);
            if ((probe.Value() <= chance) == atMost) return seed;
        }
    }

    Random random_{1};
};

// One upgrade attempt: the purse and scrap before it, the path taken, and the state expected after
// it. startLevel is the real level, counted from 1. counted is checked against both the total and
// today's counter.
struct OutcomeCase {
    const char* name;
    int part;
    int gold;
    int diamonds;
    int scrap;
    int startLevel;
    bool quick;
    bool rollSucceeds;
    EN_PartUpgradeResult expected;
    int goldAfter;
    int diamondsAfter;
    int scrapAfter;
    int levelAfter;
    int counted;
};

class PartUpgradeOutcomeTest : public PartUpgradeTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PartUpgradeOutcomeTest, ChargesOnlyWhatTheOutcomeAllows) {
    const OutcomeCase& c = GetParam();
    profile().MoneyChange(c.gold);
    profile().DiamondsChange(c.diamonds);
    if (c.scrap > 0) items().AddItem(kScrap, c.scrap);
    // One spring is always there, as much as row c2 asks for, so the scrap alone decides whether
    // the materials suffice.
    items().AddItem(kSpring, 1);
    // The index starts at 0 and the part at level 1, so part 3 at start level 5 becomes index 2
    // raised by 4.
    weapons().AddPartLevel(1101, c.part - 1, c.startLevel - 1);
    // Stores the starting level, so the restart check at the end finds it even where the upgrade
    // is refused.
    weapons().saveWeaponLevel();
    // Done last before the upgrade so that no other draw can come between the seed and the roll.
    // The limit 0.6 is the chance of part 3; parts with chance 1 succeed with either kind of seed.
    random_.Reseed(SeedDrawing(c.rollSucceeds, 0.6f));

    const auto result = c.quick ? weapons().QuickPartUpgrade(c.part) : weapons().WeaponPartUpgrade(c.part);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(profile().GoldMoney(), c.goldAfter);
    EXPECT_EQ(profile().Diamonds(), c.diamondsAfter);
    EXPECT_EQ(items().getItemNumById(kScrap), c.scrapAfter);
    EXPECT_EQ(Level(1101, c.part), c.levelAfter);
    // A failed roll counts as an upgrade just like a success, since it was paid for. Refusals
    // count nothing.
    EXPECT_EQ(UpgradesCounted(), c.counted);
    EXPECT_EQ(UpgradesToday(), c.counted);

    // What was decided is what was stored.
    Restart();
    weapons().weaponDataInitLocal();
    EXPECT_EQ(Level(1101, c.part), c.levelAfter);
}

// Gold price 100 × level, diamonds 10 × level.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartUpgradeOutcomeTest,
    ::testing::Values(
        OutcomeCase{"GoldSuccess", 1, 1000, 0, 0, 1, false, true, EN_PartUpgradeResult::e_Upgraded, 900, 0, 0, 2, 1},
        OutcomeCase{"DecimalChanceSucceeds", 3, 1000, 0, 0, 5, false, true, EN_PartUpgradeResult::e_Upgraded, 500, 0, 0, 6, 1},
        OutcomeCase{"FailedRollKeepsTheSpend", 3, 1000, 0, 0, 5, false, false, EN_PartUpgradeResult::e_FailedRoll, 500, 0, 0, 5, 1},
        OutcomeCase{"NoGold", 1, 99, 0, 0, 1, false, true, EN_PartUpgradeResult::e_NoGold, 99, 0, 0, 1, 0},
        OutcomeCase{"MaterialsShort", 2, 1000, 0, 2, 1, false, true, EN_PartUpgradeResult::e_NoMaterials, 1000, 0, 2, 1, 0},
        OutcomeCase{"MaterialsTaken", 2, 1000, 0, 4, 1, false, true, EN_PartUpgradeResult::e_Upgraded, 900, 0, 1, 2, 1},
        OutcomeCase{"GoldAtTop", 1, 10000, 0, 0, 40, false, true, EN_PartUpgradeResult::e_AtTop, 10000, 0, 0, 40, 0},
        OutcomeCase{"QuickSuccess", 2, 0, 100, 0, 3, true, false, EN_PartUpgradeResult::e_Upgraded, 0, 70, 0, 4, 1},
        OutcomeCase{"QuickNoDiamonds", 1, 0, 9, 0, 1, true, true, EN_PartUpgradeResult::e_NoDiamonds, 0, 9, 0, 1, 0},
        OutcomeCase{"QuickAtTop", 1, 0, 1000, 0, 40, true, true, EN_PartUpgradeResult::e_AtTop, 0, 1000, 0, 40, 0},
        // A quick price of -1 is "not offered"; paying it would hand out a diamond.
        OutcomeCase{"QuickNotOffered", 4, 0, 5, 0, 1, true, true, EN_PartUpgradeResult::e_NotOffered, 0, 5, 0, 1, 0},
        OutcomeCase{"NoSuchPart", 8, 1000, 1000, 0, 1, false, true, EN_PartUpgradeResult::e_NoPart, 1000, 1000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartUpgradeTest, TheEndOfThePartTableIsTheTop) {
    profile().MoneyChange(100000);
    profile().DiamondsChange(1000);
    weapons().weaponGotoIndex(1);  // 1102, rows up to level 3
    // Index 0 is part 1: level 1 plus 2 reaches the last row of the table, far below the usual 40.
    weapons().AddPartLevel(1102, 0, 2);
    ASSERT_EQ(Level(1102, 1), 3);
    EXPECT_TRUE(weapons().IsWeaponPartMax(1));
    EXPECT_EQ(weapons().WeaponPartUpgrade(1), EN_PartUpgradeResult::e_AtTop);
    EXPECT_EQ(weapons().QuickPartUpgrade(1), EN_PartUpgradeResult::e_AtTop);
    // The return value is the number of levels gained, so 0 means there was nothing to raise.
    EXPECT_EQ(weapons().OnceUpgradeMax(1), 0);
    EXPECT_EQ(Level(1102, 1), 3);
    EXPECT_FLOAT_EQ(weapons().GetPartCurAttachAttr(1102, 0, 1), PartStat(1, 3));  // bonus intact
    EXPECT_EQ(weapons().GetPartCanUpCount(1102, 1), 0);
    EXPECT_EQ(profile().GoldMoney(), 100000);
    EXPECT_EQ(UpgradesCounted(), 0);

    // The other parts go up to where the table ends.
    EXPECT_EQ(weapons().OnceUpgradeAllMax(), 6 * 2);
    EXPECT_TRUE(weapons().IsWeaponPartAllMax());
}

TEST_F(PartUpgradeTest, PurchasesToTheTopCountOneUpgradePerPart) {
    weapons().AddPartLevel(1101, 0, 9);  // barrel at 10
    // Makes the barrel the current part, so the check of m_curPartData below shows that the
    // purchase also refreshes the selected row.
    weapons().ChoosePart(EN_WEAPONPART::Barrel);
    // From 10 to 40 is 30 levels in one purchase, counted as a single upgrade.
    EXPECT_EQ(weapons().OnceUpgradeMax(1), 30);
    EXPECT_EQ(Level(1101, 1), 40);
    EXPECT_EQ(UpgradesCounted(), 1);
    EXPECT_EQ(weapons().m_curPartData.m_level, 40);

    // Six parts go from 1 to 40, 39 levels each, which is 234. The barrel adds nothing.
    EXPECT_EQ(weapons().OnceUpgradeAllMax(), 6 * 39);
    EXPECT_EQ(UpgradesCounted(), 1 + 6);  // the barrel was already at the top
    EXPECT_EQ(UpgradesToday(), 7);
    EXPECT_TRUE(weapons().IsWeaponPartAllMax());

    Restart();
    weapons().weaponDataInitLocal();
    for (int part = 1; part <= 7; ++part) EXPECT_EQ(Level(1101, part), 40) << part;
    // The levels came back from storage, so a repeated purchase finds no room.
    EXPECT_EQ(weapons().OnceUpgradeAllMax(), 0);
}

TEST_F(PartUpgradeTest, PartRowsCarryPricesAndMaterials) {
    // The id selects part and level together: 1101205 is weapon 1101, part 2, level 5. This reads
    // a row without raising the weapon's own part.
    weapons().ChosePartByWeapon(1101205);
    const ST_WEAPONPART& cur = weapons().m_curPartData;
    EXPECT_EQ(cur.m_id, 2);
    EXPECT_EQ(cur.m_level, 5);
    EXPECT_EQ(cur.m_attack, PartAttack(2, 5));
    EXPECT_FLOAT_EQ(cur.m_size, PartStat(2, 5));
    EXPECT_EQ(cur.m_needGold, 500);
    EXPECT_EQ(cur.m_needDiamond, 50);
    EXPECT_EQ(cur.m_requestMaters, (std::vector<ST_WEAPONREQUESTINFO>{{kScrap, 3}, {kSpring, 1}}));
    EXPECT_EQ(weapons().m_nextPartData.m_level, 6);
    EXPECT_TRUE(weapons().IsShowQuickUpgrade());

    // Part 4 at level 40. Its cost row c0 names no real item, so the material list is empty and
    // the check passes, while its diamond price of -1 hides the quick button.
    weapons().ChosePartByWeapon(1101440);
    EXPECT_TRUE(weapons().m_curPartData.m_requestMaters.empty());
    EXPECT_TRUE(weapons().CheckMater());
    EXPECT_FALSE(weapons().IsShowQuickUpgrade());
    EXPECT_EQ(weapons().m_nextPartData.m_level, 40);  // no row past the top
}

TEST_F(PartUpgradeTest, HintsNeedGoldMaterialsAndRoomToGrow) {
    EXPECT_FALSE(weapons().IsPartUp(1101, 1));  // no gold
    profile().MoneyChange(100);
    EXPECT_TRUE(weapons().IsPartUp(1101, 1));
    EXPECT_FALSE(weapons().IsPartUp(1101, 2));  // materials missing
    // Parts are numbered from 1, so 0 is no part and gives no hint.
    EXPECT_FALSE(weapons().IsPartUp(1101, 0));
    // One part that can be raised is enough for the weapon, and one such owned weapon is enough
    // for its category.
    EXPECT_TRUE(weapons().IsWeaponUp(1101));
    EXPECT_TRUE(weapons().IsWeaponTypeUp(0));
    EXPECT_FALSE(weapons().IsWeaponTypeUp(3));

    weapons().AddPartLevel(1101, 0, 39);
    EXPECT_FALSE(weapons().IsPartUp(1101, 1));  // at the top
    EXPECT_EQ(weapons().GetPartCanUpCount(1101, 1), 0);
    EXPECT_EQ(weapons().GetPartCanUpCount(1101, 3), 39);
    EXPECT_EQ(weapons().GetPartCanUpCount(1101, 9), 0);
    // Part 1 is full and the other six have 39 levels left each. This count ignores gold and
    // materials, unlike the hints.
    EXPECT_EQ(weapons().GetWeaponCanUpCount(1101), 6 * 39);

    // 1102 could be raised but is not owned: its category tab shows nothing for it.
    weapons().AddPartLevel(1101, 2, 39);
    weapons().AddPartLevel(1101, 3, 39);
    weapons().AddPartLevel(1101, 4, 39);
    weapons().AddPartLevel(1101, 5, 39);
    // Index 1 is left at level 1 on purpose: part 2 still has room but lacks its materials, so it
    // gives no hint. With the others full, weapon 1101 has nothing to show.
    weapons().AddPartLevel(1101, 6, 39);
    EXPECT_TRUE(weapons().IsPartUp(1102, 1));
    EXPECT_FALSE(weapons().IsWeaponTypeUp(0));
}

class PartCountTest : public WeaponTablesFixture {};

TEST_F(PartCountTest, AllWeaponsMeansTheEighteenPlayerWeapons) {
    std::vector<std::string> config;
    const auto ids = WeaponDataManager::PlayerWeaponIds();
    for (int id : ids) config.push_back(std::to_string(id) + ",1");
    // The enemy ids are in the weapon table too, so a count over the whole table would exceed the
    // eighteen player weapons.
    for (const char* enemy : {"11010", "12010", "13020"}) config.push_back(std::string(enemy) + ",1");
    WriteRows("wpnConfig", "wpn_ID,wpn_type", config);
    // Only levels 1 and 2 have rows, which separates the count of levels up to 40 from the length
    // of the table.
    WriteRows("wpn_parts", kPartHeader, PartRows(ids, 1, 2));
    weapons().weaponDataInitLocal();

    // Each part at level 1 counts 39 levels, up to 40, although its table stops at 2: 18 * 7 * 39
    // = 4914.
    EXPECT_EQ(weapons().GetAllWeaponUpCount(), 18 * 7 * 39);
    weapons().AddPartLevel(1306, 6, 1);  // grip of the last machine gun to level 2, the table's end
    // A part on its last row counts 0, so the total falls by the full 39 and not by the one level
    // gained: 4914 - 39 = 4875.
    EXPECT_EQ(weapons().GetAllWeaponUpCount(), 18 * 7 * 39 - 39);
}

}  // namespace
}  // namespace hl::test
