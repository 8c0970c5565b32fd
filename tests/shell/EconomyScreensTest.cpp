// The weapon, gear and shop screens of the shipped game, reached from the menu by taps, changing
// what is saved: a weapon bought, upgraded and carried is so after a restart; a gear piece goes
// up; a diamond pack goes through the payment sandbox's card; a once-only pack sells once.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/VipManage.h"
#include "weapons/EquipUIData.h"
#include "weapons/WeaponDataManager.h"

using namespace hl;

namespace {

// Plays the shipped game's weapon, gear and shop screens by tapping widgets by name, then checks
// both sides of each change: the text the player reads and the values held by the profile, item,
// weapon and save managers. Each test first calls StartToMenu, and may then hand itself gold,
// diamonds or materials directly through the managers. RestartToMenu wipes the process state and
// loads the same save folder, so what is read after it has come from disk. Purchases for real
// money pass through a sandbox card that the test must confirm or cancel.
class EconomyScreens : public hl::test::EconomyFixture {
protected:
    static PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }
    static WeaponDataManager& weapons() { return WeaponDataManager::Instance(); }
    // The manager gives the part's configuration id and the level is read out of that id. Parts
    // count from 1 here, like the part_1 widgets.
    static int PartLevel(int weapon, int part) {
        return WeaponDataManager::PartLevelOf(weapons().GetPartConfigID(weapon, part));
    }
    // A reward of gold, as a won level pays it.
    static void Earn(int gold) { AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectGold, 0, gold}); }
};

constexpr int kGreyWolf = 1102;  // the second rifle: 6000 gold in the shipped goods

TEST_F(EconomyScreens, AWeaponBoughtUpgradedAndCarriedStaysSoAfterARestart) {
    StartToMenu();
    Earn(10000);
    // Read after the earnings, so the checks below are differences and don't depend on what a new
    // player starts with. The 10000 covers the rifle at 6000 and the barrel upgrade at 80.
    const int gold = profile().GoldMoney();
    const int diamonds = profile().Diamonds();

    Tap("Imagefuc1");
    ASSERT_NE(Showing("WeaponScreen"), nullptr);
    Tap("tab_1");
    Tap("weapon_2");
    EXPECT_EQ(weapons().getWeaponId(), kGreyWolf);
    EXPECT_EQ(TextOf("weapon_2/name"), data::wpnConfig::Instance().getById(kGreyWolf, "wpn_name").value());
    EXPECT_EQ(TextOf("weapon_2/state"), "6000金币");
    EXPECT_EQ(TextOf("buyButton"), "购买 6000金币");
    EXPECT_EQ(Showing("equipButton"), nullptr) << "nothing to equip before it is owned";

    Tap("buyButton");
    // The method answers whether the gun is lacking, so false means owned.
    EXPECT_FALSE(weapons().IsNoHaveGunById(kGreyWolf));
    EXPECT_EQ(profile().GoldMoney(), gold - 6000);
    EXPECT_EQ(TextOf("message"), "购买成功：灰狼-AR2");
    EXPECT_EQ(DismissMessage(), "已获得：灰狼-AR2") << "the success board";
    EXPECT_EQ(Showing("buyButton"), nullptr);

    Tap("equipButton");
    // The slot holds a longer number than the bare weapon id: 1102 * 1000 + 1 = 1102001.
    EXPECT_EQ(profile().GetFirstWeaponIDs(), kGreyWolf * 1000 + 1);
    EXPECT_EQ(TextOf("equipButton"), "携带中");
    EXPECT_EQ(TextOf("weapon_2/state"), "携带中");
    EXPECT_EQ(TextOf("weapon_1/state"), "已拥有") << "the first rifle left the slot";

    // The barrel: once for gold (a certain chance at level 1), once for diamonds.
    Tap("part_1");
    EXPECT_EQ(TextOf("partName"), "枪管 Lv.1");
    EXPECT_EQ(TextOf("goldCost"), "金币 80");
    EXPECT_EQ(TextOf("chance"), "成功率 100%");
    // The 100% chance read just above makes this step certain. At a lower chance the level and
    // price checks below could fail from one run to the next.
    Tap("upgradeButton");
    EXPECT_EQ(PartLevel(kGreyWolf, 1), 2);
    EXPECT_EQ(profile().GoldMoney(), gold - 6000 - 80);
    EXPECT_EQ(TextOf("partName"), "枪管 Lv.2");
    EXPECT_EQ(TextOf("message"), "升级成功：枪管 Lv.2");
    EXPECT_EQ(TextOf("goldCost"), "金币 110") << "the next level's price";
    Tap("diamondUpgrade");
    EXPECT_EQ(PartLevel(kGreyWolf, 1), 3);
    EXPECT_EQ(profile().Diamonds(), diamonds - 2);
    EXPECT_EQ(TextOf("partName"), "枪管 Lv.3");

    // Everything in memory is dropped here. The managers are asked first, then the screen is
    // opened again, as the saved value and its display could go wrong separately.
    RestartToMenu();
    EXPECT_FALSE(weapons().IsNoHaveGunById(kGreyWolf));
    EXPECT_EQ(profile().GetFirstWeaponIDs(), kGreyWolf * 1000 + 1);
    EXPECT_EQ(PartLevel(kGreyWolf, 1), 3);
    EXPECT_EQ(profile().GoldMoney(), gold - 6000 - 80);
    Tap("Imagefuc1");
    Tap("tab_1");
    Tap("weapon_2");
    Tap("part_1");
    EXPECT_EQ(TextOf("weapon_2/state"), "携带中");
    EXPECT_EQ(TextOf("partName"), "枪管 Lv.3");
}

