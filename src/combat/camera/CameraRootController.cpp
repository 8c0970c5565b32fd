/*
 * Drags and assist aim both turn this root and share m_RootAngle, the local angles in degrees,
 * kept within limits around the rest angles taken in Start. A drag enters through
 * UpDateCameraRoot. Assist aim runs from Update as a small state machine: detect finds a target
 * and sets targetAngle, move turns towards it, and None waits before looking again. FixedUpdate
 * handles the turn to the battle centre, and followCrouch shifts the position only.
 */
#include "combat/camera/CameraRootController.h"

#include <cmath>

#include "arena/BattleEventMask.h"
#include "arena/BodyPoints.h"
#include "arena/ColliderCache.h"
#include "combat/camera/AimMath.h"
#include "combat/camera/FPSCameraController.h"
#include "combat/fire/AttackSources.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl {

// Both limits are read as positive amounts. Start flips the sign of the down limit, so this has to
// run before it.
void CameraRootController::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("limitUp", m_limitAnglesUp);
    r.Read("limitDown", m_limitAnglesDown);
}

void CameraRootController::Awake() {
    const int sensitivity = PlayerDataManager::GetInstance().P_playerinfo.m_TouchSen;
    // A stored sensitivity of 0 or less keeps the default speed of 50.
    if (sensitivity > 0) m_cameraMoveSpeed = static_cast<float>(sensitivity);
    const Transform& t = transform();
    m_vectoyPosition = t.localPosition() + t.localRotation() * Vector3{-0.25f, -0.45f, -1.0f};
    m_vectoyRotation = {-8.0f, 0.0f, 0.0f};
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GETCAMARE>([this] { return this; }));
    m_subs.push_back(bus.listen<ev::SIGHTENEMY>([this](int v) { Aimed(v); }));
    m_subs.push_back(bus.listen<ev::GAMESUCESS>([this] { GameSucess(); }));
}

void CameraRootController::OnDestroy() { m_subs.clear(); }

void CameraRootController::Start() {
    m_RootAngle = NormalizeAngles(transform().localEulerAngles());
    // The rest angles are the centre of all limits and must be taken before anything turns the
    // root.
    m_limitOrgAngles = m_RootAngle;
    // Turns the amounts into offsets: 30 becomes -30, so rest plus offset is the lower bound. It
    // must happen once only, as a second pass would flip the sign back.
    m_limitAnglesDown = {-m_limitAnglesDown.x, -m_limitAnglesDown.y, 0.0f};
    m_DownAngle = 45.0f;
    m_UpAngle = 100.0f;
    if (!CameraController) {
        if (Transform* cam = transform().Find("Main Camera"))
            CameraController = Ref<FPSCameraController>(cam->gameObject().GetComponent<FPSCameraController>());
        if (!CameraController)
            CameraController = Ref<FPSCameraController>(gameObject().GetComponentInChildren<FPSCameraController>(true));
    }
    if (FPSCameraController* cam = CameraController.get()) m_cameraSpeedFactor = cam->minFov / cam->maxFov;
    const Camera* view = Camera::main();
    // Without a main camera the centre of a 1280 x 720 screen is assumed.
    m_ScrennCenter = view ? Vector3{view->pixelWidth() / 2.0f, view->pixelHeight() / 2.0f, 0.0f}
                          : Vector3{640.0f, 360.0f, 0.0f};
    player();
}

