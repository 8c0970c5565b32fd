// Redeemed gift codes: recorded before they are granted, never granted twice, and entries that
// would grant nothing sensible refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ItemShopFixture.h"
#include "platform/services/FakeRedeem.h"
#include "platform/services/Services.h"
#include "profile/EnergyMgr.h"
#include "profile/SaveManager.h"
#include "profile/shop/CdKeyRedeem.h"

namespace hl::test {
namespace {

// Codes travel through CdKeyRedeem::Submit to the installed service, and the answer comes back on
// the next Services::Pump. The record of used codes lives in SaveManager, apart from the service,
// so tests can change either side alone.
class BuyRedeemTest : public ItemShopFixture {
protected:
    void SetUp() override {
        ItemShopFixture::SetUp();
        StartShop(0, 0);
        InstallRedeem();
    }
    // Also called after a restart, to put a new fake in place that knows the same code.
    void InstallRedeem() {
        redeem_ = std::make_shared<FakeRedeem>();
        // An entry is type, id, count: {1, 0, 100} gives 100 diamonds and {4, 401, 2} gives two of
        // item 401.
        redeem_->SetContents("GIFT", {{1, 0, 100}, {4, 401, 2}});
        Services::Install(std::shared_ptr<RedeemService>(redeem_));
    }
    // Submits a code and delivers the answer.
    EN_CdKeyResult Redeem(const std::string& code) {
        // Collects the results instead of keeping the last one, so a callback run twice is
        // noticed.
        std::vector<EN_CdKeyResult> got;
        CdKeyRedeem::Submit(code, [&](EN_CdKeyResult r) { got.push_back(r); });
        Services::Pump();
        EXPECT_EQ(got.size(), 1u);
        // The expectation above does not stop the helper, so an empty list must be handled before
        // front() is called.
        return got.empty() ? EN_CdKeyResult::e_Refused : got.front();
    }
    FakeRedeem& redeem() { return *redeem_; }

private:
    std::shared_ptr<FakeRedeem> redeem_;
};

TEST_F(BuyRedeemTest, ACodeIsRecordedBeforeItsContentsArrive) {
    std::vector<bool> recordedAtGrant;
    // Looks up the code at the moment of each change event. A check after Redeem returns could not
    // tell whether the record or the grant came first.
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>(
        [&] { recordedAtGrant.push_back(SaveManager::Instance().IsHaveCdKeyInDB("GIFT")); });
    EXPECT_EQ(Redeem(" gift "), EN_CdKeyResult::e_Granted);
    EXPECT_EQ(profile().Diamonds(), 100);
    EXPECT_EQ(items().getItemNumById(401), 2);
    // Without an event the count of false below would be 0 and the test would pass having checked
    // nothing.
    ASSERT_FALSE(recordedAtGrant.empty());
    EXPECT_EQ(std::count(recordedAtGrant.begin(), recordedAtGrant.end(), false), 0);
}

TEST_F(BuyRedeemTest, ACodeIsRedeemedOnceEvenAfterARestart) {
    EXPECT_EQ(Redeem("GIFT"), EN_CdKeyResult::e_Granted);
    // The code is recorded in its normalized form, so another case of the same letters finds it.
    EXPECT_EQ(Redeem("gift"), EN_CdKeyResult::e_AlreadyUsed);
    Restart();
    InstallRedeem();
    PlayerDataManager& p = PlayerDataManager::GetInstance();
    // Brings back the saved balance after the restart; the 100 checked below is the first grant,
    // not a second one.
    p.LoadPlayerData();
    EXPECT_EQ(Redeem("GIFT"), EN_CdKeyResult::e_AlreadyUsed);
    EXPECT_EQ(p.Diamonds(), 100);
}

// Accepts a code whatever its case and blanks, and answers in the spelling it was sent.
class LooseRedeem final : public RedeemService {
public:
    void Submit(const std::string& code, Callback answer) override {
        sent.push_back(code);
        RedeemAnswer a{code, {}, RedeemRefusal::UnknownCode};
        // Compares the normalized code but echoes the spelling it received, and never refuses a
        // repeat. A second redemption can therefore be stopped only by the game's own record.
        if (NormalizeRedeemCode(code) == "GIFT") a = {code, {{1, 0, 100}}, RedeemRefusal::None};
        // Captured by value because the queue runs after Submit has returned, when its arguments
        // may be gone.
        answers_.Post([answer, a] { answer(a); });
    }
    void Pump() override { answers_.Pump(); }
    std::vector<std::string> sent;

private:
    AnswerQueue answers_;
};

TEST_F(BuyRedeemTest, ThreeSpellingsOfOneCodeRedeemOnce) {
    auto loose = std::make_shared<LooseRedeem>();
    Services::Install(std::shared_ptr<RedeemService>(loose));
    EXPECT_EQ(Redeem("gift"), EN_CdKeyResult::e_Granted);
    EXPECT_EQ(Redeem("GIFT"), EN_CdKeyResult::e_AlreadyUsed);
    EXPECT_EQ(Redeem(" gift"), EN_CdKeyResult::e_AlreadyUsed);
    EXPECT_EQ(profile().Diamonds(), 100);
    // Submit normalizes before sending, and the service is asked all three times: a code already
    // recorded is turned down when the answer arrives.
    EXPECT_EQ(loose->sent, (std::vector<std::string>{"GIFT", "GIFT", "GIFT"}));
    // A service answering in its own spelling is recorded in ours.
    EXPECT_EQ(CdKeyRedeem::OnAnswer({" Gift ", {{1, 0, 100}}, RedeemRefusal::None}, "x"), EN_CdKeyResult::e_AlreadyUsed);
    EXPECT_EQ(profile().Diamonds(), 100);
}

// Both requests leave before either is answered, so a look at the record before sending would let
// both through. The record is checked again per answer, and the second finds the first's entry.
TEST_F(BuyRedeemTest, TwoSubmitsInFlightGrantOnce) {
    std::vector<EN_CdKeyResult> got;
    CdKeyRedeem::Submit("GIFT", [&](EN_CdKeyResult r) { got.push_back(r); });
    CdKeyRedeem::Submit("GIFT", [&](EN_CdKeyResult r) { got.push_back(r); });
    Services::Pump();
    EXPECT_EQ(got, (std::vector<EN_CdKeyResult>{EN_CdKeyResult::e_Granted, EN_CdKeyResult::e_AlreadyUsed}));
    EXPECT_EQ(profile().Diamonds(), 100);
}

TEST_F(BuyRedeemTest, EntriesThatCannotBeGrantedAreRefused) {
    // Entries are judged one by one: a bad one is dropped and the rest of the code is still
    // granted.
    redeem().SetContents("MIXED", {{2, 0, -500},    // negative gold
                                   {1, 0, 0},       // nothing
                                   {9, 0, 10},      // unknown type
                                   {4, 777, 1},     // an item of no category
                                   {3, 1999, 1},    // not a player weapon
                                   {2, 0, 300}});   // the only good one
    redeem().SetContents("BAD", {{2, 0, -500}, {7, 1, 1}});
    // Starting with gold makes a wrongly applied -500 visible, since it could otherwise be hidden
    // by a floor at 0.
    SetBalances(1000, 0);

    EXPECT_EQ(Redeem("MIXED"), EN_CdKeyResult::e_Granted);
    // 1000 + 300 = 1300; applying the negative entry too would give 800.
    EXPECT_EQ(profile().GoldMoney(), 1300);
    EXPECT_EQ(profile().Diamonds(), 0);
    EXPECT_EQ(items().getItemNumById(777), 0);

    EXPECT_EQ(Redeem("BAD"), EN_CdKeyResult::e_NothingToGrant);
    // A code that grants nothing is not recorded as used, so it is not lost to the player.
    EXPECT_FALSE(SaveManager::Instance().IsHaveCdKeyInDB("BAD"));
    EXPECT_EQ(profile().GoldMoney(), 1300);
}

TEST_F(BuyRedeemTest, ServiceRefusalGrantsNothing) {
    redeem().SetRefusal("OLD", RedeemRefusal::AlreadyUsed);
    // The service's own AlreadyUsed comes out as e_Refused; e_AlreadyUsed is kept for codes found
    // in the local record.
    EXPECT_EQ(Redeem("OLD"), EN_CdKeyResult::e_Refused);
    EXPECT_EQ(Redeem("UNKNOWN"), EN_CdKeyResult::e_Refused);
    EXPECT_FALSE(SaveManager::Instance().IsHaveCdKeyInDB("OLD"));
    EXPECT_EQ(profile().Diamonds(), 0);
}

TEST_F(BuyRedeemTest, CodeContentsByType) {
    WriteTable("physical_strength_renew", "ID,renew_time,renew_max,store_max", {"1,60,30,100"});
    EnergyMgr::Instance().Init();
    // Read after Init, so the comparison below measures only the 4 points from the code.
    const int energy = EnergyMgr::Instance().CurEnergy();
    // Gold, a weapon, energy and VIP, the types that the GIFT code does not cover.
    redeem().SetContents("ALL", {{2, 0, 10}, {3, 1203, 1}, {5, 0, 4}, {6, 0, 1}});
    // Counting starts after Init, so events sent during start-up cannot make up the expected 4.
    EventCount<ev::PLAYERDATACHANGE> changes;
    EXPECT_EQ(Redeem("ALL"), EN_CdKeyResult::e_Granted);
    EXPECT_EQ(profile().GoldMoney(), 10);
    // The method answers the negative question, so false means the weapon is owned.
    EXPECT_FALSE(WeaponDataManager::Instance().IsNoHaveGunById(1203));
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energy + 4);
    EXPECT_TRUE(VipManage::Instance().GetIsBuyVip());
    EXPECT_TRUE(SaveManager::Instance().loadVIPPresent());
    EXPECT_GE(changes.count, 4);  // once per entry at least
}

}  // namespace
}  // namespace hl::test
