#pragma once
// The player's weapon: base stats from wpnConfig, the bonuses of its seven parts from wpn_parts,
// and the crit and reload bonuses of the hero's equipment.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "weapons/WeaponConfigRow.h"

namespace hl {

class HeroData;
class Random;
class SpecialBulletItem;

class HeroWeaponData : public WeaponBonuses, public WeaponBaseStats {
public:
    // "1101" or "1101001" load the weapon with its stored parts; "1101005" (level 2 or more)
    // previews it with every part at that level. "-1" (an empty slot), or anything that is not
    // a number, clears the record.
    void LoadDataById(std::string_view weaponID);
    void LoadDataByIdAndLevel(std::string_view weaponID, int level);

    // Derived stats: base column plus part bonus (plus the equipment for crit and reload),
    // computed on first read and cached; a sum of 0 or less is recomputed on every read.
    float Weapon_all_combat();
    float Weapon_fire_power();
    float Weapon_penetrate();
    float Weapon_crit();
    float Weapon_fire_rate();
    float Weapon_magazine_size();
    float Weapon_reload_speed();
    float Weapon_accuracy();
    float Weapon_recoil();
    void SetWeapon_all_combat(float v) { m_combat_Total = v; }
    void SetWeapon_fire_power(float v) { m_fire_power_Total = v; }
    void SetWeapon_penetrate(float v) { m_penetrate_Total = v; }
    void SetWeapon_crit(float v) { m_crit_Total = v; }
    void SetWeapon_fire_rate(float v) { m_fire_rate_Total = v; }
    void SetWeapon_magazine_size(float v) { m_magazine_size_Total = v; }
    void SetWeapon_reload_speed(float v) { m_reload_speed_Total = v; }
    void SetWeapon_accuracy(float v) { m_accuracy_Total = v; }
    void SetWeapon_recoil(float v) { m_recoil_Total = v; }

    float Crit_damage() const { return crit_damage; }
    SpecialBulletItem* BulletItem() const { return m_bulletItem.get(); }

    // Sets the equipment's crit and reload bonuses. They replace the previous ones rather than
    // adding to them, so calling it again (or with a changed hero) never counts a bonus twice.
    void PlayerAdd(float heroTotalCrit, float heroTotalReloadSpeed);
    void PlayerAdd(const HeroData& hero);
    float HeroCritBonus() const { return m_heroCrit; }
    float HeroReloadSpeedBonus() const { return m_heroReloadSpeed; }

    // The shot direction: aim turned by a random spread that widens with the crosshair.
    Quaternion GetRandomRotation(const Quaternion& aim, Random& random) const;
    Quaternion GetRandomRotation(const Quaternion& aim) const;

    int wpn_all_ID = -1;
    int wpn_ID = -1;

    // From wpnConfig, besides the base stats.
    int wpn_type = 0;
    float wpn_penetrate = 0.0f;
    float bullet_nub = 0.0f;

    // Totals behind the derived getters; every load resets them.
    float m_combat_Total = 0.0f;
    float m_fire_power_Total = 0.0f;
    float m_penetrate_Total = 0.0f;
    float m_crit_Total = 0.0f;
    float m_fire_rate_Total = 0.0f;
    float m_magazine_size_Total = 0.0f;
    float m_reload_speed_Total = 0.0f;
    float m_accuracy_Total = 0.0f;
    float m_recoil_Total = 0.0f;

    bool m_IsLoadSpecialBullet = false;
    // The weapon's special clip; every load makes a new one, so copies never share a reload.
    std::shared_ptr<SpecialBulletItem> m_bulletItem;

private:
    void load(std::optional<int> n, std::optional<int> previewLevel);
    void readConfig();
    void loadBulletItem();
    void resetTotals();

    float m_heroCrit = 0.0f;
    float m_heroReloadSpeed = 0.0f;
};

}  // namespace hl
