// Money purchases: the free build answers its own, any other build waits for the payment
// service, and only a paid answer to a purchase asked for, at its price, grants, once.
#include <gtest/gtest.h>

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

// One reported answer. The defaulted comparison lets a test match a whole list, so an extra,
// missing or reordered answer fails it.
struct PayAnswer {
    K kind;
    EN_PAYSTATE state;
    bool operator==(const PayAnswer&) const = default;
};

class BuyPaymentTest : public ItemShopFixture {
protected:
    // Starts the shop in the mode that waits for a payment service, then installs the fake. The
    // fixture keeps its own pointer with the concrete type, because the tests script the fake and
    // read its requests while Services sees only the PaymentService interface.
    void StartPaidBuild(int diamonds = 0) {
        StartShop(0, diamonds, /*sdk=*/1);
        payment_ = std::make_shared<FakePayment>();
        Services::Install(std::shared_ptr<PaymentService>(payment_));
        Listen();
    }
    void Listen() {
        // Kept in a member so that listening continues after this function returns.
        pay_ = EventBus::Global().listen<ev::SDKPAYHANDLE>([this](K k, EN_PAYSTATE s) { answers.push_back({k, s}); });
    }
    // Service answers are delivered only when pumped, so a test can look at the state between a
    // request and its answer.
    static void Pump(int times = 1) {
        for (int i = 0; i < times; ++i) Services::Pump();
    }
    int Bought(K kind) { return SaveManager::Instance().LoadSGoodById(ToInt(kind)).m_count; }

    // Valid only after StartPaidBuild, since the pointer is null until then.
    FakePayment& payment() { return *payment_; }
    std::vector<PayAnswer> answers;

private:
    std::shared_ptr<FakePayment> payment_;
    Subscription pay_;
};

TEST_F(BuyPaymentTest, TheFreeBuildGrantsAtOnce) {
    StartShop(0, 0);
    // Must come before the purchase: the free build reports its answer inside ShopBuy, and nothing
    // is pumped here.
    Listen();
    EventCount<ev::BUYSTATE> started;
    ASSERT_TRUE(shop().ShopBuy(K::e_SmallDiamond));
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(Bought(K::e_SmallDiamond), 1);
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, AGiftBoardClosesWhenAnsweredAtOnce) {
    StartShop(0, 0);
    GameObject* board = GameObject::Create("giftBoard");
    // The board is handed over with the purchase so that the answer can close it. In this build
    // the answer has already come when the call returns.
    ASSERT_TRUE(shop().ShopBuy1(K::e_NewBiePre, board));
    EXPECT_TRUE(board->IsDestroying());
    EXPECT_EQ(items().getItemNumById(401), 5);
}

TEST_F(BuyPaymentTest, APaidBuildWaitsForThePaymentService) {
    StartPaidBuild();
    GameObject* board = GameObject::Create("giftBoard");
    ASSERT_TRUE(shop().ShopBuy1(K::e_SmallDiamond, board));
    EXPECT_FALSE(board->IsDestroying());  // the board stays until the answer
    ASSERT_EQ(payment().Requests().size(), 1u);
    // The service receives text: the kind's number as the id and the price from the goods row. The
    // answer is matched against the same two values.
    EXPECT_EQ(payment().Requests()[0].id, "4");
    EXPECT_EQ(payment().Requests()[0].price, "6");
    EXPECT_EQ(profile().Diamonds(), 0);
    EXPECT_TRUE(answers.empty());

    Pump();
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, ServiceAnswersThatMustNotGrant) {
    struct Case {
        const char* name;
        FakePaymentScript script;
        int diamonds;                     // after the answers
        std::vector<PayAnswer> reported;  // SDKPAYHANDLE
        bool stillWaiting;
    };
    // An answer for this kind settles the purchase whether it was paid, failed or wrongly priced,
    // and only the first one is reported. An answer for another id matches nothing, so like
    // silence it reports nothing and leaves the purchase waiting.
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
        ASSERT_TRUE(shop().ShopBuy(K::e_SmallDiamond));
        // Several rounds give a second answer time to arrive and prove that it is ignored.
        Pump(3);
        EXPECT_EQ(profile().Diamonds(), c.diamonds);
        EXPECT_EQ(answers, c.reported);
        EXPECT_EQ(SdkManager::Instance().IsWaiting(K::e_SmallDiamond), c.stillWaiting);
        EXPECT_EQ(Bought(K::e_SmallDiamond), c.diamonds > 0 ? 1 : 0);
        // The list belongs to the fixture, so it has to be emptied by hand before the next case.
        answers.clear();
        NewGame();
    }
}

TEST_F(BuyPaymentTest, AnAnswerNobodyAskedForGrantsNothing) {
    StartPaidBuild();
    // Carries the right id and price, but no purchase is waiting, so it is dropped. The repeat
    // further down fails for the same reason, as the real answer has ended the wait. Granting
    // either would push the balance past 60.
    SdkManager::Instance().BuyCallBack("4", "1", "6", "forged", "");
    shop().ShopBuy(K::e_SmallDiamond);
    Pump();
    SdkManager::Instance().BuyCallBack("4", "1", "6", "replayed", "");  // already answered
    EXPECT_EQ(profile().Diamonds(), 60);
    EXPECT_EQ(Bought(K::e_SmallDiamond), 1);
    EXPECT_EQ(answers, (std::vector<PayAnswer>{{K::e_SmallDiamond, EN_PAYSTATE::e_success}}));
}

TEST_F(BuyPaymentTest, RequestsRefusedBeforeAsking) {
    StartPaidBuild(9999950);
    // 9999950 + 60 = 10000010, above the limit of 9999999. Refusing before the request means that
    // nobody pays for goods that cannot be held.
    EXPECT_FALSE(shop().ShopBuy(K::e_SmallDiamond));  // 60 more would pass the cap
    EXPECT_FALSE(shop().ShopBuy(K::e_SmallGold));     // priced in diamonds, not money
    EXPECT_FALSE(shop().ShopBuy(K::e_SVD));           // no goods row
    EXPECT_FALSE(shop().ShopBuy(K::e_SmallDiamond, EN_UnitType::UnitRMB, 0.0f));  // money is never "paid" here
    EXPECT_TRUE(payment().Requests().empty());
    EXPECT_EQ(profile().Diamonds(), 9999950);

    // Without an answer the first purchase stays open, which is the state that must block a second
    // request for the same kind.
    payment().SetDefault(FakePaymentScript::Never());
    ASSERT_TRUE(shop().ShopBuy(K::e_AWP));
    EXPECT_FALSE(shop().ShopBuy(K::e_AWP));  // the first is still waiting for its answer
    EXPECT_EQ(payment().Requests().size(), 1u);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace hl::test
