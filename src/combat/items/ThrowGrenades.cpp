/*
 * Drives one throwable-item button, for rockets or grenades, by exchanging events with the role. A
 * tap sends an aim event, and the hold begins when the matching "take" event reaches TakeItem. A
 * second tap or the hold running out calls fire, which merely asks for the shot. The "throw" event
 * then reaches throwGrenades, which ends the hold and starts the cooldown, while a give-up event
 * ends the hold without one. Each button keeps both counts, rockets in m_itemNum1 and grenades in
 * m_itemNum2, and shows its own.
 */
#include "combat/items/ThrowGrenades.h"

#include <string>

#include "arena/BattlePool.h"
#include "arena/GameStatistics.h"
#include "arena/LevelLockManager.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/items/AddHpButton.h"
#include "combat/items/ItemOffers.h"
#include "combat/view/BattleView.h"
#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"

namespace hl {

namespace {

constexpr int kGrenadeId = 401;
constexpr int kRocketId = 402;
constexpr int kBuffGrenades = 607;
constexpr int kBuffRockets = 608;
constexpr int kRocketLock = 10;
constexpr int kGrenadeLock = 5;

int buff() { return PlayerDataManager::GetInstance().m_battlebuffID; }

// Falls back to the zero vector when nobody answers the question.
Vector3 sightPoint() { return EventBus::Global().ask<ev::GETSIGHTPOINT>().value_or(Vector3::zero()); }

// The reload button is found by its object name on each call. If it is absent, the answer is that
// no reload is running.
bool reloading() {
    GameObject* go = GameObject::Find("addBulletButton");
    const AddBulletButtonPress* b = go ? go->GetComponent<AddBulletButtonPress>() : nullptr;
    return b && b->getAddBulletStatus();
}

}  // namespace

void ThrowGrenades::Awake() {
    // The type must be settled before the subscriptions below, which depend on it: each button
    // hears its own item's take, throw and give-up events.
    m_buttonType = gameObject().name() == "item_1" ? kRocket : kGrenade;
    m_itemType = m_buttonType;
    if (Transform* t = transform().FindDeep("item_progress")) m_coolingProgress = Ref<Image>(t->GetComponent<Image>());
    if (Transform* t = transform().FindDeep("Text")) m_text = Ref<Text>(t->GetComponent<Text>());
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { TouchItem(m_buttonType); });

    EventBus& bus = EventBus::Global();
    if (m_buttonType == kRocket) {
        m_subs.push_back(bus.listen<ev::UITAKERPG>([this] { TakeItem(); }));
        m_subs.push_back(bus.listen<ev::UITHROWRPG>([this] { throwGrenades(kRocket); }));
        m_subs.push_back(bus.listen<ev::RPG_GIVEUP>([this] { cancelRPG(); }));
    } else {
        m_subs.push_back(bus.listen<ev::UITAKEGRENADE>([this] { TakeItem(); }));
        m_subs.push_back(bus.listen<ev::UITHROWGRENADE>([this] { throwGrenades(kGrenade); }));
        m_subs.push_back(bus.listen<ev::GRENADE_THROWOUT>([this] { minGrenadeNum(); }));
        m_subs.push_back(bus.listen<ev::GRENADE_GIVEUP>([this] { cancelThrowGrenades(); }));
    }
    m_subs.push_back(bus.listen<ev::GRENADERBOOM>([this] { CancelWaring(); }));
    m_subs.push_back(bus.listen<ev::PLAYERDATACHANGE>([this] { updateItemNum(); }));
}

void ThrowGrenades::Start() {
    const ItemManager& items = ItemManager::Instance();
    // The buff for an item replaces its count with 999; the other item still shows what the
    // inventory holds.
    m_itemNum1 = buff() == kBuffRockets ? 999 : items.getItemNumById(kRocketId);
    m_itemNum2 = buff() == kBuffGrenades ? 999 : items.getItemNumById(kGrenadeId);
    refreshItemNum();
    SetButtonStatus(!LevelLockManager::Instance().GetInterfaceIsLock(m_buttonType == kRocket ? kRocketLock : kGrenadeLock));
}

void ThrowGrenades::OnEnable() { BattleView::Join(*this); }
void ThrowGrenades::OnDisable() { BattleView::Leave(*this); }

void ThrowGrenades::OnDestroy() {
    // The callbacks capture this object, so they are dropped before anything else is released.
    m_subs.clear();
    if (GameObject* line = m_line.get()) BattlePool::Despawn(line);
}

void ThrowGrenades::SetButtonStatus(bool on) {
    // The flag is kept beside the widget's own state because TouchItem is public and checks it
    // too.
    m_isShowButton = on;
    if (auto* b = GetComponent<Button>()) b->SetInteractable(on);
}

// The order of the checks matters. The guide step is reported even if the stock is empty, and the
// offer opens even during a cooldown. The running check applies to the first tap alone; once the
// item is held, a tap goes straight to fire.
void ThrowGrenades::TouchItem(int type) {
    if (!m_isShowButton || reloading()) return;
    m_itemType = type;
    EventBus& bus = EventBus::Global();
    bus.send<ev::GUIDE_FINISH>(type == kRocket ? 28 : 26);
    if ((type == kRocket ? m_itemNum1 : m_itemNum2) < 1) {
        ItemOffers::Show(type == kRocket ? ItemOfferKind::e_RocketProfesser : ItemOfferKind::e_AntitankeProfesser);
        return;
    }
    if (m_isCoolingTime) return;
    if (!m_isCatchGrenades) {
        if (bus.ask<ev::RUNSTATE>().value_or(false)) return;
        if (type == kRocket)
            bus.send<ev::RPG_AIM>();
        else
            bus.send<ev::GRENADE_AIM>();
        return;
    }
    fire();
}

