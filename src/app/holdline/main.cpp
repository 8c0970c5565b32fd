// Until the front end lands: check the tables and say what the game would load.
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "data/CSVReader.h"
#include "data/catalogue/TableLint.h"
#include "platform/Resources.h"

namespace {

std::string switchCell(const char* table, const char* column) {
    hl::data::CSVReader reader(table);
    return reader.get(0, column).value_or("(absent)");
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = hl::Resources::Root();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr << "usage: holdline [--assets DIR]\n";
            return 2;
        }
    }
    hl::Resources::SetRoot(assets);

    const auto result = hl::data::LintAssets(assets);
    for (const auto& p : result.problems) std::cerr << hl::data::FormatProblem(p) << "\n";
    if (!result.ok()) {
        std::cerr << "holdline: the tables under " << (assets / "tables").string() << " have "
                  << result.problems.size() << " problem(s); not starting\n";
        return 1;
    }

    std::map<std::string, std::pair<int, int>> groups;  // group -> (tables, rows)
    for (const auto& c : result.counts) {
        auto& g = groups[c.table->group];
        ++g.first;
        g.second += c.rows;
    }
    std::cout << "holdline: " << result.tables << " tables, " << result.rows << " rows loaded from "
              << (assets / "tables").string() << "\n";
    for (const auto& [name, g] : groups)
        std::cout << "  " << name << ": " << g.first << " table" << (g.first == 1 ? "" : "s") << ", " << g.second
                  << " row" << (g.second == 1 ? "" : "s") << "\n";
    const bool guide = hl::data::ParseInt(switchCell("BUILD_CONFIG", "isGuide")).value_or(0) > 0;
    std::cout << "  version " << switchCell("GAME_CONFIG", "gameversion") << ", tutorial " << (guide ? "on" : "off")
              << ", sdk " << switchCell("BUILD_CONFIG", "sdk") << "\n";
    return 0;
}
