// Special ammunition: selecting, buying when none is left, reloading from spares, firing out,
// weapon swaps and the clip handed back at the battle's end.
#include <gtest/gtest.h>

#include <memory>

#include "FireFixture.h"
#include "combat/items/ItemOffers.h"
#include "combat/items/SpecialBulletButtonPress.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/items/SpecialBulletItem.h"

namespace hl::test {
namespace {

constexpr int kClip = 4101;

class SpecialAmmoTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        WriteTable("items", "items_ID,items_type,items_name", {"4101,4,clip"});
        HeroWeaponData w = Weapon(10);
        w.SetWeapon_magazine_size(5);
        w.SetWeapon_reload_speed(1);
        w.m_bulletItem = std::make_shared<SpecialBulletItem>();
        w.m_bulletItem->item_ID = kClip;
        w.m_bulletItem->item_number = 3;
        w.m_bulletItem->item_price = 200;
        rig = MakeRig(w);
        subs.push_back(EventBus::Global().listen<ev::RELOADSPECIALCLIP>([this](bool on) { special.push_back(on); }));
        subs.push_back(EventBus::Global().listen<ev::RELOADCLIP>([this](int kind) { reloads.push_back(kind); }));
        ItemOffers::Take();
    }

    SpecialBulletButtonPress* MakeButton(int spares) {
        if (spares > 0) ItemManager::Instance().AddItem(kClip, spares);
        button = GameObject::Create("SpecialBullet")->AddComponent<SpecialBulletButtonPress>();
        Frames(1);
        return button;
    }

    // A special clip loaded from the spares.
    void LoadFromSpare() {
        button->OnPress();
        EventBus::Global().send<ev::UIADDBULLET>(1);
        Frames(61);
    }

    static int Held() { return ItemManager::Instance().getItemNumById(kClip); }

    Rig rig;
    SpecialBulletButtonPress* button = nullptr;
    std::vector<bool> special;
    std::vector<int> reloads;
    std::vector<Subscription> subs;
};

TEST_F(SpecialAmmoTest, PressWithNothingLeftBuys) {
    struct Case {
        const char* why;
        bool popBoard;
        int gold;
        int clipsAfter;
        int goldAfter;
        bool offer;
    };
    const Case cases[] = {
        {"paid at once", false, 500, 3, 300, false},
        {"too little gold: nothing granted", false, 150, 0, 150, false},
        {"the board sells it", true, 500, 0, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlayerDataManager& profile = PlayerDataManager::GetInstance();
        profile.MoneyChange(-profile.GoldMoney());
        profile.MoneyChange(c.gold);
        profile.m_IsPopBuyUI = c.popBoard;
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(0);
        button->OnPress();
        EXPECT_EQ(Held(), c.clipsAfter);
        EXPECT_EQ(button->m_BulletClipnum, c.clipsAfter);
        EXPECT_EQ(profile.GoldMoney(), c.goldAfter);
        EXPECT_EQ(ItemOffers::Take().size(), c.offer ? 1u : 0u);
        EXPECT_FALSE(button->m_IsLoadSpecialBullet);
        Destroy(&button->gameObject());
        Frames(1);
    }
}

TEST_F(SpecialAmmoTest, PressWithASpareLoadsItAfterTheReloadTime) {
    MakeButton(2);
    button->OnPress();
    EXPECT_TRUE(button->m_IsLoadSpecialBullet);
    EXPECT_TRUE(button->m_IsReload);
    EXPECT_EQ(special, std::vector<bool>{true});
    EXPECT_EQ(reloads, std::vector<int>{1});
    EventBus::Global().send<ev::UIADDBULLET>(1);
    Frames(50);
    EXPECT_EQ(button->CurBulletnum(), 0);
    Frames(11);
    EXPECT_EQ(button->CurBulletnum(), 5);
    EXPECT_EQ(button->m_BulletClipnum, 1);
    EXPECT_EQ(Held(), 1);
}

TEST_F(SpecialAmmoTest, FiringTheClipOut) {
    struct Case {
        int spares;
        bool stillSpecial;
        bool reloadFromSpare;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.spares);
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(c.spares);
        LoadFromSpare();
        reloads.clear();
        for (int i = 0; i < 5; ++i) button->Shoot(0.75f);
        EXPECT_EQ(button->CurBulletnum(), 0);
        EXPECT_EQ(button->IsLoadSpecialBullet(), c.stillSpecial);
        EXPECT_EQ(button->m_IsReload, c.reloadFromSpare);
        button->Shoot(0.75f);  // nothing more to spend
        EXPECT_EQ(button->CurBulletnum(), 0);
        EXPECT_TRUE(reloads.empty());
        Frames(46);
        EXPECT_EQ(reloads, std::vector<int>{1});
        Destroy(&button->gameObject());
        Frames(1);
    }
}

TEST_F(SpecialAmmoTest, BattleEndReturnsOnlyAnUntouchedClip) {
    struct Case {
        int shots;
        int heldAfter;
    };
    for (const Case c : {Case{0, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.shots);
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(1);
        LoadFromSpare();
        ASSERT_EQ(Held(), 0);
        for (int i = 0; i < c.shots; ++i) button->Shoot(0);
        button->GameCount();
        EXPECT_EQ(Held(), c.heldAfter);
        EXPECT_EQ(button->m_BulletClipnum, c.heldAfter);
        EXPECT_EQ(button->CurBulletnum(), c.shots == 0 ? 0 : 5 - c.shots);
        Destroy(&button->gameObject());
        Frames(1);
    }
}

TEST_F(SpecialAmmoTest, SwapKeepsEachLinesCountAndDeselects) {
    MakeButton(1);
    LoadFromSpare();
    button->Shoot(0);
    special.clear();
    button->SweapBullet(1);
    EXPECT_EQ(button->CurBulletnum(), 0);
    EXPECT_FALSE(button->IsLoadSpecialBullet());
    EXPECT_EQ(special, std::vector<bool>{false});
    button->SweapBullet(0);
    EXPECT_EQ(button->CurBulletnum(), 4);
}

}  // namespace
}  // namespace hl::test
