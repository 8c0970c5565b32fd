#pragma once
// The changes the bot's tests make to a level in a copy of the shipped assets.
#include <string>
#include <vector>

#include "../SimAssets.h"

namespace hl::test {

// Level `level`'s waves, all in wave 1: one row per string of "enemy_ID,spawn_pos,attack_pos,
// spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID", keyed 1, 2, ...
inline void WriteWaves(const AssetCopy& assets, int level, const std::vector<std::string>& rows) {
    std::string text = "Waves of campaign level " + std::to_string(level) +
                       ".\nID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,"
                       "pm_move,kidnap_ID\n";
    int key = 1;
    for (const std::string& r : rows) text += std::to_string(key++) + ",1,0," + r + "\n";
    assets.Write("tables/level_" + std::to_string(level) + ".csv", text);
}

// The level_mode cell (the fourth) of the level's row; false when the row is not found.
inline bool SetMode(const AssetCopy& assets, int level, int mode) {
    std::string text = assets.Read("tables/level.csv");
    auto at = text.find("\n" + std::to_string(level) + ",");
    if (at == std::string::npos) return false;
    at += 1;
    for (int comma = 0; comma < 3; ++comma) {
        at = text.find(',', at);
        if (at == std::string::npos) return false;
        ++at;
    }
    const auto end = text.find(',', at);
    text.replace(at, end - at, std::to_string(mode));
    assets.Write("tables/level.csv", text);
    return true;
}

}  // namespace hl::test
