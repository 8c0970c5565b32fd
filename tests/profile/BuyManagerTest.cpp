// The goods catalogue and the purchases paid in gold or diamonds: caps, balances, the VIP
// discount, the order of charge and grant, the kinds' effects and the pending queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemShopFixture.h"
#include "profile/EnergyMgr.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

using K = EN_KindType;

// Adds short readings of the stored state to the shop fixture, and a way to build a purchase for
// the pending queue without a catalogue row.
class BuyManagerTest : public ItemShopFixture {
protected:
    // Reads the count from the save data and not from the shop, so it shows what a purchase really
    // stored.
    int Bought(K kind) { return SaveManager::Instance().LoadSGoodById(ToInt(kind)).m_count; }
    bool DiamondBoardOpen() { return EnergyMgr::Instance().BuyBoard() != nullptr; }
    // The price, unit and number of items are the test's own. Item 901 serves as the marker: its
    // count tells whether the queued purchase was granted.
    static KindsInfo Queued(float price, int bombs, EN_UnitType unit = EN_UnitType::UnitDiamond) {
        KindsInfo info;
        info.kindId = K::e_Skill1;
        info.goodUnit = unit;
        info.goodPrice = price;
        info.objList = {{EN_ObjectType::ObjectItem, 901, bombs}};
        return info;
    }
};

TEST_F(BuyManagerTest, GoodsRecordFromItsRow) {
    StartShop(0, 0);
    const KindsInfo newbie = shop().GetKindsById(K::e_NewBiePre);
    EXPECT_EQ(newbie.kindId, K::e_NewBiePre);
    EXPECT_FALSE(newbie.reBuy);
    EXPECT_EQ(newbie.preName, "presentUI/newbie");
    EXPECT_EQ(newbie.goodUnit, EN_UnitType::UnitRMB);
    EXPECT_EQ(newbie.goodPrice, 1.0f);
    EXPECT_EQ(newbie.objList, (std::vector<ObjectInfo>{{EN_ObjectType::ObjectItem, 401, 5}, {EN_ObjectType::ObjectGold, 0, 1000}}));

    // A kind without a row still gives a record, recognisable by the id -1, the null unit and an
    // empty list.
    const KindsInfo missing = shop().GetKindsById(K::e_SVD);
    EXPECT_EQ(ToInt(missing.kindId), -1);
    EXPECT_EQ(missing.goodUnit, EN_UnitType::UnitNull);
    EXPECT_TRUE(missing.objList.empty());

    EXPECT_EQ(BuyManager::GetBuyIdBuKindId(K::e_NewBiePre), "12");
    EXPECT_EQ(BuyManager::GetKindIdByBuyId("12"), K::e_NewBiePre);
    // Text that is no number maps to the null kind.
    EXPECT_EQ(BuyManager::GetKindIdByBuyId("twelve"), K::e_Null);
}

TEST_F(BuyManagerTest, OwnershipByKind) {
    StartShop(0, 0);
    struct Case {
        K kind;
        std::function<void()> acquire;
    };
    // Returns an action instead of unlocking at once, because the loop first has to see the kind
    // as not owned.
    auto weapon = [](int id) { return [id] { WeaponDataManager::Instance().weaponUnLock(id); }; };
    const Case cases[] = {
        {K::e_AWP, weapon(1203)},                                           // a single weapon
        {K::e_BestPre, weapon(1301)},                                       // any weapon of a bundle
        {K::e_NewBiePre, [] { SaveManager::Instance().saveNewBiePresent(); }},
        {K::e_VIPPre, [] { SaveManager::Instance().saveVIPPresent(); }},
        {K::e_CheapGift, [this] { shop().AddObject(K::e_CheapGift); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.kind));
        EXPECT_FALSE(shop().IsHavedByKindId(c.kind));
        c.acquire();
        EXPECT_TRUE(shop().IsHavedByKindId(c.kind));
    }
    // Buying a repeatable kind must not mark it as owned, or it could not be offered again.
    shop().AddObject(K::e_ReBornPre);  // may be bought again and again
    EXPECT_FALSE(shop().IsHavedByKindId(K::e_ReBornPre));
}

