/*
 * Tallies the loot picked up in two maps: totals per counter type, and amounts per item id.
 * Collect is the way in for a drop: it sorts the item with GetT and feeds both maps, or only the
 * first for types that are not granted as items. ClearItemNum empties both together.
 */
#include "battle/result/DropItemDataManger.h"

#include <string>

#include "data/tables/Tables.h"
#include "platform/ProcessState.h"

namespace hl {

using Type = DropItemDataManger::EN_DropItemType;

DropItemDataManger& DropItemDataManger::Instance() { return ProcessSingleton<DropItemDataManger>::Instance(); }

void DropItemDataManger::ClearItemNum() {
    m_dropItemList.clear();
    m_dropRealItemDic.clear();
}

void DropItemDataManger::AddDropItemNumByType(EN_DropItemType type, int n) {
    // The first access creates the entry, so its type is written each time along with the amount.
    DropItemStru& s = m_dropItemList[type];
    s.type = type;
    s.num += n;
}

int DropItemDataManger::GetDropItemNumByType(EN_DropItemType type) const {
    const auto it = m_dropItemList.find(type);
    return it == m_dropItemList.end() ? 0 : it->second.num;
}

void DropItemDataManger::AddDropRealItemNumByType(int id, int n) {
    // An entry with count 0 is made only for a new id; an existing one is kept, so the addition
    // below suits both cases.
    auto [it, added] = m_dropRealItemDic.try_emplace(id, id, 0);
    it->second.itemCount += n;
}

int DropItemDataManger::GetDropRealItemNumByType(int id) const {
    const auto it = m_dropRealItemDic.find(id);
    return it == m_dropRealItemDic.end() ? 0 : it->second.itemCount;
}

Type DropItemDataManger::GetT(const DropItem& item) {
    if (item.itemId == DropItem::kLuckBagId) return Type::e_luck;
    Type type = Type::e_null;
    // These ids double as enum values, so the cast holds only while the constants and
    // EN_DropItemType agree.
    if (item.itemId == DropItem::kKillLootId || item.itemId == DropItem::kHeadShotLootId ||
        item.itemId == DropItem::kDiamondId)
        type = static_cast<Type>(item.itemId);
    // The item table has the last word: type 2 or 4 makes it equipment, whatever was chosen above.
    const int itemsType = data::items::Instance().getIntById(std::to_string(item.itemId), "items_type");
    if (itemsType == 2 || itemsType == 4) type = Type::e_equip;
    return type;
}

bool DropItemDataManger::Collect(const DropItem& item, EN_DropItemType counter) {
    // A drop of another type changes nothing, so one item can be offered to several counters and
    // only the matching one takes it.
    if (item.itemCount <= 0 || GetT(item) != counter) return false;
    AddDropItemNumByType(counter, item.itemCount);
    // Diamonds are paid from their total; kills and head shots are counts, not loot to grant.
    if (counter != Type::e_diamond && counter != Type::e_kill && counter != Type::e_head)
        AddDropRealItemNumByType(item.itemId, item.itemCount);
    return true;
}

}  // namespace hl
