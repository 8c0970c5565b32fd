/*
 * Copies a wave table into rows in file order and collects complaints about them as text. Read
 * fills the rows first, with defaults for absent cells, and compares neighbours in a second pass.
 * A faulty row is therefore reported but still kept, and the caller decides what to do with the
 * problems.
 */
#include "battle/spawner/WaveTable.h"

#include <algorithm>

namespace hl {

namespace {

// Empty pieces are kept, so "3||5" gives "3", "" and "5", while an empty text or "-1" gives no
// pieces at all.
std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty() || text == "-1") return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // For the last piece bar is npos, and the huge length that results is clamped by substr to
        // the end of the text.
        out.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace

bool WaveTable::anyEnemy() const {
    return std::any_of(rows.begin(), rows.end(), [](const WaveRow& r) { return r.hasEnemy(); });
}

int WaveTable::lastWave() const {
    // Starting from 0 means that negative waves cannot pull the result below 0.
    int w = 0;
    for (const WaveRow& r : rows) w = std::max(w, r.wave);
    return w;
}

WaveTable WaveTable::Read(const data::CSVReader* table, const std::string& name) {
    WaveTable out;
    if (!table) {
        out.problems.push_back(name + ": no such table");
        return out;
    }
    for (int i = 0; i < table->num(); ++i) {
        WaveRow r;
        const auto text = [&](std::string_view col, const char* fallback) { return table->get(i, col).value_or(fallback); };
        r.key = text("ID", "");
        r.wave = table->getInt(i, "wave").value_or(1);
        r.enemy_number = table->getInt(i, "enemy_number").value_or(0);
        r.enemy_ID = text("enemy_ID", "-1");
        r.spawn_pos = table->getInt(i, "spawn_pos").value_or(0);
        r.attack_pos = splitBars(text("attack_pos", "-1"));
        r.spawn_delay = table->getFloat(i, "spawn_delay").value_or(0.0f);
        r.pm_ID = text("pm_ID", "-1");
        r.pm_spawn = table->getInt(i, "pm_spawn").value_or(0);
        r.pm_delay = table->getFloat(i, "pm_delay").value_or(0.0f);
        r.pm_move = splitBars(text("pm_move", "-1"));
        out.rows.push_back(std::move(r));
    }

    const std::vector<WaveRow>& rows = out.rows;
    // Leaving here gives an empty table one complaint; the enemy check below would add a second.
    if (rows.empty()) {
        out.problems.push_back(name + ": no rows; there is nothing to fight");
        return out;
    }
    if (!out.anyEnemy())
        out.problems.push_back(name + ": no row has an enemy; there is nothing to fight");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WaveRow& r = rows[i];
        if (r.wave < 1) out.problems.push_back(name + " ID=" + r.key + ": wave " + std::to_string(r.wave) + " is below 1");
        if (i == 0) continue;
        const WaveRow& prev = rows[i - 1];
        // Waves may repeat or skip ahead, as in 1, 1, 3, but 3 followed by 2 is reported. Two
        // neighbouring wave 1 rows with enemy_number 0 and 2 are separate groups, so the second is
        // reported too.
        if (r.wave < prev.wave)
            out.problems.push_back(name + " ID=" + r.key + ": wave " + std::to_string(r.wave) + " follows wave " +
                                   std::to_string(prev.wave) + "; rows must go up by wave");
        else if (r.wave == 1 && !r.sameGroup(prev))
            out.problems.push_back(name + " ID=" + r.key +
                                   ": a second group in wave 1; it comes at the first death of the group before");
    }
    return out;
}

}  // namespace hl
