#pragma once
// The save store: level progress, profile records, counters, daily data, shop flags, ranking
// records, online-time rewards, tutorial steps and weapon part slots, each written to the
// preference store the moment it changes. Only the mode data, the online-time states and the
// tutorial array are kept in memory.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "profile/SaveRecords.h"

namespace hl {

class SaveManager {
public:
    static SaveManager& Instance();

    // Sent on the global bus when the daily reset cleared today's counters, so the daily
    // mission flags can be cleared by their owner.
    using DailyReset = Event<"SaveDailyReset", void()>;

    static constexpr int m_maxLevelCount = 80;  // 1-40 normal, 41-80 hard
    static constexpr int kGiftPopDaily = 43;   // the pop-up offer counted per day
    static constexpr int kCarriedSlots = 3;

    // --- Level progress (levels numbered from 1; mode 0 is the campaign) ---
    void InitModeData();
    void LoadModeData();
    void SaveModeData();
    int ModeCount();
    const std::vector<ModeData>& ModeGroup();

    void saveLevelStatus(int level, int state);
    std::vector<int> loadLevelStatus();
    int loadLevelStatusForLevel(int level);
    void saveLevelStar(int level, int stars);
    std::vector<int> loadLevelStar();
    int loadLevelStarForLevel(int level);
    void SetModeLevel(int mode, int level, int state);
    void SetModeStar(int mode, int level, int stars);
    int GetAllStarCount();
    int getGeneralMaxLevel();
    int getDifficultMaxLevel();
    int GetMaxLevel();

    int GetChapterDimandFlag(int chapter);
    void SetChapterDimandFlag(int chapter, int flag);
    void SaveMaxInfinite(int stage);
    int GetMaxInfinite();
    void SaveFirstGame(int value = 1);
    int LoadFirstGame();

    // --- Profile records ---
    void SavePlayerData(const P_RoleData& data);
    P_RoleData LoadPlayerData();
    void SaveWeaponData(const std::array<P_WeaponData, kCarriedSlots>& slots);
    // nullopt when the carried weapons were never saved.
    std::optional<std::array<P_WeaponData, kCarriedSlots>> LoadWeapondata();
    void SaveItemData(const std::array<P_ItemData, kCarriedSlots>& slots);
    std::optional<std::array<P_ItemData, kCarriedSlots>> LoadItemData();
    void SavePlayerInfo(const P_PlayerInfo& info);
    P_PlayerInfo LoadPlayerInfo();
    void SaveGameData(const P_GameData& data);
    P_GameData LoadGameData();
    bool GetAssistAim();
    void SaveAssistAim(bool on);
    bool GetAssistAimChosen();
    void SaveAssistAimChosen();
    // 0-100; 100 until one is saved.
    int GetMusicVolume();
    int GetEffectVolume();
    void SaveVolumes(int music, int effect);
    void saveLuckBag(int count);
    int loadLuckBag();

    // --- Counters ---
    void saveFailNum();  // adds one lost battle
    int loadFailNum();
    void saveSuccessNum();  // adds one won battle
    int loadSuccessNum();
    void saveCommboNum(int combo);  // kept only when higher
    int loadCommboNum();
    void addWeaponUpNum(int n);
    int loadWeaponUpNum();
    void addEquipUpNum(int n);
    int loadEquipUpNum();
    void SaveTodayFaileNum(int n, bool added);
    int LoadTodayFaileNum();
    void ResetTodayFialeNum();
    void SaveGiftPopCount(int id, int n, bool added);
    int LoadGiftPopCount(int id);
    void ResetGiftPopCount(int id);

    // --- Daily data ---
    // Clears today's counters on the first call of a new day; true when it did.
    bool checkTodayDayOfYear();
    // year * 10000 + day of the year (1-366).
    static int DayStamp(const DateTime& t);
    // The start-of-game day check: on a new "OnlineDay" clears today's failures, the daily pop-up
    // count and the online-time rewards. True when it was a new day.
    bool CheckOnlineDay();
    int loadDailyDataByType(DailyDataType type);
    void addDailyDataByType(DailyDataType type, int n);
    void saveMissionAwardDataById(int id, bool taken);
    bool getMissionAwardDataById(int id);
    void saveLastGetVipAwardDate(const DateTime& date);
    // 1 January 1970 when nothing (or no valid date) is stored.
    DateTime getLastGetVipAwardDate();

