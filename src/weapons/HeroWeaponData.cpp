#include "weapons/HeroWeaponData.h"

#include "data/CSVReader.h"
#include "platform/Random.h"
#include "profile/items/SpecialBulletItem.h"
#include "weapons/HeroData.h"
#include "weapons/WeaponConfigRow.h"
#include "weapons/WeaponDataManager.h"
#include "weapons/WeaponShot.h"

namespace hl {
namespace {

// The weapon id of a stored text: a weapon-level id (five or more digits) or a plain weapon id.
int weaponIdOf(int n) { return n >= 10000 ? n / 1000 : n; }

}  // namespace

void HeroWeaponData::readConfig() {
    const WeaponConfigRow row(wpn_ID);
    wpn_type = row.Int("wpn_type");
    ReadBaseStats(row);
    wpn_penetrate = row.Float("wpn_penetrate");
    bullet_nub = row.Float("bullet_nub");
}

void HeroWeaponData::resetTotals() {
    m_combat_Total = m_fire_power_Total = m_penetrate_Total = m_crit_Total = m_fire_rate_Total = 0.0f;
    m_magazine_size_Total = m_reload_speed_Total = m_accuracy_Total = m_recoil_Total = 0.0f;
    // The equipment bonus belongs to the weapon that was loaded; PlayerAdd sets it again.
    m_heroCrit = m_heroReloadSpeed = 0.0f;
}

void HeroWeaponData::loadBulletItem() {
    // A fresh record per load: a copy of this weapon keeps the clip it was loaded with.
    auto item = std::make_shared<SpecialBulletItem>();
    item->LoadDataById(wpn_all_ID);
    m_bulletItem = std::move(item);
}

void HeroWeaponData::LoadDataById(std::string_view weaponID) {
    const auto n = data::ParseInt(weaponID);
    if (n && *n >= 10000 && *n % 1000 >= 2) {
        load(n, *n % 1000);
    } else {
        load(n, std::nullopt);
    }
}

void HeroWeaponData::LoadDataByIdAndLevel(std::string_view weaponID, int level) {
    load(data::ParseInt(weaponID), level);
}

void HeroWeaponData::load(std::optional<int> n, std::optional<int> previewLevel) {
    if (!n || *n < 0) {
        // An empty slot: nothing of the weapon that was here before may linger.
        *this = HeroWeaponData{};
        return;
    }
    wpn_all_ID = *n;
    wpn_ID = weaponIdOf(*n);
    readConfig();

    const auto& mgr = WeaponDataManager::Instance();
    // Combat power always follows the stored parts, also in a preview.
    combat_add = static_cast<float>(mgr.GetWeaponCurCombat(wpn_ID));
    fire_power_add = static_cast<float>(previewLevel ? mgr.GetWeaponAttackByLevel(wpn_ID, *previewLevel)
                                                     : mgr.GetWeaponCurAttack(wpn_ID));
    // Each part raises the one stat named by its column.
    for (int part = 1; part <= WeaponDataManager::WEAPONPARTALLNUM; ++part) {
        this->*WeaponBonusField(FindWeaponPartInfo(part)->column) =
            previewLevel ? mgr.GetPartAttachByLevel(wpn_ID, part, *previewLevel) : mgr.GetPartCurAttachAttr(wpn_ID, 0, part);
    }
    resetTotals();
    loadBulletItem();
}

float HeroWeaponData::Weapon_all_combat() { return CachedStat(m_combat_Total, combat + combat_add); }
float HeroWeaponData::Weapon_fire_power() { return CachedStat(m_fire_power_Total, fire_power + fire_power_add); }
float HeroWeaponData::Weapon_penetrate() { return CachedStat(m_penetrate_Total, penetrate + penetrate_add); }
float HeroWeaponData::Weapon_crit() { return CachedStat(m_crit_Total, crit + crit_add + m_heroCrit); }
float HeroWeaponData::Weapon_fire_rate() { return CachedStat(m_fire_rate_Total, fire_rate + fire_rate_add); }
float HeroWeaponData::Weapon_magazine_size() {
    return CachedStat(m_magazine_size_Total, magazine_size + magazine_size_add);
}
float HeroWeaponData::Weapon_reload_speed() {
    return CachedStat(m_reload_speed_Total, reload_speed + reload_speed_add + m_heroReloadSpeed);
}
float HeroWeaponData::Weapon_accuracy() { return CachedStat(m_accuracy_Total, accuracy + accuracy_add); }
float HeroWeaponData::Weapon_recoil() { return CachedStat(m_recoil_Total, recoil + recoil_add); }

void HeroWeaponData::PlayerAdd(float heroTotalCrit, float heroTotalReloadSpeed) {
    m_heroCrit = heroTotalCrit;
    m_heroReloadSpeed = heroTotalReloadSpeed;
    m_crit_Total = crit + crit_add + m_heroCrit;
    m_reload_speed_Total = reload_speed + reload_speed_add + m_heroReloadSpeed;
}

void HeroWeaponData::PlayerAdd(const HeroData& hero) { PlayerAdd(hero.hero_total_crit, hero.hero_total_reload_speed); }

Quaternion HeroWeaponData::GetRandomRotation(const Quaternion& aim, Random& random) const {
    // The base accuracy only: parts and equipment do not narrow the player's spread.
    const float s = accuracy_angle * (1.0f - accuracy);
    const float f = 1.0f + CrossHairDistance() * para_1;
    return WeaponSpreadRotation(aim, s * f, random);
}

Quaternion HeroWeaponData::GetRandomRotation(const Quaternion& aim) const {
    return GetRandomRotation(aim, Random::Global());
}

}  // namespace hl
