/*
 * Shows the player's hit points as the fill of an image and reports death. Each progress event on
 * the bus reaches UpdateProgress, which asks the bus for the player data to learn the maximum. The
 * death check does not depend on the image, so a bar without one still ends the battle.
 */
#include "combat/role/PlayerHpProgress.h"

#include <algorithm>

#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {

void PlayerHpProgress::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("fill", m_fillPath);
}

void PlayerHpProgress::Awake() {
    Transform* t = m_fillPath.empty() ? &transform() : transform().Find(m_fillPath);
    m_fill = Ref<Image>(t ? t->gameObject().GetComponent<Image>() : nullptr);
    m_sub = EventBus::Global().listen<ev::UPDATEPROGRESS>([this](float hp) { UpdateProgress(hp); });
}

void PlayerHpProgress::OnDestroy() { m_sub.reset(); }

void PlayerHpProgress::UpdateProgress(float hp) {
    if (Image* fill = m_fill.get()) {
        const PlayerData* pd = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
        const int max = pd ? pd->GetMaxHP() : 0;
        // The clamp keeps negative hit points at an empty bar: 45 of 150 gives 0.3, and -20 gives
        // 0. Without a positive maximum the fill stays as it was.
        if (max > 0) fill->SetFillAmount(std::clamp(hp / static_cast<float>(max), 0.0f, 1.0f));
    }
    if (hp > 0) return;
    EventBus::Global().send<ev::BUTTONFIREUP>();
    EventBus::Global().send<ev::GAMEFAIL_ROLEDEAD>();
}

}  // namespace hl