// Asks again on each call until somebody answers, then keeps the reference. The result can be
// null, and callers check for it.
PlayerData* CameraRootController::player() {
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

float CameraRootController::limitValue(float v, float up, float down, float origin) const {
    return LimitValue(v, up, down, origin);
}

void CameraRootController::SetCameraMoveSpeed(float speed) {
    m_cameraMoveSpeed = speed;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    // The profile keeps whole numbers, so 62.7 is saved as 62 and comes back as 62 in the next
    // Awake, while the running camera uses 62.7.
    profile.P_playerinfo.m_TouchSen = static_cast<int>(speed);
    // The record holds the balances too: store the live ones, never a stale copy.
    profile.P_playerinfo.m_GoldMoney = profile.GoldMoney();
    profile.P_playerinfo.m_Diamonds = profile.Diamonds();
    profile.P_playerinfo.m_IsPopBuyUI = profile.m_IsPopBuyUI;
    SaveManager::Instance().SavePlayerInfo(profile.P_playerinfo);
}

void CameraRootController::UpDateCameraRoot(Vector2 step) {
    if (PlayerDataManager::GetInstance().m_IsGameOver) return;
    m_cameraSpeedFactor = 1.0f;
    PlayerData* p = player();
    float f = m_UpAngle;
    if (p && p->m_IsFirst) {
        // In first person the weapon's own aim_angle sets how far a step turns, in place of the
        // 100 used otherwise.
        f = p->GetCurWeapon().aim_angle;
        m_DownAngle = f;
    }
    // Sensitivity is exponential: speed 0 gives 1, 50 gives 2 and 100 gives 4. At speed 50 with f
    // at 100, a step of 0.01 turns the yaw by 2 degrees and the pitch by 1, because yFactor halves
    // it.
    const float k = std::pow(2.0f, m_cameraMoveSpeed / 50.0f);
    const Vector3& o = m_limitOrgAngles;
    const float pitch = limitValue(m_RootAngle.x - yFactor * step.y * f * k, o.x + m_limitAnglesUp.x,
                                   o.x + m_limitAnglesDown.x, o.x);
    const float yaw = limitValue(m_RootAngle.y + step.x * f * k, o.y + m_limitAnglesUp.y, o.y + m_limitAnglesDown.y, o.y);
    m_RootAngle = {pitch, yaw, 0.0f};
    transform().SetLocalEulerAngles(m_RootAngle);
    // The role gets the offset from rest, not the absolute angles.
    if (p) p->m_cureentOrAngles = m_RootAngle - m_limitOrgAngles;
}

// ---------------------------------------------------------------- assist aim

void CameraRootController::BeginDrag() {
    m_bDraging = true;
    // Forgetting the target makes the next detection choose between head and body afresh.
    m_TargetTransform.reset();
}

void CameraRootController::EndDrag() {
    m_bDraging = false;
    // Going through None gives the player the redetect delay of a quarter second before the assist
    // takes hold again.
    aimStatus = AssistAimStatus::None;
}

// The assist may turn while no finger moves and the view has not already settled on an enemy.
// After an arrival it stays off until the sight leaves the enemy, so it does not hold the view on
// the target.
bool CameraRootController::aimFree() const {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Moved) return false;
    return !m_IsAimed || !m_IsArrTarget;
}

void CameraRootController::Update() {
    if (SaveManager::Instance().GetAssistAim()) AssistAim();
    followCrouch();
    stepVictory(Time::deltaTime());
}

void CameraRootController::followCrouch() {
    // Once the battle is over the victory view moves the root.
    if (PlayerDataManager::GetInstance().m_IsGameOver) return;
    const PlayerData* p = player();
    const float drop = p ? PlayerData::kCrouchDrop * p->m_crouchPose : 0.0f;
    if (drop == m_crouchDrop) return;
    // By the change only, so whatever else placed the root keeps its place.
    transform().SetLocalPosition(transform().localPosition() - Vector3{0.0f, drop - m_crouchDrop, 0.0f});
    m_crouchDrop = drop;
}

void CameraRootController::AssistAim() {
    switch (aimStatus) {
        case AssistAimStatus::None:
            // None is visited every frame, and the flag keeps it to one pending timer.
            if (!once) {
                targetRot = Quaternion::identity();
                once = true;
                TimerUtil::In(kRedetectDelay, TimerCall(this, "AssistAimWait", [this] {
                    aimStatus = AssistAimStatus::Detect;
                    once = false;
                }));
            }
            break;
        case AssistAimStatus::Detect:
            if (!m_bDraging) detect();
            break;
        case AssistAimStatus::Move: move(); break;
        case AssistAimStatus::Finish: break;
    }
}

