#pragma once
// What the table reader and the scene check cannot see: the rows' references to each other
// (enemy, behaviour, weapon, item, loot, mode, level and tree ids), their value ranges, the
// enemies a wave brings at once, and every JSON file the game loads (trees, controllers, the
// layer table, the redeem codes, each prefab and scene with its component fields), and the
// figure model of every enemy: it loads, holds the clips its controller plays and the hang
// points its prefab's tasks find.
//
// The checks that need the game's own readers (behaviour tasks, components) come in as hooks,
// so this stays below the game code; without a hook its files are only checked as JSON.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue/TableLint.h"

namespace hl::data {

struct ContentHooks {
    // The tree file an enemy type runs ("N_NormalAi"), empty for a type the game does not know.
    std::function<std::string(int enemyType)> treeOf;
    // The animator controller an enemy type plays ("enemy_soldier"); its states name the clips
    // the enemy's figure model must hold.
    std::function<std::string(int enemyType)> controllerOf;
    // Loads a tree's text as `file`; the error, empty when it loads.
    std::function<std::string(std::string_view text, const std::string& file)> loadTree;
    // Reads and prepares every object of a scene ("scenes/X.json") or prefab ("resources/p.json")
    // below `assets` as the game would; the error, empty when it loads.
    std::function<std::string(const std::filesystem::path& assets, const std::string& file)> prepareObjects;
};

// At most this many enemies are alive at once unless a level row says otherwise.
inline constexpr int kDefaultLiveEnemyCap = 12;
// A wave longer than this is a mistake, not a crowd.
inline constexpr int kMaxWaveRows = 1000;

struct ContentCheckResult {
    std::vector<LintProblem> problems;
    std::vector<LintProblem> warnings;  // worth a look, but the game plays
    int files = 0;                       // JSON files read

    bool ok() const { return problems.empty(); }
};

ContentCheckResult CheckContent(const std::filesystem::path& assetsDir, const ContentHooks& hooks = {});

}  // namespace hl::data
