#pragma once
// Typed reads of one wpnConfig row and the columns both weapon records carry.
#include <array>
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

// The bonuses both weapon records add to their base stats: the parts' for the player's weapon,
// the level's for everyone else's.
struct WeaponBonuses {
    float combat_add = 0.0f;
    float fire_power_add = 0.0f;
    float penetrate_add = 0.0f;
    float crit_add = 0.0f;
    float fire_rate_add = 0.0f;
    float magazine_size_add = 0.0f;
    float reload_speed_add = 0.0f;
    float accuracy_add = 0.0f;
    float recoil_add = 0.0f;
};

// The bonus field a wpn_up or wpn_parts column fills ("wpn_combat_add" fills combat_add).
struct WeaponBonusColumn {
    std::string_view column;
    float WeaponBonuses::*field;
};
inline constexpr std::array<WeaponBonusColumn, 9> kWeaponBonusColumns{{
    {"wpn_combat_add", &WeaponBonuses::combat_add},
    {"fire_power_add", &WeaponBonuses::fire_power_add},
    {"penetrate_add", &WeaponBonuses::penetrate_add},
    {"crit_add", &WeaponBonuses::crit_add},
    {"fire_rate_add", &WeaponBonuses::fire_rate_add},
    {"magazine_size_add", &WeaponBonuses::magazine_size_add},
    {"reload_speed_add", &WeaponBonuses::reload_speed_add},
    {"accuracy_add", &WeaponBonuses::accuracy_add},
    {"recoil_add", &WeaponBonuses::recoil_add},
}};
// nullptr for a column that is no bonus.
inline float WeaponBonuses::*WeaponBonusField(std::string_view column) {
    for (const auto& c : kWeaponBonusColumns)
        if (c.column == column) return c.field;
    return nullptr;
}

// The wpnConfig columns both weapon records carry.
struct WeaponBaseStats {
    std::string type_name;
    std::string wpn_name;
    std::string wpn_model;
    std::string wpn_texture;
    float combat = 0.0f;
    float fire_power = 0.0f;
    float penetrate = 0.0f;
    float crit = 0.0f;
    float fire_rate = 0.0f;
    float magazine_size = 0.0f;
    float reload_speed = 0.0f;
    float accuracy = 0.0f;
    float recoil = 0.0f;
    float crit_damage = 0.0f;
    float headshot_damage = 0.0f;
    float accuracy_angle = 0.0f;
    float stability_angle = 0.0f;
    float max_value = 0.0f;
    float up_value = 0.0f;
    float down_value = 0.0f;
    float shake_value = 0.0f;
    float back_speed = 0.0f;
    std::string sound_reload;
    std::string sound_fire;
    float aim_fov = 0.0f;
    float aim_angle = 0.0f;
    float para_1 = 0.0f;
    float para_2 = 0.0f;
    int is_ballistic = 0;
    float spark_type = 0.0f;
    float spark_rate = 0.0f;
    float increase_spped = 0.0f;
    float decrease_speed = 0.0f;

    void ReadBaseStats(const WeaponConfigRow& row);
};

// A cached derived stat: recomputed while the cache is 0 or less.
inline float CachedStat(float& cache, float sum) {
    if (cache <= 0.0f) cache = sum;
    return cache;
}

}  // namespace hl
