/*
 * Keeps the clip counts of the weapon lines, shows them on the reload button and times the reload.
 * A press does not start a reload itself: addBullet() sends RELOADCLIP, and the reload begins when
 * UIADDBULLET arrives and ends when its timer reaches finishReload(). m_currentBullet is the live
 * count of the line in hand, while m_curBulletArr holds the counts of all lines, so the two have
 * to be brought in step whenever the count or the line changes. updateBulletNum() then derives the
 * button's state from them.
 */
#include "combat/fire/AddBulletButtonPress.h"

#include <cstdio>
#include <string>

#include "combat/fire/BattleButtons.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/TimerUtil.h"
#include "platform/ui/Widgets.h"

namespace hl {

bool GrenadeHeld(const GameObject* slot) {
    // No slot, or a slot without the component, counts as an empty hand, so a battle without
    // grenades does not block reloading.
    const auto* grenade = slot ? slot->GetComponent<IGrenadeSlot>() : nullptr;
    return grenade && grenade->IsGrenadeHeld();
}

ISpecialAmmo* SpecialAmmoOf(const GameObject* button) { return button ? button->GetComponent<ISpecialAmmo>() : nullptr; }

namespace {
template <class T>
Ref<T> childComponent(Transform& root, std::string_view path) {
    // A missing child and a child without the component both give an empty Ref; the users test it
    // before drawing, so a button may lack any of these parts.
    Transform* t = root.Find(path);
    return Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}
}  // namespace

void AddBulletButtonPress::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("grenadeSlot", m_grenadePath);
    f.Read("specialButton", m_specialPath);
}

void AddBulletButtonPress::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    m_progress = childComponent<Image>(transform(), "addbullet_progress");
    m_progressText = childComponent<Text>(transform(), "addbullet_text");
    m_countText = childComponent<Text>(transform(), "bulletNum");
    if (Transform* fx = transform().Find("addBulletEffect")) m_reloadEffect = Ref<GameObject>(&fx->gameObject());
    if (Button* b = m_button.get()) m_pressListener = b->onPress.AddListener([this] { OnPress(); });

    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::UIADDBULLET>([this](int kind) { UIAddBullet(kind); }));
    // Answers with the normal clip's count, even while the counter on screen shows the special
    // clip.
    m_subs.push_back(bus.listen<ev::GETCURRENTBULLET>([this] { return m_currentBullet; }));
    m_subs.push_back(bus.listen<ev::REFRESHBULLETNUM>([this] { refreshBulletNum(); }));
    // The special-ammunition button selects and deselects its clip with this.
    m_subs.push_back(bus.listen<ev::RELOADSPECIALCLIP>([this](bool special) {
        m_IsButtonSelect = special;
        updateBulletNum();
    }));
    m_subs.push_back(bus.listen<ev::CHANGEWEAPONFINISH>([this] {
        if (PlayerData* p = player()) changeWeaponBullet(p->CurWeaponSlot());
    }));
}

void AddBulletButtonPress::Start() {
    if (!m_grenadeSlot && !m_grenadePath.empty()) m_grenadeSlot = Ref<GameObject>(GameObject::Find(m_grenadePath, true));
    if (!m_specialButton && !m_specialPath.empty())
        m_specialButton = Ref<GameObject>(GameObject::Find(m_specialPath, true));
    refreshBulletNum();
}

void AddBulletButtonPress::OnDestroy() {
    m_subs.clear();
    if (Button* b = m_button.get()) b->onPress.RemoveListener(m_pressListener);
}

