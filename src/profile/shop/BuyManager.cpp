/*
 * Turns rows of the goods table into purchases and grants. A purchase reads its kind's row, is
 * refused if the kind has no row, is already had or would pass a currency cap, then pays and ends
 * in AddObject, which grants, counts and applies the kind's own effect. Gold and diamonds are
 * taken here; money kinds are handed to SdkManager. AddObject also serves a queue of diamond
 * purchases that were waiting for funds. Redeemed codes take a separate road with their own
 * validation and no price.
 */
#include "profile/shop/BuyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/PopUpRequests.h"
#include "profile/shop/SdkManager.h"
#include "profile/shop/VipManage.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {

using LogSystem::Logger;

// A goods row holds up to five rewards, in columns numbered 1 to 5 (object_type_1, object_ID_1,
// object_nub_1 and so on).
constexpr int kGoodsEntries = 5;

// Kinds judged by their first entry alone: IsHavedByKindId calls them had when that one weapon is
// owned.
bool isSingleWeaponKind(int k) {
    return (k >= 7 && k <= 11) || (k >= 21 && k <= 23) || k == 31 || (k >= 35 && k <= 40) || k == 42;
}

// Kinds that count as had as soon as one of their weapons is owned, even if the others are not.
bool isWeaponBundleKind(int k) { return k == 13 || k == 16 || k == 17 || k == 43; }

bool owns(int weaponId) { return !WeaponDataManager::Instance().IsNoHaveGunById(weaponId); }

std::string kindText(EN_KindType kind) { return std::to_string(ToInt(kind)); }

// The kind is a real one with its goods row; logged when not.
bool hasRow(EN_KindType kind, const KindsInfo& info) {
    // The row must echo the kind asked for in its goods_ID, so a kind number without a matching
    // row cannot pass as an empty offer.
    if (kind != EN_KindType::e_Null && info.kindId == kind) return true;
    Logger::Warning("BuyManager: no goods row for kind " + kindText(kind));
    return false;
}

}  // namespace

std::string_view BuyResultText(EN_BuyResult r) {
    switch (r) {
        case EN_BuyResult::e_Granted: return "购买成功";
        case EN_BuyResult::e_Waiting: return "等待支付确认";
        case EN_BuyResult::e_Owned: return "已拥有，不能重复购买";
        case EN_BuyResult::e_OverCap: return "已达到限额，不能购买";
        case EN_BuyResult::e_NoGold: return "金币不足";
        case EN_BuyResult::e_NoDiamonds: return "钻石不足，请先购买钻石";
        case EN_BuyResult::e_Busy: return "上一笔支付尚未完成";
        case EN_BuyResult::e_NoGoods: return "该商品暂不出售";
        case EN_BuyResult::e_WrongUnit: return "该商品不能这样购买";
    }
    return "";
}

BuyManager& BuyManager::GetInstance() { return ProcessSingleton<BuyManager>::Instance(); }

// OnceUpgrade is static and would outlive the instance, so it is cleared along with it.
BuyManager::~BuyManager() { OnceUpgrade = 0; }

// Builds the record afresh from the table on every call. Missing text cells become "-1", which
// AddObject later treats as no title.
KindsInfo BuyManager::GetKindsById(EN_KindType kind) const {
    const auto& goods = data::goods::Instance();
    const std::string id = kindText(kind);
    KindsInfo info;
    info.kindId = static_cast<EN_KindType>(goods.getIntById(id, "goods_ID"));
    info.showType = goods.getIntById(id, "show_type");
    info.reBuy = goods.getIntById(id, "rebuy") > 0;
    info.preName = "presentUI/" + goods.getById(id, "pre_name").value_or("-1");
    info.decribe = goods.getById(id, "describe").value_or("-1");
    info.goodDes = goods.getById(id, "word_describe").value_or("-1");
    info.goodUnit = static_cast<EN_UnitType>(goods.getIntById(id, "unit"));
    info.goodPrice = goods.getFloatById(id, "price");
    for (int n = 1; n <= kGoodsEntries; ++n) {
        const std::string suffix = std::to_string(n);
        const int num = goods.getIntById(id, "object_nub_" + suffix);
        // Empty slots are skipped, so objList has no gaps and its front is the first filled slot:
        // with counts 0, 3, 1 the front is entry 2.
        if (num <= 0) continue;
        info.objList.push_back({static_cast<EN_ObjectType>(goods.getIntById(id, "object_type_" + suffix)),
                                goods.getIntById(id, "object_ID_" + suffix), num});
    }
    return info;
}

