/*
 * Drives the player camera by small per-frame steps: the public calls and bus events only set
 * targets, flags and timers, and Update advances them in a fixed order. Start records the local
 * angles and position that recoil, shakes and the sideways shift later work from. Several steps
 * write the same rotation, position or field of view, so the later one in Update wins the frame.
 * Each shot reloads its recoil figures from the current weapon, kicks the view and then fires the
 * gun.
 */
#include "combat/camera/FPSCameraController.h"

#include <algorithm>
#include <cmath>

#include "arena/BattleEventMask.h"
#include "combat/camera/AimMath.h"
#include "combat/camera/ShockScreenCtrl.h"
#include "combat/fire/Shoot.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"

namespace hl {

Camera* FPSCameraController::camera() const { return GetComponent<Camera>(); }

float FPSCameraController::fieldOfView() const {
    const Camera* c = camera();
    // Without a Camera the rest value stands in, so the zoom arithmetic still has a starting
    // point.
    return c ? c->fieldOfView() : kRestFov;
}

void FPSCameraController::setFov(float fov) {
    if (Camera* c = camera()) c->SetFieldOfView(fov);
}

// A generator given through SetRandom is held as a bare pointer and must outlive its use here;
// otherwise the shared one is used.
Random& FPSCameraController::random() const { return m_random ? *m_random : Random::Global(); }

PlayerData* FPSCameraController::player() {
    // Asked again on each call until a player answers, then kept.
    if (!m_playerdata) m_playerdata = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerdata.get();
}

void FPSCameraController::Awake() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::MOVEDIR>([this](int v) { MoveDir(v); }));
    m_subs.push_back(bus.listen<ev::SHAKECAMERA>([this](int kind, Vector3 at) { ShakeCamera(kind, at); }));
    m_subs.push_back(bus.listen<ev::BULLETTARGETDIS>([this](float d) { BulletTargetDis(d); }));
    m_subs.push_back(bus.listen<ev::BULLETCLOSE>([this](float v) { BulletClose(v); }));
    m_subs.push_back(bus.listen<ev::MessageType>([this](int t) { OnMessageType(t); }));
    m_subs.push_back(bus.listen<ev::GAMESUCESS>([this] { GameSucess(); }));
}

void FPSCameraController::OnDestroy() { m_subs.clear(); }

void FPSCameraController::Start() {
    if (!m_parentTransform) {
        Transform* p = transform().parent();
        // The direct parent is preferred; the search by name is the fallback. The result is the
        // point from which ShakeCamera measures distance.
        if (p && p->gameObject().name() == "CameraRoot") {
            m_parentTransform = Ref<GameObject>(&p->gameObject());
        } else if (GameObject* root = GameObject::Find("CameraRoot", true)) {
            m_parentTransform = Ref<GameObject>(root);
        }
    }
    // Must run while the camera is at rest: whatever pose it has now becomes the one recoil and
    // shakes return to.
    m_OrignAngle = NormalizeAngles(transform().localEulerAngles());
    m_OrignPosition = transform().localPosition();
    m_LeftPosition = m_OrignPosition;
    m_RightPosition = m_OrignPosition;
    // The left spot is the rest position itself; the right spot lies 1.3 lower on local x.
    m_RightPosition.x -= kSideShift;
    m_TargetPosition = m_OrignPosition;
    smooth = 0.25f;
    maxFov = kRestFov;
    setFov(kRestFov);
    shakeRotate = {5.0f, 0.0f, 0.0f};
    RotateDir = -1;
    RotateSpeef = 0.01f;
    if (!m_shoot) m_shoot = Ref<Shoot>(GetComponent<Shoot>());
}

// ---------------------------------------------------------------- view change and zoom

void FPSCameraController::CameraMoveFirst(int type) {
    // Type 1 zooms with the rocket field of view, type 0 only clears the flag without zooming, and
    // other values do nothing.
    if (type == 1) {
        m_IsRPG = true;
        CameraMoveFirst();
    } else if (type == 0) {
        m_IsRPG = false;
    }
}

