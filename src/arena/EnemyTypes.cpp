/*
 * Turns raw type numbers into names and checked enum values; the switch in EnemyTypeName decides
 * which numbers count as types.
 */
#include "arena/EnemyTypes.h"

namespace hl {

// The views point at string literals, so they stay valid for the whole run.
std::string_view EnemyTypeName(int type) {
    switch (type) {
        case 1: return "NORMAL";
        case 2: return "CURE";
        case 3: return "SNIPE";
        case 4: return "GRENADE";
        case 5: return "MACHI";
        case 6: return "RPG";
        case 7: return "BUST";
        case 8: return "PEOPLE";
        case 9: return "ESCAPEENMEY";
        case 91: return "ESCAPCOMMON";
        case 10: return "FLEEPEOPLE";
        case 11: return "SURRENDERPEOPLE";
        case 12: return "KIDNAP";
        case 13: return "KINGSHIELD";
        case 14: return "COWBOY";
        case 15: return "BOSSSHOOTER";
        case 16: return "UAV";
        case 17: return "CANNON";
        case 18: return "ZOMBIE_NM1";
        case 19: return "ZOMBIE_NF1";
        case 20: return "ZOMBIE_BOMB";
        case 21: return "ZOMBIE_SHEILD";
        case 22: return "ZOMBIE_BOSS1";
        case 23: return "ZOMBIE_THROW";
        default: return {};
    }
}

std::optional<E_ENEMY_TYPE> EnemyTypeFromInt(int type) {
    // A number without a name is refused: 24 gives nullopt, 91 passes. A new enum value therefore
    // needs a case in the switch before it converts.
    if (EnemyTypeName(type).empty()) return std::nullopt;
    return static_cast<E_ENEMY_TYPE>(type);
}

}  // namespace hl
