/*
 * Keeps the player's weapon ownership and part levels in memory and moves the weapon screen's
 * selection over them. Start-up goes through weaponDataInitLocal, which loads and repairs the part
 * records, fills one map per weapon category, then stores both. Screen calls end in showWeapon,
 * which sets category and index; the weapon id is derived from these and leads to the entry
 * m_curUiWeapon points at. That pointer leads into a map, so entries must not be erased while it
 * is set. Stat queries compose a part row id from weapon, part and level and read the bonus from
 * the part table.
 */
#include "weapons/WeaponDataManager.h"

#include <algorithm>
#include <set>

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"
#include "weapons/parts/WeaponPartTable.h"

namespace hl {
namespace {

// The one weapon owned by default, and the one shown first after loading.
constexpr int kStartingWeapon = 1101;

// Works on a plain weapon id: 1203 / 100 = 12 gives category 1. An id that carries a level, such
// as 1203001, falls through to -1.
int categoryOf(int weaponId) {
    switch (weaponId / 100) {
        case 11: return 0;
        case 12: return 1;
        case 13: return 2;
        default: return -1;
    }
}

// The config id of a part at a level: weapon × 1000 + part × 100 + level.
int partRowId(int weaponId, int part, int level) { return weaponId * 1000 + part * 100 + level; }

}  // namespace

WeaponDataManager& WeaponDataManager::Instance() { return ProcessSingleton<WeaponDataManager>::Instance(); }

// ---------------------------------------------------------------- collection

void WeaponDataManager::weaponDataInitLocal() {
    // The repair has to come before saveWeaponLevel, so that the corrected part ids are what gets
    // stored.
    m_parts = SaveManager::Instance().loadWeaponData();
    repairPartLevels();
    loadWeaponData();
    saveWeaponLevel();
    saveWeaponData();
}

void WeaponDataManager::repairPartLevels() {
    // A stored value that is not a level 1..40 of its own slot would point the part at another
    // weapon's row (or none); such a slot starts again at level 1, a level above the top is the top.
    for (auto& p : m_parts) {
        p.m_weaponUniteCount = 1;
        p.m_count = WEAPONPARTALLNUM;
        for (int j = 0; j < WEAPONPARTALLNUM; ++j) {
            int& value = p.m_level[static_cast<size_t>(j)];
            const int slotBase = partRowId(p.m_weaponUniteID, j + 1, 0);
            // Stored values are full row ids, so the level is the distance from the slot's base:
            // for weapon 1101 and j = 0 the base is 1101100, and 1101105 means level 5. The
            // subtraction is done in long long because a damaged value could overflow int.
            const long long level = static_cast<long long>(value) - slotBase;
            // Levels take two digits, so a distance of 100 or more already belongs to another
            // part. 41 to 99 is still the right slot and is only capped: 1101155 becomes 1101140.
            if (level < 1 || level > 99) {
                value = SaveManager::DefaultPartId(p.m_weaponUniteID, j);
            } else if (level > WEAPONMAXLEVEL) {
                value = slotBase + WEAPONMAXLEVEL;
            }
        }
    }
}

void WeaponDataManager::loadWeaponData() {
    loadDiction(m_dicWeaponTuji, KeyTujiGun, WEAPON_TUJI_NUM);
    loadDiction(m_dicWeaponSniper, KeySniperGun, WEAPON_SNIPER_NUM);
    loadDiction(m_dicWeaponMachine, KeyMachineGun, WEAPON_MACHINE_NUM);
    // Chosen only once; a later reload keeps the weapon on screen, whose address stays valid
    // because std::map does not move its entries.
    if (!m_curUiWeapon) m_curUiWeapon = FindWeapon(kStartingWeapon);
}

void WeaponDataManager::loadDiction(std::map<int, CL_WEAPONINFO>& map, const std::string& key, int num) {
    // The first id of the category, needed below to find ids absent from the stored list. A key
    // other than the sniper or machine gun one counts as the first category.
    const int base = key == KeySniperGun ? kCategoryBase[1] : key == KeyMachineGun ? kCategoryBase[2] : kCategoryBase[0];
    std::set<int> seen;
    // Entries are updated in place: the shown weapon points into the map.
    for (const WeaponLockEntry& e : SaveManager::Instance().loadWeaponLock(key, num)) {
        if (!seen.insert(e.m_id).second) continue;  // a repeated stored id keeps its first place
        CL_WEAPONINFO& w = map[e.m_id];
        w.m_id = e.m_id;
        w.m_isLock = e.m_isLock;
        w.m_obtainState = e.m_obtainState;
    }
    // A stored list with a repeated id has lost another one; that weapon gets its defaults.
    for (int id = base; id < base + num; ++id) {
        if (seen.count(id)) continue;
        CL_WEAPONINFO& w = map[id];
        w.m_id = id;
        w.m_isLock = id != kStartingWeapon;
        // A stored obtain state wins over the default. Without one, the starting weapon counts as
        // already viewed, so it shows no "new" marker, and the others as never obtained.
        w.m_obtainState = Prefs::Instance().GetInt(SaveKeys::ObtainState(id), id == kStartingWeapon ? 2 : 0);
    }
}

void WeaponDataManager::saveDiction(const std::map<int, CL_WEAPONINFO>& map, const std::string& key, int num) {
    std::vector<WeaponLockEntry> entries;
    entries.reserve(map.size());
    // std::map iterates by key, so the entries are handed over in ascending weapon id.
    for (const auto& [id, w] : map) entries.push_back(WeaponLockEntry{id, w.m_isLock, w.m_obtainState});
    // The flag is only raised here; a false result leaves an earlier true in place.
    if (SaveManager::Instance().saveWeaponLock(key, std::move(entries), num)) m_haveFiveStarGun = true;
}

void WeaponDataManager::saveWeaponData() {
    saveDiction(m_dicWeaponTuji, KeyTujiGun, WEAPON_TUJI_NUM);
    saveDiction(m_dicWeaponSniper, KeySniperGun, WEAPON_SNIPER_NUM);
    saveDiction(m_dicWeaponMachine, KeyMachineGun, WEAPON_MACHINE_NUM);
}

void WeaponDataManager::saveWeaponLevel() { SaveManager::Instance().saveWeaponLevel(m_parts); }

std::map<int, CL_WEAPONINFO>* WeaponDataManager::categoryMapByType(int type) {
    switch (type) {
        case 0: return &m_dicWeaponTuji;
        case 1: return &m_dicWeaponSniper;
        case 2: return &m_dicWeaponMachine;
        default: return nullptr;
    }
}

std::map<int, CL_WEAPONINFO>* WeaponDataManager::CategoryMap(int weaponId) { return categoryMapByType(categoryOf(weaponId)); }

// The cast only reuses the lookup, which changes nothing; the result is const again for the
// caller.
const std::map<int, CL_WEAPONINFO>* WeaponDataManager::CategoryMap(int weaponId) const {
    return const_cast<WeaponDataManager*>(this)->CategoryMap(weaponId);
}

// Uses find rather than operator[], which would add an empty entry for an unknown id and so put it
// into the next save.
CL_WEAPONINFO* WeaponDataManager::FindWeapon(int weaponId) {
    auto* map = CategoryMap(weaponId);
    if (!map) return nullptr;
    const auto it = map->find(weaponId);
    return it == map->end() ? nullptr : &it->second;
}

const CL_WEAPONINFO* WeaponDataManager::FindWeapon(int weaponId) const {
    return const_cast<WeaponDataManager*>(this)->FindWeapon(weaponId);
}

// Being static, it cannot read the per-object WEAPON_..._NUM counts, so the 6 below has to agree
// with them.
std::vector<int> WeaponDataManager::PlayerWeaponIds() {
    std::vector<int> ids;
    for (int base : kCategoryBase)
        for (int i = 0; i < 6; ++i) ids.push_back(base + i);
    return ids;
}

// ---------------------------------------------------------------- weapon screen

int WeaponDataManager::categoryCount(int type) const {
    switch (type) {
        case 0: return WEAPON_TUJI_NUM;
        case 1: return WEAPON_SNIPER_NUM;
        case 2: return WEAPON_MACHINE_NUM;
        default: return 0;
    }
}

// The shared end of all paging. An index outside the category is pulled to its nearest end, so 9
// becomes 5 with six weapons; an unknown type leaves the selection as it was. It sends no event
// itself.
void WeaponDataManager::showWeapon(int type, int index) {
    const int count = categoryCount(type);
    if (count <= 0) return;
    index = std::clamp(index, 0, count - 1);
    m_currentWeaponType = type;
    m_currentUiWeapon = index;
    m_currentDataIndex = index + WEAPONNUM * type;
    // getWeaponId reads the type and index set above, so the lookup must follow them.
    m_curUiWeapon = FindWeapon(getWeaponId());
    if (m_curUiWeapon && m_curUiWeapon->m_obtainState == 1) {
        m_curUiWeapon->m_obtainState = 2;  // seen: the "new" marker goes
        saveWeaponData();
    }
}

// Starts the new category at its first weapon, and sends the event only after the selection has
// moved, so listeners read the new weapon.
void WeaponDataManager::weponChangeType(int type) {
    if (categoryCount(type) <= 0) return;
    showWeapon(type, 0);
    EventBus::Global().send<ev::WEAPONTYPECHANGE>();
}

void WeaponDataManager::weaponGotoIndex(int index) {
    showWeapon(m_currentWeaponType, index);
    EventBus::Global().send<ev::WEAPONUIREFRESH>();
}

void WeaponDataManager::weponChange(int step) {
    int type = m_currentWeaponType;
    WEAPONNUM = categoryCount(type);
    // With m_showAllWeapon off, a step past an end stops there: index 4 with step 3 gives 7, which
    // is cut to 5.
    int i = m_currentUiWeapon + step;
    if (i < 0) {
        i = 0;
        if (m_showAllWeapon && type > 0) --type;
    } else if (i >= WEAPONNUM) {
        i = WEAPONNUM - 1;
        if (m_showAllWeapon && type == 0) type = 1;
    }
    showWeapon(type, i);
}

void WeaponDataManager::weaponChangeCompareMode(int model) {
    // Choosing the current mode again causes no refresh.
    if (model == m_compareModel) return;
    m_compareModel = model;
    EventBus::Global().send<ev::WEAPONUIREFRESH>();
}

bool WeaponDataManager::weponEquip() {
    if (!m_curUiWeapon || m_curUiWeapon->m_isLock) return false;
    auto& profile = PlayerDataManager::GetInstance();
    // The package holds ids with a level, and the shown weapon always goes in at level 1: 1101
    // becomes 1101001. The same form is needed for the comparison with what is already carried.
    const int uniqueId = getCurrentWeaponWithLevelId();
    if (profile.IsEquipedWeapon(uniqueId)) return false;
    // The category number doubles as the package slot. The events follow only a change that
    // succeeded.
    if (!profile.ChangeWeaponInPackage(m_currentWeaponType, uniqueId)) return false;
    EventBus::Global().send<ev::WEAPONUIREFRESH>();
    EventBus::Global().send<ev::WEAPONEQUIPCHANGE>();
    return true;
}

// Each category has its own package slot, and a negative id there means it is empty. An occupied
// slot is left alone, so a further weapon is granted without replacing the carried one.
void WeaponDataManager::weaponUnLock(int id) {
    CL_WEAPONINFO* w = FindWeapon(id);
    if (!w) return;
    auto& profile = PlayerDataManager::GetInstance();
    const int slot = categoryOf(id);
    // A first sniper rifle or machine gun goes straight into its empty package slot.
    if (slot == 1 && profile.GetSecondWeaponIDs() < 0) {
        profile.ChangeWeaponInPackage(1, id * 1000 + 1);
        EventBus::Global().send<ev::GUIDE_START>(19);
        EventBus::Global().send<ev::WEAPONEQUIPCHANGE>();
    } else if (slot == 2 && profile.GetThirdWeaponIDs() < 0) {
        profile.ChangeWeaponInPackage(2, id * 1000 + 1);
        EventBus::Global().send<ev::WEAPONEQUIPCHANGE>();
    }
    w->m_isLock = false;
    // State 1 shows the weapon as new until showWeapon turns it into 2.
    w->m_obtainState = 1;
    saveWeaponData();
}

// With no weapon shown the answer is locked, which matches weponEquip refusing in that case.
bool WeaponDataManager::weaponIsLocked() const { return !m_curUiWeapon || m_curUiWeapon->m_isLock; }

// Relies on the category bases lying 100 apart: type 1 and index 2 give 1101 + 2 + 100 = 1203.
int WeaponDataManager::getWeaponId() const { return kCategoryBase[0] + m_currentUiWeapon + 100 * m_currentWeaponType; }

int WeaponDataManager::getWeaponStarLevel(int id) { return data::wpnConfig::Instance().getIntById(id, "highest_star"); }

int WeaponDataManager::getWeaponHaveNum() const {
    int n = 0;
    for (const auto* map : {&m_dicWeaponTuji, &m_dicWeaponSniper, &m_dicWeaponMachine})
        for (const auto& [id, w] : *map) n += w.m_isLock ? 0 : 1;
    return n;
}

namespace {
// The star count must match exactly, so a five-star weapon does not answer a question about four.
// Weapons not owned are skipped before their stars are looked up.
bool ownsWithStars(const std::map<int, CL_WEAPONINFO>& map, int stars) {
    return std::any_of(map.begin(), map.end(), [&](const auto& kv) {
        return !kv.second.m_isLock && WeaponDataManager::getWeaponStarLevel(kv.first) == stars;
    });
}
}  // namespace

bool WeaponDataManager::IsHaveFourStarTJGun() const { return ownsWithStars(m_dicWeaponTuji, 4); }
bool WeaponDataManager::IsHaveFourStarJJGun() const { return ownsWithStars(m_dicWeaponSniper, 4); }

bool WeaponDataManager::IsNoHaveGunById(int id) const {
    const CL_WEAPONINFO* w = FindWeapon(id);
    return !w || w->m_isLock;
}

bool WeaponDataManager::IsHaveNewWeaponByType(int type) const {
    const auto* map = const_cast<WeaponDataManager*>(this)->categoryMapByType(type);
    if (!map) return false;
    return std::any_of(map->begin(), map->end(), [](const auto& kv) { return kv.second.m_obtainState == 1; });
}

// ---------------------------------------------------------------- part levels and stats

ST_SAVEPARTS* WeaponDataManager::partsOf(int weaponID) {
    // The result points into m_parts, so it must not be kept across a reload or anything else that
    // resizes the vector.
    const auto it = std::find_if(m_parts.begin(), m_parts.end(),
                                 [&](const ST_SAVEPARTS& p) { return p.m_weaponUniteID == weaponID; });
    return it == m_parts.end() ? nullptr : &*it;
}

const ST_SAVEPARTS* WeaponDataManager::partsOf(int weaponID) const {
    return const_cast<WeaponDataManager*>(this)->partsOf(weaponID);
}

// partIndex counts from 0, and the result is the full row id, not a level: 1101305 is part 3 of
// weapon 1101 at level 5. An unknown weapon or index gives 0.
int WeaponDataManager::GetPartID(int weaponID, int partIndex) const {
    const ST_SAVEPARTS* p = partsOf(weaponID);
    if (!p || partIndex < 0 || partIndex >= WEAPONPARTALLNUM) return 0;
    return p->m_level[static_cast<size_t>(partIndex)];
}

// Here part counts from 1, so part 3 reads index 2; part 0 stands for no part and gives 0.
int WeaponDataManager::GetPartTrueID(int part) const { return part == 0 ? 0 : GetPartID(getWeaponId(), part - 1); }

int WeaponDataManager::GetPartMaxLevel(int part) const {
    // The result is a row id as well, comparable with GetPartTrueID: part 3 of weapon 1101 tops
    // out at 1101340.
    return part == 0 ? 0 : partRowId(getWeaponId(), part, WEAPONMAXLEVEL);
}

// Changes memory only; the caller has to run saveWeaponLevel to keep the new level.
void WeaponDataManager::AddPartLevel(int weaponID, int partIndex, int add) {
    if (add <= 0 || partIndex < 0 || partIndex >= WEAPONPARTALLNUM) return;
    const int top = partRowId(weaponID, partIndex + 1, WEAPONMAXLEVEL);
    for (auto& p : m_parts) {
        if (p.m_weaponUniteID != weaponID) continue;
        int& value = p.m_level[static_cast<size_t>(partIndex)];
        // Adding to the row id raises the level, since the level is its last two digits. 1101138
        // plus 5 would be 1101143 and is cut to 1101140; the sum is taken in long long so that a
        // huge add cannot overflow before the cut.
        value = value >= top ? value : static_cast<int>(std::min<long long>(static_cast<long long>(value) + add, top));
    }
}

// Each part has one main column, named by its part info. An unknown part gives -1, and weaponIndex
// does not affect the result.
float WeaponDataManager::GetPartCurAttachAttr(int weaponID, int weaponIndex, int part) const {
    const WeaponPartInfo* info = FindWeaponPartInfo(part);
    if (!info) return -1.0f;
    return WeaponPartTable::Float(GetPartConfigID(weaponID, part), info->column);
}

float WeaponDataManager::GetPartAttachByLevel(int weaponID, int part, int level) const {
    const WeaponPartInfo* info = FindWeaponPartInfo(part);
    if (!info) return -1.0f;
    // The cap keeps the id inside its part: level 100 of part 1 would otherwise form 1101200, the
    // base of part 2.
    return WeaponPartTable::Float(partRowId(weaponID, part, std::min(level, WEAPONMAXLEVEL)), info->column);
}

// Adds up fire_power_add over all seven parts, as any of them may carry some, whatever its main
// column is. weaponIndex is not used.
int WeaponDataManager::GetWeaponCurAttack(int weaponID, int weaponIndex) const {
    int sum = 0;
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part)
        sum += WeaponPartTable::Int(GetPartConfigID(weaponID, part), "fire_power_add");
    return sum;
}