// Sends the request and changes no state here. The item stays held until a throw or give-up event
// comes back, so a request the role does not take leaves the button ready for another tap.
void ThrowGrenades::fire() {
    if (m_itemType == kGrenade)
        EventBus::Global().send<ev::GRENADE_FIRE>(sightPoint());
    else
        EventBus::Global().send<ev::RPG_FIRE>();
}

void ThrowGrenades::TakeItem() {
    const Vector3 at = sightPoint();
    // The marker is spawned once and then hidden and shown again, whereas the aiming line goes
    // back to the pool after each hold.
    if (!m_warningEffect) m_warningEffect = Ref<GameObject>(BattlePool::Spawn("ef_shoulei_yujing_lvse", at, Quaternion()));
    if (GameObject* marker = m_warningEffect.get()) {
        marker->SetActive(true);
        marker->transform().SetPosition(at);
    }
    m_isCatchGrenades = true;
    // Clearing the flag and the time gives the new hold its full length and its own automatic
    // shot.
    m_fireSent = false;
    m_throwFill = 1;
    m_throwUpdateTime = 0;
    if (m_itemType == kGrenade && !m_line) m_line = Ref<GameObject>(BattlePool::Spawn("line", {}, Quaternion()));
}

void ThrowGrenades::FixedUpdate() {
    const float step = Time::fixedDeltaTime();
    if (m_isCoolingTime) {
        m_coolingUpdateTime += step;
        // The fill runs from 1 to 0 over the cooldown: 1.5 s into 3 s it is 0.5. The small
        // threshold below absorbs rounding near zero.
        m_coolingFill = Mathf::Lerp(1, 0, m_coolingUpdateTime / kCooldown);
        if (Image* img = m_coolingProgress.get()) img->SetFillAmount(m_coolingFill);
        if (m_coolingFill <= 1e-4f) m_isCoolingTime = false;
    }
    if (m_isCatchGrenades) {
        m_throwUpdateTime += step;
        m_throwFill = Mathf::Lerp(1, 0, m_throwUpdateTime / kHoldTime);
        // Held long enough: it goes off by itself, once. A tap the role could not take yet (the
        // rocket still coming up) does not count, or the item would stay held for good.
        if (m_throwFill <= 1e-4f && !m_fireSent) {
            // Set before the event goes out, so that if a listener ends the hold during the send,
            // the reset in leaveHeld is not overwritten.
            m_fireSent = true;
            fire();
        }
    }
    // Off the floor the marker's first child is hidden, not the marker itself: an inactive marker
    // would fail this test and could not come back when the sight returns to the floor.
    if (GameObject* marker = m_warningEffect.get(); marker && marker->activeSelf()) {
        marker->transform().SetPosition(sightPoint());
        // Shown only where the sight rests on the floor.
        if (GameObject* body = marker->transform().childCount() > 0 ? &marker->transform().GetChild(0)->gameObject() : nullptr)
            body->SetActive(EventBus::Global().ask<ev::ISFLOOR>().value_or(false));
    }
}

// The common end of a hold, for a throw and for a give-up. The line's Ref must be cleared, because
// TakeItem spawns a line only when it is empty.
void ThrowGrenades::leaveHeld() {
    m_isCatchGrenades = false;
    m_fireSent = false;
    m_throwFill = 0;
    if (GameObject* line = m_line.get()) BattlePool::Despawn(line);
    m_line.reset();
}

void ThrowGrenades::throwGrenades(int type) {
    // A throw event with nothing held is dropped, so it costs no item and starts no cooldown.
    if (!m_isCatchGrenades) return;
    // A rocket is spent at this point. A grenade is spent in minGrenadeNum, on the separate event
    // that it has left the hand.
    if (type == kRocket) minItemNum(kRocketId);
    if (m_itemType == kRocket)
        GameStatistics::addRPGCount(1);
    else
        GameStatistics::addGreanadeCount(1);
    leaveHeld();
    m_isCoolingTime = true;
    m_coolingUpdateTime = 0;
    m_coolingFill = 1;
    if (Image* img = m_coolingProgress.get()) img->SetFillAmount(1);
}

// The marker is hidden even when nothing is held. No item is spent and no cooldown starts.
void ThrowGrenades::cancelThrowGrenades() {
    CancelWaring();
    if (m_isCatchGrenades) leaveHeld();
}

void ThrowGrenades::cancelRPG() {
    if (m_isCatchGrenades) leaveHeld();
}

void ThrowGrenades::CancelWaring() {
    if (GameObject* marker = m_warningEffect.get()) marker->SetActive(false);
}

void ThrowGrenades::minItemNum(int itemId) {
    // Either unlimited buff spares both items.
    if (buff() != kBuffGrenades && buff() != kBuffRockets) SpendBattleItem(itemId);
    // The shown count drops even under a buff, so 999 becomes 998 while the inventory stays as it
    // was.
    if (itemId == kRocketId)
        m_itemNum1 -= 1;
    else
        m_itemNum2 -= 1;
    refreshItemNum();
}

void ThrowGrenades::minGrenadeNum() { minItemNum(kGrenadeId); }

void ThrowGrenades::updateItemNum() {
    // Under either buff neither count is read again, or a change of player data would replace the
    // 999 with the real stock.
    if (buff() != kBuffGrenades && buff() != kBuffRockets) {
        const ItemManager& items = ItemManager::Instance();
        m_itemNum1 = items.getItemNumById(kRocketId);
        m_itemNum2 = items.getItemNumById(kGrenadeId);
    }
    refreshItemNum();
}

void ThrowGrenades::refreshItemNum() {
    if (Text* t = m_text.get()) t->text = std::to_string(count());
}

}  // namespace hl
