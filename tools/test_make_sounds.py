#!/usr/bin/env python3
"""The synthesised sounds: every sound the game names has a row and a real file, and a rerun
writes the same bytes.

usage: python3 tools/test_make_sounds.py
"""

import csv
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
ASSETS = os.path.join(ROOT, "assets")


def table_rows(assets):
    with open(os.path.join(assets, "tables", "allAudio.csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    return rows[1], rows[2:]


def named_in_code():
    """Sound names in the shared constants and the weapon table's sound columns."""
    with open(os.path.join(ROOT, "src", "data", "GameDefine.h"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("MUSIC_BUTTON")
    end = text.index("\n", text.index("combo_audio4"))
    names = set(re.findall(r'string_view \w+ = "([^"]+)"', text[start:end]))
    with open(os.path.join(ASSETS, "tables", "wpnConfig.csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    for col in ("sound_fire", "sound_reload"):
        i = rows[1].index(col)
        names.update(r[i] for r in rows[2:] if len(r) > i and r[i] != "-1")
    return names


class ShippedSounds(unittest.TestCase):
    def test_every_named_sound_has_a_row_and_a_playable_file(self):
        header, rows = table_rows(ASSETS)
        self.assertEqual(header, ["name", "path", "volume"])
        by_name = {r[0]: r for r in rows}
        missing = named_in_code() - set(by_name)
        self.assertFalse(missing, f"sounds without a row: {sorted(missing)}")
        for name, path, volume in rows:
            with self.subTest(name=name):
                self.assertTrue(0 < float(volume) <= 1)
                with wave.open(os.path.join(ASSETS, path + ".wav")) as w:
                    frames = w.readframes(w.getnframes())
                    self.assertGreater(w.getnframes(), w.getframerate() // 50, "shorter than 20 ms")
                samples = struct.unpack(f"<{len(frames) // 2}h", frames)
                self.assertGreater(max(abs(s) for s in samples), 3000, "silent")
        # No file the table does not name.
        files = {f[:-4] for f in os.listdir(os.path.join(ASSETS, "sounds")) if f.endswith(".wav")}
        self.assertEqual(files, set(by_name))

    def test_a_rerun_writes_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "tables"))
            subprocess.run([sys.executable, os.path.join(HERE, "make_sounds.py"), "--assets", tmp], check=True,
                           capture_output=True)
            for name in ("UI_button", "BG_out_music", "fight_bomb"):
                with open(os.path.join(tmp, "sounds", name + ".wav"), "rb") as a, \
                        open(os.path.join(ASSETS, "sounds", name + ".wav"), "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)
            with open(os.path.join(tmp, "tables", "allAudio.csv"), "rb") as a, \
                    open(os.path.join(ASSETS, "tables", "allAudio.csv"), "rb") as b:
                self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
