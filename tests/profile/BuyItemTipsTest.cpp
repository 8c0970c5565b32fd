// The in-battle avatar-bomb offer: paid before granted, queued when short of diamonds, and a
// queued purchase still reports after the offer has closed.
#include <gtest/gtest.h>

#include "ItemShopFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "profile/EnergyMgr.h"
#include "profile/shop/BuyItemTips.h"

namespace hl::test {
namespace {

class BuyItemTipsTest : public ItemShopFixture {
protected:
    // The game object owns the returned component. Once a purchase has closed the offer and a
    // frame has run, the pointer must not be used again.
    BuyItemTips* OpenOffer() {
        GameObject* go = GameObject::Create("BuyAvatarBombBoard");
        return go->AddComponent<BuyItemTips>();
    }
};

TEST_F(BuyItemTipsTest, TheOfferIsItemNineHundredOne) {
    // An empty purse is enough, because the offer is filled in from the item data without any
    // purchase.
    StartShop(0, 0);
    const BuyTipsItem& item = OpenOffer()->Item();
    EXPECT_EQ(item.itemId, 901);
    EXPECT_EQ(item.itemNum, 2);
    EXPECT_EQ(item.price, 99.0f);
    EXPECT_EQ(item.itemType, 9);
    EXPECT_EQ(item.name, "bomb");
    EXPECT_EQ(item.describe, "drops bombs");
    EXPECT_EQ(item.pic, "pic_bomb");
}

TEST_F(BuyItemTipsTest, CreateBuyTipsReplacesTheOffer) {
    StartShop(0, 500);
    BuyItemTips* tips = OpenOffer();
    BuyTipsItem other{901, 5, 200, 9, "big bomb pack", "five", "pic"};
    // The event goes to the offer's own object, not to the global bus. The replacement must bring
    // its own price and count: 500 - 200 leaves 300 diamonds, and five bombs arrive instead of
    // two.
    tips->gameObject().Events().send<ev::CreateBuyTips>(other);
    EXPECT_EQ(tips->Item().itemNum, 5);
    ASSERT_TRUE(tips->BuyClick());
    EXPECT_EQ(profile().Diamonds(), 300);
    EXPECT_EQ(items().getItemNumById(901), 5);
}

TEST_F(BuyItemTipsTest, BuyingPaysThenGrantsThenTellsTheBattle) {
    StartShop(0, 100);
    VipManage::Instance().SetIsBuyVip(true);
    BuyItemTips* tips = OpenOffer();
    std::vector<int> bombsWhenTold;
    // Notes the bomb count at the moment of the event. A list holding exactly one 2 proves both
    // that the grant came first and that the battle was told once.
    auto sub = EventBus::Global().listen<ev::BUYITEMS>([&] { bombsWhenTold.push_back(items().getItemNumById(901)); });
    ASSERT_TRUE(tips->BuyClick());
    EXPECT_EQ(profile().Diamonds(), 21);  // 99 with the VIP discount is 79
    EXPECT_EQ(bombsWhenTold, std::vector<int>{2});
    // Closing only marks the object here; it is removed when a frame runs.
    EXPECT_TRUE(tips->gameObject().IsDestroying());
}

TEST_F(BuyItemTipsTest, ShortOfDiamondsTheOfferWaitsAndReportsAfterClosing) {
    StartShop(0, 50);
    BuyItemTips* tips = OpenOffer();
    EventCount<ev::BUYITEMS> told;
    // 50 diamonds do not cover 99, so the click returns false, yet the purchase stays queued.
    EXPECT_FALSE(tips->BuyClick());
    EXPECT_NE(EnergyMgr::Instance().BuyBoard(), nullptr);  // the diamond board
    EXPECT_EQ(told.count, 0);
    EXPECT_EQ(items().getItemNumById(901), 0);
    // Runs a frame so that the offer is really destroyed before the queue is served. The later
    // report must therefore not reach back into the component.
    Engine::Instance().Step(Engine::kHeadlessFrame);  // the offer is gone

    shop().ShopBuy(EN_KindType::e_SmallDiamond);  // +60: 110, enough for 99
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(items().getItemNumById(901), 2);
    // 50 + 60 - 99 = 11: the queued purchase is paid from the raised balance.
    EXPECT_EQ(profile().Diamonds(), 11);
}

TEST_F(BuyItemTipsTest, AQueuedOfferStillUnpaidReportsNothing) {
    StartShop(0, 0);
    EventCount<ev::BUYITEMS> told;
    // The click queues the purchase. The next one brings the balance to 60, still short of 99, so
    // the queued entry fails with nothing charged, granted or announced.
    OpenOffer()->BuyClick();
    shop().ShopBuy(EN_KindType::e_SmallDiamond);  // 60: not enough
    EXPECT_EQ(told.count, 0);
    EXPECT_EQ(items().getItemNumById(901), 0);
    EXPECT_EQ(profile().Diamonds(), 60);
}

}  // namespace
}  // namespace hl::test
