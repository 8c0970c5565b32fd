/*
 * Manages the special clips of the weapon in hand: selecting, firing, reloading, buying and
 * handing them back. A press or an emptied clip sends RELOADCLIP; a UIADDBULLET of kind 1 starts
 * the reload timer, and ReloadBulletSucess ends it. m_IsReload carries the decision between those
 * steps: only when it is set does the end of the timer fill the clip and use up a spare.
 * m_CurBulletnum is the working count of the current weapon, and m_curBulletArr keeps the count of
 * every slot across swaps.
 */
#include "combat/items/SpecialBulletButtonPress.h"

#include <algorithm>
#include <string>

#include "combat/items/ItemOffers.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/items/SpecialBulletItem.h"
#include "profile/shop/AddObjectManager.h"

namespace hl {

namespace {

// A negative n takes clips away, which is how a finished reload pays for itself.
void grantClips(int itemId, int n) {
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, itemId, n});
}

}  // namespace

void SpecialBulletButtonPress::Awake() {
    if (Transform* t = transform().FindDeep("bulletClipNum")) m_tBulletClipNum = Ref<Text>(t->GetComponent<Text>());
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { OnPress(); });
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::UIADDBULLET>([this](int kind) { UIAddBullet(kind); }));
    m_subs.push_back(bus.listen<ev::BUYSPECIALBULLET>([this] { BuyBulletSucess(); }));
    m_subs.push_back(bus.listen<ev::UPDATESPECIALBULLET>([this] { UpdateDataAUI(); }));
    m_subs.push_back(bus.listen<ev::UNUSESPECIALBULLET>([this] { UnUseSpecialBulletCip(); }));
    m_subs.push_back(bus.listen<ev::CHANGEWEAPONFINISH>([this] {
        // Acts only on a real change of slot, as a swap would also deselect the special bullets.
        if (m_PlayerData && m_PlayerData->CurWeaponSlot() != m_curBulletType) SweapBullet(m_PlayerData->CurWeaponSlot());
    }));
    // The battle is over: back to normal bullets, and an untouched clip goes back to the store.
    m_subs.push_back(bus.listen<PlayerDataManager::BattleOverEvent>([this] {
        UnUseSpecialBulletCip();
        GameCount();
    }));
}

void SpecialBulletButtonPress::Start() {
    // The listeners exist since Awake, so they may run before this is set; the methods that use
    // the player check for null.
    m_PlayerData = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    m_IsLoadSpecialBullet = false;
    InitData();
}

void SpecialBulletButtonPress::OnDestroy() {
    m_subs.clear();
    for (TimerUtil::TimerId id : m_timers) TimerUtil::Cancel(id);
    m_timers.clear();
}

SpecialBulletItem* SpecialBulletButtonPress::record() const {
    return m_PlayerData ? m_PlayerData->GetCurWeapon().BulletItem() : nullptr;
}

int SpecialBulletButtonPress::clipItemId() const {
    const SpecialBulletItem* r = record();
    // Zero stands for no special clip, so callers touch the stock only for an id above 0.
    return r ? r->item_ID : 0;
}

void SpecialBulletButtonPress::InitData() {
    if (!m_PlayerData) return;
    m_curBulletType = m_PlayerData->CurWeaponSlot();
    // The clamp keeps the index within the three weapon slots whatever slot number the player
    // reports.
    m_CurBulletnum = m_curBulletArr[static_cast<std::size_t>(std::clamp(m_curBulletType, 0, 2))];
    m_IsReload = false;
    readWeapon();
}

// The weapon in hand's clip size, reload time and spare clips.
void SpecialBulletButtonPress::readWeapon() {
    if (!m_PlayerData) return;
    HeroWeaponData& weapon = m_PlayerData->GetCurWeapon();
    reloadSpeed = weapon.Weapon_reload_speed();
    m_MaxBulletnum = static_cast<int>(weapon.Weapon_magazine_size());
    const int id = clipItemId();
    m_BulletClipnum = id > 0 ? std::max(ItemManager::Instance().getItemNumById(id), 0) : 0;
    UpdateBulletClipNum();
}

