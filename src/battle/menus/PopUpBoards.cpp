/*
 * Turns requests for pop-ups into open boards and runs the buttons on them. Purchase requests,
 * item offers and level-ups reach PopUpBoards::Ask, which queues a path with an argument;
 * LateUpdate opens the queued boards through Screens, and the board's own component reads the
 * argument from Screens::Opened and fills its texts. The argument is one plain string, so sender
 * and board must agree on its form. Both offer boards stop the battle's time while they show and
 * give it back in OnDisable.
 */
#include "battle/menus/PopUpBoards.h"

#include <charconv>
#include <cmath>

#include "battle/flow/FlowServices.h"
#include "arena/SceneLookup.h"
#include "battle/menus/ItemPictures.h"
#include "battle/menus/MenuBoards.h"
#include "battle/menus/Screens.h"
#include "battle/menus/TopBar.h"
#include "combat/items/ItemOffers.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/shop/BuyItemTips.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/PopUpRequests.h"
#include "profile/shop/VipManage.h"

namespace hl {

namespace {

// Stands between title and text in a message argument. MessageBoard cuts at the first one, so a
// title must not hold a line break, while the text may, as the level-up text does.
constexpr char kSeparator = '\n';
// Sent to the offer board and passed on to the shop unchanged, so both must stay names that
// ShopScreen::TabOfName knows.
constexpr const char* kTabGold = "gold";
constexpr const char* kTabDiamond = "diamond";

PopUpBoards* Live() {
    GameObject* go = GameObject::Find(PopUpBoards::kObjectName, true);
    return go ? go->GetComponent<PopUpBoards>() : nullptr;
}

void SetText(GameObject& root, const std::string& path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(root, path)) t->text = value;
}

// The purchase rules' requests, each opening its board.
class BoardRequests final : public PopUpRequests {
public:
    void Show(EN_PopUpRequest kind, std::string_view text) override {
        PopUpBoards* boards = Live();
        if (!boards) {
            m_unshown.Show(kind, text);
            return;
        }
        switch (kind) {
            case EN_PopUpRequest::e_CustomDialog:
                boards->Ask(PopUpPaths::kMessage, PopUpBoards::MessageArg("提示", std::string(text)));
                break;
            case EN_PopUpRequest::e_SuccessBuyBoard:
                boards->Ask(PopUpPaths::kMessage, PopUpBoards::MessageArg(PopUpBoards::kSuccessTitle,
                                                                         text.empty() ? "物品已发放" : std::string(text)));
                break;
            case EN_PopUpRequest::e_ABigGold: boards->Ask(PopUpPaths::kOffer, kTabGold); break;
            case EN_PopUpRequest::e_ABigDiamond: boards->Ask(PopUpPaths::kOffer, kTabDiamond); break;
        }
    }
    void SetReborn(bool reborn) override { m_reborn = reborn; }
    bool IsReborn() const override { return m_reborn; }

private:
    bool m_reborn = false;
    PopUpLog m_unshown;  // only while no board object lives (never in the game)
};

// The goods kind an item button's offer sells.
std::optional<EN_KindType> KindOfOffer(ItemOfferKind offer) {
    // An empty result means the offer has no goods kind: PopUpBoards then opens the bomb offer's
    // own board instead of the general one.
    switch (offer) {
        case ItemOfferKind::e_RocketProfesser: return EN_KindType::e_RocketProfesser;
        case ItemOfferKind::e_AntitankeProfesser: return EN_KindType::e_AntitankeProfesser;
        case ItemOfferKind::e_AntitankPre: return EN_KindType::e_AntitankPre;
        case ItemOfferKind::e_BuybulletBoard: return EN_KindType::e_ItemPre;
        case ItemOfferKind::e_BuyAvatarBombBoard: return std::nullopt;
    }
    return std::nullopt;
}

// rfind from position 0 can match only at the very start, so this is a prefix test: "PlayScene_3"
// passes, "OldPlayScene_3" does not.
bool InBattle() { return SceneManager::GetActiveSceneName().rfind("PlayScene_", 0) == 0; }

// Pauses a battle under an offer; the scale to go back to, or -1 when nothing was paused.
float PauseBattle() {
    // A game already stopped is left to whoever stopped it. With two offers up, the first holds
    // scale 1 and the second gets -1, so closing the second does not start the battle under the
    // first.
    if (!InBattle() || Time::timeScale() == 0) return -1;
    const float scale = Time::timeScale();
    Time::SetTimeScale(0);
    return scale;
}

void Resume(float& scale) {
    // The scale goes back only while time still stands at 0, so a scale set by other code in the
    // meantime survives. The reset to -1 makes a second call do nothing and lets the next Show
    // pause again.
    if (scale >= 0 && Time::timeScale() == 0) Time::SetTimeScale(scale);
    scale = -1;
}

std::string PriceText(EN_UnitType unit, float price) {
    const int whole = static_cast<int>(price);
    switch (unit) {
        case EN_UnitType::UnitGold: return std::to_string(whole) + " 金币";
        case EN_UnitType::UnitDiamond: return std::to_string(VipManage::Instance().DiamondCost(price)) + " 钻石";
        case EN_UnitType::UnitRMB: return "¥" + std::to_string(whole);
        default: return "";
    }
}

}  // namespace

