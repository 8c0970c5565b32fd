/*
 * Hands out the result boards' rewards; all but lucky bags pass through grant, which drops counts
 * of 0 or below. The bonus helpers only compute amounts and pay nothing.
 */
#include "battle/result/RewardGrant.h"

#include <climits>

#include "data/GameDefine.h"
#include "data/GlobalData.h"
#include "profile/SaveManager.h"
#include "profile/items/LuckBagManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/VipManage.h"

namespace hl::RewardGrant {

namespace {
// A product as a whole amount, never below 0 nor past what an int holds.
int amount(double v) {
    // Written as a negation so that NaN also gives 0. 37.5 becomes 37, and 3e9 is held at INT_MAX
    // because converting it to int would be undefined.
    if (!(v > 0)) return 0;
    return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

void grant(EN_ObjectType type, int id, int n) {
    if (n > 0) AddObjectManager::Instance().AddObjectByObjectInfo(ObjectInfo{type, id, n});
}
}  // namespace

void Gold(int amount) { grant(EN_ObjectType::ObjectGold, 0, amount); }
void Diamonds(int amount, int id) { grant(EN_ObjectType::ObjectDiamond, id, amount); }
void Item(int id, int count) { grant(EN_ObjectType::ObjectItem, id, count); }

void LuckBags(int count) {
    if (count <= 0) return;
    LuckBagManager::AddNumber(count);
    // Saved after the addition, so the stored number includes these bags.
    SaveManager::Instance().saveLuckBag(LuckBagManager::getNumber());
}

void Loot(const std::map<int, DropItem>& loot, bool byDropRatio) {
    for (const auto& [id, item] : loot) {
        if (id == DropItem::kLuckBagId)
            LuckBags(item.itemCount);
        else
            Item(id, byDropRatio ? GlobalData::Instance().GetDropCount(item.itemCount) : item.itemCount);
    }
}

int WithGoldBonus(float coins) {
    // A bonus of 0.5 turns 25 coins into 37.5, returned as 37.
    return amount(FloorOfProduct(coins, 1.0f + VipManage::Instance().GetGoldAdd()));
}

int WithDiamondBonus(int diamonds) {
    return amount(FloorOfProduct(1.0f + VipManage::Instance().GetDiamondAdd(), diamonds));
}

}  // namespace hl::RewardGrant
