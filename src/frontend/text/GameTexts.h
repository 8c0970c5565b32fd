#pragma once
// Every text the shipped assets can put on screen (tables, scene, prefab and settings files, the
// English texts), so the font atlas carries each character they use beyond the common Chinese set.
#include <filesystem>
#include <string>
#include <vector>

namespace hl::gfx {

// One string per file: a table's whole text, or the string values of a JSON file joined (escapes
// decoded). Unreadable or broken files are skipped; they have their own checks.
std::vector<std::string> GameTexts(const std::filesystem::path& assetsRoot);

// Every text the running game can put on screen: the assets' under the resource root and the
// offline services' cards'.
std::vector<std::string> ScreenTexts();

}  // namespace hl::gfx
