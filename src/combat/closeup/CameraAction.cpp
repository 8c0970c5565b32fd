/*
 * Plays table-driven camera shots: a row is read into the component, a target object is picked
 * from it, and playing it switches the camera on and starts timers for moving, turning and
 * zooming. When a timer fires, it either snaps the value or sets a goal that Update approaches
 * frame by frame. The manager half finds or builds the camera that carries the shot and keeps a
 * reference to the current one. CreateCamera has to come before playing, since it sets that
 * reference and loads the row.
 */
#include "combat/closeup/CameraAction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/render/Camera.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
using LogSystem::Logger;
// Shared by the move, rotate and zoom types of a row; a value other than these two leaves that
// part of the view alone.
constexpr int kTypeSmooth = 1;
constexpr int kTypeSnap = 2;
}  // namespace

Camera* CameraAction::shotCamera() const { return GetComponent<Camera>(); }

bool CameraAction::LoadCameraConfig(int id) {
    const auto& table = data::CameraConfig::Instance();
    const std::string key = std::to_string(id);
    if (!table.hasId(key)) {
        m_ID = id;
        // -1 marks the shot as unusable, and InitCamera and PlayAction both stop on it. The other
        // fields still hold the values of the row loaded before, so they must not be used without
        // checking m_Enable.
        m_Enable = -1;
        return false;
    }
    const auto f = [&](std::string_view c) { return table.getFloatById(key, c); };
    const auto i = [&](std::string_view c) { return table.getIntById(key, c); };
    m_ID = id;
    m_Enable = i("Enable");
    m_targetObj = i("targetObj");
    m_moveSpeed = f("moveSpeed");
    m_moveType = i("moveType");
    m_moveDelay = f("moveDelay");
    m_TargetFOV = f("TargetFOV");
    m_ChangeTime = f("ChangeTime");
    m_ChangeType = i("ChangeType");
    m_ChangeDelay = f("ChangeDelay");
    m_rotateType = i("rotateType");
    m_rotateSpeed = f("rotateSpeed");
    m_rotateDelay = f("rotateDelay");
    m_FadeIn = f("FadeIn");
    m_FadeOut = f("FadeOut");
    m_disenableTime = f("disenableTime");
    return true;
}

void CameraAction::InitCamera(int id) {
    LoadCameraConfig(id);
    m_target.reset();
    // Enable picks the target: 1 takes a scene object by number (targetObj 3 looks for "Cam_3"), 0
    // takes the main camera and copies its rotation at once. With another value, or when the
    // object is not found, the target stays empty and PlayAction just shows the camera where it
    // stands.
    if (m_Enable == 1) {
        GameObject* target = GameObject::Find("Cam_" + std::to_string(m_targetObj), true);
        if (!target) Logger::Warning("get Cam_ failed !");
        m_target = Ref<GameObject>(target);
    } else if (m_Enable == 0) {
        if (Camera* main = Camera::main()) {
            transform().SetRotation(main->transform().rotation());
            m_target = Ref<GameObject>(&main->gameObject());
        }
    }
    if (m_Enable == -1) {
        Logger::Warning("DisAble !");
        return;
    }
    if (Camera* cam = shotCamera()) {
        cam->SetFieldOfView(m_TargetFOV);
        // The camera stays dark until PlayAction, so preparing a shot does not change what the
        // player sees.
        cam->SetEnabled(false);
    }
}

