/*
 * Drives two battle-screen buttons, one for the sniper scope and one for the assist-aim setting.
 * Both take clicks through a listener added in Awake and removed in OnDestroy, and both check the
 * state again inside OnPress, so a click at the wrong moment is ignored. The scope button polls
 * the battle state each frame and derives its look from it, while the assist button redraws on
 * Start and after its own press. Player data, role state and camera are looked up anew at each use
 * and not kept here.
 */
#include "combat/camera/AimButtons.h"

#include "combat/camera/ShotCamera.h"
#include "combat/cover/CoverButtons.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

namespace hl {

namespace {
EventBus& bus() { return EventBus::Global(); }

PlayerData* Player() { return bus().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr); }

IShotCamera* MainCamera() {
    GameObject* cam = GameObject::Find("Main Camera", true);
    return cam ? cam->GetComponent<IShotCamera>() : nullptr;
}

void SetLook(GameObject& button, float alpha) {
    for (Graphic* g : button.GetComponentsInChildren<Graphic>(true)) g->SetAlpha(alpha);
}
}  // namespace

// ---------------------------------------------------------------- sniper zoom

void SniperZoomButton::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    if (Button* b = m_button.get()) m_clickId = b->onClick.AddListener([this] { OnPress(); });
}

void SniperZoomButton::OnDestroy() {
    if (Button* b = m_button.get()) b->onClick.RemoveListener(m_clickId);
}

// With the game over or no player data the button counts as hidden, and through usable() a press
// is then refused too.
bool SniperZoomButton::shown() const {
    if (PlayerDataManager::GetInstance().m_IsGameOver) return false;
    PlayerData* p = Player();
    if (!p) return false;
    // A grenade or the launcher in the hand is no rifle to look through.
    const int inHand = p->Hero().hero_cur_weaponID;
    if (inHand == GameDefine::IntGRENADE_ID || inHand == GameDefine::IntRPG_ID) return false;
    return p->GetCurWeapon().wpn_type == static_cast<int>(EN_WPN_TYPE::E_SNIPE);
}

bool SniperZoomButton::usable() const {
    // If nobody answers, running counts as false but the body state as E_Empty, so the button
    // stays unusable until a role reports standing.
    if (!shown() || bus().ask<ev::RUNSTATE>().value_or(false)) return false;
    const RoleActionType body = bus().ask<ev::ROLESTATE>().value_or(RoleActionType::E_Empty);
    return body == RoleActionType::E_Idle || body == RoleActionType::E_Fire;
}

void SniperZoomButton::OnPress() {
    if (!gameObject().activeInHierarchy() || !usable()) return;
    IShotCamera* cam = MainCamera();
    // scoped can be true only with a camera, which is why the call below needs no null check.
    // Without a camera the press still asks for the scope to open.
    const bool scoped = cam && cam->IsFirstPerson();
    bus().send<ev::OPENSNIPEGLASS>(!scoped);
    // Closing the scope only takes the overlay away; the view leaves first person here.
    if (scoped) cam->CameraMoveThird();
}

void SniperZoomButton::Update() { apply(); }

void SniperZoomButton::apply() {
    const bool show = shown();
    const bool use = show && usable();
    if (Button* b = m_button.get()) b->SetInteractable(use);
    const float alpha = !show ? 0.0f : use ? 1.0f : kGreyAlpha;
    // m_alpha starts at -1, so the first look is applied; after that the child graphics are walked
    // only when the value changes.
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    SetLook(gameObject(), alpha);
}

// ---------------------------------------------------------------- assist-aim switch

bool AimSwitchButton::AssistOn() { return PlayerDataManager::GetInstance().m_isAssistAnim; }

void AimSwitchButton::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    if (Transform* t = transform().Find("Text")) m_label = Ref<Text>(t->GetComponent<Text>());
    if (Button* b = m_button.get()) m_clickId = b->onClick.AddListener([this] { OnPress(); });
}

void AimSwitchButton::Start() { apply(); }

void AimSwitchButton::OnDestroy() {
    if (Button* b = m_button.get()) b->onClick.RemoveListener(m_clickId);
}

void AimSwitchButton::OnPress() {
    if (!gameObject().activeInHierarchy()) return;
    const RoleActionType body = bus().ask<ev::ROLESTATE>().value_or(RoleActionType::E_Empty);
    // While one of these aims runs the press is dropped whole: neither the setting nor the guide
    // step changes.
    if (body == RoleActionType::E_GrenadesAim || body == RoleActionType::E_RPG_Aim) return;
    PlayerDataManager::GetInstance().SetIsAssistAim(!AssistOn());
    bus().send<ev::GUIDE_FINISH>(kGuideStep);
    apply();
}

void AimSwitchButton::apply() {
    const bool on = AssistOn();
    if (Image* img = GetComponent<Image>()) img->SetAlpha(on ? 1.0f : kGreyAlpha);
    if (Text* t = m_label.get()) t->text = on ? kOnText : kOffText;
}

}  // namespace hl
