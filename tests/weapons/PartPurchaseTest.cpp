// The part screen's buttons and the purchases to the top: what each button shows, and that a
// purchase raises exactly what was bought, once, and only when it was paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WeaponTablesFixture.h"
#include "data/EventName.h"
#include "platform/services/FakePayment.h"
#include "platform/services/Services.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/KindsInfo.h"
#include "profile/shop/PopUpRequests.h"
#include "weapons/parts/WeaponPartUI.h"

namespace hl::test {
namespace {

using K = EN_KindType;
using F = EN_PartScreenFeedback;

class PartPurchaseTest : public WeaponTablesFixture {
protected:
    // The order matters: the tables are written before weaponDataInitLocal reads them, and the
    // pop-up log and payment service are in place before the screen is shown and can ask for them.
    void SetUp() override {
        WeaponTablesFixture::SetUp();
        WriteWeaponConfig();
        std::vector<std::string> rows;
        // Part 3 has a success chance of 0, so its gold upgrade must fail, and part 2 costs three
        // scrap. The other parts need gold only and succeed.
        for (int part = 1; part <= 7; ++part)
            for (int level = 1; level <= 40; ++level)
                rows.push_back(PartRow(1101, part, level, part == 3 ? "0" : "1", part == 2 ? "c2" : "c0"));
        // Weapon 1102 gets a full table too, so a purchase that landed on the wrong weapon would
        // show as raised levels.
        for (const auto& row : PartRows({1102}, 1, 40)) rows.push_back(row);
        WriteRows("wpn_parts", kPartHeader, rows);
        WriteTable("cost", "cost_ID,cost_type,obj_ID_1,obj_nub_1", {"c0,0,-1,-1", "c2,1,501,3"});
        WriteTable("items", "items_ID,items_type,items_name", {"501,2,scrap"});
        // A paid build: purchases wait for the payment service.
        WriteTable("BUILD_CONFIG", "ID,gameversion,isGuide,sdk", {"1,1.0.0,1,1"});
        WriteTable("goods", "goods_ID,show_type,rebuy,pre_name,describe,word_describe,unit,price",
                   {"30,4,1,once,part to top,,1,6", "44,4,1,allmax,all parts to top,,1,30"});
        popUps_ = std::make_shared<PopUpLog>();
        PopUpRequests::Install(popUps_);
        payment_ = std::make_shared<FakePayment>();
        Services::Install(std::shared_ptr<PaymentService>(payment_));
        weapons().weaponDataInitLocal();
        // Keeps the amounts of part upgrade reports and drops the other kinds. The length of the
        // list is the number of reports, which is how a double report would be noticed.
        statistics_ = EventBus::Global().listen<GameReports::Statistics>([this](int kind, int amount) {
            if (kind == WeaponDataManager::kUpgradeWeaponPart) reported.push_back(amount);
        });
        screen_.Show();
    }
    // The pop-up log and the payment service sit in shared places, so they are removed again
    // before the next test, after the screen has been hidden.
    void TearDown() override {
        screen_.Hide();
        PopUpRequests::Install(nullptr);
        Services::Install(std::shared_ptr<PaymentService>());
        WeaponTablesFixture::TearDown();
    }

    // The last two digits of a part id are its level, so 1101140 gives 40.
    int Level(int weapon, int part) { return weapons().GetPartConfigID(weapon, part) % 100; }
    int UpgradesCounted() { return SaveManager::Instance().loadWeaponUpNum(); }
    PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }
    std::vector<PopUpLog::Request> PopUps() { return popUps_->Take(); }
    // Sends a payment answer straight onto the event bus, past the payment service. This lets a
    // test deliver an answer that was not requested, belongs to another purchase, or comes twice.
    static void Pay(K kind, EN_PAYSTATE state) { EventBus::Global().send<ev::SDKPAYHANDLE>(kind, state); }

