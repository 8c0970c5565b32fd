#pragma once
// The player's battle model on the role object: hit points, the three carried weapons and the
// one in hand, the battle items, and the aim and cover values the camera and the runs share.
// Built from the profile when the role starts.
#include <array>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"
#include "weapons/HeroData.h"
#include "weapons/HeroWeaponData.h"

namespace hl {

class AudioSource;

class PlayerData final : public Component {
public:
    static constexpr int kSlots = 3;

    // The hero, the three package weapons (slot 0 in hand) and the four battle items of the
    // profile. Item records get the hero's item power on top of their own factor.
    void InitFromProfile();
    // The same from given records (tests and the tutorial build their own).
    void Init(const HeroData& hero, const std::array<HeroWeaponData, kSlots>& weapons);
    bool initialised() const { return m_initialised; }

    void OnEnable() override;
    void OnDisable() override;

    int GetCurHP() const { return m_curHP; }
    int GetMaxHP() const { return m_hero.hero_total_HP; }
    // The battle rule for a new value: ignored while the battle state is E_God or E_Dead;
    // "PlayerHurt" when it drops; at or below 30 % of the maximum the heartbeat loops and
    // "UIHPEFEECT"(true) is sent, above it the heartbeat stops ("UIHPEFEECT"(false)).
    void SetCurHP(int hp);
    // HP + delta, capped at the maximum (no lower cap: the display turns a value at or below 0
    // into death), then "UpdateProgress" with the HP.
    void ChangeHp(int delta);
    // Full hit points again after a revive, whatever the battle state; the heartbeat stops.
    void ResurgenceInit();
    // True when at or below the heartbeat share of the maximum.
    bool IsLowHp(int hp) const;

    // Makes the package weapon of slot 0-2 the one in hand; false (nothing changes) for another
    // slot or an empty one.
    bool ChangeWeapon(int slot);
    int CurWeaponSlot() const { return m_curSlot; }
    HeroWeaponData& GetCurWeapon() { return m_weapons[m_curSlot]; }
    HeroWeaponData& GetWeapon(int slot) { return m_weapons[slot]; }
    const HeroData& Hero() const { return m_hero; }
    HeroData& Hero() { return m_hero; }

    // The role's sound source (positional plays of the player).
    AudioSource* Audio() const;
    void SetAudio(AudioSource* source);

    // Battle items: 401 grenade, 402 rocket, 403 medical kit, and the battle buff.
    ItemUseData ItemData1;
    ItemUseData ItemData2;
    ItemUseData ItemData3;
    ItemUseData ItemData4;

    // The body action that runs (kept by the action manager).
    RoleActionType m_actionState = RoleActionType::E_Idle;
    // Low behind the cover: crouched, sliding in, or running between covers.
    bool IsCrouched() const;
    // How far the figure and the view are down toward the crouch, 0 standing to 1 crouched;
    // eased by the role over kCrouchSeconds.
    float m_crouchPose = 0.0f;
    static constexpr float kCrouchSeconds = 0.2f;
    // Crouched, the view and the figure's shoulders are this much lower.
    static constexpr float kCrouchDrop = 0.55f;
    // First-person (scoped) view.
    bool m_IsFirst = false;
    // Aim angles relative to the limit origin.
    Vector3 m_cureentOrAngles;
    // The cover point the role runs to, its facing, and whether the role stops there.
    Vector3 m_TargetPos;
    Vector3 m_TarAngle;
    bool m_ShouldStop = true;

private:
    void heartbeat(bool on);

    HeroData m_hero;
    std::array<HeroWeaponData, kSlots> m_weapons{};
    int m_curSlot = 0;
    int m_curHP = 0;
    bool m_initialised = false;
    Ref<AudioSource> m_audio;
    // Its own source, so the shots played on the role's source never cut the heartbeat.
    Ref<AudioSource> m_heartAudio;
};

}  // namespace hl
