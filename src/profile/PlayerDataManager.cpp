/*
 * Holds the player's profile in two layers: the P_ records that SaveManager stores, and live hero,
 * weapon and balance members that the game works with. LoadOrCreate fills the records from the
 * save or from the initial_info table, and Init must follow it to build the live hero and weapons
 * and to start listening for battle and audio events. Later changes update both layers where both
 * hold the value, then save and tell listeners over the global bus. Gold and diamonds are the
 * exception: the live balance leads, and savePlayerInfo copies it into the record just before
 * writing.
 */
#include "profile/PlayerDataManager.h"

#include <algorithm>
#include <string>

#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "profile/GameReports.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/items/LuckBagManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl {
namespace {

constexpr std::int64_t kCap = GameDefine::MONEY_UP_LINE;

// Takes 64 bits so that a sum too large for an int is clamped before it is narrowed. The -1 of a
// missing table cell becomes 0.
int clampMoney(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, kCap)); }

// A cell of the first initial_info row; -1 when missing.
int firstInt(std::string_view column) {
    return data::initial_info::Instance().getInt(0, column).value_or(-1);
}
float firstFloat(std::string_view column) {
    return data::initial_info::Instance().getFloat(0, column).value_or(-1.0f);
}

void sendDataChange() { EventBus::Global().send<ev::PLAYERDATACHANGE>(); }

}  // namespace

PlayerDataManager::PlayerDataManager() {
    P_playerData.m_UniqueID = 1;
    P_playerData.m_equipID.fill(0);
    sanitizeRole();
    for (P_WeaponData& w : P_weaponData) w.m_weaponID = -1;  // empty slots
    // The same ids in the same slots as Init sets; the counts start at zero.
    const std::array<int, kSlots> items{GameDefine::IntGRENADE_ID, GameDefine::IntRPG_ID, GameDefine::IntCURE_ID};
    for (int i = 0; i < kSlots; ++i) P_itemData[i] = {items[i], 0};
}

PlayerDataManager& PlayerDataManager::GetInstance() { return ProcessSingleton<PlayerDataManager>::Instance(); }

// Keeps the role id positive, the level at least 1 and the experience at least 0. It runs after
// the record is filled from the table or the save, since either may hold values outside these
// ranges.
void PlayerDataManager::sanitizeRole() {
    if (P_playerData.m_roleID <= 0) P_playerData.m_roleID = HeroData::FirstHeroId();
    if (P_playerData.m_level < 1) P_playerData.m_level = std::max(1, HeroData::FirstHeroLevel());
    P_playerData.m_curExp = std::max(0, P_playerData.m_curExp);
}

// ---------------------------------------------------------------- start-up

bool PlayerDataManager::LoadOrCreate() {
    SaveManager& save = SaveManager::Instance();
    if (save.LoadFirstGame() != 0) {
        LoadPlayerData();
        return false;
    }
    initDefaultData();
    SavePlayerData();
    // The flag is stored last: if the start is cut short before this, the next one builds the
    // profile again instead of loading a partly written one.
    save.SaveFirstGame(1);
    return true;
}

