// The part upgrades of the weapon manager: part rows and prices, gold and diamond upgrades,
// the purchases to the top, and the hints of where an upgrade is possible.
#include <string>

#include "data/tables/Tables.h"
#include "platform/Random.h"
#include "data/EventName.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/KindsInfo.h"
#include "weapons/WeaponDataManager.h"
#include "weapons/parts/WeaponPartTable.h"

namespace hl {
namespace {

// Materials of one cost row; entries without an item or an amount are no material.
std::vector<ST_WEAPONREQUESTINFO> materialsOf(const std::string& costId) {
    std::vector<ST_WEAPONREQUESTINFO> list;
    const auto& cost = data::cost::Instance();
    // A cost id without a row gives an empty list, which hasMaterials accepts at once, so such an
    // upgrade takes no materials.
    if (!cost.hasId(costId)) return list;
    // The count bounds the numbered column pairs: with 3, the loop reads obj_ID_1 to obj_ID_3 and
    // their obj_nub_ partners; with 0 or less it reads none.
    const int kinds = cost.getIntById(costId, "cost_type");
    for (int k = 1; k <= kinds; ++k) {
        const std::string n = std::to_string(k);
        if (!cost.getById(costId, "obj_ID_" + n)) break;  // the row ends here
        const ST_WEAPONREQUESTINFO m{cost.getIntById(costId, "obj_ID_" + n), cost.getIntById(costId, "obj_nub_" + n)};
        // A skipped entry does not end the loop, so a gap in the middle of the row keeps the
        // materials after it.
        if (m.m_id > 0 && m.m_count > 0) list.push_back(m);
    }
    return list;
}

}  // namespace

// Builds a fresh record from the table and changes nothing in the manager. For an id without a row
// the stats and success chance are 0 and both prices are -1, so neither kind of upgrade is
// offered.
ST_WEAPONPART WeaponDataManager::SetPartData(int partConfigId) const {
    namespace T = WeaponPartTable;
    ST_WEAPONPART d;
    d.m_id = T::Int(partConfigId, "wpn_parts_type");
    d.m_level = T::Int(partConfigId, "wpn_parts_lv");
    d.m_combat = T::Int(partConfigId, "wpn_combat_add");
    d.m_attack = T::Int(partConfigId, "fire_power_add");
    d.m_penetrate = T::Float(partConfigId, "penetrate_add");
    d.m_crit = T::Float(partConfigId, "crit_add");
    d.m_rateSpeed = T::Float(partConfigId, "fire_rate_add");
    d.m_size = T::Float(partConfigId, "magazine_size_add");
    d.m_reloadSpeed = T::Float(partConfigId, "reload_speed_add");
    d.m_accuracy = T::Float(partConfigId, "accuracy_add");
    d.m_recoil = T::Float(partConfigId, "recoil_add");
    // No price reads as "not offered", never as free.
    d.m_needGold = T::Int(partConfigId, "wpn_up_gold", -1);
    d.m_needDiamond = T::Int(partConfigId, "wpn_up_diamond", -1);
    d.m_success = T::Float(partConfigId, "wpn_success");
    d.m_costID = T::Text(partConfigId, "cost_ID");
    d.m_requestMaters = materialsOf(d.m_costID);
    d.m_reqestCount = static_cast<int>(d.m_requestMaters.size());
    return d;
}

// Prices, material checks, spending and the success roll all read m_curPartData, so this has to
// run for the right part before any of them.
void WeaponDataManager::ChosePartByWeapon(int partConfigId) {
    m_curPartData = SetPartData(partConfigId);
    // At the top there is no next row; show the current one rather than an empty one.
    const bool hasNext = PartLevelOf(partConfigId) < WEAPONMAXLEVEL && WeaponPartTable::HasRow(partConfigId + 1);
    // The level is the last two digits of the id, so the next level is id + 1: an id ending in 39
    // is followed by one ending in 40, and one ending in 40 has no successor.
    m_nextPartData = hasNext ? SetPartData(partConfigId + 1) : m_curPartData;
}

// The records are copies of table rows, so this must run again after a stored level changes. It
// leaves CurPartIndex alone.
void WeaponDataManager::refreshSelectedPart(int part) { ChosePartByWeapon(GetPartTrueID(part)); }

bool WeaponDataManager::IsPartMax(int weaponID, int part) const {
    // An unknown part counts as not at the top, so callers that charge or loop on this answer
    // check the part number first.
    if (!FindWeaponPartInfo(part)) return false;
    const int id = GetPartConfigID(weaponID, part);
    if (id == 0) return true;  // no stored parts: nothing to raise
    // A missing next row would leave the part pointing at nothing and wipe its bonuses.
    return PartLevelOf(id) >= WEAPONMAXLEVEL || !WeaponPartTable::HasRow(id + 1);
}

// A weapon without stored parts passes too, because IsPartMax is true for each of them;
// BuyAllPartsMax therefore refuses it.
bool WeaponDataManager::IsWeaponPartAllMax() const {
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part)
        if (!IsWeaponPartMax(part)) return false;
    return true;
}

