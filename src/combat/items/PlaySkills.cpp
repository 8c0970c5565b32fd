/*
 * Runs the button for item 901, from press to falling bombs. A press only sends RELEASSKILL; the
 * item is spent when SkillAct comes back to SkillRelease, which then calls FireDelay to drop one
 * bomb at once and five more on timers. The shown count m_curNum is kept beside the ItemManager's
 * own and is read afresh at start and on each accepted press.
 */
#include "combat/items/PlaySkills.h"

#include <string>

#include "arena/BattlePool.h"
#include "arena/LevelLockManager.h"
#include "combat/fire/DamageInfo.h"
#include "combat/items/AvatarBomb.h"
#include "combat/items/ItemOffers.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Widgets.h"
#include "profile/items/ItemManager.h"

namespace hl {

void PlaySkills::Awake() {
    if (Transform* t = transform().FindDeep("BombNumText")) m_TextNum = Ref<Text>(t->GetComponent<Text>());
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { PlaySkillClick(); });
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::SkillAct>([this] { SkillRelease(); }));
    m_subs.push_back(bus.listen<ev::BUYITEMS>([this] { BuyItemsSucess(); }));
}

void PlaySkills::Start() {
    // A locked skill hides the button, and the same flag makes PlaySkillClick ignore presses.
    SetButtonVisiable(!LevelLockManager::Instance().GetInterfaceIsLock(LevelLockManager::btnId_BigSkill));
    updateUIData();
}

void PlaySkills::OnDestroy() {
    m_subs.clear();
    // The pending drops hold a pointer to this component, so they must not outlive it.
    for (TimerUtil::TimerId id : m_timers) TimerUtil::Cancel(id);
    m_timers.clear();
}

void PlaySkills::updateUIData() {
    m_curNum = ItemManager::Instance().getItemNumById(kItemId);
    UpdateUI();
}

void PlaySkills::UpdateUI() {
    if (Text* t = m_TextNum.get()) t->text = std::to_string(m_curNum);
}

void PlaySkills::PlaySkillClick() {
    if (!m_visible || !m_enabled) return;
    // Read again because the stock may have changed since the count was last shown; below 1 the
    // purchase offer opens instead.
    m_curNum = ItemManager::Instance().getItemNumById(kItemId);
    if (m_curNum < 1) {
        ItemOffers::Show(ItemOfferKind::e_BuyAvatarBombBoard);
        return;
    }
    EventBus::Global().send<ev::RELEASSKILL>();
}

void PlaySkills::SkillRelease() {
    // The role's call action may still fire after the last bomb was used elsewhere.
    if (ItemManager::Instance().getItemNumById(kItemId) < 1) return;
    // The shown count and the stored stock are lowered separately, so both steps are needed to
    // keep them in line.
    m_curNum -= 1;
    ItemManager::Instance().AddItem(kItemId, -1);
    UpdateUI();
    FireDelay();
}

void PlaySkills::BuyItemsSucess() {
    // Raises only the shown count, by the row's item_nub; the stock itself is not written here.
    m_curNum += data::item_use::Instance().getIntById(kItemId, "item_nub");
    UpdateUI();
}

void PlaySkills::FireDelay() {
    const auto& table = data::item_use::Instance();
    ItemUseData record;
    record.item_type = 9;
    // The row's values count as whole numbers.
    const auto whole = [&table](const char* column) {
        // The cast cuts toward zero, so 7.9 counts as 7.
        return static_cast<float>(static_cast<int>(table.getFloatById(kItemId, column)));
    };
    record.item_range = whole("item_range");
    record.item_damage_lower = whole("item_damage_lower");
    record.item_damage_upper = whole("item_damage_upper");
    PlayerData* pd = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    if (!pd) return;
    // The hero's bonus is a fraction on top of one: 0.25 gives a factor of 1.25.
    record.SetAddFactor(1.0f + pd->Hero().hero_total_item_power);
    const Transform& player = pd->transform();
    // All targets are fixed at the moment of release, so the later bombs ignore where the player
    // moves or turns meanwhile.
    const auto targets = AvatarBombTargets(player.position(), player.forward(), player.right());
    dropBomb(0, record, targets[0]);
    for (int i = 1; i < 6; ++i) {
        const Vector3 target = targets[static_cast<std::size_t>(i)];
        // Bomb i waits i gaps: the second falls after 0.267 s and the sixth after 1.335 s. Record
        // and target are captured by value, since the locals are gone by then.
        m_timers.push_back(TimerUtil::In(kDropGap * static_cast<float>(i), TimerCall(this, "FireDelay", [this, i, record, target] {
            dropBomb(i, record, target);
        })));
    }
}

void PlaySkills::dropBomb(int index, const ItemUseData& record, const Vector3& target) {
    // Starts 10 units above the target, which is sent along separately as the point to strike.
    GameObject* bomb = BattlePool::Spawn("AvatarBomb", target + Vector3::up() * kDropHeight, Quaternion());
    m_AvatarBomb[static_cast<std::size_t>(index)] = Ref<GameObject>(bomb);
    if (!bomb) return;
    ItemUseData own = record;
    bomb->Events().send<ev::CREATE_AVATARBOMB>(DamageType::PlayerExplosion, own, target);
}

void PlaySkills::SetButtonVisiable(bool on) {
    m_visible = on;
    // Only the alpha changes and the objects stay active, so m_visible is what really refuses a
    // press.
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true)) g->SetAlpha(on ? 1.0f : 0.0f);
}

void PlaySkills::SetButtonEnable(bool on) {
    m_enabled = on;
    if (auto* b = GetComponent<Button>()) b->SetInteractable(on);
}

}  // namespace hl
