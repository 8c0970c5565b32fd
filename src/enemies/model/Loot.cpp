/*
 * Picks one entry of a drop row by weight, in two passes over the same columns: the first sums the
 * weights, the second finds the share that holds the draw. The lucky bag makes no draw and reads a
 * fixed row.
 */
#include "enemies/model/Loot.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hl {

namespace {
std::string column(std::string_view name, int n) { return std::string(name) + std::to_string(n); }
}  // namespace

DropItem RollDropItem(const data::CSVReader& drop, std::string_view dropId, float r) {
    if (dropId == "-1") return DropItem{kNoDropId, 0};
    float total = 0;
    for (int n = 1; n <= kMaxDropEntries; ++n) {
        const float w = drop.getFloatById(dropId, column("drop_weight", n));
        if (w == -1.0f) break;
        total += w;
    }
    if (total <= 0) return DropItem{};
    r = std::clamp(r, 0.0f, std::nextafter(1.0f, 0.0f));
    float sum = 0;
    for (int n = 1; n <= kMaxDropEntries; ++n) {
        const float w = drop.getFloatById(dropId, column("drop_weight", n));
        if (w == -1.0f) break;
        // Weights 1 and 3 give the shares [0, 0.25) and [0.25, 1), so r = 0.25 picks the second
        // entry. A weight of 0 has an empty share and is never picked.
        if (sum / total <= r && r < (sum + w) / total) {
            const int count = drop.getIntById(dropId, column("drop_nub", n));
            return DropItem{drop.getIntById(dropId, column("drop_ID", n)), std::max(count, 0)};
        }
        sum += w;
    }
    return DropItem{};
}

DropItem LuckyBagDrop(const data::CSVReader& dropBless) {
    return DropItem{dropBless.getIntById("1", "drop_ID1"), dropBless.getIntById("1", "drop_nub1")};
}

}  // namespace hl
