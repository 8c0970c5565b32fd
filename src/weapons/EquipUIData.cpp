/*
 * Builds the upgrade view of one gear piece by scanning equip_up and copying the matching rows
 * into plain records. Construction fixes the piece at level 1 and finds its top row; the current
 * and next rows stay empty until SetLevel runs, so the upgrade checks refuse before that. A level
 * change goes through SetLevel, which refills both rows together. The price, material and chance
 * checks read the current row, so anything charged for a step has to be taken before the level
 * moves on.
 */
#include "weapons/EquipUIData.h"

#include <algorithm>

#include "data/tables/Tables.h"
#include "platform/Random.h"
#include "profile/PlayerDataManager.h"
#include "weapons/EquipData.h"

namespace hl {
namespace {

// A missing cell and an unreadable one both give -1, the mark the checks below take as "not
// offered".
float rowFloat(const data::CsvRow& row, std::string_view column) {
    const auto cell = row.Find(column);
    if (!cell) return -1.0f;
    return data::ParseFloat(*cell).value_or(-1.0f);
}

// Goes through float and cuts the fraction toward zero, so whole numbers above 16,777,216 may lose
// their last digits.
int rowWhole(const data::CsvRow& row, std::string_view column) { return static_cast<int>(rowFloat(row, column)); }

}  // namespace

EquipUIData::EquipUIData(int pieceId) {
    const auto& eq = data::equip::Instance();
    m_mainData.m_id = pieceId;
    m_mainData.m_level = 1;
    m_mainData.m_type = static_cast<int>(eq.getFloatById(pieceId, "equip_type"));
    m_mainData.m_name = eq.getById(pieceId, "equip_name").value_or("-1");
    m_mainData.m_power = eq.getFloatById(pieceId, "equip_combat");
    m_mainData.m_hp = static_cast<int>(eq.getFloatById(pieceId, "hero_HP_add"));
    m_mainData.m_defense = eq.getFloatById(pieceId, "hero_def_add");
    m_mainData.m_crit = eq.getFloatById(pieceId, "hero_crit_add");
    m_mainData.m_reloadSpeed = eq.getFloatById(pieceId, "hero_reload_speed_add");
    m_mainData.m_cool = eq.getFloatById(pieceId, "hero_item_cool_add");
    m_mainData.m_heroSpeed = eq.getFloatById(pieceId, "hero_speed_add");
    m_mainData.m_itemPower = eq.getFloatById(pieceId, "hero_item_power_add");
    m_mainData.m_hero_wpn = eq.getFloatById(pieceId, "hero_wpn_add");
    SetMaxData();
    SetEquipMaxState();
}

// Levels need not be sorted in the table: rows at levels 1, 5, 3, 5 select the second row. A piece
// without rows gets an empty record, which makes TopLevel 0.
void EquipUIData::SetMaxData() {
    const auto& rows = data::equip_up::Instance().DataList();
    int best = -1;
    int bestLevel = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rowWhole(*rows[i], "equip_ID") != m_mainData.m_id) continue;
        const int level = rowWhole(*rows[i], "equip_LV");
        if (best < 0 || level > bestLevel) {  // the first row of the highest level wins
            best = i;
            bestLevel = level;
        }
    }
    m_maxData = best < 0 ? ST_EQUIPINFO{} : GetEquipInfoById(best);
}

// A piece without rows counts as being at the top, since 0 is below its level of 1.
void EquipUIData::SetEquipMaxState() { m_isMax = TopLevel() <= m_mainData.m_level; }

void EquipUIData::SetUpData() {
    SetEquipMaxState();
    const int now = GetEquipIndexByLevel(m_mainData.m_level);
    m_nowData = now < 0 ? ST_EQUIPINFO{} : GetEquipInfoById(now);
    // At the top no next row is looked up, so m_nextData is emptied and keeps nothing from the
    // level before.
    const int next = m_isMax ? -1 : GetEquipIndexByLevel(m_mainData.m_level + 1);
    m_nextData = next < 0 ? ST_EQUIPINFO{} : GetEquipInfoById(next);
}

void EquipUIData::SetLevel(int level) {
    m_mainData.m_level = level;
    SetUpData();
}

void EquipUIData::LevelUp() { SetLevel(m_mainData.m_level + 1); }

void EquipUIData::OnceMaxLevel() { SetLevel(TopLevel()); }

bool EquipUIData::CheckMater(const EquipInventory& items) const {
    for (const ST_EQUIPREQUEST& m : m_nowData.m_request_maters) {
        // Without a count callback nothing counts as held, so any listed material refuses; an
        // empty list still passes.
        if (!items.count || items.count(m.m_id) < m.m_count) return false;
    }
    return true;
}

// Takes the materials without checking them, so CheckMater has to pass first. Call it before
// LevelUp, which replaces m_nowData with the next level's row and its other costs.
void EquipUIData::CostMater(const EquipInventory& items) const {
    if (!items.spend) return;
    for (const ST_EQUIPREQUEST& m : m_nowData.m_request_maters) items.spend(m.m_id, m.m_count);
}

bool EquipUIData::CanSuccess(Random& random) const {
    // The first test keeps a zero chance from winning on a draw of exactly 0, and no number is
    // drawn for it. Each call that gets past it draws anew, so ask once per attempt.
    return m_nowData.m_success > 0 && random.Value() <= m_nowData.m_success;
}