TEST_F(BuyManagerTest, CurrencyCapRefusesBeforePaying) {
    struct Case {
        const char* name;
        int gold, diamonds;
        K kind;
        EN_BuyResult result;
        int goldAfter, diamondsAfter;
        std::string dialog;
    };
    // The cap is 9999999 and the small pack adds 1000 gold for 99 diamonds. From 9999000 that
    // makes 10000000, one too many, so nothing is charged. From 9998999 it lands exactly on the
    // cap and is allowed, leaving 500 - 99 = 401 diamonds. The 300 diamonds of the last row would
    // pass the cap even after its price of 100 is taken off.
    const Case cases[] = {
        {"GoldWouldPassTheCap", 9999000, 500, K::e_SmallGold, EN_BuyResult::e_OverCap, 9999000, 500, std::string(BuyManager::kGoldCapText)},
        {"GoldReachesTheCapExactly", 9998999, 500, K::e_SmallGold, EN_BuyResult::e_Granted, 9999999, 401, ""},
        {"DiamondsWouldPassTheCap", 0, 9999800, K::e_BigBigDiamond, EN_BuyResult::e_OverCap, 0, 9999800, std::string(BuyManager::kDiamondCapText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartShop(c.gold, c.diamonds);
        EXPECT_EQ(shop().GoodBuy(c.kind), c.result);
        EXPECT_EQ(profile().GoldMoney(), c.goldAfter);
        EXPECT_EQ(profile().Diamonds(), c.diamondsAfter);
        if (!c.dialog.empty()) {
            // Ends the test on an empty log, since front() below needs at least one entry.
            ASSERT_FALSE(popUps().Requests().empty());
            EXPECT_EQ(popUps().Requests().front(), (PopUpLog::Request{EN_PopUpRequest::e_CustomDialog, c.dialog}));
        }
        NewGame();
    }
}

TEST_F(BuyManagerTest, VipDiscountIsTakenOnceOnEveryDiamondPrice) {
    struct Case {
        bool vip;
        int cost99;   // GoodBuy of the 99-diamond gold pack
        int cost100;  // ShopBuy with a list price of 100
    };
    // VIP pays four fifths: 99 becomes 79.2 and is charged as 79, and 100 becomes 80. Taking the
    // discount twice would charge about 63 and 64, which the balances would show.
    for (const Case c : {Case{false, 99, 100}, Case{true, 79, 80}}) {
        SCOPED_TRACE(c.vip);
        StartShop(0, 1000);
        VipManage::Instance().SetIsBuyVip(c.vip);
        ASSERT_EQ(shop().GoodBuy(K::e_SmallGold), EN_BuyResult::e_Granted);
        EXPECT_EQ(profile().Diamonds(), 1000 - c.cost99);
        // The price passed in replaces the 99 of the row, while the goods are still the row's 1000
        // gold.
        ASSERT_EQ(shop().ShopBuy(K::e_SmallGold, EN_UnitType::UnitDiamond, 100.0f), EN_BuyResult::e_Granted);
        EXPECT_EQ(profile().Diamonds(), 1000 - c.cost99 - c.cost100);
        // Two packs of 1000 each: the discount lowers the price and leaves the goods alone.
        EXPECT_EQ(profile().GoldMoney(), 2000);
        NewGame();
    }
}

TEST_F(BuyManagerTest, GoodBuyChargesBeforeItGrants) {
    StartShop(0, 100);
    std::vector<int> seen;
    // Notes the balance at each change notice, which makes the order of charge and grant visible.
    // Charging first gives 100 - 100 = 0 at the first notice, whereas granting first would show
    // the 300 new diamonds there.
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { seen.push_back(profile().Diamonds()); });
    ASSERT_EQ(shop().GoodBuy(K::e_BigBigDiamond), EN_BuyResult::e_Granted);  // 100 diamonds for 300 diamonds and a grenade
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);  // paid out of the balance held, not out of the goods
    EXPECT_EQ(profile().Diamonds(), 300);
    EXPECT_EQ(items().getItemNumById(401), 1);
    EXPECT_EQ(Bought(K::e_BigBigDiamond), 1);
}

TEST_F(BuyManagerTest, NotEnoughOpensTheOfferAndChangesNothing) {
    // One short of each price, 2000 gold and 100 diamonds, to test the edge of the comparison. The
    // later 2000 is exactly enough and leaves 0.
    StartShop(1999, 99);
    EXPECT_EQ(shop().GoodBuy(K::e_BigBigGold), EN_BuyResult::e_NoGold);  // 2000 gold
    EXPECT_EQ(popUps().Requests(), (std::vector<PopUpLog::Request>{{EN_PopUpRequest::e_ABigGold, ""}}));
    EXPECT_EQ(shop().GoodBuy(K::e_BigBigDiamond), EN_BuyResult::e_NoDiamonds);  // 100 diamonds
    EXPECT_TRUE(DiamondBoardOpen());
    EXPECT_EQ(EnergyMgr::Instance().BuyBoard()->Amount(), BuyManager::kDiamondGiftAmount);
    EXPECT_EQ(profile().GoldMoney(), 1999);
    EXPECT_EQ(profile().Diamonds(), 99);
    EXPECT_EQ(items().getItemNumById(402), 0);
    EXPECT_EQ(Bought(K::e_BigBigGold), 0);

    SetBalances(2000, 99);
    EXPECT_EQ(shop().GoodBuy(K::e_BigBigGold), EN_BuyResult::e_Granted);
    EXPECT_EQ(profile().GoldMoney(), 0);
    EXPECT_EQ(items().getItemNumById(402), 3);
}

TEST_F(BuyManagerTest, TheNullKindDoesNothing) {
    StartShop(0, 0);
    EventCount<ev::PLAYERDATACHANGE> changes;
    shop().AddObject(K::e_Null);
    // Text that names no kind must end the same way as the null kind: no goods, no notice and no
    // pop-up.
    shop().AddObject("not a number");
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(popUps().Requests().empty());
    EXPECT_EQ(Bought(K::e_Null), 0);
}

