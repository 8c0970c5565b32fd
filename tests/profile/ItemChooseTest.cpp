// The pre-battle item board: prices in their own unit with the VIP discount on diamonds, the
// tutorial's free slot, the locks, and the battle-buff draw.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ItemShopFixture.h"
#include "platform/Random.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"
#include "profile/shop/ItemChooseManager.h"

namespace hl::test {
namespace {

// Runs the item board against a started shop holding 1000 gold and 1000 diamonds, and judges each
// purchase by what it leaves behind: balances, item counts, pop-up requests and tutorial events.
// Tests set the VIP flag or the tutorial step before they build their ItemChooseManager, because
// the board takes its prices from that state; a lock that appears later needs RefreshPrice.
// Finished and started tutorial steps land in one vector, so a test can also check their order
// relative to each other.
class ItemChooseTest : public ItemShopFixture {
protected:
    void SetUp() override {
        ItemShopFixture::SetUp();
        StartShop(1000, 1000);
        guideSteps_ = EventBus::Global().listen<ev::GUIDE_FINISH>([this](int s) { guide.push_back(s); });
        guideStarts_ = EventBus::Global().listen<ev::GUIDE_START>([this](int s) { guide.push_back(-s); });
    }
    std::vector<int> guide;  // finished steps, and started ones negated, in order

private:
    // Declared after guide, so both subscriptions are destroyed before the vector their callbacks
    // append to.
    Subscription guideSteps_;
    Subscription guideStarts_;
};

TEST_F(ItemChooseTest, PricesShownAreWhatIsCharged) {
    struct Case {
        bool vip;
        int slot;
        EN_UnitType unit;
        const char* shown;
    };
    // With VIP a diamond price drops to four fifths and loses its fraction: 99 gives 79.2, shown
    // as 79, and 30 gives 24.
    const Case cases[] = {{false, 1, EN_UnitType::UnitDiamond, "99"}, {true, 1, EN_UnitType::UnitDiamond, "79"},
                          {true, 3, EN_UnitType::UnitGold, "500"},  // gold is not discounted
                          {true, 4, EN_UnitType::UnitDiamond, "24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + (c.vip ? " vip" : ""));
        VipManage::Instance().SetIsBuyVip(c.vip);
        // Built anew for each case, after the VIP flag is set. The profile is not reset, so the
        // balances are read just before the purchase and compared as differences.
        ItemChooseManager board;
        EXPECT_EQ(board.Slot(c.slot).unit, c.unit);
        EXPECT_EQ(board.Slot(c.slot).priceText, c.shown);
        const int gold = profile().GoldMoney(), diamonds = profile().Diamonds();
        // Slot 4 holds the random buff, whose board row has item -1, so it is bought through
        // buyBuff and not addItemNum.
        ASSERT_TRUE(c.slot == 4 ? board.buyBuff() : board.addItemNum(c.slot));
        const int cost = std::stoi(c.shown);
        EXPECT_EQ(gold - profile().GoldMoney(), c.unit == EN_UnitType::UnitGold ? cost : 0);
        EXPECT_EQ(diamonds - profile().Diamonds(), c.unit == EN_UnitType::UnitDiamond ? cost : 0);
    }
}

// Pack sizes come from the item_shop rows: slot 1 gives three of 402, slot 2 three of 401, slot 3
// two of 403. The finished steps do not follow the slot numbers: slots 1, 2, 3 report 44, 42, 43.
TEST_F(ItemChooseTest, BuyingASlotGrantsItsPackAndFinishesItsStep) {
    ItemChooseManager board;
    ASSERT_TRUE(board.addItemNum(1));
    ASSERT_TRUE(board.addItemNum(2));
    ASSERT_TRUE(board.addItemNum(3));
    EXPECT_EQ(items().getItemNumById(402), 3);
    EXPECT_EQ(items().getItemNumById(401), 3);
    EXPECT_EQ(items().getItemNumById(403), 2);
    EXPECT_EQ(board.Slot(1).count, 3);
    EXPECT_EQ(board.Slot(3).count, 2);
    EXPECT_EQ(guide, (std::vector<int>{44, 42, 43}));
}

TEST_F(ItemChooseTest, TheGuidedSlotIsFree) {
    GuideOnStep(2);  // BUFF 2: the grenade slot
    SetBalances(0, 0);
    ItemChooseManager board;
    EXPECT_EQ(board.Slot(2).priceText, "Free");
    EXPECT_EQ(board.Slot(1).priceText, "99");
    // Diamonds are put back before buying so that a wrong charge would show: paying the row's
    // price of 15 would leave 485.
    SetBalances(0, 500);
    ASSERT_TRUE(board.addItemNum(2));
    EXPECT_EQ(profile().Diamonds(), 500);  // shown free, taken free
    EXPECT_EQ(items().getItemNumById(401), 3);
}

TEST_F(ItemChooseTest, UnaffordableOrLockedSlotsSellNothing) {
    // One short of each price that matters: slot 3 costs 500 gold and the buff 30 diamonds. The 29
    // diamonds still cover slot 2 at 15, so its refusal further down can come only from the lock.
    SetBalances(499, 29);
    ItemChooseManager board;
    EXPECT_FALSE(board.addItemNum(1));
    EXPECT_FALSE(board.addItemNum(3));
    EXPECT_FALSE(board.buyBuff());
    EXPECT_EQ(popUps().Requests(), (std::vector<PopUpLog::Request>{{EN_PopUpRequest::e_ABigDiamond, ""},
                                                                   {EN_PopUpRequest::e_ABigGold, ""},
                                                                   {EN_PopUpRequest::e_ABigDiamond, ""}}));
    EXPECT_EQ(board.m_randBuffType, 0);

    // The listener answers for control 4, which stands for slot 2. The board already exists, so
    // RefreshPrice has to run before the slot shows as locked.
    auto locks = EventBus::Global().listen<GuideLinks::ControlLocked>([](int n) { return n == 4; });  // slot 2
    board.RefreshPrice();
    EXPECT_TRUE(board.Slot(2).locked);
    EXPECT_EQ(board.Slot(2).unlockWord, "unlock grenades");
    EXPECT_FALSE(board.addItemNum(2));
    EXPECT_EQ(profile().Diamonds(), 29);
    EXPECT_EQ(items().getItemNumById(401), 0);
    EXPECT_TRUE(guide.empty());
}

TEST_F(ItemChooseTest, DrawsMapToBuffs) {
    struct Case {
        int draw, buff;
    };
    // Draws 1 to 100 fall into five bands of twenty for 601 to 605, while 101, 102 and 103 each
    // give one of the last three buffs. Draws outside 1 to 103 give 0, meaning no buff.
    const Case cases[] = {{1, 601},   {20, 601},  {21, 602},  {40, 602}, {41, 603}, {61, 604}, {81, 605},
                          {100, 605}, {101, 606}, {102, 607}, {103, 608}, {0, 0},    {104, 0}};
    for (const Case& c : cases) EXPECT_EQ(ItemChooseManager::BuffOfDraw(c.draw), c.buff) << c.draw;
}

TEST_F(ItemChooseTest, ABoughtBuffIsDrawnAmongTheEightAndCounted) {
    // A fixed seed makes the thirty draws repeatable, so the check for at least four different
    // buffs cannot fail by chance.
    Random random(7);
    ItemChooseManager board(nullptr, &random);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(board.buyBuff());
        seen.insert(board.m_randBuffType);
        EXPECT_GE(board.m_randBuffType, 601);
        EXPECT_LE(board.m_randBuffType, 608);
        // 605 has equal lower and upper bounds of 0.25, so its text is known exactly; the other
        // buffs roll a value between 0.1 and 0.3.
        if (board.m_randBuffType == 605) {
            EXPECT_EQ(board.m_randBuffText, "buff605 +25% now");
        } else {
            EXPECT_GE(board.m_randBuffValue, 0.1f);
            EXPECT_LE(board.m_randBuffValue, 0.3f);
        }
    }
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(profile().Diamonds(), 1000 - 30 * 30);
    EXPECT_EQ(SaveManager::Instance().loadDailyDataByType(DailyDataType::e_useBuff), 30);
}

// The guide row names the buff, so none is drawn at random. A free buff also leaves the daily use
// count at 0, and its text reads +0.25 where a paid one reads +25%.
TEST_F(ItemChooseTest, AGuidedBuffIsFreeAndShownWithTwoDecimals) {
    GuideOnStep(1);  // BUFF 605
    ItemChooseManager board;
    ASSERT_TRUE(board.buyBuff());
    EXPECT_EQ(board.m_randBuffType, 605);
    EXPECT_EQ(board.m_randBuffText, "buff605 +0.25 now");
    EXPECT_EQ(profile().Diamonds(), 1000);
    EXPECT_EQ(SaveManager::Instance().loadDailyDataByType(DailyDataType::e_useBuff), 0);
    // The tutorial finishes the buy step before the panel's step starts.
    EXPECT_EQ(guide, (std::vector<int>{11, -10}));
    EXPECT_TRUE(board.m_buffPanelShown);

    // Buying only fills the board; this call hands the buff's id and value to the profile for the
    // battle.
    board.setPlayerBuffStatus();
    EXPECT_EQ(profile().m_battlebuffID, 605);
    EXPECT_FLOAT_EQ(profile().m_battlebuffValue, 0.25f);
}

TEST_F(ItemChooseTest, ThePanelWaitsForTheBuffEffect) {
    struct View : ItemChooseView {
        // Returning true tells the board that an effect is playing, so it holds back the panel and
        // the start of step 10 until showBuffInterface is called. Step 11 is finished at the
        // purchase either way.
        bool PlayBuffEffect() override { return true; }
        void ShowBuffPanel() override { ++panels; }
        int panels = 0;
    } view;
    ItemChooseManager board(&view);
    ASSERT_TRUE(board.buyBuff());
    EXPECT_EQ(view.panels, 0);
    EXPECT_EQ(guide, std::vector<int>{11});
    board.showBuffInterface();  // the effect ended
    EXPECT_EQ(view.panels, 1);
    EXPECT_EQ(guide, (std::vector<int>{11, -10}));
}

}  // namespace
}  // namespace hl::test
