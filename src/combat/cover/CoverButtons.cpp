/*
 * Turns presses of the run and crouch buttons into movement events and keeps the buttons' look in
 * step with the battle. A press changes no state here: it only sends LEFTMOVE, RIGHTMOVE or
 * CROUCH, and the look follows when the events of the run or crouch come back. Both components
 * subscribe in Awake, pass their state through apply() and let go of subscriptions and press
 * listener in OnDestroy. The locks are polled, so Update calls apply() again every frame.
 */
#include "combat/cover/CoverButtons.h"

#include "arena/LevelLockManager.h"
#include "combat/cover/CoversManager.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
bool Locked(int number) { return LevelLockManager::Instance().GetInterfaceIsLock(number); }
}  // namespace

// ---------------------------------------------------------------- left and right

void RunButtonPress::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.ReadEnum("side", side, {{"left", Side::Left}, {"right", Side::Right}});
}

void RunButtonPress::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    m_image = Ref<Image>(GetComponent<Image>());
    if (Button* b = m_button.get()) m_pressId = b->onPress.AddListener([this] { PointerDown(); });
    auto& bus = EventBus::Global();
    // Each report sets the state afresh and so also lifts the grey that a run put on: k = 2 greys
    // the right button and frees the left, k = 3 frees both.
    m_subs.push_back(bus.listen<ev::RUNSIDE>([this](int k) {
        // 1: at the first point, 2: at the last, 3: in between.
        setGrey((k == 1 && side == Side::Left) || (k == 2 && side == Side::Right));
    }));
    // A run greys both directions until the next RUNSIDE, but only the button of the running side
    // reports the guide step, so the pair does not send it twice. The listeners capture this
    // lambda by value because the local is gone once Awake returns.
    const auto runStarts = [this](Side running) {
        setGrey(true);
        if (running == side) EventBus::Global().send<ev::GUIDE_FINISH>(25);
    };
    m_subs.push_back(bus.listen<ev::UILEFTMOVE>([runStarts] { runStarts(Side::Left); }));
    m_subs.push_back(bus.listen<ev::UIRIGHTMOVE>([runStarts] { runStarts(Side::Right); }));
}

void RunButtonPress::Start() {
    TimerUtil::In(kCoverCheckDelay, Method(this, "CheckCovers", &RunButtonPress::CheckCovers));
}

void RunButtonPress::OnDestroy() {
    m_subs.clear();
    if (Button* b = m_button.get()) b->onPress.RemoveListener(m_pressId);
}

void RunButtonPress::CheckCovers() {
    const CoversManager* covers = CoversManager::Instance();
    // A missing manager counts as no covers. Two points are the fewest that leave the button
    // usable.
    m_noCovers = !covers || covers->GetPosListCount() <= 1;
    apply();
}

bool RunButtonPress::usable() const { return !m_noCovers && !m_greyed && !Locked(kLock); }

void RunButtonPress::PointerDown() {
    // Tested again here, since PointerDown is public and can be called without going through the
    // button's interactable state.
    if (!usable() || !gameObject().activeInHierarchy()) return;
    if (side == Side::Left)
        EventBus::Global().send<ev::LEFTMOVE>();
    else
        EventBus::Global().send<ev::RIGHTMOVE>();
}

void RunButtonPress::setGrey(bool grey) {
    m_greyed = grey;
    apply();
}

void RunButtonPress::Update() { apply(); }

void RunButtonPress::apply() {
    if (Button* b = m_button.get()) b->SetInteractable(usable());
    if (Image* img = m_image.get()) img->SetAlpha(m_noCovers ? 0.0f : usable() ? 1.0f : kGreyAlpha);
}

// ---------------------------------------------------------------- crouch

void CrouchButtonPress::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("crouchCrosshair", m_crouchPath);
    f.Read("fireCrosshair", m_firePath);
}

void CrouchButtonPress::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    m_image = Ref<Image>(GetComponent<Image>());
    if (Button* b = m_button.get()) m_pressId = b->onPress.AddListener([this] { PointerDown(); });
    auto& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::UICROUCH>([this] {
        EventBus::Global().send<ev::GUIDE_FINISH>(8);
        SetCrouched(true);
        // The crosshairs are looked up by path at each crouch; a path that finds nothing leaves
        // that crosshair as it is.
        if (GameObject* c = GameObject::Find(m_crouchPath, true)) c->SetActive(true);
        if (GameObject* f = GameObject::Find(m_firePath, true)) f->SetActive(false);
        // Back in cover no scope stays open: its cross and sway go with it.
        EventBus::Global().send<ev::OPENSNIPEGLASS>(false);
    }));
    m_subs.push_back(bus.listen<ev::RESURGENCE>([this] { SetCrouched(true); }));
    // A run always ends in cover.
    m_subs.push_back(bus.listen<ev::UILEFTMOVE>([this] { SetCrouched(true); }));
    m_subs.push_back(bus.listen<ev::UIRIGHTMOVE>([this] { SetCrouched(true); }));
    // Standing up (the fire button's first tap from cover) makes the button usable again.
    m_subs.push_back(bus.listen<ev::CROUCH>([this](bool down) {
        // CROUCH with true is only the request, so it is ignored here; the crouched state waits
        // for UICROUCH.
        if (!down) SetCrouched(false);
    }));
    apply();
}

void CrouchButtonPress::OnDestroy() {
    m_subs.clear();
    if (Button* b = m_button.get()) b->onPress.RemoveListener(m_pressId);
}

void CrouchButtonPress::PointerDown() {
    if (Locked(kLock) || !gameObject().activeInHierarchy()) return;
    EventBus::Global().send<ev::GUIDE_START>(42);
    // The guide step above goes out on every accepted press, the crouch request only while the
    // role stands.
    if (!m_crouched) EventBus::Global().send<ev::CROUCH>(true);
}

void CrouchButtonPress::SetCrouched(bool crouched) {
    m_crouched = crouched;
    apply();
}

void CrouchButtonPress::Update() { apply(); }

void CrouchButtonPress::apply() {
    if (Button* b = m_button.get()) b->SetInteractable(!Locked(kLock));
    // Crouching dims the image but leaves the button interactable; only the lock takes the press
    // away.
    if (Image* img = m_image.get()) img->SetAlpha(m_crouched || Locked(kLock) ? kGreyAlpha : 1.0f);
}

}  // namespace hl