void CameraAction::PlayAction() {
    if (m_Enable == -1) {
        Logger::Warning("DisAble !");
        return;
    }
    // With a time of 0 or less no timer switches the camera off, and the shot counts as over from
    // the start, so a caller waiting for it goes on at once.
    if (m_disenableTime > 0.0f) {
        m_AcmeraAcionOver = false;
        TimerUtil::In(m_disenableTime, Method(this, "Disablecamera", &CameraAction::Disablecamera));
    } else {
        m_AcmeraAcionOver = true;
    }
    if (Camera* cam = shotCamera()) cam->SetEnabled(true);
    GameObject* target = m_target.get();
    if (!target) return;
    // The position is fixed now, while the rotation is read from the target when its timer fires.
    // A target that moves in between is therefore turned to in its later pose but approached at
    // its earlier place; one that is gone by then is skipped by RotateToTarget.
    const Vector3 to = target->transform().position();
    TimerUtil::In(std::max(0.0f, m_moveDelay), TimerCall(this, "MoveToTarget", [this, to] {
        MoveToTarget(to, m_moveType, m_moveSpeed);
    }));
    TimerUtil::In(std::max(0.0f, m_rotateDelay), TimerCall(this, "RotateToTarget", [this] {
        RotateToTarget(m_target.get(), m_rotateType, m_rotateSpeed);
    }));
    TimerUtil::In(std::max(0.0f, m_ChangeDelay), TimerCall(this, "FovToTarget", [this] {
        FovToTarget(m_TargetFOV, m_ChangeType, m_ChangeTime);
    }));
}

void CameraAction::Disablecamera() {
    if (Camera* cam = shotCamera()) cam->SetEnabled(false);
    m_AcmeraAcionOver = true;
}

// For the smooth type `time` is really a rate: Update covers dt x rate of the remaining way. With
// rate 2 and a frame of 0.02 s that is 4% of what is left, so a larger value arrives sooner.
void CameraAction::MoveToTarget(const Vector3& position, int type, float time) {
    if (type == kTypeSnap) {
        transform().SetPosition(position);
    } else if (type == kTypeSmooth) {
        m_moveTo = position;
        m_moveSpeed = time;
        m_moving = true;
    }
}

void CameraAction::RotateToTarget(GameObject* target, int type, float time) {
    if (!target) return;
    if (type == kTypeSnap) {
        transform().SetRotation(target->transform().rotation());
    } else if (type == kTypeSmooth) {
        m_targetRotation = target->transform().rotation();
        m_rotateSpeed = time;
        m_turning = true;
    }
}

void CameraAction::FovToTarget(float fov, int type, float time) {
    Camera* cam = shotCamera();
    if (!cam) return;
    if (type == kTypeSnap) {
        cam->SetFieldOfView(fov);
    } else if (type == kTypeSmooth) {
        // The sign of the speed carries the direction. From 60 to 15 degrees the range is 15 to 60
        // and the speed -45, which ZoomRoutine spreads over `time` seconds. Its own delay is 0
        // because PlayAction's timer has already waited.
        const float current = cam->fieldOfView();
        const float low = std::min(current, fov);
        const float high = std::max(current, fov);
        // The whole way in `time` seconds.
        const float speed = (high - low) * (current > fov ? -1.0f : 1.0f);
        m_zoom.Start(current, fov, speed, time, low, high, 0.0f);
    }
}

void CameraAction::CameraFadeIn() { m_FadeDir = 1; }
void CameraAction::CameraFadeOut() { m_FadeDir = -1; }

void CameraAction::Update() {
    const float dt = Time::deltaTime();
    if (m_moving) {
        transform().SetPosition(Vector3::Lerp(transform().position(), m_moveTo, std::min(1.0f, dt * m_moveSpeed)));
        // Covering a share of the remaining way gets slower and slower near the goal, so the move
        // is declared finished within kMoveDone; the turn below ends within kTurnDone degrees for
        // the same reason.
        if (Vector3::Distance(transform().position(), m_moveTo) < kMoveDone) m_moving = false;
    }
    if (m_turning) {
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), m_targetRotation, dt * m_rotateSpeed));
        if (Quaternion::Angle(transform().rotation(), m_targetRotation) < kTurnDone) m_turning = false;
    }
    if (m_zoom.active()) {
        if (Camera* cam = shotCamera()) cam->SetFieldOfView(m_zoom.Step(cam->fieldOfView(), dt));
    }
    if (m_FadeDir != 0) {
        const float target = m_FadeDir > 0 ? 1.0f : 0.0f;
        if (std::fabs(m_curFadeAlpha - target) > 0.5f) {
            m_curFadeAlpha += kFadeStep * static_cast<float>(m_FadeDir);
            if (Image* img = m_backImage.get()) img->SetAlpha(m_curFadeAlpha);
        } else {
            m_FadeDir = 0;
        }
    }
}

