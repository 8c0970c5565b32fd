/*
 * Finds a part's raised wpn_parts column and its screen texts by part number, from a constant
 * table.
 */
#include "weapons/parts/WeaponPartRecords.h"

#include <array>

namespace hl {
namespace {

// Rows stand in enum order without gaps, because the lookup goes by position: part 3 reads index
// 2, the GunBody row.
constexpr std::array<WeaponPartInfo, 7> kParts{{
    {EN_WEAPONPART::Barrel, "penetrate_add", "枪管", "穿透率:"},
    {EN_WEAPONPART::Magazine, "magazine_size_add", "弹夹", "弹夹容量:"},
    {EN_WEAPONPART::GunBody, "crit_add", "枪身", "暴击率:"},
    {EN_WEAPONPART::GunStock, "recoil_add", "枪托", "后座力:"},
    {EN_WEAPONPART::GunSight, "accuracy_add", "光学瞄准具", "精准度:"},
    {EN_WEAPONPART::GunTrigger, "fire_rate_add", "扳机", "射击速度:"},
    {EN_WEAPONPART::Grip, "reload_speed_add", "握把", "切换速度:"},
}};

}  // namespace

const WeaponPartInfo* FindWeaponPartInfo(int part) {
    if (part < 1 || part > static_cast<int>(kParts.size())) return nullptr;
    return &kParts[static_cast<size_t>(part - 1)];
}

}  // namespace hl
