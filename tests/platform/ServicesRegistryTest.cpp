/*
 * Checks the queue that holds answers until a pump, and the Services registry that hands out one
 * implementation per service and pumps them together. The registry starts with offline
 * implementations, lets a test install fakes, and goes back to new defaults after
 * resetProcessState. The hard cases are callbacks that act on the machinery running them: posting,
 * pumping again, replacing their own service or resetting everything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeNetworkTime.h"
#include "platform/services/FakePayment.h"
#include "platform/services/FakeRedeem.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalNetworkTime.h"
#include "platform/services/LocalPaymentSandbox.h"
#include "platform/services/LocalPush.h"
#include "platform/services/LocalRedeemCodes.h"
#include "platform/services/Services.h"

using namespace hl;

TEST(AnswerQueue, DeliversInOrderAndHoldsWhatIsPostedWhilePumping) {
    AnswerQueue q;
    std::vector<std::string> log;
    // Posted first but told to sit out one pump, so the first pump passes over it and runs a and
    // b. On the second it still comes before the newer entries.
    q.Post([&] { log.push_back("late"); }, 1);
    q.Post([&] {
        log.push_back("a");
        // Posted during a pump, so it waits for the next one; otherwise a callback that keeps
        // posting could hold the pump forever.
        q.Post([&] { log.push_back("posted by a"); });
        q.Pump();  // nested: must not run anything
    });
    q.Post([&] { log.push_back("b"); });
    q.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    q.Post([&] { log.push_back("newer"); });
    q.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late", "posted by a", "newer"}))
        << "a waiting answer keeps its place ahead of newer ones";
    EXPECT_TRUE(q.Empty());
}

class ServicesTest : public ::testing::Test {
protected:
    // Installed fakes live in process-wide state and would otherwise leak into the next test.
    void TearDown() override { resetProcessState(); }
};

TEST_F(ServicesTest, OfflineImplementationsByDefaultFreshAfterReset) {
    EXPECT_NE(dynamic_cast<LocalAds*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalNetworkTime*>(&Services::NetworkTime()), nullptr);
    EXPECT_NE(dynamic_cast<LocalRedeemCodes*>(&Services::Redeem()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPush*>(&Services::Push()), nullptr);
    auto* sandbox = dynamic_cast<LocalPaymentSandbox*>(&Services::Payment());
    ASSERT_NE(sandbox, nullptr);
    sandbox->Purchase({"14", "30", "vip"}, [](const PaymentAnswer&) {});
    ASSERT_EQ(sandbox->Pending().size(), 1u);

    resetProcessState();
    // Asked for again, because the earlier pointer belongs to the state that was just reset.
    auto* fresh = dynamic_cast<LocalPaymentSandbox*>(&Services::Payment());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Pending().empty()) << "nothing survives a reset";
}

TEST_F(ServicesTest, InstalledFakesAreUsedUntilRemoved) {
    auto fake = std::make_shared<FakePayment>();
    Services::Install(fake);
    // The callback may be empty because this test never pumps the fake.
    Services::Payment().Purchase({"12", "1", "newbie"}, {});
    EXPECT_EQ(fake->Requests().size(), 1u);
    // The type of the empty pointer tells Install which service to remove, after which the offline
    // one is back in use.
    Services::Install(std::shared_ptr<PaymentService>());
    EXPECT_NE(dynamic_cast<LocalPaymentSandbox*>(&Services::Payment()), nullptr);
}

TEST_F(ServicesTest, PumpDeliversAdsPaymentTimeRedeemInThatOrder) {
    auto ads = std::make_shared<FakeAds>();
    auto pay = std::make_shared<FakePayment>();
    auto time = std::make_shared<FakeNetworkTime>();
    auto redeem = std::make_shared<FakeRedeem>();
    Services::Install(ads);
    Services::Install(pay);
    Services::Install(time);
    Services::Install(redeem);
    std::vector<std::string> order;
    // The requests are made in exactly the reverse of the expected delivery, so the result can
    // only come from the order in which the services are pumped.
    Services::Redeem().Submit("X", [&](const RedeemAnswer&) { order.push_back("redeem"); });
    Services::NetworkTime().RequestTime([&](const NetTimeAnswer&) { order.push_back("time"); });
    Services::Payment().Purchase({"1", "1", ""}, [&](const PaymentAnswer&) { order.push_back("pay 1"); });
    Services::Payment().Purchase({"2", "1", ""}, [&](const PaymentAnswer&) { order.push_back("pay 2"); });
    Services::Ads().RequestRewardedVideo("v", [&](AdOutcome) {
        Services::Pump();  // nested: must not deliver the others ahead of this answer
        order.push_back("ads");
    });
    EXPECT_TRUE(order.empty());
    Services::Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "pay 1", "pay 2", "time", "redeem"}));
}

TEST_F(ServicesTest, AnswerMayReplaceOrResetServicesWhilePumping) {
    // An answer that swaps its own service out must not pull it from under its pump.
    auto first = std::make_shared<FakePayment>();
    Services::Install(first);
    int answers = 0;
    Services::Payment().Purchase({"1", "1", ""}, [&](const PaymentAnswer&) {
        ++answers;
        Services::Install(std::make_shared<FakePayment>());
    });
    // Waits in the first fake, which the callback above has already replaced by the time this is
    // due. It must still be answered, giving 2.
    Services::Payment().Purchase({"2", "1", ""}, [&](const PaymentAnswer&) { ++answers; });
    // Drops the test's own reference, so once the callback installs another fake only the running
    // pump can keep this one alive.
    first.reset();
    Services::Pump();
    EXPECT_EQ(answers, 2);

    // A reset from inside an answer: the services of the old process deliver nothing more.
    auto ads = std::make_shared<FakeAds>();
    auto redeem = std::make_shared<FakeRedeem>();
    Services::Install(ads);
    Services::Install(redeem);
    bool redeemed = false;
    Services::Redeem().Submit("X", [&](const RedeemAnswer&) { redeemed = true; });
    // Ads are pumped before redeem, so the reset happens while the redeem answer is still waiting.
    Services::Ads().RequestRewardedVideo("v", [](AdOutcome) { resetProcessState(); });
    ads.reset();
    Services::Pump();
    // The local redeem pointer keeps that fake alive, so a false here means it was not pumped, not
    // merely that it was gone.
    EXPECT_FALSE(redeemed);
}