// The same sum with every part taken at one level, independent of what is stored.
int WeaponDataManager::GetWeaponAttackByLevel(int weaponID, int level) const {
    int sum = 0;
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part)
        sum += WeaponPartTable::Int(partRowId(weaponID, part, std::min(level, WEAPONMAXLEVEL)), "fire_power_add");
    return sum;
}

int WeaponDataManager::GetWeaponCurCombat(int weaponID) const {
    int sum = 0;
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part)
        sum += WeaponPartTable::Int(GetPartConfigID(weaponID, part), "wpn_combat_add");
    return sum;
}

void WeaponDataManager::ApplyInitialPartLevels(const std::array<int, 3>& weaponAllIds, const std::array<int, 3>& levels) {
    for (size_t s = 0; s < weaponAllIds.size(); ++s) {
        if (weaponAllIds[s] < 0) break;
        // Accepts both id forms: 1101001 is reduced to 1101, while a bare 1101 is below 10000 and
        // stays.
        const int weaponId = weaponAllIds[s] >= 10000 ? weaponAllIds[s] / 1000 : weaponAllIds[s];
        // Parts begin at level 1, so reaching level 5 takes 4 more: 1101101 becomes 1101105. A
        // starting level of 1 adds 0, which AddPartLevel ignores. Since the levels are added, a
        // second call would raise the parts again.
        for (int j = 0; j < WEAPONPARTALLNUM; ++j) AddPartLevel(weaponId, j, levels[s] - 1);
    }
    saveWeaponLevel();
    saveWeaponData();
}

}  // namespace hl
