// Money purchases: the free build answers its own, any other build waits for the payment
// service, and only a paid answer to a purchase asked for, at its price, grants, once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ItemShopFixture.h"
#include "platform/GameObject.h"
#include "platform/services/FakePayment.h"
#include "platform/services/Services.h"
#include "profile/SaveManager.h"
#include "profile/shop/SdkManager.h"

namespace hl::test {
namespace {

using K = EN_KindType;

// One SDKPAYHANDLE event as it was heard. The defaulted equality lets a test compare the whole
// list at once, so a missing, extra or reordered answer fails as well as a wrong state.
struct PayAnswer {
    K kind;
    EN_PAYSTATE state;
    bool operator==(const PayAnswer&) const = default;
};

// Purchases go in through shop() and their outcome is read from three independent places: the
// diamond balance, the saved purchase count and the SDKPAYHANDLE events. Checking all three
// catches a grant without a record, or a record without a grant.
class BuyPaymentTest : public ItemShopFixture {
protected:
    // Sets up a build that asks the payment service, with a new fake whose request list is empty.
    // Tests of the free build call StartShop and Listen themselves and leave out the sdk argument.
    void StartPaidBuild(int diamonds = 0) {
        StartShop(0, diamonds, /*sdk=*/1);
        payment_ = std::make_shared<FakePayment>();
        // Services gets a shared pointer to the same fake the fixture keeps, so a test can still
        // script it and read its requests after it is installed.
        Services::Install(std::shared_ptr<PaymentService>(payment_));
        Listen();
    }
    void Listen() {
        // The subscription is stored in a member because it has to outlive this call. Listening
        // again replaces it but does not empty answers.
        pay_ = EventBus::Global().listen<ev::SDKPAYHANDLE>([this](K k, EN_PAYSTATE s) { answers.push_back({k, s}); });
    }
    // Answers of the service arrive only while Services is pumped, so a test can look at the state
    // between asking and being answered.
    static void Pump(int times = 1) {
        for (int i = 0; i < times; ++i) Services::Pump();
    }
    // Reads the count from the saved goods record, not from what was granted; a kind not bought
    // counts 0.
    int Bought(K kind) { return SaveManager::Instance().LoadSGoodById(ToInt(kind)).m_count; }