PlayerData* AddBulletButtonPress::player() {
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

float AddBulletButtonPress::reloadSeconds() {
    PlayerData* p = player();
    const float s = p ? p->GetCurWeapon().Weapon_reload_speed() : 0.0f;
    // No player, or a speed of zero or less, gives a reload of length 0; FixedUpdate tests for
    // that before it divides.
    return s > 0.0f ? s : 0.0f;
}

void AddBulletButtonPress::refreshBulletNum() {
    PlayerData* p = player();
    for (int line = 0; line < kLines; ++line) {
        const int size = p ? static_cast<int>(p->GetWeapon(line).Weapon_magazine_size()) : 0;
        // A line without a usable size gets a clip of 0. Its count of 0 is then not below the
        // maximum, so the line never asks for a reload.
        m_maxBulletArr[line] = size > 0 ? size : 0;
        m_curBulletArr[line] = m_maxBulletArr[line];
    }
    m_curBulletType = p ? p->CurWeaponSlot() : 0;
    m_maxBullet = m_maxBulletArr[m_curBulletType];
    m_currentBullet = m_curBulletArr[m_curBulletType];
    updateBulletNum();
}

void AddBulletButtonPress::changeWeaponBullet(int line) {
    if (line < 0 || line >= kLines) return;
    m_curBulletArr[m_curBulletType] = m_currentBullet;
    m_curBulletType = line;
    m_maxBullet = m_maxBulletArr[line];
    m_currentBullet = m_curBulletArr[line];
    updateBulletNum();
}

void AddBulletButtonPress::setCurrentBullet(int count) {
    // Held between empty and full: with a clip of 30, a count of 35 becomes 30 and -2 becomes 0.
    m_currentBullet = std::max(0, std::min(count, m_maxBullet));
    m_curBulletArr[m_curBulletType] = m_currentBullet;
    updateBulletNum();
}

void AddBulletButtonPress::updateBulletNum() {
    // addBullet() relies on this flag and it is worked out only here, so code that changes the
    // counts has to call this method afterwards.
    m_canAddBullet = m_currentBullet < m_maxBullet;
    showCount();
    // With special ammunition selected the button is the way back to the normal clip, full or not.
    const bool enabled = (m_canAddBullet || m_IsButtonSelect) && !m_isAddBullet && m_isShowButton;
    if (Button* b = m_button.get()) {
        b->SetInteractable(enabled);
        if (auto* img = b->gameObject().GetComponent<Image>()) img->SetAlpha(enabled ? 1.0f : kDisabledAlpha);
    }
}

int AddBulletButtonPress::shownBullets() const {
    // While the special clip is selected the counter is the special clip's.
    if (const ISpecialAmmo* special = SpecialAmmoOf(m_specialButton.get()); special && m_IsButtonSelect)
        return special->CurBulletnum();
    return m_currentBullet;
}

void AddBulletButtonPress::showCount() {
    Text* t = m_countText.get();
    if (!t) return;
    std::string text = std::to_string(shownBullets()) + "/" + std::to_string(m_maxBullet);
    // Written only when it differs, because Update comes through here every frame while special
    // ammunition is selected.
    if (t->text != text) t->text = std::move(text);
}

// Special shots are spent by the special-ammunition button, which does not tell this one.
void AddBulletButtonPress::Update() {
    if (m_IsButtonSelect) showCount();
}

void AddBulletButtonPress::OnPress() {
    if (!m_isShowButton) return;
    // With special ammunition selected the press only goes back to the normal clip; reloading that
    // one takes another press.
    if (ISpecialAmmo* special = SpecialAmmoOf(m_specialButton.get()); special && m_IsButtonSelect) {
        special->SelectBullet(false);
        m_IsButtonSelect = false;
        return;
    }
    addBullet();
}

void AddBulletButtonPress::addBullet() {
    // Nothing is marked as reloading yet. m_isAddBullet is set when UIADDBULLET answers the
    // request, so a request that gets no answer leaves the button as it was.
    if (!m_canAddBullet || m_isAddBullet || GrenadeHeld(m_grenadeSlot.get())) return;
    EventBus::Global().send<ev::GUIDE_FINISH>(kAutoReloadGuideStep);
    EventBus::Global().send<ev::RELOADCLIP>(0);
}

void AddBulletButtonPress::UIAddBullet(int kind) {
    // A second start during a reload is dropped, so that no second timer runs and the countdown
    // does not begin again.
    if (m_isAddBullet) return;
    EventBus::Global().send<ev::CROUCH>(true);
    m_isAddBullet = true;
    m_updateTime = 0;
    // Read once at the start, so the timer, the ring and the countdown share one length even if
    // the weapon data changes meanwhile.
    m_reloadFor = reloadSeconds();
    if (GameObject* fx = m_reloadEffect.get()) fx->SetActive(true);
    // Kind 0 fills the normal clip when the time is up. Other kinds run the same countdown but
    // leave the normal count alone.
    if (kind == 0) {
        if (Button* b = m_button.get()) b->SetInteractable(false);
        TimerUtil::In(m_reloadFor, Method(this, "addBulletSurcess", &AddBulletButtonPress::addBulletSurcess));
    } else {
        TimerUtil::In(m_reloadFor, Method(this, "ReloadBulletSucess", &AddBulletButtonPress::ReloadBulletSucess));
    }
    updateBulletNum();
}

void AddBulletButtonPress::FixedUpdate() {
    if (!m_isAddBullet) return;
    m_updateTime += Time::deltaTime();
    // The ring fills while the text counts down: 0.5 s into a reload of 2 s the fill is 0.25 and
    // the text reads 1.5.
    if (Image* ring = m_progress.get()) ring->SetFillAmount(m_reloadFor > 0 ? m_updateTime / m_reloadFor : 1.0f);
    if (Text* t = m_progressText.get()) {
        char buf[32];
        // The timer and this step run separately, so the elapsed time may pass the reload time;
        // the floor keeps the text from going negative.
        std::snprintf(buf, sizeof buf, "%.1f", std::max(0.0f, m_reloadFor - m_updateTime));
        t->text = buf;
    }
}

void AddBulletButtonPress::finishReload(bool refill) {
    EventBus::Global().send<ev::GUIDE_START>(kReloadDoneGuideStep);
    if (refill) m_currentBullet = m_maxBullet;
    m_curBulletArr[m_curBulletType] = m_currentBullet;
    // Has to be cleared before updateBulletNum() below, which keeps the button disabled as long as
    // a reload is marked.
    m_isAddBullet = false;
    m_updateTime = 0;
    if (Image* ring = m_progress.get()) ring->SetFillAmount(0);
    // The countdown belongs to the reload: none runs now, so none shows.
    if (Text* t = m_progressText.get()) t->text.clear();
    if (GameObject* fx = m_reloadEffect.get()) fx->SetActive(false);
    updateBulletNum();
}

void AddBulletButtonPress::addBulletSurcess() { finishReload(true); }
void AddBulletButtonPress::ReloadBulletSucess() { finishReload(false); }

void AddBulletButtonPress::SetButtonStatus(bool show) {
    // Hiding leaves the object active: the button is dimmed and OnPress ignores it, while a reload
    // already running still finishes.
    m_isShowButton = show;
    updateBulletNum();
}

}  // namespace hl