// ---------------------------------------------------------------- PopUpBoards

PopUpBoards* PopUpBoards::Create() {
    if (PopUpBoards* live = Live()) return live;
    GameObject* go = GameObject::Create(kObjectName);
    DontDestroyOnLoad(go);
    return go->AddComponent<PopUpBoards>();
}

std::string PopUpBoards::MessageArg(const std::string& title, const std::string& text) {
    return title + kSeparator + text;
}

void PopUpBoards::Ask(std::string path, std::string arg) { m_waiting.push_back({std::move(path), std::move(arg)}); }

void PopUpBoards::Awake() {
    PopUpRequests::Install(std::make_shared<BoardRequests>());
    ItemOffers::Install([this](ItemOfferKind offer) {
        if (const auto kind = KindOfOffer(offer))
            Ask(PopUpPaths::kOffer, std::to_string(static_cast<int>(*kind)));
        else
            Ask(PopUpPaths::kBombOffer, {});
    });
    // Offers made before the boards existed.
    for (ItemOfferKind offer : ItemOffers::Take()) ItemOffers::Show(offer);
    m_levelUp = EventBus::Global().listen<ev::LEVELUPMESSAGE>([this] {
        const HeroData& hero = PlayerDataManager::GetInstance().m_playerData;
        // The new level's energy bonus raises the regeneration limit.
        EnergyMgr& energy = EnergyMgr::Instance();
        // Raised before the limit is read below, so the message shows the new level's value.
        // Without energy data the message leaves the limit's line out.
        energy.UpdateEnergyLimitUp(static_cast<int>(hero.hero_Energy_max));
        const EnergyData* data = energy.MyData();
        Ask(PopUpPaths::kMessage,
            MessageArg(kLevelUpTitle, "恭喜升到 " + std::to_string(hero.hero_cur_level) + " 级" +
                                          (data ? "\n体力上限 " + std::to_string(data->m_recoverLimit) : "")));
    });
}

void PopUpBoards::OnDestroy() {
    m_levelUp.reset();
    PopUpRequests::Install(nullptr);
    // This handler captured the object in Awake; left installed, it would call into a destroyed
    // one.
    ItemOffers::Install(nullptr);
}

void PopUpBoards::LateUpdate() {
    // The energy manager's board, wherever it was asked for.
    if (EnergyMgr::Instance().BuyBoard() && !Screens::Find(EnergyBoard::kPath)) Screens::Open(EnergyBoard::kPath);
    // The queue is emptied into a local list first: a board may ask for another while it opens,
    // which would grow the vector being walked. Such a request lands in m_waiting and opens at the
    // next LateUpdate.
    std::vector<Request> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const Request& r : waiting) Screens::Open(r.path, r.arg);
}

// ---------------------------------------------------------------- MessageBoard

void MessageBoard::Awake() {
    SceneLookup::OnClick(gameObject(), "board/okButton", [this] { Screens::Close(gameObject(), "ok"); });
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string& arg) {
        // Title before the first break, text after it, later breaks included. Without a break cut
        // is npos: substr takes the whole argument as the title and the text is empty.
        const std::size_t cut = arg.find(kSeparator);
        SetText(gameObject(), "board/title", arg.substr(0, cut));
        SetText(gameObject(), "board/text", cut == std::string::npos ? "" : arg.substr(cut + 1));
    });
}

