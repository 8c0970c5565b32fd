/*
 * Spells the key of each value kept in the preference store: fixed keys are string_view constants,
 * and keys that vary by slot, level, id or category are built by small functions returning a new
 * string. SaveManager passes them to the store for both reading and writing, so one definition
 * serves both directions. The stored text is what finds a player's existing value, so changing a
 * spelling, a capital letter or an underscore leaves that value behind under the old key. The
 * numbers go in as plain decimals, so callers must agree on whether they count from 0 or 1.
 */
#pragma once
// The preference-store keys owned by the save store. Patterned keys are built by the functions
// below so every reader and writer spells them the same way.
#include <string>
#include <string_view>

namespace hl::SaveKeys {

// Adds no separator and no zero padding; a key that wants an underscore carries it in the first
// part, as Join("Chapter_", 3) giving "Chapter_3" does.
inline std::string Join(std::string_view a, int n) { return std::string(a) + std::to_string(n); }
// Chosen when the second part is text, such as a tutorial id or a suffix.
inline std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// Level progress.
inline std::string ModeLevelStates(int mode, int level) {
    // Both numbers are zero-based indices where SaveManager calls this: the third level of the
    // first mode is "Mode0LevelStates2". The word between the numbers keeps mode 1, level 11 apart
    // from mode 11, level 1.
    return Join("Mode", mode) + "LevelStates" + std::to_string(level);
}
// Takes the same zero-based pair as ModeLevelStates, so a level's state and stars differ only in
// the middle word.
inline std::string ModeLevelStars(int mode, int level) {
    return Join("Mode", mode) + "LevelStars" + std::to_string(level);
}
inline std::string Chapter(int chapter) { return Join("Chapter_", chapter); }
inline constexpr std::string_view MaxInfinite = "maxInfinite";
inline constexpr std::string_view FirstGame = "Firstgame";

// Profile records.
inline constexpr std::string_view PlayerCurExp = "PlayerData_m_curExp";
inline constexpr std::string_view PlayerLevel = "PlayerData_m_level";
inline constexpr std::string_view PlayerRoleID = "PlayerData_m_roleID";
inline constexpr std::string_view PlayerUniqueID = "PlayerData_m_UniqueID";
// Slots count from 0, so the fifth gear piece is "PlayerData_m_equipID4".
inline std::string PlayerEquipID(int slot) { return Join("PlayerData_m_equipID", slot); }
// The key for slot 0 also serves as the marker that the weapon slots were ever saved:
// SaveManager's loadSlots looks for it before reading the rest.
inline std::string WeaponID(int slot) { return Join("WeaponData_m_weaponID", slot); }
inline std::string WeaponLevel(int slot) { return Join("WeaponData_m_level", slot); }
// As with WeaponID, the presence of slot 0's key tells a saved set of item slots from none.
inline std::string ItemID(int slot) { return Join("ItemData_m_itemID", slot); }
inline std::string ItemNum(int slot) { return Join("ItemData_m_itemNum", slot); }
inline constexpr std::string_view Diamonds = "PlayerInfo_m_Diamonds";
inline constexpr std::string_view GoldMoney = "PlayerInfo_m_GoldMoney";
inline constexpr std::string_view TouchSen = "PlayerInfo_m_TouchSen";
// The stored text has a small "c" in "close" where the constant has a capital; the text is the
// part that must not change.
inline constexpr std::string_view IsEffectClose = "PlayerInfo_m_IsEffectclose";
inline constexpr std::string_view IsMusicClose = "PlayerInfo_m_IsMusicClose";
inline constexpr std::string_view IsPopBuyUI = "PlayerInfo_m_IsPopBuyUI";
inline constexpr std::string_view KillNum = "GameData_m_KillNum";
inline constexpr std::string_view HeadShootNum = "GameData_m_HeadShootNum";
inline constexpr std::string_view LevelNoS = "GameData_m_level_no_s";
inline constexpr std::string_view LevelNoD = "GameData_m_level_no_d";
inline constexpr std::string_view AssistAim = "AssistAim";
// Settings the settings board adds: volumes 0-100, and whether the player chose aim assist there
// (a chosen setting is kept over the level's default).
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectVolume = "EffectVolume";
inline constexpr std::string_view AssistAimChosen = "AssistAimChosen";
inline constexpr std::string_view LuckBagNumber = "LuckBagNumber";
// The desktop's settings: the language ("zh" / "en", absent until chosen), full screen (0/1) and
// each rebound control's keys ("Keys_Fire" = "Space|Return"), absent while on its default.
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view FullScreen = "FullScreen";
inline std::string ControlKeys(std::string_view control) { return "Keys_" + std::string(control); }

// Lifetime counters.
inline constexpr std::string_view GameFailNum = "gameFailNum";
inline constexpr std::string_view GameSuccessNum = "gameSuccessNum";
inline constexpr std::string_view GameCommboNum = "gameCommboNum";
inline constexpr std::string_view WeaponUpNum = "weaponUpNum";
inline constexpr std::string_view EquipUpNum = "equipUpNum";

// Daily data.
inline constexpr std::string_view DayOfYear = "FPSnowdayOfYear";
// The daily reset in SaveManager clears types 1 to 8, and a counter outside that range would carry
// over from day to day.
inline std::string DailyData(int type) { return Join("dailyData", type); }
inline std::string MissionIsGet(int id) { return Join("missionIsGet", id); }
inline constexpr std::string_view LastGetVipAwardDate = "lastGetVipAwardDate";
inline constexpr std::string_view TodayBattleFaile = "TodayBattleFaile";
inline std::string GiftPopID(int id) { return Join("GiftPopID", id); }
inline constexpr std::string_view OnlineDay = "OnlineDay";

// Online-time rewards.
inline constexpr std::string_view OnlineCount = "OnlineCount";
// The index counts from 0, while the reward table's rows count from 1: row 1 has its state under
// "OnlineStates_0".
inline std::string OnlineStates(int index) { return Join("OnlineStates_", index); }
inline constexpr std::string_view OnlineCountDownTime = "OnlineCountDownTime";

// Shop and purchases.
inline std::string SGoodsCount(int kind) { return Join("SGoodsCount", kind); }
inline constexpr std::string_view IsBuyNewbiePresent = "isBuyNewbiePresent";
inline constexpr std::string_view IsBuyVip = "isBuyVip";
inline constexpr std::string_view GameFirstReBorn = "GameFirstReBorn";
inline constexpr std::string_view CdKeyArray = "CdKeyArray";

// Ranking and endless rewards.
inline constexpr std::string_view RankId = "RankData_m_id";
inline constexpr std::string_view RankNikeName = "RankData_m_nikeName";
inline constexpr std::string_view RankWeekScore = "RankData_m_weekScore";
inline constexpr std::string_view RankRecodeScore = "RankData_m_recodeScore";
inline constexpr std::string_view RankRank = "RankData_m_rank";
inline constexpr std::string_view EnemyRankData = "EnemyRankData";
// The states and the reward ids of the score stages are two separate arrays matched by position,
// so this key and the next must be written together; RankAwards and RankAwardsReward work the same
// way.
inline constexpr std::string_view PowerStages = "PowerStages";
inline constexpr std::string_view PowerStagesReward = "PowerStages_reward";
inline constexpr std::string_view RankAwards = "RankAwards";
inline constexpr std::string_view RankAwardsReward = "RankAwards_reward";

// Tutorial.
inline constexpr std::string_view GuideData = "guideData";
inline constexpr std::string_view WeaponUpgrade = "weaponUpgrade";
inline constexpr std::string_view EquipUpgrade = "equipUpgrade";
inline constexpr std::string_view ShopBuy = "shopBuy";
inline std::string SpecialGuid(std::string_view id) { return Join("SpecialGuid_", id); }

// Weapons: part slot j of a weapon is stored under the weapon id, "1" and j.
inline std::string WeaponPart(int weaponId, int slot) {
    // Weapon 1101 with slot 2 gives "110112". The key has no text prefix, so another all-digit key
    // could clash with it.
    return std::to_string(weaponId) + "1" + std::to_string(slot);
}
inline constexpr std::string_view WeaponLevelArray = "weaponLevel";
inline std::string ObtainState(int weaponId) { return Join("obtainState", weaponId); }
// For "sniperGun" this gives "sniperGunId" and the next function "sniperGunlock"; the two arrays
// are matched by position.
inline std::string CategoryIds(std::string_view category) { return Join(category, "Id"); }
inline std::string CategoryLocks(std::string_view category) { return Join(category, "lock"); }

}  // namespace hl::SaveKeys
