// The hero's statistics: base, level and gear combined into the totals.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "weapons/HeroData.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {
namespace {

class HeroDataTest : public HeroTablesFixture {
protected:
    // One full set at level 1, in slot order. An id is the piece times 1000 plus the level, so
    // 201001 is piece 201 at level 1.
    static constexpr HeroData::EquipIdArray kLevel1Gear{201001, 202001, 203001, 204001, 205001};
};

TEST_F(HeroDataTest, HeroOneAtLevelFiveCombinesBaseLevelAndGear) {
    WriteHeroTables();
    WriteEquipTables();
    HeroData hero(1, 5, 1101001, kLevel1Gear);

    EXPECT_EQ(hero.hero_all_ID, 1005);
    EXPECT_FLOAT_EQ(hero.hero_MaxEXP, 100);
    EXPECT_FLOAT_EQ(hero.hero_Energy_max, 55);
    // Base 500 plus 10 * 5 from the level row. Gear is kept out of this value and enters only the
    // total below, 550 + 65.
    EXPECT_EQ(hero.hero_cur_HP, 550);
    // Gear: level HP 10 each plus base HP 1..5.
    EXPECT_FLOAT_EQ(hero.hero_Equip_HP, 65);
    EXPECT_EQ(hero.hero_total_HP, 615);
    EXPECT_EQ(hero.GetHeroMaxHP(), 615);
    EXPECT_EQ(hero.hero_total_MaxHP, 615);
    // In order: the hero's base, the level 5 row, five gear rows at level 1, and the gear base
    // values 0.001 to 0.005, which sum to 0.015.
    EXPECT_NEAR(hero.hero_total_crit, 0.05f + 0.05f + 5 * 0.01f + 0.015f, 1e-6f);
    // Reload, cooling and item power come from the gear alone.
    EXPECT_NEAR(hero.hero_total_reload_speed, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(hero.hero_total_item_cool, 0);
    // The power rating is summed but enters no total.
    EXPECT_FLOAT_EQ(hero.hero_Equip_combat_add, 5 * (5 + 1));
    EXPECT_FLOAT_EQ(hero.hero_cur_def_head, 2);
    EXPECT_FLOAT_EQ(hero.hero_cur_def_limbs, 0.5f);
}

TEST_F(HeroDataTest, MissingAndNegativeCellsCountAsNothing) {
    WriteTable("hero", "hero_ID,hero_model,hero_name,hero_HP,hero_def,hero_crit,hero_speed,hero_wpn",
               {"1,soldier,Hero,500,2,0.05,1,0.1"});
    // Both bonuses are negative and must be dropped rather than subtracted from the base.
    WriteTable("hero_up", "hero_all_ID,hero_ID,hero_LV,hero_MaxEXP,hero_HP_add,hero_crit_add",
               {"1001,1,1,100,-20,-0.5"});
    WriteTable("defense", "ID,def_head,def_body,def_limbs", {"1,-3,1,"});
    // Piece 201 has base bonuses but no level row at all; 202 has a level row but no crit cell.
    WriteTable("equip", "equip_ID,equip_type,equip_combat,hero_HP_add,hero_crit_add",
               {"201,201,-1,7,0.01", "202,202,3,-1,-1"});
    WriteTable("equip_up", "equip_all_ID,equip_ID,equip_LV,equip_combat_add,hero_HP_add",
               {"202001,202,1,2,5"});
    // A gear id of 0 is an empty slot and adds nothing.
    HeroData hero(1, 1, 1101001, {201001, 202001, 0, 0, 0});

    EXPECT_EQ(hero.hero_HP_add, 0);
    EXPECT_FLOAT_EQ(hero.hero_crit_add, 0);
    EXPECT_FLOAT_EQ(hero.hero_cur_def_head, 0);
    // Piece 201 gives its base 7 without a level row. Piece 202 loses its base of -1 but keeps the
    // 5 of its level row, so each cell is judged alone, not the sum of a piece.
    EXPECT_FLOAT_EQ(hero.hero_Equip_HP, 7 + 5);
    EXPECT_FLOAT_EQ(hero.hero_Equip_crit, 0.01f);
    EXPECT_FLOAT_EQ(hero.hero_Equip_combat_add, 0 + (3 + 2));
    // 500 + 0 + 12: the level's -20 does not reach the total either.
    EXPECT_EQ(hero.hero_total_HP, 512);
}

TEST_F(HeroDataTest, NegativeExperienceIsRefusedWithAWarning) {
    WriteHeroTables();
    WriteEquipTables();
    HeroData hero(1, 5, 1101001, kLevel1Gear);
    // The capture must exist before the call whose warning it is to catch.
    LogSystem::ScopedLogCapture log;
    EXPECT_FALSE(hero.HeroAddExp(-1));
    EXPECT_TRUE(log.contains("Max level !"));
    EXPECT_EQ(hero.hero_cur_EXP, 0);
}

TEST_F(HeroDataTest, GearUpgradeWithoutTheNextRowKeepsThePiece) {
    WriteHeroTables();
    // Level 3 is left out, so a step of one from level 2 has no row to land on while a step of two
    // does.
    WriteEquipTables({EquipUpRow(201, 1), EquipUpRow(201, 2), EquipUpRow(201, 4)});
    HeroData hero(1, 5, 1101001, {201002, 0, 0, 0, 0});
    const float hp = hero.hero_Equip_HP;

    EXPECT_FALSE(hero.UpgradeEquip(0, 1));  // no level 3 row
    EXPECT_FLOAT_EQ(hero.hero_Equip_HP, hp);
    EXPECT_EQ(hero.m_equipsData[0].m_allId, 201002);
    // Slots run from 0 to 4, so 5 is refused, and so is a raise by zero levels below.
    EXPECT_FALSE(hero.UpgradeEquip(5, 1));
    EXPECT_FALSE(hero.UpgradeEquip(0, 0));

    // Only the target row has to exist: 2 + 2 reaches level 4 and the gap at 3 does not matter.
    // The gear HP is then rebuilt as base 1 plus 10 * 4, with nothing left over from level 2.
    EXPECT_TRUE(hero.UpgradeEquip(0, 2));
    EXPECT_EQ(hero.m_equipsData[0].m_allId, 201004);
    EXPECT_FLOAT_EQ(hero.hero_Equip_HP, 1 + 40);
}

}  // namespace
}  // namespace hl::test
