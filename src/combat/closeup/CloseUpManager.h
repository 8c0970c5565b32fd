#pragma once
// The tutorial's close-up on an object: a camera 2 units above the player looks at it and zooms
// from 60 to 15 degrees in half a second (in slightly slowed time), shows the step's caption for
// 1.5 s, zooms back out and hands the battle back, crouched behind cover.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace hl {

class Camera;
class Text;

class CloseUpManager final : public Component {
public:
    static constexpr float kWideFov = 60.0f;
    static constexpr float kCloseFov = 15.0f;
    static constexpr float kHeight = 2.0f;
    static constexpr float kTilt = 4.0f;
    static constexpr float kTimeScale = 0.8f;
    static constexpr float kCaptionFor = 1.5f;
    static constexpr int kDoneGuideStep = 23;
    static constexpr int kCrouchGuideStep = 42;

    Ref<GameObject> m_mainCamera;
    Ref<Camera> m_closeUpCamera;
    Ref<GameObject> m_sceneUI;
    Ref<GameObject> m_luckyBag;
    Ref<GameObject> m_closeUpObject;
    float m_updateTime = 0;
    bool m_isStartCloseUp = false;
    bool m_isEndCloseUp = false;

    void Awake() override;
    void FixedUpdate() override;

    // `guideStep` names the guide row whose camera_word is the caption (-1: none).
    void StartCloseUp(GameObject* object, int guideStep = -1);
    bool running() const { return m_isStartCloseUp || m_isEndCloseUp || m_captionShown; }

private:
    void showCaption();
    void hideCaption();
    void finish();

    Ref<Text> m_caption;
    int m_guideStep = -1;
    bool m_captionShown = false;
};

}  // namespace hl
