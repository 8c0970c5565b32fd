/*
 * Declares the concrete actions a role can run, each a thin subclass that fixes its own type and
 * layer in the BaseAction constructor. The type decides which start requests reach the action, and
 * the layer decides which animator parameter SetState writes. A start runs ActionHandle; an end
 * runs either ActionEndHandle or ActionBreakHandle, so an action whose cleanup must happen both
 * ways overrides both. Handlers that are not overridden stay the empty ones of the base.
 */
#pragma once
// The role's actions. Body-layer actions write "State", upper-body ones "UpState".
#include "combat/role/BaseAction.h"

namespace hl {

class ActionIdle final : public BaseAction {
public:
    explicit ActionIdle(ActionManager& m) : BaseAction(m, RoleActionType::E_Idle, ActionLayer::Body) {}
    void ActionHandle() override;
};

class ActionFire final : public BaseAction {
public:
    explicit ActionFire(ActionManager& m) : BaseAction(m, RoleActionType::E_Fire, ActionLayer::Body) {}
    void ActionHandle() override;
};

// Both ways out of the crouch lead to fireRecoverLater, so an interrupted crouch gets the same
// follow-up as a finished one.
class ActionCrouch final : public BaseAction {
public:
    explicit ActionCrouch(ActionManager& m) : BaseAction(m, RoleActionType::E_Crouch, ActionLayer::Body) {}
    void ActionHandle() override;
    void ActionEndHandle() override { fireRecoverLater(); }
    void ActionBreakHandle() override { fireRecoverLater(); }

private:
    void fireRecoverLater();
};

class ActionRun final : public BaseAction {
public:
    explicit ActionRun(ActionManager& m) : BaseAction(m, RoleActionType::E_Run, ActionLayer::Body) {}
    void ActionHandle() override;
};

class ActionSlide final : public BaseAction {
public:
    static constexpr float kCrouchDelay = 0.15f;
    explicit ActionSlide(ActionManager& m) : BaseAction(m, RoleActionType::E_Slide, ActionLayer::Body) {}
    void ActionHandle() override;
};

// Runs on the upper layer, so it writes "UpState" and leaves the body's "State" alone. A finished
// and a broken reload share finish(). StateRecover is overridden too, so a delayed
// ChangeStateRecover of this action arrives here and not in the base version.
class ActionReload final : public BaseAction {
public:
    static constexpr float kSafetySeconds = 5.0f;
    explicit ActionReload(ActionManager& m) : BaseAction(m, RoleActionType::E_Reload, ActionLayer::Upper) {}
    void ActionHandle() override;
    void ActionEndHandle() override { finish(); }
    void ActionBreakHandle() override { finish(); }
    void Update() override;
    void StateRecover(int value) override;

    float m_ReloadCount = -1;
    float m_timeCount = kSafetySeconds;
    bool m_IsActUI = true;
    float m_RecoverTime = 1;

private:
    void finish();
    TimerUtil::TimerId m_recoverTimer = 0;
};

// Only the normal end has work to do here; a broken swap falls through to the empty
// ActionBreakHandle of the base.
class ActionSwap final : public BaseAction {
public:
    static constexpr float kRecoverDelay = 0.2f;
    explicit ActionSwap(ActionManager& m) : BaseAction(m, RoleActionType::E_SwapWeapon, ActionLayer::Upper) {}
    void ActionHandle() override;
    void ActionEndHandle() override;
};

// Aim assist is suspended while a grenade or rocket is aimed; afterwards the player's own
// setting comes back.
class AimAction : public BaseAction {
protected:
    using BaseAction::BaseAction;
    void SuspendAssist();
    void RestoreAssist();

private:
    // Both fields are private, so the aim actions can reach them only through SuspendAssist and
    // RestoreAssist.
    bool m_suspended = false;
    bool m_savedAssist = true;
};

class ActionGrendeAim final : public AimAction {
public:
    explicit ActionGrendeAim(ActionManager& m) : AimAction(m, RoleActionType::E_GrenadesAim, ActionLayer::Body) {}
    void ActionHandle() override;
    void ActionEndHandle() override { RestoreAssist(); }
    void ActionBreakHandle() override;
};

class ActionGrendeFire final : public BaseAction {
public:
    explicit ActionGrendeFire(ActionManager& m) : BaseAction(m, RoleActionType::E_GrenadesFire, ActionLayer::Body) {}
    void ActionHandle() override;
    // The flag starts true in BaseAction, whose OnStart and OnEnd do not write it, so the value
    // set here outlasts the end of the action.
    void ActionEndHandle() override { m_IsCanChange = false; }
    void ActionBreakHandle() override;
};

class ActionRPGAim final : public AimAction {
public:
    explicit ActionRPGAim(ActionManager& m) : AimAction(m, RoleActionType::E_RPG_Aim, ActionLayer::Body) {}
    void ActionHandle() override;
    void ActionEndHandle() override { RestoreAssist(); }
    void ActionBreakHandle() override;
};

// Derives from BaseAction directly, unlike the rocket's aim action, so it has no aim assist state
// of its own to restore.
class ActionRPGFire final : public BaseAction {
public:
    explicit ActionRPGFire(ActionManager& m) : BaseAction(m, RoleActionType::E_RPG_Fire, ActionLayer::Body) {}
    void ActionHandle() override;
    void ActionEndHandle() override;
    void ActionBreakHandle() override;
};

class ActionDead final : public BaseAction {
public:
    explicit ActionDead(ActionManager& m) : BaseAction(m, RoleActionType::E_Dead, ActionLayer::Body) {}
    void ActionHandle() override;
};

class ActionVictory final : public BaseAction {
public:
    explicit ActionVictory(ActionManager& m) : BaseAction(m, RoleActionType::E_Vectory, ActionLayer::Body) {}
    void ActionHandle() override;
};

class ActionCall final : public BaseAction {
public:
    explicit ActionCall(ActionManager& m) : BaseAction(m, RoleActionType::E_AvatarSkill, ActionLayer::Body) {}
    void ActionHandle() override;
};

class ActionUpIdle final : public BaseAction {
public:
    explicit ActionUpIdle(ActionManager& m) : BaseAction(m, RoleActionType::E_UpIdle, ActionLayer::Upper) {}
    void ActionHandle() override;
};

}  // namespace hl
