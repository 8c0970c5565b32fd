#pragma once
// The use parameters of one item or battle buff: row `id` of item_use.
#include <string>
#include <string_view>

namespace hl {

class ItemUseData {
public:
    // "-1" keeps the record as it is; any other id resets the factor to 1 and reads the row.
    void LoadDataById(std::string_view id);
    void LoadDataById(int id) { LoadDataById(std::to_string(id)); }

    std::string item_ID;
    int item_type = 0;
    std::string item_name;
    float item_range = 0;
    float item_damage_lower = 0;
    float item_damage_upper = 0;
    float item_cool = 0;
    float item_HP = 0;
    float m_shot_gap = 0;
    float m_shot_time = 0;
    float m_AddFactor = 1.0f;

    // The names the battle code reads them by.
    int Item_type() const { return item_type; }
    float Item_range() const { return item_range; }
    float Item_damage_lower() const { return item_damage_lower; }
    float Item_damage_upper() const { return item_damage_upper; }
    float AddFactor() const { return m_AddFactor; }
    void SetAddFactor(float factor) { m_AddFactor = factor; }
};

}  // namespace hl