std::string BuyManager::GetBuyIdBuKindId(EN_KindType kind) { return kindText(kind); }

// Only the number is parsed here. One that has no goods row still comes back as a kind and is
// stopped later by hasRow.
EN_KindType BuyManager::GetKindIdByBuyId(std::string_view buyId) {
    const auto n = data::ParseInt(buyId);
    return n ? static_cast<EN_KindType>(*n) : EN_KindType::e_Null;
}

// A row that allows buying again is never had, whatever the player owns. For the rest the proof
// depends on the kind: an owned weapon, a saved flag or a purchase count; a kind with no such
// proof counts as not had.
bool BuyManager::IsHavedByKindId(EN_KindType kind) const {
    const KindsInfo info = GetKindsById(kind);
    if (info.reBuy) return false;
    const int k = ToInt(kind);
    if (isSingleWeaponKind(k)) return !info.objList.empty() && owns(info.objList.front().objectId);
    if (isWeaponBundleKind(k)) {
        return std::any_of(info.objList.begin(), info.objList.end(), [](const ObjectInfo& o) {
            return o.objectType == EN_ObjectType::ObjectWeapen && owns(o.objectId);
        });
    }
    switch (kind) {
        case EN_KindType::e_NewBiePre: return SaveManager::Instance().loadNewBiePresent();
        case EN_KindType::e_VIPPre: return SaveManager::Instance().loadVIPPresent();
        case EN_KindType::e_CheapGift: return SaveManager::Instance().LoadSGoodById(k).m_count > 0;
        default: return false;
    }
}

// The sums are made in long long because balance plus reward could overflow an int. Landing
// exactly on MONEY_UP_LINE is allowed. The first entry over the cap shows its dialog and ends the
// check, so one call shows at most one dialog.
bool BuyManager::IsOutUpLine(EN_KindType kind) const {
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    for (const ObjectInfo& o : GetKindsById(kind).objList) {
        if (o.objectType == EN_ObjectType::ObjectGold &&
            static_cast<long long>(profile.GoldMoney()) + o.objectNum > GameDefine::MONEY_UP_LINE) {
            PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, kGoldCapText);
            return true;
        }
        if (o.objectType == EN_ObjectType::ObjectDiamond &&
            static_cast<long long>(profile.Diamonds()) + o.objectNum > GameDefine::MONEY_UP_LINE) {
            PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, kDiamondCapText);
            return true;
        }
    }
    return false;
}

int BuyManager::PriceOf(EN_UnitType unit, float price) {
    // Written as a negation so that NaN also comes out as 0.
    if (!(price > 0)) return 0;
    switch (unit) {
        // Gold drops the fraction, so 99.9 costs 99. The comparison comes first because converting
        // a float beyond the int range is undefined.
        case EN_UnitType::UnitGold: return price >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(price);
        case EN_UnitType::UnitDiamond: return VipManage::Instance().DiamondCost(price);
        default: return 0;
    }
}

void BuyManager::ShowDiamondGift() { EnergyMgr::Instance().ShowBuyBoard("钻石", UIBuyEnergy::kDiamonds, kDiamondGiftAmount); }

// Tests the same PriceOf amount that SubMoney later takes, so a VIP discount counts in both. Units
// other than gold and diamonds fail without opening an offer.
bool BuyManager::MoneyCheck(const KindsInfo& info) const {
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int cost = PriceOf(info.goodUnit, info.goodPrice);
    switch (info.goodUnit) {
        case EN_UnitType::UnitGold:
            if (profile.MoneyEnough(cost)) return true;
            PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigGold);
            return false;
        case EN_UnitType::UnitDiamond:
            if (profile.DiamondsEnough(cost)) return true;
            ShowDiamondGift();
            return false;
        default:
            return false;
    }
}

// IsOutUpLine can open a dialog, so it comes last: a kind that is missing or already had is
// refused without one.
EN_BuyResult BuyManager::CheckBuyable(EN_KindType kind, const KindsInfo& info) const {
    if (!hasRow(kind, info)) return EN_BuyResult::e_NoGoods;
    // A once-only kind is refused on every road, before any price is asked.
    if (IsHavedByKindId(kind)) return EN_BuyResult::e_Owned;
    if (IsOutUpLine(kind)) return EN_BuyResult::e_OverCap;
    return EN_BuyResult::e_Granted;
}

