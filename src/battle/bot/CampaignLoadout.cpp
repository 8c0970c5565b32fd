#include "battle/bot/CampaignLoadout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/flow/LevelRules.h"
#include "battle/result/RewardGrant.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/BuyManager.h"
#include "platform/Random.h"
#include "weapons/WeaponDataManager.h"

namespace hl::sim {

namespace {

constexpr int kDiamondDrop = 8888;
constexpr int kDropEntries = 10;
constexpr int kParts = 7;
constexpr int kLastRifle = 1106;
// Part rolls of the loadout: the same whatever the battle's seed.
constexpr std::uint64_t kShoppingSeed = 0x5409;

// Battle items are used up in the battles that drop them; a player carries no hoard of them.
bool keptLoot(int itemId) {
    switch (itemId) {
        case 401:   // grenade
        case 402:   // rocket
        case 403:   // medical kit
        case 901:   // avatar bomb
        case 1234:  // lucky bag
            return false;
        default:
            return itemId == kDiamondDrop || data::items::Instance().hasId(std::to_string(itemId));
    }
}

// What one kill of an enemy with this drop row brings on average, by item id.
void addExpectedDrop(int dropId, std::map<int, double>& out) {
    const auto& drop = data::drop::Instance();
    const std::string id = std::to_string(dropId);
    if (!drop.hasId(id)) return;
    double total = 0;
    std::map<int, double> amounts;
    for (int k = 1; k <= kDropEntries; ++k) {
        const std::string n = std::to_string(k);
        const int item = drop.getIntById(id, "drop_ID" + n);
        const int count = drop.getIntById(id, "drop_nub" + n);
        const float weight = drop.getFloatById(id, "drop_weight" + n);
        if (item < 0 || !(weight > 0)) continue;
        total += weight;
        if (item > 0 && count > 0 && keptLoot(item)) amounts[item] += static_cast<double>(count) * weight;
    }
    if (total <= 0) return;
    for (const auto& [item, amount] : amounts) out[item] += amount / total;
}

// The average loot of a won level: one draw per wave row's enemy.
std::map<int, double> expectedLoot(int level) {
    std::map<int, double> loot;
    const data::CSVReader* waves = data::ConfigManager::GetCsvData("level_" + std::to_string(level));
    if (!waves) return loot;
    const auto& enemies = data::enemy::Instance();
    for (int row = 0; row < waves->num(); ++row) {
        const std::string enemy = waves->get(row, "enemy_ID").value_or("-1");
        if (enemy.empty() || enemy == "-1" || !enemies.hasId(enemy)) continue;
        addExpectedDrop(enemies.getIntById(enemy, "drop_ID"), loot);
    }
    return loot;
}

std::vector<int> levelsBefore(int level) {
    std::vector<int> order;
    const int general = std::min(level - 1, LevelRules::kGeneralCount);
    for (int l = 1; l <= general; ++l) order.push_back(l);
    for (int l = LevelRules::kGeneralCount + 1; l < level; ++l) order.push_back(l);
    return order;
}

int carriedRifle() {
    const int uniqueId = PlayerDataManager::GetInstance().GetFirstWeaponIDs();
    return uniqueId > 1000 ? uniqueId / 1000 : WeaponDataManager::kCategoryBase[0];
}

int partLevel(int weaponId, int part) {
    return WeaponDataManager::PartLevelOf(WeaponDataManager::Instance().GetPartConfigID(weaponId, part));
}

// Shows the carried rifle on the weapon screen's model, which the part upgrades work on.
void showRifle(int weaponId) {
    WeaponDataManager& weapons = WeaponDataManager::Instance();
    weapons.weponChangeType(0);
    weapons.weaponGotoIndex(weaponId - WeaponDataManager::kCategoryBase[0]);
}

// Buys and carries the next rifle of the line when the money on hand pays for it.
bool buyNextRifle() {
    const int next = carriedRifle() + 1;
    if (next > kLastRifle) return false;
    BuyManager& shop = BuyManager::Instance();
    const EN_KindType kind = BuyManager::WeaponGoodsKind(next);
    if (kind == EN_KindType::e_Null) return false;
    const KindsInfo info = shop.GetKindsById(kind);
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int price = BuyManager::PriceOf(info.goodUnit, info.goodPrice);
    // Only what can be paid now: a diamond price short of diamonds would wait in the queue.
    const bool affordable = (info.goodUnit == EN_UnitType::UnitGold && profile.MoneyEnough(price)) ||
                            (info.goodUnit == EN_UnitType::UnitDiamond && profile.DiamondsEnough(price));
    if (!affordable || price <= 0) return false;
    if (shop.BuyWeapon(next) != EN_BuyResult::e_Granted) return false;
    showRifle(next);
    return WeaponDataManager::Instance().weponEquip();
}

// Raises the carried rifle's lowest part while the budget lasts; returns the gold spent.
int upgradeParts(int budget) {
    WeaponDataManager& weapons = WeaponDataManager::Instance();
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int rifle = carriedRifle();
    showRifle(rifle);
    int spent = 0;
    std::array<bool, kParts + 1> stuck{};  // parts that cannot go up now (materials, top)
    while (spent < budget) {
        int pick = -1;
        for (int part = 1; part <= kParts; ++part)
            if (!stuck[part] && (pick < 0 || partLevel(rifle, part) < partLevel(rifle, pick))) pick = part;
        if (pick < 0) break;
        const int before = profile.GoldMoney();
        const EN_PartUpgradeResult r = weapons.WeaponPartUpgrade(pick);
        spent += before - profile.GoldMoney();
        if (r != EN_PartUpgradeResult::e_Upgraded && r != EN_PartUpgradeResult::e_FailedRoll) stuck[pick] = true;
    }
    return spent;
}

}  // namespace

std::string Loadout::Describe() const {
    std::string parts;
    for (int p : this->parts) parts += (parts.empty() ? "" : "|") + std::to_string(p);
    return std::to_string(weaponId) + " parts " + parts + " hero " + std::to_string(heroLevel);
}

Loadout ApplyCampaignLoadout(int level) {
    Loadout out;
    out.level = level;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    WeaponDataManager& weapons = WeaponDataManager::Instance();
    Random rolls(kShoppingSeed);
    weapons.SetRandom(&rolls);
    std::map<int, double> loot;    // gathered on average, not yet whole
    std::map<int, int> granted;    // whole amounts handed over
    int partsBudget = 0;
    for (int played : levelsBefore(level)) {
        const auto& row = data::level::Instance();
        const int coins = std::max(0, row.getIntById(played, "reward_coin"));
        const float exp = row.getFloatById(played, "reward_exp");
        RewardGrant::Gold(coins);
        out.goldEarned += coins;
        if (exp > 0) profile.AddExp(exp);
        for (const auto& [item, amount] : expectedLoot(played)) {
            loot[item] += amount;
            const int whole = static_cast<int>(std::floor(loot[item] + 1e-9)) - granted[item];
            if (whole <= 0) continue;
            granted[item] += whole;
            if (item == kDiamondDrop)
                RewardGrant::Diamonds(whole);
            else
                ItemManager::Instance().AddItem(item, whole);
        }
        partsBudget += coins / 2;
        if (buyNextRifle()) partsBudget = std::min(partsBudget, profile.GoldMoney());
        partsBudget -= upgradeParts(std::min(partsBudget, profile.GoldMoney()));
        ++out.levelsWon;
    }
    weapons.SetRandom(nullptr);
    out.weaponId = carriedRifle();
    for (int part = 1; part <= kParts; ++part) out.parts[part - 1] = partLevel(out.weaponId, part);
    out.heroLevel = static_cast<int>(profile.GetPlayerLevel());
    out.gold = profile.GoldMoney();
    out.diamonds = profile.Diamonds();
    // The battle is fought with the carried rifle in hand, as the menu leaves it.
    showRifle(out.weaponId);
    return out;
}

}  // namespace hl::sim
