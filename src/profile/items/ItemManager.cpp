/*
 * Keeps the held items in five maps, one per category, and mirrors each map to the preference
 * store. An id's items row decides its category, and that category picks both the map and the key
 * prefix. The private add changes memory only, while AddItem follows it with a save that rewrites
 * the whole category. The selection is held as an id rather than a pointer and looked up again at
 * each use, because the entry behind it can be erased at any time. Changes to the selection and
 * sales are announced through the global event bus.
 */
#include "profile/items/ItemManager.h"

#include <algorithm>
#include <climits>
#include <set>

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/SaveUtilty.h"
#include "profile/shop/AddObjectManager.h"

namespace hl {

namespace {

using LogSystem::Logger;

// Builds a store key, for example "tactic" and "Num" become "tacticNum".
std::string key(std::string_view prefix, std::string_view field) { return std::string(prefix) + std::string(field); }

}  // namespace

ItemManager& ItemManager::Instance() { return ProcessSingleton<ItemManager>::Instance(); }

int ItemManager::CategoryOf(int id) {
    const int type = data::items::Instance().getIntById(id, "items_type");
    switch (type) {
        case ToInt(EN_ItemType::ItemItem):
        case ToInt(EN_ItemType::ItemComponent):
        case ToInt(EN_ItemType::ItemMedal):
        case ToInt(EN_ItemType::ItemSpecialBullet):
        case kAvatarBombType:
            return type;
        // Zero stands for no category. The callers rely on this: mapOfType(0) is null, and the
        // type returned by add doubles as a success flag.
        default:
            return 0;
    }
}

// The cases here, in prefixOfType and in CategoryOf must stay in step; a type known to only some
// of them would be dropped or stored under a bare key.
ItemManager::ItemMap* ItemManager::mapOfType(int itemsType) {
    switch (itemsType) {
        case ToInt(EN_ItemType::ItemItem): return &m_dicTacticItems;
        case ToInt(EN_ItemType::ItemComponent): return &m_dicWeaponItems;
        case ToInt(EN_ItemType::ItemMedal): return &m_dicWarMedal;
        case ToInt(EN_ItemType::ItemSpecialBullet): return &m_dicSpecialClip;
        case kAvatarBombType: return &m_dicAvatarBomb;
        default: return nullptr;
    }
}

std::string_view ItemManager::prefixOfType(int itemsType) {
    switch (itemsType) {
        case ToInt(EN_ItemType::ItemItem): return KeyTactic;
        case ToInt(EN_ItemType::ItemComponent): return KeyWeaponItem;
        case ToInt(EN_ItemType::ItemMedal): return KeyWarMedal;
        case ToInt(EN_ItemType::ItemSpecialBullet): return KeySpecialClip;
        case kAvatarBombType: return KeyAvatarBomb;
        default: return {};
    }
}

// All maps are emptied before the first load, because an entry may land in a map other than the
// one whose keys are being read. Clearing each map just before its own load would lose such
// entries.
void ItemManager::initItems() {
    m_dicTacticItems.clear();
    m_dicWeaponItems.clear();
    m_dicWarMedal.clear();
    m_dicSpecialClip.clear();
    m_dicAvatarBomb.clear();
    loadDiction(m_dicTacticItems, KeyTactic);
    loadDiction(m_dicWeaponItems, KeyWeaponItem);
    loadDiction(m_dicWarMedal, KeyWarMedal);
    loadDiction(m_dicSpecialClip, KeySpecialClip);
    loadDiction(m_dicAvatarBomb, KeyAvatarBomb);
}

// Rebuilds entries from three keys: a count and two parallel arrays of ids and amounts. With a
// count of 3, three ids and two amounts, only the first two entries are read and a warning is
// logged. An id listed twice has its amounts added together.
void ItemManager::loadDiction(ItemMap& /*map*/, std::string_view prefix) {
    const int n = Prefs::Instance().GetInt(key(prefix, "Num"));
    const std::vector<int> ids = SaveUtilty::LoadIntArray(key(prefix, "Id"));
    const std::vector<int> counts = SaveUtilty::LoadIntArray(key(prefix, "IdofNum"));
    // A count that promises more entries than the arrays hold reads only what is there.
    const int usable = std::min<int>(n, static_cast<int>(std::min(ids.size(), counts.size())));
    if (usable < n) Logger::Warning("ItemManager: stored " + std::string(prefix) + " entries are incomplete");
    // Entries land in the category of their items row, which is normally this one; the touched
    // categories are written once at the end rather than after every entry.
    std::set<int> touched;
    for (int i = 0; i < usable; ++i) {
        if (const int type = add(ids[i], counts[i])) touched.insert(type);
    }
    for (int type : touched) save(type);
    // Applies only while nothing is selected, so an earlier category takes precedence. If the
    // first id has no entry, the selection stays 0 and a later category may still supply it.
    if (usable >= 1 && m_curItemId == 0) setCurrentItemId(ids[0]);
}

// Both arrays are filled in one walk of the map, so equal positions belong together. A tactic map
// with 2 of item 101 and 7 of item 105 is stored as tacticNum 2, tacticId "101|105" and
// tacticIdofNum "2|7".
void ItemManager::saveDiction(const ItemMap& map, std::string_view prefix) {
    std::vector<int> ids;
    std::vector<int> counts;
    ids.reserve(map.size());
    counts.reserve(map.size());
    for (const auto& [id, member] : map) {
        ids.push_back(id);
        counts.push_back(member.getNum());
    }
    Prefs::Instance().SetInt(key(prefix, "Num"), static_cast<int>(map.size()));
    SaveUtilty::SaveIntArray(key(prefix, "Id"), ids);
    SaveUtilty::SaveIntArray(key(prefix, "IdofNum"), counts);
}

void ItemManager::save(int itemsType) {
    if (const ItemMap* map = mapOfType(itemsType)) saveDiction(*map, prefixOfType(itemsType));
}

// The lower limit is tested only for an entry that already exists: holding 5 and adding -5 leaves
// 0, which erases it. The erase invalidates pointers to that entry obtained earlier from find.
int ItemManager::add(int id, int n) {
    const int type = CategoryOf(id);
    ItemMap* map = mapOfType(type);
    if (!map) return 0;
    auto it = map->find(id);
    if (it == map->end()) {
        map->emplace(id, ItemMember(id, n));
    } else {
        it->second.addNum(n);
        if (it->second.getNum() < 1) map->erase(it);
    }
    return type;
}

void ItemManager::AddItem(int id, int n) {
    if (const int type = add(id, n)) save(type);
}

void ItemManager::removeItem(int id) {
    if (ItemMap* map = getDicionaryById(id)) map->erase(id);
}

ItemManager::ItemMap* ItemManager::getDicionaryById(int id) { return mapOfType(CategoryOf(id)); }

const ItemManager::ItemMap* ItemManager::getDicionaryById(int id) const {
    // Casting away const lets both overloads share one lookup; the lookup itself changes nothing.
    return const_cast<ItemManager*>(this)->getDicionaryById(id);
}

ItemMember* ItemManager::find(int id) {
    ItemMap* map = getDicionaryById(id);
    if (!map) return nullptr;
    auto it = map->find(id);
    return it == map->end() ? nullptr : &it->second;
}

const ItemMember* ItemManager::find(int id) const { return const_cast<ItemManager*>(this)->find(id); }

int ItemManager::getItemNumById(int id) const {
    const ItemMember* m = find(id);
    return m ? m->getNum() : 0;
}

void ItemManager::setCurrentItemId(int id) {
    // The old slot is deselected before the new one is selected, so choosing the current item
    // again leaves it highlighted. The lookup can fail if the old item has since been used up.
    if (ItemMember* previous = m_curItemId > 0 ? find(m_curItemId) : nullptr) {
        if (auto slot = previous->getConrtol()) slot->SetSelected(false);
    }
    ItemMember* next = id >= 1 ? find(id) : nullptr;
    // An id that is not held clears the selection instead of being remembered.
    m_curItemId = next ? id : 0;
    if (next) {
        if (auto slot = next->getConrtol()) slot->SetSelected(true);
    }
    EventBus::Global().send<ev::ITEMUPDATEUI>();
}

int ItemManager::getCurrentItemId() const {
    // The entry may have been used up since it was selected.
    return m_curItemId > 0 && find(m_curItemId) ? m_curItemId : 0;
}

int ItemManager::getCurrentItemNum() const {
    const ItemMember* m = m_curItemId > 0 ? find(m_curItemId) : nullptr;
    return m ? m->getNum() : 0;
}

void ItemManager::sell(int n) {
    const int id = getCurrentItemId();
    if (id == 0 || n < 1) return;
    const int held = getCurrentItemNum();
    const int count = std::min(n, held);
    if (count < 1) return;
    const int price = data::items::Instance().getIntById(id, "items_sell");
    if (price < 0) {
        // No price (or an unreadable one): selling would hand out negative gold.
        Logger::Warning("ItemManager: item " + std::to_string(id) + " has no sell price");
        return;
    }
    // The product is formed in 64 bits and capped before the cast back to int: a price of 3000000
    // times 1000 items is 3000000000, beyond the int range.
    const long long gold = std::min<long long>(static_cast<long long>(price) * count, GameDefine::MONEY_UP_LINE);
    // The slot must be fetched before AddItem, which erases the entry when the last piece is sold.
    // The shared pointer keeps the slot usable for ShowNum afterwards.
    std::shared_ptr<ItemSlot> slot = find(id)->getConrtol();
    if (gold > 0) AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectGold, 0, static_cast<int>(gold)});
    AddItem(id, -count);
    const int left = getItemNumById(id);
    if (slot) slot->ShowNum(left);
    if (left < 1) {
        // The entry is gone, so the selection is dropped before the events go out and listeners
        // asking for the current item get 0.
        m_curItemId = 0;
        EventBus::Global().send<ev::ITEMSELLUPDATE>();
    }
    EventBus::Global().send<ev::ITEMUPDATEUI>();
}

std::vector<int> ItemManager::getItemGetLevels(int id) const {
    std::vector<int> levels;
    const auto pieces = data::items::Instance().getArrayById(std::to_string(id), "items_get");
    // An absent cell gives an empty list. Unreadable pieces are skipped with a warning, so
    // positions in the result need not match those in the cell.
    if (!pieces) return levels;
    for (const std::string& piece : *pieces) {
        if (auto level = data::ParseInt(piece)) {
            levels.push_back(*level);
        } else {
            Logger::Warning("ItemManager: items_get of " + std::to_string(id) + " holds \"" + piece + "\"");
        }
    }
    return levels;
}

}  // namespace hl