void FPSCameraController::CameraMoveFirst() {
    PlayerData* p = player();
    float aim = p ? p->GetCurWeapon().aim_fov : kRocketFov;
    // A weapon with no positive aim_fov gets the rocket value, 15.
    if (aim <= 0.0f) aim = kRocketFov;
    const float target = m_IsRPG ? kRocketFov : aim;
    if (!IsFirst) {
        m_ChangeCamera = true;
        minFov = target;
        maxFov = kRestFov;
    } else {
        // A weapon change while scoped: zoom straight to the new weapon's field of view.
        m_ChangeCamera = false;
        const float current = fieldOfView();
        const float low = std::min(current, target);
        const float high = std::max(current, target);
        minFov = low;
        maxFov = high;
        // The sign gives the direction: from 30 to 15 the speed is 1.5 * 15 * -1 = -22.5, and from
        // 15 to 30 it is +22.5.
        const float speed = 1.5f * (high - low) * (current > target ? -1.0f : 1.0f);
        m_zoom.Start(current, target, speed, 0.5f, low, high, 0.25f);
    }
    SetIsFirst(true);
    // The rocket choice lasts for one call, so the next zoom follows the weapon again.
    m_IsRPG = false;
}

void FPSCameraController::CameraMoveThird() {
    m_IsRPG = false;
    m_ChangeCamera = true;
    // A weapon change while scoped may have lowered maxFov, so the rest value is put back as the
    // target for zooming out.
    maxFov = kRestFov;
    SetIsFirst(false);
}

void FPSCameraController::SetIsFirst(bool first) {
    IsFirst = first;
    // The flag is copied to the player data before the event, so a listener that reads it there
    // sees the new view.
    if (PlayerData* p = player()) p->m_IsFirst = first;
    EventBus::Global().send<ev::IsFirst>(first);
}

void FPSCameraController::stepViewChange(float dt) {
    if (!m_ChangeCamera) return;
    // sensitivity acts as a duration in seconds: going from 45 to 15 in 0.25 s gives 120 degrees
    // per second.
    const float rate = std::fabs(maxFov - minFov) / (sensitivity > 0.0f ? sensitivity : 0.25f);
    float fov = fieldOfView();
    if (IsFirst) {
        fov -= rate * dt;
        if (fov <= minFov) m_ChangeCamera = false;
    } else {
        fov += rate * dt;
        if (fov >= maxFov) m_ChangeCamera = false;
    }
    // The frame that passes the limit ends the change, and the clamp makes it land exactly on the
    // limit.
    setFov(std::clamp(fov, std::min(minFov, maxFov), std::max(minFov, maxFov)));
}

void FPSCameraController::ChangeWeapon() {
    if (Shoot* gun = m_shoot.get()) gun->InitByData();
}

// ---------------------------------------------------------------- recoil

void FPSCameraController::ShootFire() {
    // With no player, the figures from the previous shot stay in force.
    if (PlayerData* p = player()) {
        HeroWeaponData& w = p->GetCurWeapon();
        m_MaxupValue = w.max_value;
        m_back_speed = w.back_speed;
        m_dowmValue = w.down_value;
        m_upValue = w.up_value;
        m_shakeValue = w.shake_value;
        m_recoil = w.Weapon_recoil();
    }
    m_CurAngle = NormalizeAngles(transform().localEulerAngles());
    // The kick comes before the count goes up, so startKick sees the number of shots fired before
    // this one.
    startKick();
    if (Shoot* gun = m_shoot.get()) {
        gun->Fire();
        gun->m_shootCount += 1;
    }
}