bool WeaponDataManager::hasMaterials(const ST_WEAPONPART& part) const {
    auto& items = ItemManager::Instance();
    for (const auto& m : part.m_requestMaters)
        if (items.getItemNumById(m.m_id) < m.m_count) return false;
    return true;
}

bool WeaponDataManager::CheckMater() const { return hasMaterials(m_curPartData); }

// Takes the items by adding negative amounts and checks no stock itself, so CheckMater must have
// passed on the same selected record.
void WeaponDataManager::CostMater() {
    for (const auto& m : m_curPartData.m_requestMaters)
        ItemManager::Instance().AddItem(m.m_id, -m.m_count);
}

bool WeaponDataManager::TrySpendGold() {
    // Keeps the -1 of "not offered" from reaching the spending call as an amount; a price of 0
    // still goes through.
    if (m_curPartData.m_needGold < 0) return false;
    return Paid(PlayerDataManager::GetInstance().TrySpendMoney(m_curPartData.m_needGold));
}

bool WeaponDataManager::TrySpendDiamonds() {
    if (m_curPartData.m_needDiamond < 0) return false;
    return Paid(PlayerDataManager::GetInstance().TrySpendDiamonds(m_curPartData.m_needDiamond));
}

bool WeaponDataManager::CanSuccess() {
    Random& random = m_random ? *m_random : Random::Global();
    return random.Value() <= m_curPartData.m_success;
}

bool WeaponDataManager::GoldEnough(int amount) const { return PlayerDataManager::GetInstance().MoneyEnough(amount); }

void WeaponDataManager::countUpgrade(int steps) {
    SaveManager& save = SaveManager::Instance();
    save.addWeaponUpNum(steps);
    save.addDailyDataByType(DailyDataType::e_weaponUp, steps);
}

// Every refusal comes before anything is taken: materials are only checked ahead of the gold, and
// removed once the gold is spent.
EN_PartUpgradeResult WeaponDataManager::WeaponPartUpgrade(int part) {
    if (!FindWeaponPartInfo(part)) return EN_PartUpgradeResult::e_NoPart;
    // Price the part being raised, whatever was selected before.
    refreshSelectedPart(part);
    if (IsWeaponPartMax(part)) return EN_PartUpgradeResult::e_AtTop;
    if (m_curPartData.m_needGold < 0) return EN_PartUpgradeResult::e_NotOffered;
    if (!CheckMater()) return EN_PartUpgradeResult::e_NoMaterials;
    if (!TrySpendGold()) return EN_PartUpgradeResult::e_NoGold;
    CostMater();
    // Counted before the roll, so a failed attempt adds to the upgrade counters as well.
    countUpgrade(1);
    if (!CanSuccess()) return EN_PartUpgradeResult::e_FailedRoll;
    GameReports::SetGuideModeStatus(kGuideWeaponUpgrade);
    return raiseOneLevel(part);
}

