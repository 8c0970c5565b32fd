/*
 * Checks the stored part levels and ownership of weapons. loadWeaponData lists the weapons of the
 * wpnConfig table with seven part ids each, and loadWeaponLock lists a fixed line of ids chosen by
 * name, such as 1201 to 1206 for "sniperGun". Both start from defaults and replace them with what
 * prefs holds, and the save methods write the same keys back. saveWeaponLock also reports whether
 * the saved line includes an unlocked five-star weapon, which it learns from the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

class SaveManagerWeaponTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // 11010 is an enemy weapon (five characters); 1203 is a five-star rifle.
        WriteTable("wpnConfig", "wpn_ID,wpn_name,highest_star",
                   {"1101,AK,3", "11010,enemy AK,3", "1102,M4,4", "1203,AWP,5", "1001,knife,1", "1102,dup,4"});
    }
    SaveManager& save() { return SaveManager::Instance(); }
};

TEST_F(SaveManagerWeaponTest, PartSlotsDefaultToLevelOneOfEachPart) {
    // A part id is the weapon id, then the slot counted from 1, then a two-digit level: 1001 with
    // slot 0 gives 1001, 1, 01, and 1101 with slot 6 gives 1101, 7, 01.
    EXPECT_EQ(SaveManager::DefaultPartId(1001, 0), 1001101);
    EXPECT_EQ(SaveManager::DefaultPartId(1101, 6), 1101701);

    const auto parts = save().loadWeaponData();
    ASSERT_EQ(parts.size(), 4u);  // short ids only, each once, in table order
    EXPECT_EQ(parts[0].m_weaponUniteID, 1101);
    EXPECT_EQ(parts[1].m_weaponUniteID, 1102);
    EXPECT_EQ(parts[2].m_weaponUniteID, 1203);
    EXPECT_EQ(parts[3].m_weaponUniteID, 1001);
    EXPECT_EQ(parts[2].m_level, (std::array<int, 7>{1203101, 1203201, 1203301, 1203401, 1203501, 1203601, 1203701}));
}

TEST_F(SaveManagerWeaponTest, PartLevelsSurviveARestart) {
    auto parts = save().loadWeaponData();
    parts[0].m_level[0] = 1101140;
    parts[2].m_level[6] = 1203705;
    save().saveWeaponLevel(parts);
    // The key is the weapon id, a 1 and the slot counted from 0, so slot 0 of 1101 is "110110" and
    // slot 6 of 1203 is "120316".
    EXPECT_EQ(prefs().GetInt("110110"), 1101140);
    EXPECT_EQ(prefs().GetInt("120316"), 1203705);
    EXPECT_EQ(SaveUtilty::LoadIntArray("weaponLevel"), std::vector<int>(18, 0));

    Restart();
    EXPECT_EQ(save().loadWeaponData(), parts);
}

TEST_F(SaveManagerWeaponTest, FreshOwnershipOwnsOnlyTheStartingRifle) {
    const auto rifles = save().loadWeaponLock("tujiGun", 6);
    ASSERT_EQ(rifles.size(), 6u);
    // The starting rifle is unlocked with obtain state 2; the other weapons start locked with 0.
    EXPECT_EQ(rifles[0], (WeaponLockEntry{1101, false, 2}));
    EXPECT_EQ(rifles[5], (WeaponLockEntry{1106, true, 0}));

    const auto snipers = save().loadWeaponLock("sniperGun", 6);
    EXPECT_EQ(snipers[0], (WeaponLockEntry{1201, true, 0}));
    EXPECT_EQ(save().loadWeaponLock("machineGun", 6)[5].m_id, 1306);
}

TEST_F(SaveManagerWeaponTest, OwnershipRoundTripsInIdOrderAndReportsFiveStars) {
    auto snipers = save().loadWeaponLock("sniperGun", 6);
    // Reversed, the line runs 1206, 1205, 1204, 1203, so index 3 is 1203. The save has to sort by
    // id again, as the stored text below shows.
    std::reverse(snipers.begin(), snipers.end());
    snipers[3].m_isLock = false;  // 1203
    snipers[3].m_obtainState = 1;
    EXPECT_TRUE(save().saveWeaponLock("sniperGun", snipers, 6));
    EXPECT_EQ(prefs().GetString("sniperGunId"), "1201|1202|1203|1204|1205|1206");
    EXPECT_EQ(prefs().GetString("sniperGunlock"), "True|True|False|True|True|True");
    EXPECT_EQ(prefs().GetInt("obtainState1203"), 1);

    Restart();
    const auto loaded = save().loadWeaponLock("sniperGun", 6);
    EXPECT_EQ(loaded[2], (WeaponLockEntry{1203, false, 1}));
    EXPECT_TRUE(loaded[0].m_isLock);

    // A locked five-star weapon is not owned.
    auto relocked = loaded;
    relocked[2].m_isLock = true;
    // The five-star 1203 is still in the list, but the result depends on its lock as well.
    EXPECT_FALSE(save().saveWeaponLock("sniperGun", relocked, 6));
}

TEST_F(SaveManagerWeaponTest, CorruptOwnershipArraysFallBackPerEntry) {
    // Four ids meet three lock flags. Entries 1 and 2 hold unusable ids, so they fall back to 1102
    // and 1103, locked, and their stored False flags are ignored.
    prefs().SetString("tujiGunId", "1101|0|1107|1104");  // a zero, an id outside the line
    prefs().SetString("tujiGunlock", "False|False|False");
    const auto rifles = save().loadWeaponLock("tujiGun", 6);
    ASSERT_EQ(rifles.size(), 6u);
    EXPECT_EQ(rifles[0], (WeaponLockEntry{1101, false, 2}));
    EXPECT_EQ(rifles[1], (WeaponLockEntry{1102, true, 0}));
    EXPECT_EQ(rifles[2], (WeaponLockEntry{1103, true, 0}));
    EXPECT_EQ(rifles[3], (WeaponLockEntry{1104, true, 0}));  // no lock flag stored for it
}

}  // namespace
}  // namespace hl::test
