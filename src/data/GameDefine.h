/*
 * Supplies the vocabulary that battle, shop, reward and animation code share: numbered kinds and
 * states, plain value records, and the names used to reach items, saves, sounds and animation
 * states. ToInt turns an enumerator into its stored number, while ActionStateName goes from a
 * RoleActionType to an animation state through m_ActionDir. Everything here is a type, a constant
 * or a constexpr function, so there is no shared mutable state and no call order to respect.
 * Several enumerations reuse the same words with different numbers, so a value must be read back
 * with the enumeration it was written with.
 */
#pragma once
// The game's shared enumerations, small records and fixed constants. Enumerations are scoped and
// 32-bit with their exact values, since several are stored in the save or read from tables.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace hl {

// The values have a gap: 4 is not an enumerator, so a loop from 1 to 5 would meet a number with no
// weapon type.
enum class EN_WPN_TYPE : std::int32_t { E_RIFE = 1, E_SNIPE = 2, E_MACHINE = 3, E_KNIFE = 5 };

// The first three values equal IntGRENADE_ID, IntRPG_ID and IntCURE_ID below and must change
// together with them and their text forms.
enum class itemIDs : std::int32_t { E_Grenades = 401, E_RPG = 402, E_Cure = 403, E_LUCKBAG = 1234 };

// Runs from 0 to 5 without gaps, so ToInt can index an array of six slots directly.
enum class RoleEquip : std::int32_t { E_Gless = 0, E_Helmet = 1, E_Armor = 2, E_Suit = 3, E_Boots = 4, E_gloves = 5 };

// Sideways variants append a digit to the base action, 1 for right and 2 for left: Event_Crouch is
// 3, so its variants are 31 and 32. This is not a rule for every two-digit value, since Event_Dead
// is 10. Actions that also exist in RoleActionType have the same number there, and a new shared
// action must keep the two in step.
enum class ActionEvent : std::int32_t {
    Event_UpEnable = -11,
    Event_UpIdle = -10,
    Event_Empty = -1,
    Event_Idle = 0,
    Event_Run = 1,
    Event_Fire = 2,
    Event_Crouch = 3,
    Event_Reload = 4,
    Event_Swap = 5,
    Event_GrendeAim = 6,
    Event_GrendeFire = 7,
    Event_CrouchAim = 8,
    Event_Slide = 9,
    Event_Dead = 10,
    Event_RunRight = 11,
    Event_RunLeft = 12,
    Event_CrouchRight = 31,
    Event_CrouchLeft = 32,
    Event_ReloadRight = 41,
    Event_ReloadLeft = 42,
    Event_SlideRight = 91,
    Event_SlideLeft = 92,
    Event_RPGAim = 100,
    Event_RPGFire = 101,
    Event_AvatarSkill = 102,
    // This value and Event_Reborn have no counterpart in RoleActionType; cast to that type they
    // match no row of m_ActionDir.
    Event_ForceCrouch = 999,
    Event_Victory = 1000,
    Event_Reborn = 1001,
};

// Mirrors the numbers of ActionEvent, apart from E_RunForward, which has no event. The values are
// sparse, from -11 to 10001, so they cannot serve as array indexes; m_ActionDir is searched by key
// instead.
enum class RoleActionType : std::int32_t {
    E_UpEnable = -11,
    E_UpIdle = -10,
    E_Empty = -1,
    E_Idle = 0,
    E_Run = 1,
    E_RunForward = 10001,
    E_Fire = 2,
    E_Crouch = 3,
    E_Reload = 4,
    E_SwapWeapon = 5,
    E_GrenadesAim = 6,
    E_GrenadesFire = 7,
    E_CrouchAim = 8,
    E_Slide = 9,
    E_SlideRight = 91,
    E_SlideLeft = 92,
    E_Dead = 10,
    E_RunRight = 11,
    E_RunLeft = 12,
    E_CrouchRight = 31,
    E_CrouchLeft = 32,
    E_ReloadRight = 41,
    E_ReloadLeft = 42,
    E_RPG_Aim = 100,
    E_RPG_Fire = 101,
    E_AvatarSkill = 102,
    E_Vectory = 1000,
};

// Compare with a named value, not with zero: C_NO is -1, so a test for nonzero would group it with
// C_Allow and not with C_Reject.
enum class ConditiopnID : std::int32_t { C_NO = -1, C_Reject = 0, C_Allow = 1, C_Break = 2, C_Force = 3 };

enum class ActionEndType : std::int32_t { T_End = 0, T_Break = 1 };

