#pragma once
// One drop: an item id and a count. Ids 8888 (diamonds), 5001 and 5002 (kill and head-shot
// loot) and 1234 (lucky bag) are not item rows.
#include <string>

namespace hl {

class DropItem {
public:
    DropItem() = default;
    DropItem(int id, int count) : itemId(id), itemCount(count) {}

    // "id count"
    std::string ToString() const { return std::to_string(itemId) + " " + std::to_string(itemCount); }
    bool operator==(const DropItem&) const = default;

    static constexpr int kDiamondId = 8888;
    static constexpr int kKillLootId = 5001;
    static constexpr int kHeadShotLootId = 5002;
    static constexpr int kLuckBagId = 1234;

    int itemId = 0;
    int itemCount = 0;
};

}  // namespace hl