void PlayerDataManager::initDefaultData() {
    if (data::initial_info::Instance().num() == 0) {
        LogSystem::Logger::Error("PlayerDataManager: initial_info has no row; the profile keeps its defaults");
        return;
    }
    const int heroAllId = static_cast<int>(firstFloat("hero_all_ID"));
    const auto& heroUp = data::hero_up::Instance();
    const float roleId = heroUp.getFloatById(heroAllId, "hero_ID");
    const float level = heroUp.getFloatById(heroAllId, "hero_LV");
    // -1 marks a missing cell, so the role and level set by the constructor stay.
    if (roleId != -1.0f) P_playerData.m_roleID = static_cast<int>(roleId);
    if (level != -1.0f) P_playerData.m_level = static_cast<int>(level);
    // A missing cell puts -1 here, which sanitizeRole raises to 0.
    P_playerData.m_curExp = firstInt("hero_EXP");
    sanitizeRole();

    m_Diamonds = clampMoney(firstInt("diamond_nub"));
    m_GoldMoney = clampMoney(firstInt("gold_nub"));
    // An unknown screen width counts as not small and takes the table's sensitivity.
    const bool smallScreen = m_screenWidth && *m_screenWidth <= kSmallScreenWidth;
    P_playerinfo.m_TouchSen = smallScreen ? kSmallScreenSensitivity : firstInt("sensitivity");
    // Only an explicit 0 closes the sound; a missing cell reads as -1 and leaves it on.
    P_playerinfo.m_IsMusicClose = firstInt("music") == 0;
    P_playerinfo.m_IsEffectclose = firstInt("sound_effect") == 0;
    m_IsPopBuyUI = P_playerinfo.m_IsPopBuyUI = true;
    applyAudioFlags();

    for (int i = 0; i < EquipIds::kSlotCount; ++i) {
        // Columns count from 1 and slots from 0, so slot 0 reads "equip_all_ID1".
        P_playerData.m_equipID[i] = firstInt("equip_all_ID" + std::to_string(i + 1));
    }
    std::array<int, kSlots> weaponIds{};
    std::array<int, kSlots> partLevels{};
    for (int k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        weaponIds[k] = firstInt("wpn_all_ID" + n);
        partLevels[k] = firstInt("wpn_lv" + n);
        P_weaponData[k].m_weaponID = weaponIds[k];
        // The last three digits of a weapon id are its level: 1003 gives level 3. An empty slot
        // gets 0.
        P_weaponData[k].m_level = weaponIds[k] > 0 ? weaponIds[k] % 1000 : 0;
        P_itemData[k] = {firstInt("item_ID" + n), std::max(0, firstInt("item_nub" + n))};
        // Battle buttons count from the item store: the starting items go there, or the new
        // player would see none of them.
        if (P_itemData[k].m_itemID > 0 && P_itemData[k].m_itemNum > 0)
            ItemManager::Instance().AddItem(P_itemData[k].m_itemID, P_itemData[k].m_itemNum);
    }
    P_gameData.m_level_no_s = firstInt("level_no");

    // Part levels of the starting weapons, then part levels and ownership are stored.
    WeaponDataManager::Instance().ApplyInitialPartLevels(weaponIds, partLevels);
    // Stored without marking it as the player's choice, so the rule for levels above 1 can still
    // turn it on.
    SetIsAssistAim(firstInt("aim_assist") == 1);
}

// Each record is replaced by its saved form, then brought into range where the rest of the code
// relies on it. The live hero and weapons are not touched here; Init builds them from these
// records.
void PlayerDataManager::LoadPlayerData() {
    SaveManager& save = SaveManager::Instance();
    P_playerData = save.LoadPlayerData();
    sanitizeRole();
    // Above level 1 aim assist comes on, unless the player chose in the settings.
    if (P_playerData.m_level > 1 && !save.GetAssistAimChosen()) {
        SetIsAssistAim(true);
    } else {
        // Set directly, since the value has just come from the save and needs no writing back.
        m_isAssistAnim = save.GetAssistAim();
    }
    // With nothing saved, weapons and items keep what the constructor put there: empty weapon
    // slots and zero item counts.
    if (auto weapons = save.LoadWeapondata()) P_weaponData = *weapons;
    if (auto items = save.LoadItemData()) P_itemData = *items;
    P_playerinfo = save.LoadPlayerInfo();
    // The store is outside our control: a balance outside the legal range is brought back in.
    m_GoldMoney = P_playerinfo.m_GoldMoney = clampMoney(P_playerinfo.m_GoldMoney);
    m_Diamonds = P_playerinfo.m_Diamonds = clampMoney(P_playerinfo.m_Diamonds);
    m_IsPopBuyUI = P_playerinfo.m_IsPopBuyUI;
    // Has to come after P_playerinfo is loaded, because the close flags are taken from it.
    applyAudioFlags();
    P_gameData = save.LoadGameData();
    LuckBagManager::setNumber(save.loadLuckBag());
}