// Diamonds are 1 and gold is 2 here, but 2 and 3 in EN_ObjectType and EN_UnitType. Casting a
// number from one to another would turn gold into diamonds, so convert by name. GoodMax is one
// past the last real kind.
enum class EN_GoodType : std::int32_t { GoodDiamond = 1, GoodGold = 2, GoodWeapen = 3, GoodPresent = 4, GoodMax = 5 };

enum class EN_ObjectType : std::int32_t {
    ObjectDiamond = 1,
    ObjectGold = 2,
    ObjectWeapen = 3,
    ObjectItem = 4,
    ObjectEnergy = 5,
    ObjectVip = 6,
    ObjectMax = 7,
};

// These are kinds, not item IDs: the RPG is 2 here and 402 in itemIDs.
enum class EN_ITEM_TYPE : std::int32_t {
    E_Grenade = 1,
    E_RPG = 2,
    E_CURE = 3,
    E_PLAYER_ADD = 4,
    E_OIL = 5,
    E_RELIVE = 6,
    E_CANNON = 7,
    E_BURN = 8,
    E_AVATARBOMB = 9,
    E_ZOMBIEBOMB = 10,
};

// Differs from EN_ITEM_TYPE only in the spelling of its name, but 2 means ItemComponent here and
// E_RPG there.
enum class EN_ItemType : std::int32_t { ItemItem = 1, ItemComponent = 2, ItemMedal = 3, ItemSpecialBullet = 4 };

// UnitNull is -1, so 0 is not an enumerator and a zeroed field does not read as "no unit".
enum class EN_UnitType : std::int32_t { UnitNull = -1, UnitRMB = 1, UnitDiamond = 2, UnitGold = 3, UnitMax = 4 };

enum class E_EffectType : std::int32_t { E_Cure = 0, E_Resurgence = 1, E_God = 2, E_Vectory = 3, E_BulletLine = 4 };

enum class E_GameState : std::int32_t { E_UI = 0, E_God = 1, E_Dead = 2, E_GamePlay = 3, E_GameOver = 4 };

// Numbered independently of the player's actions: Act_Fire is 7, while RoleActionType::E_Fire is 2
// and its 7 is E_GrenadesFire.
enum class AIActType : std::int32_t {
    Act_None = 0,
    Act_Idle = 1,
    Act_Move = 2,
    Act_Walk = 3,
    Act_Run = 4,
    Act_Dead = 5,
    Act_Aim = 6,
    Act_Fire = 7,
    Act_Reload = 8,
    Act_Call = 9,
    Act_Flash = 10,
    Act_FlashHide = 11,
    Act_FlashShow = 12,
    Act_RPGAim = 13,
    Act_RPGFire = 14,
};

enum class CannonState : std::int32_t {
    S_None = 0,
    S_Lock = 1,
    S_UnLock = 2,
    S_Scan = 3,
    S_Idle = 4,
    S_Fire = 5,
    S_Aim = 6,
    S_Die = 7,
};

enum class MessageType : std::int32_t { MSG_CameraEnd = 0 };

// The real kinds are 1 to 8. An array sized by e_max has 9 slots, so each kind can index it
// directly and slot 0 belongs to e_null.
enum class DailyDataType : std::int32_t {
    e_null = 0,
    e_showVip = 1,
    e_fightLevel = 2,
    e_useBuff = 3,
    e_headShoot = 4,
    e_killNum = 5,
    e_weaponUp = 6,
    e_equipUp = 7,
    e_useItem = 8,
    e_max = 9,
};

// The mode of the coming or running battle.
enum class EN_MODETYPE : std::int32_t { E_Adventure = 0, E_Infinite = 1, E_Zombie = 2, E_Bust = 3 };

// Integer value of any of the enumerations above, for tables and the save.
template <class E>
constexpr std::int32_t ToInt(E e) {
    // The enumerations above all have a 32-bit signed base, so no value is lost and negative ones
    // survive: UnitNull gives -1.
    return static_cast<std::int32_t>(e);
}

// One reward entry. objectId is ignored for gold, diamonds and energy.
struct ObjectInfo {
    // No enumerator is 0, so the default names a real type; a default entry is zero diamonds.
    EN_ObjectType objectType = EN_ObjectType::ObjectDiamond;
    // Equality still compares this field, so two gold entries of 100 with IDs 0 and 5 are unequal.
    // Keep it at one value where it is ignored.
    int objectId = 0;
    int objectNum = 0;
    bool operator==(const ObjectInfo&) const = default;
};