    FakePayment& payment() { return *payment_; }
    std::vector<PayAnswer> answers;

private:
    std::shared_ptr<FakePayment> payment_;
    // Declared after answers, so it is destroyed first, and the lambda that writes to answers goes
    // before the list does.
    Subscription pay_;
};

TEST_F(BuyPaymentTest, TheFreeBuildGrantsAtOnce) {
    StartShop(0, 0);
    Listen();
    EventCount<ev::BUYSTATE> started;
    // The result is already e_Granted without a Pump: the free build completes the whole purchase
    // inside the call.
    ASSERT_EQ(shop().ShopBuy(K::e_SmallDiamond), EN_BuyResult::e_Granted);
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(Bought(K::e_SmallDiamond), 1);
    EXPECT_EQ(started.count, 1);
    // The free build reports success through the same event as a paid one, so listeners need no
    // separate path.
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, AGiftBoardClosesWhenAnsweredAtOnce) {
    StartShop(0, 0);
    GameObject* board = GameObject::Create("giftBoard");
    ASSERT_EQ(shop().ShopBuy1(K::e_NewBiePre, board), EN_BuyResult::e_Granted);
    EXPECT_TRUE(board->IsDestroying());
    EXPECT_EQ(items().getItemNumById(401), 5);
}

TEST_F(BuyPaymentTest, APaidBuildWaitsForThePaymentService) {
    StartPaidBuild();
    GameObject* board = GameObject::Create("giftBoard");
    ASSERT_EQ(shop().ShopBuy1(K::e_SmallDiamond, board), EN_BuyResult::e_Waiting);
    EXPECT_FALSE(board->IsDestroying());  // the board stays until the answer
    ASSERT_EQ(payment().Requests().size(), 1u);
    // The request carries the kind as decimal text and the price in money; an answer has to bring
    // back both to be accepted.
    EXPECT_EQ(payment().Requests()[0].id, "4");
    EXPECT_EQ(payment().Requests()[0].price, "6");
    EXPECT_EQ(profile().Diamonds(), 0);
    EXPECT_TRUE(answers.empty());

    Pump();
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, ServiceAnswersThatMustNotGrant) {
    // Each row scripts one way the service can behave for a 60 diamond purchase at price 6 and
    // lists what must be left afterwards.
    struct Case {
        const char* name;
        FakePaymentScript script;
        int diamonds;                     // after the answers
        std::vector<PayAnswer> reported;  // SDKPAYHANDLE
        // An answer for another kind does not end the wait, while a failed or wrongly priced
        // answer for this kind does.
        bool stillWaiting;
    };
    const std::vector<Case> cases = {
        {"PaidTwiceGrantsOnce", FakePaymentScript::Duplicated(), 60, {{K::e_SmallDiamond, EN_PAYSTATE::e_success}}, false},
        {"NotPaid", FakePaymentScript::Failed(), 0, {{K::e_SmallDiamond, EN_PAYSTATE::e_failed}}, false},
        {"PaidAtAnotherPrice", FakePaymentScript::WrongPrice("0.01"), 0, {{K::e_SmallDiamond, EN_PAYSTATE::e_failed}}, false},
        {"AnsweredForAnotherKind", FakePaymentScript::WrongId("5"), 0, {}, true},
        {"NeverAnswered", FakePaymentScript::Never(), 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPaidBuild();
        payment().Script(c.script);
        ASSERT_EQ(shop().ShopBuy(K::e_SmallDiamond), EN_BuyResult::e_Waiting);
        // One pump could end before a second answer is delivered; the extra ones give the
        // duplicate its chance to grant 120 instead of 60.
        Pump(3);
        EXPECT_EQ(profile().Diamonds(), c.diamonds);
        EXPECT_EQ(answers, c.reported);
        EXPECT_EQ(SdkManager::Instance().IsWaiting(K::e_SmallDiamond), c.stillWaiting);
        EXPECT_EQ(Bought(K::e_SmallDiamond), c.diamonds > 0 ? 1 : 0);
        // The list belongs to the fixture and would carry this case's events into the next
        // comparison. The next case also needs 0 diamonds and nothing waiting, or its ShopBuy
        // could return e_Busy instead of e_Waiting.
        answers.clear();
        NewGame();
    }
}

TEST_F(BuyPaymentTest, AnAnswerNobodyAskedForGrantsNothing) {
    StartPaidBuild();
    // The id and price are right for e_SmallDiamond, so the only ground for refusing is that no
    // purchase is waiting.
    SdkManager::Instance().BuyCallBack("4", "1", "6", "forged", "");
    shop().ShopBuy(K::e_SmallDiamond);
    Pump();
    // The first answer ended the wait, so the same id and price now add nothing: the balance stays
    // 60, not 120.
    SdkManager::Instance().BuyCallBack("4", "1", "6", "replayed", "");  // already answered
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(Bought(K::e_SmallDiamond), 1);
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, RequestsRefusedBeforeAsking) {
    // 9999950 + 60 = 10000010, so the pack has to be refused before any money is asked for.
    StartPaidBuild(9999950);
    EXPECT_EQ(shop().ShopBuy(K::e_SmallDiamond), EN_BuyResult::e_OverCap);  // 60 more would pass the cap
    EXPECT_EQ(shop().ShopBuy(K::e_SmallGold), EN_BuyResult::e_WrongUnit);   // priced in diamonds, not money
    EXPECT_EQ(shop().ShopBuy(K::e_SVD), EN_BuyResult::e_NoGoods);           // no goods row
    // A price of 0 passed by the caller does not get round the cap, which depends on what the pack
    // would add.
    EXPECT_EQ(shop().ShopBuy(K::e_SmallDiamond, EN_UnitType::UnitRMB, 0.0f), EN_BuyResult::e_OverCap);
    EXPECT_EQ(shop().ShopBuy(K::e_BigBigGold, EN_UnitType::UnitRMB, 0.0f), EN_BuyResult::e_WrongUnit);  // money is never "paid" here
    EXPECT_TRUE(payment().Requests().empty());
    EXPECT_EQ(profile().Diamonds(), 9999950);

    // With no answer ever coming, the first purchase is sure to be still waiting when the second
    // is tried.
    payment().SetDefault(FakePaymentScript::Never());
    ASSERT_EQ(shop().ShopBuy(K::e_AWP), EN_BuyResult::e_Waiting);
    EXPECT_EQ(shop().ShopBuy(K::e_AWP), EN_BuyResult::e_Busy);  // the first is still waiting for its answer
    EXPECT_EQ(payment().Requests().size(), 1u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(BuyPaymentTest, AOnceOnlyPackIsRefusedOnEveryRoadOnceBought) {
    StartPaidBuild(500);
    ASSERT_EQ(shop().ShopBuy(K::e_NewBiePre), EN_BuyResult::e_Waiting);
    Pump();
    ASSERT_EQ(items().getItemNumById(401), 5);
    ASSERT_EQ(Bought(K::e_NewBiePre), 1);
    // Taken after the first purchase, so gold the pack itself may have brought is part of the
    // baseline.
    const int gold = profile().GoldMoney();

    // Wraps the different entry points behind one signature, so the same refusal is checked for
    // each.
    struct Road {
        const char* name;
        std::function<EN_BuyResult()> buy;
    };
    GameObject* board = GameObject::Create("giftBoard");
    const Road roads[] = {
        {"shop list, money", [&] { return shop().ShopBuy(K::e_NewBiePre); }},
        {"gift board", [&] { return shop().ShopBuy1(K::e_NewBiePre, board); }},
        {"table price", [&] { return shop().GoodBuy(K::e_NewBiePre); }},
        {"shop list, diamond price", [&] { return shop().ShopBuy(K::e_NewBiePre, EN_UnitType::UnitDiamond, 10.0f); }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.buy(), EN_BuyResult::e_Owned);
        // If a refused purchase had asked the service after all, its answer would be delivered
        // here and show in the checks below.
        Pump();
    }
    EXPECT_EQ(payment().Requests().size(), 1u) << "the payment service was asked once";
    EXPECT_FALSE(board->IsDestroying());
    EXPECT_EQ(items().getItemNumById(401), 5);
    EXPECT_EQ(profile().GoldMoney(), gold);
    // Still the starting 500: the try at a diamond price of 10 was refused before anything was
    // charged.
    EXPECT_EQ(profile().Diamonds(), 500);
    EXPECT_EQ(Bought(K::e_NewBiePre), 1);
    EXPECT_EQ(BuyResultText(EN_BuyResult::e_Owned), "已拥有，不能重复购买");

    // A kind sold again and again is never "owned".
    EXPECT_EQ(shop().ShopBuy(K::e_SmallDiamond), EN_BuyResult::e_Waiting);
}

TEST_F(BuyPaymentTest, AKindPricedNothingIsAnsweredWithoutThePaymentService) {
    StartPaidBuild();
    // The revive a video paid for: a card asking to confirm a price of 0 would make no sense.
    EXPECT_EQ(shop().GoodBuy(K::e_CheapReborn), EN_BuyResult::e_Granted);
    // Even in a paid build a price of 0 is granted inside the call, so no request goes out and no
    // Pump is needed.
    EXPECT_TRUE(payment().Requests().empty());
    EXPECT_EQ(items().getItemNumById(403), 2);
}

}  // namespace
}  // namespace hl::test
