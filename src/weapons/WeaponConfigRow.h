#pragma once
// Typed reads of one wpnConfig row and the columns both weapon records carry.
#include <string>
#include <string_view>

#include "data/tables/Tables.h"

namespace hl {

class WeaponConfigRow {
public:
    explicit WeaponConfigRow(int weaponId) : m_id(std::to_string(weaponId)) {}

    std::string Text(std::string_view column) const {
        return data::wpnConfig::Instance().getById(m_id, column).value_or("-1");
    }
    float Float(std::string_view column) const { return data::wpnConfig::Instance().getFloatById(m_id, column); }
    int Int(std::string_view column) const { return data::wpnConfig::Instance().getIntById(m_id, column); }

private:
    std::string m_id;
};

// The wpnConfig columns shared by WeaponData and HeroWeaponData.
template <class Record>
void ReadSharedWeaponColumns(Record& r, const WeaponConfigRow& row) {
    r.type_name = row.Text("type_name");
    r.wpn_name = row.Text("wpn_name");
    r.wpn_model = row.Text("wpn_model");
    r.wpn_texture = row.Text("wpn_texture");
    r.combat = row.Float("wpn_combat");
    r.fire_power = row.Float("fire_power");
    r.penetrate = row.Float("penetrate");
    r.crit = row.Float("crit");
    r.fire_rate = row.Float("fire_rate");
    r.magazine_size = row.Float("magazine_size");
    r.reload_speed = row.Float("reload_speed");
    r.accuracy = row.Float("accuracy");
    r.recoil = row.Float("recoil");
    r.crit_damage = row.Float("crit_damage");
    r.headshot_damage = row.Float("headshot_damage");
    r.accuracy_angle = row.Float("accuracy_angle");
    r.stability_angle = row.Float("stability_angle");
    r.max_value = row.Float("max_value");
    r.up_value = row.Float("up_value");
    r.down_value = row.Float("down_value");
    r.shake_value = row.Float("shake_value");
    r.back_speed = row.Float("back_speed");
    r.sound_reload = row.Text("sound_reload");
    r.sound_fire = row.Text("sound_fire");
    r.aim_fov = row.Float("aim_fov");
    r.aim_angle = row.Float("aim_angle");
    r.para_1 = row.Float("para_1");
    r.para_2 = row.Float("para_2");
    r.is_ballistic = row.Int("is_ballistic");
    r.spark_type = row.Float("spark_type");
    r.spark_rate = row.Float("spark_rate");
    r.increase_spped = row.Float("increase_spped");
    r.decrease_speed = row.Float("decrease_speed");
}

// A cached derived stat: recomputed while the cache is 0 or less.
inline float CachedStat(float& cache, float sum) {
    if (cache <= 0.0f) cache = sum;
    return cache;
}

}  // namespace hl
