#pragma once
// Scripted player-side figures (a partner running along the covers, say): BaseEnemy is the
// figure's animation and latches for the player-side tasks, RoleBehave its posture through the
// animator's integer parameters, PathManager its route over the scene's "blindage_" nodes.
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class Animator;
class PlayerData;

class BaseEnemy final : public Component {
public:
    static constexpr float kTargetDistance = 10.0f;
    static constexpr float kArriveDistance = 1.0f;

    Transform* m_transform = nullptr;
    std::string Behave_state;
    std::string behave_Upstate;
    float runDir = 1;
    Animator* m_animator = nullptr;
    int m_RoleID = 0;
    bool m_IsDead = false;
    bool m_IsShoot = false;
    bool m_IsArrived = false;
    RoleActionType m_RoleActionType = RoleActionType::E_Empty;

    void Awake() override;
    // Cross-fades to the action's state unless it is the current action; a right/left action
    // takes the variant of runDir's sign.
    void RoleActbyType(RoleActionType action);
    static RoleActionType Sided(RoleActionType action, float runDir);
    float GetTargetDis() const { return kTargetDistance; }
    // Latches m_IsArrived once the figure is within 1 of the point on the ground.
    bool CheckIsArrived(const Vector3& point);
};

class RoleBehave final : public Component {
public:
    PlayerData* RoleData = nullptr;
    Vector3 m_targetPosition;
    std::string Behave_state = "State";
    std::string behave_Upstate = "UpState";
    float runDir = 0;
    bool m_IsChangeCover = false;
    int m_RoleID = 0;
    bool m_IsDead = false;
    bool m_IsShoot = false;
    bool m_IsArrived = false;

    void Awake() override;
    void Start() override;

    int GetRoleState() const;
    float GetTargetDis() const;
    bool GetIsShoot() const { return m_IsShoot; }
    bool GetIsArrived() const { return m_IsArrived; }
    bool GetIsDead() const { return m_IsDead; }

    void RoleIdle() { lower(0); }
    void RoleFire(bool on) { lower(on ? 2 : 0); }
    void RoleGrenadesAim() { lower(6); }
    void RoleGrenadesFire() { lower(7); }
    void RoleDie() { lower(10); }
    void RoleRun() { lower(runDir >= 0 ? 11 : 12); }
    void RoleCrouch(bool on) { lower(on ? (runDir >= 0 ? 31 : 32) : 0); }
    void RoleSlide() { lower(runDir >= 0 ? 91 : 92); }
    void RoleReload();
    void RoleSwapWeapon() { ChangeStateRecover(behave_Upstate, 5, true); }
    void RoleWalk();
    // The named parameter := value; with recover, back to 0 after 0.15 s.
    void ChangeStateRecover(const std::string& name, int value, bool recover = false);

private:
    void lower(int value) { ChangeStateRecover(Behave_state, value); }
    Animator* m_animator = nullptr;
};

class PathManager final : public Component {
public:
    std::vector<Ref<GameObject>> m_targetObj;
    std::vector<Vector3> m_WayPointsTr;

    void Start() override { Rebuild(); }
    // Every scene node whose name holds "blindage_", in the scene's order.
    void Rebuild();
    Vector3 GetlastPoint() const;
    // The point at `index`, or the last one at or past the end.
    Vector3 GetMovePoint(int index) const;
};

void RegisterRoleFigureComponents();

}  // namespace hl