void PlayerDataManager::Init() {
    // The hero is built before the weapon slots, because loadWeaponSlot passes it to each weapon's
    // PlayerAdd.
    m_playerData = HeroData(P_playerData.m_roleID, P_playerData.m_level, P_weaponData[0].m_weaponID, P_playerData.m_equipID);
    m_playerData.hero_cur_EXP = P_playerData.m_curExp;
    for (int k = 0; k < kSlots; ++k) loadWeaponSlot(k);
    // The three item slots have fixed ids whatever the save or table held; only the counts carry
    // over.
    P_itemData[0].m_itemID = GameDefine::IntGRENADE_ID;
    P_itemData[1].m_itemID = GameDefine::IntRPG_ID;
    P_itemData[2].m_itemID = GameDefine::IntCURE_ID;

    EventBus& bus = EventBus::Global();
    m_onGameOver = bus.listen<ev::GAMEOVER>([this] { BattleOver(); });
    m_onMusic = bus.listen<ev::MUSIC>([this](bool closed) { SwitchMusic(closed); });
    m_onEffect = bus.listen<ev::EFFECT>([this](bool closed) { SwitchEffect(closed); });
}

void PlayerDataManager::SavePlayerData() {
    SaveManager& save = SaveManager::Instance();
    save.SavePlayerData(P_playerData);
    save.SaveWeaponData(P_weaponData);
    save.SaveItemData(P_itemData);
    savePlayerInfo();
    save.SaveGameData(P_gameData);
}

// ---------------------------------------------------------------- currencies

MoneyResult PlayerDataManager::change(int& balance, std::int64_t delta) {
    // Refused keeps a change of nothing from causing a save and a round of events.
    if (delta == 0) return MoneyResult::Refused;
    if (delta < 0) {
        // Negating the balance rather than delta avoids overflow for the lowest 64-bit value. With
        // 50 held, -80 is NotEnough and leaves 50, while -50 succeeds and leaves 0.
        if (delta < -static_cast<std::int64_t>(balance)) return MoneyResult::NotEnough;
        balance = static_cast<int>(balance + delta);
        return MoneyResult::Ok;
    }
    // Compares with the room left instead of adding first, so a huge gain cannot overflow. With
    // room for 30, a gain of 100 fills the balance to the cap and drops the other 70.
    if (delta > kCap - balance) {
        balance = static_cast<int>(kCap);
        return MoneyResult::Capped;
    }
    balance = static_cast<int>(balance + delta);
    return MoneyResult::Ok;
}

MoneyResult PlayerDataManager::MoneyChange(std::int64_t delta) {
    const MoneyResult r = change(m_GoldMoney, delta);
    // The other results left the balance as it was, so there is nothing to save or announce.
    if (r == MoneyResult::Ok || r == MoneyResult::Capped) afterGoldChange();
    return r;
}

MoneyResult PlayerDataManager::DiamondsChange(std::int64_t delta) {
    const MoneyResult r = change(m_Diamonds, delta);
    // Only a spend passes a positive amount on; a gain passes 0 and is not reported to the
    // activities.
    if (r == MoneyResult::Ok || r == MoneyResult::Capped) afterDiamondsChange(delta < 0 ? -delta : 0);
    return r;
}

MoneyResult PlayerDataManager::TrySpendMoney(std::int64_t price) {
    // A negative price would turn into a gain when negated below.
    if (price < 0) return MoneyResult::Refused;
    // A free purchase is answered here because change() refuses a delta of 0; it saves nothing and
    // sends no event.
    return price == 0 ? MoneyResult::Ok : MoneyChange(-price);
}

MoneyResult PlayerDataManager::TrySpendDiamonds(std::int64_t price) {
    if (price < 0) return MoneyResult::Refused;
    return price == 0 ? MoneyResult::Ok : DiamondsChange(-price);
}

// Saves the whole profile, where a diamond change writes only the player info, and also has the
// weapon screens refresh.
void PlayerDataManager::afterGoldChange() {
    SavePlayerData();
    sendDataChange();
    EventBus::Global().send<ev::WEAPONUIREFRESH>();
}

