/*
 * Runs the tutorial close-up as a chain of phases: StartCloseUp sets the view and slows time,
 * FixedUpdate zooms in, a timer holds the caption, FixedUpdate zooms out, and finish() gives the
 * screen and normal time back. Two flags select the zoom direction, and both are off while the
 * caption stands. Both zooms share one clock, which has to be reset before each of them.
 */
#include "combat/closeup/CloseUpManager.h"

#include <algorithm>

#include "arena/TimeScale.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl {

void CloseUpManager::Awake() {
    // References that are already set are kept; the lookups by name fill in the empty ones.
    if (!m_mainCamera) m_mainCamera = Ref<GameObject>(GameObject::Find("Player", true));
    if (!m_closeUpCamera) {
        if (Transform* t = transform().Find("Camera")) m_closeUpCamera = Ref<Camera>(t->gameObject().GetComponent<Camera>());
    }
    if (!m_sceneUI) m_sceneUI = Ref<GameObject>(GameObject::Find("sceneUI", true));
    if (Transform* t = transform().Find("closeUpCanvas/closeUpText")) m_caption = Ref<Text>(t->gameObject().GetComponent<Text>());
    if (Camera* cam = m_closeUpCamera.get()) cam->SetEnabled(false);
}

void CloseUpManager::StartCloseUp(GameObject* object, int guideStep) {
    if (!object) return;
    EventBus::Global().send<ev::GIVEUPFIRE>();
    m_closeUpObject = Ref<GameObject>(object);
    m_guideStep = guideStep;
    // The rig is moved before the camera looks at the object, since the viewing direction depends
    // on where it stands. The tilt comes after LookAt, which would otherwise overwrite it.
    if (GameObject* player = m_mainCamera.get()) transform().SetPosition(player->transform().position() + Vector3{0, kHeight, 0});
    if (Camera* cam = m_closeUpCamera.get()) {
        cam->transform().LookAt(object->transform().position());
        cam->transform().Rotate({-kTilt, 0, 0});
        cam->SetFieldOfView(kWideFov);
        cam->SetEnabled(true);
    }
    if (GameObject* ui = m_sceneUI.get()) ui->SetActive(false);
    if (GameObject* bag = m_luckyBag.get()) bag->SetActive(false);
    TimeScaleOwner::Instance().SetSlowMotion(kTimeScale);
    m_updateTime = 0;
    m_isStartCloseUp = true;
    m_isEndCloseUp = false;
}

void CloseUpManager::FixedUpdate() {
    Camera* cam = m_closeUpCamera.get();
    if (m_isStartCloseUp) {
        m_updateTime += Time::deltaTime();
        // The factor 2 makes the zoom last half a second: at 0.25 s the field of view is 37.5, at
        // 0.5 s it is 15 and the phase ends.
        const float fov = Mathf::Lerp(kWideFov, kCloseFov, 2.0f * m_updateTime);
        if (cam) cam->SetFieldOfView(fov);
        if (fov <= kCloseFov) {
            m_isStartCloseUp = false;
            showCaption();
            TimerUtil::In(kCaptionFor, TimerCall(this, "hideCaption", [this] { hideCaption(); }));
        }
    } else if (m_isEndCloseUp) {
        m_updateTime += Time::deltaTime();
        const float fov = Mathf::Lerp(kCloseFov, kWideFov, 2.0f * m_updateTime);
        if (cam) cam->SetFieldOfView(fov);
        if (fov >= kWideFov) finish();
    }
}

void CloseUpManager::showCaption() {
    // Set before the early returns, so running() stays true through the pause even when there is
    // no text to show.
    m_captionShown = true;
    Text* caption = m_caption.get();
    if (!caption || m_guideStep < 0) return;
    // A missing camera_word is treated like the table's "-1": the pause runs without a caption.
    const std::string word = data::guide::Instance().getById(m_guideStep, "camera_word").value_or("-1");
    if (word == "-1") return;
    caption->text = word;
    caption->gameObject().SetActive(true);
}

void CloseUpManager::hideCaption() {
    m_captionShown = false;
    if (Text* caption = m_caption.get()) caption->gameObject().SetActive(false);
    m_updateTime = 0;
    m_isEndCloseUp = true;
}

void CloseUpManager::finish() {
    m_isEndCloseUp = false;
    if (Camera* cam = m_closeUpCamera.get()) cam->SetEnabled(false);
    // The slowed time is this close-up's; the battle goes on at normal speed.
    TimeScaleOwner::Instance().ClearSlowMotion();
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_GamePlay;
    if (GameObject* ui = m_sceneUI.get()) ui->SetActive(true);
    if (GameObject* bag = m_luckyBag.get()) bag->SetActive(true);
    EventBus& bus = EventBus::Global();
    bus.send<ev::GUIDE_FINISH>(kDoneGuideStep);
    bus.send<ev::GUIDE_START>(kCrouchGuideStep);
    // An unanswered question gives an empty optional, which also differs from E_Crouch, so the
    // crouch is requested then too.
    if (bus.ask<ev::ROLESTATE>() != RoleActionType::E_Crouch) bus.send<ev::CROUCH>(true);
}

}  // namespace hl
