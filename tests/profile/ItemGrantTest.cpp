// The single reward grant: each entry type reaches its owner; grants never take currency.
#include <gtest/gtest.h>

#include "ItemShopFixture.h"
#include "profile/EnergyMgr.h"
#include "profile/SaveKeys.h"
#include "profile/shop/GuideLinks.h"

namespace hl::test {
namespace {

// Sends rewards through AddObjectManager and reads the result from whichever manager owns that
// kind of object: the profile, the items, the energy, the weapons or the VIP flag. Setup writes
// the energy tables first, then starts the shop with 1000 gold and 50 diamonds, and initialises
// the energy last. The starting energy is remembered because the tests check energy as a
// difference from it. Rewards arrive either by direct call or, for the timed energy, as an event
// on the global bus.
class ItemGrantTest : public ItemShopFixture {
protected:
    void SetUp() override {
        ItemShopFixture::SetUp();
        WriteTable("physical_strength_renew", "ID,renew_time,renew_max,store_max", {"1,60,30,100"});
        WriteTable("physical_strength", "ID,buy_strength,cost_diamond", {"1,10,1"});
        StartShop(1000, 50);
        EnergyMgr::Instance().Init();
        energyAtStart_ = EnergyMgr::Instance().CurEnergy();
    }
    AddObjectManager& grant() { return AddObjectManager::Instance(); }
    int energyAtStart_ = 0;
};

// The return value tells whether the entry was granted. A VIP entry is refused and leaves the flag
// off, while the other five types add to what is there, as in 50 + 7 = 57 diamonds.
TEST_F(ItemGrantTest, EachTypeReachesItsOwner) {
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectDiamond, 0, 7}));
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectGold, 0, 500}));
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 401, 3}));
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectEnergy, 0, 5}));
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectWeapen, 1203, 1}));
    EXPECT_FALSE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectVip, 0, 1}));

    EXPECT_EQ(profile().Diamonds(), 57);
    EXPECT_EQ(profile().GoldMoney(), 1500);
    EXPECT_EQ(items().getItemNumById(401), 3);
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energyAtStart_ + 5);
    EXPECT_FALSE(WeaponDataManager::Instance().IsNoHaveGunById(1203));
    EXPECT_FALSE(VipManage::Instance().GetIsBuyVip());
}

// Unlike currency, an item amount may be negative: 5 held and -2 granted leaves 3. An id whose
// items_type maps to no category is refused.
TEST_F(ItemGrantTest, AnItemEntryMayTakeItemsBack) {
    items().AddItem(501, 5);
    EXPECT_TRUE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 501, -2}));
    EXPECT_EQ(items().getItemNumById(501), 3);
    EXPECT_FALSE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 777, 1}));  // no category
}

// Both zero and a negative amount return false and leave the balances alone, so a reward entry
// cannot be used to charge the player.
TEST_F(ItemGrantTest, CurrencyAndEnergyGrantsBelowOneAreRefused) {
    for (int amount : {0, -5}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectDiamond, 0, amount}));
        EXPECT_FALSE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectGold, 0, amount}));
        EXPECT_FALSE(grant().AddObjectByObjectInfo({EN_ObjectType::ObjectEnergy, 0, amount}));
    }
    EXPECT_EQ(profile().Diamonds(), 50);
    EXPECT_EQ(profile().GoldMoney(), 1000);
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energyAtStart_);
}

// Only rifle 1201 sets the ShopBuy key; weapon 1101, granted through the same list call, leaves
// the step unmarked.
TEST_F(ItemGrantTest, TheTutorialSniperRifleMarksTheShopStep) {
    EXPECT_FALSE(GuideLinks::GetGuideModeStatus(3));
    grant().AddObjectByObjectInfoList({{EN_ObjectType::ObjectWeapen, 1101, 1}});
    EXPECT_FALSE(GuideLinks::GetGuideModeStatus(3));
    grant().AddObjectByObjectInfoList({{EN_ObjectType::ObjectWeapen, 1201, 1}});
    EXPECT_EQ(prefs().GetInt(SaveKeys::ShopBuy), 1);
}

// The first grant() call matters: the manager subscribes when it is created, and without it nobody
// would hear the events sent below.
TEST_F(ItemGrantTest, EnergyRewardByTheNetworkClockOncePerDayInItsWindow) {
    grant();  // listening from its creation
    EventCount<ev::PLAYERDATACHANGE> changes;
    const ObjectInfo reward{EN_ObjectType::ObjectEnergy, 0, 5};
    const DateTime noon{2026, 3, 10, 12, 30, 0, 0, 2};
    const DateTime morning{2026, 3, 10, 9, 0, 0, 0, 2};
    EventBus& bus = EventBus::Global();

    bus.send<AddObjectManager::CanGetEnergy>(false, noon, reward);  // no network time
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energyAtStart_);
    EXPECT_EQ(changes.count, 0);

    // At 9:00 the answer is valid but no window is open, so no energy is added, yet the player
    // data change is still announced. With no network time even that announcement is missing.
    bus.send<AddObjectManager::CanGetEnergy>(true, morning, reward);  // outside every window
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energyAtStart_);
    EXPECT_EQ(changes.count, 1);

    // The window open at 12:30 belongs to the Morning task. The first event adds 5 and marks the
    // task taken, so the second adds nothing.
    bus.send<AddObjectManager::CanGetEnergy>(true, noon, reward);
    bus.send<AddObjectManager::CanGetEnergy>(true, noon, reward);  // taken already today
    EXPECT_EQ(EnergyMgr::Instance().CurEnergy(), energyAtStart_ + 5);
    EXPECT_EQ(EnergyMgr::Instance().TaskState(EN_TASKENERGY::Morning), EnergyMgr::kTaskTaken);
}

}  // namespace
}  // namespace hl::test
