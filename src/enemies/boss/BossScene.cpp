/*
 * Stages scripted moments of boss fights, each in its own component that acts in LateUpdate. The
 * camera close-up is driven by two bus events, which only change its state; the turning, holding
 * and restoring happen frame by frame. The other two watch the boss's health: one starts guide
 * steps and forces the king into an escape skill, the other pauses the game and shows a tip whose
 * button resumes it and sends an award. Flags keep these health triggers from firing again each
 * frame.
 */
#include "enemies/boss/BossScene.h"

#include <cmath>

#include "arena/TimeScale.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "enemies/model/EnemyModel.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Variables.h"
#include "platform/render/Camera.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {
// Close enough to snap to the target, used both for the turn's angle and for the field of view.
constexpr float kDone = 0.1f;
}

// ---------------------------------------------------------------------------- camera close-up

void CameraFeatureCtl::Awake() {
    if (Camera* cam = Camera::main()) {
        m_mainCam = Ref<GameObject>(&cam->gameObject());
        m_localEuler = cam->transform().localEulerAngles();
    }
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::CAMERA_FEATURE_BEGIN>([this](Vector3 at) { FeatureBegin(at); }));
    m_subs.push_back(bus.listen<ev::CAMERA_FEATURE_END>([this] { FeatureEnd(); }));
}

void CameraFeatureCtl::FeatureBegin(const Vector3& point) {
    // The scene's camera may wake after this component.
    if (!m_mainCam)
        if (Camera* main = Camera::main()) m_mainCam = Ref<GameObject>(&main->gameObject());
    GameObject* cam = m_mainCam.get();
    if (!cam) return;
    const Vector3 look = point + Vector3{0, m_hoffset, 0} - cam->transform().position();
    // A camera sitting on the point has no direction to look in.
    if (look.SqrMagnitude() < 1e-8f) return;
    m_localEuler = cam->transform().localEulerAngles();
    m_tarRot = Quaternion::LookRotation(look);
    rotate = Turning;
}

void CameraFeatureCtl::FeatureEnd() {
    // An end without a begin is ignored; the view is put back in the next LateUpdate.
    if (rotate != Idle) rotate = Ending;
}

void CameraFeatureCtl::LateUpdate() {
    GameObject* obj = m_mainCam.get();
    Camera* cam = obj ? obj->GetComponent<Camera>() : nullptr;
    if (!cam) return;
    Transform& t = obj->transform();
    const float dt = Time::deltaTime();
    if (rotate == Turning || rotate == Holding) {
        // Held on the target: the camera rig's own turning would take it away again.
        const float angle = Quaternion::Angle(t.rotation(), m_tarRot);
        if (angle <= kDone)
            t.SetRotation(m_tarRot);
        else
            t.SetRotation(Quaternion::Slerp(t.rotation(), m_tarRot, m_rSpeed * dt));
        const float fov = cam->fieldOfView();
        const bool fovDone = std::fabs(fov - m_fovTo) <= kDone;
        if (fovDone) {
            cam->SetFieldOfView(m_fovTo);
        } else {
            // The zoom gathers speed: with m_Aspeed at 10 and frames of 0.02 seconds, m_fovSpeed
            // grows by 0.2 a frame, so from 0 the first step covers 0.004 of the remaining way and
            // the second 0.008.
            m_fovSpeed += m_Aspeed * dt;
            cam->SetFieldOfView(Mathf::Lerp(fov, m_fovTo, m_fovSpeed * dt));
        }
        if (angle <= kDone && fovDone) rotate = Holding;
    } else if (rotate == Ending) {
        t.SetLocalEulerAngles(m_localEuler);
        cam->SetFieldOfView(m_fovFrom);
        rotate = Idle;
        // The component removes itself, so one instance serves one finished close-up.
        Destroy(this);
    }
}

// ---------------------------------------------------------------------------- level 1

void LevelBoosAk::Awake() {
    m_model = Ref<EnemyModel>(GetComponent<EnemyModel>());
    m_special = SaveManager::Instance().IsGuidSpecial(kSeenFlag);
}

void LevelBoosAk::setBlood(int blood, int guide) {
    blood1 = blood;
    blood1_guide = guide;
}