EN_BuyResult BuyManager::GoodBuy(EN_KindType kind) {
    const KindsInfo info = GetKindsById(kind);
    // A money kind leaves before the balance checks; ShopBuy runs the row, ownership and cap
    // checks itself. Without a row this falls through to CheckBuyable, which answers e_NoGoods.
    if (info.goodUnit == EN_UnitType::UnitRMB && hasRow(kind, info)) return ShopBuy(kind);
    if (const EN_BuyResult r = CheckBuyable(kind, info); r != EN_BuyResult::e_Granted) return r;
    if (info.goodUnit != EN_UnitType::UnitDiamond && info.goodUnit != EN_UnitType::UnitGold)
        return EN_BuyResult::e_WrongUnit;
    // SubMoney refuses silently, so the shortfall has to be met here for the gold or diamond offer
    // to open.
    if (!MoneyCheck(info))
        return info.goodUnit == EN_UnitType::UnitGold ? EN_BuyResult::e_NoGold : EN_BuyResult::e_NoDiamonds;
    // Paid first: a grant that changes the same currency cannot pay for itself. Everything that
    // could refuse the grant was checked above, so once paid it is granted.
    if (!SubMoney(kind, info.goodUnit, info.goodPrice))
        return info.goodUnit == EN_UnitType::UnitGold ? EN_BuyResult::e_NoGold : EN_BuyResult::e_NoDiamonds;
    AddObject(kind);
    return EN_BuyResult::e_Granted;
}

// Here e_Granted means only that payment may be asked for; nothing has been granted yet.
// CurBuyKindType is set before the checks, so it names the kind even after a refusal.
EN_BuyResult BuyManager::canAskPayment(EN_KindType kind, KindsInfo& info) {
    CurBuyKindType = kind;
    info = GetKindsById(kind);
    if (!hasRow(kind, info)) return EN_BuyResult::e_NoGoods;
    if (info.goodUnit != EN_UnitType::UnitRMB) {
        // A gold or diamond kind asked as a money purchase would be granted without its price.
        Logger::Error("BuyManager: kind " + kindText(kind) + " is not sold for money");
        return EN_BuyResult::e_WrongUnit;
    }
    // The negated test refuses NaN as well as negative prices; a price of 0 passes.
    if (!(info.goodPrice >= 0)) {
        Logger::Error("BuyManager: kind " + kindText(kind) + " has no price");
        return EN_BuyResult::e_WrongUnit;
    }
    // Asked before CheckBuyable, so a kind already waiting for payment answers e_Busy without a
    // cap dialog.
    if (SdkManager::Instance().IsWaiting(kind)) return EN_BuyResult::e_Busy;
    return CheckBuyable(kind, info);
}

namespace {
// Any start other than answered or waiting is reported as e_Busy.
EN_BuyResult startResult(SdkManager::EN_BuyStart start) {
    switch (start) {
        case SdkManager::EN_BuyStart::e_Answered: return EN_BuyResult::e_Granted;
        case SdkManager::EN_BuyStart::e_Waiting: return EN_BuyResult::e_Waiting;
        default: return EN_BuyResult::e_Busy;
    }
}
}  // namespace

EN_BuyResult BuyManager::ShopBuy(EN_KindType kind) {
    KindsInfo info;
    if (const EN_BuyResult r = canAskPayment(kind, info); r != EN_BuyResult::e_Granted) return r;
    return startResult(SdkManager::Instance().Buy(kind, info));
}

EN_BuyResult BuyManager::ShopBuy1(EN_KindType kind, GameObject* board) {
    KindsInfo info;
    if (const EN_BuyResult r = canAskPayment(kind, info); r != EN_BuyResult::e_Granted) return r;
    const SdkManager::EN_BuyStart start = SdkManager::Instance().Buy(kind, info);
    // While the payment is still waiting the board stays open. A null board is allowed.
    if (start == SdkManager::EN_BuyStart::e_Answered && board) Destroy(board);
    return startResult(start);
}

// Unit and price come from the caller; the row only decides whether the kind may be bought and
// what it grants. MoneyCheck is left out because it would open an offer.
EN_BuyResult BuyManager::ShopBuy(EN_KindType kind, EN_UnitType unit, float price) {
    const KindsInfo info = GetKindsById(kind);
    if (const EN_BuyResult r = CheckBuyable(kind, info); r != EN_BuyResult::e_Granted) return r;
    if (unit != EN_UnitType::UnitGold && unit != EN_UnitType::UnitDiamond) return EN_BuyResult::e_WrongUnit;
    if (!SubMoney(kind, unit, price))
        return unit == EN_UnitType::UnitGold ? EN_BuyResult::e_NoGold : EN_BuyResult::e_NoDiamonds;
    AddObject(kind);
    return EN_BuyResult::e_Granted;
}

