#pragma once
// Whether each campaign level can be played by its own mode: a level whose wave table brings no
// enemy never starts, and a level whose mode needs a role its table lacks can be neither won nor
// lost the way its banner says.
//
// What each `level_mode` needs of its wave table `level_N` (types are the `enemy` row's
// `enemy_type` of the row's `enemy_ID`; a person is the `enemy` row named by the row's `pm_ID`):
//   every mode   at least one row whose `enemy_ID` is an `enemy` row. An empty table, or one
//                whose rows all say "-1" or name no enemy, is refused: such a battle would be
//                "won" at the first arrival with no kill.
//   1 NORMAL     nothing more.
//   2 BUST       a bomber: a row of type 7 with an `attack_pos` (he walks to it and plants his
//                bomb there; the bomb going off loses the level). Killing every row wins.
//   3 SAVE_PEOPLE  a hostage: a row whose person is of type 11 (SURRENDERPEOPLE) or 10
//                (FLEEPEOPLE), with `pm_spawn` and `pm_move`; the hostage's death loses. Every
//                kidnapper (type 12) needs a `kidnap_ID` naming the row that brings his hostage
//                (type 11): without it he never threatens anyone. His `item_power` is the
//                count-down in seconds; at its end he kills the hostage. Killing every row wins.
//   4 DARK_KILL  a marked target: a row of type 9 (ESCAPEENMEY) with an `attack_pos` route (he
//                walks it and gets away at its last point, which loses).
//                Look-alikes are type 91 (ESCAPCOMMON). Every type-9 row killed wins.
//   5 GUARD      the guarded person: row "1" brings a person of type 8 (PEOPLE) with `pm_spawn`
//                and a `pm_move` route; the enemies come out once he reaches its last point, and
//                his death loses. Holding until every row is killed wins.
//   6 BOSS       a boss: a row of type 13, 14, 15 (KINGSHIELD, COWBOY, BOSSSHOOTER) or 22
//                (ZOMBIE_BOSS1); his death wins.
// The scene side (every spawn point, `attack_pos` and `pm_move` point named here is in the
// level's scene "PlayScene_" + `playscene`) is the scene check's. Persons load only in the modes
// with people (SAVE_PEOPLE, GUARD); elsewhere a `pm_ID` is not played.
#include <filesystem>
#include <vector>

#include "data/catalogue/TableLint.h"

namespace hl::data {

struct ModeCheckResult {
    std::vector<LintProblem> problems;
    int levels = 0;  // level rows checked

    bool ok() const { return problems.empty(); }
};

// Every row of `level` against its wave table below `assetsDir`/tables.
ModeCheckResult CheckLevelModes(const std::filesystem::path& assetsDir);

}  // namespace hl::data
