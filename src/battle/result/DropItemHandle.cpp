/*
 * Turns loot events into a number on the battle interface. Each DROPITEM record reaches the
 * handle's listener and goes through the shared store, which decides whether it belongs to this
 * handle's type; only then are the text refreshed and the pick-up animation played. The total
 * lives in the store, not in the component.
 */
#include "battle/result/DropItemHandle.h"

#include <string>

#include <nlohmann/json.hpp>

#include "battle/result/BattleResultLinks.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace hl {

void DropItemHandle::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    int t = 0;
    if (r.Read("type", t)) type = static_cast<EN_DropItemType>(t);
}

void DropItemHandle::Awake() {
    BattleResultLinks::Install();
    if (Transform* t = transform().Find(kCount))
        m_count = t->gameObject().GetComponent<Text>();
    else
        m_count = gameObject().GetComponentInChildren<Text>(true);
    if (Transform* t = transform().Find(kIcon)) m_icon = &t->gameObject();
    if (Transform* t = transform().Find(kItemIcon)) {
        m_itemIcon = &t->gameObject();
        m_itemIconStart = t->localPosition();
    }
    // Must come before showCount, so the first text is 0 and not the previous battle's total.
    DropItemDataManger::Instance().ClearItemNum();
    m_onDrop = EventBus::Global().listen<ev::DROPITEM>([this](DropItem& item) { RefreshItem(item); });
    showCount();
}

void DropItemHandle::OnDestroy() { m_onDrop.reset(); }

void DropItemHandle::RefreshItem(const DropItem& item) {
    // Collect both filters and counts, so a record of another type leaves the text and the icon
    // alone.
    if (!DropItemDataManger::Instance().Collect(item, type)) return;
    showCount();
    playPickUp();
}

void DropItemHandle::showCount() {
    if (Text* t = m_count.get()) t->text = std::to_string(DropItemDataManger::Instance().GetDropItemNumByType(type));
}

void DropItemHandle::playPickUp() {
    if (type == EN_DropItemType::e_luck) {
        GameObject* icon = m_icon.get();
        if (!icon) return;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::Scale(icon->transform(), 1.0f, 0.2f)).Append(Tweens::Scale(icon->transform(), 0.6f, 0.2f));
        s.SetTarget(icon);
        return;
    }
    GameObject* item = m_itemIcon.get();
    if (!item) return;
    item->SetActive(true);
    // The scale tween started below has item as its target, so a quick second pick-up stops it
    // here and starts again from the recorded position at full scale.
    Tweens::Kill(item);
    item->transform().SetLocalPosition(m_itemIconStart);
    item->transform().SetLocalScale(Vector3::one());
    if (Image* img = item->GetComponent<Image>()) {
        img->SetAlpha(0.0f);
        Tweens::Fade(img, [img] { return img->color(); }, [img](const Color& c) { img->SetColor(c); }, 1.0f, 0.05f);
    }
    Tweens::Scale(item->transform(), 0.8f, 0.5f).SetTarget(item);
}

}  // namespace hl
