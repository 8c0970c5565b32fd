#pragma once
// holdline-tables' check of the progression's own asset: the activity template.
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// Problems of the shipped activity template below `assetsDir`: unreadable, a reward count that
// differs from the `active` table, a mode with a page but no tasks in `active_mission`, a mode
// the screens show with no event running today.
std::vector<std::string> CheckActivityTemplate(const std::filesystem::path& assetsDir);

// Registers the check with holdline-tables.
void RegisterProgressionAssetChecks();

}  // namespace hl
