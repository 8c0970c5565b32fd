/*
 * Turns a tap into a SWAPWEAPON request and keeps the button's look in step with whether a tap
 * would work. The role carries out the swap and answers by events: UICHANGEWEAPON marks it as
 * running, and CHANGEWEAPONFINISH or a timeout ends it. The tap and the per-frame update both ask
 * usable(), so the button is grey exactly when a tap would be refused for that reason.
 */
#include "combat/fire/ChangeWeapon.h"

#include "combat/cover/CoverButtons.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/items/SpecialBulletButtonPress.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl {

void ChangeWeapon::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("reloadButton", m_reloadPath);
    f.Read("specialButton", m_specialPath);
}

void ChangeWeapon::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    m_image = Ref<Image>(GetComponent<Image>());
    if (Button* b = m_button.get()) m_clickId = b->onClick.AddListener([this] { OnPress(); });
    EventBus& bus = EventBus::Global();
    // The role's swap action started: the next tap waits for its end.
    m_subs.push_back(bus.listen<ev::UICHANGEWEAPON>([this] {
        m_swapping = true;
        // A swap broken off never reports its end; the button must not stay grey for it.
        TimerUtil::CancelAll("SwapTimeout");
        // The timer of an earlier swap is cancelled first; left running, it would clear m_swapping
        // in the middle of this one.
        TimerUtil::In(kSwapTimeout, TimerCall(this, "SwapTimeout", [this] { m_swapping = false; }));
    }));
    m_subs.push_back(bus.listen<ev::CHANGEWEAPONFINISH>([this] { swapDone(); }));
}

void ChangeWeapon::Start() {
    resolvePaths();
    apply();
}

void ChangeWeapon::OnDestroy() {
    m_subs.clear();
    if (Button* b = m_button.get()) b->onClick.RemoveListener(m_clickId);
}

// Looks up only what is still unset, so an object that was not found at Start gets another chance
// at each tap.
void ChangeWeapon::resolvePaths() {
    if (!m_reload && !m_reloadPath.empty())
        if (GameObject* go = GameObject::Find(m_reloadPath, true))
            m_reload = Ref<AddBulletButtonPress>(go->GetComponent<AddBulletButtonPress>());
    if (!m_special && !m_specialPath.empty()) m_special = Ref<GameObject>(GameObject::Find(m_specialPath, true));
}

PlayerData* ChangeWeapon::player() {
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

// Tries the other slots in a circle and stops before coming back to the current one. With slot 2
// in hand and slot 0 empty, step 1 gives 3 % 3 = 0, which is skipped, and step 2 gives 4 % 3 = 1.
ChangeWeapon::EN_WeaponTakeType ChangeWeapon::NextLine() {
    PlayerData* p = player();
    if (!p) return EN_WeaponTakeType::e_Null;
    constexpr int lines = static_cast<int>(EN_WeaponTakeType::e_Max);
    const int current = p->CurWeaponSlot();
    for (int step = 1; step < lines; ++step) {
        const int line = (current + step) % lines;
        if (p->GetWeapon(line).wpn_ID > 0) return static_cast<EN_WeaponTakeType>(line);
    }
    return EN_WeaponTakeType::e_Null;
}

bool ChangeWeapon::usable() {
    if (m_swapping || PlayerDataManager::GetInstance().m_IsGameOver) return false;
    // A reload finishing after the swap would fill the new line's clip.
    if (const AddBulletButtonPress* reload = m_reload.get(); reload && reload->getAddBulletStatus()) return false;
    return NextLine() != EN_WeaponTakeType::e_Null;
}

void ChangeWeapon::OnPress() {
    // Must come before usable(), which skips the reload check while m_reload is unset.
    resolvePaths();
    if (!gameObject().activeInHierarchy() || !usable()) return;
    EventBus::Global().send<ev::GUIDE_FINISH>(kSwitchGuideStep);
    // m_swapping is not set here but when the role reports that its swap has started.
    EventBus::Global().send<ev::SWAPWEAPON>(static_cast<int>(NextLine()));
}

void ChangeWeapon::swapDone() {
    m_swapping = false;
    PlayerData* p = player();
    if (!p) return;
    // Relies on CurWeaponSlot naming the new line by the time the finish event comes.
    if (auto* special = m_special ? m_special->GetComponent<SpecialBulletButtonPress>() : nullptr)
        special->SweapBullet(p->CurWeaponSlot());
}

// Asked each frame because a reload, the end of the battle and a change in the carried weapons
// send this button no event.
void ChangeWeapon::Update() { apply(); }

void ChangeWeapon::apply() {
    const bool on = usable();
    if (Button* b = m_button.get()) b->SetInteractable(on);
    if (Image* img = m_image.get()) img->SetAlpha(on ? 1.0f : kGreyAlpha);
}

}  // namespace hl
