/*
 * Copies one item_use row into the record, so that later reads need no table lookup.
 */
#include "profile/items/ItemUseData.h"

#include "data/tables/Tables.h"

namespace hl {

void ItemUseData::LoadDataById(std::string_view id) {
    // Returns before the factor is reset, so a factor set earlier survives. The int overload ends
    // up here too, since -1 converts to "-1".
    if (id == "-1") return;
    const auto& table = data::item_use::Instance();
    m_AddFactor = 1.0f;
    item_ID = table.getById(id, "item_ID").value_or("-1");
    item_type = table.getIntById(id, "item_type");
    item_name = table.getById(id, "item_name").value_or("-1");
    item_range = table.getFloatById(id, "item_range");
    item_damage_lower = table.getFloatById(id, "item_damage_lower");
    item_damage_upper = table.getFloatById(id, "item_damage_upper");
    item_cool = table.getFloatById(id, "item_cool");
    item_HP = table.getFloatById(id, "item_HP");
    m_shot_gap = table.getFloatById(id, "shot_gap");
    m_shot_time = table.getFloatById(id, "shot_time");
}

}  // namespace hl
