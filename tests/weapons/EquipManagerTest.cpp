// The gear screen's upgrades: what each attempt charges and what it raises.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/EventName.h"
#include "platform/Random.h"
#include "profile/GameReports.h"
#include "profile/SaveKeys.h"
#include "platform/services/FakePayment.h"
#include "platform/services/Services.h"
#include "profile/ItemShopFixture.h"
#include "profile/shop/BuyManager.h"
#include "weapons/EquipManager.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {
namespace {

// Records what the screen asks its view to do, so a test can check both that an effect or popup
// appeared and that none did. Badges keep the last value for each slot; the others add up over the
// test.
struct RecordingView : EquipScreenView {
    void PlaySound(std::string_view name, float) override { sounds.emplace_back(name); }
    void ShowDialog(std::string_view text) override { dialogs.emplace_back(text); }
    void OpenGoldPopup() override { ++goldPopups; }
    void OpenDiamondBoard() override { ++diamondBoards; }
    void PlayLevelUpEffect(int slot) override { effects.push_back(slot); }
    void ShowBadge(int slot, bool on) override { badges[slot] = on; }
    void OpenMenu() override { ++menus; }
    std::vector<std::string> sounds, dialogs;
    int goldPopups = 0, diamondBoards = 0, menus = 0;
    std::vector<int> effects;
    std::map<int, bool> badges;
};

// Runs the gear screen against simple replacements for items and purchases, while gold, diamonds
// and levels belong to the real profile. A purchase has no answer of its own here; the test
// delivers it.
class EquipManagerTest : public HeroTablesFixture {
protected:
    void TearDown() override {
        // The screen points to the view and works on the profile, so it goes before the base
        // fixture is torn down.
        screen.reset();
        // OnceUpgrade is static and would carry a started purchase over into the next test.
        BuyManager::OnceUpgrade = 0;
        HeroTablesFixture::TearDown();
    }

    // Every piece at level 1 of 3, 1000 gold, 50 diamonds.
    void Open(const std::vector<std::string>& upRows = EquipUpRows(3)) {
        WriteHeroTables();
        WriteEquipTables(upRows);
        WriteInitialInfo();
        WriteWeaponTables();
        StartGame();
        EquipManager::Services services;
        // The first callback gives the number held and the second takes items away. An id that was
        // never set reads as 0 because the map creates it.
        services.items = {[this](int id) { return held[id]; }, [this](int id, int n) { held[id] -= n; }};
        services.buy = [this](EN_KindType kind) {
            bought.push_back(kind);
            // True means that the purchase was started, not that it was paid.
            return true;
        };
        screen = std::make_unique<EquipManager>(&view, services);
        // Adds up the reported upgrades, whose amount can be more than 1 for purchases; other
        // kinds of report are ignored.
        statistics = EventBus::Global().listen<GameReports::Statistics>([this](int kind, int n) {
            if (kind == GameReports::kUpgradeEquip) activity += n;
        });
    }

    // A generator whose next draw lands above `chance`, so a roll at that chance fails.
    static Random FailingDraw(float chance) {
        // The probe uses up its draw, so a new generator with the same seed is returned and
        // repeats that draw first. Some draw has to lie above the chance, or the loop would not
        // end.
        for (uint64_t seed = 1;; ++seed) {
            Random probe(seed);
            if (probe.Value() > chance) return Random(seed);
        }
    }

    int Level(int slot) { return profile().EquipLevel(slot); }
    // The total and the daily count are read straight from prefs, which shows that an attempt was
    // stored and not just held in memory.
    int EquipUpCount() { return prefs().GetInt(SaveKeys::EquipUpNum); }
    int DailyEquipUp() { return prefs().GetInt(SaveKeys::DailyData(7)); }

    RecordingView view;
    std::unique_ptr<EquipManager> screen;
    std::map<int, int> held;
    std::vector<EN_KindType> bought;
    int activity = 0;
    Subscription statistics;
};

TEST_F(EquipManagerTest, GoldUpgradeRaisesTheSelectedPiece) {
    Open();
    screen->SelectEquip(2, true);
    // Taken before the upgrade, so the check is on the gain of 10 and does not depend on the
    // hero's base value.
    const float hpBefore = profile().m_playerData.hero_total_HP;

    EXPECT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_Upgraded);

