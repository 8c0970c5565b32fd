/*
 * Holds what the role's actions do when they start, end or are broken off. A start handler sets
 * the animator state, drives the role controller and tells the rest of the battle over the event
 * bus. Timed actions do not switch state themselves: they queue an event through SendAct or
 * SendUpAct, and the action manager picks the next action. The controller can be null, so calls on
 * it are guarded, while most bus events go out regardless.
 */
#include "combat/role/Actions.h"

#include "arena/AudioMusicManager.h"
#include "combat/role/ActionManager.h"
#include "combat/role/PlayerData.h"
#include "combat/role/RoleController.h"
#include "data/EventName.h"
#include "platform/Time.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {
EventBus& bus() { return EventBus::Global(); }

// Answers false when the controller or its player data is missing, so callers need no null checks
// of their own.
bool SniperInHand(RoleController* r) {
    PlayerData* pd = r ? r->playerData() : nullptr;
    return pd && pd->GetCurWeapon().wpn_type == static_cast<int>(EN_WPN_TYPE::E_SNIPE);
}
}  // namespace

void ActionIdle::ActionHandle() {
    SetState(RoleActionType::E_Idle);
    RoleController* r = role();
    if (r) r->CameraMoveFirst(0);
    // A true answer means that both the controller and its player data exist, which is why the
    // next statement uses them unchecked.
    if (SniperInHand(r))
        bus().send<ev::OPENSNIPEGLASS>(r->playerData()->m_IsFirst);
    else
        bus().send<ev::SHOWPLAYER>(true);
}

void ActionFire::ActionHandle() {
    SetState(RoleActionType::E_Fire);
    if (RoleController* r = role()) r->Shoot();
}

void ActionCrouch::ActionHandle() {
    SetState(GetDir() >= 0 ? RoleActionType::E_CrouchRight : RoleActionType::E_CrouchLeft);
    if (RoleController* r = role()) {
        r->CameraMoveThird();
        r->ShowSniperAimCross(false);
        // Crouching takes away the right to fire; fireRecoverLater is the delayed way to the
        // controller's FireRecover.
        r->m_IsCanFire = false;
    }
    bus().send<ev::UICROUCH>();
}

void ActionCrouch::fireRecoverLater() {
    // The controller is looked up when the delay ends, not captured now, so one that is missing by
    // then is skipped.
    After(0.2f, "FireRecover", [this] {
        if (RoleController* r = role()) r->FireRecover();
    });
}

void ActionRun::ActionHandle() {
    RoleController* r = role();
    if (r) {
        // Two values decide the side. m_DirMove picks the move call and counts 0 as left, while
        // the animation and the UI event go by GetDir, which counts 0 as right.
        if (r->m_DirMove < 1)
            r->LeftMoveAct();
        else
            r->RightMoveAct();
    }
    if (GetDir() >= 0) {
        SetState(RoleActionType::E_RunRight);
        bus().send<ev::UIRIGHTMOVE>();
    } else {
        SetState(RoleActionType::E_RunLeft);
        bus().send<ev::UILEFTMOVE>();
    }
    bus().send<ev::AGENTMOVE>();
    if (!r) return;
    r->CameraMoveThird();
    r->RoleRunToTarget();
    // Only the player's own role reports its direction; the events above are sent for any role.
    if (r->IsPlayer()) bus().send<ev::MOVEDIR>(r->runDir);
}

void ActionSlide::ActionHandle() {
    const RoleActionType slide = GetDir() >= 0 ? RoleActionType::E_SlideRight : RoleActionType::E_SlideLeft;
    ChangeStateRecover(GameDefine::ActionString, ToInt(slide), false, 0.0f);
    // The slide has no end of its own: after the delay it queues a crouch, and the state table
    // makes the change.
    After(kCrouchDelay, "SlideStateRecover", [this] { SendAct(ActionEvent::Event_Crouch); });
}

void ActionReload::ActionHandle() {
    RoleController* r = role();
    const float budget = r ? r->Reload() : 0.0f;
    // A positive result from the controller's Reload gives the longer recovery of 2 s; zero, or no
    // controller at all, gives 1 s.
    m_RecoverTime = budget > 0 ? 2.0f : 1.0f;
    // A reload asked for again while one runs starts over: only the newest recovery counts.
    if (m_recoverTimer != 0) TimerUtil::Cancel(m_recoverTimer);
    const RoleActionType state = GetDir() >= 0 ? RoleActionType::E_ReloadLeft : RoleActionType::E_ReloadRight;
    ChangeStateRecover(GameDefine::UpActionString, ToInt(state), false, 0.0f);
    m_recoverTimer = After(m_RecoverTime, "StateRecover", [this] { StateRecover(0); });
    m_timeCount = kSafetySeconds;
    // The UI is told once per reload. A restart while one is running finds the flag already down
    // and sends nothing; StateRecover and finish raise it again.
    if (m_IsActUI) {
        bus().send<ev::UIADDBULLET>(r ? r->m_ReloadType : 0);
        m_IsActUI = false;
    }
}

void ActionReload::StateRecover(int) {
    // This timer has just fired, so its id is forgotten first; the next ActionHandle then does not
    // cancel an id that is spent.
    m_recoverTimer = 0;
    SendUpAct(ActionEvent::Event_UpIdle);
    if (RoleController* r = role()) r->ReloadTimeReset();
    m_IsActUI = true;
}

void ActionReload::Update() {
    if (!m_Act) return;
    m_timeCount -= Time::deltaTime();
    if (m_timeCount < 0) {
        // Without its recovery the reload still ends.
        m_timeCount = kSafetySeconds;
        SendUpAct(ActionEvent::Event_UpIdle);
    }
}