void FPSCameraController::startKick() {
    const int shots = m_shoot ? m_shoot->m_shootCount : 0;
    float kx = random().Range(std::min(m_dowmValue, m_upValue), std::max(m_dowmValue, m_upValue));
    const float s = std::fabs(m_shakeValue);
    const float o = m_OrignAngle.y;
    // The first kStraightShots shots rise straight; later ones also swing sideways by up to
    // shake_value either way.
    float ky = shots < Shoot::kStraightShots ? 0.0f : random().Range(o - s, o + s) - o;
    m_CurAngle = NormalizeAngles(transform().localEulerAngles());
    // The kick stops climbing once the view is about max_value x recoil up.
    if (std::fabs(m_CurAngle.x - kx) > std::fabs(m_OrignAngle.x - m_MaxupValue * m_recoil)) kx = 0.0f;
    m_kickX = kx;
    m_kickY = ky;
    m_curshakeTime = kKickDuration;
    // A shot during a running kick replaces it; what was left of the old one is not applied.
    m_kickLeft = kKickDuration;
}

void FPSCameraController::stepKick() {
    if (m_kickLeft <= 0.0f) return;
    // Counted in frames, not seconds: 1.5 falls by 0.5 each time, so a kick of 0.3 is spread as
    // 0.1 over three frames.
    m_kickLeft -= kKickStep;
    const float share = kKickStep / kKickDuration;
    Vector3 e = NormalizeAngles(transform().localEulerAngles());
    e.x -= share * m_kickX;
    e.y += share * m_kickY;
    transform().SetLocalEulerAngles(e);
    if (m_kickLeft <= 0.0f) {
        m_kickLeft = 0.0f;
        // Recovery starts only after the full kick, and in the same frame, because Update runs
        // stepRecovery next.
        m_IsBackToNormal = false;
    }
}

void FPSCameraController::stepRecovery(float dt) {
    if (m_IsBackToNormal || m_kickLeft > 0.0f) return;
    // A weapon row without a back speed would never come back.
    const float speed = m_back_speed > 0.0f ? m_back_speed : 0.25f;
    // At back speed 0.25 and a 0.02 s frame the view returns 0.5 degrees on each axis.
    const float step = speed * dt * 100.0f;
    Vector3 e = NormalizeAngles(transform().localEulerAngles());
    const auto toward = [step](float v, float rest) {
        const float d = v - rest;
        if (std::fabs(d) <= kRestWindow) return v;
        // The last step stops at the rest angle instead of jumping past it.
        return v - std::copysign(std::min(step, std::fabs(d)), d);
    };
    e.x = toward(e.x, m_OrignAngle.x);
    e.y = toward(e.y, m_OrignAngle.y);
    if (std::fabs(e.x - m_OrignAngle.x) < kRestWindow && std::fabs(e.y - m_OrignAngle.y) < kRestWindow) {
        transform().SetLocalEulerAngles(m_OrignAngle);
        m_IsBackToNormal = true;
        // Only a burst longer than kStraightShots is reset here; a shorter count carries on into
        // the next shots.
        if (Shoot* gun = m_shoot.get(); gun && gun->m_shootCount > Shoot::kStraightShots) gun->m_shootCount = 0;
        return;
    }
    transform().SetLocalEulerAngles(e);
}

// ---------------------------------------------------------------- explosion shake

void FPSCameraController::ShakeCamera(int kind, const Vector3& position) {
    // Without a rig root there is no distance to measure, and the shake is accepted.
    if (GameObject* root = m_parentTransform.get()) {
        if (Vector3::Distance(root->transform().position(), position) > kShakeReach) return;
    }
    if (kind != 1 && kind != 2) return;
    shakeRotate = Vector3::zero();
    shakeBaseRotate = NormalizeAngles(transform().localEulerAngles());
    m_isExplosion = true;
    // ShakeValue is the angle where the swing turns, m_preValue its speed. Kind 2 starts at 1.0
    // and 0.7, kind 1 at 0.75 and 0.525.
    ShakeValue = kind == 2 ? axeShake : maxShake;
    m_preValue = m_preFactor * ShakeValue;
}

