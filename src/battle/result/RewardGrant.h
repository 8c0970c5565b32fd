#pragma once
// The result boards' grants, each one entry through the single reward grant, and the VIP
// arithmetic they share.
#include <map>

#include "profile/items/DropItem.h"

namespace hl::RewardGrant {

void Gold(int amount);
// `id` says what paid them (a chapter for its star box).
void Diamonds(int amount, int id = 0);
void Item(int id, int count);
// Lucky bags are a counter of their own, kept in the save.
void LuckBags(int count);
// Every entry of a battle's loot: items (by the activities' drop ratio when asked), lucky bags
// to their counter as collected.
void Loot(const std::map<int, DropItem>& loot, bool byDropRatio);

// truncate(coins x (1 + VIP gold bonus)).
int WithGoldBonus(float coins);
// truncate((1 + VIP diamond bonus) x diamonds).
int WithDiamondBonus(int diamonds);

}  // namespace hl::RewardGrant