TEST_F(EconomyScreens, TheWeaponButtonsBadgeFollowsWhetherAnUpgradeIsAffordable) {
    StartToMenu();
    // A new player's rifle: its first part levels cost 60 gold and no material.
    ASSERT_GE(profile().GoldMoney(), 60);
    Frames(40);
    EXPECT_NE(Showing("Imagefuc1/badge"), nullptr);
    // Takes away exactly what is held, leaving 0, so no upgrade can be paid for and the badge must
    // go out.
    ASSERT_EQ(profile().MoneyChange(-profile().GoldMoney()), MoneyResult::Ok);
    Frames(2);
    EXPECT_EQ(Showing("Imagefuc1/badge"), nullptr);
    // Exactly the price of the cheapest part level: 60 gold against a cost of 60 must light the
    // badge, so the comparison has to include equality.
    Earn(60);
    Frames(2);
    EXPECT_NE(Showing("Imagefuc1/badge"), nullptr);
}

TEST_F(EconomyScreens, AGearPieceGoesUpForGoldAndForDiamonds) {
    StartToMenu();
    Earn(5000);
    const int gold = profile().GoldMoney();
    const int diamonds = profile().Diamonds();
    Tap("Imagefuc2");
    ASSERT_NE(Showing("EquipScreen"), nullptr);
    Tap("equip_1");
    EXPECT_EQ(TextOf("equip_1/level"), "Lv.1");
    EXPECT_EQ(TextOf("goldCost"), "金币 200");
    const std::string hpBefore = TextOf("stat_2/value");
    Tap("upgradeButton");
    // The profile counts gear slots from 0 and the widgets from 1, so equip_1 is slot 0.
    EXPECT_EQ(profile().EquipLevel(0), 2);
    EXPECT_EQ(profile().GoldMoney(), gold - 200);
    EXPECT_EQ(TextOf("equip_1/level"), "Lv.2");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. The top level after the slash is left open.
    EXPECT_EQ(TextOf("levelText").rfind("Lv.2 / ", 0), 0u);
    EXPECT_NE(TextOf("stat_2/value"), hpBefore) << "the bonus shown follows the level";
    Tap("diamondUpgrade");
    EXPECT_EQ(profile().EquipLevel(0), 3);
    EXPECT_EQ(profile().Diamonds(), diamonds - 4);

    RestartToMenu();
    EXPECT_EQ(profile().EquipLevel(0), 3);
    Tap("Imagefuc2");
    EXPECT_EQ(TextOf("equip_1/level"), "Lv.3");
}