// ---------------------------------------------------------------- OfferBoard

void OfferBoard::Awake() {
    SceneLookup::OnClick(gameObject(), "board/buyButton", [this] {
        FlowServices::PlayButtonSound();
        const std::string arg = m_arg;
        if (arg == kTabGold || arg == kTabDiamond) {
            Screens::Close(gameObject(), "shop");
            Screens::Open(TopBarRoads::kShop, arg);
            return;
        }
        int number = 0;
        std::from_chars(arg.data(), arg.data() + arg.size(), number);
        const auto kind = static_cast<EN_KindType>(number);
        BuyManager& buy = BuyManager::GetInstance();
        const KindsInfo info = buy.GetKindsById(kind);
        // Goods priced in RMB go straight to ShopBuy1, others pass MoneyCheck first. When that
        // refuses, asked stays false and the opener gets the empty answer instead of "buy".
        bool asked = false;
        if (info.goodUnit == EN_UnitType::UnitRMB) {
            asked = Started(buy.ShopBuy1(kind, nullptr));
        } else if (buy.MoneyCheck(info)) {
            asked = Started(buy.ShopBuy(kind, info.goodUnit, info.goodPrice));
        }
        // A refused buy has opened its own board (the gold or diamond offer) or the cap message.
        Screens::Close(gameObject(), asked ? "buy" : "");
    });
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string& arg) { Show(arg); });
}

void OfferBoard::Show(const std::string& arg) {
    m_arg = arg;
    GameObject& root = gameObject();
    // Taken only when no scale is held. If the board is shown again while open, time already
    // stands at 0 and PauseBattle would give -1, which would wipe the remembered scale and leave
    // the battle stopped.
    if (m_pausedScale < 0) m_pausedScale = PauseBattle();
    // These two offers sell nothing themselves: the button leads to the shop, and the price is
    // blanked because the same board object may still show one from an earlier offer.
    if (arg == kTabGold || arg == kTabDiamond) {
        const bool gold = arg == kTabGold;
        SetText(root, "board/title", gold ? "金币不足" : "钻石不足");
        SetText(root, "board/text", gold ? "去商店购买金币礼包" : "去商店购买钻石礼包");
        SetText(root, "board/price", "");
        SetText(root, "board/buyButton/Text", "去商店");
        return;
    }
    int number = 0;
    std::from_chars(arg.data(), arg.data() + arg.size(), number);
    const KindsInfo info = BuyManager::GetInstance().GetKindsById(static_cast<EN_KindType>(number));
    SetText(root, "board/title", info.decribe.empty() ? "道具不足" : info.decribe);
    SetText(root, "board/text", info.goodDes);
    SetText(root, "board/price", PriceText(info.goodUnit, info.goodPrice));
    SetText(root, "board/buyButton/Text", "购买");
}

// Hooked to disabling and not to the buttons, so time also resumes when other code hides the
// board.
void OfferBoard::OnDisable() { Resume(m_pausedScale); }

// ---------------------------------------------------------------- BombOfferBoard

void BombOfferBoard::Awake() {
    SceneLookup::OnClick(gameObject(), "board/buyButton", [this] {
        FlowServices::PlayButtonSound();
        if (BuyItemTips* tips = gameObject().GetComponent<BuyItemTips>()) tips->BuyClick();  // closes the offer
    });
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string&) { Show(); });
}

void BombOfferBoard::Show() {
    GameObject& root = gameObject();
    BuyItemTips* tips = root.GetComponent<BuyItemTips>();
    // Added at the first showing and found again later; the texts below and the buy button work on
    // this one component's item.
    if (!tips) tips = root.AddComponent<BuyItemTips>();
    const BuyTipsItem& item = tips->Item();
    SetText(root, "board/title", item.name);
    SetText(root, "board/text", item.describe + " x" + std::to_string(item.itemNum));
    SetText(root, "board/price", PriceText(EN_UnitType::UnitDiamond, item.price));
    if (GameObject* icon = SceneLookup::FindBelow(root, "board/icon")) ItemPictures::Show(*icon, item.pic);
    if (m_pausedScale < 0) m_pausedScale = PauseBattle();
}

void BombOfferBoard::OnDisable() { Resume(m_pausedScale); }

}  // namespace hl
