// The grenade and rocket buttons: aim, fire by a second tap or by holding, cooldown, running,
// nothing left, and the unlimited buffs.
#include <gtest/gtest.h>

#include "FireFixture.h"
#include "combat/items/ItemOffers.h"
#include "combat/items/ThrowGrenades.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"

namespace hl::test {
namespace {

// Drives the two buttons without a real role. A tap makes a button send its aim or fire event, and
// the listeners here count it and send back the events that tell the button the item was taken or
// thrown. The tests read the new state right after a tap, with no frame between, so this whole
// exchange has to finish inside TouchItem.
class ItemButtonTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        WriteTable("items", "items_ID,items_type,items_name", {"401,1,grenade", "402,1,rocket"});
        EventBus& bus = EventBus::Global();
        // Stands in for the role's aim and fire actions.
        subs.push_back(bus.listen<ev::GRENADE_AIM>([this, &bus] {
            ++aims;
            bus.send<ev::UITAKEGRENADE>();
        }));
        subs.push_back(bus.listen<ev::GRENADE_FIRE>([this, &bus](Vector3) {
            ++fires;
            bus.send<ev::UITHROWGRENADE>();
            bus.send<ev::GRENADE_THROWOUT>();
        }));
        subs.push_back(bus.listen<ev::RPG_AIM>([this, &bus] {
            ++aims;
            bus.send<ev::UITAKERPG>();
        }));
        subs.push_back(bus.listen<ev::RPG_FIRE>([this, &bus] {
            ++fires;
            bus.send<ev::UITHROWRPG>();
        }));
        // RUNSTATE is a question answered by the return value, so a test changes the answer by
        // setting the flag.
        subs.push_back(bus.listen<ev::RUNSTATE>([this] { return running; }));
        // Discards offers left by earlier tests, because the test of an empty stock compares the
        // whole list.
        ItemOffers::Take();
    }

    // Adds to the stock rather than setting it, so a second call in one test must clear the old
    // stock first. Stock and buff are in place before the buttons exist, and the frame at the end
    // lets them start up with those values.
    void Make(int grenades, int rockets, int buff) {
        ItemManager::Instance().AddItem(401, grenades);
        ItemManager::Instance().AddItem(402, rockets);
        PlayerDataManager::GetInstance().m_battlebuffID = buff;
        // The object's name is all that sets the two buttons apart here: item_1 answers as type 1,
        // the rocket, and item_2 as type 2, the grenade.
        rocket = GameObject::Create("item_1")->AddComponent<ThrowGrenades>();
        grenade = GameObject::Create("item_2")->AddComponent<ThrowGrenades>();
        Frames(1);
    }

    static int Held(int id) { return ItemManager::Instance().getItemNumById(id); }

    ThrowGrenades* rocket = nullptr;
    ThrowGrenades* grenade = nullptr;
    int aims = 0, fires = 0;
    bool running = false;
    std::vector<Subscription> subs;
};

TEST_F(ItemButtonTest, TapAimsSecondTapThrowsThenCoolsDown) {
    Make(3, 2, 0);
    grenade->TouchItem(2);
    EXPECT_TRUE(grenade->GetIsCatchGrenades());
    EXPECT_TRUE(grenade->IsGrenadeHeld());
    grenade->TouchItem(2);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(grenade->GetIsCatchGrenades());
    EXPECT_TRUE(grenade->m_isCoolingTime);
    EXPECT_EQ(Held(401), 2);
    EXPECT_EQ(grenade->m_itemNum2, 2);

    // The cooldown ends between 170 and 182 frames after the throw, about 3 s.
    Frames(170);
    grenade->TouchItem(2);  // still cooling
    EXPECT_EQ(aims, 1);
    Frames(12);
    EXPECT_FALSE(grenade->m_isCoolingTime);
    grenade->TouchItem(2);
    EXPECT_EQ(aims, 2);
}

