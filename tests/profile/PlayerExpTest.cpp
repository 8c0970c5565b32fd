// Experience and level-ups of the profile's hero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/EventName.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {
namespace {

class PlayerExpTest : public HeroTablesFixture {
protected:
    // The first-run hero: level 5 with 30 experience.
    PlayerDataManager& Start() {
        // The tables go to disk before StartGame, because a table is read once per process and
        // later rows would not be seen.
        WriteAllTables();
        return StartGame();
    }
    // The same start over a hero_up table of its own.
    PlayerDataManager& StartWithLevels(const std::vector<std::string>& heroUpRows) {
        // The hero_up rows follow WriteHeroTables, so they are the last ones written under that
        // name when StartGame reads the table.
        WriteHeroTables();
        WriteRows("hero_up", "hero_all_ID,hero_ID,hero_LV,hero_MaxEXP", heroUpRows);
        WriteEquipTables();
        WriteInitialInfo();
        WriteWeaponTables();
        return StartGame();
    }
};

// Level 5 asks for 100 experience and level 6 for 150. The fraction of the amount is dropped, so
// 30 + 250.7 counts as 280, and the 30 left after both steps is below the 200 of level 7.
TEST_F(PlayerExpTest, EnoughForTwoLevelsRaisesTwiceAndKeepsTheRemainder) {
    PlayerDataManager& p = Start();
    ASSERT_EQ(p.m_playerData.hero_cur_level, 5);
    ASSERT_EQ(p.m_playerData.hero_cur_EXP, 30);
    std::vector<int> levelsSeen;
    // The listener reads the level while the event is being sent, so an announcement made before
    // the level was updated would record 5 or 6.
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { levelsSeen.push_back(p.m_playerData.hero_cur_level); });

    EXPECT_TRUE(p.AddExp(250.7f));  // 280: level 6 with 180, then level 7 with 30

    EXPECT_EQ(p.m_playerData.hero_cur_level, 7);
    EXPECT_EQ(p.m_playerData.hero_cur_EXP, 30);
    EXPECT_EQ(p.m_playerData.hero_all_ID, 1007);
    EXPECT_FLOAT_EQ(p.m_playerData.hero_MaxEXP, 200);
    EXPECT_EQ(p.m_playerData.hero_cur_HP, 500 + 70);
    // Announced once, with the new level already in place.
    EXPECT_EQ(levelsSeen, std::vector<int>{7});
    // No save call is made here: AddExp itself has to put the new level and remainder in the
    // store.
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerLevel), 7);
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerCurExp), 30);
    EXPECT_EQ(prefs().GetInt(SaveKeys::AssistAim), 1);
}

TEST_F(PlayerExpTest, ExperienceBelowTheNeedStaysAtTheLevel) {
    PlayerDataManager& p = Start();
    // 30 + 69 is 99, one short of the 100 needed. False means that no level was gained, not that
    // the amount was refused: it is still added and stored.
    EXPECT_FALSE(p.AddExp(69));
    EXPECT_EQ(p.m_playerData.hero_cur_level, 5);
    EXPECT_EQ(p.m_playerData.hero_cur_EXP, 99);
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerCurExp), 99);
}

TEST_F(PlayerExpTest, AtTheLastLevelExperienceIsRefused) {
    WriteAllTables();
    // With FirstGame at 1 the start loads the stored hero below instead of the initial row, so
    // these keys must be set before StartGame.
    prefs().SetInt(SaveKeys::FirstGame, 1);
    prefs().SetInt(SaveKeys::PlayerRoleID, 1);
    prefs().SetInt(SaveKeys::PlayerLevel, 8);  // hero_MaxEXP -1
    prefs().SetInt(SaveKeys::PlayerCurExp, 40);
    PlayerDataManager& p = StartGame();
    int changes = 0;
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { ++changes; });

    // Unlike an amount that is merely too small, this one is not even added: the 40 stays and no
    // event is sent.
    EXPECT_FALSE(p.AddExp(500));
    EXPECT_EQ(p.m_playerData.hero_cur_level, 8);
    EXPECT_EQ(p.m_playerData.hero_cur_EXP, 40);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerExpTest, AmountsThatAreNotPositiveAreRefused) {
    PlayerDataManager& p = Start();
    int changes = 0;
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { ++changes; });
    // NaN compares false with every number, so a guard written as "amount <= 0" would let it
    // through.
    for (float amount : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(p.AddExp(amount));
    }
    EXPECT_EQ(p.m_playerData.hero_cur_EXP, 30);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerExpTest, LevelsStopWhereTheTableEnds) {
    // Level 7 has no row, and level 6 needs nothing: neither may loop or jump into the void.
    PlayerDataManager& p = StartWithLevels({"1005,1,5,100", "1006,1,6,150"});

    // One level is gained, so the result is true. The 9930 left would cover the 150 of level 6,
    // but without a row for level 7 it is kept whole and not cut down to the need.
    EXPECT_TRUE(p.AddExp(10000));
    EXPECT_EQ(p.m_playerData.hero_cur_level, 6);
    EXPECT_EQ(p.m_playerData.hero_cur_EXP, 10030 - 100);
}

TEST_F(PlayerExpTest, ALevelThatNeedsNoExperienceIsTheLast) {
    // A need of 0 would be met by any amount, so it has to end the climb even though a row for
    // level 6 exists.
    PlayerDataManager& p = StartWithLevels({"1005,1,5,0", "1006,1,6,10"});

    EXPECT_FALSE(p.AddExp(50));
    EXPECT_EQ(p.m_playerData.hero_cur_level, 5);
}

TEST_F(PlayerExpTest, AnotherLevelsStatisticsLeaveTheHeroAlone) {
    PlayerDataManager& p = Start();
    // The preview must not share storage with m_playerData, or the hero's own level and health
    // would read 7 and 570 at the end.
    const HeroData& preview = p.GetHeroDataByLevel(7);
    EXPECT_FLOAT_EQ(preview.hero_MaxEXP, 200);
    EXPECT_EQ(preview.hero_cur_HP, 570);
    EXPECT_EQ(preview.hero_Equip_HP, p.m_playerData.hero_Equip_HP);  // with the gear worn
    EXPECT_EQ(p.m_playerData.hero_cur_level, 5);
    EXPECT_EQ(p.m_playerData.hero_cur_HP, 550);
}

TEST_F(PlayerExpTest, LevelUpRaisesTheCarriedWeaponsCrit) {
    PlayerDataManager& p = Start();
    const float before = p.m_weaponData[0].Weapon_crit();
    // 30 + 100 is 130, which pays for level 6 and no more, so the crit difference comes from a
    // single level.
    p.AddExp(100);  // level 6: hero crit_add 0.06 instead of 0.05
    EXPECT_NEAR(p.m_weaponData[0].Weapon_crit() - before, 0.01f, 1e-5f);
}

}  // namespace
}  // namespace hl::test
