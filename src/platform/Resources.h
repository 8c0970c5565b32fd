#pragma once
// Text resources addressed by bare name, read from the assets folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

class Resources {
public:
    // No asset the game loads comes near this; a bigger file is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} << 20;

    // The assets root: the folder holding tables/, scenes/, resources/, ...
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The root a process starts with ($HOLDLINE_ASSETS, else the built-in folder), whatever
    // SetRoot did since.
    static const std::filesystem::path& DefaultRoot();

    // A data table's text by its bare name ("enemy", "level_12"): assets/tables/<name>.csv.
    // Empty when there is no such table or the name is not a bare name.
    static std::optional<std::string> LoadTableText(std::string_view name);
    // Where that table's file is (whether or not it exists); empty for a name that is not bare.
    static std::optional<std::filesystem::path> TablePath(std::string_view name);

    // Any asset by a relative path below the root ("scenes/MenuScene.json").
    // Absolute paths and paths that climb out of the root are refused.
    static std::optional<std::string> LoadText(std::string_view relativePath);
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);

    // True when the name has no folder part, no dot segments and no NUL.
    static bool IsBareName(std::string_view name);
};

}  // namespace hl