// Ends the reload ahead of its timer. The pending recovery is cancelled, or it would queue a
// second return to the upper idle later and might cut short whatever runs by then. Unlike
// StateRecover, it does not call ReloadTimeReset.
void ActionReload::finish() {
    SendUpAct(ActionEvent::Event_UpIdle);
    TimerUtil::CancelAll("StateRecover");
    m_recoverTimer = 0;
    m_ReloadCount = 0;
    m_IsActUI = true;
}

void ActionSwap::ActionHandle() {
    ChangeStateRecover(GameDefine::UpActionString, ToInt(RoleActionType::E_SwapWeapon), true, kRecoverDelay);
    if (RoleController* r = role()) r->SwapWeapon();
    bus().send<ev::UICHANGEWEAPON>();
}

// The second half of the swap: SwapWeapon runs when the action starts, SwapWeaponEnd when it ends.
void ActionSwap::ActionEndHandle() {
    if (RoleController* r = role()) r->SwapWeaponEnd();
}

void AimAction::SuspendAssist() {
    // The player's setting is read on the first call alone. If assist was on, a second call would
    // read back the false written below, and RestoreAssist would then leave it off for good.
    if (!m_suspended) m_savedAssist = SaveManager::Instance().GetAssistAim();
    m_suspended = true;
    SaveManager::Instance().SaveAssistAim(false);
}

void AimAction::RestoreAssist() {
    // Makes a repeated restore harmless: without a suspension the saved value is not written over
    // the current setting.
    if (!m_suspended) return;
    m_suspended = false;
    SaveManager::Instance().SaveAssistAim(m_savedAssist);
}

void ActionGrendeAim::ActionHandle() {
    SetState(RoleActionType::E_GrenadesAim);
    if (RoleController* r = role()) {
        r->CameraMoveThird();
        r->GrenadeAim();
    }
    SuspendAssist();
}

void ActionGrendeAim::ActionBreakHandle() {
    if (RoleController* r = role()) {
        r->DestoryGrenades();
        r->ChangeWeaponByCurID();
    }
    // ThrowGrenades answers this by ending its hold, with no grenade spent and no cooldown.
    bus().send<ev::GRENADE_GIVEUP>();
    RestoreAssist();
}

void ActionGrendeFire::ActionHandle() {
    SetState(RoleActionType::E_GrenadesFire);
    if (RoleController* r = role()) r->GrenadeFire();
    // While this is false the grenade counts as still in the hand, which is what ActionBreakHandle
    // goes by.
    m_IsCanChange = false;
}

void ActionGrendeFire::ActionBreakHandle() {
    // Broken off before the release, the throw is called back and the grenade removed. After the
    // release there is nothing left to take back, so just the flag is reset.
    if (!m_IsCanChange) {
        if (RoleController* r = role()) r->DestoryGrenades();
        bus().send<ev::GRENADE_GIVEUP>();
    }
    m_IsCanChange = false;
}

void ActionRPGAim::ActionHandle() {
    SetState(RoleActionType::E_RPG_Aim);
    m_IsCanChange = false;
    RoleController* r = role();
    if (r) r->CameraMoveFirst(1);
    bus().send<ev::OPENSNIPEGLASS>(false);
    if (r) r->RPGAim();
    SuspendAssist();
}

void ActionRPGAim::ActionBreakHandle() {
    // Lets the rocket button drop its hold without spending a rocket. The assist setting put aside
    // when aiming began is restored at the end.
    bus().send<ev::RPG_GIVEUP>();
    if (RoleController* r = role()) r->DestoryRPG();
    m_IsCanChange = false;
    RestoreAssist();
}

void ActionRPGFire::ActionHandle() {
    SetState(RoleActionType::E_RPG_Fire);
    if (RoleController* r = role()) r->RPGFire();
}

// Removes the launcher and puts the current weapon back in hand. A broken shot needs the same
// cleanup, so ActionBreakHandle calls this after giving up the hold.
void ActionRPGFire::ActionEndHandle() {
    if (RoleController* r = role()) {
        r->DestoryRPG();
        r->ChangeWeaponByCurID();
    }
}

void ActionRPGFire::ActionBreakHandle() {
    bus().send<ev::RPG_GIVEUP>();
    ActionEndHandle();
}

void ActionDead::ActionHandle() {
    SetState(RoleActionType::E_Dead);
    RoleController* r = role();
    // The sound needs both the audio manager and a controller to play from; the change of game
    // state below happens without either.
    if (AudioMusicManager* audio = AudioMusicManager::Instance(); audio && r)
        audio->PlayEffectByID(GameDefine::player_Dead, r->audio());
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_Dead;
    if (r) r->CameraMoveThird();
    bus().send<ev::OPENSNIPEGLASS>(false);
    bus().send<ev::SHOWPLAYER>(true);
    bus().send<ev::GIVEUPFIRE>();
}

void ActionVictory::ActionHandle() {
    SetState(RoleActionType::E_Vectory);
    if (RoleController* r = role()) {
        r->CameraMoveThird();
        r->ChangeWeaponByCurID();
    }
}

void ActionCall::ActionHandle() {
    SetState(RoleActionType::E_AvatarSkill);
    bus().send<ev::SkillAct>();
    bus().send<ev::GUIDE_FINISH>(52);
    if (RoleController* r = role()) {
        r->AddShock();
        r->CameraMoveThird();
        r->ShowSniperAimCross(false);
        // The same lock on firing as in a crouch: the cross is hidden and the role may not shoot.
        r->m_IsCanFire = false;
    }
}

void ActionUpIdle::ActionHandle() {
    // Writes the upper-body parameter, so the body action's own state is left alone.
    ChangeStateRecover(GameDefine::UpActionString, ToInt(RoleActionType::E_UpIdle), false, 0.0f);
}

}  // namespace hl
