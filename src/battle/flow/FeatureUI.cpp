/*
 * Runs a timed close-up: SetTarget resets the clock and sends the camera the target's position,
 * then Update counts up to the middle and the end. The text is cleared and the camera released
 * before the end listeners run.
 */
#include "battle/flow/FeatureUI.h"

#include "arena/SceneLookup.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Widgets.h"

namespace hl {

FeatureUI* FeatureUI::Instance() { return SceneLookup::Single<FeatureUI>(kObjectName); }

void FeatureUI::SetTarget(GameObject* target, float lookTime, std::string text) {
    m_target = Ref<GameObject>(target);
    m_lookTime = lookTime > 0.0f ? lookTime : 0.0f;
    m_elapsed = 0;
    m_running = true;
    m_middleDone = false;
    m_text = std::move(text);
    showText(m_text);
    const Vector3 at = target ? target->transform().position() : Vector3{};
    EventBus::Global().send<ev::CAMERA_FEATURE_BEGIN>(at);
}

void FeatureUI::Update() {
    if (!m_running) return;
    m_elapsed += Time::deltaTime();
    const Ref<FeatureUI> self(this);
    // With a look time of 2 this fires at 1 second; one very long frame runs middle and end in
    // that order.
    if (!m_middleDone && m_elapsed >= m_lookTime * 0.5f) {
        m_middleDone = true;
        onMiddle.Invoke();
        // A listener may have destroyed this object.
        if (!self) return;
    }
    if (m_running && m_elapsed >= m_lookTime) {
        m_running = false;
        showText({});
        EventBus::Global().send<ev::CAMERA_FEATURE_END>();
        if (!self) return;
        onEnd.Invoke();
    }
}

void FeatureUI::showText(const std::string& text) {
    if (Text* t = gameObject().GetComponentInChildren<Text>(true)) t->text = text;
}

}  // namespace hl
