#!/usr/bin/env python3
"""The wave generator: the shipped tables are exactly what it writes, its release-rule count, and
the difficult mirrors against the levels they mirror.

usage: python3 tools/test_make_waves.py
"""

import contextlib
import filecmp
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import campaign as c  # noqa: E402
import economy as e  # noqa: E402
import make_waves as w  # noqa: E402

SHIPPED = e.TABLES_DIR


def rows_of(waves):
    """Wave rows from (wave, enemy_number, count) runs."""
    out = []
    for wave, threshold, count in waves:
        for _ in range(count):
            out.append({"ID": str(len(out) + 1), "wave": wave, "enemy_number": threshold})
    return out


class ShippedTables(unittest.TestCase):
    def test_the_generator_writes_the_shipped_tables_unchanged(self):
        # Run on a copy of the shipped tables: every file it writes must come out as shipped, so a
        # hand edit of a generated table (or a generator change not run) shows here.
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, "tables")
            shutil.copytree(SHIPPED, copy)
            with contextlib.redirect_stdout(io.StringIO()):
                w.main(["make_waves.py", copy])
            names = ["enemy"] + ["level_%d" % l for l in w.generated_general() + w.generated_difficult()]
            changed = [n for n in names
                       if not filecmp.cmp(os.path.join(SHIPPED, n + ".csv"), os.path.join(copy, n + ".csv"),
                                          shallow=False)]
            self.assertEqual(changed, [], "regenerate with tools/make_waves.py")

    def test_a_run_over_its_own_output_changes_nothing(self):
        # Rows the script wrote before are made again, not read back as bases.
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, "tables")
            shutil.copytree(SHIPPED, copy)
            with contextlib.redirect_stdout(io.StringIO()):
                w.main(["make_waves.py", copy])
                first = open(os.path.join(copy, "enemy.csv"), encoding="utf-8").read()
                w.main(["make_waves.py", copy])
            self.assertEqual(open(os.path.join(copy, "enemy.csv"), encoding="utf-8").read(), first)


class WorstAlive(unittest.TestCase):
    def test_the_count_follows_the_release_rule(self):
        cases = [
            # (runs of (wave, enemy_number, rows), most alive at once)
            ("one wave", [(1, 0, 5)], 5),
            ("the next wave comes at one left", [(1, 0, 3), (2, 1, 2)], 3),
            # Wave 3 waits only for wave 2: the three of wave 1 may still stand.
            ("leftovers pile up", [(1, 0, 4), (2, 3, 4), (3, 3, 4)], 10),
            # A held group comes when the wave before is down, and the next wave waits for it.
            ("a held group clears the wave before", [(1, 0, 4), (2, 3, 4), (2, 0, 2), (3, 3, 4)], 7),
        ]
        for name, waves, worst in cases:
            with self.subTest(name):
                self.assertEqual(w.worst_alive(rows_of(waves)), worst)

    def test_a_group_that_can_never_come_is_an_error(self):
        cases = [
            # A change of enemy_number inside wave 1 starts a group that is never released.
            ("second group in wave 1", [(1, 0, 3), (1, 2, 2), (2, 1, 2)]),
        ]
        for name, waves in cases:
            with self.subTest(name), self.assertRaises(ValueError):
                w.worst_alive(rows_of(waves))

    def test_a_table_over_the_cap_or_out_of_bounds_is_refused(self):
        for name, waves in [("too many at once", [(1, 0, 13), (2, 0, 10)]), ("too few rows", [(1, 0, 5)]),
                           ("too many rows", [(k, 0, 6) for k in range(1, 12)])]:
            with self.subTest(name), self.assertRaises(ValueError):
                w.check(99, rows_of(waves))


class Mirrors(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.enemy = {}
        _, rows = w.read_rows("enemy", SHIPPED)
        cls.enemy = {r["enemy_ID"]: r for r in rows}

    def table(self, level):
        return w.read_rows("level_%d" % level, SHIPPED)[1]

    def test_a_difficult_level_has_the_same_people_more_waves_and_stronger_enemies(self):
        for level in w.generated_difficult():
            general = level - c.GENERAL_LEVELS
            with self.subTest(level=level):
                hard, easy = self.table(level), self.table(general)
                waves = lambda rows: max(int(r["wave"]) for r in rows)
                self.assertGreater(waves(hard), waves(easy))
                # The mirrored rows keep their keys, places, kidnappers and the kind of person.
                for a, b in zip(easy, hard):
                    for col in ("ID", "wave", "enemy_number", "spawn_pos", "attack_pos", "pm_move", "kidnap_ID"):
                        self.assertEqual(a[col], b[col], "%s of row %s" % (col, a["ID"]))
                    if a["pm_ID"] != "-1":
                        self.assertEqual(self.enemy[a["pm_ID"]]["enemy_type"], self.enemy[b["pm_ID"]]["enemy_type"])
                    if a["enemy_ID"] == w.TUTORIAL_KING:
                        continue  # his escape is level 1's own; the mirror has a gunner there
                    ea, eb = self.enemy[a["enemy_ID"]], self.enemy[b["enemy_ID"]]
                    self.assertEqual(ea["enemy_type"], eb["enemy_type"])
                    self.assertGreater(float(eb["enemy_HP"]), float(ea["enemy_HP"]), "row %s" % a["ID"])

    def test_every_row_names_an_enemy_that_exists(self):
        for level in w.generated_general() + w.generated_difficult():
            for r in self.table(level):
                self.assertIn(r["enemy_ID"], self.enemy, "level %d row %s" % (level, r["ID"]))
                if r["pm_ID"] != "-1":
                    self.assertIn(r["pm_ID"], self.enemy, "level %d row %s" % (level, r["ID"]))


if __name__ == "__main__":
    unittest.main()
