#pragma once
// The special clip of one weapon, from item_special_bullet (one row per weapon).
#include <map>
#include <string>

namespace hl {

class SpecialBulletItem {
public:
    // Fills the record for a weapon id; a stored weapon value (1101001) is taken as its weapon
    // (1101). A weapon without a clip keeps an empty record (item_ID 0).
    void LoadDataById(int weaponId);

    int item_ID = 0;
    int item_type = 0;
    int wpn_ID = 0;
    std::string item_name;
    std::string items_pic;
    int fixed_damage = 0;
    float Percent_damage = 0;
    int item_number = 0;  // bullets per clip
    float item_price = 0;
    std::string item_word;

    std::map<int, int> m_IDDictory;  // weapon id -> clip item id
};

}  // namespace hl
