/*
 * Finds the clip that belongs to a weapon and copies its table row into the record. Each load
 * starts from a blank record, scans the whole table to rebuild the weapon-to-clip map, and
 * remembers the matching row on the way. The fields are filled only after the scan has found a
 * usable clip.
 */
#include "profile/items/SpecialBulletItem.h"

#include "data/tables/Tables.h"
#include "platform/Log.h"

namespace hl {

namespace {

// A missing column and an unreadable number both read as -1, so neither can be told from a stored
// -1.
int cellInt(const data::CsvRow& row, std::string_view column) {
    const auto cell = row.Find(column);
    return cell ? data::ParseInt(*cell).value_or(-1) : -1;
}

float cellFloat(const data::CsvRow& row, std::string_view column) {
    const auto cell = row.Find(column);
    return cell ? data::ParseFloat(*cell).value_or(-1.0f) : -1.0f;
}

std::string cellText(const data::CsvRow& row, std::string_view column) {
    const auto cell = row.Find(column);
    return cell ? std::string(*cell) : std::string("-1");
}

}  // namespace

void SpecialBulletItem::LoadDataById(int weaponId) {
    *this = SpecialBulletItem{};
    // Drops the last three digits: 1101001 / 1000 is 1101. Values up to 9999 are taken as weapon
    // ids already.
    if (weaponId > 9999) weaponId /= 1000;
    const auto& table = data::item_special_bullet::Instance();
    m_IDDictory.clear();
    const data::CsvRow* clipRow = nullptr;
    for (const auto& row : table.DataList()) {
        const int wpn = cellInt(*row, "wpn_ID");
        const int clip = cellInt(*row, "item_ID");
        // emplace refuses a weapon already in the map, and the continue keeps clipRow on the first
        // row too, so the map and the copied fields agree.
        if (!m_IDDictory.emplace(wpn, clip).second) {
            LogSystem::Logger::Error("SpecialBulletItem: weapon " + std::to_string(wpn) +
                                     " has more than one clip row; the first is used");
            continue;
        }
        if (wpn == weaponId) clipRow = row.get();
    }
    const auto it = m_IDDictory.find(weaponId);
    // The map stays filled even when the weapon has no clip or its clip id is 0; the other fields
    // then keep their defaults.
    if (it == m_IDDictory.end() || it->second == 0 || !clipRow) return;
    item_ID = it->second;
    item_type = cellInt(*clipRow, "item_type");
    wpn_ID = cellInt(*clipRow, "wpn_ID");
    item_name = cellText(*clipRow, "item_name");
    items_pic = cellText(*clipRow, "items_pic");
    fixed_damage = cellInt(*clipRow, "fixed_damage");
    Percent_damage = cellFloat(*clipRow, "Percent_damage");
    item_number = cellInt(*clipRow, "item_number");
    item_price = cellFloat(*clipRow, "item_price");
    item_word = cellText(*clipRow, "item_word");
}

}  // namespace hl
