#!/usr/bin/env python3
"""Writes assets/tables/wpn_parts.csv: 7 parts x 40 levels for each of the 18 player weapons.

Row id = weapon id x 1000 + part x 100 + level. A row holds what the part adds at that level and
the price of the next step (gold, diamonds for the quick upgrade, chance, materials by cost row).
The last level offers no step: no gold, no quick upgrade, no materials.

usage: tools/make_wpn_parts.py [TABLES_DIR]
"""

import sys

import economy as e


def part_rows():
    rows = []
    for w in e.PLAYER_WEAPONS:
        for part in range(1, e.PARTS + 1):
            for level in range(1, e.PART_LEVELS + 1):
                row = {"ID": w.id * 1000 + part * 100 + level, "wpn_parts_type": part, "wpn_parts_lv": level}
                row.update(e.part_bonus(w, part, level))
                top = level >= e.PART_LEVELS
                row["wpn_up_gold"] = 0 if top else e.part_gold(w, level)
                row["wpn_up_diamond"] = -1 if top else e.part_diamonds(w, level)
                row["wpn_success"] = 0.0 if top else e.part_success(level)
                row["cost_ID"] = e.part_cost_id(w, level)
                rows.append(row)
    return rows


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else e.TABLES_DIR
    n = e.write_table("wpn_parts", part_rows(), tables_dir)
    print("wpn_parts: %d rows" % n)


if __name__ == "__main__":
    main(sys.argv)
