#pragma once
// The loot of a kill, rolled once per enemy life from its drop row.
#include <string_view>

#include "data/CSVReader.h"
#include "profile/items/DropItem.h"

namespace hl {

// Entries of a drop row: "drop_weight<n>", "drop_ID<n>", "drop_nub<n>" for n = 1..10; the first
// weight of -1 (or a missing cell) ends the list.
inline constexpr int kMaxDropEntries = 10;
// What a row of "-1" gives: nothing (this id with a count of 0).
inline constexpr int kNoDropId = 9999;

// The entry whose share of the total weight holds r (each share's lower bound inclusive), with a
// negative count read as 0. A draw past every entry (weights that run out, a total of 0) gives
// (0, 0). r is taken below 1, so a draw of exactly 1 still lands in the last entry.
DropItem RollDropItem(const data::CSVReader& drop, std::string_view dropId, float r);
// Row "1" of drop_bless: ("drop_ID1", "drop_nub1").
DropItem LuckyBagDrop(const data::CSVReader& dropBless);

}  // namespace hl
