// The camera's side of the last-bullet close-up and its victory zoom.
#include <algorithm>
#include <cmath>

#include "arena/AudioMusicManager.h"
#include "arena/TimeScale.h"
#include "combat/camera/FPSCameraController.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"

namespace hl {

namespace {
constexpr float kCloseUpFov = 15.0f;
constexpr float kBulletTime = 0.01f;
constexpr float kEndingTime = 0.2f;
constexpr float kRestoreAfter = 0.14f;
// The glide covers this share of the remaining way per step, less kGlideDecay each time: 0.05 /
// 0.0001 gives about 500 steps until the share is 0 and the camera stops closing in.
constexpr float kGlideStart = 0.05f;
constexpr float kGlideDecay = 0.0001f;
constexpr float kSwingFrom = 0.5f;
constexpr float kSwingLimit = 6.0f;
constexpr float kSwingFast = 0.5f;
}  // namespace

void FPSCameraController::BulletTargetDis(float distance) {
    m_BulletTargetDis = distance;
    GameObject* bullet = EventBus::Global().ask<ev::GETBULLET>().value_or(nullptr);
    m_bulllet = Ref<GameObject>(bullet);
    // Without a bullet nothing has been slowed, paused or reparented yet, and m_closeUpRunning is
    // not set here, so leaving at this point needs no undoing.
    if (!bullet) {
        LogSystem::Logger::Warning("m_bulllet is null");
        return;
    }
    Transform* holder = bullet->transform().FindDeep("BulletCameraRoot");
    if (!holder) holder = &GameObject::Create("BulletCameraRoot", bullet)->transform();
    m_bullletCameraRoot = Ref<GameObject>(&holder->gameObject());

    setFov(kCloseUpFov);
    TimeScaleOwner::Instance().SetSlowMotion(kBulletTime);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PauseAllEffect();
    EventBus::Global().send<ev::GIVEUPFIRE>();
    RotateSpeef = 0.05f;
    RotateY = 0;
    // The holder is reused by later close-ups and may still be turned by the last swing, so it is
    // straightened before the camera is attached.
    holder->SetLocalRotation(Quaternion::identity());
    // The world position is kept while the parent changes, so the glide starts from where the
    // camera already is instead of jumping to the bullet.
    transform().SetParent(holder, true);
    transform().SetLocalRotation(Quaternion::Euler(m_OrignAngle));
    m_glide = kGlideStart;
    m_gliding = true;
    m_closeUpRunning = true;
    m_closeUpEnding = false;
    EventBus::Global().send<ev::ROLEEFFECT>(E_EffectType::E_BulletLine);
    // Has to follow the reparenting: the sign of x tells on which side of the bullet the camera
    // is, and that decides which way it swings.
    RotateDir = transform().localPosition().x >= 0.0f ? 1 : -1;
}

void FPSCameraController::BulletClose(float value) {
    if (value == 0.0f) RotateSpeef = kSwingFast;
}

void FPSCameraController::stepCloseUp() {
    if (m_gliding) {
        const Vector3 p = Vector3::Lerp(transform().localPosition(), m_bulletPosiotion, m_glide);
        transform().SetLocalPosition(p);
        m_glide = std::max(0.0f, m_glide - kGlideDecay);
        // The swing waits until the camera is within 0.5 units of its place behind the bullet; the
        // glide carries on alongside it.
        if (Vector3::Distance(p, m_bulletPosiotion) < kSwingFrom) m_IsLastBullet = true;
    }
    // The limit is tested before the step, so the angle may end one step beyond it: at 0.5 per
    // step it goes from 6 to 6.5 and then stays.
    if (m_IsLastBullet && std::fabs(RotateY) <= kSwingLimit) {
        RotateY += RotateSpeef * static_cast<float>(RotateDir);
        if (GameObject* holder = m_bullletCameraRoot.get()) holder->transform().SetLocalEulerAngles({0, RotateY, 0});
    }
}

void FPSCameraController::OnMessageType(int type) {
    // Only a running close-up ends; a stray message must not slow the game.
    if (type != 0 || !m_closeUpRunning) return;
    m_closeUpRunning = false;
    m_closeUpEnding = true;
    m_gliding = false;
    TimeScaleOwner::Instance().SetSlowMotion(kEndingTime);
    m_IsLastBullet = false;
    // The camera leaves the bullet here, before the bullet is parked: BulletEffect sends this
    // message ahead of its end event. It keeps its world position until restoreAfterCloseUp puts
    // it back in its normal pose.
    if (GameObject* root = m_parentTransform.get()) transform().SetParent(&root->transform(), true);
    TimerUtil::In(kRestoreAfter, Method(this, "restoreAfterCloseUp", &FPSCameraController::restoreAfterCloseUp));
    EventBus::Global().send<ev::ROLEEFFECTCLOSE>(E_EffectType::E_BulletLine);
}

void FPSCameraController::restoreAfterCloseUp() {
    transform().SetLocalPosition(m_TargetPosition);
    transform().SetLocalEulerAngles(m_OrignAngle);
    TimeScaleOwner::Instance().ClearSlowMotion();
    // The effects paused for the slow motion come back with normal time.
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->RecoverAllEffect();
    m_closeUpEnding = false;
}

// ---------------------------------------------------------------- victory zoom

void FPSCameraController::GameSucess() {
    // A fresh state drops whatever was left of an earlier zoom, including its elapsed time.
    m_victory = VictoryZoom{};
    m_victory.active = true;
    m_victory.wait = fieldOfView() >= 30.0f ? 0.1f : 0.4f;
}

void FPSCameraController::stepVictory(float dt) {
    if (!m_victory.active) return;
    if (m_victory.wait > 0.0f) {
        m_victory.wait -= dt;
        if (m_victory.wait > 0.0f) return;
        // The per-frame amounts are fixed from this frame's time.
        m_victory.step1 = (fieldOfView() - m_VectoryFovBegin) * dt;
        m_victory.step2 = (m_VectoryFovBegin - m_vectoryFovEnd) * dt;
        m_victory.elapsed = 0;
    }
    m_victory.elapsed += dt;
    // Two phases share one clock: step1 is added up to the first second, step2 from there until
    // two seconds have passed.
    const float add = m_victory.elapsed <= 1.0f ? m_victory.step1 : m_victory.step2;
    // std::clamp requires its lower bound not to exceed the upper, so the limits are sorted first;
    // minFov and maxFov may then come in either order.
    setFov(std::clamp(fieldOfView() + add, std::min(minFov, maxFov), std::max(minFov, maxFov)));
    if (m_victory.elapsed >= 2.0f) m_victory.active = false;
}

}  // namespace hl
