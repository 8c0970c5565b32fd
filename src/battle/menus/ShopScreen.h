#pragma once
// The shop "mainUI/ShopScreen": four tabs of goods from the `goods` table (gold packs, diamond
// packs, items, gift packs), the VIP state and the lucky bags held. Money kinds go through the
// payment service (the offline sandbox asks for Confirm or Cancel); gold and diamond kinds are
// paid from the balance. Every outcome is written on the message row; a shortfall of diamonds
// also opens the diamond board and turns to the diamond tab.
//
// Opened with a tab: Screens::Open("mainUI/ShopScreen", "gold" | "diamond" | "items" | "packs"),
// or the target event CURRENTSHOPCONTENT with GoodGold, GoodDiamond, GoodWeapen (the items tab) or
// GoodPresent (the packs tab); ShowPresent turns to the packs tab.
//
// Layout names (below the screen): tabs "goldTab", "diamondTab", "itemsTab", "packsTab";
// "vipLine", "luckBag"; cards "good_1" ... "good_8" (each "name", "desc", "price", and its button "buyGood_1" ... "buyGood_8");
// "prevPage", "pageText", "nextPage"; "message"; "BackBtn".
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "profile/shop/KindsInfo.h"

namespace hl {

enum class EN_BuyResult : std::int32_t;

class ShopScreen : public Component {
public:
    enum Tab { kGold = 0, kDiamond = 1, kItems = 2, kPacks = 3, kTabCount = 4 };
    static constexpr int kCards = 8;
    static constexpr int kGuideStart = 36;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowTab(int tab);
    void ShowPage(int page);
    // Buys the goods of card 1..8 of the shown page.
    void BuyCard(int card);
    void Refresh();

    int tab() const { return m_tab; }
    // The kinds the tab lists, in table order.
    static std::vector<EN_KindType> KindsOf(int tab);
    static int TabOf(EN_GoodType type);
    // The tab an opening names: "gold", "diamond", "items", "packs"; -1 for anything else.
    static int TabOfName(std::string_view name);
    const std::string& Message() const { return m_message; }

private:
    void say(std::string text);
    void sayResult(EN_KindType kind, EN_BuyResult result);

    int m_tab = kGold;
    int m_page = 0;
    std::string m_message;
    Subscription m_onData;
    Subscription m_onPay;
    Subscription m_onContent;
    Subscription m_onPresent;
    Subscription m_onOpened;
};

}  // namespace hl
