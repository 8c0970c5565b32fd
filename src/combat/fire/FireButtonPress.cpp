/*
 * Turns presses of the fire button into trigger ticks and decides what each tick does. PointerDown
 * runs Fire once and, for repeating weapons, schedules more; Fire checks the reload, run and
 * give-up gates, lets fireTick act, then looks for an empty clip. fireTick takes the first case
 * that applies: grenade, standing up, rocket, sniper shot, ordinary shot. The role, the scope and
 * the grenade are reached through global events, while ammunition is counted on the reload and
 * special-bullet buttons.
 */
#include "combat/fire/FireButtonPress.h"

#include "combat/camera/FPSCameraController.h"
#include "combat/camera/FireCrosshairEffect.h"
#include "combat/cover/CoverButtons.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/fire/BattleButtons.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
constexpr int kLineRifle = 0;
constexpr int kLineSniper = 1;
constexpr int kLineMachineGun = 2;

template <class T>
Ref<T> componentAt(const std::string& path) {
    // An empty path yields an empty reference, so a scene can switch a lookup off.
    if (path.empty()) return {};
    GameObject* go = GameObject::Find(path, true);
    return Ref<T>(go ? go->GetComponent<T>() : nullptr);
}
Ref<GameObject> objectAt(const std::string& path) {
    return Ref<GameObject>(path.empty() ? nullptr : GameObject::Find(path, true));
}
}  // namespace

void FireButtonPress::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("closeSnipeTime", closeSnipeTime);
    r.Read("reloadButton", m_paths.reload);
    r.Read("specialButton", m_paths.special);
    r.Read("grenadeSlot", m_paths.grenade);
    r.Read("crouchButton", m_paths.crouchButton);
    r.Read("crouchCrosshair", m_paths.crouch);
    r.Read("fireCrosshair", m_paths.fire);
    r.Read("crosshairEffect", m_paths.effect);
}

void FireButtonPress::Awake() {
    m_button = Ref<Button>(GetComponent<Button>());
    if (Button* b = m_button.get()) {
        // The listeners capture this, so their ids are kept for OnDestroy to remove them.
        m_pressId = b->onPress.AddListener([this] { PointerDown(); });
        m_releaseId = b->onRelease.AddListener([this] { PointerUp(); });
    }
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GIVEUPFIRE>([this] { GiveUpFireUI(); }));
    // The game lets go of the button for the finger (a swap, a rocket aim, death): only a held
    // button is let go, or the role would be told to stand up out of whatever it does.
    m_subs.push_back(bus.listen<ev::BUTTONFIREUP>([this] {
        if (m_pressed) PointerUp();
        stopRepeat();
    }));
    m_subs.push_back(bus.listen<ev::GAMEFAIL_ROLEDEAD>([this] { playerDie(); }));
}

void FireButtonPress::Start() { resolvePaths(); }

// Searches only for references that are still empty, so those set beforehand win. Fire calls it
// again each tick, which picks up objects that appear after Start or replace destroyed ones.
void FireButtonPress::resolvePaths() {
    if (!m_addBullet) m_addBullet = componentAt<AddBulletButtonPress>(m_paths.reload);
    if (!m_specialButton) m_specialButton = objectAt(m_paths.special);
    if (!m_grenadeSlot) m_grenadeSlot = objectAt(m_paths.grenade);
    if (!m_crouchCrosshair) m_crouchCrosshair = objectAt(m_paths.crouch);
    if (!m_fireCrosshair) m_fireCrosshair = objectAt(m_paths.fire);
    if (!m_crosshairEffect) m_crosshairEffect = componentAt<FireCrosshairEffect>(m_paths.effect);
    if (!m_crouchButton) m_crouchButton = componentAt<CrouchButtonPress>(m_paths.crouchButton);
    if (!m_camera) {
        if (GameObject* cam = GameObject::Find("Main Camera", true))
            m_camera = Ref<FPSCameraController>(cam->GetComponent<FPSCameraController>());
    }
}

void FireButtonPress::OnDestroy() {
    stopRepeat();
    m_subs.clear();
    if (Button* b = m_button.get()) {
        b->onPress.RemoveListener(m_pressId);
        b->onRelease.RemoveListener(m_releaseId);
    }
}