// The link is checked in both directions: the weapon's row names a kind, and that kind's first
// entry must be this very weapon. Otherwise the player could pay for one weapon and get another.
EN_KindType BuyManager::WeaponGoodsKind(int weaponId) {
    const int kind = data::wpnConfig::Instance().getIntById(std::to_string(weaponId), "wpn_shop_ID");
    if (kind <= 0) return EN_KindType::e_Null;
    const KindsInfo info = GetInstance().GetKindsById(static_cast<EN_KindType>(kind));
    const bool sellsIt = !info.objList.empty() && info.objList.front().objectType == EN_ObjectType::ObjectWeapen &&
                         info.objList.front().objectId == weaponId;
    return sellsIt ? static_cast<EN_KindType>(kind) : EN_KindType::e_Null;
}

EN_BuyResult BuyManager::BuyWeapon(int weaponId) {
    if (!WeaponDataManager::Instance().FindWeapon(weaponId)) return EN_BuyResult::e_NoGoods;
    // Checked on the weapon itself, because IsHavedByKindId looks at weapons only for the listed
    // kinds and not at all for rows that allow buying again.
    if (owns(weaponId)) return EN_BuyResult::e_Owned;
    const EN_KindType kind = WeaponGoodsKind(weaponId);
    if (kind == EN_KindType::e_Null) return EN_BuyResult::e_NoGoods;
    return GoodBuy(kind);
}

// The unit is tested before the price, so a money kind is refused even at price 0.
bool BuyManager::SubMoney(EN_KindType /*kind*/, EN_UnitType unit, float price) {
    if (unit != EN_UnitType::UnitGold && unit != EN_UnitType::UnitDiamond) return false;
    if (!(price > 0)) return true;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int cost = PriceOf(unit, price);
    switch (unit) {
        // A price between 0 and 1 gold, such as 0.5, truncates to a cost of 0 and succeeds without
        // a spend.
        case EN_UnitType::UnitGold: return cost == 0 || Paid(profile.TrySpendMoney(cost));
        case EN_UnitType::UnitDiamond: return cost == 0 || Paid(profile.TrySpendDiamonds(cost));
        default: return false;
    }
}

void BuyManager::AddObject(std::string_view buyId) { AddObject(GetKindIdByBuyId(buyId)); }

// Checks neither payment nor ownership: callers must have settled both. The row is read again from
// the kind, so what is granted always comes from the table.
void BuyManager::AddObject(EN_KindType kind) {
    if (kind == EN_KindType::e_Null) return;
    const KindsInfo info = GetKindsById(kind);
    if (!hasRow(kind, info)) return;
    SGood good = SaveManager::Instance().LoadSGoodById(ToInt(kind));
    AddItem(info);
    SaveManager::Instance().RecodeBuyCount(good, 1);
    // Runs after the grant so that diamonds just bought can pay for the queued purchases.
    BuyReturn();
    applyKindEffect(kind, good.m_count);
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    // The board names what was bought; a row without a title leaves the board's own words.
    PopUpRequests::Current().Show(EN_PopUpRequest::e_SuccessBuyBoard,
                                  info.decribe.empty() || info.decribe == "-1" ? std::string() : "已获得：" + info.decribe);
    // Cleared last, so a queue callback run by BuyReturn can still read which screen was buying.
    OnceUpgrade = 0;
}

// The present flags saved here are the ones IsHavedByKindId looks up, which is what makes those
// kinds once-only after the purchase.
void BuyManager::applyKindEffect(EN_KindType kind, int count) {
    switch (kind) {
        case EN_KindType::e_NewBiePre:
            SaveManager::Instance().saveNewBiePresent();
            break;
        case EN_KindType::e_VIPPre:
            SaveManager::Instance().saveVIPPresent();
            VipManage::Instance().SetIsBuyVip(true);
            break;
        case EN_KindType::e_ReBornPre:
        case EN_KindType::e_CheapReborn:
            Prefs::Instance().SetInt(SaveKeys::GameFirstReBorn, count);
            PopUpRequests::Current().SetReborn(true);
            break;
        default:
            break;
    }
}

