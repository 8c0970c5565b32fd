// The shipped role prefab: it loads with the game's component names and wires itself up.
#include <gtest/gtest.h>

#include "RoleFixture.h"
#include "arena/ColliderCache.h"
#include "combat/cover/CoversManager.h"
#include "combat/fire/FiringComponents.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneLoader.h"

using namespace hl;
using namespace hl::test;

namespace {

// Loads the player prefab under a fresh root, steps one frame, then checks the result through the
// role's own components, the global event bus and the collider cache. The fixture registers the
// engine, firing and role components before the test body asks for the prefab. The checks share
// one live object, so the weapon and visibility steps act on the same role found at the start.
class RolePrefabTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        CopyShipped("resources/actor/player/Police.json");
        RegisterEngineComponents();
        RegisterFiringComponents();
        RegisterRoleComponents();
    }
};

TEST_F(RolePrefabTest, ThePrefabIsAReadyRole) {
    GameObject* root = GameObject::Create("Player");
    GameObject* police = PrefabCache::Instantiate("actor/player/Police", root);
    ASSERT_NE(police, nullptr);
    Frames(1);
    role_ = police->GetComponent<RoleController>();
    ASSERT_NE(role_, nullptr);
    manager_ = role_->actionManager();
    ASSERT_NE(manager_, nullptr);
    EXPECT_TRUE(manager_->IsRunning(RoleActionType::E_Idle));
    EXPECT_TRUE(manager_->IsRunning(RoleActionType::E_UpIdle));
    // An ask that gets no answer gives an empty optional. Turning that into null lets the pointers
    // be compared without unwrapping it.
    EXPECT_EQ(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr), police->GetComponent<PlayerData>());
    EXPECT_NE(EventBus::Global().ask<ev::RIGHTHAND>().value_or(nullptr), nullptr);
    EXPECT_NE(CoversManager::Instance(), nullptr) << "a scene without a cover manager gets one";

    // Head and torso hits reach the player's receiver.
    ColliderCache& colliders = ColliderCache::Instance();
    for (const char* part : {"head", "body"}) {
        Transform* t = police->transform().Find(part);
        ASSERT_NE(t, nullptr) << part;
        EXPECT_EQ(colliders.GetRootDamages(&t->gameObject()), police) << part;
    }

    // The body model follows "ShowPlayer"; the gun model goes while a grenade is in hand.
    GameObject* model = &police->transform().Find("ZJ001")->gameObject();
    // No frame runs between this event and the check, so the model has to be hidden during the
    // send itself. The weapon changes below are checked the same way.
    EventBus::Global().send<ev::SHOWPLAYER>(false);
    EXPECT_FALSE(model->activeSelf());
    role_->ChangeWeaponByID(GameDefine::IntGRENADE_ID);
    EXPECT_FALSE(police->transform().Find("rightHand/playerGun")->gameObject().activeSelf());
    role_->ChangeWeaponByCurID();
    EXPECT_TRUE(police->transform().Find("rightHand/playerGun")->gameObject().activeSelf());
}

}  // namespace
