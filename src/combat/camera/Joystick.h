#pragma once
// The touch aiming area: a drag anywhere on it turns the camera root. Each finger keeps the
// position it was last seen at; a finger added or lifted re-takes them all and turns nothing
// that frame. Only fingers that moved this frame turn the view, so one held still stops it.
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class CameraRootController;
class CrossHairSight;

class Joystick final : public Component {
public:
    static constexpr int kMaxTouches = 5;
    static constexpr float kDeadZone = 0.001f;
    static constexpr int kLock = 1;

    Vector2 m_direction;
    bool m_UseMobileInput = true;
    Ref<CameraRootController> m_camera;
    bool m_IsTouch = false;
    bool m_firstPoint = false;
    int m_touchCount = 0;
    std::array<Vector2, kMaxTouches> m_basePoint{};
    bool m_isShowButton = true;
    float sceenWidth = 1280.0f;
    float sceenHeight = 720.0f;
    Ref<CrossHairSight> m_CrossHairSight;
    bool m_bDraging = false;
    bool m_bTouch = true;

    // A finger's move on the canvas (pixels, y down) as the camera root's drag step: a share
    // of the reference screen with y counted upward, so a drag up looks up.
    static Vector2 AimStep(Vector2 canvasMove, float width = 1280.0f, float height = 720.0f);

    void Start() override;
    void Update() override;

private:
    void endDrag();
    void showArea(bool shown);

    bool m_areaShown = true;
};

}  // namespace hl
