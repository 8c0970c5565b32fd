/*
 * Runs the advert and purchase cards against the offline ad and payment services, with taps sent
 * through the real input path. A test makes a request on a service, steps frames so the card
 * appears, then taps or waits and reads the outcome its callback stored. A full-size game button
 * lies under the cards and counts clicks, which shows whether a touch got through.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/ServiceCards.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/FakeAds.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalPaymentSandbox.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::app::ServiceCards;

namespace {

class ServiceCardsTest : public hl::test::EngineTest {
protected:
    // The base set-up comes first because the rest needs a running engine. The services are
    // installed before the cards are created, and the tests keep their own pointers to make
    // requests on them directly.
    void SetUp() override {
        EngineTest::SetUp();
        ads_ = std::make_shared<LocalAds>();
        pay_ = std::make_shared<LocalPaymentSandbox>();
        Services::Install(ads_);
        Services::Install(pay_);
        // Pumps the services in the input phase of each frame, so requests and answers move on
        // only when a test steps the engine.
        Engine::Instance().AddHook(Engine::Phase::Input, [] { Services::Pump(); }, 100);
        cards_ = ServiceCards::Create();
        // Something of the game's under the cards, to see that they keep touches from it.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("gameButton", canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {1280, 720};
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks_; });
    }

    // A finger's tap on a button of the cards, through Input as a player's would be.
    void Tap(const char* name) {
        // The button is looked up when tapped, so its card must already have been shown by an
        // earlier step. A failed assertion leaves only this helper, and the test itself goes on.
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name << " is not showing";
        const Vector2 at = RectTransform::CanvasRectOf(*go).center();
        // Press and release use the same finger number and position but fall in separate frames,
        // so one tap costs two frames.
        Input::Push(InputEvent::Down(3, at));
        Step(1, 1.0f / 60);
        Input::Push(InputEvent::Up(3, at));
        Step(1, 1.0f / 60);
    }
    // Runs whole frames at 60 a second, dropping any fraction: 0.5 becomes 30 frames.
    static void Seconds(float s) { Step(static_cast<int>(s * 60), 1.0f / 60); }

    std::shared_ptr<LocalAds> ads_;
    std::shared_ptr<LocalPaymentSandbox> pay_;
    ServiceCards* cards_ = nullptr;
    int gameClicks_ = 0;
};

}  // namespace

TEST_F(ServiceCardsTest, AnAdvertPlaysOutAndPaysEvenWhileTheGameIsPaused) {
    std::optional<AdOutcome> outcome;
    ads_->RequestRewardedVideo("energy", [&](AdOutcome o) { outcome = o; });
    // At scale 0 scaled time stands still, so the advert can only finish if its countdown uses
    // unscaled time.
    Time::SetTimeScale(0);
    Step(1, 1.0f / 60);
    EXPECT_TRUE(cards_->AdvertShowing());
    // Stops about half a second short of the end. The tap below takes only two frames, about 0.03
    // seconds, so the advert is still covering the button when it lands.
    Seconds(ServiceCards::kAdvertSeconds - 0.5f);
    EXPECT_FALSE(outcome);
    // The cover keeps the touch from the game's button under it.
    Tap("advert");
    EXPECT_EQ(gameClicks_, 0);
    Seconds(1);
    EXPECT_EQ(outcome, AdOutcome::Completed);
    EXPECT_FALSE(cards_->AdvertShowing());
}

TEST_F(ServiceCardsTest, SkippingAnAdvertEarnsNothing) {
    std::optional<AdOutcome> outcome;
    ads_->RequestRewardedVideo("gold", [&](AdOutcome o) { outcome = o; });
    Step(1, 1.0f / 60);
    Tap("advertSkip");
    Step(1, 1.0f / 60);
    EXPECT_EQ(outcome, AdOutcome::Skipped);
    EXPECT_FALSE(cards_->AdvertShowing());
}

TEST_F(ServiceCardsTest, APurchaseWaitsForThePlayersAnswer) {
    struct Case {
        const char* press;
        bool paid;
    };
    // Both answers run on the same cards, so the second round also shows that a purchase can open
    // after an earlier one was closed.
    for (const Case c : {Case{"purchaseConfirm", true}, Case{"purchaseCancel", false}}) {
        SCOPED_TRACE(c.press);
        std::optional<PaymentAnswer> answer;
        pay_->Purchase({"9", "6.00", "VIP"}, [&](const PaymentAnswer& a) { answer = a; });
        // Two seconds without a touch: the card must stay open and the callback must not have run.
        Seconds(2);
        ASSERT_TRUE(cards_->PurchaseShowing());
        EXPECT_FALSE(answer) << "nothing is paid without the player";
        GameObject* goods = GameObject::Find("ServiceCards/purchase/card/goods");
        ASSERT_NE(goods, nullptr);
        // The card shows the name above the price, taken from the third and second fields of the
        // request.
        EXPECT_EQ(goods->GetComponent<Text>()->text, "VIP\n6.00");
        Tap(c.press);
        Step(1, 1.0f / 60);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Paid(), c.paid);
        EXPECT_EQ(answer->id, "9");
        EXPECT_FALSE(cards_->PurchaseShowing());
    }
    EXPECT_EQ(gameClicks_, 0);
}

TEST_F(ServiceCardsTest, OtherServicesShowNoCard) {
    // A replaced offline service: its video is nobody's to show any more.
    ads_->RequestRewardedVideo("old", [](AdOutcome) {});
    Services::Install(std::make_shared<FakeAds>());
    Services::Ads().RequestRewardedVideo("scripted", [](AdOutcome) {});
    Step(1, 1.0f / 60);
    EXPECT_FALSE(cards_->AdvertShowing());
    // Calling Create again hands back the existing cards instead of building a second set.
    EXPECT_EQ(ServiceCards::Create(), cards_) << "one set of cards";
}
