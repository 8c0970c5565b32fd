#!/usr/bin/env python3
"""The economy check on the shipped tables, and on copies with one fault put in each.

usage: python3 tools/test_check_economy.py
"""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_economy  # noqa: E402
import make_economy_tables  # noqa: E402
import make_wpn_parts  # noqa: E402

SHIPPED = check_economy.DEFAULT_DIR


def edit_rows(tables_dir, table, rid, change):
    """Applies change(fields, header) to the row with that id, or drops it when change is None."""
    path = os.path.join(tables_dir, table + ".csv")
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().splitlines()
    header = check_economy.split_fields(lines[1])
    out, found = lines[:2], False
    for line in lines[2:]:
        fields = check_economy.split_fields(line)
        if fields[0] == str(rid):
            found = True
            if change is None:
                continue
            change(fields, header)
            line = ",".join(fields)
        out.append(line)
    assert found, "no row %s in %s" % (rid, table)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(out) + "\n")


def set_cell(table, rid, column, value):
    def change(fields, header):
        fields[header.index(column)] = value
    return lambda d: edit_rows(d, table, rid, change)


def drop_row(table, rid):
    return lambda d: edit_rows(d, table, rid, None)


def both(*edits):
    def run(d):
        for edit in edits:
            edit(d)
    return run


# (what goes wrong, edit, text the report must contain)
FAULTS = [
    ("part names a cost row that is not there", set_cell("wpn_parts", 1101110, "cost_ID", "99999"),
     "wpn_parts:1101110: cost_ID 99999 has no cost row"),
    ("material that is no component or medal", set_cell("cost", 10102, "obj_ID_1", "401"),
     "cost:10102: material 401 is no component or medal item"),
    ("cost_type counts more materials than listed", set_cell("cost", 10102, "cost_type", "2"),
     "cost:10102: cost_type 2"),
    ("goods grant the lucky bag as an item", set_cell("goods", 15, "object_ID_1", "1234"),
     "goods:15: grants item 1234 is the lucky bag"),
    ("goods grant a weapon outside the three lines", set_cell("goods", 8, "object_ID_1", "1107"),
     "goods:8: grants weapon 1107"),
    ("a goods kind is missing", drop_row("goods", 64), "goods:64: missing kind"),
    ("reward count larger than its entries", set_cell("reward", 101, "reward_nub", "2"), "reward:101: reward_nub 2"),
    ("ranking prize grants the wrong weapon", set_cell("reward", 10100, "reward_ID1", "1305"),
     "reward:10100: the ranking prize must grant weapon 1306"),
    ("a middle hero level marked as the last", set_cell("hero_up", 1010, "hero_MaxEXP", "-1"),
     "hero_up:1010: hero_MaxEXP -1"),
    ("total experience out of step", set_cell("hero_up", 1005, "hero_TotalEXP", "1"), "hero_up:1005: hero_TotalEXP 1"),
    ("starting gear in the wrong slot", set_cell("initial_info", 1, "equip_all_ID3", "201001"),
     "initial_info:1: equip_all_ID3 201001 is not a level of piece 203"),
    ("a starting weapon after an empty slot",
     both(set_cell("initial_info", 1, "wpn_all_ID1", "-1"), set_cell("initial_info", 1, "wpn_all_ID2", "1201001")),
     "initial_info:1: wpn_all_ID2 follows an empty slot"),
    ("a weapon weaker than the one before it", set_cell("wpnConfig", 1103, "fire_power", "29"),
     "wpnConfig:1103: fire_power 29.0 is not above"),
    ("a weapon cheaper than the one before it", set_cell("goods", 9, "price", "5000"),
     "wpnConfig:1103: costs 5000 gold-equivalent"),
    ("a part step cheaper than the step before", set_cell("wpn_parts", 1101120, "wpn_up_gold", "10"),
     "wpn_parts:1101120: wpn_up_gold 10 does not grow"),
    ("a part step that can never succeed", set_cell("wpn_parts", 1201305, "wpn_success", "0"),
     "wpn_parts:1201305: wpn_success 0"),
    ("a gear bonus of -1, which reads as missing", set_cell("equip_up", 202012, "hero_reload_speed_add", "-1"),
     "equip_up:202012: hero_reload_speed_add is -1"),
    ("avatar bomb damage that is not whole", set_cell("item_use", 901, "item_damage_upper", "1000.5"),
     "item_use:901: item_damage_upper 1000.5"),
    ("cannon gun without level rows", set_cell("item_use", 801, "shot_wpn", "10799001"),
     "item_use:801: cannon gun 10799001 has no wpn_up row"),
    ("enemy weapon level missing", drop_row("wpn_up", 10001005), "wpn_up:10001: levels"),
    ("two clips for one weapon", set_cell("item_special_bullet", 4102, "wpn_ID", "1101"),
     "item_special_bullet:4102: second clip of weapon 1101"),
    ("online reward names no reward", set_cell("online_time_reward", 3, "reward_ID", "999"),
     "online_time_reward:3: reward_ID 999 has no reward row"),
]


def copy_of_shipped(into):
    for name in os.listdir(SHIPPED):
        if name.endswith(".csv"):
            shutil.copy(os.path.join(SHIPPED, name), into)


class CheckEconomyTest(unittest.TestCase):
    def test_shipped_tables_are_consistent(self):
        self.assertEqual(check_economy.Checker(SHIPPED).run(), [])

    def test_each_fault_is_reported_where_it_is(self):
        for what, edit, expected in FAULTS:
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="econ-check-") as d:
                copy_of_shipped(d)
                edit(d)
                problems = check_economy.Checker(d).run()
                self.assertTrue(any(expected in p for p in problems), "expected %r among %s" % (expected, problems[:5]))

    def test_shipped_tables_are_what_the_scripts_write(self):
        # A hand edit of a generated table would be lost at the next run of the scripts.
        names = [name for name, _ in make_economy_tables.WRITERS] + ["wpn_parts"]
        with tempfile.TemporaryDirectory(prefix="econ-gen-") as d:
            copy_of_shipped(d)
            with contextlib.redirect_stdout(io.StringIO()):
                make_economy_tables.main(["make", d])
                make_wpn_parts.main(["make", d])
            for name in names:
                with open(os.path.join(SHIPPED, name + ".csv"), encoding="utf-8") as a, \
                        open(os.path.join(d, name + ".csv"), encoding="utf-8") as b:
                    self.assertEqual(a.read(), b.read(), name + ".csv differs from what the scripts write")

    def test_exit_code_follows_the_problems(self):
        with tempfile.TemporaryDirectory(prefix="econ-check-") as d:
            copy_of_shipped(d)
            out = io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
                self.assertEqual(check_economy.main(["check", d]), 0)
                drop_row("goods", 1)(d)
                self.assertEqual(check_economy.main(["check", d]), 1)
            self.assertIn("goods:1: missing kind", out.getvalue())


if __name__ == "__main__":
    unittest.main()
