#pragma once
// What is under the crosshair: a ray from the crosshair object along its forward every 0.1 s.
// Its point is the sight point grenades and rockets aim at; an enemy or crate under it turns the
// crosshair red and is told it is sighted ("SightEnemy").
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"
#include "platform/Vector3.h"
#include "platform/render/Color.h"

namespace hl {

class CameraRootController;

// Colours the crouch crosshair, the four fire-crosshair arms and the grenade progress together.
class CrosshairColorChange final : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void crossHair(const Color& color);
    const Color& color() const { return m_color; }

private:
    Color m_color{1, 1, 1, 1};
    Subscription m_onWin;
};

class CrossHairSight final : public Component {
public:
    static constexpr float kRange = 600.0f;
    static constexpr float kScanEvery = 0.1f;
    static constexpr float kAssistShift = 0.15f;
    static constexpr int kGuideStep = 6;

    Ref<CrosshairColorChange> m_crossHairNode;
    Ref<GameObject> m_currentSightObject;
    Vector3 m_sightPoint;
    int m_sightName = -1;
    Ref<CameraRootController> m_camera;
    float sceenWidth = 1280.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector3 GetSightPoint() const { return m_sightPoint; }
    bool IsFloor() const;
    // A horizontal drag in first person: the ray beside the crosshair, and a small pull toward
    // an enemy it finds.
    void aimAssist(bool isLeft);
    void ScanAim();

private:
    void cast(const Vector3& origin, float shift);
    void enter(GameObject* struck);
    void exit();
    CameraRootController* cameraRoot();

    TimerUtil::TimerId m_scan = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
