#pragma once
// What an enemy is (the enemy row's "enemy_type"; it also picks the behaviour tree and the
// animation set) and whether it takes hits.
#include <array>
#include <optional>
#include <string_view>

namespace hl {

enum class E_ENEMY_TYPE : int {
    NORMAL = 1,
    CURE = 2,
    SNIPE = 3,
    GRENADE = 4,
    MACHI = 5,
    RPG = 6,
    BUST = 7,
    PEOPLE = 8,
    ESCAPEENMEY = 9,
    ESCAPCOMMON = 91,
    FLEEPEOPLE = 10,
    SURRENDERPEOPLE = 11,
    KIDNAP = 12,
    KINGSHIELD = 13,
    COWBOY = 14,
    BOSSSHOOTER = 15,
    UAV = 16,
    CANNON = 17,
    ZOMBIE_NM1 = 18,
    ZOMBIE_NF1 = 19,
    ZOMBIE_BOMB = 20,
    ZOMBIE_SHEILD = 21,
    ZOMBIE_BOSS1 = 22,
    ZOMBIE_THROW = 23,
};

// While Invincible every hit on the enemy is ignored.
enum class E_ENEMY_STATE : int { Normal = 0, Invincible = 1 };

// Every type in declaration order.
inline constexpr std::array<E_ENEMY_TYPE, 24> kAllEnemyTypes = {
    E_ENEMY_TYPE::NORMAL,       E_ENEMY_TYPE::CURE,        E_ENEMY_TYPE::SNIPE,         E_ENEMY_TYPE::GRENADE,
    E_ENEMY_TYPE::MACHI,        E_ENEMY_TYPE::RPG,         E_ENEMY_TYPE::BUST,          E_ENEMY_TYPE::PEOPLE,
    E_ENEMY_TYPE::ESCAPEENMEY,  E_ENEMY_TYPE::ESCAPCOMMON, E_ENEMY_TYPE::FLEEPEOPLE,    E_ENEMY_TYPE::SURRENDERPEOPLE,
    E_ENEMY_TYPE::KIDNAP,       E_ENEMY_TYPE::KINGSHIELD,  E_ENEMY_TYPE::COWBOY,        E_ENEMY_TYPE::BOSSSHOOTER,
    E_ENEMY_TYPE::UAV,          E_ENEMY_TYPE::CANNON,      E_ENEMY_TYPE::ZOMBIE_NM1,    E_ENEMY_TYPE::ZOMBIE_NF1,
    E_ENEMY_TYPE::ZOMBIE_BOMB,  E_ENEMY_TYPE::ZOMBIE_SHEILD, E_ENEMY_TYPE::ZOMBIE_BOSS1, E_ENEMY_TYPE::ZOMBIE_THROW,
};

// "NORMAL" for 1 ...; empty for a number that is no type.
std::string_view EnemyTypeName(int type);
inline std::string_view EnemyTypeName(E_ENEMY_TYPE type) { return EnemyTypeName(static_cast<int>(type)); }
std::optional<E_ENEMY_TYPE> EnemyTypeFromInt(int type);

// Shield king, cowboy, gunner and the zombie boss.
constexpr bool IsBossType(int type) { return type == 13 || type == 14 || type == 15 || type == 22; }
// The three bosses whose death ends a boss battle and who have a boss bar.
constexpr bool IsSoldierBossType(int type) { return type == 13 || type == 14 || type == 15; }

}  // namespace hl
