/*
 * Shows the cards of the offline advert and payment services over the game. Build makes both cards
 * once, hidden; Update then asks the services each frame what is waiting and shows or hides the
 * cards to match. The buttons only report the player's answer to the service, and the card follows
 * from the service's state at a later Update. When other services are in place the casts give null
 * and both cards stay hidden.
 */
#include "shell/ServiceCards.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalPaymentSandbox.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"

namespace hl::app {

namespace {

constexpr const char* kAdvertTitle = "广告";
// Countdown puts the whole seconds left in place of %d, so the text must keep exactly one int
// placeholder.
constexpr const char* kAdvertCountdown = "奖励将在 %d 秒后发放";
constexpr const char* kSkip = "跳过";
constexpr const char* kPurchaseTitle = "沙盒支付（不会花钱）";
constexpr const char* kConfirm = "确认";
constexpr const char* kCancel = "取消";

// Null when the current service is not the offline one, so callers must check. It is looked up at
// each use and not kept.
LocalAds* OfflineAds() { return dynamic_cast<LocalAds*>(&Services::Ads()); }
LocalPaymentSandbox* OfflinePayment() { return dynamic_cast<LocalPaymentSandbox*>(&Services::Payment()); }

// A child laid out from its parent's centre: offset and size in canvas units.
GameObject* Child(GameObject* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return go;
}

// Covers the whole parent.
GameObject* Fill(GameObject* parent, const char* name) {
    // Anchors on opposite corners with no extra size make the child as large as its parent,
    // whatever that size is.
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return go;
}

Image* Panel(GameObject* go, const hl::Color& color) {
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* Label(GameObject* parent, const char* name, Vector2 centre, Vector2 size, const std::string& text, int fontSize) {
    GameObject* go = Child(parent, name, centre, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = Text::Alignment::MiddleCenter;
    return t;
}

Button* CardButton(GameObject* parent, const char* name, Vector2 centre, const char* text, const hl::Color& color) {
    GameObject* go = Child(parent, name, centre, {220, 60});
    Panel(go, color);
    auto* b = go->AddComponent<Button>();
    Label(go, "label", {0, 0}, {220, 60}, text, 24);
    return b;
}

std::string Countdown(float remaining) {
    // Rounds up, so 4.2 s left reads 5 and 0 appears only when the time is out. A remainder below
    // zero, from a frame that overshoots, also reads 0.
    const int s = static_cast<int>(std::ceil(std::max(0.0f, remaining)));
    char buf[96];
    std::snprintf(buf, sizeof buf, kAdvertCountdown, s);
    return buf;
}

}  // namespace

ServiceCards* ServiceCards::Create() {
    // A second call returns the cards already there, so there is one set however often the game
    // asks.
    if (GameObject* existing = GameObject::Find(kObjectName, true))
        if (auto* cards = existing->GetComponent<ServiceCards>()) return cards;
    GameObject* go = GameObject::Create(kObjectName);
    // Keeps the cards through scene changes, so an advert or purchase can be answered in whichever
    // scene is up.
    DontDestroyOnLoad(go);
    return go->AddComponent<ServiceCards>();
}

std::vector<std::string> ServiceCards::Texts() {
    // The countdown is given at its starting value; the digits cover the other numbers it passes
    // through. The goods line is not included, since its title and price come from the request.
    return {kAdvertTitle, Countdown(kAdvertSeconds), kSkip, kPurchaseTitle, kConfirm, kCancel, "0123456789"};
}

void ServiceCards::Awake() { Build(); }

void ServiceCards::Build() {
    // A second run would add another canvas and a second pair of cards to the same object.
    if (built_) return;
    built_ = true;
    GameObject& root = gameObject();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 10000;  // over every screen of the game

    // Each card lies on a dim full-screen cover that keeps touches from what is behind.
    advert_ = Fill(&root, "advert");
    Panel(advert_, {0, 0, 0, 0.75f});
    GameObject* card = Child(advert_, "card", {0, 0}, {640, 320});
    Panel(card, {0.13f, 0.16f, 0.22f, 1});
    Label(card, "title", {0, -110}, {600, 50}, kAdvertTitle, 36);
    advertText_ = Label(card, "countdown", {0, -40}, {600, 40}, Countdown(kAdvertSeconds), 24);
    GameObject* bar = Child(card, "bar", {0, 20}, {520, 16});
    Panel(bar, {0.05f, 0.06f, 0.08f, 1});
    progress_ = Panel(Fill(bar, "fill"), {0.88f, 0.63f, 0.19f, 1});
    // The bar grows by its fill amount, which Update sets to the share of the advert's time gone
    // by.
    progress_->type = Image::Type::Filled;
    progress_->SetFillAmount(0);
    CardButton(card, kAdvertSkip, {0, 100}, kSkip, {0.42f, 0.45f, 0.5f, 1})->onClick.AddListener([] {
        if (LocalAds* ads = OfflineAds()) ads->FinishVideo(AdOutcome::Skipped);
    });
    advert_->SetActive(false);

    purchase_ = Fill(&root, "purchase");
    Panel(purchase_, {0, 0, 0, 0.75f});
    card = Child(purchase_, "card", {0, 0}, {640, 320});
    Panel(card, {0.13f, 0.16f, 0.22f, 1});
    Label(card, "title", {0, -110}, {600, 50}, kPurchaseTitle, 28);
    purchaseText_ = Label(card, "goods", {0, -30}, {600, 80}, "", 26);
    // purchaseId_ is read when the button is pressed, not when it is built, so the answer goes to
    // the purchase Update last put on the card.
    CardButton(card, kPurchaseConfirm, {-130, 100}, kConfirm, {0.24f, 0.62f, 0.35f, 1})->onClick.AddListener([this] {
        if (LocalPaymentSandbox* pay = OfflinePayment()) pay->Confirm(purchaseId_);
    });
    CardButton(card, kPurchaseCancel, {130, 100}, kCancel, {0.7f, 0.24f, 0.22f, 1})->onClick.AddListener([this] {
        if (LocalPaymentSandbox* pay = OfflinePayment()) pay->Cancel(purchaseId_);
    });
    purchase_->SetActive(false);
}

void ServiceCards::Update() {
    LocalAds* ads = OfflineAds();
    const bool video = ads && ads->ShowingVideo().has_value();
    if (video) {
        // The card is still hidden when a video begins, so its time starts from zero and not from
        // where the last one stopped.
        if (!advert_->activeSelf()) elapsed_ = 0;
        // Unscaled time keeps the advert running while the game's own time is slowed or stopped.
        elapsed_ += Time::unscaledDeltaTime();
        progress_->SetFillAmount(elapsed_ / kAdvertSeconds);
        advertText_->text = Countdown(kAdvertSeconds - elapsed_);
        if (elapsed_ >= kAdvertSeconds) ads->FinishVideo(AdOutcome::Completed);
    }
    // Asks again instead of using video, because FinishVideo just above may have ended it; the
    // card can then go in this same frame.
    advert_->SetActive(ads && ads->ShowingVideo().has_value());

    LocalPaymentSandbox* pay = OfflinePayment();
    const auto pending = pay ? pay->Pending() : std::vector<PurchaseRequest>{};
    if (!pending.empty()) {
        // One purchase is shown at a time, the first in the list; the others wait until it has
        // left. The id is stored together with the text so that the buttons answer for the goods
        // on show.
        purchaseId_ = pending.front().id;
        purchaseText_->text = pending.front().title + "\n" + pending.front().price;
    }
    // The advert goes first when both wait.
    purchase_->SetActive(!pending.empty() && !advert_->activeSelf());
}

// Also false when the card itself is on but an object above it is inactive.
bool ServiceCards::AdvertShowing() const { return advert_ && advert_->activeInHierarchy(); }
bool ServiceCards::PurchaseShowing() const { return purchase_ && purchase_->activeInHierarchy(); }

}  // namespace hl::app
