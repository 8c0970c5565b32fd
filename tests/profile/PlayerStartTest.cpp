// The profile's first run, a restart over the same store, settings, carried weapons and the
// battle flags.
#include <gtest/gtest.h>

#include <vector>

#include "data/EventName.h"
#include "data/GlobalData.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"
#include "profile/items/LuckBagManager.h"
#include "weapons/HeroTestTables.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {
namespace {

class PlayerStartTest : public HeroTablesFixture {};

TEST_F(PlayerStartTest, FirstRunTakesTheInitialInfoRowAndStoresIt) {
    WriteAllTables();
    // The store is empty, so this start takes its values from the initial row and then sets
    // FirstGame to 1, which makes the next start load the saved profile instead.
    PlayerDataManager& p = StartGame();

    EXPECT_EQ(prefs().GetInt(SaveKeys::FirstGame), 1);
    EXPECT_EQ(p.P_playerData.m_roleID, 1);
    EXPECT_EQ(p.P_playerData.m_level, 5);
    EXPECT_EQ(p.P_playerData.m_curExp, 30);
    // The extra parentheses keep the commas of the template arguments and the list from being read
    // as separate macro arguments.
    EXPECT_EQ(p.P_playerData.m_equipID, (std::array<int, 5>{201001, 202001, 203001, 204001, 205001}));
    EXPECT_EQ(p.GoldMoney(), 1000);
    EXPECT_EQ(p.Diamonds(), 50);
    EXPECT_EQ(p.P_playerinfo.m_TouchSen, 45);
    EXPECT_FALSE(p.P_playerinfo.m_IsMusicClose);
    EXPECT_TRUE(p.P_playerinfo.m_IsEffectclose);
    // The effect switch lives in two places, and the start has to copy the profile's value into
    // GlobalData.
    EXPECT_TRUE(GlobalData::Instance().m_isCloseEffect);
    EXPECT_TRUE(p.m_IsPopBuyUI);
    EXPECT_TRUE(p.m_isAssistAnim);
    EXPECT_EQ(p.GetFirstWeaponIDs(), 1101001);
    // -1 marks an empty weapon slot.
    EXPECT_EQ(p.GetSecondWeaponIDs(), -1);
    EXPECT_EQ(p.P_gameData.m_level_no_s, 3);
    // Item slots keep the ids; Init sets 401, 402, 403 in order.
    EXPECT_EQ(p.P_itemData[0], (P_ItemData{401, 2}));
    EXPECT_EQ(p.P_itemData[2], (P_ItemData{403, 4}));
    // The rifle's parts start at the slot's level 3; the empty slot ends the setup.
    EXPECT_EQ(WeaponDataManager::Instance().GetPartID(1101, 0), 1101103);
    // Weapon 1201 is not carried at the start, so its part stays at level 1 and the ID ends in 01,
    // not in 03 like the rifle's.
    EXPECT_EQ(WeaponDataManager::Instance().GetPartID(1201, 0), 1201101);
    // Everything a restart needs is in the store.
    EXPECT_EQ(prefs().GetInt(SaveKeys::GoldMoney), 1000);
    // Equipment keys count from 0, so index 4 is the fifth and last piece.
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerEquipID(4)), 205001);
    EXPECT_EQ(prefs().GetInt(SaveKeys::WeaponID(0)), 1101001);
}

TEST_F(PlayerStartTest, SmallScreenGetsSensitivity60) {
    WriteAllTables();
    // An argument of 960 gives 60, where the default start above gives 45.
    EXPECT_EQ(StartGame(960).P_playerinfo.m_TouchSen, 60);
}

TEST_F(PlayerStartTest, RestartLoadsWhatWasSaved) {
    WriteAllTables();
    PlayerDataManager& p = StartGame();
    // The amounts lead to the numbers checked after the restart: 1000 + 234 is 1234 gold, 50 - 20
    // is 30 diamonds, and 30 + 150 experience pays 100 for level 6 and leaves 80.
    p.MoneyChange(+234);
    p.DiamondsChange(-20);
    p.AddExp(150);
    ASSERT_TRUE(p.UpgradeEquip(2, 2));
    ASSERT_TRUE(p.ChangeWeaponInPackage(1, 1201001));
    p.SwitchMusic(true);
    p.IsPopBuyUI(false);
    // A field set directly reaches the store through the SavePlayerData call that follows.
    p.P_gameData.m_KillNum = 17;
    p.SavePlayerData();
    SaveManager::Instance().saveLuckBag(4);
    // These are copies, not references: Restart drops the manager, so p and everything reached
    // through it must not be used afterwards.
    const P_RoleData role = p.P_playerData;
    const auto weapons = p.P_weaponData;
    const float crit = p.m_playerData.hero_total_crit;
    const float slot1Crit = p.m_weaponData[1].Weapon_crit();

    Restart();
    // Clearing the flag by hand means that the true expected later can only come from the stored
    // setting.
    GlobalData::Instance().m_isCloseMusic = false;
    PlayerDataManager& q = StartGame();

    EXPECT_EQ(q.P_playerData, role);
    EXPECT_EQ(q.P_weaponData, weapons);
    EXPECT_EQ(q.GoldMoney(), 1234);
    EXPECT_EQ(q.Diamonds(), 30);
    EXPECT_EQ(q.m_playerData.hero_cur_level, 6);
    EXPECT_EQ(q.m_playerData.hero_cur_EXP, 80);
    EXPECT_EQ(q.EquipLevel(2), 3);
    // The crit totals depend on level and gear, so equal values show that both were restored
    // before the totals were worked out, for the hero and for the weapon in slot 1.
    EXPECT_FLOAT_EQ(q.m_playerData.hero_total_crit, crit);
    EXPECT_FLOAT_EQ(q.m_weaponData[1].Weapon_crit(), slot1Crit);
    EXPECT_TRUE(q.P_playerinfo.m_IsMusicClose);
    EXPECT_TRUE(GlobalData::Instance().m_isCloseMusic);
    EXPECT_FALSE(q.m_IsPopBuyUI);
    EXPECT_EQ(q.P_gameData.m_KillNum, 17);
    EXPECT_EQ(q.P_gameData.m_level_no_s, 3);
    EXPECT_EQ(LuckBagManager::getNumber(), 4);
}

