/*
 * Checks the payment services, where Purchase only registers a request and the answer reaches the
 * callback on a later Pump. In LocalPaymentSandbox a purchase stays pending until Confirm or
 * Cancel decides it, and each id can wait only once. FakePayment needs no decision: it answers
 * from scripts, including duplicated, late, missing and wrong answers that calling code has to
 * cope with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/FakePayment.h"
#include "platform/services/LocalPaymentSandbox.h"

using namespace hl;

namespace {

// Collects answers in the order they arrive. The callback captures this, so the object must stay
// in place and outlive every pump that may still deliver to it.
struct Answers {
    std::vector<PaymentAnswer> got;
    PaymentService::Callback callback() {
        return [this](const PaymentAnswer& a) { got.push_back(a); };
    }
};

PurchaseRequest kind(const char* id, const char* price = "6") { return {id, price, "pack"}; }

}  // namespace

TEST(LocalPaymentSandbox, PurchaseWaitsForConfirmAndIsAnsweredOnceOnAPump) {
    LocalPaymentSandbox pay;
    Answers a;
    pay.Purchase(kind("14", "30"), a.callback());
    pay.Pump();
    EXPECT_TRUE(a.got.empty()) << "nothing is paid before the player confirms";
    ASSERT_EQ(pay.Pending().size(), 1u);
    EXPECT_EQ(pay.Pending()[0].id, "14");

    // Confirm takes the purchase off the pending list at once but only queues the answer, so the
    // callback runs on the main loop and not inside the caller.
    EXPECT_TRUE(pay.Confirm("14"));
    EXPECT_TRUE(a.got.empty()) << "the answer waits for the main loop";
    EXPECT_TRUE(pay.Pending().empty());
    pay.Pump();
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].id, "14");
    EXPECT_TRUE(a.got[0].Paid());
    EXPECT_EQ(a.got[0].price, "30");
    EXPECT_EQ(a.got[0].method, LocalPaymentSandbox::kMethod);

    EXPECT_FALSE(pay.Confirm("14")) << "a purchase is answered once";
    EXPECT_FALSE(pay.Cancel("14"));
    // Two more pumps show that neither the answer already given nor the refused calls above
    // produce another one.
    pay.Pump();
    pay.Pump();
    EXPECT_EQ(a.got.size(), 1u);
}

TEST(LocalPaymentSandbox, CancelAnswersNotPaid) {
    LocalPaymentSandbox pay;
    Answers a;
    pay.Purchase(kind("18"), a.callback());
    // A cancelled purchase is still answered, with result "0" and a code, so the caller is not
    // left waiting.
    EXPECT_TRUE(pay.Cancel("18"));
    pay.Pump();
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(a.got[0].Paid());
    EXPECT_EQ(a.got[0].result, "0");
    EXPECT_EQ(a.got[0].id, "18");
    EXPECT_EQ(a.got[0].code, "cancelled");
}

TEST(LocalPaymentSandbox, UnaskedIdsAreNeverAnswered) {
    LocalPaymentSandbox pay;
    Answers a;
    pay.Purchase(kind("12"), a.callback());
    EXPECT_FALSE(pay.Confirm("13"));
    EXPECT_FALSE(pay.Confirm(""));
    // "120" begins with the waiting id "12", so this proves that ids are compared whole.
    EXPECT_FALSE(pay.Cancel("120"));
    pay.Pump();
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(pay.Pending().size(), 1u) << "the asked purchase still waits";
}

TEST(LocalPaymentSandbox, SecondAskForAWaitingIdIsRefusedAndTheFirstStillStands) {
    LocalPaymentSandbox pay;
    Answers first, second, blank;
    pay.Purchase(kind("30"), first.callback());
    // The id is already waiting, so this request is answered "busy" on the next pump and does not
    // replace the first one.
    pay.Purchase(kind("30"), second.callback());
    // A blank id is refused in the same way and must not become a pending purchase.
    pay.Purchase(kind(""), blank.callback());
    pay.Pump();
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_FALSE(second.got[0].Paid());
    EXPECT_EQ(second.got[0].code, "busy");
    ASSERT_EQ(blank.got.size(), 1u);
    EXPECT_FALSE(blank.got[0].Paid());
    EXPECT_TRUE(first.got.empty());

    ASSERT_TRUE(pay.Confirm("30"));
    pay.Pump();
    ASSERT_EQ(first.got.size(), 1u);
    EXPECT_TRUE(first.got[0].Paid());
    // Confirming "30" reaches the first callback only; the refused one keeps its single answer.
    EXPECT_EQ(second.got.size(), 1u);
}

TEST(LocalPaymentSandbox, AnswersComeInTheOrderOfConfirmation) {
    LocalPaymentSandbox pay;
    Answers a;
    for (const char* id : {"12", "14", "18"}) pay.Purchase(kind(id), a.callback());
    ASSERT_EQ(pay.Pending().size(), 3u);
    EXPECT_EQ(pay.Pending()[1].id, "14");
    // Asked in the order 12, 14, 18 but decided 18 first and then 12, so the answers come as 18,
    // 12. The undecided 14 stays pending.
    pay.Confirm("18");
    pay.Cancel("12");
    pay.Pump();
    ASSERT_EQ(a.got.size(), 2u);
    EXPECT_EQ(a.got[0].id, "18");
    EXPECT_EQ(a.got[1].id, "12");
    ASSERT_EQ(pay.Pending().size(), 1u);
    EXPECT_EQ(pay.Pending()[0].id, "14");
}

TEST(FakePayment, AnswersAsScripted) {
    struct Case {
        const char* name;
        FakePaymentScript script;
        std::vector<int> answersPerPump;  // new answers seen on pumps 1, 2, 3, ...
        PaymentAnswer expected;           // of the first answer
    };
    // Late(2) lets two pumps pass and answers on the third, giving 0, 0, 1, 0. Duplicated gives
    // the same purchase one answer on each of two pumps.
    const Case cases[] = {
        {"paid", FakePaymentScript::Paid(), {1, 0}, {"14", "1", "30", "fake", ""}},
        {"failed", FakePaymentScript::Failed("E42"), {1, 0}, {"14", "0", "30", "fake", "E42"}},
        {"duplicated", FakePaymentScript::Duplicated(), {1, 1, 0}, {"14", "1", "30", "fake", ""}},
        {"late", FakePaymentScript::Late(2), {0, 0, 1, 0}, {"14", "1", "30", "fake", ""}},
        {"never", FakePaymentScript::Never(), {0, 0, 0}, {}},
        {"wrong id", FakePaymentScript::WrongId("15"), {1}, {"15", "1", "30", "fake", ""}},
        {"wrong price", FakePaymentScript::WrongPrice("0.01"), {1}, {"14", "1", "0.01", "fake", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePayment pay;
        pay.Script(c.script);
        Answers a;
        pay.Purchase(kind("14", "30"), a.callback());
        EXPECT_TRUE(a.got.empty());
        std::size_t seen = 0;
        for (std::size_t p = 0; p < c.answersPerPump.size(); ++p) {
            pay.Pump();
            // The list is not cleared between pumps, so subtracting the earlier size gives the
            // answers new to this pump.
            EXPECT_EQ(a.got.size() - seen, static_cast<std::size_t>(c.answersPerPump[p])) << "pump " << p + 1;
            seen = a.got.size();
        }
        // The "never" case has no answer to compare, and reading a.got[0] would be out of bounds.
        if (a.got.empty()) continue;
        const PaymentAnswer& got = a.got[0];
        EXPECT_EQ(got.id, c.expected.id);
        EXPECT_EQ(got.result, c.expected.result);
        EXPECT_EQ(got.price, c.expected.price);
        EXPECT_EQ(got.code, c.expected.code);
    }
}

TEST(FakePayment, ScriptsAreUsedInOrderThenTheDefault) {
    FakePayment pay;
    // The default applies only once the scripts run out: the one Paid script serves id 1, and ids
    // 2 and 3 fall back to Failed.
    pay.SetDefault(FakePaymentScript::Failed());
    pay.Script(FakePaymentScript::Paid());
    Answers a;
    pay.Purchase(kind("1"), a.callback());
    pay.Purchase(kind("2"), a.callback());
    pay.Purchase(kind("3"), a.callback());
    pay.Pump();
    ASSERT_EQ(a.got.size(), 3u);
    EXPECT_TRUE(a.got[0].Paid());
    EXPECT_FALSE(a.got[1].Paid());
    EXPECT_FALSE(a.got[2].Paid());
    ASSERT_EQ(pay.Requests().size(), 3u);
    EXPECT_EQ(pay.Requests()[2].id, "3");
}
