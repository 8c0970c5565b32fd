// The fire button's cadence, the clip counters and the reloads they ask for.
#include <gtest/gtest.h>

#include <vector>

#include "FireFixture.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/fire/BattleButtons.h"
#include "combat/fire/FireButtonPress.h"
#include "platform/Time.h"
#include "platform/ui/Widgets.h"

namespace hl::test {
namespace {

// Presses the fire and reload buttons, steps time by frames and checks the shots, throws and
// reload requests that come out as events. Build wires both button components to each other and to
// a stub grenade slot whose held flag the tests set, then records the global events in lists. The
// clip count lives in the reload button's component and the current weapon in the player's data,
// so a swap has to update both. Each test calls Build before it touches a button.
class HeldGrenade final : public Component, public IGrenadeSlot {
public:
    bool held = false;
    bool IsGrenadeHeld() const override { return held; }
};

class FireCadenceTest : public FireFixture {
protected:
    void Build(HeroWeaponData weapon) {
        rig = MakeRig(weapon);
        GameObject* reload = GameObject::Create("reloadButton");
        reloadButton = reload->AddComponent<Button>();
        ammo = reload->AddComponent<AddBulletButtonPress>();
        GameObject* fireObj = GameObject::Create("fireButton");
        fireButton = fireObj->AddComponent<Button>();
        fire = fireObj->AddComponent<FireButtonPress>();
        // The fire button reads and spends rounds through this reference, so the reload component
        // has to exist first.
        fire->m_addBullet = Ref<AddBulletButtonPress>(ammo);
        grenade = GameObject::Create("grenade2")->AddComponent<HeldGrenade>();
        // The slot refers to the game object and not to the stub itself; both buttons share it, so
        // one held flag governs both.
        fire->m_grenadeSlot = Ref<GameObject>(&grenade->gameObject());
        ammo->m_grenadeSlot = fire->m_grenadeSlot;

        // Stores the time of each shot rather than a count, which the cadence test needs to
        // measure the gaps.
        m_subs.push_back(EventBus::Global().listen<ev::FIRE>([this] { shots.push_back(Time::time()); }));
        m_subs.push_back(EventBus::Global().listen<ev::RELOADCLIP>([this](int kind) { reloads.push_back(kind); }));
        m_subs.push_back(EventBus::Global().listen<ev::GRENADE_FIRE>([this](Vector3) { ++throws; }));
        Frames(1);
    }

    // No frame passes between press and release, so a shot from a tap must come from the button
    // events alone.
    void Tap() {
        fireButton->Press();
        fireButton->Release(true);
    }

