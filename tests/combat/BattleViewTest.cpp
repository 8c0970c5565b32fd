// The battle view the screen reads: it follows the battle's parts as they are enabled,
// disabled, pooled and destroyed, and answers only from the live ones.
#include <gtest/gtest.h>

#include "combat/camera/CrossHairSight.h"
#include "combat/items/Grenades.h"
#include "combat/items/ThrowGrenades.h"
#include "combat/role/PlayerData.h"
#include "combat/view/BattleView.h"
#include "data/GameDefine.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"

using namespace hl;

namespace {

// Sets up single scene objects by hand and asks BattleView's static queries about them, with no
// full battle running. The helpers create a player, a sight and grenades; the tests then change
// flags or an object's activity and ask again. The same query has to change its answer as those
// objects change, without being told.
class BattleViewTest : public hl::test::EngineTest {
protected:
    // The same weapon fills all three slots, so the result does not depend on which slot is
    // current.
    PlayerData* MakePlayer(EN_WPN_TYPE type, float aimFov) {
        PlayerData* pd = GameObject::Create("Police")->AddComponent<PlayerData>();
        HeroWeaponData weapon;
        weapon.wpn_type = static_cast<int>(type);
        weapon.aim_fov = aimFov;
        pd->Init(HeroData{}, {weapon, weapon, weapon});
        pd->m_IsFirst = true;
        return pd;
    }
    CrossHairSight* MakeSight(Vector3 point) {
        CrossHairSight* sight = GameObject::Create("CrossHairSight")->AddComponent<CrossHairSight>();
        sight->m_sightPoint = point;
        return sight;
    }
    // A grenade as the pool hands one out, its core child where a lob starts.
    Grenades* MakeGrenade(Vector3 at, DamageType type) {
        GameObject* go = GameObject::Create("grenade");
        go->transform().SetPosition(at);
        GameObject* core = GameObject::Create(std::string(Grenades::kCoreChild), go);
        // The core sits 0.5 above the grenade's own position, so a grenade at (1, 1, 1) has its
        // core at (1, 1.5, 1). An aim taken from the wrong object shows up as a height error.
        core->transform().SetLocalPosition({0, 0.5f, 0});
        Grenades* g = go->AddComponent<Grenades>();
        g->m_damageType = type;
        return g;
    }
};

}  // namespace

TEST_F(BattleViewTest, TheScopeShowsOnlyForASniperRifleInFirstPersonWithNoItemAimed) {
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "no battle";
    PlayerData* sniper = MakePlayer(EN_WPN_TYPE::E_SNIPE, 18);
    // Asserted, not merely expected, because the next line dereferences the optional.
    ASSERT_TRUE(BattleView::ScopeAimFov());
    EXPECT_FLOAT_EQ(*BattleView::ScopeAimFov(), 18);

    sniper->m_IsFirst = false;
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "out of first person";
    sniper->m_IsFirst = true;

    ThrowGrenades* rocket = GameObject::Create("item_1")->AddComponent<ThrowGrenades>();
    rocket->m_isCatchGrenades = true;
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "a rocket aimed through the narrowed view";
    // The catch flag stays true here; just the object goes inactive. The view therefore has to
    // look at activity as well as the flag.
    rocket->gameObject().SetActive(false);
    EXPECT_TRUE(BattleView::ScopeAimFov()) << "the button gone";

    sniper->gameObject().SetActive(false);
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "the player's object inactive";
    sniper->gameObject().SetActive(true);
    EXPECT_TRUE(BattleView::ScopeAimFov()) << "and back";
    Destroy(&sniper->gameObject());
    // The view is asked after a step has run, so the destruction has been carried out by then.
    Step(1);
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "destroyed";

    // The aim_fov is the same 18 as the sniper's, so the weapon type alone accounts for the empty
    // answer.
    MakePlayer(EN_WPN_TYPE::E_RIFE, 18);
    EXPECT_FALSE(BattleView::ScopeAimFov()) << "a rifle without a scope";
}

TEST_F(BattleViewTest, AHeldItemAimsFromThePlayersGrenadeInTheHandToTheSightPoint) {
    const Vector3 point{2, 0, 12};
    ThrowGrenades* button = GameObject::Create("item_2")->AddComponent<ThrowGrenades>();
    button->m_isCatchGrenades = true;
    EXPECT_FALSE(BattleView::HeldItem()) << "no sight to aim by";
    MakeSight(point);
    ASSERT_TRUE(BattleView::HeldItem());
    EXPECT_FALSE(BattleView::HeldItem()->rocket);
    EXPECT_FALSE(BattleView::HeldItem()->grenade) << "no grenade in the hand yet";

    // Only the player's grenade still in the hand: not an enemy's, not one thrown.
    MakeGrenade({5, 5, 5}, DamageType::EnemyExplosion);
    // Right damage type but already thrown, while the one before it is unthrown but of the enemy's
    // type. Each decoy fails one condition, and their distinct positions show which one was picked
    // by mistake.
    Grenades* thrown = MakeGrenade({6, 6, 6}, DamageType::PlayerExplosion);
    thrown->m_IsThrow = true;
    Grenades* inHand = MakeGrenade({1, 1, 1}, DamageType::PlayerExplosion);
    inHand->lobHeight = 3.5f;
    std::optional<BattleView::ItemAim> aim = BattleView::HeldItem();
    ASSERT_TRUE(aim && aim->grenade);
    EXPECT_LT((*aim->grenade - Vector3{1, 1.5f, 1}).Magnitude(), 1e-5f) << "from its core";
    EXPECT_FLOAT_EQ(aim->lobHeight, 3.5f);
    EXPECT_LT((aim->target - point).Magnitude(), 1e-5f);

    // Back in the pool it is no grenade in the hand.
    inHand->gameObject().SetActive(false);
    // The button is still held, so HeldItem keeps a value and just its grenade is empty. The
    // thrown grenade is still active and must not take its place.
    EXPECT_FALSE(BattleView::HeldItem()->grenade);

    button->m_isCatchGrenades = false;
    EXPECT_FALSE(BattleView::HeldItem()) << "let go";
}

TEST_F(BattleViewTest, AHeldRocketAimsStraightAtTheSightPoint) {
    MakeSight({0, 1, 20});
    GameObject::Create("item_2")->AddComponent<ThrowGrenades>();
    ThrowGrenades* rocket = GameObject::Create("item_1")->AddComponent<ThrowGrenades>();
    // A grenade that would qualify for a lob is present on purpose: the empty grenade below then
    // comes from the rocket being held, not from a lack of grenades.
    MakeGrenade({1, 1, 1}, DamageType::PlayerExplosion);
    EXPECT_FALSE(BattleView::HeldItem()) << "neither held";
    rocket->m_isCatchGrenades = true;
    const std::optional<BattleView::ItemAim> aim = BattleView::HeldItem();
    ASSERT_TRUE(aim);
    EXPECT_TRUE(aim->rocket);
    EXPECT_FALSE(aim->grenade) << "a rocket flies from the hand";
}
