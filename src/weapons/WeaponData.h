#pragma once
// The weapon of everything else that shoots (enemies, cannons, mercenaries): base stats from
// wpnConfig plus the bonuses of its level from wpn_up.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "weapons/WeaponConfigRow.h"

namespace hl {

class Random;
class SpecialBulletItem;

class WeaponData : public WeaponBonuses, public WeaponBaseStats {
public:
    // Fills the record from the weapon-level id (weapon id × 1000 + level). "-1" clears it.
    void LoadDataById(std::string_view allId);
    static std::string GetAllId(int id, int level);

    // Base column plus level bonus, cached on first read; a sum of 0 or less is recomputed on
    // every read. The setters overwrite the cache.
    float Weapon_fire_power();
    float Weapon_crit();
    float Weapon_magazine_size();
    float Weapon_penetrate();
    float Weapon_fire_rate();
    float Weapon_reload_speed();
    float Weapon_accuracy();
    float Weapon_recoil();
    float Weapon_all_combat() const { return combat + combat_add; }
    void SetWeapon_fire_power(float v) { weapon_fire_power = v; }
    void SetWeapon_crit(float v) { weapon_crit = v; }
    void SetWeapon_magazine_size(float v) { weapon_magazine_size = v; }
    void SetWeapon_penetrate(float v) { weapon_penetrate = v; }
    void SetWeapon_fire_rate(float v) { weapon_fire_rate = v; }
    void SetWeapon_reload_speed(float v) { weapon_reload_speed = v; }
    void SetWeapon_accuracy(float v) { weapon_accuracy = v; }
    void SetWeapon_recoil(float v) { weapon_recoil = v; }

    float Crit_damage() const { return crit_damage; }
    float Wpn_penetrate() const { return penetrate; }
    float Recoil() const { return recoil; }
    const std::string& FireEffect() const { return m_fireEffect; }
    SpecialBulletItem* BulletItem() const { return m_bulletItem.get(); }

    // The shot direction with the spread of the weapon's accuracy, level bonus included.
    Quaternion GetRandomRotation(const Quaternion& aim, Random& random);
    Quaternion GetRandomRotation(const Quaternion& aim);

    std::string wpn_all_ID;
    int wpn_ID = 0;
    int wpn_lv = 0;
    float wpn_money = 0.0f;

    // From wpnConfig, besides the base stats.
    float wpn_type = 0.0f;
    float highest_star = 0.0f;
    float highest_level = 0.0f;
    std::string m_fireEffect;

    // Caches behind the derived getters; every load resets them.
    float weapon_fire_power = 0.0f;
    float weapon_crit = 0.0f;
    float weapon_magazine_size = 0.0f;
    float weapon_penetrate = 0.0f;
    float weapon_fire_rate = 0.0f;
    float weapon_reload_speed = 0.0f;
    float weapon_accuracy = 0.0f;
    float weapon_recoil = 0.0f;

    bool m_IsLoadSpecialBullet = false;
    std::shared_ptr<SpecialBulletItem> m_bulletItem;
};

}  // namespace hl
