#pragma once
// The upgrade view of one gear piece: the piece itself, its equip_up rows at the current, next
// and top level, and the price checks of an upgrade.
#include <functional>
#include <string>
#include <vector>

namespace hl {

class Random;

// One material an upgrade takes.
struct ST_EQUIPREQUEST {
    int m_id = 0;
    int m_count = 0;
    bool operator==(const ST_EQUIPREQUEST&) const = default;
};

// One equip_up row with the materials of its cost row.
struct ST_EQUIPINFO {
    bool m_valid = false;  // false: no such row
    int m_id = 0;          // the row's all-id
    int m_level = 0;
    float m_power = 0;
    int m_hp = 0;
    float m_defense = 0;
    float m_crit = 0;
    float m_reloadSpeed = 0;
    float m_cool = 0;
    float m_heroSpeed = 0;
    float m_itemPower = 0;
    float m_hero_wpn = 0;
    int m_need_gold = 0;
    int m_need_diamond = -1;  // -1: no diamond upgrade offered
    std::string m_costID;
    int m_request_count = 0;
    std::vector<ST_EQUIPREQUEST> m_request_maters;
    float m_success = 0;  // chance of a gold upgrade, 0..1
};

// The piece as the equip row describes it.
struct ST_EQUIPMAIN {
    int m_id = 0;
    int m_level = 0;
    int m_type = 0;
    std::string m_name;
    float m_power = 0;
    int m_hp = 0;
    float m_defense = 0;
    float m_crit = 0;
    float m_reloadSpeed = 0;
    float m_cool = 0;
    float m_heroSpeed = 0;
    float m_itemPower = 0;
    float m_hero_wpn = 0;
};

// The item store as an upgrade sees it.
struct EquipInventory {
    std::function<int(int itemId)> count;                 // how many are held
    std::function<void(int itemId, int amount)> spend;    // takes that many away
};

class EquipUIData {
public:
    enum View { kMain = 0, kNow = 1, kNext = 2, kMax = 3 };

    // The piece at level 1 with its top row; the screen then sets the stored level (SetLevel).
    explicit EquipUIData(int pieceId);

    void SetMaxData();
    void SetEquipMaxState();
    // The rows of the current and the next level; "at the top" is re-evaluated first.
    void SetUpData();
    void SetLevel(int level);
    void LevelUp();
    void OnceMaxLevel();

    // Every material of the current row is held in its count.
    bool CheckMater(const EquipInventory& items) const;
    void CostMater(const EquipInventory& items) const;
    bool CanSuccess(Random& random) const;
    bool IsMoneyEnough() const;
    bool IsShowQuickUpgrade() const { return m_nowData.m_valid && m_nowData.m_need_diamond >= 0; }
    // Not at the top and the next level has its row: the only state an upgrade may start from.
    bool HasNextLevel() const;
    // The badge: an upgrade is possible, affordable and its materials are held.
    bool CheckUpgradeCondition(const EquipInventory& items) const;
    int GetEquipCanUpCout() const;
    int TopLevel() const { return m_maxData.m_valid ? m_maxData.m_level : 0; }
    // The secondary statistic `otherType` (EN_EquipOtherType) of a view (View); 0 for an empty one.
    float GetOtherInfo(int view, int otherType) const;
    // The first equip_up row of this piece at that level, in table order; -1 when none.
    int GetEquipIndexByLevel(int level) const;
    ST_EQUIPINFO GetEquipInfoById(int rowIndex) const;

    ST_EQUIPMAIN m_mainData;
    ST_EQUIPINFO m_nowData;
    ST_EQUIPINFO m_nextData;
    ST_EQUIPINFO m_maxData;
    bool m_isMax = false;
};

}  // namespace hl
