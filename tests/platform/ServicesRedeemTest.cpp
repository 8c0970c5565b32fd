/*
 * Checks the redeem services, where Submit takes a code and a later Pump delivers either its
 * contents or a reason for refusal. LocalRedeemCodes reads its codes from a JSON document and
 * grants each one once, whereas FakeRedeem repeats whatever the test has set. Much of the file is
 * about bad documents: a faulty entry costs only that entry, an unusable document makes the whole
 * service unavailable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/services/FakeRedeem.h"
#include "platform/services/LocalRedeemCodes.h"

using namespace hl;

namespace {

// The callback writes through this, so the object must outlive every pump that may still answer.
struct Answers {
    std::vector<RedeemAnswer> got;
    RedeemService::Callback callback() {
        return [this](const RedeemAnswer& a) { got.push_back(a); };
    }
};

// Submits one code and pumps once. The answer must come on that very pump, because the callback
// points at the local Answers, which is gone on return; a delayed answer needs an Answers of its
// own, as in the FakeRedeem test. If none came, an empty answer is returned to avoid reading an
// empty list.
RedeemAnswer submitOne(RedeemService& service, const std::string& code) {
    Answers a;
    service.Submit(code, a.callback());
    EXPECT_TRUE(a.got.empty()) << "answered inside Submit";
    service.Pump();
    EXPECT_EQ(a.got.size(), 1u);
    return a.got.empty() ? RedeemAnswer{} : a.got[0];
}

const char* kCodes = R"({"codes": [
  {"code": "WELCOME", "contents": [{"objectType": 1, "objectId": 0, "objectNum": 100},
                                   {"objectType": 4, "objectId": 401, "objectNum": 3}]},
  {"code": "vip-pack", "contents": [{"objectType": 6, "objectId": 0, "objectNum": 1}]}
]})";

}  // namespace

TEST(LocalRedeemCodes, GivesContentsOnceAndRefusesTheRest) {
    LocalRedeemCodes codes(kCodes);
    // Spaces around the code and its case do not matter, and the answer carries the code as
    // "WELCOME".
    RedeemAnswer a = submitOne(codes, "  welcome ");
    ASSERT_TRUE(a.Accepted());
    EXPECT_EQ(a.code, "WELCOME");
    EXPECT_EQ(a.contents, (std::vector<RedeemEntry>{{1, 0, 100}, {4, 401, 3}}));

    EXPECT_EQ(submitOne(codes, "WELCOME").refusal, RedeemRefusal::AlreadyUsed);
    // The document has this code in lower case, so case is ignored on the stored side too.
    EXPECT_TRUE(submitOne(codes, "VIP-PACK").Accepted());
    EXPECT_EQ(submitOne(codes, "NOPE").refusal, RedeemRefusal::UnknownCode);
    // Only spaces count as an empty code, not as an unknown one.
    EXPECT_EQ(submitOne(codes, "   ").refusal, RedeemRefusal::EmptyCode);
    EXPECT_TRUE(submitOne(codes, "NOPE").contents.empty());
}

TEST(LocalRedeemCodes, TwoSubmitsInOneFrameGrantOnce) {
    LocalRedeemCodes codes(kCodes);
    Answers a;
    codes.Submit("WELCOME", a.callback());
    // Both submits are made before any pump, so a code must not be granted twice just because its
    // first answer is still undelivered.
    codes.Submit("welcome", a.callback());
    codes.Pump();
    ASSERT_EQ(a.got.size(), 2u);
    EXPECT_TRUE(a.got[0].Accepted());
    EXPECT_EQ(a.got[1].refusal, RedeemRefusal::AlreadyUsed);
}

TEST(LocalRedeemCodes, CodesThatWouldGrantNothingOrTakeAwayAreSkipped) {
    // Of the 14 entries only the first is good, so one code remains and 13 errors are logged, one
    // per skipped entry. HUGE is 2 to the power of 32, which would turn into 0 if cut to 32 bits.
    // HALF has one valid item, but its bad one rejects the whole code.
    const char* doc = R"({"codes": [
      {"code": "OK", "contents": [{"objectType": 2, "objectId": 0, "objectNum": 500}]},
      {"code": "ok", "contents": [{"objectType": 1, "objectId": 0, "objectNum": 99999}]},
      {"code": "TYPE0", "contents": [{"objectType": 0, "objectId": 0, "objectNum": 1}]},
      {"code": "TYPE7", "contents": [{"objectType": 7, "objectId": 0, "objectNum": 1}]},
      {"code": "TAKE", "contents": [{"objectType": 1, "objectId": 0, "objectNum": -500}]},
      {"code": "ZERO", "contents": [{"objectType": 2, "objectId": 0, "objectNum": 0}]},
      {"code": "NEGID", "contents": [{"objectType": 4, "objectId": -1, "objectNum": 1}]},
      {"code": "TEXT", "contents": [{"objectType": 1, "objectId": 0, "objectNum": "100"}]},
      {"code": "HUGE", "contents": [{"objectType": 1, "objectId": 0, "objectNum": 4294967296}]},
      {"code": "NOID", "contents": [{"objectType": 1, "objectNum": 1}]},
      {"code": "HALF", "contents": [{"objectType": 1, "objectId": 0, "objectNum": 5},
                                    {"objectType": 9, "objectId": 0, "objectNum": 5}]},
      {"code": "EMPTY", "contents": []},
      {"contents": [{"objectType": 1, "objectId": 0, "objectNum": 1}]},
      "not an object"
    ]})";
    LogSystem::ScopedLogCapture log;
    LocalRedeemCodes codes(doc);
    EXPECT_EQ(codes.CodeCount(), 1u);
    int errors = 0;
    // The comparison adds 1 for an error record and 0 for others.
    for (const auto& r : log.records()) errors += r.level == LogSystem::LogLevel::Error;
    EXPECT_EQ(errors, 13);

    RedeemAnswer ok = submitOne(codes, "OK");
    ASSERT_TRUE(ok.Accepted());
    EXPECT_EQ(ok.contents, (std::vector<RedeemEntry>{{2, 0, 500}})) << "the first of a repeated code wins";
    for (const char* code : {"TYPE0", "TYPE7", "TAKE", "ZERO", "NEGID", "TEXT", "HUGE", "NOID", "HALF", "EMPTY"})
        EXPECT_EQ(submitOne(codes, code).refusal, RedeemRefusal::UnknownCode) << code;
}

TEST(LocalRedeemCodes, UnreadableOrMissingDocumentRefusesEveryCode) {
    // Three ways to be unusable: text that does not parse, a list at the top, and "codes" that is
    // not a list.
    for (const char* doc : {"{not json", "[]", R"({"codes": 3})"}) {
        LogSystem::ScopedLogCapture log;
        LocalRedeemCodes codes(doc);
        EXPECT_FALSE(codes.Available()) << doc;
        EXPECT_EQ(submitOne(codes, "WELCOME").refusal, RedeemRefusal::Unavailable) << doc;
        // An empty code is reported as such even when the service is unavailable, so that check
        // takes precedence.
        EXPECT_EQ(submitOne(codes, "").refusal, RedeemRefusal::EmptyCode);
    }

    // The resource root is shared by the whole process, so it is put back at the end. The check in
    // between is an EXPECT, which does not return early and skip that.
    const auto saved = Resources::Root();
    Resources::SetRoot(std::filesystem::temp_directory_path() / "holdline-no-assets-here");
    LogSystem::ScopedLogCapture log;
    LocalRedeemCodes missing;
    EXPECT_EQ(submitOne(missing, "WELCOME").refusal, RedeemRefusal::Unavailable);
    Resources::SetRoot(saved);
}

TEST(LocalRedeemCodes, ShippedCodesFileLoadsCleanly) {
    LogSystem::ScopedLogCapture log;
    LocalRedeemCodes shipped;
    EXPECT_TRUE(shipped.Available());
    EXPECT_GT(shipped.CodeCount(), 0u);
    // The streamed text is evaluated only on failure, when there is at least one record for
    // front() to return.
    EXPECT_TRUE(log.records().empty()) << log.records().front().line;
}

TEST(FakeRedeem, AnswersAsSetEveryTime) {
    FakeRedeem redeem;
    redeem.SetContents("gift", {{2, 0, 1000}});
    redeem.SetRefusal("OLD", RedeemRefusal::AlreadyUsed);
    // The second round proves that the fake does not use up a code, unlike LocalRedeemCodes.
    for (int i = 0; i < 2; ++i) {
        RedeemAnswer a = submitOne(redeem, "GIFT");
        ASSERT_TRUE(a.Accepted());
        EXPECT_EQ(a.contents, (std::vector<RedeemEntry>{{2, 0, 1000}}));
    }
    EXPECT_EQ(submitOne(redeem, "old").refusal, RedeemRefusal::AlreadyUsed);
    EXPECT_EQ(submitOne(redeem, "other").refusal, RedeemRefusal::UnknownCode);
    // Two rounds of GIFT plus "old" and "other"; refused codes are recorded too.
    EXPECT_EQ(redeem.Submitted().size(), 4u);

    // One pump is passed over, so the answer arrives on the second.
    redeem.SetSkipPumps(1);
    Answers late;
    redeem.Submit("GIFT", late.callback());
    redeem.Pump();
    EXPECT_TRUE(late.got.empty());
    redeem.Pump();
    EXPECT_EQ(late.got.size(), 1u);
}