    EXPECT_EQ(Level(2), 2);
    // The stored id is the piece id followed by a three-digit level: slot 2 is piece 203, and
    // level 2 makes 203002.
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerEquipID(2)), 203002);
    EXPECT_EQ(screen->View(2).m_mainData.m_level, 2);
    EXPECT_EQ(screen->LevelText(2), "Lv.2");
    EXPECT_EQ(profile().GoldMoney(), 1000 - 100);
    EXPECT_EQ(profile().m_playerData.hero_total_HP, hpBefore + 10);
    EXPECT_EQ(view.effects, std::vector<int>{2});
    EXPECT_EQ(activity, 1);
    EXPECT_EQ(EquipUpCount(), 1);
    EXPECT_EQ(DailyEquipUp(), 1);
    // Five pieces have two levels to go each, 10 in all, and one of them has been used.
    EXPECT_EQ(screen->GetAllEquipUpCount(), 5 * 2 - 1);
}

TEST_F(EquipManagerTest, FailedRollSpendsTheCostsButIsNoRefusal) {
    Open({EquipUpRow(201, 1, "0.5", "c1"), EquipUpRow(201, 2), EquipUpRow(201, 3)});
    // The c1 cost takes 2 of item 501 at this level, so 5 held leaves 3 after the failed roll.
    held[501] = 5;
    Random draws = FailingDraw(0.5f);
    // The screen receives a pointer, so draws has to live until the last upgrade of the test.
    screen->SetRandom(&draws);
    screen->SelectEquip(0, false);

    EXPECT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_FailedRoll);

    EXPECT_EQ(Level(0), 1);
    EXPECT_EQ(profile().GoldMoney(), 900);
    EXPECT_EQ(held[501], 3);
    EXPECT_EQ(view.goldPopups, 0);
    EXPECT_TRUE(view.effects.empty());
    EXPECT_EQ(activity, 0);
    // An attempt is counted whatever the roll.
    EXPECT_EQ(EquipUpCount(), 1);
    EXPECT_EQ(DailyEquipUp(), 1);
}

TEST_F(EquipManagerTest, RefusalsChargeNothing) {
    // Each piece gets one reason to be refused: 201 needs materials, 202 has no diamond price, 203
    // has a chance of 0 and 204 has no second level.
    Open({EquipUpRow(201, 1, "1", "c1"), EquipUpRow(201, 2), EquipUpRow(202, 1, "1", "c0", "-1"), EquipUpRow(202, 2),
          EquipUpRow(203, 1, "0"), EquipUpRow(203, 2), EquipUpRow(204, 1)});
    // One short of the 2 that the upgrade needs, so a partial charge would show as 0.
    held[501] = 1;
    // Takes the upgrade as a member pointer, so the same checks on gold, diamonds, materials and
    // level apply to each kind. The trace names the slot in a failure message.
    const auto refused = [&](int slot, EN_EquipUpgradeResult (EquipManager::*op)(), EN_EquipUpgradeResult want) {
        SCOPED_TRACE(slot);
        screen->SelectEquip(slot, false);
        EXPECT_EQ((screen.get()->*op)(), want);
        EXPECT_EQ(profile().GoldMoney(), 1000);
        EXPECT_EQ(profile().Diamonds(), 50);
        EXPECT_EQ(held[501], 1);
        EXPECT_EQ(Level(slot), 1);
    };
    refused(0, &EquipManager::LevelUp, EN_EquipUpgradeResult::e_NoMaterials);
    EXPECT_EQ(view.dialogs, std::vector<std::string>{std::string(EquipManager::kNoMaterialText)});
    refused(1, &EquipManager::QuickUpgrade, EN_EquipUpgradeResult::e_NotOffered);  // no diamond price
    refused(2, &EquipManager::LevelUp, EN_EquipUpgradeResult::e_NotOffered);       // a 0 chance
    // Piece 204 has a single level: it is at the top for every kind of upgrade.
    for (auto op : {&EquipManager::LevelUp, &EquipManager::QuickUpgrade, &EquipManager::ClickOnceButton}) {
        refused(3, op, EN_EquipUpgradeResult::e_AtTop);
    }
    // ClickOnceButton was tried on the piece at the top, and it has to refuse before it starts a
    // purchase.
    EXPECT_TRUE(bought.empty());
    // A refusal is not an attempt, unlike a failed roll, which does count.
    EXPECT_EQ(EquipUpCount(), 0);
    EXPECT_EQ(view.goldPopups, 0);
}

