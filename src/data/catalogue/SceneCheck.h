#pragma once
// Checks that the battle scenes hold every object the level tables name, so a level never
// starts into a missing cover, spawn point or centre. For each campaign level (`level`) its scene
// "PlayScene_" + `playscene`, for each endless level (`endless_level`) "PlayScene_Base":
//   - `player_move_point` tags: covers below "barrier" (tagged by their SceneCover `m_tag`, or by
//     the object's tag while no cover carries the component yet);
//   - `BattleGroundCenter` v > 0: an object "CenterPoint_" + v;
//   - `cannon_points` ids: markers below "cannons" with that SceneCannon id (tagged with it while
//     no marker carries the component), and `cannon_ID` an
//     `item_use` row;
//   - each wave row with an enemy: "bornPoint/spawnPoint_" + `spawn_pos`, "blindage/blindage_" +
//     each `attack_pos` name; in the modes with people also its person's `pm_spawn` point and an
//     object "blindage_" + each `pm_move` name;
//   - a wave row's `kidnap_ID` names a row of the same table that brings a person, whose
//     `pm_spawn` point the scene holds;
//   - `levelGuide` rows name wave rows that exist (once the wave table has rows).
// The start-up and menu scenes must exist too.
#include <filesystem>
#include <vector>

#include "data/catalogue/TableLint.h"

namespace hl::data {

struct SceneCheckResult {
    std::vector<LintProblem> problems;
    int levels = 0;  // campaign and endless rows checked
    int scenes = 0;  // scene files read

    bool ok() const { return problems.empty(); }
};

SceneCheckResult CheckScenes(const std::filesystem::path& assetsDir);

}  // namespace hl::data