bool EquipUIData::IsMoneyEnough() const {
    // An empty record has a price of 0, which would look affordable without the m_valid test.
    return m_nowData.m_valid && PlayerDataManager::GetInstance().MoneyEnough(m_nowData.m_need_gold);
}

bool EquipUIData::HasNextLevel() const {
    // Being below the top is not enough: with rows at levels 3 and 5 only, a piece at 3 has a top
    // of 5 but no row for 4, and is refused.
    return !m_isMax && m_nowData.m_valid && m_nextData.m_valid &&
           EquipData::HasUpRow(EquipIds::AllId(m_mainData.m_id, m_mainData.m_level + 1));
}

bool EquipUIData::CheckUpgradeCondition(const EquipInventory& items) const {
    // A missing equip_gold cell reads as -1 and means no gold upgrade, so it is refused before the
    // money is compared.
    if (!HasNextLevel() || m_nowData.m_need_gold < 0 || !IsMoneyEnough()) return false;
    return m_nowData.m_request_count < 1 || CheckMater(items);
}

// Level 7 with a top of 10 gives 3; a level beyond the top gives 0, not a negative count.
int EquipUIData::GetEquipCanUpCout() const { return std::max(0, TopLevel() - m_mainData.m_level); }

float EquipUIData::GetOtherInfo(int view, int otherType) const {
    float crit = 0, reload = 0, cool = 0, speed = 0, power = 0;
    if (view == kMain) {
        crit = m_mainData.m_crit, reload = m_mainData.m_reloadSpeed, cool = m_mainData.m_cool;
        speed = m_mainData.m_heroSpeed, power = m_mainData.m_itemPower;
    } else {
        // An unknown view number ends as a null pointer and reads as 0, like an empty record.
        const ST_EQUIPINFO* info = view == kNow ? &m_nowData : view == kNext ? &m_nextData : view == kMax ? &m_maxData : nullptr;
        if (!info || !info->m_valid) return 0;
        crit = info->m_crit, reload = info->m_reloadSpeed, cool = info->m_cool;
        speed = info->m_heroSpeed, power = info->m_itemPower;
    }
    switch (static_cast<EN_EquipOtherType>(otherType)) {
        case EN_EquipOtherType::CRIT: return crit;
        case EN_EquipOtherType::WPN_RELOAD_SPEED: return reload;
        case EN_EquipOtherType::COOL: return cool;
        case EN_EquipOtherType::HERO_SPEED: return speed;
        case EN_EquipOtherType::ITEM_POWER: return power;
    }
    return 0;
}

int EquipUIData::GetEquipIndexByLevel(int level) const {
    const auto& rows = data::equip_up::Instance().DataList();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rowWhole(*rows[i], "equip_ID") == m_mainData.m_id && rowWhole(*rows[i], "equip_LV") == level) return i;
    }
    return -1;
}

// Takes a position in DataList, not an id; a position out of range returns the record with m_valid
// still false.
ST_EQUIPINFO EquipUIData::GetEquipInfoById(int rowIndex) const {
    ST_EQUIPINFO info;
    const auto& rows = data::equip_up::Instance().DataList();
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows.size())) return info;
    const data::CsvRow& row = *rows[rowIndex];
    info.m_valid = true;
    info.m_id = rowWhole(row, "equip_all_ID");
    info.m_level = rowWhole(row, "equip_LV");
    info.m_power = rowFloat(row, "equip_combat_add");
    info.m_hp = rowWhole(row, "hero_HP_add");
    info.m_defense = rowFloat(row, "hero_def_add");
    info.m_crit = rowFloat(row, "hero_crit_add");
    info.m_reloadSpeed = rowFloat(row, "hero_reload_speed_add");
    info.m_cool = rowFloat(row, "hero_item_cool_add");
    info.m_heroSpeed = rowFloat(row, "hero_speed_add");
    info.m_itemPower = rowFloat(row, "hero_item_power_add");
    info.m_hero_wpn = 0;
    info.m_need_gold = rowWhole(row, "equip_gold");
    info.m_need_diamond = rowWhole(row, "equip_diamond");
    // A missing chance (-1) becomes 0, which CanSuccess never lets through, and a cell of 1.5
    // becomes a certain 1.
    info.m_success = std::clamp(rowFloat(row, "equip_success"), 0.0f, 1.0f);
    info.m_costID = std::string(row.Find("cost_ID").value_or("-1"));
    const auto& cost = data::cost::Instance();
    if (cost.hasId(info.m_costID)) {
        // This is the number of columns to read, not of materials found: with 3 declared and the
        // second cell empty, it stays 3 while the list holds 2.
        info.m_request_count = std::max(0, cost.getIntById(info.m_costID, "cost_type"));
        for (int k = 1; k <= info.m_request_count; ++k) {
            const int id = cost.getIntById(info.m_costID, "obj_ID_" + std::to_string(k));
            const int count = cost.getIntById(info.m_costID, "obj_nub_" + std::to_string(k));
            if (id > 0 && count > 0) info.m_request_maters.push_back({id, count});  // an empty cell asks nothing
        }
    }
    return info;
}

}  // namespace hl