    // --- Shop ---
    SGood LoadSGoodById(int kind);
    void RecodeBuyCount(SGood& good, int n);
    void saveNewBiePresent();
    bool loadNewBiePresent();
    void saveVIPPresent();
    bool loadVIPPresent();
    bool IsHaveCdKeyInDB(std::string_view code);
    // False (nothing stored) for an empty code or one holding a line break.
    bool SaveCdKeyInDB(std::string_view code);

    // --- Ranking ---
    RankData LoadRankData();
    void SaveRankData(const RankData& data);
    // Empty when no rival is stored; otherwise `count` entries, the stored lines first.
    std::vector<RankData> LoadArrayRank(int count);
    void SaveArrayRank(const std::vector<RankData>& rivals);
    std::vector<ST_POWERSTAGE> LoadPowerStage();
    void SavePowerStage(const std::vector<ST_POWERSTAGE>& stages);
    // ownsWeapon answers whether the player owns a weapon id; without one nothing is owned.
    std::vector<ST_RANKAWARD> LoadRankAward(const std::function<bool(int)>& ownsWeapon);
    void SaveRankAward(const std::vector<ST_RANKAWARD>& awards);

    // --- Online-time rewards ---
    void LoadOnlineData();
    void SaveOnlineData();
    void SetOnlineStates(int index, int state);
    void CheckState();
    void ResetOnlineData();
    // One frame of play: checks the rewards when a new minute began, then counts the time.
    void UpdateOnlineTime(float deltaTime);
    const std::vector<int>& OnlineStates() const { return m_onlineStates; }
    float OnlineTime() const { return m_onlineTime; }
    const std::vector<float>& OnlineCondition() const { return m_onlineCondition; }

    // --- Tutorial ---
    int loadGuide(int track);
    void saveGuide(int track, int step);
    bool IsGuidSpecial(std::string_view id);
    void SetGuidSpecial(std::string_view id);

    // --- Weapons ---
    // The part slots of every player weapon (wpnConfig ids of at most four characters), in
    // table order, with the level-1 part of each slot as default.
    std::vector<ST_SAVEPARTS> loadWeaponData();
    static int DefaultPartId(int weaponId, int slot);
    // Writes every slot of every record and the legacy "weaponLevel" array.
    void saveWeaponLevel(const std::vector<ST_SAVEPARTS>& parts);
    // One category list ("tujiGun", "sniperGun", "machineGun") of `num` weapons from the
    // category's first id (1101, 1201, 1301). A stored entry is used where both arrays have it
    // and its id lies in the category; any other position is the locked default weapon.
    std::vector<WeaponLockEntry> loadWeaponLock(std::string_view category, int num);
    // Writes the list in ascending id order; true when an owned weapon has highest_star 5.
    bool saveWeaponLock(std::string_view category, std::vector<WeaponLockEntry> weapons, int num);

#ifndef NDEBUG
    // Development builds only: erases every key and what is kept in memory.
    void ClearAllData();
#endif

private:
    ModeData* mode(int index);
    void ensureModes();
    void setModeValue(int mode, int level, int value, bool stars);
    int campaignState(int index);
    void loadGuideArray();
    static int addClamped(int a, int b);

    bool m_modesLoaded = false;
    std::vector<ModeData> m_modeGroup;
    std::vector<int> m_guide;
    bool m_guideLoaded = false;
    bool m_onlineLoaded = false;
    std::vector<int> m_onlineStates;
    std::vector<float> m_onlineCondition;
    float m_onlineTime = 0.0f;
    long long m_lastCheckedMinute = -1;
};

}  // namespace hl