TEST_F(PlayerStartTest, CarriedWeaponGetsTheHerosCritAndReload) {
    WriteAllTables();
    PlayerDataManager& p = StartGame();
    ASSERT_TRUE(p.ChangeWeaponInPackage(1, 1201001));
    // This is a reference into the slot, so the gear upgrade further down shows through it without
    // fetching the weapon again.
    HeroWeaponData& svd = p.m_weaponData[1];
    EXPECT_FLOAT_EQ(svd.HeroCritBonus(), p.m_playerData.hero_total_crit);
    EXPECT_FLOAT_EQ(svd.HeroReloadSpeedBonus(), p.m_playerData.hero_total_reload_speed);
    EXPECT_TRUE(p.IsEquipedWeapon(1201001));
    EXPECT_EQ(prefs().GetInt(SaveKeys::WeaponID(1)), 1201001);

    // A gear upgrade reaches the carried weapons at once.
    ASSERT_TRUE(p.UpgradeEquip(1, 1));
    EXPECT_FLOAT_EQ(svd.HeroReloadSpeedBonus(), p.m_playerData.hero_total_reload_speed);

    // There are three weapon slots, 0 to 2, so slot 3 is refused.
    EXPECT_FALSE(p.ChangeWeaponInPackage(3, 1101001));
    // The trial empties slot 1 with -1 and returns the ID it replaced, which lets the caller put
    // the weapon back.
    EXPECT_EQ(p.ChangeTempWeaponInPackage(1, -1), 1201001);
    EXPECT_EQ(prefs().GetInt(SaveKeys::WeaponID(1)), 1201001);  // a trial is not saved
}

TEST_F(PlayerStartTest, SettingsArriveThroughTheirEventsAndAreStored) {
    WriteAllTables();
    // The result is not needed, but the call is: the profile has to be running to hear the events
    // sent below.
    StartGame();
    std::vector<bool> musicStops, effectSwitches;
    auto s1 = EventBus::Global().listen<ev::MUSICSTOP>([&](bool f) { musicStops.push_back(f); });
    auto s2 = EventBus::Global().listen<PlayerDataManager::EffectSwitchEvent>([&](bool f) { effectSwitches.push_back(f); });

    // The first run leaves music open and effects closed, so both events are real changes. True
    // means closed, and the value is passed on without being inverted.
    EventBus::Global().send<ev::MUSIC>(true);
    EventBus::Global().send<ev::EFFECT>(false);

    EXPECT_EQ(musicStops, std::vector<bool>{true});
    EXPECT_EQ(effectSwitches, std::vector<bool>{false});
    EXPECT_TRUE(GlobalData::Instance().m_isCloseMusic);
    EXPECT_FALSE(GlobalData::Instance().m_isCloseEffect);
    EXPECT_EQ(prefs().GetInt(SaveKeys::IsMusicClose), 1);
    EXPECT_EQ(prefs().GetInt(SaveKeys::IsEffectClose), 0);
}

TEST_F(PlayerStartTest, GameOverEndsTheBattleFlags) {
    WriteAllTables();
    PlayerDataManager& p = StartGame();
    p.GameBegin();
    EXPECT_EQ(p.m_gameState, E_GameState::E_GamePlay);
    // The flags get values other than their resting ones, so the checks below can see that the
    // event cleared them.
    p.m_battlebuffID = 607;
    p.m_battlebuffValue = 0.3f;
    p.m_IsPlayerShoot = true;
    int battleOver = 0;
    auto sub = EventBus::Global().listen<PlayerDataManager::BattleOverEvent>([&] { ++battleOver; });

    // The end of the battle arrives over the event bus, not through a method call. The profile
    // clears its flags and then has to send BattleOverEvent exactly once.
    EventBus::Global().send<ev::GAMEOVER>();

    EXPECT_EQ(p.m_gameState, E_GameState::E_GameOver);
    EXPECT_TRUE(p.m_IsGameOver);
    EXPECT_FALSE(p.m_IsPlayerShoot);
    EXPECT_EQ(p.m_battlebuffID, 0);
    EXPECT_EQ(p.m_battlebuffValue, 0);
    EXPECT_EQ(battleOver, 1);
}

}  // namespace
}  // namespace hl::test
