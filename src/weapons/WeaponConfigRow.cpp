/*
 * Copies one wpnConfig row into the base-stat fields that both weapon records inherit. Bonuses are
 * kept apart in WeaponBonuses, so reading a row again replaces the base values without touching
 * them.
 */
#include "weapons/WeaponConfigRow.h"

namespace hl {

// Overwrites every field of the struct, so nothing of an earlier weapon survives a reload. A text
// column without a value becomes "-1" rather than an empty string, so code that tests for a
// missing model or sound must compare with "-1".
void WeaponBaseStats::ReadBaseStats(const WeaponConfigRow& row) {
    type_name = row.Text("type_name");
    wpn_name = row.Text("wpn_name");
    wpn_model = row.Text("wpn_model");
    wpn_texture = row.Text("wpn_texture");
    combat = row.Float("wpn_combat");
    fire_power = row.Float("fire_power");
    penetrate = row.Float("penetrate");
    crit = row.Float("crit");
    fire_rate = row.Float("fire_rate");
    magazine_size = row.Float("magazine_size");
    reload_speed = row.Float("reload_speed");
    accuracy = row.Float("accuracy");
    recoil = row.Float("recoil");
    crit_damage = row.Float("crit_damage");
    headshot_damage = row.Float("headshot_damage");
    accuracy_angle = row.Float("accuracy_angle");
    stability_angle = row.Float("stability_angle");
    max_value = row.Float("max_value");
    up_value = row.Float("up_value");
    down_value = row.Float("down_value");
    shake_value = row.Float("shake_value");
    back_speed = row.Float("back_speed");
    sound_reload = row.Text("sound_reload");
    sound_fire = row.Text("sound_fire");
    aim_fov = row.Float("aim_fov");
    aim_angle = row.Float("aim_angle");
    para_1 = row.Float("para_1");
    para_2 = row.Float("para_2");
    is_ballistic = row.Int("is_ballistic");
    spark_type = row.Float("spark_type");
    spark_rate = row.Float("spark_rate");
    increase_spped = row.Float("increase_spped");
    decrease_speed = row.Float("decrease_speed");
}

}  // namespace hl
