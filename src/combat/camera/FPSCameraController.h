#pragma once
// The camera of the player rig ("Main Camera" under "CameraRoot"): first-person zoom and
// third-person view, the recoil kick of each shot and its recovery, explosion shakes, the
// screen-shock offset and the small sideways shift of the third-person view. Its local pose at
// start is its rest pose. The last-bullet close-up and the victory zoom drive it too.
#include <vector>

#include "combat/camera/ShotCamera.h"
#include "combat/camera/ZoomRoutine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace hl {

class Camera;
class PlayerData;
class Random;
class Shoot;

class FPSCameraController final : public Component, public IShotCamera {
public:
    static constexpr float kKickDuration = 1.5f;
    static constexpr float kKickStep = 0.5f;
    static constexpr float kRestWindow = 0.08f;
    static constexpr float kShakeReach = 25.0f;
    static constexpr float kShakeFrameCap = 0.008f;
    static constexpr float kSideShift = 1.3f;
    static constexpr float kSideDone = 0.05f;
    static constexpr float kShockTime = 2.5f;
    static constexpr float kRestFov = 45.0f;
    static constexpr float kRocketFov = 15.0f;
    static constexpr int kEventMaskOwner = 12;

    Ref<GameObject> m_parentTransform;
    Ref<GameObject> m_bulllet;
    Ref<GameObject> m_bullletCameraRoot;
    Vector3 m_bulletPosiotion{0.0f, -0.005f, -0.6f};
    float m_BulletTargetDis = 0;
    int RotateDir = -1;
    float RotateSpeef = 0.01f;
    float RotateY = 0;
    Ref<Shoot> m_shoot;
    float minFov = 15.0f;
    float maxFov = kRestFov;
    float m_VectoryFovBegin = 40.0f;
    float m_vectoryFovEnd = 50.0f;
    float sensitivity = 0.25f;
    Vector3 m_CurAngle;
    Vector3 m_OrignAngle;
    Vector3 m_OrignPosition;
    Vector3 m_LeftPosition;
    Vector3 m_RightPosition;
    Vector3 m_TargetPosition;
    float m_moveper_value = 0;
    bool m_IsCameraMove = false;
    bool m_ChangeCamera = false;
    bool IsFirst = false;
    bool m_IsRPG = false;
    float smooth = 0.25f;
    float m_MaxupValue = 3.0f;
    float m_upValue = 0.3f;
    float m_dowmValue = 0.1f;
    float m_shakeValue = 0.3f;
    float m_back_speed = 0.25f;
    float m_recoil = 1.0f;
    float m_curshakeTime = kShockTime;
    bool m_IsBackToNormal = true;
    Vector3 m_deltaPos;
    Vector3 m_deltaShackOrgPos;
    Quaternion m_deltaOrgRotation;
    bool m_IsDeltaShack = false;
    float maxShake = 0.75f;
    float axeShake = 1.0f;
    float m_ShakeFactor = 0.7f;
    float m_preFactor = 0.7f;
    bool m_isExplosion = false;
    Vector3 shakeRotate{5.0f, 0.0f, 0.0f};
    Vector3 shakeBaseRotate;
    float m_preValue = 0;
    float m_limitTime = 0;
    float ShakeValue = 0;
    bool m_IsLastBullet = false;
    Ref<PlayerData> m_playerdata;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // IShotCamera
    void CameraMoveFirst(int type) override;
    void CameraMoveFirst() override;
    void CameraMoveThird() override;
    void ShootFire() override;
    void ChangeWeapon() override;
    bool IsFirstPerson() const override { return IsFirst; }

    void SetIsFirst(bool first);
    void BeginDetlaShack();
    void AddDetlaPos(const Vector3& offset);
    void EndDetlaShack();
    float GetShakeTime() const { return kShockTime; }

    // "MoveDir": in third person, shift toward the left (v < 0, the rest position) or right spot.
    void MoveDir(int v);
    // "ShakeCamera": kind 1 an oil explosion, 2 an axe or slam; ignored beyond 25 units.
    void ShakeCamera(int kind, const Vector3& position);

    // The last-bullet close-up and the victory zoom.
    void BulletTargetDis(float distance);
    void BulletClose(float value);
    void OnMessageType(int type);
    void GameSucess();

    // The kick (three frames) or its recovery is running.
    // From the slow-motion start until the view is back on the rig.
    bool closeUpRunning() const { return m_closeUpRunning || m_closeUpEnding; }
    bool recoilRunning() const { return m_kickLeft > 0.0f || !m_IsBackToNormal; }
    Camera* camera() const;
    float fieldOfView() const;
    void SetRandom(Random* random) { m_random = random; }

private:
    struct VictoryZoom {
        bool active = false;
        float wait = 0, step1 = 0, step2 = 0, elapsed = 0;
    };

    PlayerData* player();
    Random& random() const;
    void setFov(float fov);
    void stepViewChange(float dt);
    void startKick();
    void stepKick();
    void stepRecovery(float dt);
    void stepShake(float dt);
    void stepSideShift();
    void stepCloseUp();
    void stepVictory(float dt);
    void restoreAfterCloseUp();

    ZoomRoutine m_zoom;
    VictoryZoom m_victory;
    float m_kickLeft = 0;
    float m_kickX = 0;
    float m_kickY = 0;
    float m_glide = 0;
    bool m_gliding = false;
    bool m_closeUpRunning = false;
    bool m_closeUpEnding = false;
    Random* m_random = nullptr;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
