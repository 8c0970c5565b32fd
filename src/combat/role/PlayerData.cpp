/*
 * Keeps the player's hit points, carried weapons and battle items, and tells the battle about
 * changes through the global event bus. InitFromProfile copies the profile's records through Init,
 * so later changes here do not touch the profile's own copies. Damage and healing enter through
 * ChangeHp, pass the battle-state check in SetCurHP, and end in heartbeat, which matches the sound
 * and the screen effect to the new value.
 */
#include "combat/role/PlayerData.h"

#include <climits>

#include "arena/AudioMusicManager.h"
#include "combat/view/BattleView.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "profile/PlayerDataManager.h"

namespace hl {

void PlayerData::InitFromProfile() {
    auto& profile = PlayerDataManager::GetInstance();
    Init(profile.m_playerData, profile.m_weaponData);
    // Loaded after Init, so the buff does not get the item power that Init adds to the other three
    // items.
    if (profile.m_battlebuffID != 0) ItemData4.LoadDataById(profile.m_battlebuffID);
}

void PlayerData::OnEnable() { BattleView::Join(*this); }
void PlayerData::OnDisable() { BattleView::Leave(*this); }

void PlayerData::Init(const HeroData& hero, const std::array<HeroWeaponData, kSlots>& weapons) {
    m_initialised = true;
    m_hero = hero;
    m_weapons = weapons;
    m_curSlot = 0;
    m_hero.hero_cur_weaponID = m_weapons[0].wpn_ID;
    m_curHP = m_hero.hero_total_HP;
    const float power = m_hero.hero_total_item_power;
    ItemData1.LoadDataById(GameDefine::IntGRENADE_ID);
    ItemData2.LoadDataById(GameDefine::IntRPG_ID);
    ItemData3.LoadDataById(GameDefine::IntCURE_ID);
    // A factor of 1.0 with a hero power of 0.25 becomes 1.25.
    for (ItemUseData* item : {&ItemData1, &ItemData2, &ItemData3}) item->SetAddFactor(item->AddFactor() + power);
    if (!m_audio) m_audio = Ref<AudioSource>(GetComponent<AudioSource>());
    if (!m_heartAudio) {
        GameObject* heart = GameObject::Create("HeartBeat", &gameObject());
        m_heartAudio = Ref<AudioSource>(heart->AddComponent<AudioSource>());
    }
}

AudioSource* PlayerData::Audio() const { return m_audio.get(); }

void PlayerData::SetAudio(AudioSource* source) { m_audio = Ref<AudioSource>(source); }

// With a maximum of 150, 45 HP is low (450 <= 450) and 46 is not (460 > 450). The wide type keeps
// the products from overflowing.
bool PlayerData::IsLowHp(int hp) const {
    // In whole numbers, so exactly 30 % of any maximum counts as low.
    return static_cast<long long>(hp) * 10 <= static_cast<long long>(GetMaxHP()) * 3;
}

void PlayerData::SetCurHP(int hp) {
    const E_GameState state = PlayerDataManager::GetInstance().m_gameState;
    if (state == E_GameState::E_God || state == E_GameState::E_Dead) return;
    const bool hurt = hp < m_curHP;
    m_curHP = hp;
    if (hurt) EventBus::Global().send<ev::PLAYER_HURT>();
    heartbeat(IsLowHp(hp));
}

void PlayerData::ChangeHp(int delta) {
    // Summed in 64 bits, so a huge delta cannot wrap around. With 90 of 100 HP, +25 gives 115 and
    // is capped to 100.
    const long long sum = static_cast<long long>(m_curHP) + delta;
    const long long capped = sum > GetMaxHP() ? GetMaxHP() : sum;
    SetCurHP(static_cast<int>(capped < INT_MIN ? INT_MIN : capped));
    EventBus::Global().send<ev::UPDATEPROGRESS>(static_cast<float>(m_curHP));
}

void PlayerData::ResurgenceInit() {
    // Written directly because SetCurHP would drop the value while the state is still E_Dead.
    m_curHP = GetMaxHP();
    heartbeat(false);
    EventBus::Global().send<ev::UPDATEPROGRESS>(static_cast<float>(m_curHP));
}

bool PlayerData::IsCrouched() const {
    switch (m_actionState) {
        case RoleActionType::E_Crouch:
        case RoleActionType::E_Slide:
        case RoleActionType::E_Run: return true;
        default: return false;
    }
}

bool PlayerData::ChangeWeapon(int slot) {
    if (slot < 0 || slot >= kSlots || m_weapons[slot].wpn_ID <= 0) return false;
    m_curSlot = slot;
    m_hero.hero_cur_weaponID = m_weapons[slot].wpn_ID;
    return true;
}

void PlayerData::heartbeat(bool on) {
    AudioMusicManager* audio = AudioMusicManager::Instance();
    const std::string_view sound = GameDefine::fight_heart;
    if (on) {
        // SetCurHP calls this on each accepted value, so a loop already playing is left to run on.
        if (audio && !audio->CheckIsPlayingEffect(sound) && !PlayerDataManager::GetInstance().m_IsGameOver)
            audio->PlayEffectByID(sound, m_heartAudio.get(), 0.0f, true);
    } else if (audio) {
        audio->StopEffectByID(sound);
    }
    EventBus::Global().send<ev::UIHPEFEECT>(on);
}

}  // namespace hl
