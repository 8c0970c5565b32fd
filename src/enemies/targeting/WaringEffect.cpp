/*
 * Flashes a warning picture when a grenade or rocket alert arrives on the global bus. Each alert
 * picks a child by its configured path, shows it at full alpha and lets a tween fade it out. The
 * grenade alert also sends the guide steps after a delay, whether or not its picture exists.
 */
#include "enemies/targeting/WaringEffect.h"

#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace hl {

void WaringEffect::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("grenade", grenadePath);
    r.Read("rocket", rocketPath);
}

void WaringEffect::Awake() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GRENDALERT>([this] {
        TimerUtil::In(kGuideDelay, TimerCall(this, "GuideGrenade", [] {
                          for (int step : kGuideSteps) EventBus::Global().send<ev::GUIDE_START>(step);
                      }));
        show(grenadePath);
    }));
    m_subs.push_back(bus.listen<ev::RPGALERT>([this] { show(rocketPath); }));
}

void WaringEffect::OnDestroy() { m_subs.clear(); }

Graphic* WaringEffect::Picture(const std::string& path) const {
    Transform* t = transform().Find(path);
    return t ? t->gameObject().GetComponent<Graphic>() : nullptr;
}

void ShowAndFade(Graphic& graphic, float alpha, float seconds) {
    // A fade still running from an earlier alert would keep pulling the alpha down, so it is
    // stopped before the alpha is raised.
    Tweens::Kill(&graphic);
    graphic.SetAlpha(alpha);
    Ref<Graphic> ref(&graphic);
    Tweens::Fade(
        &graphic, [ref] { return ref ? ref->color() : Color{}; },
        [ref](const Color& c) {
            if (ref) ref->SetColor(c);
        },
        0.0f, seconds);
}

void WaringEffect::show(const std::string& path) {
    Graphic* picture = Picture(path);
    if (!picture) return;
    // The fade leaves the node active but transparent.
    picture->gameObject().SetActive(true);
    ShowAndFade(*picture, 1.0f, kFadeTime);
}

}  // namespace hl
