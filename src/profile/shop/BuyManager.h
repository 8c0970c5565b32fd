#pragma once
// The goods catalogue and the purchase flows: caps and balances are checked and the price is
// taken before anything is granted; purchases are counted and some kinds have effects of their
// own. Money purchases go through SdkManager, which grants only what it was asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "profile/shop/KindsInfo.h"

namespace hl {

class GameObject;

// What a purchase came to. Only e_Granted and e_Waiting go on; every other answer is a refusal
// made before anything was taken, and says why.
enum class EN_BuyResult : std::int32_t {
    e_Granted = 0,     // paid (or free) and granted
    e_Waiting = 1,     // asked of the payment service; completes on its answer (SDKPAYHANDLE)
    e_Owned = 2,       // a once-only kind that is had already
    e_OverCap = 3,     // its gold or diamonds would pass the cap (the cap dialog is shown)
    e_NoGold = 4,      // not enough gold (the gold offer is shown where the road says so)
    e_NoDiamonds = 5,  // not enough diamonds (the diamond board is shown where the road says so)
    e_Busy = 6,        // that kind is already waiting for its payment
    e_NoGoods = 7,     // no goods row for the kind
    e_WrongUnit = 8,   // not sold that way: money kinds only through the payment service
};
// The purchase went through or is on its way.
constexpr bool Started(EN_BuyResult r) { return r == EN_BuyResult::e_Granted || r == EN_BuyResult::e_Waiting; }
// The player-facing line for a result.
std::string_view BuyResultText(EN_BuyResult r);

class BuyManager {
public:
    // Run once the pending queue has been served, with whether its purchases were paid.
    using SuccessBack = std::function<void(EN_PAYSTATE)>;

    static constexpr std::string_view kGoldCapText = "金币已经达到限额，不能购买";
    static constexpr std::string_view kDiamondCapText = "钻石已达到限额，不能继续购买";

    static BuyManager& GetInstance();
    static BuyManager& Instance() { return GetInstance(); }
    ~BuyManager();

    // Row `kind` of `goods`.
    KindsInfo GetKindsById(EN_KindType kind) const;
    // The purchase id of a kind is its number in decimal; anything unreadable is e_Null.
    static std::string GetBuyIdBuKindId(EN_KindType kind);
    static EN_KindType GetKindIdByBuyId(std::string_view buyId);

    // The kind is owned and may not be bought again.
    bool IsHavedByKindId(EN_KindType kind) const;
    // Granting the kind would take gold or diamonds past the cap (the dialog is shown).
    bool IsOutUpLine(EN_KindType kind) const;
    // The player can pay the kind's gold or diamond price (otherwise the offer is shown).
    bool MoneyCheck(const KindsInfo& info) const;

    // Buys a kind at its table price in its own unit (money kinds through ShopBuy).
    EN_BuyResult GoodBuy(EN_KindType kind);
    // A money purchase through the payment service.
    EN_BuyResult ShopBuy(EN_KindType kind);
    // The same from a gift board, which is closed when the purchase is answered at once.
    EN_BuyResult ShopBuy1(EN_KindType kind, GameObject* board);
    // Takes a list price (discounted here for diamonds) and, once it is taken, grants the kind.
    // Shows no offer: the caller decides what a shortfall opens.
    EN_BuyResult ShopBuy(EN_KindType kind, EN_UnitType unit, float price);
    // What refuses a kind before any price is asked: no row, once-only and had, over the cap
    // (the cap dialog is shown). e_Granted when nothing does.
    EN_BuyResult CheckBuyable(EN_KindType kind, const KindsInfo& info) const;

    // The goods kind that sells a weapon (wpnConfig wpn_shop_ID, when that row grants it);
    // e_Null when none does.
    static EN_KindType WeaponGoodsKind(int weaponId);
    // Buys one of the player's weapons at its goods price.
    EN_BuyResult BuyWeapon(int weaponId);
    // Takes a list price: gold as is, diamonds with the VIP discount. True when taken (or a
    // gold or diamond price was 0); false, with nothing taken, otherwise. Money is never taken
    // here, so a money kind can never be had this way.
    bool SubMoney(EN_KindType kind, EN_UnitType unit, float price);
    // What a list price costs in its unit (diamonds after the discount); 0 for other units.
    static int PriceOf(EN_UnitType unit, float price);
    // The diamond board: diamonds for watching a video.
    static void ShowDiamondGift();
    static constexpr int kDiamondGiftAmount = 388;

    // Completes a purchase: grants, counts, serves the pending queue, applies the kind's effect.
    void AddObject(EN_KindType kind);
    void AddObject(std::string_view buyId);
    // Grants every entry of the kind's objList in order.
    void AddItem(const KindsInfo& info);

    // The pending queue: diamond purchases waiting until the player has the diamonds.
    void ReturnSuccessBuy(const KindsInfo& info, SuccessBack callback);
    void BuyReturn();
    void ClearReturnBuy();

    // Grants one entry of a redeemed code. Amounts below 1, unknown types, unknown weapons and
    // items of no category are refused (false).
    bool AddObjByCdkey(EN_ObjectType type, int id, int n);
    static bool IsValidCdKeyEntry(EN_ObjectType type, int id, int n);

    EN_KindType CurBuyKindType = EN_KindType::e_Null;
    std::vector<KindsInfo> m_goodList;
    SuccessBack m_successBack;
    // Which screen is buying e_OnceMaxLevel: 1 the weapon part screen, 2 the gear screen. Back
    // to 0 after every completed purchase. The screens raise what they bought themselves, on
    // the verified answer of their own purchase (SDKPAYHANDLE), as they know what was asked for.
    static inline int OnceUpgrade = 0;

private:
    // A money kind that may be asked for; sets CurBuyKindType.
    EN_BuyResult canAskPayment(EN_KindType kind, KindsInfo& info);
    void applyKindEffect(EN_KindType kind, int count);
};

}  // namespace hl
