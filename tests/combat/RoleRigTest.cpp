// What the role's actions ask of the rig: the camera's views and shots, the grenade and the
// launcher in the hand, and the skill's screen shock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoleFixture.h"
#include "combat/camera/ShockScreenCtrl.h"
#include "combat/camera/ShotCamera.h"

using namespace hl;
using namespace hl::test;

namespace {

// Records every call as one word.
struct Journal {
    // Kept in call order. The camera and the hands write to the same journal, so a test can check
    // the order of calls across both.
    std::vector<std::string> calls;
    int count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
};

// Keeps just enough state to answer IsFirstPerson: the scope view sets the flag and the
// third-person view clears it. The other calls are only written down.
class FakeCamera final : public Component, public IShotCamera {
public:
    Journal* j = nullptr;
    bool first = false;
    // The type becomes part of the word, so type 1 reads "first1". Unlike the scope view, this
    // leaves the flag alone.
    void CameraMoveFirst(int type) override { j->calls.push_back("first" + std::to_string(type)); }
    void CameraMoveFirst() override {
        first = true;
        j->calls.push_back("scope");
    }
    void CameraMoveThird() override {
        first = false;
        j->calls.push_back("third");
    }
    void ShootFire() override { j->calls.push_back("shot"); }
    void ChangeWeapon() override { j->calls.push_back("weapon"); }
    bool IsFirstPerson() const override { return first; }
};

class FakeHands final : public Component, public RoleThrowables {
public:
    Journal* j = nullptr;
    Vector3 thrownAt;
    // Reports success every time, so the tests here cover no refused grenade.
    bool InitGrenades() override {
        j->calls.push_back("grenade");
        return true;
    }
    void ThrowGrenades(const Vector3& target) override {
        thrownAt = target;
        j->calls.push_back("throw");
    }
    void DestoryGrenades() override { j->calls.push_back("putAwayGrenade"); }
    void InitRPG() override { j->calls.push_back("launcher"); }
    void FireRPG() override { j->calls.push_back("rocket"); }
    void DestoryRPG() override { j->calls.push_back("putAwayLauncher"); }
};

class RoleRigTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        GameObject* root = GameObject::Create("Player");
        auto* cam = GameObject::Create("Main Camera", root)->AddComponent<FakeCamera>();
        // The journal has to be connected before MakeRole, because making the role already moves
        // the camera and the fake writes through this pointer unchecked.
        cam->j = &j_;
        hands_ = root->AddComponent<FakeHands>();
        hands_->j = &j_;
        ShockScreenCtrl::Instance().Init();
        MakeRole(4.0f, root);
    }
    Journal j_;
    FakeHands* hands_ = nullptr;
};

// Compares the whole list, so a second camera move or a call to the hands during set-up would fail
// too.
TEST_F(RoleRigTest, TheFreshRoleLooksThroughItsScope) { EXPECT_EQ(j_.calls, std::vector<std::string>{"scope"}); }

TEST_F(RoleRigTest, EveryFireEventIsOneShot) {
    EventBus::Global().send<ev::FIRE>();
    Frames(1);
    EventBus::Global().send<ev::FIRE>();
    Frames(1);
    // Releasing the trigger must add no shot: the count stays at the two FIRE events.
    EventBus::Global().send<ev::FIREUP>();
    Frames(1);
    EXPECT_EQ(j_.count("shot"), 2);
    EXPECT_TRUE(Profile().m_IsPlayerShoot);
}

TEST_F(RoleRigTest, CrouchingLeavesTheScopeAndStandingUpTakesItAgain) {
    // Drops the "scope" left by set-up, so the exact comparison below sees the crouch's calls
    // alone.
    j_.calls.clear();
    EventBus::Global().send<ev::CROUCH>(true);
    Frames(1);
    EXPECT_EQ(j_.calls, std::vector<std::string>{"third"});
    EXPECT_FALSE(role_->m_IsCanFire);
    EventBus::Global().send<ev::CROUCH>(false);
    Frames(1);
    EXPECT_EQ(j_.calls.back(), "scope");
    Frames(static_cast<int>(0.25f / kFrame));
    EXPECT_TRUE(role_->m_IsCanFire) << "0.2 s after the crouch ends";
}

TEST_F(RoleRigTest, TheGrenadeLeavesTheHandOnceForTheSightPoint) {
    // GRENADE_FIRE below carries a zero vector, so a throw at {3, 0, 12} shows that the target
    // came from this answer.
    auto sight = EventBus::Global().listen<ev::GETSIGHTPOINT>([] { return Vector3{3, 0, 12}; });
    EventBus::Global().send<ev::GRENADE_AIM>();
    Frames(1);
    EXPECT_EQ(j_.count("grenade"), 1);
    EXPECT_EQ(pd_->Hero().hero_cur_weaponID, 401);
    EventBus::Global().send<ev::GRENADE_FIRE>(Vector3{});
    FramesUntil([&] { return Body() == RoleActionType::E_Crouch; });
    EXPECT_EQ(j_.count("throw"), 1);
    EXPECT_EQ(hands_->thrownAt, (Vector3{3, 0, 12}));
    // A thrown grenade has left the hand and must not be put away as well.
    EXPECT_EQ(j_.count("putAwayGrenade"), 0);
    EXPECT_EQ(pd_->Hero().hero_cur_weaponID, 1101) << "the gun is back in hand";
}

TEST_F(RoleRigTest, TheRocketIsLoadedFiredAndPutAway) {
    j_.calls.clear();
    EventBus::Global().send<ev::RPG_AIM>();
    Frames(1);
    // The view changes first, then the launcher appears; the exact list fixes that order.
    EXPECT_EQ(j_.calls, (std::vector<std::string>{"first1", "launcher"}));
    // Waits for the aim action to allow a change before the fire event is sent.
    FramesUntil([&] { return manager_->m_ActionRPGAim->m_IsCanChange; });
    EventBus::Global().send<ev::RPG_FIRE>();
    FramesUntil([&] { return Body() == RoleActionType::E_Crouch; });
    EXPECT_EQ(j_.count("rocket"), 1);
    EXPECT_EQ(j_.count("putAwayLauncher"), 1);
}

TEST_F(RoleRigTest, TheSkillShocksTheScreenForTwoAndAHalfSeconds) {
    // Checks the id as well as the state, so another shock running in slot 0 would not count.
    const auto shaking = [] {
        const auto& big = ShockScreenCtrl::Instance().shock(0);
        return big.state == ShockScreenCtrl::eShockState::Running && big.id == RoleController::kSkillShockId;
    };
    EventBus::Global().send<ev::RELEASSKILL>();
    Frames(1);
    ASSERT_EQ(Body(), RoleActionType::E_AvatarSkill);
    // The checks fall at about 0.45, 0.55, 2.95 and 3.05 s into the skill: off, on, on, off. That
    // puts the start near 0.5 s and the end near 3 s, which makes the two and a half seconds.
    Frames(static_cast<int>(0.45f / kFrame));
    EXPECT_FALSE(shaking());
    Frames(static_cast<int>(0.1f / kFrame));
    EXPECT_TRUE(shaking());
    Frames(static_cast<int>(2.4f / kFrame));
    EXPECT_TRUE(shaking());
    Frames(static_cast<int>(0.1f / kFrame));
    EXPECT_FALSE(shaking());
}

}  // namespace