void CameraRootController::detect() {
    const Camera* view = Camera::main();
    if (!view) return;
    const Transform& cam = view->transform();
    // A thick ray along the view, so an enemy slightly beside the centre is found too. Only the
    // Enemy layer is tested, so walls do not stop it.
    const auto hit = Physics::SphereCast(cam.position(), SphereRadius, cam.forward(), detectDistance,
                                         Layers::Mask({Layers::Get().Enemy}));
    if (!hit || !aimFree()) return;
    GameObject* node = hit->gameObject.get();
    // The collider hit may be a limb; the cache leads from it to the enemy's root object, which
    // carries the model.
    GameObject* root = node ? ColliderCache::Instance().GetRoot(node) : nullptr;
    IEnemyModel* enemy = root ? root->GetComponent<IEnemyModel>() : nullptr;
    if (!enemy) return;
    const Vector3 gap = root->transform().position() - cam.position();
    // The distance is measured on the ground, without height. An enemy nearer than 5 units or
    // already dead is dropped, and detection pauses for the delay.
    if (std::sqrt(gap.x * gap.x + gap.z * gap.z) < kTooClose || enemy->GetEnemy_CurrentHp() <= 0.0f) {
        aimStatus = AssistAimStatus::None;
        m_TargetTransform.reset();
        return;
    }
    // Chosen only while no target is held, so the aim does not flip between head and body as the
    // view turns.
    if (!m_TargetTransform) {
        const auto bodies = root->GetComponentsInChildren<BodyPoint>(true);
        if (bodies.empty()) {
            LogSystem::Logger::Warning("target is null !");
            return;
        }
        GameObject* body = &bodies.back()->gameObject();
        GameObject* pick = body;
        if (HitPoint* head = root->GetComponentInChildren<HitPoint>(true)) {
            const auto screenGap = [&](GameObject* g) {
                const Vector3 s = view->WorldToScreenPoint(g->transform().position());
                return Vector2::Distance({s.x, s.y}, {m_ScrennCenter.x, m_ScrennCenter.y});
            };
            // The point nearer to the screen centre wins, and a tie goes to the head.
            if (screenGap(&head->gameObject()) <= screenGap(body)) pick = &head->gameObject();
        }
        m_TargetTransform = Ref<GameObject>(pick);
    }
    // A camera's world rotation is the root's rotation times its own local one, so multiplying by
    // the inverse of the local part leaves the rotation the root needs.
    targetRot = Quaternion::LookRotation(m_TargetTransform->transform().position() - cam.position());
    // The root turns so that the camera, at its pose under the root, looks along targetRot.
    targetAngle = targetRot * Quaternion::Inverse(cam.localRotation());
    aimStatus = AssistAimStatus::Move;
    m_IsArrTarget = false;
}

// Makes one step of the turn. Unless it has arrived, it hands back to Detect, so detection and
// turning alternate frame by frame and a moving enemy's position is refreshed between steps.
void CameraRootController::move() {
    // A resting finger does not end the turn; it takes a drag together with a moving touch or a
    // settled aim.
    if (!aimFree() && m_bDraging) {
        aimStatus = AssistAimStatus::None;
        return;
    }
    // Being within 0.1 degrees is not enough: the sight must also report an enemy, or the search
    // goes on.
    if (m_IsAimed && Quaternion::Angle(transform().rotation(), targetAngle) < kArrived) {
        aimStatus = AssistAimStatus::None;
        m_IsArrTarget = true;
        m_TargetTransform.reset();
    } else {
        aimStatus = AssistAimStatus::Detect;
    }
    m_RootAngle = NormalizeAngles(transform().localEulerAngles());
    EventBus::Global().send<ev::CurAngle>(m_RootAngle - m_limitOrgAngles);
    // Covers a share of the remaining angle: at 60 frames per second 20/60, a third, per step, so
    // the turn slows as it closes in.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), targetAngle, Time::deltaTime() * aimAssistSpeed));
    // The assist turns no further than a drag may: past the limits, the next drag would snap the
    // view back by the difference.
    const Vector3 turned = NormalizeAngles(transform().localEulerAngles());
    const Vector3& o = m_limitOrgAngles;
    const Vector3 kept{limitValue(turned.x, o.x + m_limitAnglesUp.x, o.x + m_limitAnglesDown.x, o.x),
                       limitValue(turned.y, o.y + m_limitAnglesUp.y, o.y + m_limitAnglesDown.y, o.y), 0.0f};
    // Written back only when a limit cut something, so an ordinary turn keeps its exact rotation.
    if (kept.x != turned.x || kept.y != turned.y) transform().SetLocalEulerAngles(kept);
}

// ---------------------------------------------------------------- turn to the battle centre

void CameraRootController::RotateToCenter() { m_IsSmoothRotate = true; }

// Eases the local rotation towards m_targetRotation and ends within 4.5 degrees of it, leaving the
// small rest unturned. Touch input is refused until then.
void CameraRootController::FixedUpdate() {
    if (!m_IsSmoothRotate) return;
    const Quaternion target = Quaternion::Euler(m_targetRotation);
    transform().SetLocalRotation(Quaternion::Slerp(transform().localRotation(), target, Time::deltaTime() * 10.0f));
    if (Quaternion::Angle(transform().localRotation(), target) < 4.5f) {
        m_IsSmoothRotate = false;
        // The end of the turn leaves the overlay down: put up here it would hold every touch of
        // the battle back, and nothing takes it down again.
        BattleEventMask::HideEventMask(true, kTurnMaskOwner);
        // Takes over the angles the turn ended at; otherwise the next drag would start from the
        // old ones and the view would jump back.
        m_RootAngle = NormalizeAngles(transform().localEulerAngles());
    }
}

}  // namespace hl