// One owned weapon as the profile holds it.
struct P_WeaponData {
    // Takes part in equality with the other four fields, so two weapons of the same m_weaponID and
    // level still differ if this differs.
    int m_UniqueID = 0;
    int m_weaponID = 0;
    int m_level = 0;
    int m_owner = 0;
    int m_bulletNum = 0;
    bool operator==(const P_WeaponData&) const = default;
};

// One item stack.
struct P_ItemData {
    int m_itemID = 0;
    int m_itemNum = 0;
    bool operator==(const P_ItemData&) const = default;
};

namespace GameDefine {

// The text forms spell the same numbers as the Int constants below; change both together.
inline constexpr std::string_view GRENADE_ID = "401";
inline constexpr std::string_view RPG_ID = "402";
inline constexpr std::string_view CURE_ID = "403";
inline constexpr int IntGRENADE_ID = 401;
inline constexpr int IntRPG_ID = 402;
inline constexpr int IntCURE_ID = 403;
inline constexpr int IntAVATARBOMB_ID = 901;

// Cap of gold and of diamonds.
inline constexpr int MONEY_UP_LINE = 9999999;

// Integer parameters of the player's animation controller: lower-body and upper-body action.
inline constexpr std::string_view ActionString = "State";
inline constexpr std::string_view UpActionString = "UpState";

// Save keys.
inline constexpr std::string_view GUID_BOSS_1_1_1 = "guid_boss_1_1_1";
// The text is the key itself, so changing it would leave a value saved under the old text unread.
inline constexpr std::string_view GUIDSPECIAL = "m_guidspecial";

// Name of the literal event "MessageType".
inline constexpr std::string_view MESSAGE = "MessageType";

// Sound names, as rows of the sound table.
inline constexpr std::string_view MUSIC_BUTTON = "UI_button";
// Same text as UI_levelup_wpn below, just as MUSIC_BUTTON equals UI_button; renaming a sound row
// means changing both constants.
inline constexpr std::string_view MUSIC_EQUIPLEVELUP = "UI_levelup_wpn";
inline constexpr std::string_view BG_out_music = "BG_out_music";
inline constexpr std::string_view BG_in_music = "BG_in_music";
inline constexpr std::string_view BG_success = "BG_sucess";
inline constexpr std::string_view BG_fail = "BG_fail";
inline constexpr std::string_view wpn_MP5_reload = "wpn_MP5_reload";
inline constexpr std::string_view wpn_MP5_ready = "wpn_MP5_ready";
inline constexpr std::string_view wpn_MP5_fire = "wpn_MP5_fire";
inline constexpr std::string_view wpn_AK_reload = "wpn_AK_reload";
inline constexpr std::string_view wpn_AK_ready = "wpn_AK_ready";
inline constexpr std::string_view wpn_AK_fire = "wpn_AK_fire";
inline constexpr std::string_view wpn_M4_reload = "wpn_M4_reload";
inline constexpr std::string_view wpn_M4_ready = "wpn_M4_ready";
inline constexpr std::string_view wpn_M4_fire = "wpn_M4_fire";
inline constexpr std::string_view wpn_sniper_reload = "wpn_sniper_reload";
inline constexpr std::string_view wpn_sniper_ready = "wpn_sniper_ready";
inline constexpr std::string_view wpn_sniper_fire = "wpn_sniper_fire";
inline constexpr std::string_view wpn_switch = "wpn_switch";
inline constexpr std::string_view Bullet_BodyImpact = "Bullet_BodyImpact";
inline constexpr std::string_view Bullet_Impact1 = "Bullet_Impact1";
inline constexpr std::string_view Bullet_Impact2 = "Bullet_Impact2";
inline constexpr std::string_view Bullet_Impact3 = "Bullet_Impact3";
inline constexpr std::string_view Bullet_Impact4 = "Bullet_Impact4";
inline constexpr std::string_view Bullet_Impact5 = "Bullet_Impact5";
inline constexpr std::string_view Bullet_Impact6 = "Bullet_Impact6";
inline constexpr std::string_view player_pain_small = "player_pain_small";
inline constexpr std::string_view player_Dead = "player_Dead";
inline constexpr std::string_view player_footstep1 = "player_footstep1";
inline constexpr std::string_view player_footstep2 = "player_footstep2";
inline constexpr std::string_view player_footstep3 = "player_footstep3";
inline constexpr std::string_view player_footstep4 = "player_footstep4";
inline constexpr std::string_view player_footstep5 = "player_footstep5";
inline constexpr std::string_view player_die1 = "player_die1";
inline constexpr std::string_view player_die2 = "player_die2";
inline constexpr std::string_view UI_button = "UI_button";
inline constexpr std::string_view UI_levelup_hero = "UI_levelup_hero";
inline constexpr std::string_view UI_levelup_wpn = "UI_levelup_wpn";
inline constexpr std::string_view UI_score = "UI_score";
inline constexpr std::string_view UI_loading = "UI_loading";
inline constexpr std::string_view fight_heart = "fight_heart";
inline constexpr std::string_view fight_bomb = "fight_bomb";
inline constexpr std::string_view fight_head_shot = "fight_head_shot";
inline constexpr std::string_view fight_yes = "fight_yes";
inline constexpr std::string_view fight_grenade_countdown = "fight_grenade_countdown";
inline constexpr std::string_view fight_grenade_fly = "fight_grenade_fly";
inline constexpr std::string_view fight_grenade_throw = "fight_grenade_throw";
inline constexpr std::string_view fight_add_hp = "fight_add_hp";
inline constexpr std::string_view fight_rocket = "fight_rocket";
inline constexpr std::string_view fight_wonderful = "fight_wonderful";
inline constexpr std::string_view fight_fabulous = "fight_fabulous";
inline constexpr std::string_view fight_bullet_fly = "fight_bullet_fly";
// Combo announcements.
inline constexpr std::string_view combo_audio1 = "combo_3_killingspree";
// The number inside the text is not the constant's suffix: suffixes 1 to 4 go with 3, 5, 7 and 9.
inline constexpr std::string_view combo_audio2 = "combo_5_dominating";
inline constexpr std::string_view combo_audio3 = "combo_7_multikill";
inline constexpr std::string_view combo_audio4 = "combo_9_unstoppable";

// Player animation state that plays each action. E_UpEnable, E_Empty, E_CrouchAim and
// E_AvatarSkill have no state of their own.
inline constexpr std::array<std::pair<RoleActionType, std::string_view>, 23> m_ActionDir{{
    {RoleActionType::E_Fire, "FireTree"},
    {RoleActionType::E_Idle, "StandingAim"},
    {RoleActionType::E_Run, "RunTree"},
    {RoleActionType::E_RunForward, "run_forward"},
    {RoleActionType::E_RunRight, "RunRight"},
    {RoleActionType::E_RunLeft, "RunLeft"},
    {RoleActionType::E_Slide, "SlideTree"},
    {RoleActionType::E_SlideLeft, "CrouchLeftSlide"},
    {RoleActionType::E_SlideRight, "CrouchRightSlide"},
    {RoleActionType::E_Crouch, "CrouchTree"},
    {RoleActionType::E_CrouchLeft, "crouchleftforword"},
    {RoleActionType::E_CrouchRight, "crouchrightforword"},
    {RoleActionType::E_GrenadesAim, "AimGrenadeTree"},
    {RoleActionType::E_GrenadesFire, "FireGrenadeTree"},
    {RoleActionType::E_RPG_Aim, "aim_stand_RPG_right"},
    {RoleActionType::E_RPG_Fire, "fire_RPG_right"},
    {RoleActionType::E_Vectory, "victory"},
    {RoleActionType::E_Dead, "Dead"},
    {RoleActionType::E_UpIdle, "UpIdle"},
    {RoleActionType::E_SwapWeapon, "Sweapweapon"},
    {RoleActionType::E_Reload, "ReloadTree"},
    {RoleActionType::E_ReloadLeft, "ReloadLeft"},
    {RoleActionType::E_ReloadRight, "ReloadRight"},
}};

// The state name of an action from m_ActionDir; empty for an action without a state.
constexpr std::string_view ActionStateName(RoleActionType type) {
    // A linear search over 23 rows that returns the first match, so a second row for the same
    // action would never be reached. E_Reload, for example, gives "ReloadTree".
    for (const auto& [t, name] : m_ActionDir) {
        if (t == type) return name;
    }
    // Callers must check for the empty view before using it as a state name. Names that are found
    // point at string literals and stay valid for the whole run.
    return {};
}

// The state names in m_ActionDir's order, without "run_forward", "ReloadLeft" and "ReloadRight". A
// position is not an action number: index 2 is "RunTree", while E_Run is 1.
inline constexpr std::array<std::string_view, 20> G_ActionArray{
    "FireTree",          "StandingAim",       "RunTree",        "RunRight",        "RunLeft",
    "SlideTree",         "CrouchLeftSlide",   "CrouchRightSlide", "CrouchTree",    "crouchleftforword",
    "crouchrightforword", "AimGrenadeTree",   "FireGrenadeTree", "aim_stand_RPG_right", "fire_RPG_right",
    "victory",           "Dead",              "UpIdle",         "Sweapweapon",     "ReloadTree",
};

}  // namespace GameDefine
}  // namespace hl