PlayerData* FireButtonPress::player() {
    // Asks again whenever the cached player is gone; with no answer the result stays null and
    // callers must cope.
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

void FireButtonPress::stopRepeat() {
    if (m_repeat) TimerUtil::Cancel(m_repeat);
    m_repeat = 0;
}

// The old timer is cancelled first so two presses never leave two repeats running. At a rate of 10
// the shots come at once, at 0.1 s, and then every 0.1 s; a rate of zero or less gives just the
// first shot and avoids the division. The repeat is scheduled before Fire runs, so a give-up
// raised during that first shot still finds a timer to cancel.
void FireButtonPress::PointerDown() {
    m_pressed = true;
    m_isGiveFire = false;
    if (m_isShowButton) EventBus::Global().send<ev::GUIDE_FINISH>(kPressGuideStep);
    stopRepeat();
    if (PlayerData* p = player()) {
        const int line = p->CurWeaponSlot();
        const float rate = p->GetCurWeapon().Weapon_fire_rate();
        if ((line == kLineRifle || line == kLineMachineGun) && rate > 0.0f)
            m_repeat = TimerUtil::InSchedule(kRepeatStart, Method(this, "Fire", &FireButtonPress::Fire), 1.0f / rate);
    }
    Fire();
}

void FireButtonPress::PointerUp() {
    m_pressed = false;
    stopRepeat();
    FireUp();
}

void FireButtonPress::FireUp() { EventBus::Global().send<ev::FIREUP>(); }

// The flag blocks shots until the next PointerDown clears it, even if Fire is called directly.
void FireButtonPress::GiveUpFireUI() {
    m_isGiveFire = true;
    stopRepeat();
}

void FireButtonPress::playerDie() {
    stopRepeat();
    SetButtonStatus(false);
}

void FireButtonPress::SetButtonStatus(bool show) {
    m_isShowButton = show;
    if (Button* b = m_button.get()) b->SetInteractable(show);
    // A button disabled while held must not go on firing.
    if (!show) stopRepeat();
}

// Opened by a grenade throw. While the flag is set, a crouched role's tap skips the stand-up step
// and goes straight on to the shot.
void FireButtonPress::startFireDelay() {
    m_fireDelay = true;
    TimerUtil::In(kFireDelay, TimerCall(this, "startFireDelay", [this] { m_fireDelay = false; }));
}

// Runs after the sniper's last round. Until closeSnipeTime has passed, the pending flag refuses
// further sniper shots and holds back the automatic reload, so the scope closes first.
void FireButtonPress::snipeCloseDelay() {
    m_snipeClosePending = true;
    TimerUtil::In(closeSnipeTime, TimerCall(this, "snipeCloseDelay", [this] {
        m_snipeClosePending = false;
        EventBus::Global().send<ev::OPENSNIPEGLASS>(false);
    }));
}

void FireButtonPress::Fire() {
    resolvePaths();
    AddBulletButtonPress* ammo = m_addBullet.get();
    const bool reloading = ammo && ammo->getAddBulletStatus();
    const bool running = EventBus::Global().ask<ev::RUNSTATE>().value_or(false);
    if (!reloading && !running && !m_isGiveFire) fireTick(ammo);
    // The empty-clip check ends every tick: a dry clip reloads without the reload button.
    ammo = m_addBullet.get();
    if (ammo && ammo->getCurrentBullet() <= 0 && !ammo->getAddBulletStatus() && !m_snipeClosePending)
        ammo->addBullet();
}

void FireButtonPress::fireTick(AddBulletButtonPress* ammo) {
    EventBus& bus = EventBus::Global();
    // Comes before the crouch and ammunition checks, so a grenade can be thrown from cover and
    // with an empty clip. Without a sight point the target is the zero vector.
    if (GrenadeHeld(m_grenadeSlot.get())) {
        bus.send<ev::GRENADE_FIRE>(bus.ask<ev::GETSIGHTPOINT>().value_or(Vector3{}));
        startFireDelay();
        return;
    }
    PlayerData* p = player();
    // No player counts as the rifle slot.
    const int line = p ? p->CurWeaponSlot() : kLineRifle;
    // No bullet is spent here. With a repeating weapon held down, later ticks shoot once the role
    // no longer reports crouching.
    if (bus.ask<ev::ROLESTATE>() == RoleActionType::E_Crouch && !m_fireDelay) {
        // The first tap from cover only stands up.
        bus.send<ev::CROUCH>(false);
        if (CrouchButtonPress* crouch = m_crouchButton.get()) crouch->SetCrouched(false);
        if (GameObject* c = m_crouchCrosshair.get()) c->SetActive(false);
        // The sniper slot keeps the ordinary crosshair hidden.
        if (GameObject* f = m_fireCrosshair.get(); f && line != kLineSniper) f->SetActive(true);
        return;
    }
    if (!ammo || ammo->getCurrentBullet() < 1) return;
    if (FPSCameraController* cam = m_camera.get(); cam && cam->m_ChangeCamera) return;

    ISpecialAmmo* special = SpecialAmmoOf(m_specialButton.get());
    const bool loaded = special && special->IsLoadSpecialBullet();
    // The rocket branch leaves the clip count alone and sends RPG_FIRE in place of FIRE.
    if (bus.ask<ev::WEAPONTYPE>() == GameDefine::IntRPG_ID) {
        bus.send<ev::RPG_FIRE>();
        return;
    }
    if (line == kLineSniper) {
        if (m_snipeClosePending) return;
        // The count is read before this shot is taken off: 2 leaves one round and the scope stays
        // open, 1 is the last round and starts the closing delay.
        const int left = loaded ? special->CurBulletnum() : ammo->getCurrentBullet();
        if (!loaded) ammo->setCurrentBullet(left - 1);
        if (left < 2) {
            m_isChangeWP = false;
            snipeCloseDelay();
        }
        if (loaded) special->Shoot(kSniperSpecialDelay);
        bus.send<ev::FIRE>();
        return;
    }
    if (loaded) {
        if (special->CurBulletnum() <= 0) return;
        // Special rounds go out without delay here and leave the ordinary clip untouched.
        special->Shoot(0.0f);
    } else {
        ammo->setCurrentBullet(ammo->getCurrentBullet() - 1);
    }
    // The ordinary clip is already reduced at this point, so listeners read the count after the
    // shot.
    bus.send<ev::FIRE>();
    if (FireCrosshairEffect* spread = m_crosshairEffect.get()) spread->FireEffect();
}

}  // namespace hl
