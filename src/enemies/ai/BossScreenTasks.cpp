// What the boss trees do to the player's camera and screen: the close-up on the boss's cover,
// the camera control and the joystick switched off while the boss shows himself, the boss panel
// shown for the fight, and the scripted camera shots.
#include "battle/spawner/EnemyBornManager.h"
#include "combat/camera/CameraRootController.h"
#include "combat/closeup/CameraAction.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/boss/BossUI.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hl::ai {
namespace {

void showPanel(bool shown) { BossUIMgr::Get()->SetVisible(shown); }

// Starts or ends the camera's close-up on the boss's cover. OnStart supplies the point and Update
// sends the event.
class SendFovToCam final : public EnemyAction {
public:
    bool m_fovTo = false;
    static void Describe(TaskFields<SendFovToCam>& f) { f.Field("m_fovTo", &SendFovToCam::m_fovTo).Uses<Vector3>("m_target"); }
    void OnStart() override {
        // A zero vector stands for "no target yet". A point already set by another task, such as
        // the king's charge, is kept.
        if (!enemy() || vars().Get<Vector3>("m_target") != Vector3::zero() || enemy()->attack_pos.empty()) return;
        if (GameObject* cover = FindRootCover(enemy()->attack_pos.front()))
            vars().Set<Vector3>("m_target", cover->transform().position());
    }
    TaskStatus Update() override {
        // The flag is not cleared in this class, so one task object sends its event once, however
        // often the tree returns to it.
        if (m_sent) return TaskStatus::Success;
        m_sent = true;
        if (m_fovTo)
            EventBus::Global().send<ev::CAMERA_FEATURE_BEGIN>(vars().Get<Vector3>("m_target"));
        else
            EventBus::Global().send<ev::CAMERA_FEATURE_END>();
        return TaskStatus::Success;
    }

private:
    bool m_sent = false;
};

// One flag switches the camera control, the joystick and the boss panel together, so a tree that
// turns them off must run the task again with true to give them back.
class SetCamEnable final : public EnemyAction {
public:
    bool m_enable = false;
    static void Describe(TaskFields<SetCamEnable>& f) { f.Field("m_enable", &SetCamEnable::m_enable); }
    TaskStatus Update() override {
        EventBus& bus = EventBus::Global();
        // value_or turns "nobody answered" into the same null as an empty answer, so one test
        // covers both.
        if (CameraRootController* cam = bus.ask<ev::GETPLAYERDATA_Camera>().value_or(nullptr)) cam->SetEnabled(m_enable);
        if (EnemyBornManager* spawner = EnemyBornManager::Instance())
            if (GameObject* joy = spawner->Joy()) joy->SetActive(m_enable);
        // Sent for both values of the flag, so the player's fire is given up when control returns
        // as well as when it is taken.
        bus.send<ev::GIVEUPFIRE>();
        showPanel(m_enable);
        return TaskStatus::Success;
    }
};

// Switches the joystick object and the boss panel. The object is looked up by name once and kept
// in the tree variable m_sceneUI, so later runs skip the search.
class SetFightUi final : public EnemyAction {
public:
    bool m_bVisible = false;
    static void Describe(TaskFields<SetFightUi>& f) { f.Field("m_bVisible", &SetFightUi::m_bVisible).Uses<Ref<GameObject>>("m_sceneUI"); }
    void OnStart() override {
        if (!enemy() || vars().GetObject("m_sceneUI")) return;
        vars().SetObject("m_sceneUI", GameObject::Find("joyStickControl", true));
    }
    TaskStatus Update() override {
        if (GameObject* ui = vars().GetObject("m_sceneUI")) ui->SetActive(m_bVisible);
        showPanel(m_bVisible);
        return TaskStatus::Success;
    }
};

class AcCameraAct final : public EnemyAction {
public:
    static void Describe(TaskFields<AcCameraAct>& f) { f.Uses<int>("m_ActionID"); }
    TaskStatus Update() override {
        // Infinite mode skips the shot but still reports success, so a sequence holding this task
        // goes on.
        if (GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite) return TaskStatus::Success;
        if (CameraManager* cameras = CameraManager::Instance()) {
            // The camera for the action is made first, since the play call takes no id of its own.
            cameras->CreateCamera(vars().Get<int>("m_ActionID"));
            cameras->playCameraAction();
        }
        return TaskStatus::Success;
    }
};

// Plays a camera clip at the object in m_CameraTra, which CamAcConfig fills in. That task has to
// run earlier in the tree; otherwise this one succeeds without playing a clip.
class AcPlayCameraAction final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlayCameraAction>& f) {
        f.Uses<std::string>("m_Clipname").Uses<Ref<GameObject>>("m_CameraTra");
    }
    TaskStatus Update() override {
        GameObject* at = vars().GetObject("m_CameraTra");
        if (!at) return TaskStatus::Success;
        if (CameraManager* cameras = CameraManager::Instance()) cameras->PlayCamAnimation(vars().Get<std::string>("m_Clipname"), *at);
        return TaskStatus::Success;
    }
};

// Looks the two scene markers up once, when the task is created, and copies them into the tree's
// variables on each run.
class CamAcConfig final : public EnemyAction {
public:
    static void Describe(TaskFields<CamAcConfig>& f) { f.Uses<Ref<GameObject>>("m_BossTra").Uses<Ref<GameObject>>("m_CameraTra"); }
    void Created() override {
        m_boss = Ref<GameObject>(GameObject::Find("BossPos", true));
        if (!m_boss) {
            LogSystem::Logger::Warning("BossPos is null !");
            // Without the boss marker the camera marker is not searched for either, so Update
            // writes null to both variables.
            return;
        }
        m_camera = Ref<GameObject>(GameObject::Find("CameraPos", true));
        if (!m_camera) LogSystem::Logger::Warning("CameraPos is null !");
    }
    TaskStatus Update() override {
        vars().SetObject("m_BossTra", m_boss.get());
        vars().SetObject("m_CameraTra", m_camera.get());
        return TaskStatus::Success;
    }

private:
    Ref<GameObject> m_boss;
    Ref<GameObject> m_camera;
};

}  // namespace

// These strings are the names the tasks are registered under, so a renamed class must keep its
// string for trees that use it.
void RegisterBossScreenTasks() {
    TaskRegistry::Register<SendFovToCam>("SendFovToCam");
    TaskRegistry::Register<SetCamEnable>("SetCamEnable");
    TaskRegistry::Register<SetFightUi>("SetFightUi");
    TaskRegistry::Register<AcCameraAct>("AcCameraAct");
    TaskRegistry::Register<AcPlayCameraAction>("AcPlayCameraAction");
    TaskRegistry::Register<CamAcConfig>("CamAcConfig");
}

}  // namespace hl::ai