TEST_F(EconomyScreens, AllGearToTheTopIsBoughtThroughTheSandboxCard) {
    StartToMenu();
    Tap("Imagefuc2");
    Tap("allButton");
    EXPECT_EQ(TextOf("message"), "等待支付确认");
    // The card is only showing at this point, so the gear must still be at its first level. The
    // fourth piece stands for the set.
    EXPECT_EQ(profile().EquipLevel(3), 1);
    Tap("purchaseConfirm");
    Frames(3);
    DismissMessage();
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // The gear ids run from 201 to 205 in slot order, so slot 0 is compared with the top level
        // of piece 201 and read from equip_1. The top is taken from the data, not written here as
        // a number.
        EXPECT_EQ(profile().EquipLevel(slot), EquipUIData(201 + slot).TopLevel());
        EXPECT_EQ(TextOf("equip_" + std::to_string(slot + 1) + "/level"), "Lv." + std::to_string(profile().EquipLevel(slot)));
    }
    EXPECT_NE(Showing("maxMarker"), nullptr);
    EXPECT_EQ(Showing("allButton"), nullptr) << "nothing left to sell";
}

TEST_F(EconomyScreens, ADiamondPackWaitsForTheSandboxCard) {
    StartToMenu();
    const int diamonds = profile().Diamonds();
    Tap("Imagefuc3");
    ASSERT_NE(Showing("ShopScreen"), nullptr);
    Tap("diamondTab");
    EXPECT_EQ(TextOf("good_1/name"), "一把钻石");
    EXPECT_EQ(TextOf("good_1/price"), "6元");

    Tap("buyGood_1");
    EXPECT_EQ(TextOf("message"), "请在支付窗口确认：一把钻石");
    ASSERT_NE(Showing("purchaseCancel"), nullptr) << "the sandbox asks before any money moves";
    EXPECT_EQ(profile().Diamonds(), diamonds);
    // The refused payment comes first, so the second attempt also shows that a cancelled card
    // leaves the pack on sale.
    Tap("purchaseCancel");
    Frames(3);
    EXPECT_EQ(Showing("purchaseCancel"), nullptr);
    EXPECT_EQ(profile().Diamonds(), diamonds);
    EXPECT_EQ(TextOf("message"), "支付未完成：一把钻石");

    Tap("buyGood_1");
    Tap("purchaseConfirm");
    Frames(3);
    EXPECT_EQ(profile().Diamonds(), diamonds + 60);
    EXPECT_EQ(TextOf("message"), "购买成功：一把钻石");
    EXPECT_EQ(DismissMessage(), "已获得：一把钻石");
    // Sixty more frames give a repeated grant time to show itself; the balance must still be up by
    // 60, not 120.
    Frames(60);
    EXPECT_EQ(profile().Diamonds(), diamonds + 60) << "one confirmation, one grant";
    // Two attempts were made and one was paid, so a count of 1 shows that the cancelled one was
    // not recorded.
    EXPECT_EQ(SaveManager::Instance().LoadSGoodById(4).m_count, 1);
}

TEST_F(EconomyScreens, TheNewcomerPackSellsOnceFromTheGiftButton) {
    StartToMenu();
    const int grenades = ItemManager::Instance().getItemNumById(401);
    Tap("Icon2");
    ASSERT_NE(Showing("ShopScreen"), nullptr);
    EXPECT_EQ(TextOf("good_1/name"), "新手礼包");
    Tap("buyGood_1");
    Tap("purchaseConfirm");
    Frames(3);
    EXPECT_EQ(ItemManager::Instance().getItemNumById(401), grenades + 5);
    EXPECT_EQ(TextOf("buyGood_1"), "已拥有");
    DismissMessage();

    // The button still answers a tap after the sale, but with a refusal in place of a payment
    // card, and the grenades stay at five more than before.
    Tap("buyGood_1");
    EXPECT_EQ(TextOf("message"), "新手礼包：已拥有，不能重复购买");
    EXPECT_EQ(Showing("purchaseConfirm"), nullptr) << "no second card";
    EXPECT_EQ(ItemManager::Instance().getItemNumById(401), grenades + 5);

    // The once-only rule has to hold from the save as well, since the restart drops whatever the
    // shop remembered. The stored count stays at 1 after both refused taps.
    RestartToMenu();
    Tap("Icon2");
    Tap("buyGood_1");
    EXPECT_EQ(Showing("purchaseConfirm"), nullptr);
    EXPECT_EQ(TextOf("message"), "新手礼包：已拥有，不能重复购买");
    EXPECT_EQ(SaveManager::Instance().LoadSGoodById(12).m_count, 1);
}

