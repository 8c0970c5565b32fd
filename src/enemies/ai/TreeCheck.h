#pragma once
// The behaviour trees as the enemies will run them, checked with the assets: every enemy type an
// `enemy` row uses has its tree file, and every tree file loads, naming only registered tasks
// (each unregistered task is reported, at the node that names it).
#include <filesystem>
#include <vector>

#include "data/catalogue/TableLint.h"

namespace hl {

std::vector<data::LintProblem> CheckEnemyTrees(const std::filesystem::path& assetsDir);

}  // namespace hl
