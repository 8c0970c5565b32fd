#pragma once
// One piece of the hero's gear at one level: its equip row (base bonuses) and its equip_up row
// (level bonuses). A missing cell counts as nothing, so a piece without rows adds nothing.
#include <cstdint>
#include <string>

namespace hl {

// The five pieces; a piece's id is its type and its slot is type - 201.
enum class EN_EquipType : std::int32_t { EYE = 201, ARMOR = 202, BDU = 203, SHOES = 204, GLOVE = 205 };

// The secondary statistic each slot shows (the number is the slot).
enum class EN_EquipOtherType : std::int32_t { CRIT = 0, WPN_RELOAD_SPEED = 1, COOL = 2, HERO_SPEED = 3, ITEM_POWER = 4 };

namespace EquipIds {
inline constexpr int kSlotCount = 5;
inline constexpr int kFirstPiece = 201;
constexpr int AllId(int pieceId, int level) { return pieceId * 1000 + level; }
constexpr int PieceOf(int allId) { return allId / 1000; }
constexpr int LevelOf(int allId) { return allId % 1000; }
constexpr int SlotOf(int pieceId) { return pieceId - kFirstPiece; }
constexpr int PieceOfSlot(int slot) { return kFirstPiece + slot; }
constexpr bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
}  // namespace EquipIds

class EquipData {
public:
    EquipData() = default;
    explicit EquipData(int allId) { LoadUpData(allId); }

    // Reads the equip_up row of the all-id, then the equip row of its piece.
    void LoadUpData(int allId);
    void LoadDataByID(int pieceId);
    // Effective bonuses: base + level bonus each.
    void InitAllData();
    // Moves the piece up by `levels`. Refused (false, nothing changes) for levels below 1 or when
    // the table has no row for the new level.
    bool EquipUpGrade(int levels);

    // True when equip_up holds the row of that all-id.
    static bool HasUpRow(int allId);

    int m_allId = 0;
    int equip_ID = 0;
    int m_equip_curlevel = 0;

    // From equip_up.
    float equipUp_equip_combat_add = 0;
    float equipUp_hero_HP_add = 0;
    float equipUp_hero_def_add = 0;
    float equipUp_hero_crit_add = 0;
    float equipUp_hero_reload_speed_add = 0;
    float equipUp_hero_item_cool_add = 0;
    float equipUp_hero_speed_add = 0;
    float equipUp_hero_item_power_add = 0;

    // From equip.
    int equip_type = 0;
    std::string equip_name;
    std::string equip_pic;
    float hero_Base_HP_add = 0;
    float hero_Base_def_add = 0;
    float hero_Base_crit_add = 0;
    float hero_Base_reload_speed_add = 0;
    float hero_Base_item_cool_add = 0;
    float hero_Base_speed_add = 0;
    float hero_Base_item_power_add = 0;
    float hero_Base_wpn_add = 0;

    // Effective bonuses.
    float hero_HP_add = 0;
    float hero_def_add = 0;
    float hero_crit_add = 0;
    float hero_reload_speed_add = 0;
    float hero_item_cool_add = 0;
    float hero_speed_add = 0;
    float hero_item_power_add = 0;
    float hero_wpn_add = 0;
    float equip_combat = 0;  // the piece's power rating

private:
    float m_baseCombat = 0;
};

}  // namespace hl
