#pragma once
// The item inventory: consumables and materials in five categories (the items_type of their
// `items` row), counted per id, each category written to the preference store when it changes.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "profile/items/ItemMember.h"

namespace hl {

class ItemManager {
public:
    using ItemMap = std::map<int, ItemMember>;

    static ItemManager& Instance();
    static ItemManager& instance() { return Instance(); }

    // Key prefixes of the categories; each is stored as prefix + "Num", "Id" and "IdofNum".
    static constexpr std::string_view KeyTactic = "tactic";
    static constexpr std::string_view KeyWeaponItem = "weaponItem";
    static constexpr std::string_view KeyWarMedal = "warMedalItem";
    static constexpr std::string_view KeySpecialClip = "specialClip";
    static constexpr std::string_view KeyAvatarBomb = "avatarBomb";
    // items_type of the avatar bomb category, which has no EN_ItemType member.
    static constexpr int kAvatarBombType = 9;

    // Start-up: loads the categories in the order tactic, weaponItem, warMedalItem, specialClip,
    // avatarBomb.
    void initItems();
    void loadDiction(ItemMap& map, std::string_view prefix);
    void saveDiction(const ItemMap& map, std::string_view prefix);
    // Writes one category (1, 2, 3, 4 or 9); any other value writes nothing.
    void save(int itemsType);

    // Adds n (may be negative) and saves the category. An entry that falls below 1 is removed;
    // a new id keeps whatever count it is given. Ids of no category are left alone.
    void AddItem(int id, int n);
    void removeItem(int id);
    int getItemNumById(int id) const;
    // The category map of the id, or nullptr when the id belongs to none.
    ItemMap* getDicionaryById(int id);
    const ItemMap* getDicionaryById(int id) const;
    // items_type of the id's `items` row when it is one of the five categories, else 0.
    static int CategoryOf(int id);

    void setCurrentItemId(int id);
    int getCurrentItemId() const;
    int getCurrentItemNum() const;
    // Sells n of the current item for its items_sell price each. More than is held sells what is
    // held; an item without a sell price is not sold.
    void sell(int n);

    // The levels where the item can be found (its items_get cell split at '|').
    std::vector<int> getItemGetLevels(int id) const;

    ItemMap m_dicTacticItems;
    ItemMap m_dicWeaponItems;
    ItemMap m_dicWarMedal;
    ItemMap m_dicSpecialClip;
    ItemMap m_dicAvatarBomb;

private:
    ItemMap* mapOfType(int itemsType);
    static std::string_view prefixOfType(int itemsType);
    ItemMember* find(int id);
    const ItemMember* find(int id) const;
    // Adds without saving; the category touched, or 0.
    int add(int id, int n);

    int m_curItemId = 0;  // 0: none
};

}  // namespace hl
