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

// Drives the special ammunition button against a rig with three weapon lines, while spare clips
// are counted in the item store. A press either starts loading a spare or turns to buying; the
// UI's bullet event and the reload time then fill the clip, shots empty it, and the battle's end
// may return it. The item store and the player profile are shared singletons, so the table-driven
// tests set the held clips to zero before each case and destroy the button after it.
constexpr int kClip = 4101;
constexpr int kSniperClip = 4102;

class SpecialAmmoTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        WriteTable("items", "items_ID,items_type,items_name", {"4101,4,clip", "4102,4,sniper clip"});
        const HeroWeaponData w = ClipWeapon(kClip, 5);
        rig = MakeRig(w);
        // The second line carries a sniper rifle with a bigger clip of another kind.
        HeroData hero;
        hero.hero_total_HP = 1000;
        rig.data->Init(hero, {w, ClipWeapon(kSniperClip, 8), w});
        subs.push_back(EventBus::Global().listen<ev::RELOADSPECIALCLIP>([this](bool on) { special.push_back(on); }));
        subs.push_back(EventBus::Global().listen<ev::RELOADCLIP>([this](int kind) { reloads.push_back(kind); }));
        // The result is dropped on purpose: offers left from before must not count in the sizes
        // checked later.
        ItemOffers::Take();
    }

    static HeroWeaponData ClipWeapon(int clip, int size) {
        HeroWeaponData w = Weapon(10);
        w.SetWeapon_magazine_size(static_cast<float>(size));
        // The waits in the tests depend on this value: the clip is still empty after 50 frames and
        // full after 61.
        w.SetWeapon_reload_speed(1);
        w.m_bulletItem = std::make_shared<SpecialBulletItem>();
        w.m_bulletItem->item_ID = clip;
        // One purchase brings three clips for 200 gold, so 500 gold becomes 300 and 150 gold buys
        // nothing.
        w.m_bulletItem->item_number = 3;
        w.m_bulletItem->item_price = 200;
        return w;
    }

    // The role's weapon switch as the button hears of it.
    void SwitchTo(int line) {
        // The data changes before the event goes out, so a listener that reads the current weapon
        // finds the new one. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(rig.data->ChangeWeapon(line));
        EventBus::Global().send<ev::CHANGEWEAPONFINISH>();
    }

    // Adds the spares before the button exists, so that its first count includes them. They are of
    // kind kClip and come on top of what is already held, hence the clearing in the loops.
    SpecialBulletButtonPress* MakeButton(int spares) {
        if (spares > 0) ItemManager::Instance().AddItem(kClip, spares);
        button = GameObject::Create("SpecialBullet")->AddComponent<SpecialBulletButtonPress>();
        Frames(1);
        return button;
    }

    // A special clip loaded from the spares.
    void LoadFromSpare() {
        // Needs a spare of the current weapon's kind; without one the press would go to buying and
        // nothing would load.
        button->OnPress();
        EventBus::Global().send<ev::UIADDBULLET>(1);
        Frames(61);
    }

    static int Held(int clip = kClip) { return ItemManager::Instance().getItemNumById(clip); }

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
        // MoneyChange takes a difference, so the balance is first brought to zero and then raised
        // to the case's gold.
        profile.MoneyChange(-profile.GoldMoney());
        profile.MoneyChange(c.gold);
        profile.m_IsPopBuyUI = c.popBoard;
        // Adding the negative of the held number leaves none, whatever the case before left
        // behind.
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(0);
        button->OnPress();
        EXPECT_EQ(Held(), c.clipsAfter);
        EXPECT_EQ(button->m_BulletClipnum, c.clipsAfter);
        EXPECT_EQ(profile.GoldMoney(), c.goldAfter);
        EXPECT_EQ(ItemOffers::Take().size(), c.offer ? 1u : 0u);
        // Buying does not load: even after a paid purchase the special clip is not selected by the
        // same press.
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
    // Exactly one reload request is expected from the press, before the UI's event arrives.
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
    // With one spare, loading uses it up, so firing out ends special ammunition. With two, one
    // remains: the button stays special and marks a reload.
    for (const Case c : {Case{1, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.spares);
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(c.spares);
        LoadFromSpare();
        // Loading has already recorded a reload request; it must not mix with the one expected
        // after the last shot.
        reloads.clear();
        for (int i = 0; i < 5; ++i) button->Shoot(0.75f);
        EXPECT_EQ(button->CurBulletnum(), 0);
        EXPECT_EQ(button->IsLoadSpecialBullet(), c.stillSpecial);
        EXPECT_EQ(button->m_IsReload, c.reloadFromSpare);
        button->Shoot(0.75f);  // nothing more to spend
        EXPECT_EQ(button->CurBulletnum(), 0);
        EXPECT_TRUE(reloads.empty());
        // The request waits for the 0.75 s handed to Shoot: that is 45 frames at 60 a second, so
        // 46 are enough. The single entry also shows that the extra shot asked for no second
        // reload.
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
    // Unfired, the clip of 5 goes back: held rises from 0 to 1 and the gun is empty. After 2 shots
    // nothing is returned and 3 rounds stay loaded.
    for (const Case c : {Case{0, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.shots);
        ItemManager::Instance().AddItem(kClip, -Held());
        MakeButton(1);
        LoadFromSpare();
        // The only spare is now in the weapon, so a clip held later can only have come back from
        // GameCount.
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

// The battle's end puts special ammunition away: every clip loaded and never fired goes back to
// the store, also one left in a weapon swapped away from; a clip once fired does not.
TEST_F(SpecialAmmoTest, BattleOverHandsBackUntouchedClips) {
    struct Case {
        const char* why;
        int spares;
        bool load;
        int shots;
        bool swapAway;
        int heldAfter;
    };
    // Loading takes one clip out of the store, and heldAfter counts from there. Two spares with
    // one partly fired: 2 - 1 = 1, and nothing returns. One spare loaded, unfired and swapped
    // away: 1 - 1 + 1 = 1.
    const Case cases[] = {
        {"no spares, nothing loaded", 0, false, 0, false, 0},
        {"a spare, nothing loaded", 1, false, 0, false, 1},
        {"the only spare loaded, never fired", 1, true, 0, false, 1},
        {"a spare loaded, one more left", 2, true, 0, false, 2},
        {"a partly fired clip", 2, true, 2, false, 1},
        {"loaded, then swapped to another weapon", 1, true, 0, true, 1},
        {"partly fired, then swapped", 1, true, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ItemManager::Instance().AddItem(kClip, -Held());
        if (rig.data->CurWeaponSlot() != 0) SwitchTo(0);
        MakeButton(c.spares);
        if (c.load) LoadFromSpare();
        for (int i = 0; i < c.shots; ++i) button->Shoot(0);
        if (c.swapAway) SwitchTo(1);
        PlayerDataManager::GetInstance().GameBegin();
        // The button is not called directly here: the return has to reach it through the profile.
        PlayerDataManager::GetInstance().BattleOver();
        EXPECT_EQ(Held(), c.heldAfter);
        EXPECT_FALSE(button->IsLoadSpecialBullet());
        PlayerDataManager::GetInstance().BattleOver();  // told twice: nothing more comes back
        EXPECT_EQ(Held(), c.heldAfter);
        Destroy(&button->gameObject());
        Frames(1);
    }
}

// After a switch the button works with the new weapon: its clip size and its own spare clips.
TEST_F(SpecialAmmoTest, SwitchReadsTheNewWeaponsClip) {
    ItemManager::Instance().AddItem(kSniperClip, 2);
    MakeButton(1);
    SwitchTo(1);
    EXPECT_EQ(button->m_MaxBulletnum, 8);
    EXPECT_EQ(button->m_BulletClipnum, 2);
    // Loads from the sniper clips: their count falls from 2 to 1 while the one kClip spare stays
    // untouched.
    LoadFromSpare();
    EXPECT_EQ(button->CurBulletnum(), 8);
    EXPECT_EQ(Held(kSniperClip), 1);
    EXPECT_EQ(Held(), 1);
    SwitchTo(0);
    EXPECT_EQ(button->m_MaxBulletnum, 5);
    EXPECT_EQ(button->m_BulletClipnum, 1);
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
