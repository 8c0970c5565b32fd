/*
 * Builds a weapon record from two tables: the wpn_up row of the weapon-level id gives the level
 * bonuses and the weapon id, and that weapon id then selects the wpnConfig row with the base
 * stats. The derived getters add the two on first read and keep the sum until the next load or a
 * setter call.
 */
#include "weapons/WeaponData.h"

#include <string>

#include "data/CSVReader.h"
#include "data/tables/Tables.h"
#include "platform/Random.h"
#include "profile/items/SpecialBulletItem.h"
#include "weapons/WeaponConfigRow.h"
#include "weapons/WeaponShot.h"

namespace hl {

// Widens before multiplying, so a large id cannot overflow int. Weapon 1101 at level 5 gives
// "1101005".
std::string WeaponData::GetAllId(int id, int level) {
    return std::to_string(static_cast<long long>(id) * 1000 + level);
}

void WeaponData::LoadDataById(std::string_view allId) {
    const auto n = data::ParseInt(allId);
    if (!n || *n < 0) {
        // "-1" is no weapon: clear rather than keep what an earlier load left.
        *this = WeaponData{};
        return;
    }
    wpn_all_ID = std::string(allId);
    const auto& up = data::wpn_up::Instance();
    wpn_ID = up.getIntById(allId, "wpn_ID");
    wpn_lv = up.getIntById(allId, "wpn_lv");
    wpn_money = up.getFloatById(allId, "wpn_money");
    for (const auto& c : kWeaponBonusColumns) this->*c.field = up.getFloatById(allId, c.column);

    // Needs wpn_ID from the wpn_up row above, so the two reads cannot change places.
    const WeaponConfigRow row(wpn_ID);
    wpn_type = row.Float("wpn_type");
    highest_star = row.Float("highest_star");
    highest_level = row.Float("highest_level");
    ReadBaseStats(row);
    m_fireEffect = row.Text("fire_effect");

    // CachedStat recomputes only at 0 or less; without this reset the getters would go on
    // returning the previous weapon's sums.
    weapon_fire_power = weapon_crit = weapon_magazine_size = weapon_penetrate = 0.0f;
    weapon_fire_rate = weapon_reload_speed = weapon_accuracy = weapon_recoil = 0.0f;

    // A new item instead of a refill: copies of this record share the old one through the
    // shared_ptr and keep it unchanged.
    auto item = std::make_shared<SpecialBulletItem>();
    item->LoadDataById(wpn_ID);
    m_bulletItem = std::move(item);
}

float WeaponData::Weapon_fire_power() { return CachedStat(weapon_fire_power, fire_power + fire_power_add); }
float WeaponData::Weapon_crit() { return CachedStat(weapon_crit, crit + crit_add); }
float WeaponData::Weapon_magazine_size() { return CachedStat(weapon_magazine_size, magazine_size + magazine_size_add); }
float WeaponData::Weapon_penetrate() { return CachedStat(weapon_penetrate, penetrate + penetrate_add); }
float WeaponData::Weapon_fire_rate() { return CachedStat(weapon_fire_rate, fire_rate + fire_rate_add); }
float WeaponData::Weapon_reload_speed() { return CachedStat(weapon_reload_speed, reload_speed + reload_speed_add); }
float WeaponData::Weapon_accuracy() { return CachedStat(weapon_accuracy, accuracy + accuracy_add); }
float WeaponData::Weapon_recoil() { return CachedStat(weapon_recoil, recoil + recoil_add); }

// Accuracy is the share of accuracy_angle taken away: an angle of 4 with accuracy 0.75 passes on 4
// × 0.25 = 1, and accuracy 1 leaves no spread. It is not const because reading the accuracy may
// fill its cache.
Quaternion WeaponData::GetRandomRotation(const Quaternion& aim, Random& random) {
    return WeaponSpreadRotation(aim, accuracy_angle * (1.0f - Weapon_accuracy()), random);
}

Quaternion WeaponData::GetRandomRotation(const Quaternion& aim) { return GetRandomRotation(aim, Random::Global()); }

}  // namespace hl
