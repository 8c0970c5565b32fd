#pragma once
// Records the save store reads and writes field by field.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// One game mode and the progress of its levels (one row of the `mode` table).
struct ModeData {
    int ID = 0;
    std::string ModeName;
    int LevelCount = 0;
    int LockState = 0;
    std::vector<int> LevelStates;  // 0 locked, 1 open, 2 passed
    std::vector<int> LevelStars;
};

// The hero the player plays and the gear worn.
struct P_RoleData {
    int m_UniqueID = 0;
    int m_roleID = 0;
    int m_level = 0;
    int m_curExp = 0;
    std::array<int, 5> m_equipID{};
    bool operator==(const P_RoleData&) const = default;
};

struct P_PlayerInfo {
    int m_GoldMoney = 0;
    int m_Diamonds = 0;
    int m_TouchSen = 0;
    bool m_IsMusicClose = false;
    bool m_IsEffectclose = false;
    bool m_IsPopBuyUI = false;
    bool operator==(const P_PlayerInfo&) const = default;
};

// The lifetime game record.
struct P_GameData {
    int m_KillNum = 0;
    int m_HeadShootNum = 0;
    int m_level_no_s = 0;
    int m_level_no_d = 0;
    bool operator==(const P_GameData&) const = default;
};

// Purchase counter of one goods kind.
struct SGood {
    int m_id = 0;
    int m_count = 0;
};

enum class EN_AWARDSTATE : int { e_UnComplete = 0, e_Complete = 1, e_GetAward = 2, e_Null = 3 };

// One entry of the weekly ranking.
struct RankData {
    int m_id = 0;
    std::string m_nikeName;
    int m_weekScore = 0;
    int m_recodeScore = 0;
    int m_rank = 0;

    // "{name},{week},{record},{rank}" with the name URL-escaped, so it never holds ',' or '\n'.
    std::string ToString() const;
    // Reads ToString's form; missing or unreadable numbers read as 0.
    static RankData StringToData(std::string_view text);
    bool operator==(const RankData&) const = default;
};

// One score stage of the endless mode (a row of `endless_reward`).
struct ST_POWERSTAGE {
    int m_id = 0;
    int m_point = 0;
    int m_state = 0;  // EN_AWARDSTATE
    int m_rewardID = -1;
    bool operator==(const ST_POWERSTAGE&) const = default;
};

// One ranking reward (a row of `ranking_list`).
struct ST_RANKAWARD {
    int m_rank = 0;
    int m_state = 0;  // EN_AWARDSTATE
    int m_rewardID = -1;
    bool operator==(const ST_RANKAWARD&) const = default;
};

// The stored part of each of the seven part slots of one weapon.
struct ST_SAVEPARTS {
    static constexpr int kPartCount = 7;
    int m_weaponUniteID = 0;
    int m_weaponUniteCount = 1;
    int m_count = kPartCount;
    std::array<int, kPartCount> m_level{};
    bool operator==(const ST_SAVEPARTS&) const = default;
};

// Ownership of one weapon of a category list, as the weapon store keeps it.
struct WeaponLockEntry {
    int m_id = 0;
    bool m_isLock = true;  // true: not owned
    int m_obtainState = 0;
    bool operator==(const WeaponLockEntry&) const = default;
};

}  // namespace hl