TEST_F(BuyManagerTest, RevivePurchasesStoreTheirCountAndRaiseTheReviveFlag) {
    StartShop(0, 0);
    // AddObject hands out goods without asking for payment, so empty balances will do. Each of the
    // three purchases brings two of item 403, hence 6 below.
    for (int i = 0; i < 3; ++i) shop().AddObject(K::e_CheapReborn);
    EXPECT_EQ(prefs().GetInt(SaveKeys::GameFirstReBorn), 3);
    EXPECT_TRUE(popUps().IsReborn());
    EXPECT_EQ(items().getItemNumById(403), 6);
}

TEST_F(BuyManagerTest, PackKindsAreStoredAsOwned) {
    StartShop(0, 0);
    // Set to something other than 0 so that the reset by the purchase can be seen.
    BuyManager::OnceUpgrade = 2;
    EventCount<ev::PLAYERDATACHANGE> changes;
    shop().AddObject(K::e_VIPPre);
    EXPECT_TRUE(VipManage::Instance().GetIsBuyVip());
    EXPECT_EQ(profile().Diamonds(), 200);
    EXPECT_EQ(changes.count, 2);  // the diamonds, then the purchase
    EXPECT_EQ(popUps().Requests().back(), (PopUpLog::Request{EN_PopUpRequest::e_SuccessBuyBoard, "已获得：VIP pack"}));
    EXPECT_EQ(BuyManager::OnceUpgrade, 0);
    shop().AddObject(K::e_NewBiePre);

    // After a restart, ownership has to come from what was saved, not from values still held in
    // memory.
    Restart();
    EXPECT_TRUE(shop().IsHavedByKindId(K::e_VIPPre));
    EXPECT_TRUE(shop().IsHavedByKindId(K::e_NewBiePre));
}

TEST_F(BuyManagerTest, PendingQueueIsServedByTheNextPurchaseWithItsOutcome) {
    StartShop(0, 0);
    std::vector<EN_PAYSTATE> outcomes;
    auto record = [&](EN_PAYSTATE s) { outcomes.push_back(s); };

    // Queues the purchase together with its callback. Nothing is charged or reported until another
    // purchase goes through.
    shop().ReturnSuccessBuy(Queued(99, 2), record);
    shop().ShopBuy(K::e_SmallDiamond);  // +60: still short of 99
    EXPECT_EQ(outcomes, std::vector<EN_PAYSTATE>{EN_PAYSTATE::e_failed});
    EXPECT_EQ(items().getItemNumById(901), 0);
    EXPECT_EQ(profile().Diamonds(), 60);
    // A failed entry is dropped and not kept for another try, so it has to be queued again below.
    EXPECT_TRUE(shop().m_goodList.empty());

    shop().ReturnSuccessBuy(Queued(99, 2), record);
    // The second pack brings 60 + 60 = 120, enough for 99, and 21 remain.
    shop().ShopBuy(K::e_SmallDiamond);  // 120
    EXPECT_EQ(outcomes.back(), EN_PAYSTATE::e_success);
    EXPECT_EQ(items().getItemNumById(901), 2);
    EXPECT_EQ(profile().Diamonds(), 21);
    EXPECT_EQ(Bought(K::e_Skill1), 1);

    // The 10 would be covered by the 21 + 60 = 81 diamonds held by then, so it is the unit that
    // makes this one fail.
    shop().ReturnSuccessBuy(Queued(10, 1, EN_UnitType::UnitGold), record);  // only diamonds wait here
    shop().ShopBuy(K::e_SmallDiamond);
    EXPECT_EQ(outcomes.back(), EN_PAYSTATE::e_failed);
    EXPECT_EQ(items().getItemNumById(901), 2);
}

TEST_F(BuyManagerTest, APurchaseQueuedByTheCallbackWaitsForTheNextOne) {
    StartShop(0, 200);
    VipManage::Instance().SetIsBuyVip(true);
    int calls = 0;
    shop().ReturnSuccessBuy(Queued(99, 1), [&](EN_PAYSTATE) {
        ++calls;
        // Queued while the list is being served. It must wait for the next purchase, otherwise a
        // callback that queues again could keep the serving going without end.
        shop().ReturnSuccessBuy(Queued(99, 1), [&](EN_PAYSTATE) { ++calls; });
    });
    shop().AddObject(K::e_SmallGold);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shop().m_goodList.size(), 1u);
    // Only the outer entry has been paid: 200 - 79 = 121. The inner one takes another 79 after the
    // next purchase and leaves 42.
    EXPECT_EQ(profile().Diamonds(), 121);  // 79 each with VIP
    shop().AddObject(K::e_SmallGold);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(profile().Diamonds(), 42);
    EXPECT_EQ(items().getItemNumById(901), 2);
}

}  // namespace
}  // namespace hl::test
