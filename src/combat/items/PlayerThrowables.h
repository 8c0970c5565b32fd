#pragma once
// The player's grenade and rocket launcher, for the role's item actions: a pooled grenade into
// the right hand and the launcher model "items/RPG_Gun" made once and reused.
#include "combat/role/RoleRig.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace hl {

class Grenades;
class PlayerData;

class PlayerThrowables final : public Component, public RoleThrowables {
public:
    static constexpr const char* kGrenadePool = "PlayerGrenade";
    static constexpr const char* kLauncherModel = "items/RPG_Gun";

    bool InitGrenades() override;
    void ThrowGrenades(const Vector3& target) override;
    void DestoryGrenades() override;
    void InitRPG() override;
    void FireRPG() override;
    void DestoryRPG() override;

    GameObject* grenade() const { return m_grenade.get(); }
    GameObject* launcher() const { return m_launcher.get(); }

private:
    PlayerData* playerData() const;
    GameObject* rightHand() const;

    Ref<GameObject> m_grenade;
    Ref<GameObject> m_launcher;
};

}  // namespace hl
