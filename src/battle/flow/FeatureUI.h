#pragma once
// The close-up view of a battle's end: the camera is sent to a target for a look time with a
// text shown; halfway the middle listeners run, at the end the end listeners. Runs in game time,
// so a pause holds it. The scene's single "FeatureUI" object, made on first use.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/UITypes.h"

namespace hl {

class GameObject;

class FeatureUI : public Component {
public:
    static constexpr std::string_view kObjectName = "FeatureUI";
    static constexpr float kLookTime = 2.0f;

    static FeatureUI* Instance();

    // Starts a close-up; one already running is replaced (its listeners stay).
    void SetTarget(GameObject* target, float lookTime, std::string text);

    UIEvent<> onMiddle;
    UIEvent<> onEnd;

    bool running() const { return m_running; }
    const std::string& text() const { return m_text; }
    GameObject* target() const { return m_target.get(); }

    void Update() override;

private:
    void showText(const std::string& text);

    Ref<GameObject> m_target;
    std::string m_text;
    float m_lookTime = kLookTime;
    float m_elapsed = 0;
    bool m_running = false;
    bool m_middleDone = false;
};

}  // namespace hl
