#include "combat/camera/Joystick.h"

#include <cmath>
#include <vector>

#include "arena/LevelLockManager.h"
#include "combat/camera/CameraRootController.h"
#include "combat/camera/CrossHairSight.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
// The touches that aim: those on no widget, and those on this area itself.
std::vector<Touch> aimingTouches(const GameObject& area) {
    if (!UISystem::Exists()) return Input::touches();
    const UISystem& ui = UISystem::Instance();
    std::vector<Touch> out;
    for (const Touch& t : Input::touches()) {
        if (!ui.IsPointerOverUI(t.fingerId)) {
            out.push_back(t);
            continue;
        }
        const GameObject* on = ui.Raycast(t.position).object;
        if (on && on->transform().IsChildOf(area.transform())) out.push_back(t);
    }
    return out;
}
}  // namespace

Vector2 Joystick::AimStep(Vector2 canvasMove, float width, float height) {
    return {canvasMove.x / width, -canvasMove.y / height};
}

void Joystick::Start() {
    if (!m_camera) m_camera = Ref<CameraRootController>(EventBus::Global().ask<ev::GETCAMARE>().value_or(nullptr));
    if (!m_CrossHairSight) {
        if (GameObject* sight = EventBus::Global().ask<ev::GETUISLIP>().value_or(nullptr))
            m_CrossHairSight = Ref<CrossHairSight>(sight->GetComponent<CrossHairSight>());
    }
}

void Joystick::endDrag() {
    if (m_bDraging) {
        if (CameraRootController* cam = m_camera.get()) cam->EndDrag();
    }
    m_bDraging = false;
    m_IsTouch = false;
}

void Joystick::showArea(bool shown) {
    for (Image* img : gameObject().GetComponentsInChildren<Image>(true)) img->SetAlpha(shown ? 1.0f : 0.0f);
    m_areaShown = shown;
}

void Joystick::Update() {
    // The tutorial keeps the aiming area off (and unseen) until its step unlocks it.
    const bool locked = LevelLockManager::Instance().GetInterfaceIsLock(kLock);
    if (locked == m_areaShown) showArea(!locked);
    CameraRootController* cam = m_camera.get();
    if (locked || !m_isShowButton || !m_bTouch || (cam && !cam->TouchAllowed())) {
        endDrag();
        m_touchCount = 0;
        return;
    }
    const std::vector<Touch> touches = aimingTouches(gameObject());
    if (touches.empty()) {
        m_firstPoint = false;
        m_touchCount = 0;
        endDrag();
        return;
    }
    const int count = static_cast<int>(touches.size());
    // A finger lifted and another put down between two frames leaves the count as it was: the
    // new finger's position must still become its base, or its first move jumps the view.
    bool retake = count != m_touchCount;
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) retake = true;
    if (retake) {
        m_basePoint.fill(Vector2{});
        for (int i = 0; i < count && i < kMaxTouches; ++i) m_basePoint[static_cast<std::size_t>(i)] = touches[i].position;
        m_touchCount = count;
        if (!m_bDraging && cam) cam->BeginDrag();
        m_bDraging = true;
        m_IsTouch = true;
        return;
    }
    // A finger that did not move this frame adds nothing: the view holds still with it.
    m_direction = Vector2{};
    for (int i = 0; i < count && i < kMaxTouches; ++i) {
        const Touch& t = touches[static_cast<std::size_t>(i)];
        Vector2& base = m_basePoint[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Moved) {
            m_direction = AimStep(t.position - base, sceenWidth, sceenHeight);
            base = t.position;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            m_direction = Vector2{};
        }
    }
    if (std::fabs(m_direction.x) <= kDeadZone && std::fabs(m_direction.y) <= kDeadZone) return;
    if (cam) cam->UpDateCameraRoot(m_direction);
    if (CrossHairSight* sight = m_CrossHairSight.get()) {
        if (m_direction.x > 0.0f) sight->aimAssist(false);
        else if (m_direction.x < 0.0f) sight->aimAssist(true);
    }
}

}  // namespace hl