TEST_F(EquipManagerTest, NotEnoughMoneyOpensTheOfferAndKeepsTheMaterials) {
    Open({EquipUpRow(201, 1, "1", "c1"), EquipUpRow(201, 2), EquipUpRow(202, 1, "1", "c0", "60"), EquipUpRow(202, 2)});
    // Exactly enough material, so gold is the one thing lacking. Taking the items before checking
    // the gold would leave 0 here.
    held[501] = 2;
    // Leaves 50 gold against a price of 100. The 50 diamonds are likewise short of the 60 that
    // piece 202 asks.
    ASSERT_EQ(profile().MoneyChange(-950), MoneyResult::Ok);

    screen->SelectEquip(0, false);
    EXPECT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_NoGold);
    EXPECT_EQ(view.goldPopups, 1);
    EXPECT_EQ(held[501], 2);

    screen->SelectEquip(1, false);
    EXPECT_EQ(screen->QuickUpgrade(), EN_EquipUpgradeResult::e_NoDiamonds);
    EXPECT_EQ(view.diamondBoards, 1);
    EXPECT_EQ(profile().Diamonds(), 50);
    EXPECT_EQ(EquipUpCount(), 0);
}

TEST_F(EquipManagerTest, DiamondUpgradeNeedsNoGoldMaterialsOrLuck) {
    Open({EquipUpRow(201, 1, "0.01", "c1", "30"), EquipUpRow(201, 2)});
    // With a chance of 0.01, a draw that fails it and no material held, a gold upgrade could not
    // succeed; the diamond path has to skip all three and take just its 30 diamonds.
    Random draws = FailingDraw(0.01f);
    screen->SetRandom(&draws);
    EXPECT_EQ(screen->QuickUpgrade(), EN_EquipUpgradeResult::e_Upgraded);
    EXPECT_EQ(Level(0), 2);
    EXPECT_EQ(profile().Diamonds(), 20);
    EXPECT_EQ(profile().GoldMoney(), 1000);
    EXPECT_EQ(activity, 1);
    EXPECT_EQ(EquipUpCount(), 1);
}

TEST_F(EquipManagerTest, MissingNextRowRefusesBeforeCharging) {
    // Level 3 is absent while level 4 exists, so at level 2 the piece is not at the top but has no
    // next row. That is reported as e_NoPiece, and it has to be found before any money is taken.
    Open({EquipUpRow(201, 1), EquipUpRow(201, 2), EquipUpRow(201, 4)});
    screen->SelectEquip(0, false);
    ASSERT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_Upgraded);
    const int hp = profile().m_playerData.hero_total_HP;

    EXPECT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_NoPiece);
    EXPECT_EQ(screen->QuickUpgrade(), EN_EquipUpgradeResult::e_NoPiece);
    EXPECT_EQ(Level(0), 2);
    // 900 reflects the first upgrade alone; the two refused attempts took nothing.
    EXPECT_EQ(profile().GoldMoney(), 900);
    EXPECT_EQ(profile().m_playerData.hero_total_HP, hp);
}