// ---------------------------------------------------------------- CameraManager

CameraManager* CameraManager::Instance() {
    // Looked up on each call instead of cached, so no pointer to a manager that went away with its
    // scene is handed out.
    if (GameObject* go = GameObject::Find(kObjectName, true)) {
        if (auto* m = go->GetComponent<CameraManager>()) return m;
    }
    return GameObject::Create(std::string(kObjectName))->AddComponent<CameraManager>();
}

void CameraManager::CreateCamera(int id, Camera* camera) {
    CameraAction* action = nullptr;
    if (camera) {
        action = camera->gameObject().GetComponent<CameraAction>();
        if (!action) action = camera->gameObject().AddComponent<CameraAction>();
    } else {
        GameObject* rig = m_configCamera.get();
        // The shared rig is built once and reused by later shots for as long as it lives.
        if (!rig) {
            if (auto prefab = PrefabCache::Instance().Fetch(kConfigCamera)) rig = PrefabCache::Instantiate(prefab);
            if (!rig) {
                // No designed rig: a bare camera plays the shot the same way.
                rig = GameObject::Create("ConfigCamera");
                Camera* shot = rig->AddComponent<Camera>();
                // In front of the main camera while the shot plays.
                shot->SetDepth(1);
                shot->SetEnabled(false);
                // The action has to sit on the same object as the camera, because shotCamera()
                // looks for the camera among its own components.
                rig->AddComponent<CameraAction>();
            }
            m_configCamera = Ref<GameObject>(rig);
        }
        action = rig->GetComponentInChildren<CameraAction>(true);
        if (!action) Logger::Warning("m_cameraAction is null !!");
        // The shared shot starts from the player's eye and moves, turns and zooms from there; left
        // where the last shot ended (or at the origin, below the floor) it would cut to nowhere.
        if (Camera* main = Camera::main(); main && action) {
            action->transform().SetPositionAndRotation(main->transform().position(), main->transform().rotation());
            if (Camera* shot = action->shotCamera()) shot->SetBackgroundColor(main->backgroundColor());
        }
    }
    // Without an action the reference becomes empty: playing then does nothing and GetActionIsOver
    // reports true.
    m_cameraAction = Ref<CameraAction>(action);
    if (action) action->InitCamera(id);
}

void CameraManager::initCameraAction(int id) {
    if (CameraAction* a = m_cameraAction.get()) a->InitCamera(id);
}

void CameraManager::playCameraAction() {
    if (CameraAction* a = m_cameraAction.get()) a->PlayAction();
}

void CameraManager::PlayCamAnimation(std::string_view clip, GameObject& at) {
    // The old rig goes first, so it is removed even when the prefab for the new one cannot be
    // fetched.
    Destroy(m_animationRig.get());
    m_animationRig.reset();
    if (!PrefabCache::Instance().Fetch(kAnimationRoot)) return;
    GameObject* rig = PrefabCache::Instantiate(kAnimationRoot);
    if (!rig) return;
    Camera* main = Camera::main();
    rig->transform().SetPositionAndRotation(at.transform().position(),
                                            main ? main->transform().rotation() : Quaternion::identity());
    if (Animator* animator = rig->GetComponentInChildren<Animator>(true)) animator->Play(clip);
    m_animationRig = Ref<GameObject>(rig);
}

bool CameraManager::GetActionIsOver() const {
    const CameraAction* a = m_cameraAction.get();
    // No shot counts as a finished one, so code that polls for the end does not wait forever.
    return !a || a->GetActionIsOver();
}

}  // namespace hl
