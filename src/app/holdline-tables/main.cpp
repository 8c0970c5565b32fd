/*
 * Adds the progression, enemy tree and locale checks to the asset checks, then hands the arguments
 * and standard streams to the table tool, whose result becomes the exit code. Registration comes
 * first so that the checks are in place when the tool runs.
 */
#include <iostream>
#include <string>
#include <vector>

#include "data/catalogue/TableLint.h"
#include "data/catalogue/TablesTool.h"
#include "data/locale/LocaleCheck.h"
#include "enemies/ai/TreeCheck.h"
#include "progression/ProgressionAssets.h"
#include "shell/AssetGate.h"

int main(int argc, char** argv) {
    hl::RegisterProgressionAssetChecks();
    hl::data::RegisterAssetCheck([](const std::filesystem::path& assetsDir, hl::data::LintResult& result) {
        for (hl::data::LintProblem& p : hl::CheckEnemyTrees(assetsDir)) result.problems.push_back(std::move(p));
    });
    hl::data::RegisterAssetCheck([](const std::filesystem::path& assetsDir, hl::data::LintResult& result) {
        for (hl::data::LintProblem& p : hl::locale::CheckLocale(assetsDir)) result.problems.push_back(std::move(p));
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    return hl::data::RunTablesTool(args, std::cout, std::cerr, hl::AssetGate::Hooks());
}
