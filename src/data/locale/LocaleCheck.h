#pragma once
// Every text a player can read has English: the tables' cells, the strings of the scenes,
// prefabs and settings, and the code's texts (listed in locale/code_texts.json by
// tools/extract_texts.py). A text counts as covered when the English table leaves no Chinese
// in it, whole or by its pieces.
#include <filesystem>
#include <vector>

#include "data/catalogue/TableLint.h"

namespace hl::locale {

inline constexpr const char* kCodeTextsFile = "locale/code_texts.json";

std::vector<data::LintProblem> CheckLocale(const std::filesystem::path& assetsDir);

}  // namespace hl::locale
