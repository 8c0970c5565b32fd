// The medical kit button: count, spending, the unlimited buff, the cooldown and the offer.
#include <gtest/gtest.h>

#include "FireFixture.h"
#include "combat/items/AddHpButton.h"
#include "combat/items/ItemOffers.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"

namespace hl::test {
namespace {

// Each test builds one kit button with a chosen number of kits and a battle buff, presses it and
// compares the spent kits, the heals and the shown count. A press travels as a heal request over
// the global event bus; the listener set up here counts it and answers with a use, which stands
// for the role's part. The stock and the buff live in global managers, so they must be set before
// the button is created and started by a frame.
class MedkitTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        WriteTable("items", "items_ID,items_type,items_name", {"403,1,kit"});
        // Stands in for the role: a heal request is answered with a use.
        subs.push_back(EventBus::Global().listen<ev::SKILLADDHP>([this] {
            ++heals;
            EventBus::Global().send<ev::UIADDHP>();
        }));
        subs.push_back(EventBus::Global().listen<ev::GUIDE_FINISH>([this](int step) { guides.push_back(step); }));
        // The result is dropped on purpose: an offer still pending from before would be taken for
        // one of this test's.
        ItemOffers::Take();
    }

    AddHpButton* Make(int kits, int buff) {
        ItemManager::Instance().AddItem(AddHpButton::kItemId, kits);
        PlayerDataManager::GetInstance().m_battlebuffID = buff;
        AddHpButton* b = GameObject::Create("item_3")->AddComponent<AddHpButton>();
        Frames(1);
        return b;
    }

    static int Held() { return ItemManager::Instance().getItemNumById(AddHpButton::kItemId); }

    int heals = 0;
    std::vector<int> guides;
    std::vector<Subscription> subs;
};

TEST_F(MedkitTest, UseSpendsAKitAndCoolsDownThreeSeconds) {
    AddHpButton* kit = Make(2, 0);
    EXPECT_EQ(kit->m_itemNum, 2);
    kit->OnPress();
    EXPECT_EQ(heals, 1);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(kit->m_itemNum, 1);
    EXPECT_EQ(guides, std::vector<int>{27});
    EXPECT_TRUE(kit->m_isCoolingTime);
    Frames(170);
    kit->OnPress();  // still cooling
    EXPECT_EQ(heals, 1);
    // At 60 frames a second, 170 frames are 2.83 s and 181 are 3.02 s, so the two presses fall on
    // either side of the cooldown's end.
    Frames(11);
    EXPECT_FALSE(kit->m_isCoolingTime);
    kit->OnPress();
    EXPECT_EQ(heals, 2);
    EXPECT_EQ(Held(), 0);
}

TEST_F(MedkitTest, UnlimitedBuffShows999ButStillTakesKitsWhileThereAreAny) {
    AddHpButton* kit = Make(1, AddHpButton::kUnlimitedBuff);
    EXPECT_EQ(kit->m_itemNum, 999);
    kit->OnPress();
    EXPECT_EQ(Held(), 0);
    // The shown number counts down from 999 by itself and does not fall back to the stock, which
    // is now 0.
    EXPECT_EQ(kit->m_itemNum, 998);
    Frames(200);
    kit->OnPress();
    EXPECT_EQ(heals, 2);
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(ItemOffers::Take().empty());
}

TEST_F(MedkitTest, NoKitOpensTheOffer) {
    AddHpButton* kit = Make(0, 0);
    kit->OnPress();
    EXPECT_EQ(heals, 0);
    EXPECT_EQ(ItemOffers::Take(), std::vector<ItemOfferKind>{ItemOfferKind::e_AntitankPre});
}

}  // namespace
}  // namespace hl::test
