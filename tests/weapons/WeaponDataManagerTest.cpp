/*
 * Drives the weapon manager through loading, unlocking, part levels, screen paging and equipping,
 * and checks the results in memory, in the stored preferences, in the player profile and through
 * counted events. Tables are written before each test body runs, but loading waits for Start(), so
 * a test can plant stored values first or load a second time after Restart(). Weapon ids group by
 * category: 11xx rifles, 12xx sniper rifles, 13xx machine guns. A part's config id is weapon ×
 * 1000 + part × 100 + level, so 1203701 is part 7 of 1203 at level 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponTablesFixture.h"
#include "data/EventName.h"
#include "platform/EventBus.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

class WeaponDataManagerTest : public WeaponTablesFixture {
protected:
    void SetUp() override {
        WeaponTablesFixture::SetUp();
        WriteWeaponConfig();
        // Part rows exist only for 1101 and 1102 at levels 1 to 3. Ids and levels outside that can
        // still be tracked, but their stats have no row to come from.
        WriteRows("wpn_parts", kPartHeader, PartRows({1101, 1102}, 1, 3));
    }
    // Kept out of SetUp() because loading reads the preferences: values planted after it would not
    // be seen by the repair test.
    void Start() { weapons().weaponDataInitLocal(); }
    static std::vector<int> Range(int first, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) v.push_back(first + i);
        return v;
    }
};

TEST_F(WeaponDataManagerTest, FreshInstallOwnsTheStartingRifleAtLevelOneAndStoresIt) {
    Start();
    EXPECT_FALSE(weapons().IsNoHaveGunById(1101));
    // The state is 0 while a weapon is not owned, 1 once unlocked but not yet shown, and 2 once
    // seen. The starting rifle skips the middle step, so it never counts as new.
    EXPECT_EQ(weapons().FindWeapon(1101)->m_obtainState, 2);
    for (int id : WeaponDataManager::PlayerWeaponIds()) {
        if (id == 1101) continue;
        EXPECT_TRUE(weapons().IsNoHaveGunById(id)) << id;
        EXPECT_EQ(weapons().FindWeapon(id)->m_obtainState, 0) << id;
    }
    EXPECT_EQ(weapons().getWeaponHaveNum(), 1);
    EXPECT_EQ(weapons().m_curUiWeapon, weapons().FindWeapon(1101));
    // Only the short wpnConfig ids get part slots; the enemy weapon does not.
    ASSERT_EQ(weapons().m_parts.size(), 6u);
    EXPECT_EQ(weapons().GetPartConfigID(1101, 1), 1101101);
    EXPECT_EQ(weapons().GetPartConfigID(1203, 7), 1203701);
    EXPECT_EQ(weapons().GetPartConfigID(11010, 1), 0);

    // Defaults were written at once.
    EXPECT_EQ(prefs().GetInt("110116", 0), 1101701);
    // Six rifles are stored although the config table has rows for only three of them. The lock
    // flags below run parallel to these ids, and False means owned.
    EXPECT_EQ(SaveUtilty::LoadIntArray("tujiGunId"), Range(1101, 6));
    EXPECT_EQ(prefs().GetString("tujiGunlock"), "False|True|True|True|True|True");
}

TEST_F(WeaponDataManagerTest, OwnershipAndPartLevelsSurviveARestart) {
    Start();
    weapons().weaponUnLock(1102);
    // The part index here counts from 0 while GetPartConfigID counts from 1: index 4 raised by 2
    // is part 5 going from level 1 to 3, read back as 1102503. Part 4 must stay at level 1.
    weapons().AddPartLevel(1102, 4, 2);
    weapons().saveWeaponLevel();

    Restart();
    Start();
    EXPECT_FALSE(weapons().IsNoHaveGunById(1102));
    EXPECT_EQ(weapons().FindWeapon(1102)->m_obtainState, 1);
    EXPECT_EQ(weapons().GetPartConfigID(1102, 5), 1102503);
    EXPECT_EQ(weapons().GetPartConfigID(1102, 4), 1102401);
    EXPECT_EQ(weapons().getWeaponHaveNum(), 2);
    // 1102 has highest_star 4 in the table. 1201 has 4 as well but is still locked, so it must not
    // count.
    EXPECT_TRUE(weapons().IsHaveFourStarTJGun());
    EXPECT_FALSE(weapons().IsHaveFourStarJJGun());
}

TEST_F(WeaponDataManagerTest, IdsOutsideTheListsAreIgnored) {
    Start();
    // 1107 and 1100 lie just outside the rifle ids, 1400 is in no category, and 11010 has a config
    // row but is not a player weapon.
    for (int id : {1107, 1100, 1400, 11010, 0, -1}) {
        weapons().weaponUnLock(id);
        EXPECT_TRUE(weapons().IsNoHaveGunById(id)) << id;
        EXPECT_EQ(weapons().FindWeapon(id), nullptr) << id;
    }
    EXPECT_EQ(weapons().m_dicWeaponTuji.size(), 6u);
    EXPECT_EQ(weapons().getWeaponHaveNum(), 1);

    // A screen index past the category shows its last weapon, never a seventh.
    weapons().weaponGotoIndex(6);
    EXPECT_EQ(weapons().getWeaponId(), 1106);
    // Saving now shows that neither the refused ids nor the index past the end reached the stored
    // list.
    weapons().saveWeaponData();
    EXPECT_EQ(SaveUtilty::LoadIntArray("tujiGunId"), Range(1101, 6));
}

TEST_F(WeaponDataManagerTest, DamagedStoredValuesAreRepairedOnLoad) {
    prefs().SetInt("110110", 1203140);        // another weapon's part
    prefs().SetInt("110111", 1101255);        // level 55 of the magazine
    prefs().SetInt("110112", 0);              // nothing
    prefs().SetString("tujiGunId", "1101|1101|1103|1104|1105|1106");  // 1102 lost
    prefs().SetString("tujiGunlock", "False|False|True|True|True|True");
    Start();

    // 1203140 carries the wrong weapon prefix, so the part falls back to level 1. 1101255 belongs
    // to the right weapon and part, so only its level is cut, from 55 to the top level 40. The 0
    // also becomes level 1.
    EXPECT_EQ(weapons().GetPartConfigID(1101, 1), 1101101);
    EXPECT_EQ(weapons().GetPartConfigID(1101, 2), 1101240);
    EXPECT_EQ(weapons().GetPartConfigID(1101, 3), 1101301);
    ASSERT_NE(weapons().FindWeapon(1102), nullptr);
    // The second flag was False, but it stood beside the duplicate 1101. The restored 1102 must
    // come back locked rather than inherit that flag.
    EXPECT_TRUE(weapons().FindWeapon(1102)->m_isLock);
    EXPECT_EQ(SaveUtilty::LoadIntArray("tujiGunId"), Range(1101, 6));
}

TEST_F(WeaponDataManagerTest, PartLevelsStopAtTheTopAndNeverFall) {
    Start();
    // 1 + 100 stops at 40, even though the test table has no row for that level.
    weapons().AddPartLevel(1101, 0, 100);
    EXPECT_EQ(weapons().GetPartConfigID(1101, 1), 1101140);
    weapons().AddPartLevel(1101, 1, -2);  // a missing starting level reads as -1
    EXPECT_EQ(weapons().GetPartConfigID(1101, 2), 1101201);
    weapons().AddPartLevel(1101, 7, 1);  // no eighth part
    EXPECT_EQ(weapons().GetPartID(1101, 7), 0);

    // First-run levels: up to the first empty slot.
    weapons().ApplyInitialPartLevels({1102001, -1, 1301001}, {3, 5, 9});
    // Level 3 is applied to 1102, then the -1 ends the pass. The 9 is therefore never used and
    // 1301 keeps level 1.
    EXPECT_EQ(weapons().GetPartConfigID(1102, 7), 1102703);
    EXPECT_EQ(weapons().GetPartConfigID(1301, 1), 1301101);
    EXPECT_EQ(prefs().GetInt("110216", 0), 1102703);
}

TEST_F(WeaponDataManagerTest, PartStatQueries) {
    Start();
    weapons().AddPartLevel(1101, 0, 2);  // barrel at 3
    EXPECT_FLOAT_EQ(weapons().GetPartCurAttachAttr(1101, 0, 1), PartStat(1, 3));
    EXPECT_FLOAT_EQ(weapons().GetPartAttachByLevel(1101, 6, 2), PartStat(6, 2));
    // An argument out of range answers -1, which keeps it apart from the 0 of a valid request
    // whose row is absent.
    EXPECT_EQ(weapons().GetPartCurAttachAttr(1101, 0, 8), -1.0f);
    EXPECT_EQ(weapons().GetPartAttachByLevel(1101, 0, 1), -1.0f);
    // Level 55 reads the level-40 row, which this table lacks: it adds nothing.
    EXPECT_EQ(weapons().GetPartAttachByLevel(1101, 1, 55), 0.0f);
    int attackAt2 = 0;
    for (int part = 1; part <= 7; ++part) attackAt2 += PartAttack(part, 2);
    // At level 2 the seven parts give 10 × 28 + 14 = 294. With the barrel at 3 and the rest at 1
    // the current attack is 280 + 3 + 6 = 289. The maximum is 0 because the table has no rows for
    // the top level.
    EXPECT_EQ(weapons().GetWeaponAttackByLevel(1101, 2), attackAt2);
    EXPECT_EQ(weapons().GetWeaponCurAttack(1101), attackAt2 - 7 + 2 - 1 + 1);  // level 1 except the barrel
    EXPECT_EQ(weapons().GetWeaponMaxAttack(1101), 0);
}

TEST_F(WeaponDataManagerTest, ScreenPagingAndTheNewMarker) {
    Start();
    weapons().weaponUnLock(1103);
    // Categories count from 0 here, so 7 is out of range and simply has nothing new.
    EXPECT_TRUE(weapons().IsHaveNewWeaponByType(0));
    EXPECT_FALSE(weapons().IsHaveNewWeaponByType(1));
    EXPECT_FALSE(weapons().IsHaveNewWeaponByType(7));

    int typeChanges = 0;
    auto sub = EventBus::Global().listen<ev::WEAPONTYPECHANGE>([&] { ++typeChanges; });
    weapons().weponChangeType(2);
    EXPECT_EQ(weapons().getWeaponId(), 1301);
    EXPECT_EQ(weapons().getCurrentWeaponWithLevelId(), 1301001);
    EXPECT_EQ(typeChanges, 1);
    weapons().weponChangeType(5);  // no such category: nothing changes
    EXPECT_EQ(weapons().getWeaponId(), 1301);
    EXPECT_EQ(typeChanges, 1);

    weapons().weponChangeType(0);
    // Changing category starts at its first weapon, so a step of 2 leads from 1101 to 1103.
    // Showing an owned weapon clears the marker and stores state 2 without a separate save call.
    weapons().weponChange(2);  // onto 1103: seen now
    EXPECT_EQ(weapons().getWeaponId(), 1103);
    EXPECT_FALSE(weapons().weaponIsLocked());
    EXPECT_FALSE(weapons().IsHaveNewWeaponByType(0));
    EXPECT_EQ(prefs().GetInt("obtainState1103"), 2);

    // Steps are held at the ends of the category. With m_showAllWeapon set, a step past the end
    // moves to the neighbouring category instead, and by one category only, however large the
    // step.
    weapons().weponChange(-9);
    EXPECT_EQ(weapons().getWeaponId(), 1101);
    weapons().m_showAllWeapon = true;
    weapons().weponChange(9);  // past the rifles with every weapon shown: into the sniper rifles
    EXPECT_EQ(weapons().m_currentWeaponType, 1);
    EXPECT_TRUE(weapons().weaponIsLocked());
    weapons().weponChange(-9);
    EXPECT_EQ(weapons().m_currentWeaponType, 0);
}

TEST_F(WeaponDataManagerTest, AFirstSniperOrMachineGunFillsItsEmptySlot) {
    Start();
    auto& profile = PlayerDataManager::GetInstance();
    std::vector<int> guide;
    int equipChanges = 0;
    auto onGuide = EventBus::Global().listen<ev::GUIDE_START>([&](int step) { guide.push_back(step); });
    auto onEquip = EventBus::Global().listen<ev::WEAPONEQUIPCHANGE>([&] { ++equipChanges; });

    // Unlocking alone fills the empty slot: the profile takes the level-1 id 1201001 and loads the
    // weapon record at index 1.
    weapons().weaponUnLock(1201);
    EXPECT_EQ(profile.GetSecondWeaponIDs(), 1201001);
    EXPECT_EQ(profile.m_weaponData[1].wpn_ID, 1201);
    EXPECT_EQ(guide, std::vector<int>{19});
    EXPECT_EQ(equipChanges, 1);

    // The slot is taken now: the next sniper rifle is only unlocked.
    weapons().weaponUnLock(1203);
    EXPECT_EQ(profile.GetSecondWeaponIDs(), 1201001);
    EXPECT_FALSE(weapons().IsNoHaveGunById(1203));
    EXPECT_EQ(guide.size(), 1u);

    weapons().weaponUnLock(1301);
    EXPECT_EQ(profile.GetThirdWeaponIDs(), 1301001);
    EXPECT_EQ(guide.size(), 1u);  // no tutorial step for machine guns
    EXPECT_EQ(equipChanges, 2);
    // The flags cover 1201 to 1206 in order. Both unlocked sniper rifles are already stored,
    // though only the first was equipped.
    EXPECT_EQ(SaveUtilty::LoadBoolArray("sniperGunlock"),
              (std::vector<bool>{false, true, false, true, true, true}));
}

TEST_F(WeaponDataManagerTest, EquipPutsAnOwnedShownWeaponIntoItsCategorySlot) {
    Start();
    auto& profile = PlayerDataManager::GetInstance();
    int refreshes = 0;
    auto onRefresh = EventBus::Global().listen<ev::WEAPONUIREFRESH>([&] { ++refreshes; });

    weapons().weaponGotoIndex(1);  // 1102, locked
    // Restarts the count after paging, so the single refresh expected below covers the refused
    // equip, the unlock and the successful equip together.
    refreshes = 0;
    EXPECT_FALSE(weapons().weponEquip());
    EXPECT_NE(profile.GetFirstWeaponIDs(), 1102001);

    weapons().weaponUnLock(1102);
    EXPECT_TRUE(weapons().weponEquip());
    EXPECT_EQ(profile.GetFirstWeaponIDs(), 1102001);
    EXPECT_EQ(profile.m_weaponData[0].wpn_ID, 1102);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(weapons().weponEquip());  // already carried
}

TEST_F(WeaponDataManagerTest, SavingWithAnOwnedFiveStarWeaponSetsTheFlag) {
    Start();
    EXPECT_FALSE(weapons().IsHaveFiveStarGun());
    // Changes the lock directly, so the flag can only come from the save that follows. 1203 is the
    // table's one weapon with highest_star 5.
    weapons().FindWeapon(1203)->m_isLock = false;
    weapons().saveWeaponData();
    EXPECT_TRUE(weapons().IsHaveFiveStarGun());
    weapons().FindWeapon(1203)->m_isLock = true;
    weapons().saveWeaponData();
    EXPECT_TRUE(weapons().IsHaveFiveStarGun());  // kept until the next start
}

}  // namespace
}  // namespace hl::test
