#include "weapons/EquipData.h"

#include <algorithm>
#include <string>

#include "data/tables/Tables.h"

namespace hl {
namespace {

// A cell as a decimal; a missing cell (-1) counts as 0.
float bonus(const data::CSVReader& table, int id, std::string_view column) {
    const float v = table.getFloatById(id, column);
    return v == -1.0f ? 0.0f : v;
}

// The seven bonuses a piece has both as a base (equip) and per level (equip_up), under the same
// column names in both tables, and the effective value that adds them.
struct BonusColumn {
    std::string_view column;
    float EquipData::*base;
    float EquipData::*level;
    float EquipData::*effective;
};
constexpr BonusColumn kBonuses[] = {
    {"hero_HP_add", &EquipData::hero_Base_HP_add, &EquipData::equipUp_hero_HP_add, &EquipData::hero_HP_add},
    {"hero_def_add", &EquipData::hero_Base_def_add, &EquipData::equipUp_hero_def_add, &EquipData::hero_def_add},
    {"hero_crit_add", &EquipData::hero_Base_crit_add, &EquipData::equipUp_hero_crit_add, &EquipData::hero_crit_add},
    {"hero_reload_speed_add", &EquipData::hero_Base_reload_speed_add, &EquipData::equipUp_hero_reload_speed_add,
     &EquipData::hero_reload_speed_add},
    {"hero_item_cool_add", &EquipData::hero_Base_item_cool_add, &EquipData::equipUp_hero_item_cool_add,
     &EquipData::hero_item_cool_add},
    {"hero_speed_add", &EquipData::hero_Base_speed_add, &EquipData::equipUp_hero_speed_add, &EquipData::hero_speed_add},
    {"hero_item_power_add", &EquipData::hero_Base_item_power_add, &EquipData::equipUp_hero_item_power_add,
     &EquipData::hero_item_power_add},
};

}  // namespace

bool EquipData::HasUpRow(int allId) { return data::equip_up::Instance().hasId(std::to_string(allId)); }

void EquipData::LoadUpData(int allId) {
    const auto& up = data::equip_up::Instance();
    m_allId = allId;
    equip_ID = EquipIds::PieceOf(allId);
    m_equip_curlevel = EquipIds::LevelOf(allId);
    if (up.hasId(std::to_string(allId))) {
        // The row's own cells name the piece and level when it has them.
        const float piece = up.getFloatById(allId, "equip_ID");
        const float level = up.getFloatById(allId, "equip_LV");
        if (piece != -1.0f) equip_ID = static_cast<int>(piece);
        if (level != -1.0f) m_equip_curlevel = static_cast<int>(level);
    }
    equipUp_equip_combat_add = bonus(up, allId, "equip_combat_add");
    for (const BonusColumn& b : kBonuses) this->*b.level = bonus(up, allId, b.column);
    LoadDataByID(equip_ID);
    InitAllData();
}

void EquipData::LoadDataByID(int pieceId) {
    const auto& eq = data::equip::Instance();
    const float type = eq.getFloatById(pieceId, "equip_type");
    equip_type = type == -1.0f ? pieceId : static_cast<int>(type);
    equip_name = eq.getById(pieceId, "equip_name").value_or("-1");
    equip_pic = eq.getById(pieceId, "equip_pic").value_or("-1");
    m_baseCombat = std::max(0.0f, eq.getFloatById(pieceId, "equip_combat"));
    for (const BonusColumn& b : kBonuses) this->*b.base = bonus(eq, pieceId, b.column);
    hero_Base_wpn_add = bonus(eq, pieceId, "hero_wpn_add");
}

void EquipData::InitAllData() {
    for (const BonusColumn& b : kBonuses) this->*b.effective = this->*b.base + this->*b.level;
    hero_wpn_add = hero_Base_wpn_add;  // no level bonus for the weapon damage
    equip_combat = m_baseCombat + equipUp_equip_combat_add;
}

bool EquipData::EquipUpGrade(int levels) {
    if (levels < 1 || levels > 999 - m_equip_curlevel) return false;  // the all-id holds 3 digits of level
    const int next = EquipIds::AllId(equip_ID, m_equip_curlevel + levels);
    // Without the new level's row the piece would lose every level bonus it has.
    if (!HasUpRow(next)) return false;
    LoadUpData(next);
    return true;
}

}  // namespace hl
