#pragma once
// The camera root ("CameraRoot"): the aim pitch and yaw. Drags turn it within limits around its
// rest angles; when the player is not dragging, assist aim picks the enemy along the view and
// turns onto the nearer of its head and body; the victory view and the turn to the battle centre
// move it too.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace hl {

class FPSCameraController;
class PlayerData;

enum class AssistAimStatus { None = 0, Detect = 1, Move = 2, Finish = 3 };

class CameraRootController final : public Component {
public:
    static constexpr float kDefaultMoveSpeed = 50.0f;
    static constexpr float kTooClose = 5.0f;
    static constexpr float kArrived = 0.1f;
    static constexpr float kRedetectDelay = 0.25f;
    static constexpr int kTurnMaskOwner = 1;

    AssistAimStatus aimStatus = AssistAimStatus::Detect;
    float m_cameraMoveSpeed = kDefaultMoveSpeed;
    float m_cameraSpeedFactor = 1.0f;
    Vector3 m_RootAngle;
    Vector3 m_limitOrgAngles;
    Vector3 m_limitAnglesUp{30.0f, 60.0f, 0.0f};
    Vector3 m_limitAnglesDown{30.0f, 60.0f, 0.0f};
    float m_DownAngle = 45.0f;
    float m_UpAngle = 100.0f;
    float yFactor = 0.5f;
    Ref<FPSCameraController> CameraController;
    bool m_IsAimed = false;
    bool m_bDraging = false;
    bool m_IsArrTarget = false;
    float SphereRadius = 2.0f;
    float detectDistance = 100.0f;
    float aimAssistSpeed = 20.0f;
    Quaternion targetRot;
    bool once = false;
    // The root's world rotation that puts the camera's view on the target.
    Quaternion targetAngle;
    Ref<GameObject> m_TargetTransform;
    Vector3 m_ScrennCenter;
    Vector3 m_vectoyPosition;
    Vector3 m_vectoyRotation{-8.0f, 0.0f, 0.0f};
    Vector3 m_RotationDis;
    bool m_IsSmoothRotate = false;
    Vector3 m_targetRotation{5.0f, 0.0f, 0.0f};

    // Fields: "limitUp", "limitDown" ([x, y, z] each; down is given as positive amounts).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpDateCameraRoot(Vector2 step);
    void RotateToCenter();
    void Aimed(int value) { m_IsAimed = value == 1; }
    float limitValue(float v, float up, float down, float origin) const;
    float CameraMoveSpeed() const { return m_cameraMoveSpeed; }
    void SetCameraMoveSpeed(float speed);

    // The joystick's drag begins and ends.
    void BeginDrag();
    void EndDrag();
    // False while the root turns on its own (battle touch input off).
    bool TouchAllowed() const { return !m_IsSmoothRotate; }

    // The assist-aim step of one frame.
    void AssistAim();
    // The victory view.
    void GameSucess();

private:
    PlayerData* player();
    bool aimFree() const;
    void detect();
    void move();
    void stepVictory(float dt);
    // Lowered with the role's crouch pose.
    void followCrouch();

    Ref<PlayerData> m_playerData;
    float m_crouchDrop = 0;  // how far the root is down now
    float m_victoryTurn = 0;
    float m_victoryMove = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