void SpecialBulletButtonPress::UpdateDataAUI() { InitData(); }

void SpecialBulletButtonPress::UpdateBulletClipNum() {
    // Writes the working count back to its slot, so m_curBulletType and m_CurBulletnum must
    // already belong to the same weapon when this is called.
    m_curBulletArr[static_cast<std::size_t>(std::clamp(m_curBulletType, 0, 2))] = m_CurBulletnum;
    if (Text* t = m_tBulletClipNum.get()) t->text = std::to_string(m_BulletClipnum);
}

void SpecialBulletButtonPress::OnPress() {
    // Presses are also refused while a reload is running, so one reload cannot be started on top
    // of another.
    if (!m_isShowButton || !m_IsEnable || m_isAddBullet) return;
    EventBus& bus = EventBus::Global();
    bus.send<ev::GUIDE_FINISH>(53);
    if (!m_IsLoadSpecialBullet) {
        if (m_CurBulletnum <= 0 && m_BulletClipnum <= 0) {
            BuyBullet();
            return;
        }
        // Switching to special bullets uses a spare only if the clip is empty. With 12 rounds and
        // 3 spares both stay as they are; with 0 rounds and 3 spares the reload ends with a full
        // clip and 2 spares.
        m_IsReload = m_CurBulletnum <= 0 && m_BulletClipnum > 0;
        m_IsLoadSpecialBullet = true;
        bus.send<ev::RELOADSPECIALCLIP>(true);
        bus.send<ev::RELOADCLIP>(1);
        return;
    }
    // Already selected, so the press means a top-up. Rounds left in the clip are not kept: at 5 of
    // 30 with a spare, the reload gives 30, not 35, and costs one whole clip.
    if (m_CurBulletnum < m_MaxBulletnum && m_BulletClipnum > 0) {
        m_IsReload = true;
        bus.send<ev::RELOADCLIP>(1);
    }
}

void SpecialBulletButtonPress::BuyBullet() {
    const SpecialBulletItem* r = record();
    if (!r || r->item_ID <= 0) return;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    // This setting chooses between an offer board and buying at once for gold.
    if (profile.m_IsPopBuyUI) {
        ItemOffers::Show(ItemOfferKind::e_BuybulletBoard);
        return;
    }
    // Clips only for gold really taken: a short purse gets nothing.
    if (!Paid(profile.MoneyChange(-static_cast<std::int64_t>(r->item_price)))) return;
    BuyBulletSucess();
}

// Grants the clips without taking gold, so the payment must be settled before this is called or
// BUYSPECIALBULLET is sent.
void SpecialBulletButtonPress::BuyBulletSucess() {
    const SpecialBulletItem* r = record();
    if (!r || r->item_ID <= 0) return;
    grantClips(r->item_ID, r->item_number);
    // Read back from the stock after the grant, so the shown number is what is really held.
    m_BulletClipnum = std::max(ItemManager::Instance().getItemNumById(r->item_ID), 0);
    UpdateBulletClipNum();
}

void SpecialBulletButtonPress::SelectBullet(bool select) {
    m_IsLoadSpecialBullet = select;
    // The flag here and the listeners' idea of the loaded bullets change together, which is why
    // deselecting goes through this method too.
    EventBus::Global().send<ev::RELOADSPECIALCLIP>(select);
}

void SpecialBulletButtonPress::SweapBullet(int line) {
    const int next = std::clamp(line, 0, 2);
    // The old slot's count has to be saved before m_CurBulletnum is replaced. Leaving slot 0 with
    // 12 rounds stores 12 there, and coming back later restores them.
    m_curBulletArr[static_cast<std::size_t>(std::clamp(m_curBulletType, 0, 2))] = m_CurBulletnum;
    m_CurBulletnum = m_curBulletArr[static_cast<std::size_t>(next)];
    m_curBulletType = next;
    // The new weapon starts on normal bullets, even if special rounds are left in its slot.
    if (m_IsLoadSpecialBullet) SelectBullet(false);
    // The new weapon has its own clip size and its own kind of clip.
    readWeapon();
}