    // Declared before screen_, whose callback writes into it, so it is built first and destroyed
    // last.
    std::vector<F> shown;
    std::vector<int> reported;
    WeaponPartUI screen_{[this](F f) { shown.push_back(f); }};
    FakePayment& payment() { return *payment_; }

private:
    std::shared_ptr<PopUpLog> popUps_;
    std::shared_ptr<FakePayment> payment_;
    Subscription statistics_;
};

TEST_F(PartPurchaseTest, GoldButtonShowsWhatHappened) {
    // The level 1 upgrade costs 100, which leaves the 50 that is too little for the second press.
    profile().MoneyChange(150);
    screen_.UpdatePartInfoUI(1);
    EXPECT_EQ(screen_.UpgradePart(), F::e_LevelUp);
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_TRUE(PopUps().empty());

    // 50 gold left, the level-2 price is 200.
    EXPECT_EQ(screen_.UpgradePart(), F::e_GoldOffer);
    EXPECT_EQ(PopUps(), (std::vector<PopUpLog::Request>{{EN_PopUpRequest::e_ABigGold, ""}}));

    profile().MoneyChange(1000);
    screen_.UpdatePartInfoUI(2);  // needs 3 scrap
    EXPECT_EQ(screen_.UpgradePart(), F::e_NoMaterials);
    EXPECT_EQ(PopUps(), (std::vector<PopUpLog::Request>{{EN_PopUpRequest::e_CustomDialog,
                                                         std::string(WeaponPartUI::kNoMaterialsText)}}));
    // The missing scrap is found before any gold is taken: 50 + 1000 is still whole.
    EXPECT_EQ(profile().GoldMoney(), 1050);

    // The gun body never succeeds: the gold is gone, but no gold offer opens.
    screen_.UpdatePartInfoUI(3);
    EXPECT_EQ(screen_.UpgradePart(), F::e_UpgradeFailed);
    EXPECT_EQ(profile().GoldMoney(), 950);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(reported, std::vector<int>{1});

    // AddPartLevel counts parts from 0 while the screen counts from 1, so index 3 is part 4. Level
    // 1 plus 39 is the top, 40.
    weapons().AddPartLevel(1101, 3, 39);
    screen_.UpdatePartInfoUI(4);
    EXPECT_EQ(screen_.UpgradePart(), F::e_None);  // at the top
    EXPECT_EQ(profile().GoldMoney(), 950);
}

TEST_F(PartPurchaseTest, QuickButtonOpensTheDiamondBoardOnlyForMissingDiamonds) {
    // The level 1 quick price is 10 diamonds. The purse starts empty, and the 10 added afterwards
    // are spent to the last one.
    screen_.UpdatePartInfoUI(5);
    EXPECT_EQ(screen_.DiamondUpgrade(), F::e_DiamondOffer);
    profile().DiamondsChange(10);
    EXPECT_EQ(screen_.DiamondUpgrade(), F::e_LevelUp);
    EXPECT_EQ(Level(1101, 5), 2);
    EXPECT_EQ(profile().Diamonds(), 0);
}

TEST_F(PartPurchaseTest, AllPartsPurchaseCompletesOnlyOnItsOwnPaidAnswer) {
    // An answer nobody asked for raises nothing.
    Pay(K::e_WEAPONALLMAX, EN_PAYSTATE::e_success);
    EXPECT_EQ(Level(1101, 1), 1);

    // The scripted answer is not given on the click. The click returns e_Purchasing and the result
    // arrives only with Services::Pump, which leaves room to slip another answer in between.
    payment().Script(FakePaymentScript::Failed());
    EXPECT_EQ(screen_.ClickAllButton(), F::e_Purchasing);
    Pay(K::e_OnceMaxLevel, EN_PAYSTATE::e_success);  // the answer of another purchase
    Services::Pump();                                 // not paid
    EXPECT_EQ(Level(1101, 1), 1);
    // A failed payment must also end the waiting, or a later paid answer would complete a purchase
    // that was given up.
    EXPECT_FALSE(weapons().IsAllPartsMaxWaiting());
    EXPECT_EQ(UpgradesCounted(), 0);

    // Asked again; the player pages to another weapon before the paid answer.
    payment().Script(FakePaymentScript::Paid());
    EXPECT_EQ(screen_.ClickAllButton(), F::e_Purchasing);
    // The current weapon is now 1102, so the purchase has to remember that it was asked for 1101.
    weapons().weaponGotoIndex(1);
    Services::Pump();
    for (int part = 1; part <= 7; ++part) {
        EXPECT_EQ(Level(1101, part), 40) << part;
        EXPECT_EQ(Level(1102, part), 1) << part;
    }
    // Each part counts as one upgrade however many levels it gained. The report instead adds 40
    // for each part, 7 * 40 = 280, although each rose by 39 levels.
    EXPECT_EQ(UpgradesCounted(), 7);
    EXPECT_EQ(reported, std::vector<int>{280});

    // A repeated answer changes nothing.
    Pay(K::e_WEAPONALLMAX, EN_PAYSTATE::e_success);
    EXPECT_EQ(UpgradesCounted(), 7);
    EXPECT_EQ(reported.size(), 1u);

    // With every part at the top nothing is bought.
    weapons().weaponGotoIndex(0);
    EXPECT_EQ(screen_.ClickAllButton(), F::e_None);
    // The two requests are the failed and the paid one above. The click at the top did not reach
    // the payment service.
    EXPECT_EQ(payment().Requests().size(), 2u);
}

TEST_F(PartPurchaseTest, OnePartPurchaseRaisesThePartItWasAskedFor) {
    // Through the real payment answer: the shop completes the purchase, then says so.
    payment().SetDefault(FakePaymentScript::Paid());
    screen_.UpdatePartInfoUI(6);
    EXPECT_EQ(screen_.OnceUpgrade(), F::e_Purchasing);
    // The screen now shows part 7, but the answer must still raise part 6, the one selected at the
    // time of the click.
    screen_.UpdatePartInfoUI(7);  // moved on while waiting
    Services::Pump();

    EXPECT_EQ(Level(1101, 6), 40);
    EXPECT_EQ(Level(1101, 7), 1);
    EXPECT_EQ(UpgradesCounted(), 1);
    EXPECT_EQ(reported, std::vector<int>{40});
    // The click itself could only return e_Purchasing, so the final result reaches the screen's
    // callback when the answer comes in.
    EXPECT_EQ(shown.back(), F::e_LevelUp);
    EXPECT_FALSE(weapons().IsOncePartMaxWaiting());

    // At the top nothing is bought.
    screen_.UpdatePartInfoUI(6);
    EXPECT_EQ(screen_.OnceUpgrade(), F::e_None);
    EXPECT_EQ(payment().Requests().size(), 1u);
}

TEST_F(PartPurchaseTest, UnpaidOnePartPurchaseRaisesNothing) {
    payment().SetDefault(FakePaymentScript::Failed());
    screen_.UpdatePartInfoUI(1);
    EXPECT_EQ(screen_.OnceUpgrade(), F::e_Purchasing);
    Services::Pump();
    EXPECT_EQ(Level(1101, 1), 1);
    // The waiting mark is cleared although nothing was bought, so the part can be asked for again.
    EXPECT_FALSE(weapons().IsOncePartMaxWaiting());
    EXPECT_EQ(UpgradesCounted(), 0);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace hl::test
