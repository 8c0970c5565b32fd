/*
 * Computes a hero's battle statistics in layers: base values plus level values give the current
 * ones, and the gear sums on top give the totals. Each layer is stored separately and the totals
 * are rebuilt from them, so recomputing never adds a bonus twice. After a change of gear,
 * InitEquipData must run before InitTotalData; after a change of level, InitTotalData alone is
 * enough. Experience gains climb through hero_up one row at a time.
 */
#include "weapons/HeroData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/tables/Tables.h"
#include "platform/Log.h"

namespace hl {
namespace {

// A cell as a decimal; a missing cell (-1) counts as 0.
float cellOrZero(const data::CSVReader& table, int id, std::string_view column) {
    // -1 is also what a missing cell reads as, so a real -1 becomes 0 too; other negative values
    // pass through, unlike in nonNegative.
    const float v = table.getFloatById(id, column);
    return v == -1.0f ? 0.0f : v;
}

float nonNegative(const data::CSVReader& table, int id, std::string_view column) {
    return std::max(0.0f, table.getFloatById(id, column));
}

// The first row's cell as a whole number; -1 for an empty table or a missing cell.
int firstRowWhole(const data::CSVReader& table, std::string_view column) {
    if (table.num() == 0) return -1;
    const auto cell = table.DataList().front()->Find(column);
    if (!cell) return -1;
    const auto v = data::ParseFloat(*cell);
    return v ? static_cast<int>(*v) : -1;
}

}  // namespace

HeroData::HeroData(int heroId, int level, int weaponId, const EquipIdArray& equipAllIds) {
    hero_cur_weaponID = weaponId;
    // The pieces are loaded first because LoadHeroData sums them on its way to the totals.
    for (int i = 0; i < EquipIds::kSlotCount; ++i) m_equipsData[i].LoadUpData(equipAllIds[i]);
    LoadHeroData(heroId, level);
}

int HeroData::FirstHeroId() { return firstRowWhole(data::hero::Instance(), "hero_ID"); }
int HeroData::FirstHeroLevel() { return firstRowWhole(data::hero_up::Instance(), "hero_LV"); }

// Replaces identity, base and level values, then rebuilds the totals from the pieces already
// loaded. hero_cur_EXP is left as it was.
void HeroData::LoadHeroData(int heroId, int level) {
    const auto& hero = data::hero::Instance();
    hero_ID = heroId;
    hero_cur_level = level;
    hero_model = hero.getById(heroId, "hero_model").value_or("-1");
    hero_name = hero.getById(heroId, "hero_name").value_or("-1");
    hero_BaseHP = static_cast<int>(cellOrZero(hero, heroId, "hero_HP"));
    hero_Basespeed = cellOrZero(hero, heroId, "hero_speed");
    hero_Basecrit = cellOrZero(hero, heroId, "hero_crit");
    hero_Basewpn = cellOrZero(hero, heroId, "hero_wpn");
    hero_Basedef = cellOrZero(hero, heroId, "hero_def");
    LoadHeroUpData(AllId(heroId, level));
    LoadDefenseData();
    InitEquipData();
    InitTotalData();
}

// Replaces the level layer without touching the totals, so the caller has to run InitTotalData
// afterwards.
void HeroData::LoadHeroUpData(int heroAllId) {
    const auto& up = data::hero_up::Instance();
    hero_all_ID = heroAllId;
    // The row's own id and level override the ones asked for; without a row, or with a cell
    // missing, the values set earlier stand.
    if (up.hasId(std::to_string(heroAllId))) {
        const float id = up.getFloatById(heroAllId, "hero_ID");
        const float level = up.getFloatById(heroAllId, "hero_LV");
        if (id != -1.0f) hero_ID = static_cast<int>(id);
        if (level != -1.0f) hero_cur_level = static_cast<int>(level);
    }
    // Left negative when missing: that marks the last level.
    hero_MaxEXP = up.getFloatById(heroAllId, "hero_MaxEXP");
    hero_TotalEXP = nonNegative(up, heroAllId, "hero_TotalEXP");
    hero_HP_add = static_cast<int>(nonNegative(up, heroAllId, "hero_HP_add"));
    hero_speed_add = nonNegative(up, heroAllId, "hero_speed_add");
    hero_crit_add = nonNegative(up, heroAllId, "hero_crit_add");
    hero_wpn_add = nonNegative(up, heroAllId, "hero_wpn_add");
    hero_def_add = nonNegative(up, heroAllId, "hero_def_add");
    hero_Energy_max = nonNegative(up, heroAllId, "hero_renew_max");
}

void HeroData::LoadDefenseData() {
    const auto& def = data::defense::Instance();
    // Row 1 is read whatever the hero, so the zone defences do not vary with hero or level.
    hero_cur_def_head = nonNegative(def, 1, "def_head");
    hero_cur_def_body = nonNegative(def, 1, "def_body");
    hero_cur_def_limbs = nonNegative(def, 1, "def_limbs");
}

void HeroData::SetEquipIds(const EquipIdArray& equipAllIds) {
    for (int i = 0; i < EquipIds::kSlotCount; ++i) m_equipsData[i].LoadUpData(equipAllIds[i]);
    InitEquipData();
    InitTotalData();
}

void HeroData::InitEquipData() {
    // Cleared first because this runs again after every gear change and would otherwise pile up on
    // the old sums.
    hero_Equip_HP = hero_Equip_speed = hero_Equip_crit = hero_Equip_wpn = hero_Equip_def = 0;
    hero_Equip_item_cool = hero_Equip_reload_speed = hero_Equip_item_power = hero_Equip_combat_add = 0;
    for (const EquipData& e : m_equipsData) {
        hero_Equip_HP += e.hero_HP_add;
        hero_Equip_speed += e.hero_speed_add;
        hero_Equip_crit += e.hero_crit_add;
        hero_Equip_wpn += e.hero_wpn_add;
        hero_Equip_def += e.hero_def_add;
        hero_Equip_item_cool += e.hero_item_cool_add;
        hero_Equip_reload_speed += e.hero_reload_speed_add;
        hero_Equip_item_power += e.hero_item_power_add;
        hero_Equip_combat_add += e.equip_combat;
    }
}

void HeroData::InitTotalData() {
    hero_cur_HP = hero_BaseHP + hero_HP_add;
    hero_cur_speed = hero_Basespeed + hero_speed_add;
    hero_cur_crit = hero_Basecrit + hero_crit_add;
    hero_cur_wpn = hero_Basewpn + hero_wpn_add;
    hero_cur_def = hero_Basedef + hero_def_add;
    // The fraction is dropped only after adding: gear of 50.5 on a current 120 gives 170. Both HP
    // totals get the same value.
    hero_total_HP = hero_total_MaxHP = static_cast<int>(std::trunc(hero_Equip_HP + static_cast<float>(hero_cur_HP)));
    hero_total_speed = hero_cur_speed + hero_Equip_speed;
    hero_total_crit = hero_cur_crit + hero_Equip_crit;
    hero_total_wpn = hero_cur_wpn + hero_Equip_wpn;
    hero_total_def = hero_cur_def + hero_Equip_def;
    hero_total_item_cool = hero_Equip_item_cool;
    hero_total_reload_speed = hero_Equip_reload_speed;
    hero_total_item_power = hero_Equip_item_power;
    hero_total_ExpAdd = 1;
}

bool HeroData::HeroAddExp(float amount) {
    if (IsMaxLevel()) return false;
    // Written as a negation so that NaN is refused along with negative amounts.
    if (!(amount >= 0.0f)) {
        LogSystem::Logger::Warning("Max level !");
        return false;
    }
    // Summed in 64 bits, with the amount capped near INT_MAX, so the addition cannot overflow.
    // Fractions are lost: 10.9 adds 10.
    long long exp = static_cast<long long>(hero_cur_EXP) + static_cast<long long>(std::min(amount, float(INT_MAX)));
    const auto& up = data::hero_up::Instance();
    bool gained = false;
    // One gain can cross several levels. With 50 held, 180 added and needs of 100 then 150, 230
    // passes the first level and leaves 130, which stays below the second.
    while (!IsMaxLevel() && static_cast<double>(exp) >= hero_MaxEXP) {
        // Hero 3 at level 7 looks for row 3008.
        const int next = AllId(hero_ID, hero_cur_level + 1);
        if (!up.hasId(std::to_string(next))) break;  // no row to rise into: keep the level
        const int before = hero_cur_level;
        // Subtracted before LoadHeroUpData, which overwrites hero_MaxEXP with the next level's
        // need.
        exp -= static_cast<long long>(hero_MaxEXP);
        hero_cur_level += 1;
        LoadHeroUpData(next);
        // The gear sums do not depend on the hero's level, so they are not rebuilt here.
        InitTotalData();
        gained = true;
        if (hero_cur_level <= before) break;  // a row naming an earlier level would loop forever
    }
    // What is left over is kept, even on reaching the last level, and is cut to the range of int.
    hero_cur_EXP = static_cast<int>(std::clamp(exp, 0LL, static_cast<long long>(INT_MAX)));
    return gained;
}

bool HeroData::UpgradeEquip(int slot, int levels) {
    // Must come first, as the slot indexes the array directly.
    if (!EquipIds::IsSlot(slot)) return false;
    if (!m_equipsData[slot].EquipUpGrade(levels)) return false;
    InitEquipData();
    InitTotalData();
    return true;
}

// Gives the ids in slot order, the form the constructor and SetEquipIds take.
HeroData::EquipIdArray HeroData::EquipAllIds() const {
    EquipIdArray ids{};
    for (int i = 0; i < EquipIds::kSlotCount; ++i) ids[i] = m_equipsData[i].m_allId;
    return ids;
}

}  // namespace hl