TEST_F(ItemButtonTest, HoldingTwoSecondsFiresByItself) {
    Make(3, 2, 0);
    for (ThrowGrenades* b : {grenade, rocket}) {
        SCOPED_TRACE(b->ButtonType());
        fires = 0;
        b->TouchItem(b->ButtonType());
        // 114 frames is 1.9 s and 122 is just over 2 s, so the shot falls between the two checks.
        // The rocket's turn begins while the grenade button is still cooling, which shows that
        // each button has its own cooldown.
        Frames(114);
        EXPECT_EQ(fires, 0);
        Frames(8);
        EXPECT_EQ(fires, 1);
        EXPECT_TRUE(b->m_isCoolingTime);
        // A further second shows that the hold fires once and does not repeat.
        Frames(60);
        EXPECT_EQ(fires, 1);
    }
    EXPECT_EQ(Held(401), 2);
    EXPECT_EQ(Held(402), 1);
}

TEST_F(ItemButtonTest, NoAimWhileRunningBetweenCovers) {
    Make(3, 2, 0);
    running = true;
    grenade->TouchItem(2);
    rocket->TouchItem(1);
    EXPECT_EQ(aims, 0);
    EXPECT_FALSE(grenade->GetIsCatchGrenades());
}

TEST_F(ItemButtonTest, NothingLeftOpensTheOfferEvenWhileCooling) {
    Make(1, 0, 0);
    rocket->TouchItem(1);
    // The first tap aims and the second throws the only grenade, so the third meets an empty stock
    // during the cooldown and must still make its offer.
    grenade->TouchItem(2);
    grenade->TouchItem(2);
    ASSERT_TRUE(grenade->m_isCoolingTime);
    grenade->TouchItem(2);
    EXPECT_EQ(ItemOffers::Take(),
              (std::vector<ItemOfferKind>{ItemOfferKind::e_RocketProfesser, ItemOfferKind::e_AntitankeProfesser}));
    EXPECT_EQ(aims, 1);
}

TEST_F(ItemButtonTest, UnlimitedBuffs) {
    struct Case {
        int buff;
        int shownRockets, shownGrenades;
        int rocketsLeft, grenadesLeft;  // in the inventory after one of each
    };
    // Buff 607 shows 999 grenades and 608 shows 999 rockets, yet under either one neither stock
    // goes down. Without a buff, 2 rockets and 3 grenades become 1 and 2.
    const Case cases[] = {{0, 2, 3, 1, 2}, {607, 2, 999, 2, 3}, {608, 999, 3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buff);
        ItemManager::Instance().AddItem(401, -Held(401));
        ItemManager::Instance().AddItem(402, -Held(402));
        Make(3, 2, c.buff);
        EXPECT_EQ(rocket->m_itemNum1, c.shownRockets);
        EXPECT_EQ(grenade->m_itemNum2, c.shownGrenades);
        grenade->TouchItem(2);
        grenade->TouchItem(2);
        rocket->TouchItem(1);
        rocket->TouchItem(1);
        EXPECT_EQ(Held(402), c.rocketsLeft);
        EXPECT_EQ(Held(401), c.grenadesLeft);
        // The old pair must be gone before the next case, or it would still be there to react to
        // the same events as the new one.
        Destroy(&rocket->gameObject());
        Destroy(&grenade->gameObject());
        Frames(1);
    }
}

TEST_F(ItemButtonTest, GiveUpLeavesTheHeldStateWithoutCooldown) {
    Make(3, 2, 0);
    grenade->TouchItem(2);
    EventBus::Global().send<ev::GRENADE_GIVEUP>();
    EXPECT_FALSE(grenade->GetIsCatchGrenades());
    EXPECT_FALSE(grenade->m_isCoolingTime);
    EXPECT_FALSE(grenade->m_warningEffect->activeSelf());
    // 130 frames is past the 2 s hold, so giving up must also have cancelled the shot that holding
    // would fire.
    Frames(130);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(Held(401), 3);
}

}  // namespace
}  // namespace hl::test