// The diamond route checks no materials and makes no roll: once the price is spent, the level is
// raised.
EN_PartUpgradeResult WeaponDataManager::QuickPartUpgrade(int part) {
    if (!FindWeaponPartInfo(part)) return EN_PartUpgradeResult::e_NoPart;
    refreshSelectedPart(part);
    if (IsWeaponPartMax(part)) return EN_PartUpgradeResult::e_AtTop;
    if (m_curPartData.m_needDiamond < 0) return EN_PartUpgradeResult::e_NotOffered;
    if (!TrySpendDiamonds()) return EN_PartUpgradeResult::e_NoDiamonds;
    countUpgrade(1);
    return raiseOneLevel(part);
}

EN_PartUpgradeResult WeaponDataManager::raiseOneLevel(int part) {
    // AddPartLevel takes an index from 0, so part 7 is index 6.
    AddPartLevel(getWeaponId(), part - 1, 1);
    saveWeaponLevel();
    refreshSelectedPart(part);
    GameReports::StatisticsData(kUpgradeWeaponPart, 1);
    return EN_PartUpgradeResult::e_Upgraded;
}

// Charges nothing; payment is the caller's concern. A part at level 37 with all its rows present
// gains 3 levels and returns 3.
int WeaponDataManager::raiseToTop(int weaponID, int part) {
    if (!FindWeaponPartInfo(part)) return 0;
    int added = 0;
    // The cap on added levels ends the loop even if a raise leaves the stored level unchanged and
    // IsPartMax never turns true.
    while (added < WEAPONMAXLEVEL && !IsPartMax(weaponID, part)) {
        AddPartLevel(weaponID, part - 1, 1);
        ++added;
    }
    // One upgrade step however many levels it took; a part already at the top was not upgraded.
    if (added > 0) countUpgrade(1);
    saveWeaponLevel();
    // Refreshing for another part or weapon would replace the records of the one selected on
    // screen.
    if (weaponID == getWeaponId() && static_cast<int>(CurPartIndex) == part) refreshSelectedPart(part);
    return added;
}

int WeaponDataManager::OnceUpgradeMax(int part) { return raiseToTop(getWeaponId(), part); }

// Each part that gains a level counts as its own upgrade step, so one call can count up to seven.
int WeaponDataManager::OnceUpgradeAllMaxOf(int weaponID) {
    int added = 0;
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part) added += raiseToTop(weaponID, part);
    return added;
}

int WeaponDataManager::OnceUpgradeAllMax() { return OnceUpgradeAllMaxOf(getWeaponId()); }

void WeaponDataManager::followPayments() {
    // One subscription serves both kinds of purchase; a second would handle the same answer twice.
    if (m_onPay) return;
    m_onPay = EventBus::Global().listen<ev::SDKPAYHANDLE>(
        [this](EN_KindType kind, EN_PAYSTATE state) { onPayAnswer(kind, state); });
}

bool WeaponDataManager::BuyOncePartMax(int part) {
    if (!FindWeaponPartInfo(part) || IsWeaponPartMax(part) || m_oncePurchase) return false;
    // Stored before asking, because onPayAnswer ignores an answer that finds no waiting purchase.
    m_oncePurchase = std::pair{getWeaponId(), part};
    followPayments();
    GameReports::SetGuideModeStatus(kGuideWeaponUpgrade);
    BuyManager::OnceUpgrade = 1;
    // A free build answers inside ShopBuy, so everything is in place before asking.
    if (!Started(BuyManager::GetInstance().ShopBuy(EN_KindType::e_OnceMaxLevel))) {
        // Without this reset the refused purchase would block later ones and could claim another
        // screen's answer of the same kind.
        m_oncePurchase.reset();
        BuyManager::OnceUpgrade = 0;
        return false;
    }
    return true;
}

bool WeaponDataManager::BuyAllPartsMax() {
    if (IsWeaponPartAllMax() || m_allMaxPurchase) return false;
    // This kind has its own slot, so it can wait alongside a single-part purchase.
    m_allMaxPurchase = getWeaponId();
    followPayments();
    if (!Started(BuyManager::GetInstance().ShopBuy(EN_KindType::e_WEAPONALLMAX))) {
        m_allMaxPurchase.reset();
        return false;
    }
    return true;
}

