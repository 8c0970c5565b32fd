#pragma once
// The loot of the battle being played, process-wide: totals per counter type, and per item id
// what the result boards show and grant. Emptied when the next battle's counters are made, so
// the boards and the endless settlement still read it after the scene change was asked for.
#include <map>

#include "profile/items/DropItem.h"

namespace hl {

class DropItemDataManger {
public:
    enum class EN_DropItemType : int {
        e_null = 0,
        e_equip = 2,  // items of items_type 2 or 4
        e_luck = 1234,
        e_kill = 5001,
        e_head = 5002,
        e_diamond = 8888,
    };
    struct DropItemStru {
        EN_DropItemType type = EN_DropItemType::e_null;
        int num = 0;
    };

    static DropItemDataManger& Instance();

    void ClearItemNum();
    void AddDropItemNumByType(EN_DropItemType type, int n);
    int GetDropItemNumByType(EN_DropItemType type) const;
    void AddDropRealItemNumByType(int id, int n);
    int GetDropRealItemNumByType(int id) const;
    // By ascending item id.
    const std::map<int, DropItem>& GetItems() const { return m_dropRealItemDic; }

    // The counter a loot record belongs to.
    static EN_DropItemType GetT(const DropItem& item);
    // Counts a record under its type (and, for items and lucky bags, under its id). False for a
    // record of no count or of another type than `counter`.
    bool Collect(const DropItem& item, EN_DropItemType counter);

private:
    std::map<EN_DropItemType, DropItemStru> m_dropItemList;
    std::map<int, DropItem> m_dropRealItemDic;
};

}  // namespace hl