void FPSCameraController::stepShake(float dt) {
    if (!m_isExplosion) return;
    // Each turn shrinks the swing to 0.7 of itself: 0.75, 0.525, 0.368, 0.257, 0.18, so a kind 1
    // shake ends after its fourth turn. The view then goes to the rest angle, not to the angle it
    // had when the shake began.
    if (std::fabs(ShakeValue) < 0.25f || std::fabs(m_preValue) < 0.08f) {
        transform().SetLocalEulerAngles(m_OrignAngle);
        m_isExplosion = false;
        return;
    }
    float& r = shakeRotate.x;
    // Past the limit on one side, both limit and speed change sign, sending the swing back the
    // other way.
    if (r > 0.0f && ShakeValue > 0.0f && r > ShakeValue) {
        ShakeValue = -std::fabs(ShakeValue) * m_ShakeFactor;
        m_preValue = -std::fabs(m_preValue) * m_preFactor;
    } else if (r < 0.0f && ShakeValue < 0.0f && r < ShakeValue) {
        ShakeValue = std::fabs(ShakeValue) * m_ShakeFactor;
        m_preValue = std::fabs(m_preValue) * m_preFactor;
    }
    // A slow frame cannot make the swing overshoot.
    m_limitTime = std::min(dt, kShakeFrameCap);
    r += m_limitTime * m_preValue * 100.0f;
    if (r > 300.0f) r -= 360.0f;
    // Built from the angle saved at the start, so this replaces what kick and recovery wrote
    // earlier in the frame.
    transform().SetLocalEulerAngles(shakeRotate + shakeBaseRotate);
}

// ---------------------------------------------------------------- sideways shift

void FPSCameraController::MoveDir(int v) {
    m_moveper_value = 0;
    if (IsFirst) return;
    // Zero counts as right, since only negative values choose the left spot.
    m_TargetPosition = v < 0 ? m_LeftPosition : m_RightPosition;
    m_IsCameraMove = true;
}

void FPSCameraController::stepSideShift() {
    if (!m_IsCameraMove) return;
    Vector3 p = transform().localPosition();
    const float gap = m_TargetPosition.x - p.x;
    if (std::fabs(gap) < kSideDone) {
        m_IsCameraMove = false;
        return;
    }
    // Toward the target from whichever side the camera is on.
    p.x += gap / 10.0f;
    transform().SetLocalPosition(p);
}

// ---------------------------------------------------------------- screen-shock offset

void FPSCameraController::BeginDetlaShack() {
    BattleEventMask::HideEventMask(true, kEventMaskOwner);
    m_IsDeltaShack = true;
    m_deltaPos = Vector3::zero();
    // Pair each call with EndDetlaShack: the position held now is the base for the offsets and the
    // one restored at the end.
    m_deltaShackOrgPos = transform().localPosition();
    m_deltaOrgRotation = transform().rotation();
}

// Replaces the offset rather than adding to it; Update always measures it from the saved position.
void FPSCameraController::AddDetlaPos(const Vector3& offset) { m_deltaPos = offset; }

void FPSCameraController::EndDetlaShack() {
    // Down, not up: a shock must not leave the battle's touches held back.
    BattleEventMask::HideEventMask(true, kEventMaskOwner);
    // Guarded so that an end without a begin does not move the camera to an unset or old position.
    if (m_IsDeltaShack) {
        transform().SetLocalPosition(m_deltaShackOrgPos);
        m_deltaPos = Vector3::zero();
    }
    m_IsDeltaShack = false;
}

// ---------------------------------------------------------------- frame

void FPSCameraController::Update() {
    const float dt = Time::deltaTime();
    stepViewChange(dt);
    // Runs after the view change, so an active weapon zoom has the last word on the field of view
    // between the two.
    if (m_zoom.active()) setFov(m_zoom.Step(fieldOfView(), dt));
    stepKick();
    stepRecovery(dt);
    stepShake(dt);
    stepSideShift();
    stepCloseUp();
    stepVictory(dt);
    ShockScreenCtrl::Instance().Tick();
    // Applied last, over any sideways shift of this frame, and after the tick so that an offset
    // set during it shows at once.
    if (m_IsDeltaShack) transform().SetLocalPosition(m_deltaShackOrgPos + m_deltaPos);
}

}  // namespace hl
