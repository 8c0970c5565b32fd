#pragma once
// The asset check every battle waits on: the tables, the scenes and every JSON file the game
// loads, read by the game's own readers. `holdline-tables` prints it; the simulator and the
// game run it before a battle and refuse to start one on assets that fail it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/catalogue/ContentCheck.h"

namespace hl {

struct AssetReport {
    std::vector<data::LintProblem> problems;
    std::vector<data::LintProblem> warnings;
    std::string summary;  // "56 tables, ... checked"

    bool ok() const { return problems.empty(); }
    // The problems (and warnings), one "file:line: message" a line, and the count.
    std::string Text() const;
};

class AssetGate {
public:
    // The game's readers for the content check: trees with every enemy task, scenes and prefabs
    // with every component.
    static data::ContentHooks Hooks();
    // Everything below `assets`. Leaves the process as it found it (a fresh process state).
    static AssetReport Check(const std::filesystem::path& assets);
    // Check(), once per assets folder and process: empty when the assets pass, else the report.
    // With a verdict folder set, a pass is also remembered there under a hash of every asset
    // file's name and bytes and of the program itself, so the next process with the same assets
    // and the same program skips the check; any change to either checks again.
    static std::string Refusal(const std::filesystem::path& assets);

    // Empty (the default): passes are remembered for the process only.
    static void SetVerdictFolder(std::filesystem::path folder);
    // $XDG_CACHE_HOME/holdline/asset-check, else ~/.cache/holdline/asset-check; empty with neither.
    static std::filesystem::path UserVerdictFolder();
    // The hash the verdict is kept under.
    static std::uint64_t ContentKey(const std::filesystem::path& assets);
};

}  // namespace hl