// The live balances and pop-up flag overwrite the record's copies first, so setting one of these
// only in P_playerinfo is lost at the next save.
void PlayerDataManager::savePlayerInfo() {
    P_playerinfo.m_Diamonds = m_Diamonds;
    P_playerinfo.m_GoldMoney = m_GoldMoney;
    P_playerinfo.m_IsPopBuyUI = m_IsPopBuyUI;
    SaveManager::Instance().SavePlayerInfo(P_playerinfo);
}

void PlayerDataManager::afterDiamondsChange(std::int64_t spent) {
    savePlayerInfo();
    sendDataChange();
    // The activities count diamonds spent; a count that went down would undo progress.
    if (spent > 0) GameReports::StatisticsData(GameReports::kCostDiamond, static_cast<int>(spent));
}

// ---------------------------------------------------------------- hero

bool PlayerDataManager::AddExp(float amount) {
    // Written as a negation so that NaN is refused too; `amount <= 0` would let it through.
    if (!(amount > 0.0f) || m_playerData.IsMaxLevel()) return false;
    const bool levelled = m_playerData.HeroAddExp(amount);
    P_playerData.m_level = m_playerData.hero_cur_level;
    P_playerData.m_curExp = m_playerData.hero_cur_EXP;
    // The same rule as at loading: from level 2 on, aim assist comes on unless the player has made
    // a choice.
    if (P_playerData.m_level > 1 && !SaveManager::Instance().GetAssistAimChosen()) SetIsAssistAim(true);
    SaveManager::Instance().SavePlayerData(P_playerData);
    // Weapons take values from the hero, so a new level is applied to them before listeners are
    // told to read the data.
    if (levelled) applyHeroToWeapons();
    sendDataChange();
    return levelled;
}

// Builds a preview of the current hero at another level, with the weapon of slot 0 and the
// equipment now worn; the live hero stays as it is. The reference is to one shared member that the
// next call overwrites, so copy it to compare two levels.
const HeroData& PlayerDataManager::GetHeroDataByLevel(int level) {
    m_levelHeroData = HeroData(m_playerData.hero_ID, level, P_weaponData[0].m_weaponID, P_playerData.m_equipID);
    return m_levelHeroData;
}

bool PlayerDataManager::UpgradeEquip(int slot, int levels) {
    // The live hero decides whether the upgrade happens. The slot indexes the record only after it
    // was accepted, and a refusal changes neither record nor save.
    if (!m_playerData.UpgradeEquip(slot, levels)) return false;
    P_playerData.m_equipID[slot] = m_playerData.m_equipsData[slot].m_allId;
    SaveManager::Instance().SavePlayerData(P_playerData);
    applyHeroToWeapons();
    return true;
}

int PlayerDataManager::EquipLevel(int slot) const {
    return EquipIds::IsSlot(slot) ? EquipIds::LevelOf(P_playerData.m_equipID[slot]) : 0;
}

// ---------------------------------------------------------------- carried weapons

bool PlayerDataManager::IsEquipedWeapon(int uniqueId) const {
    // Compares whole ids, level digits included: the same weapon at another level does not count
    // as carried.
    return std::any_of(P_weaponData.begin(), P_weaponData.end(),
                       [uniqueId](const P_WeaponData& w) { return w.m_weaponID == uniqueId; });
}

bool PlayerDataManager::ChangeWeaponInPackage(int slot, int uniqueId) {
    if (slot < 0 || slot >= kSlots) return false;
    ChangeTempWeaponInPackage(slot, uniqueId);
    SavePlayerData();
    return true;
}

// Swaps the weapon in the record and the live slot without saving, and returns the old id so that
// a caller can put it back. -1 comes back for a bad slot and also for a slot that was empty. Any
// later SavePlayerData stores whatever id the slot holds then.
int PlayerDataManager::ChangeTempWeaponInPackage(int slot, int uniqueId) {
    if (slot < 0 || slot >= kSlots) return -1;
    const int previous = P_weaponData[slot].m_weaponID;
    P_weaponData[slot].m_weaponID = uniqueId;
    P_weaponData[slot].m_level = uniqueId > 0 ? uniqueId % 1000 : 0;
    loadWeaponSlot(slot);
    return previous;
}

