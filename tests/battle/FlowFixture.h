#pragma once
// The level-flow tests' world: the energy fixture's store, clock and fake services, plus small
// campaign tables written on demand (a table is read once per process: write it before its
// first use), scene and prefab files under the temporary assets root, and frames.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "profile/EnergyTestFixture.h"

namespace hl::test {

class FlowFixture : public EnergyFixture {
protected:
    // One `level` row: scene suffix, mode, energy cell, next level (unlock_1).
    struct LevelRow {
        int id;
        std::string scene = "Yard";
        int mode = 1;
        int energy = 5;
        int next = -1;
        int unlock2 = -1;  // unlock_2 (type 1) when not -1
        std::string image = "1";
        // condition_2 ... condition_4 as (type, param); the rest read -1.
        std::vector<std::pair<int, int>> conditions = {};
    };

    void SetUp() override {
        EnergyFixture::SetUp();
        Write("settings/layers.json", R"({"layers": [{"name": "Default", "number": 0}, {"name": "UI", "number": 5}]})");
    }

    void WriteLevels(const std::vector<LevelRow>& rows) {
        std::vector<std::string> lines;
        for (const LevelRow& r : rows) {
            const std::string t2 = r.unlock2 == -1 ? "-1" : "1";
            std::string line = std::to_string(r.id) + ",L" + std::to_string(r.id) + ",100,20," + r.scene + "," +
                               std::to_string(r.mode) + "," + std::to_string(r.energy) + "," + r.image + "," +
                               (r.next == -1 ? "-1" : "1") + "," + std::to_string(r.next) + "," + t2 + "," +
                               std::to_string(r.unlock2) + ",-1,-1";
            for (std::size_t k = 0; k < 3; ++k) {
                const auto c = k < r.conditions.size() ? r.conditions[k] : std::pair{-1, -1};
                line += "," + std::to_string(c.first) + "," + std::to_string(c.second);
            }
            lines.push_back(line);
            // A level is fought only when its wave table brings an enemy: one rifleman unless the
            // test writes its own table.
            if (!std::filesystem::exists(AssetsRoot() / "tables" / ("level_" + std::to_string(r.id) + ".csv")))
                WriteList("level_" + std::to_string(r.id), "ID,wave,enemy_ID", {"1,1,1001"});
        }
        WriteList("level",
                  "ID,name,reward_coin,reward_exp,playscene,level_mode,energy,image,unlock_1_type,unlock_1_param,unlock_2_type,unlock_2_param,"
                  "unlock_3_type,unlock_3_param,condition_2_type,condition_2_param,condition_3_type,condition_3_param,"
                  "condition_4_type,condition_4_param",
                  lines);
    }

    // The campaign (80 levels) and the endless mode.
    void WriteModes(int campaignLock = 0, int endlessLock = 0) {
        WriteTable("mode", "ID,ModeName,LevelCount,LockState",
                   {"1,c,80," + std::to_string(campaignLock), "2,e,0," + std::to_string(endlessLock)});
    }

    // A wave table whose rows hold these enemy ids, and the enemy table giving each id its type.
    void WriteWaves(int level, const std::vector<std::string>& enemyIds) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < enemyIds.size(); ++i)
            lines.push_back(std::to_string(i + 1) + ",1," + enemyIds[i] + "," + std::to_string(100 + i));
        WriteList("level_" + std::to_string(level), "ID,wave,enemy_ID,kidnap_ID", lines);
    }
    void WriteEnemies(std::initializer_list<std::pair<std::string_view, int>> typeById) {
        std::vector<std::string> lines;
        for (const auto& [id, type] : typeById) lines.push_back(std::string(id) + "," + std::to_string(type));
        WriteList("enemy", "enemy_ID,enemy_type", lines);
    }

    void WriteList(std::string_view name, std::string_view header, const std::vector<std::string>& rows) {
        std::ofstream out(AssetsRoot() / "tables" / (std::string(name) + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const std::string& row : rows) out << row << "\n";
    }

    // One of the game's own files (below assets/), as shipped.
    void CopyShippedFile(const std::string& relativePath) {
        const auto to = AssetsRoot() / relativePath;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / relativePath, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void CopyShippedTable(std::string_view name) { CopyShippedFile("tables/" + std::string(name) + ".csv"); }

    // A file below the assets root.
    void Write(std::string_view relativePath, std::string_view text) {
        const auto p = AssetsRoot() / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteScene(std::string_view name, std::string_view json) { Write("scenes/" + std::string(name) + ".json", json); }
    void WritePrefab(std::string_view path, std::string_view json) {
        Write("resources/" + std::string(path) + ".json", json);
    }
};

}  // namespace hl::test