void WeaponDataManager::onPayAnswer(EN_KindType kind, EN_PAYSTATE state) {
    // Only the answer to a purchase this store asked for counts (the gear screen buys the same
    // one-to-the-top kind), once, and only when it was paid.
    if (kind == EN_KindType::e_OnceMaxLevel && m_oncePurchase) {
        // Copies the target, so it stays valid after the reset below.
        const auto [weapon, part] = *m_oncePurchase;
        // Cleared before raising and sending, so a repeated answer finds nothing and a purchase
        // started by a listener is not wiped.
        m_oncePurchase.reset();
        if (state != EN_PAYSTATE::e_success) return;
        raiseToTop(weapon, part);
        GameReports::StatisticsData(kUpgradeWeaponPart, WEAPONMAXLEVEL);
        // Sent last, so listeners already read the raised levels.
        EventBus::Global().send<PartsRaised>(weapon);
    } else if (kind == EN_KindType::e_WEAPONALLMAX && m_allMaxPurchase) {
        const int weapon = *m_allMaxPurchase;
        m_allMaxPurchase.reset();
        if (state != EN_PAYSTATE::e_success) return;
        GameReports::SetGuideModeStatus(kGuideWeaponUpgrade);
        OnceUpgradeAllMaxOf(weapon);
        // Reports a fixed 40 × 7 = 280, however many levels were really added.
        GameReports::StatisticsData(kUpgradeWeaponPart, WEAPONMAXLEVEL * WEAPONPARTALLNUM);
        EventBus::Global().send<PartsRaised>(weapon);
    }
}

int WeaponDataManager::GetPartCanUpCount(int weaponID, int part) const {
    if (!FindWeaponPartInfo(part) || IsPartMax(weaponID, part)) return 0;
    // Level 37 gives 3. Parts that cannot be raised, including those of a weapon without stored
    // parts, have already returned 0.
    return WEAPONMAXLEVEL - PartLevelOf(GetPartConfigID(weaponID, part));
}

int WeaponDataManager::GetWeaponCanUpCount(int weaponID) const {
    int n = 0;
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part) n += GetPartCanUpCount(weaponID, part);
    return n;
}

int WeaponDataManager::GetAllWeaponUpCount() const {
    // The player's weapons only: enemy and cannon rows of wpnConfig have no parts to raise.
    int n = 0;
    for (int id : PlayerWeaponIds()) n += GetWeaponCanUpCount(id);
    return n;
}

// Tells whether a gold upgrade could be paid for now; diamonds and the success chance play no
// role. It reads its own record, so the selected part stays untouched.
bool WeaponDataManager::IsPartUp(int weaponID, int part) const {
    if (!FindWeaponPartInfo(part) || IsPartMax(weaponID, part)) return false;
    const ST_WEAPONPART d = SetPartData(GetPartConfigID(weaponID, part));
    return d.m_needGold >= 0 && hasMaterials(d) && GoldEnough(d.m_needGold);
}

bool WeaponDataManager::IsWeaponUp(int weaponID) const {
    for (int part = 1; part <= WEAPONPARTALLNUM; ++part)
        if (IsPartUp(weaponID, part)) return true;
    return false;
}

bool WeaponDataManager::IsWeaponTypeUp(int category) const {
    // The cast is needed only because categoryMapByType is not const; the map is just read here.
    const auto* map = const_cast<WeaponDataManager*>(this)->categoryMapByType(category);
    if (!map) return false;
    for (const auto& [id, w] : *map)
        if (!w.m_isLock && IsWeaponUp(id)) return true;
    return false;
}

std::string WeaponDataManager::GetPartIcon(int part) const {
    // An unknown part gives an empty string, while a missing cell gives "-1".
    if (!FindWeaponPartInfo(part)) return {};
    return data::wpnConfig::Instance().getById(getWeaponId(), "wpn_parts_" + std::to_string(part)).value_or("-1");
}

}  // namespace hl
