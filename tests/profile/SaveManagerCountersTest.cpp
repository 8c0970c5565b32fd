/*
 * Checks how SaveManager keeps counters, flags, tutorial steps and whole profile records in the
 * preference store. Tests change a value through save() and look at the raw key through prefs(),
 * or write raw text and see what the manager makes of it. Key names and text forms are spelled
 * out, because a changed name or form would lose values already stored. Where a test calls
 * Restart(), the objects in memory are dropped, so what is loaded afterwards has to come from the
 * store file.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class SaveManagerCountersTest : public ProfileFixture {
protected:
    // The instance is looked up on each call. A reference kept across Restart() would point to a
    // manager that no longer exists.
    SaveManager& save() { return SaveManager::Instance(); }
};

TEST_F(SaveManagerCountersTest, BattleCountersAreDecimalTextThatOnlyGrows) {
    // The key does not exist yet, so the first save counts from 0 and writes "1".
    save().saveFailNum();
    save().saveFailNum();
    save().saveSuccessNum();
    EXPECT_EQ(prefs().GetString("gameFailNum"), "2");
    EXPECT_EQ(prefs().GetString("gameSuccessNum"), "1");
    EXPECT_EQ(save().loadFailNum(), 2);
    EXPECT_EQ(save().loadSuccessNum(), 1);
}

TEST_F(SaveManagerCountersTest, CorruptTextCountersReadAsZero) {
    // One stored text, the number it must load as, and the text left after one more failure is
    // counted.
    struct Case {
        std::string_view stored;
        int read;
        std::string_view afterSave;
    };
    // The number ends at the first separator, so "41|7" reads as 41, and the next save replaces
    // the whole text with "42". Text without a number counts as 0, so the next save writes "1".
    const Case cases[] = {
        {"abc", 0, "1"},
        {"", 0, "1"},
        {"41|7", 41, "42"},
        {"2147483647", INT_MAX, "2147483647"},  // saturates instead of wrapping
    };
    for (const auto& c : cases) {
        // The key is overwritten behind a living manager, so the counter has to be read from the
        // store each time and not from a copy in memory.
        prefs().SetString("gameFailNum", c.stored);
        EXPECT_EQ(save().loadFailNum(), c.read) << c.stored;
        save().saveFailNum();
        EXPECT_EQ(prefs().GetString("gameFailNum"), c.afterSave) << c.stored;
    }
    prefs().SetString("gameCommboNum", "x");
    EXPECT_EQ(save().loadCommboNum(), 0);
}

TEST_F(SaveManagerCountersTest, BestComboIsKeptOnlyWhenBeaten) {
    save().saveCommboNum(5);
    // 3 is below the stored 5 and leaves it alone, while the later 8 replaces it.
    save().saveCommboNum(3);
    EXPECT_EQ(prefs().GetString("gameCommboNum"), "5");
    save().saveCommboNum(8);
    EXPECT_EQ(save().loadCommboNum(), 8);
}

TEST_F(SaveManagerCountersTest, AddedAndSetCounters) {
    save().addWeaponUpNum(2);
    save().addWeaponUpNum(3);
    save().addEquipUpNum(1);
    EXPECT_EQ(prefs().GetInt("weaponUpNum"), 5);
    EXPECT_EQ(save().loadEquipUpNum(), 1);

    // The last argument chooses between adding and setting: 2 and 1 add up to 3, then 7 with false
    // replaces the 3 and does not make 10.
    save().SaveTodayFaileNum(2, true);
    save().SaveTodayFaileNum(1, true);
    EXPECT_EQ(prefs().GetInt("TodayBattleFaile"), 3);
    save().SaveTodayFaileNum(7, false);
    EXPECT_EQ(save().LoadTodayFaileNum(), 7);
    save().ResetTodayFialeNum();
    EXPECT_EQ(save().LoadTodayFaileNum(), 0);

    // The same flag works per gift. The ID is part of the key, so the counts of 43 and 12 do not
    // mix.
    save().SaveGiftPopCount(43, 1, true);
    save().SaveGiftPopCount(43, 1, true);
    save().SaveGiftPopCount(12, 5, false);
    EXPECT_EQ(prefs().GetInt("GiftPopID43"), 2);
    EXPECT_EQ(save().LoadGiftPopCount(12), 5);
    save().ResetGiftPopCount(12);
    EXPECT_EQ(save().LoadGiftPopCount(12), 0);
}

TEST_F(SaveManagerCountersTest, PurchaseCountsAndPackFlags) {
    // An ID without a stored count gives a usable record with its ID filled in and a count of 0.
    SGood good = save().LoadSGoodById(14);
    EXPECT_EQ(good.m_id, 14);
    EXPECT_EQ(good.m_count, 0);
    // The call updates the caller's record as well as the store, so the two agree without loading
    // again.
    save().RecodeBuyCount(good, 2);
    EXPECT_EQ(good.m_count, 2);
    EXPECT_EQ(prefs().GetInt("SGoodsCount14"), 2);
    EXPECT_EQ(save().LoadSGoodById(14).m_count, 2);

    EXPECT_FALSE(save().loadNewBiePresent());
    EXPECT_FALSE(save().loadVIPPresent());
    save().saveNewBiePresent();
    save().saveVIPPresent();
    // This flag is stored as the text "True", not as the number 1 used by the integer flags.
    EXPECT_EQ(prefs().GetString("isBuyNewbiePresent"), "True");
    EXPECT_TRUE(save().loadNewBiePresent());
    EXPECT_TRUE(save().loadVIPPresent());

    // Only the part before the first separator decides, so the order of the two words changes the
    // answer.
    prefs().SetString("isBuyVip", "true|False");
    EXPECT_TRUE(save().loadVIPPresent());
    prefs().SetString("isBuyVip", "False|True");
    EXPECT_FALSE(save().loadVIPPresent());
}

TEST_F(SaveManagerCountersTest, GiftCodesMatchWholeLinesOnly) {
    EXPECT_FALSE(save().IsHaveCdKeyInDB("ABC123"));
    EXPECT_TRUE(save().SaveCdKeyInDB("ABC123"));
    EXPECT_TRUE(save().SaveCdKeyInDB("XYZ"));
    // Codes are joined by line breaks, with none after the last one.
    EXPECT_EQ(prefs().GetString("CdKeyArray"), "ABC123\nXYZ");
    EXPECT_TRUE(save().IsHaveCdKeyInDB("ABC123"));
    EXPECT_TRUE(save().IsHaveCdKeyInDB("XYZ"));
    EXPECT_FALSE(save().IsHaveCdKeyInDB("abc123"));
    // "ABC" is the beginning of a stored code, so a plain text search would wrongly find it. The
    // comparison also respects case.
    EXPECT_FALSE(save().IsHaveCdKeyInDB("ABC"));
    EXPECT_FALSE(save().IsHaveCdKeyInDB(""));

    // A code that would split into two lines (or vanish) is refused, the list stays as it was.
    EXPECT_FALSE(save().SaveCdKeyInDB("A\nB"));
    EXPECT_FALSE(save().SaveCdKeyInDB(""));
    // Had the refused code been stored, "A" would now stand on a line of its own and match.
    EXPECT_FALSE(save().IsHaveCdKeyInDB("A"));
    EXPECT_EQ(prefs().GetString("CdKeyArray"), "ABC123\nXYZ");
}

TEST_F(SaveManagerCountersTest, TutorialStepsStartAtOneAndKeepTheOtherTrack) {
    // Both tracks share one text, with track 1 before the separator and track 2 after it.
    EXPECT_EQ(save().loadGuide(1), 1);
    EXPECT_EQ(prefs().GetString("guideData"), "1|1");  // written as soon as it was missing

    save().saveGuide(2, 7);
    EXPECT_EQ(prefs().GetString("guideData"), "1|7");
    // After the restart the manager holds no steps in memory. Saving track 1 without loading first
    // would put track 2 back to 1 and lose the 7.
    Restart();
    save().saveGuide(1, 4);  // loads before it changes one entry
    EXPECT_EQ(prefs().GetString("guideData"), "4|7");
    EXPECT_EQ(save().loadGuide(2), 7);

    // An empty text is treated like an absent key: both tracks go back to 1 and the text is
    // written again.
    prefs().SetString("guideData", "");
    EXPECT_EQ(save().loadGuide(2), 1);
    EXPECT_EQ(prefs().GetString("guideData"), "1|1");

    prefs().SetString("guideData", "9");  // too short: the missing track reads as its start
    EXPECT_EQ(save().loadGuide(1), 9);
    EXPECT_EQ(save().loadGuide(2), 1);
    // There is no track 3, and its 0 differs from the 1 of a known track that has not begun.
    EXPECT_EQ(save().loadGuide(3), 0);

    EXPECT_FALSE(save().IsGuidSpecial("guid_boss_1_1_1"));
    save().SetGuidSpecial("guid_boss_1_1_1");
    EXPECT_EQ(prefs().GetInt("SpecialGuid_guid_boss_1_1_1"), 1);
    EXPECT_TRUE(save().IsGuidSpecial("guid_boss_1_1_1"));
}

TEST_F(SaveManagerCountersTest, ProfileRecordsSurviveARestart) {
    P_RoleData role;
    role.m_UniqueID = 1;
    role.m_roleID = 3;
    role.m_level = 12;
    role.m_curExp = 450;
    role.m_equipID = {5001, 5102, 0, 5304, 5405};
    // The values are matched to the fields by position, so reordering the struct's fields would
    // change what this record means.
    P_PlayerInfo info{12345, 67, 80, true, false, true};
    P_GameData game{900, 250, 14, 3};
    std::array<P_WeaponData, 3> weapons{};
    weapons[0].m_weaponID = 1101005;
    weapons[0].m_level = 5;
    weapons[0].m_bulletNum = 30;  // not part of the saved record
    weapons[2].m_weaponID = -1;
    std::array<P_ItemData, 3> items{{{401, 2}, {402, 0}, {403, 9}}};

    // Before the first save the result is empty, not an array of zeros, so a caller can tell a new
    // store from a saved set of empty slots.
    EXPECT_FALSE(save().LoadWeapondata().has_value());
    EXPECT_FALSE(save().LoadItemData().has_value());
    save().SavePlayerData(role);
    save().SavePlayerInfo(info);
    save().SaveGameData(game);
    save().SaveWeaponData(weapons);
    save().SaveItemData(items);
    save().SaveAssistAim(true);
    save().saveLuckBag(4);
    save().SaveFirstGame();

    Restart();
    EXPECT_EQ(save().LoadPlayerData(), role);
    EXPECT_EQ(save().LoadPlayerInfo(), info);
    EXPECT_EQ(save().LoadGameData(), game);
    const auto loadedWeapons = save().LoadWeapondata();
    ASSERT_TRUE(loadedWeapons.has_value());
    // The weapons are compared field by field, because the bullet count of 30 comes back as 0 and
    // whole records would differ.
    EXPECT_EQ((*loadedWeapons)[0].m_weaponID, 1101005);
    EXPECT_EQ((*loadedWeapons)[0].m_level, 5);
    EXPECT_EQ((*loadedWeapons)[0].m_bulletNum, 0);
    EXPECT_EQ((*loadedWeapons)[2].m_weaponID, -1);
    // An optional equals a plain array only when it holds a value, so this also checks that the
    // items were found.
    EXPECT_EQ(save().LoadItemData(), items);
    EXPECT_TRUE(save().GetAssistAim());
    EXPECT_EQ(save().loadLuckBag(), 4);
    EXPECT_EQ(save().LoadFirstGame(), 1);

    // The index in the key counts from 0, so m_equipID3 is the fourth piece, 5304.
    EXPECT_EQ(prefs().GetInt("PlayerData_m_equipID3"), 5304);
    EXPECT_EQ(prefs().GetInt("PlayerInfo_m_IsMusicClose"), 1);
    EXPECT_EQ(prefs().GetInt("GameData_m_level_no_d"), 3);
    EXPECT_EQ(prefs().GetInt("ItemData_m_itemNum2"), 9);
}

#ifndef NDEBUG
// Built only when NDEBUG is not defined.
TEST_F(SaveManagerCountersTest, ClearAllDataErasesStoreAndMemory) {
    // The level calls need the mode table, and it has to be written before its first use because
    // it is read once per process.
    WriteTable("mode", "ID,ModeName,LevelCount,LockState", {"1,campaign,80,0"});
    save().saveLevelStatus(3, 2);
    save().saveGuide(1, 5);
    save().saveLuckBag(2);
    save().ClearAllData();
    EXPECT_FALSE(prefs().HasKey("LuckBagNumber"));
    // These reads would still give the old values if the manager kept its loaded levels: level 3
    // must fall back to 0, and level 1 must be open again.
    EXPECT_EQ(save().loadLevelStatusForLevel(3), 0);
    EXPECT_EQ(save().loadLevelStatusForLevel(1), 1);
    EXPECT_EQ(save().loadGuide(1), 1);
}
#endif

}  // namespace
}  // namespace hl::test