TEST_F(EconomyScreens, TooFewDiamondsOffersThemAndTakesNothing) {
    StartToMenu();
    const int diamonds = profile().Diamonds();
    // The pack costs 100 diamonds, so the test means something only while a new player starts with
    // fewer.
    ASSERT_LT(diamonds, 100);
    Tap("Imagefuc3");
    Tap("itemsTab");
    EXPECT_EQ(TextOf("good_1/name"), "道具礼包");
    EXPECT_EQ(TextOf("good_1/price"), "100钻石");
    const int grenades = ItemManager::Instance().getItemNumById(401);
    Tap("buyGood_1");
    EXPECT_EQ(TextOf("message"), "道具礼包：钻石不足，请先购买钻石");
    EXPECT_EQ(TextOf("good_1/name"), "一把钻石") << "the shop turned to the diamond packs";
    ASSERT_NE(EnergyMgr::Instance().BuyBoard(), nullptr) << "the diamond board is offered";
    EXPECT_NE(Showing("BuyEnergyBoard"), nullptr);
    EXPECT_EQ(profile().Diamonds(), diamonds);
    EXPECT_EQ(ItemManager::Instance().getItemNumById(401), grenades);
}

TEST_F(EconomyScreens, APartBoughtToTheTopIsRaisedOnlyWhenTheCardIsConfirmed) {
    StartToMenu();
    Tap("Imagefuc1");
    Tap("tab_1");
    Tap("weapon_1");
    Tap("part_3");
    Tap("onceButton");
    EXPECT_EQ(TextOf("message"), "等待支付确认");
    Tap("purchaseCancel");
    Frames(3);
    // Cancelling must leave the part at its first level, which also gives the confirmed purchase
    // below a known start.
    EXPECT_EQ(PartLevel(1101, 3), 1);
    EXPECT_EQ(TextOf("message"), "支付未完成，配件未升级");

    Tap("onceButton");
    Tap("purchaseConfirm");
    Frames(3);
    DismissMessage();
    // The purchase goes straight from level 1 to the top, which the label below shows as 40.
    EXPECT_EQ(PartLevel(1101, 3), WeaponDataManager::WEAPONMAXLEVEL);
    EXPECT_EQ(PartLevel(1101, 2), 1) << "only the part that was bought";
    EXPECT_NE(Showing("maxMarker"), nullptr);
    EXPECT_EQ(Showing("upgradeButton"), nullptr);
    EXPECT_EQ(TextOf("partName"), "枪身 Lv.40");
}

TEST_F(EconomyScreens, APartThatNeedsMaterialsShowsThemAndWaitsForThem) {
    StartToMenu();
    // AddPartLevel counts parts from 0, unlike PartLevel and the widgets: index 0 here is the
    // part_1 checked below. Adding 5 to the starting level 1 gives 6.
    weapons().AddPartLevel(1101, 0, 5);  // the barrel at level 6: two gun parts a level
    ItemManager::Instance().AddItem(2001, 1);
    const int gold = profile().GoldMoney();
    Tap("Imagefuc1");
    Tap("tab_1");
    Tap("weapon_1");
    Tap("part_1");
    EXPECT_EQ(TextOf("materials"), "材料：枪械零件 1/2");
    Tap("upgradeButton");
    EXPECT_EQ(TextOf("message"), "升级材料不足，请到关卡收集!");
    EXPECT_EQ(DismissMessage(), "升级材料不足，请到关卡收集!");
    EXPECT_EQ(PartLevel(1101, 1), 6);
    EXPECT_EQ(profile().GoldMoney(), gold) << "nothing spent";

    // The second gun part is added through the manager, not the screen, so the part is tapped
    // again before its line is read. With 2 of 2 in hand the upgrade goes through and uses up
    // both.
    ItemManager::Instance().AddItem(2001, 1);
    Tap("part_1");
    EXPECT_EQ(TextOf("materials"), "材料：枪械零件 2/2");
    Tap("upgradeButton");
    EXPECT_EQ(PartLevel(1101, 1), 7);
    EXPECT_EQ(profile().GoldMoney(), gold - 220);
    EXPECT_EQ(ItemManager::Instance().getItemNumById(2001), 0);
}

