/*
 * Shows the goods table as tabs and pages of cards and sells what is pressed. m_tab and m_page
 * pick the goods: KindsOf lists a tab's goods, and Refresh redraws the tabs, the cards and the
 * page buttons from them, so handlers change the state and then call Refresh. BuyCard counts a
 * card's place in the same list to find what was pressed. A purchase left waiting for payment ends
 * later, when SDKPAYHANDLE arrives, and the message line reports both steps.
 */
#include "battle/menus/ShopScreen.h"

#include <algorithm>

#include "battle/flow/FlowServices.h"
#include "battle/menus/MenuScreens.h"
#include "battle/menus/ScreenWidgets.h"
#include "battle/menus/Screens.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/LuckBagManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/SdkManager.h"
#include "profile/shop/VipManage.h"

namespace hl {

using namespace ScreenWidgets;

namespace {

// Indexed by tab number; kNames in TabOfName lists the same tabs in the same order, and the two
// must change together.
constexpr std::string_view kTabNames[ShopScreen::kTabCount] = {"goldTab", "diamondTab", "itemsTab", "packsTab"};
constexpr int kShowPack = 1;   // show_type: a currency pack
constexpr int kShowItem = 2;   // an item supply
constexpr int kShowGift = 4;   // a gift pack
constexpr int kLastKind = 99;  // goods rows are numbered below this

// Object names in the layout count cards from 1: buyButton(3) is "good_3/buyGood_3".
std::string card(int k) { return "good_" + std::to_string(k); }
std::string buyButton(int k) { return card(k) + "/buyGood_" + std::to_string(k); }

BuyManager& shop() { return BuyManager::GetInstance(); }

// Only the first object counts: a pack of gold with some diamonds after it is listed as a gold
// pack.
bool grants(const KindsInfo& info, EN_ObjectType type) {
    return !info.objList.empty() && info.objList.front().objectType == type;
}

std::string priceText(const KindsInfo& info) {
    switch (info.goodUnit) {
        case EN_UnitType::UnitRMB: return Number(info.goodPrice) + "元";
        case EN_UnitType::UnitGold: return std::to_string(BuyManager::PriceOf(info.goodUnit, info.goodPrice)) + "金币";
        case EN_UnitType::UnitDiamond: {
            const std::string price = std::to_string(BuyManager::PriceOf(info.goodUnit, info.goodPrice)) + "钻石";
            return VipManage::Instance().GetIsBuyVip() ? price + "（VIP八折）" : price;
        }
        default: return {};
    }
}

// The card's picture by what the goods are first of all.
Color iconColor(const KindsInfo& info) {
    if (info.objList.empty()) return kTabOff;
    switch (info.objList.front().objectType) {
        case EN_ObjectType::ObjectGold: return kGold;
        case EN_ObjectType::ObjectDiamond: return {0.357f, 0.753f, 0.922f};
        case EN_ObjectType::ObjectItem: return {0.243f, 0.62f, 0.353f};
        case EN_ObjectType::ObjectWeapen: return {0.549f, 0.231f, 0.18f};
        default: return kTabOn;
    }
}

}  // namespace

std::vector<EN_KindType> ShopScreen::KindsOf(int tab) {
    const auto& goods = data::goods::Instance();
    std::vector<EN_KindType> kinds;
    // Ids are tried in rising order and gaps in the table skipped. That order fixes the place of
    // the goods on the pages, so Refresh and BuyCard, which both build the list anew, agree on it.
    for (int k = 1; k <= kLastKind; ++k) {
        if (!goods.hasId(std::to_string(k))) continue;
        const auto kind = static_cast<EN_KindType>(k);
        const KindsInfo info = shop().GetKindsById(kind);
        bool listed = false;
        switch (tab) {
            case kGold: listed = info.showType == kShowPack && grants(info, EN_ObjectType::ObjectGold); break;
            case kDiamond: listed = info.showType == kShowPack && grants(info, EN_ObjectType::ObjectDiamond); break;
            // The revives are sold on the revive board only, at the moment they are of use.
            case kItems:
                listed = info.showType == kShowItem && kind != EN_KindType::e_ReBornPre && kind != EN_KindType::e_CheapReborn;
                break;
            case kPacks: listed = info.showType == kShowGift; break;
            default: break;
        }
        if (listed) kinds.push_back(kind);
    }
    return kinds;
}

int ShopScreen::TabOf(EN_GoodType type) {
    switch (type) {
        case EN_GoodType::GoodDiamond: return kDiamond;
        case EN_GoodType::GoodGold: return kGold;
        case EN_GoodType::GoodPresent: return kPacks;
        default: return kItems;  // the fail board's "shop": what helps in the next battle
    }
}

int ShopScreen::TabOfName(std::string_view name) {
    constexpr std::string_view kNames[kTabCount] = {"gold", "diamond", "items", "packs"};
    for (int t = 0; t < kTabCount; ++t)
        if (name == kNames[t]) return t;
    // An unknown name gives -1, on which the Opened handler leaves the tab as it was.
    return -1;
}

void ShopScreen::Awake() {
    GameObject& root = gameObject();
    for (int t = 0; t < kTabCount; ++t)
        SceneLookup::OnClick(root, kTabNames[t], [this, t] {
            FlowServices::PlayButtonSound();
            ShowTab(t);
        });
    for (int k = 1; k <= kCards; ++k) SceneLookup::OnClick(root, buyButton(k), [this, k] { BuyCard(k); });
    SceneLookup::OnClick(root, "prevPage", [this] { ShowPage(m_page - 1); });
    SceneLookup::OnClick(root, "nextPage", [this] { ShowPage(m_page + 1); });
    EventBus& own = root.Events();
    // Subscriptions on the object's own bus last until OnDestroy, those on the global bus only
    // while the screen is enabled, so a hidden shop does not redraw at changes of the player's
    // data.
    m_onOpened = own.listen<Screens::Opened>([this](const std::string& arg) {
        if (const int t = TabOfName(arg); t >= 0) ShowTab(t);
    });
    m_onContent = own.listen<ev::CURRENTSHOPCONTENT>([this](EN_GoodType type) { ShowTab(TabOf(type)); });
    m_onPresent = own.listen<MenuScreens::ShowPresent>([this](int) { ShowTab(kPacks); });
}

void ShopScreen::OnEnable() {
    EventBus& bus = EventBus::Global();
    m_onData = bus.listen<ev::PLAYERDATACHANGE>([this] { Refresh(); });
    // Brings the end of a purchase that BuyCard left as e_Waiting. States other than e_success are
    // reported as not completed.
    m_onPay = bus.listen<ev::SDKPAYHANDLE>([this](EN_KindType kind, EN_PAYSTATE state) {
        const std::string name = shop().GetKindsById(kind).decribe;
        say(state == EN_PAYSTATE::e_success ? "购买成功：" + name : "支付未完成：" + name);
        Refresh();
    });
    // Clears the line an earlier visit left, since the object is kept and shown again.
    say({});
    Refresh();
    // The tutorial's shop lesson waits for this screen.
    bus.send<ev::GUIDE_START>(kGuideStart);
}

void ShopScreen::OnDisable() {
    m_onData.reset();
    m_onPay.reset();
}

void ShopScreen::OnDestroy() {
    m_onContent.reset();
    m_onPresent.reset();
    m_onOpened.reset();
}

void ShopScreen::ShowTab(int tab) {
    if (tab < 0 || tab >= kTabCount) return;
    m_tab = tab;
    // The page belongs to the old tab, whose list may be longer, so a new tab starts at its first.
    m_page = 0;
    Refresh();
}

void ShopScreen::ShowPage(int page) {
    const int count = static_cast<int>(KindsOf(m_tab).size());
    // Rounds up: kCards + 1 goods make 2 pages. An empty tab gives (kCards - 1) / kCards = 0,
    // raised to 1 so that the clamp below has a valid range. Clamping also makes "prevPage" on the
    // first page stay there.
    const int pages = std::max(1, (count + kCards - 1) / kCards);
    m_page = std::clamp(page, 0, pages - 1);
    Refresh();
}

void ShopScreen::BuyCard(int k) {
    FlowServices::PlayButtonSound();
    const std::vector<EN_KindType> kinds = KindsOf(m_tab);
    // Cards count from 1, pages from 0: card 1 on page 1 is place kCards, the first after page 0's
    // cards.
    const std::size_t at = static_cast<std::size_t>(m_page * kCards + k - 1);
    // k below 1 is refused by itself, as on a later page it would hit the previous page's last
    // card. The size test covers a card with no goods behind it.
    if (k < 1 || at >= kinds.size()) return;
    const EN_KindType kind = kinds[at];
    const KindsInfo info = shop().GetKindsById(kind);
    const EN_BuyResult r = info.goodUnit == EN_UnitType::UnitRMB ? shop().ShopBuy(kind) : shop().GoodBuy(kind);
    sayResult(kind, r);
    // The pop-up for a shortfall is up (BuyManager opened it); behind it, the packs that help.
    if (r == EN_BuyResult::e_NoDiamonds) {
        const std::string keep = m_message;
        ShowTab(kDiamond);
        say(keep);
    } else if (r == EN_BuyResult::e_NoGold) {
        const std::string keep = m_message;
        ShowTab(kGold);
        say(keep);
    }
    Refresh();
}

void ShopScreen::sayResult(EN_KindType kind, EN_BuyResult r) {
    const KindsInfo info = shop().GetKindsById(kind);
    switch (r) {
        case EN_BuyResult::e_Granted: say("购买成功：" + info.decribe); break;
        case EN_BuyResult::e_Waiting: say("请在支付窗口确认：" + info.decribe); break;
        case EN_BuyResult::e_OverCap: {
            // e_OverCap does not say which currency hit its cap. Gold is named when a gold object
            // would lift the balance past MONEY_UP_LINE (reaching it exactly does not count),
            // diamonds otherwise. The sum is made in 64 bits so that it cannot overflow an int.
            const bool gold = std::any_of(info.objList.begin(), info.objList.end(), [](const ObjectInfo& o) {
                return o.objectType == EN_ObjectType::ObjectGold &&
                       static_cast<long long>(PlayerDataManager::GetInstance().GoldMoney()) + o.objectNum > GameDefine::MONEY_UP_LINE;
            });
            say(std::string(gold ? BuyManager::kGoldCapText : BuyManager::kDiamondCapText));
            break;
        }
        default: say(info.decribe + "：" + std::string(BuyResultText(r))); break;
    }
}

void ShopScreen::say(std::string text) {
    m_message = std::move(text);
    SetText(gameObject(), "message", m_message);
}

void ShopScreen::Refresh() {
    GameObject& root = gameObject();
    for (int t = 0; t < kTabCount; ++t) SetColor(root, kTabNames[t], t == m_tab ? kTabOn : kTabOff);
    const bool vip = VipManage::Instance().GetIsBuyVip();
    SetText(root, "vipLine", vip ? "VIP已开通：钻石八折，经验+50%，金币+20%，钻石+100%"
                                 : "VIP未开通：购买VIP礼包，永享钻石八折与奖励加成");
    SetText(root, "luckBag", "福袋 " + std::to_string(LuckBagManager::getNumber()) + " 个");

    const std::vector<EN_KindType> kinds = KindsOf(m_tab);
    const int pages = std::max(1, static_cast<int>((kinds.size() + kCards - 1) / kCards));
    // Clamped again because callers come here without ShowPage, and the place of a card below is
    // worked out from m_page.
    m_page = std::clamp(m_page, 0, pages - 1);
    for (int k = 1; k <= kCards; ++k) {
        // With kCards + 2 goods, page 1 shows cards 1 and 2 and hides the rest.
        const std::size_t at = static_cast<std::size_t>(m_page * kCards + k - 1);
        const bool shown = at < kinds.size();
        Show(root, card(k), shown);
        if (!shown) continue;
        const KindsInfo info = shop().GetKindsById(kinds[at]);
        SetText(root, card(k) + "/name", info.decribe);
        SetColor(root, card(k) + "/icon", iconColor(info));
        SetText(root, card(k) + "/desc", info.goodDes);
        SetText(root, card(k) + "/price", priceText(info));
        const bool owned = shop().IsHavedByKindId(kinds[at]);
        const bool waiting = SdkManager::Instance().IsWaiting(kinds[at]);
        // Still pressable when owned: the press says why nothing is sold.
        SetText(root, buyButton(k), owned ? "已拥有" : waiting ? "支付中" : "购买");
        SetColor(root, buyButton(k), owned || waiting ? kTabOff : Color{0.243f, 0.62f, 0.353f});
    }
    Show(root, "prevPage", pages > 1);
    Show(root, "nextPage", pages > 1);
    Show(root, "pageText", pages > 1);
    // m_page counts from 0, the player's page from 1: m_page 1 of 3 pages reads "2/3".
    SetText(root, "pageText", std::to_string(m_page + 1) + "/" + std::to_string(pages));
}

}  // namespace hl