void PlayerDataManager::loadWeaponSlot(int slot) {
    const int id = P_weaponData[slot].m_weaponID;
    // Every id that is not positive is loaded as "-1". The hero's bonus follows the load, since it
    // applies to the weapon just loaded.
    m_weaponData[slot].LoadDataById(id > 0 ? std::to_string(id) : "-1");
    m_weaponData[slot].PlayerAdd(m_playerData);
}

void PlayerDataManager::applyHeroToWeapons() {
    for (HeroWeaponData& w : m_weaponData) w.PlayerAdd(m_playerData);
}

// ---------------------------------------------------------------- settings

void PlayerDataManager::applyAudioFlags() {
    GlobalData::Instance().m_isCloseMusic = P_playerinfo.m_IsMusicClose;
    GlobalData::Instance().m_isCloseEffect = P_playerinfo.m_IsEffectclose;
    // Volumes are saved as percentages and used as fractions: 80 becomes 0.8. They are read back
    // from the save, so SetVolumes has to store them before calling this.
    GlobalData::Instance().m_musicVolume = static_cast<float>(SaveManager::Instance().GetMusicVolume()) / 100.0f;
    GlobalData::Instance().m_effectVolume = static_cast<float>(SaveManager::Instance().GetEffectVolume()) / 100.0f;
}

void PlayerDataManager::SwitchMusic(bool closed) {
    P_playerinfo.m_IsMusicClose = closed;
    // GlobalData is brought up to date before the event, so a listener that checks the flag there
    // agrees with the argument it got.
    applyAudioFlags();
    EventBus::Global().send<ev::MUSICSTOP>(closed);
    savePlayerInfo();
}

void PlayerDataManager::SwitchEffect(bool closed) {
    P_playerinfo.m_IsEffectclose = closed;
    applyAudioFlags();
    EventBus::Global().send<EffectSwitchEvent>(closed);
    savePlayerInfo();
}

void PlayerDataManager::IsPopBuyUI(bool set) {
    // Both copies are set, because savePlayerInfo writes the live one over the record's.
    m_IsPopBuyUI = P_playerinfo.m_IsPopBuyUI = set;
    savePlayerInfo();
}

void PlayerDataManager::SetTouchSensitivity(int value) {
    P_playerinfo.m_TouchSen = value;
    savePlayerInfo();
}

void PlayerDataManager::SetVolumes(int music, int effect) {
    SaveManager::Instance().SaveVolumes(music, effect);
    applyAudioFlags();
}

// The player's own choice: once marked, neither loading nor a level gain switches aim assist on by
// itself.
bool PlayerDataManager::ChooseAssistAim(bool on) {
    SaveManager::Instance().SaveAssistAimChosen();
    return SetIsAssistAim(on);
}

// Also used by the automatic rules, so it stores the value but leaves the mark of a player's
// choice alone.
bool PlayerDataManager::SetIsAssistAim(bool on) {
    m_isAssistAnim = on;
    SaveManager::Instance().SaveAssistAim(on);
    return on;
}

// ---------------------------------------------------------------- battle flags

void PlayerDataManager::GameBegin() {
    m_IsGameOver = false;
    m_gameState = E_GameState::E_GamePlay;
    m_IsPlayerShoot = false;
}

// Runs on GAMEOVER once Init has subscribed it. Shooting, the battle buff and the game state are
// settled before BattleOverEvent goes out, so its listeners already see a finished battle. The
// buff is cleared here and not in GameBegin.
void PlayerDataManager::BattleOver() {
    m_IsPlayerShoot = false;
    m_battlebuffID = 0;
    m_battlebuffValue = 0;
    m_IsGameOver = true;
    m_gameState = E_GameState::E_GameOver;
    EventBus::Global().send<BattleOverEvent>();
}

}  // namespace hl