void SpecialBulletButtonPress::UnUseSpecialBulletCip() {
    // Through the selection, so the weapon's bullets stop carrying the special damage too.
    if (m_IsLoadSpecialBullet) SelectBullet(false);
}

void SpecialBulletButtonPress::UIAddBullet(int kind) {
    if (kind != 1) return;
    // Blocks both presses and shots until ReloadBulletSucess clears it.
    m_isAddBullet = true;
    m_timers.push_back(TimerUtil::In(reloadSpeed, Method(this, "ReloadBulletSucess", &SpecialBulletButtonPress::ReloadBulletSucess)));
}

void SpecialBulletButtonPress::ReloadBulletSucess() {
    m_isAddBullet = false;
    m_IsReloading = false;
    // Without the flag the timer only ends the blocked time, as when switching to a clip that
    // still has rounds.
    if (m_IsReload) {
        m_IsReload = false;
        m_CurBulletnum = m_MaxBulletnum;
        m_BulletClipnum = std::max(m_BulletClipnum - 1, 0);
        // The spare is taken from the stock only now, when the reload finishes, not when it is
        // asked for.
        if (const int id = clipItemId(); id > 0) grantClips(id, -1);
    }
    UpdateBulletClipNum();
}

void SpecialBulletButtonPress::ReloadBulletDelay() { EventBus::Global().send<ev::RELOADCLIP>(1); }

void SpecialBulletButtonPress::Shoot(float delay) {
    // An empty clip waiting for its reload must not queue a second one.
    if (!m_IsLoadSpecialBullet || m_isAddBullet || m_CurBulletnum <= 0) return;
    m_CurBulletnum -= 1;
    // The last round decides what follows. With a spare left, the coming reload is marked to use
    // it; with none, the weapon goes back to normal bullets. RELOADCLIP follows after the delay in
    // both cases, but without the mark it costs no special clip.
    if (m_CurBulletnum == 0) {
        m_IsReloading = true;
        if (m_BulletClipnum <= 0) {
            m_IsReload = false;
            SelectBullet(false);
        } else {
            m_IsReload = true;
        }
        m_timers.push_back(TimerUtil::In(delay, Method(this, "ReloadBulletDelay", &SpecialBulletButtonPress::ReloadBulletDelay)));
    }
    UpdateBulletClipNum();
}

// Hands back full clips at the end of a battle, first for the weapon in hand and then for the
// other slots. A clip with even one round fired is not returned.
void SpecialBulletButtonPress::GameCount() {
    // Only a clip loaded and never fired goes back.
    if (m_MaxBulletnum > 0 && m_CurBulletnum == m_MaxBulletnum) {
        m_BulletClipnum += 1;
        // Emptied along with the return, so a second call finds no full clip to hand back again.
        m_CurBulletnum = 0;
        if (const int id = clipItemId(); id > 0) grantClips(id, 1);
        UpdateBulletClipNum();
    }
    // So does one left untouched in a weapon swapped away from, to its own weapon's kind.
    if (!m_PlayerData) return;
    for (int line = 0; line < static_cast<int>(m_curBulletArr.size()); ++line) {
        // The slot in hand was settled above from the working count.
        if (line == m_curBulletType) continue;
        // A reference, so clearing it below empties the stored slot itself.
        int& left = m_curBulletArr[static_cast<std::size_t>(line)];
        HeroWeaponData& weapon = m_PlayerData->GetWeapon(line);
        const int size = static_cast<int>(weapon.Weapon_magazine_size());
        // Compared with that weapon's own magazine size: 30 left of 30 goes back, 29 does not. A
        // size of 0 is skipped, or an empty slot would count as full.
        if (size <= 0 || left != size) continue;
        left = 0;
        if (const SpecialBulletItem* r = weapon.BulletItem(); r && r->item_ID > 0) grantClips(r->item_ID, 1);
    }
}

}  // namespace hl
