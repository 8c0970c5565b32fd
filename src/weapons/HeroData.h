#pragma once
// The hero's statistics: base values from `hero`, level values from `hero_up`, zone defences from
// `defense` and the sums over the five gear pieces, combined into the totals the battle reads.
#include <array>
#include <string>

#include "weapons/EquipData.h"

namespace hl {

class HeroData {
public:
    using EquipIdArray = std::array<int, EquipIds::kSlotCount>;

    // An empty record; nothing is read.
    HeroData() = default;
    HeroData(int heroId, int level, int weaponId, const EquipIdArray& equipAllIds);

    // The id of the first `hero` row and the level of the first `hero_up` row (-1 when empty).
    static int FirstHeroId();
    static int FirstHeroLevel();
    static constexpr int AllId(int heroId, int level) { return heroId * 1000 + level; }

    void LoadHeroData(int heroId, int level);
    void LoadHeroUpData(int heroAllId);
    void LoadDefenseData();
    // Loads the five pieces from their all-ids, then sums them.
    void SetEquipIds(const EquipIdArray& equipAllIds);
    void InitEquipData();
    void InitTotalData();
    int GetHeroMaxHP() const { return hero_total_HP; }
    // At the last level (hero_MaxEXP of 0 or less) experience is refused.
    bool IsMaxLevel() const { return hero_MaxEXP <= 0.0f; }
    // Adds experience and levels up while it reaches the level's need; true when a level was
    // gained. Stops at the last level, and at a level whose next row is missing.
    bool HeroAddExp(float amount);
    // Raises the piece in `slot` by `levels` and recomputes; false (nothing changes) when the
    // slot is not 0-4 or the piece has no row at the new level.
    bool UpgradeEquip(int slot, int levels);
    EquipIdArray EquipAllIds() const;

    // Identity.
    int hero_ID = 0;
    int hero_cur_level = 0;
    int hero_cur_EXP = 0;
    int hero_all_ID = 0;
    std::string hero_model;
    std::string hero_name;
    int hero_cur_weaponID = 0;

    // Base (`hero`).
    int hero_BaseHP = 0;
    float hero_Basespeed = 0;
    float hero_Basecrit = 0;
    float hero_Basewpn = 0;
    float hero_Basedef = 0;

    // Level (`hero_up`); negative cells read as 0, except hero_MaxEXP.
    float hero_MaxEXP = 0;
    float hero_TotalEXP = 0;
    int hero_HP_add = 0;
    float hero_speed_add = 0;
    float hero_crit_add = 0;
    float hero_wpn_add = 0;
    float hero_def_add = 0;
    float hero_Energy_max = 0;

    // Current: base + level.
    int hero_cur_HP = 0;
    float hero_cur_speed = 0;
    float hero_cur_crit = 0;
    float hero_cur_wpn = 0;
    float hero_cur_def = 0;

    // Zone defences (`defense` row 1).
    float hero_cur_def_head = 0;
    float hero_cur_def_body = 0;
    float hero_cur_def_limbs = 0;

    // Sums over the five pieces.
    float hero_Equip_HP = 0;
    float hero_Equip_speed = 0;
    float hero_Equip_crit = 0;
    float hero_Equip_wpn = 0;
    float hero_Equip_def = 0;
    float hero_Equip_item_cool = 0;
    float hero_Equip_reload_speed = 0;
    float hero_Equip_item_power = 0;
    float hero_Equip_combat_add = 0;

    // Totals.
    int hero_total_HP = 0;
    int hero_total_MaxHP = 0;
    float hero_total_speed = 0;
    float hero_total_crit = 0;
    float hero_total_wpn = 0;
    float hero_total_def = 0;
    float hero_total_item_cool = 0;
    float hero_total_reload_speed = 0;
    float hero_total_item_power = 0;
    float hero_total_ExpAdd = 1;

    std::array<EquipData, EquipIds::kSlotCount> m_equipsData{};
};

}  // namespace hl