    Rig rig;
    Button* reloadButton = nullptr;
    AddBulletButtonPress* ammo = nullptr;
    Button* fireButton = nullptr;
    FireButtonPress* fire = nullptr;
    HeldGrenade* grenade = nullptr;
    std::vector<double> shots;
    std::vector<int> reloads;
    int throws = 0;
    std::vector<Subscription> m_subs;
};

TEST_F(FireCadenceTest, HeldRifleFiresAtOnceThenAtItsRate) {
    Build(Weapon(10));  // fire_rate 10
    const double pressedAt = Time::time();
    fireButton->Press();
    // At 10 shots a second, 0.25 s holds shots at 0, 0.1 and 0.2 s; the next would be due at 0.3
    // s.
    Frames(15);  // 0.25 s
    fireButton->Release(true);
    // Half a second more after the release would expose fire that does not stop with the button.
    Frames(30);

    ASSERT_EQ(shots.size(), 3u);
    // Shots can only fall on frame boundaries, so each may be off by up to one frame.
    for (std::size_t i = 0; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - pressedAt, 0.1 * static_cast<double>(i), kFrame + 1e-6) << "shot " << i;
    EXPECT_EQ(ammo->getCurrentBullet(), 27);
}

TEST_F(FireCadenceTest, SniperFiresOncePerPressAndClosesTheScopeOnItsLastRound) {
    HeroWeaponData sniper = Weapon(10);
    sniper.SetWeapon_magazine_size(2);
    Build(sniper);
    ASSERT_TRUE(rig.data->ChangeWeapon(1));
    // ChangeWeapon changes the weapon in the player's data; this call moves the clip counter to
    // the same line.
    ammo->changeWeaponBullet(1);
    std::vector<bool> scope;
    auto s = EventBus::Global().listen<ev::OPENSNIPEGLASS>([&](bool on) { scope.push_back(on); });

    fireButton->Press();
    // Held for half a second, a weapon with this rate would fire several times if it repeated.
    Frames(30);
    fireButton->Release(true);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(scope.empty());

    // Spends the second and last round, which starts the delayed closing of the scope.
    Tap();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_TRUE(fire->snipeClosePending());
    // No reload while the scope is closing; it comes with the next tick after that.
    EXPECT_TRUE(reloads.empty());
    Frames(40);
    EXPECT_EQ(scope, (std::vector<bool>{false}));
    // The clip is empty, so this tap adds no shot, and there must be exactly one reload request by
    // then.
    Tap();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(reloads, (std::vector<int>{0}));
}

TEST_F(FireCadenceTest, EmptyClipAsksForAReloadUnlessAGrenadeIsHeld) {
    HeroWeaponData rifle = Weapon(10);
    rifle.SetWeapon_magazine_size(2);
    Build(rifle);

    // One of two rounds is left, so no reload yet; the next tap empties the clip and asks at once.
    Tap();
    EXPECT_TRUE(reloads.empty());
    Tap();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(reloads, (std::vector<int>{0}));

    reloads.clear();
    grenade->held = true;
    // The clip is still empty, but the held grenade takes the tap: it is thrown, with neither a
    // shot nor a reload request.
    Tap();
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_TRUE(reloads.empty());
}

TEST_F(FireCadenceTest, ReloadTakesTheWeaponsReloadTimeAndBlocksFiring) {
    HeroWeaponData rifle = Weapon(10);
    rifle.SetWeapon_magazine_size(3);
    rifle.SetWeapon_reload_speed(1.5f);
    Build(rifle);
    Tap();
    ASSERT_EQ(ammo->getCurrentBullet(), 2);
    std::vector<int> guide;
    auto s = EventBus::Global().listen<ev::GUIDE_START>([&](int step) { guide.push_back(step); });

    // Starts the reload directly; a press of the button would only send the RELOADCLIP request.
    EventBus::Global().send<ev::UIADDBULLET>(0);  // the role's reload action
    EXPECT_TRUE(ammo->getAddBulletStatus());
    EXPECT_FALSE(reloadButton->interactable());
    // Two rounds remain, so it is the running reload and not an empty clip that stops this shot.
    Tap();
    EXPECT_EQ(shots.size(), 1u);

    Frames(80);  // 1.33 s
    EXPECT_TRUE(ammo->getAddBulletStatus());
    // Together 95 frames, about 1.58 s, which passes the 1.5 s reload time that 80 frames had not
    // reached.
    Frames(15);
    EXPECT_FALSE(ammo->getAddBulletStatus());
    EXPECT_EQ(ammo->getCurrentBullet(), 3);
    EXPECT_EQ(guide, (std::vector<int>{3}));
    EXPECT_EQ(EventBus::Global().ask<ev::GETCURRENTBULLET>(), 3);
}

TEST_F(FireCadenceTest, EachLineKeepsItsClipAcrossSwaps) {
    Build(Weapon(10));
    Tap();
    Tap();
    ASSERT_EQ(ammo->getCurrentBullet(), 28);
    ASSERT_TRUE(rig.data->ChangeWeapon(2));
    ammo->changeWeaponBullet(2);
    EXPECT_EQ(ammo->getCurrentBullet(), 30);
    Tap();
    ammo->changeWeaponBullet(0);
    EXPECT_EQ(ammo->getCurrentBullet(), 28);
    ammo->changeWeaponBullet(2);
    EXPECT_EQ(ammo->getCurrentBullet(), 29);
}

TEST_F(FireCadenceTest, ReloadButtonAsksOnlyForANotFullClip) {
    Build(Weapon(10));
    // With 30 of 30 rounds the press is ignored; after one shot the same press sends a request.
    reloadButton->Press();
    reloadButton->Release(true);
    EXPECT_TRUE(reloads.empty());
    Tap();
    EXPECT_TRUE(reloadButton->interactable());
    reloadButton->Press();
    reloadButton->Release(true);
    EXPECT_EQ(reloads, (std::vector<int>{0}));
}

TEST_F(FireCadenceTest, FirstTapFromCoverOnlyStandsUp) {
    Build(Weapon(10));
    RoleActionType state = RoleActionType::E_Crouch;
    auto s1 = EventBus::Global().listen<ev::ROLESTATE>([&] { return state; });
    std::vector<bool> crouch;
    auto s2 = EventBus::Global().listen<ev::CROUCH>([&](bool on) { crouch.push_back(on); });
    Tap();
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(crouch, (std::vector<bool>{false}));
    // Nothing here reacts to the CROUCH event, so the test changes the role's state itself before
    // the second tap.
    state = RoleActionType::E_Idle;
    Tap();
    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace hl::test
