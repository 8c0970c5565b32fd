#pragma once
// The `holdline-tables` command: check the shipped tables, read one cell, print a fresh header.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogue/Catalogue.h"
#include "data/catalogue/ContentCheck.h"

namespace hl::data {

// Exit codes: 0 fine, 1 problems found (or a cell the game could not read), 2 bad usage.
// `hooks` bring the game's own readers to the content check (see ContentCheck.h).
int RunTablesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ContentHooks& hooks = {});

// A cell as the game reads it: the value, "-1" for a missing id or empty cell, "(absent)"
// when the row has no such column. Vectors print as "x|y|z"; nullopt for a vector cell the
// game would fail to convert.
std::optional<std::string> ReadCellAsGame(const std::filesystem::path& assetsDir, const TableSpec& table,
                                          const std::string& id, const std::string& column);

std::string FormatDecimal(float value);

}  // namespace hl::data
