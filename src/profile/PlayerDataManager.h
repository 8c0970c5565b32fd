#pragma once
// The player's profile: the hero and the gear worn, the three carried weapons and battle-item
// slots, gold and diamonds (capped), the settings, the lifetime game record and the battle flags.
// Every change is written to the save store as it happens.
#include <array>
#include <cstdint>
#include <optional>

#include "data/GameDefine.h"
#include "platform/EventBus.h"
#include "profile/SaveRecords.h"
#include "weapons/HeroData.h"
#include "weapons/HeroWeaponData.h"

namespace hl {

// What a change of gold or diamonds came to.
enum class MoneyResult : std::int32_t {
    Ok = 0,         // applied in full
    Capped = 1,     // a gain clamped at MONEY_UP_LINE; the clamped balance is saved
    NotEnough = 2,  // a spend larger than the balance; nothing changed
    Refused = 3,    // nothing to change (a zero amount, or a negative price); nothing changed
};
// True when the whole change was applied: a spend was paid, a gain arrived in full.
constexpr bool Paid(MoneyResult r) { return r == MoneyResult::Ok; }

class PlayerDataManager {
public:
    static constexpr int kSlots = 3;
    static constexpr int kDefaultWeaponId = 1101001;
    static constexpr int kSmallScreenWidth = 1000;
    static constexpr int kSmallScreenSensitivity = 60;

    // Sent by BattleOver once the profile's battle flags are cleared, so the battle screen can
    // go back to normal bullets and hand an untouched special clip back to the item store.
    using BattleOverEvent = Event<"ProfileBattleOver", void()>;
    // Sent by SwitchEffect with the new "effects off" flag, for the sound manager to pause or
    // resume what is playing.
    using EffectSwitchEvent = Event<"ProfileEffectSwitch", void(bool)>;

    PlayerDataManager();
    static PlayerDataManager& GetInstance();

    // --- Start-up ---
    // The first-game check of the title: a new store gets the first-run profile, saved before
    // "Firstgame" is set so a quit in between cannot leave an empty profile; otherwise the saved
    // profile is loaded. True for a first run. Init and SavePlayerData follow, as after either.
    bool LoadOrCreate();
    void initDefaultData();
    void LoadPlayerData();
    void Init();
    void SavePlayerData();
    // The device's screen width in pixels, for the first-run touch sensitivity.
    void SetScreenWidth(int pixels) { m_screenWidth = pixels; }

    // --- Currencies (64-bit arithmetic, balances within 0 .. MONEY_UP_LINE) ---
    // Signed change: a gain is a positive delta, a spend a negative one. A spend never goes
    // below 0 (NotEnough); a gain past the cap clamps, saves, announces and reports Capped.
    MoneyResult MoneyChange(std::int64_t delta);
    MoneyResult DiamondsChange(std::int64_t delta);
    // A price: 0 costs nothing (Ok, no change), a negative price is Refused.
    MoneyResult TrySpendMoney(std::int64_t price);
    MoneyResult TrySpendDiamonds(std::int64_t price);
    bool MoneyEnough(std::int64_t amount) const { return m_GoldMoney >= amount; }
    bool DiamondsEnough(std::int64_t amount) const { return m_Diamonds >= amount; }
    int GoldMoney() const { return m_GoldMoney; }
    int Diamonds() const { return m_Diamonds; }

    // --- Hero ---
    // Adds experience (a positive amount; the whole part counts); true when the hero levelled
    // up. Refused at the last level.
    bool AddExp(float amount);
    float GetPlayerLevel() const { return static_cast<float>(m_playerData.hero_cur_level); }
    // The current hero at another level (for the level-up screen); one reused record.
    const HeroData& GetHeroDataByLevel(int level);
    // Raises gear slot 0-4 by `levels`, stores its all-id and saves the role record; false
    // (nothing changes) when the piece has no row at the new level.
    bool UpgradeEquip(int slot, int levels);
    int EquipLevel(int slot) const;

    // --- Carried weapons ---
    int GetFirstWeaponIDs() const { return P_weaponData[0].m_weaponID; }
    int GetSecondWeaponIDs() const { return P_weaponData[1].m_weaponID; }
    int GetThirdWeaponIDs() const { return P_weaponData[2].m_weaponID; }
    bool IsEquipedWeapon(int uniqueId) const;
    // Puts a weapon (unique id, -1 for none) into slot 0-2, reloads it, applies the hero's
    // bonuses and saves; false for another slot.
    bool ChangeWeaponInPackage(int slot, int uniqueId);
    // The same without saving (trying a weapon); the previous id, or -1 for another slot.
    int ChangeTempWeaponInPackage(int slot, int uniqueId);

    // --- Settings ---
    void SwitchMusic(bool closed);
    void SwitchEffect(bool closed);
    void IsPopBuyUI(bool set);
    bool SetIsAssistAim(bool on);
    // The settings board's: stored at once and applied (volumes 0-100 to the sound manager).
    void SetTouchSensitivity(int value);
    void SetVolumes(int music, int effect);
    // Aim assist as the player chose it, kept over the level's default on later starts.
    bool ChooseAssistAim(bool on);

    // --- Battle flags ---
    void GameBegin();
    void BattleOver();

    // Profile records as stored.
    P_RoleData P_playerData;
    std::array<P_WeaponData, kSlots> P_weaponData{};
    std::array<P_ItemData, kSlots> P_itemData{};
    P_PlayerInfo P_playerinfo;
    P_GameData P_gameData;

    HeroData m_playerData;
    std::array<HeroWeaponData, kSlots> m_weaponData{};

    E_GameState m_gameState = E_GameState::E_UI;
    bool m_IsGameOver = false;
    bool m_IsPlayerShoot = false;
    int m_battlebuffID = 0;
    float m_battlebuffValue = 0;
    int m_PlayerweaponID = kDefaultWeaponId;
    bool m_IsPopBuyUI = true;
    bool m_isAssistAnim = true;

private:
    MoneyResult change(int& balance, std::int64_t delta);
    void afterGoldChange();
    void afterDiamondsChange(std::int64_t spent);
    void savePlayerInfo();
    void loadWeaponSlot(int slot);
    void applyHeroToWeapons();
    void applyAudioFlags();
    void sanitizeRole();

    int m_GoldMoney = 0;
    int m_Diamonds = 0;
    std::optional<int> m_screenWidth;
    HeroData m_levelHeroData;
    Subscription m_onGameOver;
    Subscription m_onMusic;
    Subscription m_onEffect;
};

}  // namespace hl
