/*
 * Checks the enemy behaviour trees on disk against the enemy table and the task registry, and
 * returns what is wrong as a list of problems. CheckEnemyTrees takes the enemy types from the
 * table and looks for a tree file for each. It then reads the .json files directly in the trees
 * folder and walks their states for unknown task names. A file goes to the tree loader only when
 * that walk found none.
 */
#include "enemies/ai/TreeCheck.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "arena/EnemyTypes.h"
#include "data/CSVReader.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "enemies/ai/EnemyTask.h"
#include "platform/JsonText.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/bt/TreeLoader.h"

namespace hl {
namespace {

// An empty file gives an empty string; only one that cannot be opened gives nullopt. Binary mode
// keeps the bytes as they are on disk.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every node's "type" that is neither a composite nor a registered task, with where it sits.
void unregistered(const nlohmann::ordered_json& node, const std::string& at,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (!node.is_object()) return;
    if (const auto type = node.find("type"); type != node.end() && type->is_string()) {
        const std::string name = type->get<std::string>();
        if (!TaskRegistry::IsBuiltInNodeType(name) && !TaskRegistry::Has(name)) out.emplace_back(name, at);
    }
    // Children are walked even under an unregistered node, so one pass finds them all. The path
    // grows on the way down: the second child of the root of state idle is at
    // states.idle.children[1].
    if (const auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (std::size_t i = 0; i < kids->size(); ++i)
            unregistered((*kids)[i], at + ".children[" + std::to_string(i) + "]", out);
    if (const auto child = node.find("child"); child != node.end()) unregistered(*child, at + ".child", out);
}

// The enemy types the `enemy` rows use, with the line of the first row of each.
std::map<int, int> usedTypes(const std::filesystem::path& assets) {
    std::map<int, int> out;
    const auto text = readFile(assets / "tables" / "enemy.csv");
    if (!text) return out;
    const auto lines = data::SplitLines(*text);
    if (lines.size() < 2) return out;
    const auto header = data::SplitFields(lines[1]);
    std::size_t column = header.size();
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == "enemy_type") column = i;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto fields = data::SplitFields(lines[i]);
        if (column >= fields.size()) continue;
        // emplace keeps the first entry, so a type used again keeps its earlier line. Index 2 is
        // the third line of the file, hence the + 1.
        if (const auto type = data::ParseInt(fields[column])) out.emplace(*type, static_cast<int>(i) + 1);
    }
    return out;
}

}  // namespace

std::vector<data::LintProblem> CheckEnemyTrees(const std::filesystem::path& assets) {
    // The walk below asks the registry about task names, so the enemy tasks must be registered
    // before it.
    RegisterEnemyAi();
    std::vector<data::LintProblem> problems;
    const auto trees = assets / "trees";
    const std::string enemyFile = (assets / "tables" / "enemy.csv").string();
    for (const auto& [type, line] : usedTypes(assets)) {
        const std::string_view name = EnemyTypeName(type);
        const std::string_view tree = AIBehaviorTreeCache::TreeResource(type);
        if (name.empty() || tree.empty()) {
            problems.push_back({enemyFile, line, "enemy_type " + std::to_string(type) + " is no enemy type"});
            continue;
        }
        const auto file = trees / (std::string(tree) + ".json");
        if (!std::filesystem::exists(file))
            problems.push_back({enemyFile, line,
                                "enemy_type " + std::to_string(type) + " (" + std::string(name) + "): no tree " +
                                    "trees/" + std::string(tree) + ".json"});
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(trees, ec)) return problems;
    // Directory order is unspecified; the sorted set gives the same report order on each run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(trees, ec))
        if (entry.path().extension() == ".json") files.insert(entry.path());
    for (const auto& path : files) {
        const auto text = readFile(path);
        if (!text) continue;
        const std::string label = "trees/" + path.filename().string();
        // Through the bounded reader: the walk below recurses as deep as the file nests.
        std::string parseError;
        const auto json = ParseOrderedJson(*text, label, &parseError);
        std::vector<std::pair<std::string, std::string>> missing;
        // When parsing fails, missing stays empty and the loader below gets the same text, so a
        // failure is reported from there.
        if (json)
            if (const auto states = json->find("states"); states != json->end() && states->is_object())
                for (const auto& [state, root] : states->items()) unregistered(root, "states." + state, missing);
        for (const auto& [task, at] : missing)
            problems.push_back({path.string(), 0, at + ": task \"" + task + "\" is not registered"});
        // Already reported node by node; going on to the loader could report the same file again.
        if (!missing.empty()) continue;
        const TreeLoadResult r = TreeLoader::Parse(*text, label);
        if (!r) problems.push_back({path.string(), 0, r.error});
    }
    return problems;
}

}  // namespace hl