TEST_F(EconomyScreens, APackThatWouldPassTheGoldCapIsRefusedWithTheCapText) {
    StartToMenu();
    // A new player already holds some gold, so a plain sum would pass 9999999. The last check
    // finds exactly that figure: the purse is held at the cap, and the refused pack has not moved
    // it.
    Earn(9999999);
    // The diamonds are added before they are counted, so the check after the refusal shows that
    // none of them were taken.
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectDiamond, 0, 100});
    const int diamonds = profile().Diamonds();
    Tap("Imagefuc3");
    Tap("buyGood_1");
    EXPECT_EQ(TextOf("message"), "金币已经达到限额，不能购买");
    EXPECT_EQ(DismissMessage(), "金币已经达到限额，不能购买") << "the cap dialog";
    EXPECT_EQ(profile().Diamonds(), diamonds);
    EXPECT_EQ(profile().GoldMoney(), 9999999);
}

TEST_F(EconomyScreens, TheVipPackIsAppliedAgainAtTheNextStart) {
    StartToMenu();
    Tap("Icon2");
    ASSERT_EQ(TextOf("good_3/name"), "VIP礼包");
    Tap("buyGood_3");
    Tap("purchaseConfirm");
    Frames(3);
    DismissMessage();
    ASSERT_TRUE(VipManage::Instance().GetIsBuyVip());
    ASSERT_FALSE(weapons().IsNoHaveGunById(1102));

    // Both marks of the pack are checked again from the loaded save, then the shop is opened to
    // see that the discount follows: 60 * 0.8 = 48.
    RestartToMenu();
    EXPECT_TRUE(VipManage::Instance().GetIsBuyVip());
    EXPECT_FALSE(weapons().IsNoHaveGunById(1102)) << "the pack's rifle";
    Tap("Imagefuc3");
    EXPECT_EQ(TextOf("vipLine").rfind("VIP已开通", 0), 0u);
    Tap("goldTab");
    EXPECT_EQ(TextOf("good_1/price"), "48钻石（VIP八折）") << "60 diamonds less a fifth";
}

TEST_F(EconomyScreens, TheTopBarsPlusButtonsOpenTheShopOnTheirTab) {
    StartToMenu();
    Tap("addDiamond");
    ASSERT_NE(Showing("ShopScreen"), nullptr);
    EXPECT_EQ(TextOf("good_1/name"), "一把钻石");
    // Closing the shop first matters: the second plus button then has to open it by itself, and
    // the gold tab can't be a leftover of the first visit.
    Tap("BackBtn");
    EXPECT_EQ(Showing("ShopScreen"), nullptr);
    Tap("addGold");
    ASSERT_NE(Showing("ShopScreen"), nullptr);
    EXPECT_EQ(TextOf("good_1/name"), "一袋金币");
}

TEST_F(EconomyScreens, TheFailBoardsButtonsLandOnTheirScreens) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop raise a different flag of GlobalData in each case.
        bool GlobalData::*flag;
        const char* screen;
    };
    const Case cases[] = {
        {"weapon", &GlobalData::m_exitToWeapon, "WeaponScreen"},
        {"gear", &GlobalData::m_exitToEquip, "EquipScreen"},
        {"shop", &GlobalData::m_exitToShop, "ShopScreen"},
    };
    StartToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag must be up before the menu scene is loaded, as the screen is expected to open
        // without a tap. Loading the scene again keeps the process and its GlobalData, which a
        // restart would reset.
        GlobalData::Instance().*c.flag = true;
        ASSERT_TRUE(SceneManager::LoadScene("MenuScene").ok());
        Frames(3);
        EXPECT_NE(Showing(c.screen), nullptr);
    }
    // This reads the screen left by the last pass of the loop, so the shop has to stay the last
    // case.
    EXPECT_EQ(TextOf("good_1/name"), "新手礼包") << "the shop opened on the packs a new player lacks";
}

}  // namespace