void LevelBoosAk::LateUpdate() {
    EnemyModel* boss = m_model.get();
    if (!boss) return;
    const float hp = boss->Enemy_CurrentHp();
    // blood1 is a percentage: at 50 and a full health of 2000 the line is 1000. Health of exactly
    // 1000 does not count as below it, nor does 0.
    const double line = blood1 * 0.01 * static_cast<double>(boss->enemy_HP);
    const bool below = boss->Loaded() && hp > 0 && static_cast<double>(hp) < line;
    // Once per crossing: a step started every frame would restart the tutorial over and over.
    if (below && !m_belowLine) EventBus::Global().send<ev::GUIDE_START>(blood1_guide);
    m_belowLine = below;

    const bool guideRunning = EventBus::Global().ask<IsGuideRunning>().value_or(false);
    // The escape waits while a guide runs, which may be the step just started above, and is
    // skipped when the seen flag was set at Awake.
    if (m_special || !boss->Loaded() || guideRunning || hp <= 0) return;
    if (m_inspecial || !(hp < kEscapeShare * boss->enemy_HP)) return;
    if (GlobalData::Instance().m_levelNum != 1 || boss->enemy_type != static_cast<int>(E_ENEMY_TYPE::KINGSHIELD)) return;
    m_inspecial = true;
    boss->SetState(E_ENEMY_STATE::Invincible);
    // The escape is passed on through the tree's variables: the skill is stamped with the present
    // time in m_skillCdTime and made the current one. A boss without a tree still becomes
    // invincible.
    if (BehaviorTree* tree = boss->GetBehaviorTree()) {
        Variables& vars = tree->variables();
        if (TextFloatMap* cd = vars.Find<TextFloatMap>("m_skillCdTime")) cd->Set(std::string(kEscapeSkill), static_cast<float>(Time::time()));
        vars.Set<std::string>("m_curSkillId", std::string(kEscapeSkill));
        vars.Set<int>("m_guidspecial", 1);
    }
    EventBus::Global().send<ev::PLAYER_DOWN_ACTION>();
}

// ---------------------------------------------------------------------------- level 15

void Level15BoosAk::Awake() {
    m_model = Ref<EnemyModel>(gameObject().GetComponentInParent<EnemyModel>(true));
    // Without the tip resource m_guid stays empty, and LateUpdate then never pauses the game.
    if (PrefabCache::Instance().Fetch(kTipResource)) {
        GameObject* tip = PrefabCache::Instantiate(kTipResource);
        m_guid = Ref<GameObject>(tip);
        if (tip) {
            tip->SetActive(false);
            if (Transform* t = tip->transform().Find("TipButton/systemBoard/boardText")) m_text = Ref<Text>(t->GetComponent<Text>());
            if (Transform* b = tip->transform().Find("TipButton")) m_bu = Ref<Button>(b->GetComponent<Button>());
            if (Button* button = m_bu.get()) m_click = button->onClick.AddListener([this] { SendGun(); });
        }
    }
}

void Level15BoosAk::OnDestroy() {
    m_subs.clear();
    // Destroyed while the tip is still up, it must give back its own pause, or the game would stay
    // paused.
    if (m_paused) PauseGameManager::Instance().ResumeGame();
    m_paused = false;
    Destroy(m_guid.get());
}

void Level15BoosAk::LateUpdate() {
    EnemyModel* boss = m_model.get();
    if (m_ak || !boss || !boss->Loaded()) return;
    if (!(boss->Enemy_CurrentHp() < boss->enemy_HP * 0.5f)) return;
    GameObject* tip = m_guid.get();
    // Checked before pausing, because the tip's button is what resumes the game.
    if (!tip) return;
    PauseGameManager::Instance().PauseGame();
    m_paused = true;
    if (Text* text = m_text.get()) text->text = std::string(kTipText);
    tip->SetActive(true);
    m_ak = true;
}

void Level15BoosAk::SendGun() {
    // m_paused pairs this resume with the pause in LateUpdate, so OnDestroy does not resume a
    // second time.
    if (m_paused) PauseGameManager::Instance().ResumeGame();
    m_paused = false;
    EventBus::Global().send<ev::SENDGUIDEAWARD_Int>(kTrialAward);
    if (Button* button = m_bu.get()) button->onClick.RemoveListener(m_click);
    Destroy(m_guid.get());
    m_guid.reset();
}

void RegisterBossSceneComponents() {
    ComponentRegistry::Register<CameraFeatureCtl>("CameraFeatureCtl");
    ComponentRegistry::Register<LevelBoosAk>("LevelBoosAk");
    ComponentRegistry::Register<Level15BoosAk>("Level15BoosAk");
}

}  // namespace hl