// Grants only: no price is taken and no purchase is counted, so both are up to the caller.
void BuyManager::AddItem(const KindsInfo& info) { AddObjectManager::Instance().AddObjectByObjectInfoList(info.objList); }

// There is one callback for the whole queue: a later call adds its goods and replaces the callback
// set before.
void BuyManager::ReturnSuccessBuy(const KindsInfo& info, SuccessBack callback) {
    m_successBack = std::move(callback);
    m_goodList.push_back(info);
}

// Makes a single pass over the queue; an entry that cannot be paid is dropped, not queued again.
// With 100 diamonds and entries costing 80 and 50, the first is granted, the second is dropped
// with 20 left, and the callback gets e_failed.
void BuyManager::BuyReturn() {
    // Taken out first: a callback may queue the next purchase, which must survive the clear.
    std::vector<KindsInfo> queue = std::exchange(m_goodList, {});
    SuccessBack callback = std::exchange(m_successBack, nullptr);
    // An empty queue counts as not paid, so a callback without goods hears e_failed.
    bool allPaid = !queue.empty();
    for (const KindsInfo& entry : queue) {
        // A once-only kind had by now (bought on another road meanwhile) is not charged again.
        if (entry.goodUnit != EN_UnitType::UnitDiamond || !(entry.goodPrice > 0) || IsHavedByKindId(entry.kindId)) {
            allPaid = false;
            continue;
        }
        const int cost = PriceOf(EN_UnitType::UnitDiamond, entry.goodPrice);
        if (cost > 0 && !Paid(PlayerDataManager::GetInstance().TrySpendDiamonds(cost))) {
            allPaid = false;
            continue;
        }
        // AddItem and not AddObject, which would call BuyReturn again from inside this loop and
        // show a success board for each entry.
        AddItem(entry);
        SGood good = SaveManager::Instance().LoadSGoodById(ToInt(entry.kindId));
        SaveManager::Instance().RecodeBuyCount(good, 1);
    }
    if (callback) callback(allPaid ? EN_PAYSTATE::e_success : EN_PAYSTATE::e_failed);
}

// Drops the queue without running the callback.
void BuyManager::ClearReturnBuy() {
    m_goodList.clear();
    m_successBack = nullptr;
}

bool BuyManager::IsValidCdKeyEntry(EN_ObjectType type, int id, int n) {
    // A negative item amount would take items back in AddObjectManager, so it has to be stopped
    // here.
    if (n < 1) return false;
    switch (type) {
        case EN_ObjectType::ObjectDiamond:
        case EN_ObjectType::ObjectGold:
        case EN_ObjectType::ObjectEnergy:
        case EN_ObjectType::ObjectVip:
            return true;
        // The id matters only for weapons and items; the currencies, energy and VIP pass with any
        // id.
        case EN_ObjectType::ObjectWeapen: {
            const auto ids = WeaponDataManager::PlayerWeaponIds();
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        }
        case EN_ObjectType::ObjectItem:
            return ItemManager::CategoryOf(id) != 0;
        default:
            return false;
    }
}

bool BuyManager::AddObjByCdkey(EN_ObjectType type, int id, int n) {
    if (!IsValidCdKeyEntry(type, id, n)) {
        Logger::Error("BuyManager: refused a code entry of type " + std::to_string(ToInt(type)) + ", id " +
                      std::to_string(id) + ", amount " + std::to_string(n));
        return false;
    }
    switch (type) {
        case EN_ObjectType::ObjectDiamond:
        case EN_ObjectType::ObjectGold:
        case EN_ObjectType::ObjectItem:
        case EN_ObjectType::ObjectWeapen:
            AddObjectManager::Instance().AddObjectByObjectInfo({type, id, n});
            break;
        // Goes straight to EnergyMgr, so energy from a code does not depend on the network-time
        // window that AddObjectManager::OnCheckTime applies.
        case EN_ObjectType::ObjectEnergy:
            EnergyMgr::Instance().AddEnergy(n);
            break;
        // Amount and id are ignored: VIP is a flag, set in the save and in VipManage just as for
        // the VIP goods kind, but no purchase is counted.
        case EN_ObjectType::ObjectVip:
            SaveManager::Instance().saveVIPPresent();
            VipManage::Instance().SetIsBuyVip(true);
            break;
        default:
            break;
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return true;
}

}  // namespace hl