TEST_F(EquipManagerTest, OnePieceToTheTopOnlyOnItsOwnPaidAnswer) {
    Open();
    screen->SelectEquip(4, false);
    // The click fixes which piece is bought. The level does not change until a successful answer
    // of the same kind arrives.
    ASSERT_EQ(screen->ClickOnceButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    EXPECT_EQ(bought, std::vector<EN_KindType>{EN_KindType::e_OnceMaxLevel});
    EXPECT_EQ(BuyManager::OnceUpgrade, EquipManager::kOnceUpgradeGear);
    // While an answer is awaited, a second click is turned away, so one piece cannot be bought
    // twice.
    EXPECT_EQ(screen->ClickOnceButton(), EN_EquipUpgradeResult::e_PurchasePending);

    screen->SelectEquip(1, false);  // the answer upgrades the piece that was bought
    // Success for a different kind must neither raise the piece nor clear the waiting purchase,
    // which the next answer still completes.
    screen->OnPayHandle(EN_KindType::e_EQUIPALLMAX, EN_PAYSTATE::e_success);  // another purchase
    EXPECT_EQ(Level(4), 1);
    screen->OnPayHandle(EN_KindType::e_OnceMaxLevel, EN_PAYSTATE::e_success);
    EXPECT_EQ(Level(4), 3);
    EXPECT_EQ(Level(1), 1);
    EXPECT_EQ(activity, EquipManager::kPurchaseActivityCount);
    // Going from level 1 to 3 counts as one upgrade, although it raises two levels; the activity
    // report uses its own fixed amount for a purchase.
    EXPECT_EQ(EquipUpCount(), 1);
    EXPECT_EQ(DailyEquipUp(), 1);

    // A second answer for the same kind finds nothing waiting.
    screen->OnPayHandle(EN_KindType::e_OnceMaxLevel, EN_PAYSTATE::e_success);
    EXPECT_EQ(EquipUpCount(), 1);
}

TEST_F(EquipManagerTest, RefusedPaymentUpgradesNothing) {
    Open();
    ASSERT_EQ(screen->ClickOnceButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    // A failed answer also ends the wait; otherwise later clicks would be refused as pending.
    screen->OnPayHandle(EN_KindType::e_OnceMaxLevel, EN_PAYSTATE::e_failed);
    EXPECT_EQ(Level(0), 1);
    EXPECT_FALSE(screen->HasPendingPurchase());
    EXPECT_EQ(EquipUpCount(), 0);
}

TEST_F(EquipManagerTest, AllPiecesToTheTopOnThePaymentEvent) {
    Open();
    screen->SelectEquip(2, false);
    ASSERT_EQ(screen->QuickUpgrade(), EN_EquipUpgradeResult::e_Upgraded);
    // Raises slot 3 by two levels, from 1 to 3, directly in the profile. With slot 2 at level 2,
    // the purchase meets pieces at three different levels.
    ASSERT_EQ(profile().UpgradeEquip(3, 2), true);  // already at the top before the purchase
    // The diamond upgrade has already been counted, so the purchase is measured from here.
    const int countsBefore = EquipUpCount();
    activity = 0;

    ASSERT_EQ(screen->ClickAllButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    // Sent over the event bus and not by calling OnPayHandle, which shows that the screen listens
    // for payment answers itself.
    EventBus::Global().send<ev::SDKPAYHANDLE>(EN_KindType::e_EQUIPALLMAX, EN_PAYSTATE::e_success);

    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Level(slot), 3) << slot;
    EXPECT_TRUE(screen->AllEquipIsMax());
    EXPECT_FALSE(screen->EquipCanUpgrade());
    EXPECT_EQ(screen->GetAllEquipUpCount(), 0);
    // Four pieces were raised; the one already at the top counts nothing.
    EXPECT_EQ(EquipUpCount() - countsBefore, 4);
    EXPECT_EQ(activity, 4 * EquipManager::kPurchaseActivityCount);
    EXPECT_EQ(screen->ClickAllButton(), EN_EquipUpgradeResult::e_AtTop);
    // The click at the top must not reach the shop, so the first purchase remains the only one.
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(EquipManagerTest, BadgesAndSelectionFollowTheProfile) {
    Open({EquipUpRow(201, 1), EquipUpRow(201, 2), EquipUpRow(202, 1, "1", "c1"), EquipUpRow(202, 2)});
    int guideSteps = 0;
    // Counts just step 38, since the comparison adds 1 or 0; other guide steps leave the count
    // alone.
    auto sub = EventBus::Global().listen<ev::GUIDE_FINISH>([&](int step) { guideSteps += step == 38; });

    // The argument is a piece id, not a slot: 204 is the fourth piece and selects slot 3. An
    // unknown id such as 999 below leaves the selection as it was.
    screen->EnterAndChoseEquip(204);
    EXPECT_EQ(screen->SelectedSlot(), 3);
    EXPECT_EQ(view.menus, 1);
    EXPECT_EQ(guideSteps, 1);
    screen->EnterAndChoseEquip(999);
    EXPECT_EQ(screen->SelectedSlot(), 3);

    // Badges are worked out again when the profile reports a change. Slot 0 qualifies because its
    // gold is available and it needs no material.
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    EXPECT_TRUE(view.badges[0]);
    EXPECT_FALSE(view.badges[1]);  // its material is missing
    EXPECT_FALSE(view.badges[2]);  // no rows: nothing to upgrade
    EXPECT_TRUE(screen->EquipCanUpgrade());
}

// The screen over the real item store, shop and a scripted payment service.
class EquipShopTest : public ItemShopFixture {
protected:
    void Start() {
        WriteShopTables(/*sdk=*/1);
        WriteEquipTables({EquipUpRow(201, 1, "1", "c1"), EquipUpRow(201, 2), EquipUpRow(201, 3), EquipUpRow(202, 1),
                          EquipUpRow(202, 2)});
        // Goods 30 raises one piece to the top and goods 45 raises all of them; the click buttons
        // need these rows to have something to buy.
        WriteTable("goods", kGoodsHeader, {"30,4,1,once,gear to top,,1,6", "45,4,1,all,all gear to top,,1,30"});
        StartGame();
        items().initItems();
        payment_ = std::make_shared<FakePayment>();
        // The fixture keeps its own pointer to the same payment object, so a test can script the
        // answers the shop will receive.
        Services::Install(std::shared_ptr<PaymentService>(payment_));
        // Without arguments the screen has no recording view and no replaced services, so item
        // counts and purchases go through the real classes.
        screen = std::make_unique<EquipManager>();
    }
    void TearDown() override {
        // As in the other fixture, the screen goes first, before the store and shop it uses are
        // torn down.
        screen.reset();
        ItemShopFixture::TearDown();
    }
    FakePayment& payment() { return *payment_; }
    std::unique_ptr<EquipManager> screen;

private:
    std::shared_ptr<FakePayment> payment_;
};

TEST_F(EquipShopTest, MaterialsAreTakenFromTheItemStore) {
    Start();
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 501, 3});
    ASSERT_EQ(items().getItemNumById(501), 3);
    EXPECT_EQ(screen->LevelUp(), EN_EquipUpgradeResult::e_Upgraded);
    // The upgrade takes 2 of the 3 items from the store itself. Slot 0 is selected from the start,
    // so no SelectEquip is needed.
    EXPECT_EQ(items().getItemNumById(501), 1);
    EXPECT_EQ(profile().EquipLevel(0), 2);
}

TEST_F(EquipShopTest, AllGearToTheTopWaitsForThePaidAnswer) {
    Start();
    // The script covers one payment: the first attempt fails, and the second, with no script set,
    // succeeds.
    payment().Script(FakePaymentScript::Failed());
    ASSERT_EQ(screen->ClickAllButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    // The answer arrives during Pump and not inside the click, so the levels have to be checked on
    // both sides of it.
    Services::Pump();
    EXPECT_EQ(profile().EquipLevel(0), 1);
    EXPECT_FALSE(screen->HasPendingPurchase());

    ASSERT_EQ(screen->ClickAllButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    EXPECT_EQ(profile().EquipLevel(0), 1);  // nothing before the answer
    Services::Pump();
    EXPECT_EQ(profile().EquipLevel(0), 3);
    // Piece 202 has two levels, so its top is 2 while piece 201 goes to 3. Pieces without upgrade
    // rows do not keep AllEquipIsMax from being true.
    EXPECT_EQ(profile().EquipLevel(1), 2);
    EXPECT_TRUE(screen->AllEquipIsMax());
}

TEST_F(EquipShopTest, OnePieceToTheTopThroughTheShop) {
    Start();
    screen->SelectEquip(1, false);
    ASSERT_EQ(screen->ClickOnceButton(), EN_EquipUpgradeResult::e_PurchaseStarted);
    // The selection moves away before the answer arrives, so slot 1 can be raised only if the
    // screen remembered what was bought.
    screen->SelectEquip(0, false);
    Services::Pump();
    EXPECT_EQ(profile().EquipLevel(1), 2);
    EXPECT_EQ(profile().EquipLevel(0), 1);
    // The marker set by the click is cleared once the answer has been handled, so it cannot be
    // applied to a later purchase.
    EXPECT_EQ(BuyManager::OnceUpgrade, 0);
}

}  // namespace
}  // namespace hl::test
