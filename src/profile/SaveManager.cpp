/*
 * Reads and writes the saved game: level progress, profile records, counters, daily and
 * online-time data, purchases, rankings, tutorial steps and weapon parts. Most methods go straight
 * to the preference store through a few local helpers, with 0 as the usual value for a missing
 * key. Three groups are also held in memory, namely the mode progress, the online-time rewards and
 * the tutorial steps; each has a loaded flag, and the methods that need the group load it on first
 * use. Lists go through SaveUtilty as arrays, and related lists are matched by position. Rows from
 * the data tables decide how many levels, stages and rewards there are, so stored lists may be
 * shorter than the current table.
 */
#include "profile/SaveManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "data/CSVReader.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "profile/SaveKeys.h"
#include "profile/SaveUtilty.h"

namespace hl {
namespace {

namespace K = SaveKeys;

Prefs& prefs() { return Prefs::Instance(); }
// A missing key and a stored 0 look the same to callers that keep the default, so code that must
// tell them apart checks HasKey or passes another default.
int getInt(std::string_view key, int def = 0) { return prefs().GetInt(key, def); }
void setInt(std::string_view key, int value) { prefs().SetInt(key, value); }
std::string getString(std::string_view key) { return prefs().GetString(key, ""); }
void setString(std::string_view key, std::string_view value) { prefs().SetString(key, value); }

void warn(const std::string& message) { LogSystem::Logger::Warning(message); }

constexpr int kGuideTracks = 2;
// The first and last type bound both the reset loop and the checks on reading and adding, so a new
// daily type must widen this range to be counted and cleared.
constexpr int kDailyTypeFirst = 1;  // e_showVip
constexpr int kDailyTypeLast = 8;   // e_useItem
// An online reward starts at 0, becomes 1 while it is the one being timed and 2 once its time is
// reached. CheckState makes these moves; state 3 is set from outside through SetOnlineStates.
constexpr int kOnlineReachedState = 2;
constexpr int kOnlineTimedState = 1;
constexpr int kOnlineStopState = 3;  // the last reward in this state stops the clock
constexpr int kWeaponAllNum = 18;

// A reward id drawn uniformly from reward_ID1 to reward_ID2 inclusive; -1 when the row has none.
int rollReward(const data::CSVReader& table, int id) {
    const int first = table.getIntById(id, "reward_ID1");
    if (first == -1) return -1;
    // Range leaves out its upper bound, so one is added: ids 10100 to 10103 are drawn with
    // Range(10100, 10104). Capping the last id at INT_MAX - 1 keeps that addition from
    // overflowing.
    const int last = std::min(table.getIntById(id, "reward_ID2"), INT_MAX - 1);
    return Random::Global().Range(first, last + 1);
}

// The index is unsigned, so a negative int converted by a caller becomes a huge number and gets
// the fallback.
int entryOr(const std::vector<int>& values, size_t index, int fallback) {
    return index < values.size() ? values[index] : fallback;
}

std::string dateText(const DateTime& t) {
    // Ten characters and the terminator fit for a four-digit year, and snprintf cuts off anything
    // longer instead of writing past the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

// A category other than the two named here falls back to the 1101 range.
int baseWeaponId(std::string_view category) {
    if (category == "sniperGun") return 1201;
    if (category == "machineGun") return 1301;
    return 1101;
}

// The carried weapon and item slots: two numbers per slot, each under its slot's key.
using SlotKey = std::string (*)(int);

// The member pointers say which two int fields to store, so weapon and item slots share one loop.
// The same pairing of keys and fields must be passed to loadSlots, or ids and numbers would change
// places.
template <class T, size_t N>
void saveSlots(const std::array<T, N>& slots, SlotKey idKey, int T::*id, SlotKey numKey, int T::*num) {
    for (size_t i = 0; i < N; ++i) {
        setInt(idKey(int(i)), slots[i].*id);
        setInt(numKey(int(i)), slots[i].*num);
    }
}

// nullopt when the slots were never saved.
template <class T, size_t N = SaveManager::kCarriedSlots>
std::optional<std::array<T, N>> loadSlots(SlotKey idKey, int T::*id, SlotKey numKey, int T::*num) {
    // Only slot 0's id key is tested. If it is there, a missing key in a later slot simply reads
    // as 0.
    if (!prefs().HasKey(idKey(0))) return std::nullopt;
    std::array<T, N> slots{};
    for (size_t i = 0; i < N; ++i) {
        slots[i].*id = getInt(idKey(int(i)));
        slots[i].*num = getInt(numKey(int(i)));
    }
    return slots;
}

// Ranking rewards and score stages are stored as two parallel arrays: states and reward ids.
template <class T>
void saveStatesAndRewards(std::string_view stateKey, std::string_view rewardKey, const std::vector<T>& list) {
    // Both arrays are filled in one pass and so have equal length; entry i of one belongs to entry
    // i of the other.
    std::vector<int> states, rewards;
    for (const T& e : list) {
        states.push_back(e.m_state);
        rewards.push_back(e.m_rewardID);
    }
    SaveUtilty::SaveIntArray(stateKey, states);
    SaveUtilty::SaveIntArray(rewardKey, rewards);
}

struct StoredStatesAndRewards {
    std::vector<int> states, rewards;
    // The lists count as stored only when both arrays hold something.
    bool any() const { return !states.empty() && !rewards.empty(); }
    // Entry i, where both arrays reach it; rows added since the last save are left to the caller.
    template <class T>
    bool fill(size_t i, T& entry) const {
        // Leaves the entry untouched when it returns false, so the caller can fill in its own
        // starting values.
        if (!any() || i >= states.size() || i >= rewards.size()) return false;
        entry.m_state = states[i];
        entry.m_rewardID = rewards[i];
        return true;
    }
};

StoredStatesAndRewards loadStatesAndRewards(std::string_view stateKey, std::string_view rewardKey) {
    return {SaveUtilty::LoadIntArray(stateKey), SaveUtilty::LoadIntArray(rewardKey)};
}

}  // namespace

SaveManager& SaveManager::Instance() { return ProcessSingleton<SaveManager>::Instance(); }

int SaveManager::addClamped(int a, int b) {
    // The sum is made in 64 bits before clamping, because adding two ints first could overflow,
    // which is undefined: INT_MAX plus 1 gives INT_MAX here.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// ---------------------------------------------------------------- level progress

void SaveManager::InitModeData() {
    // Builds the group from the table alone, with the states and stars at 0; LoadModeData then
    // lays the stored progress over it.
    const auto& table = data::mode::Instance();
    m_modeGroup.clear();
    m_modeGroup.reserve(static_cast<size_t>(table.num()));
    for (int i = 0; i < table.num(); ++i) {
        // Table ids count from 1 and the group from 0, so the campaign, mode 0 in this class, is
        // the row with id 1.
        const std::string id = std::to_string(i + 1);
        ModeData m;
        m.ID = table.getIntById(id, "ID");
        m.ModeName = table.getById(id, "ModeName").value_or("");
        m.LevelCount = table.getIntById(id, "LevelCount");
        m.LockState = table.getIntById(id, "LockState");
        // A missing or negative level count leaves the arrays empty; converted to size_t, a
        // negative count would ask for an enormous array.
        if (m.LevelCount > 0) {
            m.LevelStates.assign(static_cast<size_t>(m.LevelCount), 0);
            m.LevelStars.assign(static_cast<size_t>(m.LevelCount), 0);
        }
        m_modeGroup.push_back(std::move(m));
    }
    m_modesLoaded = true;
}

// The table decides the number of levels read. Levels added to the table since the last save have
// no key yet and start at 0.
void SaveManager::LoadModeData() {
    InitModeData();
    for (size_t m = 0; m < m_modeGroup.size(); ++m) {
        ModeData& md = m_modeGroup[m];
        for (size_t l = 0; l < md.LevelStates.size(); ++l) {
            md.LevelStates[l] = getInt(K::ModeLevelStates(int(m), int(l)));
            md.LevelStars[l] = getInt(K::ModeLevelStars(int(m), int(l)));
        }
        // The first level of every mode is always open.
        if (!md.LevelStates.empty() && md.LevelStates[0] == 0) md.LevelStates[0] = 1;
    }
}

// Writes the progress of all modes, not just the changed one. Loading first matters when this is
// the first call, since the group would otherwise be empty.
void SaveManager::SaveModeData() {
    ensureModes();
    for (size_t m = 0; m < m_modeGroup.size(); ++m) {
        const ModeData& md = m_modeGroup[m];
        for (size_t l = 0; l < md.LevelStates.size(); ++l) {
            setInt(K::ModeLevelStates(int(m), int(l)), md.LevelStates[l]);
            setInt(K::ModeLevelStars(int(m), int(l)), md.LevelStars[l]);
        }
    }
}

// The modes are read from the store once; later calls work on the copy in memory, so a change made
// directly in the store is not seen.
void SaveManager::ensureModes() {
    if (!m_modesLoaded) LoadModeData();
}

int SaveManager::ModeCount() {
    ensureModes();
    return static_cast<int>(m_modeGroup.size());
}

const std::vector<ModeData>& SaveManager::ModeGroup() {
    ensureModes();
    return m_modeGroup;
}

// The pointer leads into the group and is good only until InitModeData or ClearAllData rebuilds or
// empties it.
ModeData* SaveManager::mode(int index) {
    ensureModes();
    if (index < 0 || index >= static_cast<int>(m_modeGroup.size())) return nullptr;
    return &m_modeGroup[static_cast<size_t>(index)];
}

// The one way into the stored level values: the mode counts from 0 but the level from 1.
// SetModeLevel(1, 3, 1) changes entry 2 of the second mode and is stored as "Mode1LevelStates2".
// An unknown mode or level is logged and nothing is saved.
void SaveManager::setModeValue(int modeIndex, int level, int value, bool stars) {
    ModeData* md = mode(modeIndex);
    if (!md || level < 1 || level > static_cast<int>(md->LevelStates.size())) {
        warn("SaveManager: no level " + std::to_string(level) + " in mode " + std::to_string(modeIndex));
        return;
    }
    (stars ? md->LevelStars : md->LevelStates)[static_cast<size_t>(level - 1)] = value;
    SaveModeData();
}

// Takes a zero-based index, unlike the public level methods, which count from 1.
int SaveManager::campaignState(int index) {
    const ModeData* md = mode(0);
    return md ? entryOr(md->LevelStates, static_cast<size_t>(index), 0) : 0;
}

// The campaign is mode 0, so these two are SetModeLevel and SetModeStar with the mode fixed.
void SaveManager::saveLevelStatus(int level, int state) { setModeValue(0, level, state, false); }
void SaveManager::saveLevelStar(int level, int stars) { setModeValue(0, level, stars, true); }
void SaveManager::SetModeLevel(int m, int level, int state) { setModeValue(m, level, state, false); }
void SaveManager::SetModeStar(int m, int level, int stars) { setModeValue(m, level, stars, true); }

// Hands out a copy, so editing the result does not touch the progress; saveLevelStatus does that.
std::vector<int> SaveManager::loadLevelStatus() {
    const ModeData* md = mode(0);
    return md ? md->LevelStates : std::vector<int>{};
}

std::vector<int> SaveManager::loadLevelStar() {
    const ModeData* md = mode(0);
    return md ? md->LevelStars : std::vector<int>{};
}

// The check comes before the subtraction is turned into an index, so level 0 or below yields 0.
int SaveManager::loadLevelStatusForLevel(int level) { return level >= 1 ? campaignState(level - 1) : 0; }

int SaveManager::loadLevelStarForLevel(int level) {
    const ModeData* md = mode(0);
    return md && level >= 1 ? entryOr(md->LevelStars, static_cast<size_t>(level - 1), 0) : 0;
}

int SaveManager::GetAllStarCount() {
    const ModeData* md = mode(0);
    if (!md) return 0;
    int sum = 0;
    // Stars beyond m_maxLevelCount are left out of the total even if the table has more levels.
    for (size_t i = 0; i < md->LevelStars.size() && i < size_t(m_maxLevelCount); ++i)
        sum = addClamped(sum, md->LevelStars[i]);
    return sum;
}

int SaveManager::getGeneralMaxLevel() {
    // The first forty campaign entries are the general levels. Searching from the top finds the
    // highest one whose state is not 0, even when there are gaps below: entry 11 gives level 12.
    for (int i = 39; i >= 0; --i)
        if (campaignState(i) != 0) return i + 1;
    return 0;
}

int SaveManager::getDifficultMaxLevel() {
    // Entries 40 to 79 are the difficult levels, numbered from 1 again: entry 44 gives level 5.
    for (int i = 79; i >= 40; --i)
        if (campaignState(i) != 0) return i - 39;
    return 0;
}

int SaveManager::GetMaxLevel() {
    // One opened difficult level is enough to return the difficult number, even if it is smaller
    // than the general one. With general level 40 and difficult level 2 open, the result is 2.
    const int hard = getDifficultMaxLevel();
    return hard != 0 ? hard : getGeneralMaxLevel();
}

int SaveManager::GetChapterDimandFlag(int chapter) { return getInt(K::Chapter(chapter)); }
void SaveManager::SetChapterDimandFlag(int chapter, int flag) { setInt(K::Chapter(chapter), flag); }

void SaveManager::SaveMaxInfinite(int stage) {
    // The record only rises; an equal or lower stage is not written.
    if (stage > GetMaxInfinite()) setInt(K::MaxInfinite, stage);
}
int SaveManager::GetMaxInfinite() { return getInt(K::MaxInfinite); }

void SaveManager::SaveFirstGame(int value) { setInt(K::FirstGame, value); }
int SaveManager::LoadFirstGame() { return getInt(K::FirstGame); }

// ---------------------------------------------------------------- profile records

void SaveManager::SavePlayerData(const P_RoleData& data) {
    setInt(K::PlayerCurExp, data.m_curExp);
    setInt(K::PlayerLevel, data.m_level);
    setInt(K::PlayerRoleID, data.m_roleID);
    setInt(K::PlayerUniqueID, data.m_UniqueID);
    for (size_t i = 0; i < data.m_equipID.size(); ++i) setInt(K::PlayerEquipID(int(i)), data.m_equipID[i]);
}

// Missing keys read as 0, so a role that was never saved comes back as zeros with no sign of it,
// unlike the weapon and item slots, which return nullopt.
P_RoleData SaveManager::LoadPlayerData() {
    P_RoleData data;
    data.m_curExp = getInt(K::PlayerCurExp);
    data.m_level = getInt(K::PlayerLevel);
    data.m_roleID = getInt(K::PlayerRoleID);
    data.m_UniqueID = getInt(K::PlayerUniqueID);
    for (size_t i = 0; i < data.m_equipID.size(); ++i) data.m_equipID[i] = getInt(K::PlayerEquipID(int(i)));
    return data;
}

void SaveManager::SaveWeaponData(const std::array<P_WeaponData, kCarriedSlots>& slots) {
    saveSlots(slots, K::WeaponID, &P_WeaponData::m_weaponID, K::WeaponLevel, &P_WeaponData::m_level);
}

std::optional<std::array<P_WeaponData, SaveManager::kCarriedSlots>> SaveManager::LoadWeapondata() {
    // The record type follows from the member pointers and the slot count from the template's
    // default, so no template arguments are needed here.
    return loadSlots(K::WeaponID, &P_WeaponData::m_weaponID, K::WeaponLevel, &P_WeaponData::m_level);
}

void SaveManager::SaveItemData(const std::array<P_ItemData, kCarriedSlots>& slots) {
    saveSlots(slots, K::ItemID, &P_ItemData::m_itemID, K::ItemNum, &P_ItemData::m_itemNum);
}

std::optional<std::array<P_ItemData, SaveManager::kCarriedSlots>> SaveManager::LoadItemData() {
    return loadSlots(K::ItemID, &P_ItemData::m_itemID, K::ItemNum, &P_ItemData::m_itemNum);
}

// Writes the balances as they are given; keeping them within their range is up to the caller.
void SaveManager::SavePlayerInfo(const P_PlayerInfo& info) {
    setInt(K::Diamonds, info.m_Diamonds);
    setInt(K::GoldMoney, info.m_GoldMoney);
    setInt(K::TouchSen, info.m_TouchSen);
    setInt(K::IsEffectClose, info.m_IsEffectclose ? 1 : 0);
    setInt(K::IsMusicClose, info.m_IsMusicClose ? 1 : 0);
    setInt(K::IsPopBuyUI, info.m_IsPopBuyUI ? 1 : 0);
}

P_PlayerInfo SaveManager::LoadPlayerInfo() {
    P_PlayerInfo info;
    info.m_Diamonds = getInt(K::Diamonds);
    info.m_GoldMoney = getInt(K::GoldMoney);
    info.m_TouchSen = getInt(K::TouchSen);
    // Any stored number other than 0 counts as true, and a missing key as false.
    info.m_IsEffectclose = getInt(K::IsEffectClose) != 0;
    info.m_IsMusicClose = getInt(K::IsMusicClose) != 0;
    info.m_IsPopBuyUI = getInt(K::IsPopBuyUI) != 0;
    return info;
}

void SaveManager::SaveGameData(const P_GameData& data) {
    setInt(K::KillNum, data.m_KillNum);
    setInt(K::HeadShootNum, data.m_HeadShootNum);
    setInt(K::LevelNoS, data.m_level_no_s);
    setInt(K::LevelNoD, data.m_level_no_d);
}

P_GameData SaveManager::LoadGameData() {
    P_GameData data;
    data.m_KillNum = getInt(K::KillNum);
    data.m_HeadShootNum = getInt(K::HeadShootNum);
    data.m_level_no_s = getInt(K::LevelNoS);
    data.m_level_no_d = getInt(K::LevelNoD);
    return data;
}

// Here just a stored 1 means on, so a missing key reads as off.
bool SaveManager::GetAssistAim() { return getInt(K::AssistAim) == 1; }
void SaveManager::SaveAssistAim(bool on) { setInt(K::AssistAim, on ? 1 : 0); }
bool SaveManager::GetAssistAimChosen() { return getInt(K::AssistAimChosen) == 1; }
// Works one way: once the choice is marked, no setter here takes it back.
void SaveManager::SaveAssistAimChosen() { setInt(K::AssistAimChosen, 1); }
// The default of 100 gives full volume to a store that has no setting yet, and the clamp on
// reading covers a stored number outside 0-100.
int SaveManager::GetMusicVolume() { return std::clamp(getInt(K::MusicVolume, 100), 0, 100); }
int SaveManager::GetEffectVolume() { return std::clamp(getInt(K::EffectVolume, 100), 0, 100); }
void SaveManager::SaveVolumes(int music, int effect) {
    setInt(K::MusicVolume, std::clamp(music, 0, 100));
    setInt(K::EffectVolume, std::clamp(effect, 0, 100));
}
void SaveManager::saveLuckBag(int count) { setInt(K::LuckBagNumber, count); }
int SaveManager::loadLuckBag() { return getInt(K::LuckBagNumber); }

// ---------------------------------------------------------------- counters

void SaveManager::saveFailNum() { setString(K::GameFailNum, std::to_string(addClamped(loadFailNum(), 1))); }
// The fail, success and combo counters are stored as text, so they are read through
// FirstPieceAsInt and written with setString; the upgrade counters below are stored as ints.
int SaveManager::loadFailNum() { return SaveUtilty::FirstPieceAsInt(getString(K::GameFailNum)); }

void SaveManager::saveSuccessNum() {
    // At INT_MAX the counter stays where it is instead of wrapping to a negative number.
    setString(K::GameSuccessNum, std::to_string(addClamped(loadSuccessNum(), 1)));
}
int SaveManager::loadSuccessNum() { return SaveUtilty::FirstPieceAsInt(getString(K::GameSuccessNum)); }

void SaveManager::saveCommboNum(int combo) {
    // Keeps the best combo; a smaller or equal one leaves the store alone.
    if (combo > loadCommboNum()) setString(K::GameCommboNum, std::to_string(combo));
}
int SaveManager::loadCommboNum() { return SaveUtilty::FirstPieceAsInt(getString(K::GameCommboNum)); }

void SaveManager::addWeaponUpNum(int n) { setInt(K::WeaponUpNum, addClamped(loadWeaponUpNum(), n)); }
int SaveManager::loadWeaponUpNum() { return getInt(K::WeaponUpNum); }
void SaveManager::addEquipUpNum(int n) { setInt(K::EquipUpNum, addClamped(loadEquipUpNum(), n)); }
int SaveManager::loadEquipUpNum() { return getInt(K::EquipUpNum); }

// With added set, n goes on top of the stored number; otherwise it replaces it. From a stored 3, n
// = 2 gives 5 or 2.
void SaveManager::SaveTodayFaileNum(int n, bool added) {
    setInt(K::TodayBattleFaile, added ? addClamped(LoadTodayFaileNum(), n) : n);
}
int SaveManager::LoadTodayFaileNum() { return getInt(K::TodayBattleFaile); }
void SaveManager::ResetTodayFialeNum() { setInt(K::TodayBattleFaile, 0); }

// Adds or replaces in the same way as SaveTodayFaileNum, but with a separate count for each gift
// id.
void SaveManager::SaveGiftPopCount(int id, int n, bool added) {
    setInt(K::GiftPopID(id), added ? addClamped(LoadGiftPopCount(id), n) : n);
}
int SaveManager::LoadGiftPopCount(int id) { return getInt(K::GiftPopID(id)); }
void SaveManager::ResetGiftPopCount(int id) { setInt(K::GiftPopID(id), 0); }

// ---------------------------------------------------------------- daily data

int SaveManager::DayStamp(const DateTime& t) {
    // Adds the full months before this one to the day. The 5th of March after a 28-day February is
    // 5 + 31 + 28 = 64, so the stamp ends in 0064. The year times 10000 leaves room for the day
    // number, so a later day has a larger stamp, which checkTodayDayOfYear depends on.
    int dayOfYear = t.day;
    for (int m = 1; m < t.month; ++m) dayOfYear += DateTime{t.year, m, 1}.DaysInMonth();
    return t.year * 10000 + dayOfYear;
}

bool SaveManager::checkTodayDayOfYear() {
    const int today = DayStamp(Clock::Current().Now());
    // A stamp ahead of today (clock set back) changes nothing.
    if (getInt(K::DayOfYear) >= today) return false;
    // The stamp and the cleared counters are in the store before the event goes out, so a handler
    // reads the new day's zeros, and a nested call to this check returns false.
    setInt(K::DayOfYear, today);
    for (int t = kDailyTypeFirst; t <= kDailyTypeLast; ++t) setInt(K::DailyData(t), 0);
    EventBus::Global().send<DailyReset>();
    return true;
}

bool SaveManager::CheckOnlineDay() {
    const std::string today = dateText(Clock::Current().Now());
    // Compares for a different date, not a later one, so a clock set back also starts a new online
    // day. It has its own key, so this check and checkTodayDayOfYear do not use up each other's
    // new day.
    if (getString(K::OnlineDay) == today) return false;
    setString(K::OnlineDay, today);
    ResetTodayFialeNum();
    ResetGiftPopCount(kGiftPopDaily);
    ResetOnlineData();
    return true;
}

int SaveManager::loadDailyDataByType(DailyDataType type) {
    const int t = static_cast<int>(type);
    // An unknown type reads as 0 without a warning, while adding to one is logged and dropped.
    return t >= kDailyTypeFirst && t <= kDailyTypeLast ? getInt(K::DailyData(t)) : 0;
}

void SaveManager::addDailyDataByType(DailyDataType type, int n) {
    const int t = static_cast<int>(type);
    // Only the types the daily reset clears: anything else would never start a new day.
    if (t < kDailyTypeFirst || t > kDailyTypeLast) {
        warn("SaveManager: no daily counter of type " + std::to_string(t));
        return;
    }
    setInt(K::DailyData(t), addClamped(getInt(K::DailyData(t)), n));
}

void SaveManager::saveMissionAwardDataById(int id, bool taken) { setInt(K::MissionIsGet(id), taken ? 1 : 0); }
bool SaveManager::getMissionAwardDataById(int id) { return getInt(K::MissionIsGet(id)) == 1; }

void SaveManager::saveLastGetVipAwardDate(const DateTime& date) {
    // Packs year, month and day into decimal places: the 5th of March ends in 0305. This is a
    // different layout from DayStamp, so the two numbers must not be compared.
    setInt(K::LastGetVipAwardDate, date.year * 10000 + date.month * 100 + date.day);
}

DateTime SaveManager::getLastGetVipAwardDate() {
    const int stamp = getInt(K::LastGetVipAwardDate);
    // Takes the packed number apart again: the last two digits are the day, the two before them
    // the month, the rest the year.
    const DateTime date{stamp / 10000, stamp / 100 % 100, stamp % 100};
    // The month is checked before DaysInMonth is asked, so that call sees a month from 1 to 12. A
    // date never stored, or one that does not exist, comes back as the default DateTime.
    if (stamp <= 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > date.DaysInMonth())
        return DateTime{};
    return DateTime::FromMillis(date.ToMillis());  // fills the day of the week
}

// ---------------------------------------------------------------- shop

SGood SaveManager::LoadSGoodById(int kind) { return SGood{kind, getInt(K::SGoodsCount(kind))}; }

void SaveManager::RecodeBuyCount(SGood& good, int n) {
    // Adds to the count held in the caller's record, not to the stored one, so the record should
    // come fresh from LoadSGoodById. Both the record and the store end up with the new total.
    good.m_count = addClamped(good.m_count, n);
    setInt(K::SGoodsCount(good.m_id), good.m_count);
}

// Each purchase flag is stored as a bool array of one entry, which is why the loaders below read
// just the first piece.
void SaveManager::saveNewBiePresent() { SaveUtilty::SaveBoolArray(K::IsBuyNewbiePresent, {true}); }
void SaveManager::saveVIPPresent() { SaveUtilty::SaveBoolArray(K::IsBuyVip, {true}); }

bool SaveManager::loadNewBiePresent() {
    // The text is kept in a named variable because the view passed on points into it. Without a
    // '|' the search gives npos, and substr then takes the whole text.
    const std::string text = getString(K::IsBuyNewbiePresent);
    return SaveUtilty::ParseBool(std::string_view(text).substr(0, text.find('|')));
}

bool SaveManager::loadVIPPresent() {
    const std::string text = getString(K::IsBuyVip);
    return SaveUtilty::ParseBool(std::string_view(text).substr(0, text.find('|')));
}

bool SaveManager::IsHaveCdKeyInDB(std::string_view code) {
    if (code.empty()) return false;
    const auto codes = SaveUtilty::LoadStringArray(K::CdKeyArray);
    // The match is exact, so capitals and spaces count.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool SaveManager::SaveCdKeyInDB(std::string_view code) {
    // One code per line: a code that is empty or spans lines could never be found again.
    if (code.empty() || code.find('\n') != std::string_view::npos) {
        warn("SaveManager: refused to record a gift code that is empty or holds a line break");
        return false;
    }
    // Reads the whole list, appends and writes it back. A code already there is not noticed, so
    // callers ask IsHaveCdKeyInDB first if they want each code once.
    auto codes = SaveUtilty::LoadStringArray(K::CdKeyArray);
    codes.emplace_back(code);
    return SaveUtilty::SaveStringArray(K::CdKeyArray, codes);
}

// ---------------------------------------------------------------- ranking

RankData SaveManager::LoadRankData() {
    RankData data;
    data.m_id = getInt(K::RankId);
    // The name is stored escaped and turned back here; SaveRankData must keep applying the
    // matching escape.
    data.m_nikeName = SaveUtilty::UnEscapeURL(getString(K::RankNikeName));
    data.m_weekScore = getInt(K::RankWeekScore);
    data.m_recodeScore = getInt(K::RankRecodeScore);
    data.m_rank = getInt(K::RankRank);
    return data;
}

void SaveManager::SaveRankData(const RankData& data) {
    setInt(K::RankId, data.m_id);
    setString(K::RankNikeName, SaveUtilty::EscapeURL(data.m_nikeName));
    setInt(K::RankWeekScore, data.m_weekScore);
    setInt(K::RankRecodeScore, data.m_recodeScore);
    setInt(K::RankRank, data.m_rank);
}

std::vector<RankData> SaveManager::LoadArrayRank(int count) {
    const auto lines = SaveUtilty::LoadStringArray(K::EnemyRankData);
    // Nothing stored gives an empty list, whatever the count, so the caller can tell that there
    // are no rivals yet.
    if (lines.empty()) return {};
    // Otherwise the result has exactly the requested size: for a count of 5 and three stored
    // lines, three rivals are parsed and two stay at their defaults, while extra lines are
    // ignored. A negative count is treated as 0.
    std::vector<RankData> rivals(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < rivals.size() && i < lines.size(); ++i) rivals[i] = RankData::StringToData(lines[i]);
    return rivals;
}

void SaveManager::SaveArrayRank(const std::vector<RankData>& rivals) {
    std::vector<std::string> lines;
    lines.reserve(rivals.size());
    // One rival per line, in the order given, which is the order LoadArrayRank returns.
    for (const RankData& r : rivals) lines.push_back(r.ToString());
    SaveUtilty::SaveStringArray(K::EnemyRankData, lines);
}

std::vector<ST_POWERSTAGE> SaveManager::LoadPowerStage() {
    const auto& table = data::endless_reward::Instance();
    const auto stored = loadStatesAndRewards(K::PowerStages, K::PowerStagesReward);
    std::vector<ST_POWERSTAGE> stages(static_cast<size_t>(table.num()));
    for (size_t i = 0; i < stages.size(); ++i) {
        ST_POWERSTAGE& s = stages[i];
        s.m_id = int(i) + 1;
        // The score needed comes from the table on each load and is not part of the save, so a
        // change in the table takes effect at once.
        s.m_point = table.getIntById(s.m_id, "points");
        // A stage without a stored entry starts uncompleted with a freshly drawn reward. The draw
        // is not stored here; it lasts only once SavePowerStage has written the list.
        if (!stored.fill(i, s)) {
            s.m_state = int(EN_AWARDSTATE::e_UnComplete);
            s.m_rewardID = rollReward(table, s.m_id);
        }
    }
    return stages;
}

void SaveManager::SavePowerStage(const std::vector<ST_POWERSTAGE>& stages) {
    saveStatesAndRewards(K::PowerStages, K::PowerStagesReward, stages);
}

std::vector<ST_RANKAWARD> SaveManager::LoadRankAward(const std::function<bool(int)>& ownsWeapon) {
    // An empty ownsWeapon function is allowed and counts as owning none of the weapons.
    const auto owns = [&](int weaponId) { return ownsWeapon && ownsWeapon(weaponId); };
    const auto& table = data::ranking_list::Instance();
    const auto stored = loadStatesAndRewards(K::RankAwards, K::RankAwardsReward);
    std::vector<ST_RANKAWARD> awards(static_cast<size_t>(table.num()));
    for (size_t i = 0; i < awards.size(); ++i) {
        ST_RANKAWARD& a = awards[i];
        a.m_rank = int(i) + 1;
        if (!stored.fill(i, a)) {
            a.m_rewardID = rollReward(table, a.m_rank);
            // A row without a reward gets the e_Null state, so it is not shown as an award still
            // to be completed.
            a.m_state = int(a.m_rewardID == -1 ? EN_AWARDSTATE::e_Null : EN_AWARDSTATE::e_UnComplete);
        }
    }
    if (stored.any()) {
        if (!awards.empty() && !owns(1304)) awards[0].m_rewardID = 10100;
    } else {
        if (!awards.empty() && !owns(1306)) awards[0].m_rewardID = 10100;
        if (awards.size() > 4 && !owns(1106)) awards[4].m_rewardID = 10500;
    }
    return awards;
}

void SaveManager::SaveRankAward(const std::vector<ST_RANKAWARD>& awards) {
    saveStatesAndRewards(K::RankAwards, K::RankAwardsReward, awards);
}

// ---------------------------------------------------------------- online-time rewards

void SaveManager::LoadOnlineData() {
    // Takes the conditions from the table, then the time and states from the store. The states are
    // used only if the stored reward count equals the table's.
    const auto& table = data::online_time_reward::Instance();
    const int count = table.num();
    m_onlineCondition.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) m_onlineCondition[size_t(i)] = table.getFloatById(i + 1, "online_time_seconds");
    const float stored = prefs().GetFloat(K::OnlineCountDownTime, 0.0f);
    // A stored time that is negative, infinite or not a number becomes 0, since any of these would
    // upset the minute count and the comparisons in CheckState.
    m_onlineTime = std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
    m_onlineStates.assign(static_cast<size_t>(count), 0);
    // Must be set before the SaveOnlineData call at the end, which does nothing while the flag is
    // off.
    m_onlineLoaded = true;
    // No real minute equals -1, so the next UpdateOnlineTime runs CheckState at once instead of
    // waiting for a full minute.
    m_lastCheckedMinute = -1;
    if (getInt(K::OnlineCount) == count) {
        for (int i = 0; i < count; ++i) m_onlineStates[size_t(i)] = getInt(K::OnlineStates(i));
        return;
    }
    // The reward list changed: start over, and store the cleared states at once so stale ones
    // are never read back against the new count.
    setInt(K::OnlineCount, count);
    m_onlineTime = 0.0f;
    SaveOnlineData();
}

void SaveManager::SaveOnlineData() {
    // Before the first load there is nothing of ours to write (and the stored time must stay).
    if (!m_onlineLoaded) return;
    // States and elapsed time are written together. UpdateOnlineTime moves the time in memory
    // only, so the time since the last call here is not yet stored.
    for (size_t i = 0; i < m_onlineStates.size(); ++i) setInt(K::OnlineStates(int(i)), m_onlineStates[i]);
    prefs().SetFloat(K::OnlineCountDownTime, m_onlineTime);
}

void SaveManager::SetOnlineStates(int index, int state) {
    if (!m_onlineLoaded) LoadOnlineData();
    if (index < 0 || index >= static_cast<int>(m_onlineStates.size())) return;
    // An unchanged state is not written again, which keeps repeated checks from touching the
    // store.
    if (m_onlineStates[size_t(index)] == state) return;
    m_onlineStates[size_t(index)] = state;
    SaveOnlineData();
}

void SaveManager::CheckState() {
    if (!m_onlineLoaded) LoadOnlineData();
    // Walks the rewards in table order and stops at the first one not yet reached, so the required
    // times must rise from row to row. With times 60, 180, 300 and 600 and 200 seconds online,
    // states of 0 become 2, 2, 1 and 0.
    for (size_t i = 0; i < m_onlineStates.size(); ++i) {
        const int state = m_onlineStates[i];
        if (m_onlineTime >= m_onlineCondition[i]) {
            // A reward passed without ever being timed (a long frame jumped over it) is reached too.
            if (state == 0 || state == kOnlineTimedState) SetOnlineStates(int(i), kOnlineReachedState);
            continue;
        }
        if (state == 0) SetOnlineStates(int(i), kOnlineTimedState);
        break;
    }
}

void SaveManager::ResetOnlineData() {
    // Loading first gives the state list its proper size and turns on the flag without which
    // SaveOnlineData would write nothing.
    if (!m_onlineLoaded) LoadOnlineData();
    std::fill(m_onlineStates.begin(), m_onlineStates.end(), 0);
    m_onlineTime = 0.0f;
    m_lastCheckedMinute = -1;
    SaveOnlineData();
}

void SaveManager::UpdateOnlineTime(float deltaTime) {
    if (!m_onlineLoaded) LoadOnlineData();
    // Once per minute entered, however far a frame jumped.
    const auto minute = static_cast<long long>(std::floor(m_onlineTime / 60.0f));
    if (minute != m_lastCheckedMinute) {
        m_lastCheckedMinute = minute;
        CheckState();
    }
    // Once the last reward is in state 3 the time stands still until ResetOnlineData clears the
    // states.
    if (!m_onlineStates.empty() && m_onlineStates.back() == kOnlineStopState) return;
    // A zero or negative step, or one that is not a number, fails this comparison and leaves the
    // time as it is.
    if (deltaTime > 0.0f) m_onlineTime += deltaTime;
}

// ---------------------------------------------------------------- tutorial

void SaveManager::loadGuideArray() {
    m_guide = SaveUtilty::LoadIntArray(K::GuideData);
    m_guideLoaded = true;
    // With nothing stored, all tracks begin at step 1 and are saved right away. A list that is too
    // short is filled up with 1 in memory and reaches the store with the next saveGuide.
    if (m_guide.empty()) {
        m_guide.assign(kGuideTracks, 1);
        SaveUtilty::SaveIntArray(K::GuideData, m_guide);
    } else if (m_guide.size() < size_t(kGuideTracks)) {
        m_guide.resize(kGuideTracks, 1);
    }
}

int SaveManager::loadGuide(int track) {
    // Reads the store again on each call, while saveGuide loads only if that has not been done
    // yet.
    loadGuideArray();
    if (track < 1 || track > kGuideTracks) {
        warn("SaveManager: no tutorial track " + std::to_string(track));
        return 0;
    }
    return m_guide[size_t(track - 1)];
}

void SaveManager::saveGuide(int track, int step) {
    if (!m_guideLoaded) loadGuideArray();
    if (track < 1 || track > kGuideTracks) {
        warn("SaveManager: no tutorial track " + std::to_string(track));
        return;
    }
    // Tracks count from 1 and the list from 0. The whole list is stored, so the other track's step
    // is written back unchanged.
    m_guide[size_t(track - 1)] = step;
    SaveUtilty::SaveIntArray(K::GuideData, m_guide);
}

bool SaveManager::IsGuidSpecial(std::string_view id) { return getInt(K::SpecialGuid(id)) == 1; }
void SaveManager::SetGuidSpecial(std::string_view id) { setInt(K::SpecialGuid(id), 1); }

// ---------------------------------------------------------------- weapons

int SaveManager::DefaultPartId(int weaponId, int slot) { return (slot * 100 + weaponId * 1000 + 100) | 1; }

std::vector<ST_SAVEPARTS> SaveManager::loadWeaponData() {
    const auto& table = data::wpnConfig::Instance();
    std::vector<ST_SAVEPARTS> parts;
    std::unordered_set<int> seen;
    for (int row = 0; row < table.num(); ++row) {
        const auto text = table.get(row, "wpn_ID");
        // Only ids of up to four characters pass, which the part keys and default part ids are
        // built from.
        if (!text || text->size() >= 5) continue;  // longer ids are not player weapons
        const auto id = data::ParseInt(*text);
        // Ids that are not positive numbers are skipped, and the first row of a repeated id wins,
        // so each weapon appears once.
        if (!id || *id <= 0 || !seen.insert(*id).second) continue;
        ST_SAVEPARTS p;
        p.m_weaponUniteID = *id;
        // A slot without a stored part gets its default id: for weapon 1101 and slot 2 that is 200
        // + 1101000 + 100 = 1101300, and the | 1 makes it 1101301. The sum is a multiple of 100
        // and so even, which makes | 1 the same as adding 1.
        for (int j = 0; j < ST_SAVEPARTS::kPartCount; ++j)
            p.m_level[size_t(j)] = getInt(K::WeaponPart(*id, j), DefaultPartId(*id, j));
        parts.push_back(p);
    }
    return parts;
}

void SaveManager::saveWeaponLevel(const std::vector<ST_SAVEPARTS>& parts) {
    // Writes the part ids under the keys loadWeaponData reads; weapons not in the list keep what
    // they have stored.
    for (const auto& p : parts)
        for (int j = 0; j < ST_SAVEPARTS::kPartCount; ++j)
            setInt(K::WeaponPart(p.m_weaponUniteID, j), p.m_level[size_t(j)]);
    SaveUtilty::SaveIntArray(K::WeaponLevelArray, std::vector<int>(kWeaponAllNum, 0));
}

std::vector<WeaponLockEntry> SaveManager::loadWeaponLock(std::string_view category, int num) {
    const int base = baseWeaponId(category);
    const auto ids = SaveUtilty::LoadIntArray(K::CategoryIds(category));
    const auto locks = SaveUtilty::LoadBoolArray(K::CategoryLocks(category));
    std::vector<WeaponLockEntry> list;
    for (int i = 0; i < num; ++i) {
        const size_t k = size_t(i);
        WeaponLockEntry e;
        // A stored entry counts only if both arrays reach it and its id lies in the category's
        // range: six sniper rifles must be 1201 to 1206. The zeros saveWeaponLock pads with fail
        // this test and so get the fallback.
        if (k < ids.size() && k < locks.size() && ids[k] >= base && ids[k] < base + num) {
            e.m_id = ids[k];
            e.m_isLock = locks[k];
        } else {
            // The fallback takes the id from the position, so entry 2 of the machine guns becomes
            // 1303, locked.
            e.m_id = base + i;
            e.m_isLock = e.m_id != 1101;  // the starting rifle is always owned
        }
        // Stored by weapon id, not by position, so it stays with its weapon if the order changes.
        // The starting rifle defaults to 2, the others to 0.
        e.m_obtainState = getInt(K::ObtainState(e.m_id), e.m_id == 1101 ? 2 : 0);
        list.push_back(e);
    }
    return list;
}

bool SaveManager::saveWeaponLock(std::string_view category, std::vector<WeaponLockEntry> weapons, int num) {
    // The list is taken by value, so sorting it here does not reorder the caller's copy.
    std::sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) { return a.m_id < b.m_id; });
    const auto& table = data::wpnConfig::Instance();
    // The arrays have num entries whatever the list holds. Places not filled keep id 0, and
    // weapons beyond num, the highest ids after the sort, are not stored.
    std::vector<int> ids(size_t(std::max(num, 0)), 0);
    std::vector<bool> locks(ids.size(), false);
    bool fiveStar = false;
    for (size_t k = 0; k < weapons.size() && k < ids.size(); ++k) {
        const WeaponLockEntry& w = weapons[k];
        ids[k] = w.m_id;
        locks[k] = w.m_isLock;
        // Looks at each stored weapon that is unlocked, not only at one unlocked just now, so the
        // result stays true on later saves too.
        if (!w.m_isLock && table.getIntById(w.m_id, "highest_star") == 5) fiveStar = true;
        setInt(K::ObtainState(w.m_id), w.m_obtainState);
    }
    SaveUtilty::SaveIntArray(K::CategoryIds(category), ids);
    SaveUtilty::SaveBoolArray(K::CategoryLocks(category), locks);
    return fiveStar;
}

#ifndef NDEBUG
void SaveManager::ClearAllData() {
    // Emptying the store is not enough: the copies in memory would survive and could be written
    // back. With the loaded flags off, the next use reads the empty store, and SaveOnlineData
    // writes nothing until then.
    prefs().DeleteAll();
    m_modesLoaded = false;
    m_modeGroup.clear();
    m_guideLoaded = false;
    m_guide.clear();
    m_onlineLoaded = false;
    m_onlineStates.clear();
    m_onlineCondition.clear();
    m_onlineTime = 0.0f;
    m_lastCheckedMinute = -1;
}
#endif

}  // namespace hl
