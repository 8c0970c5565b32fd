#pragma once
// A scripted camera shot, one row of CameraConfig: the shot's camera moves to a target, turns
// to it and zooms, each after its own delay, then (after disenableTime) switches itself off.
// CameraManager creates the shot camera and plays shots for the enemy behaviour tasks.
#include <string_view>

#include "combat/camera/ZoomRoutine.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace hl {

class Camera;
class Image;

class CameraAction final : public Component {
public:
    static constexpr float kMoveDone = 0.05f;
    static constexpr float kTurnDone = 1.0f;
    static constexpr float kFadeStep = 0.1f;

    int m_ID = -1;
    int m_Enable = -1;
    int m_targetObj = -1;
    float m_moveSpeed = 0;
    int m_moveType = 0;
    float m_moveDelay = 0;
    float m_TargetFOV = 0;
    float m_ChangeTime = 0;
    int m_ChangeType = 0;
    float m_ChangeDelay = 0;
    float m_rotateSpeed = 0;
    int m_rotateType = 0;
    float m_rotateDelay = 0;
    float m_FadeIn = 0;
    float m_FadeOut = 0;
    float m_disenableTime = 0;
    Ref<GameObject> m_target;
    Quaternion m_targetRotation;
    Ref<Image> m_backImage;
    float m_curFadeAlpha = 0;
    int m_FadeDir = 0;
    bool m_AcmeraAcionOver = true;

    // False (nothing read) for an id without a row.
    bool LoadCameraConfig(int id);
    void InitCamera(int id);
    void PlayAction();
    void Disablecamera();
    void MoveToTarget(const Vector3& position, int type, float time);
    void RotateToTarget(GameObject* target, int type, float time);
    void FovToTarget(float fov, int type, float time);
    void CameraFadeIn();
    void CameraFadeOut();
    bool GetActionIsOver() const { return m_AcmeraAcionOver; }

    void Update() override;
    Camera* shotCamera() const;

private:
    bool m_moving = false;
    Vector3 m_moveTo;
    bool m_turning = false;
    ZoomRoutine m_zoom;
};

class CameraManager final : public Component {
public:
    static constexpr std::string_view kObjectName = "CameraManager";
    static constexpr std::string_view kConfigCamera = "actor/common/ConfigCamera";
    static constexpr std::string_view kAnimationRoot = "Camera/CameraAnimationRoot";

    // The scene's manager, made when there is none.
    static CameraManager* Instance();

    // The shot `id` on the given camera, or on the shared shot camera when none is given.
    void CreateCamera(int id, Camera* camera = nullptr);
    void initCameraAction(int id);
    void playCameraAction();
    bool GetActionIsOver() const;
    // A camera animation clip played by a fresh rig at `at`, turned as the main camera; the rig
    // of the clip before goes.
    void PlayCamAnimation(std::string_view clip, GameObject& at);
    CameraAction* action() const { return m_cameraAction.get(); }

private:
    Ref<CameraAction> m_cameraAction;
    Ref<GameObject> m_configCamera;
    Ref<GameObject> m_animationRig;
};

}  // namespace hl
