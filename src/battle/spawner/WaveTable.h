#pragma once
// The rows of a wave table (level_<n>, or the rebuilt endless table) in file order, read once
// when a battle (or an endless wave) begins, and what is wrong with them.
#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace hl {

struct WaveRow {
    std::string key;  // the row's ID
    int wave = 1;
    int enemy_number = 0;
    std::string enemy_ID = "-1";
    int spawn_pos = 0;
    std::vector<std::string> attack_pos;
    float spawn_delay = 0;
    std::string pm_ID = "-1";
    int pm_spawn = 0;
    float pm_delay = 0;
    std::vector<std::string> pm_move;

    bool hasEnemy() const { return enemy_ID != "-1" && !enemy_ID.empty(); }
    bool hasPerson() const { return pm_ID != "-1" && !pm_ID.empty(); }
    // Rows of one group share wave and release threshold and follow each other.
    bool sameGroup(const WaveRow& o) const { return wave == o.wave && enemy_number == o.enemy_number; }
};

struct WaveTable {
    std::vector<WaveRow> rows;
    // One line per fault found, naming the table and the row; empty for a sound table.
    std::vector<std::string> problems;

    int size() const { return static_cast<int>(rows.size()); }
    bool empty() const { return rows.empty(); }
    bool anyEnemy() const;
    // The highest wave of any row (0 for an empty table).
    int lastWave() const;

    // Reads every row; `name` labels the problems ("level_3").
    static WaveTable Read(const data::CSVReader* table, const std::string& name);
};

}  // namespace hl
