#!/usr/bin/env python3
"""Writes the weapon models the role holds (assets/resources/items/<wpn_model>.json), one per
model named in the wpnConfig table: a box the size of the weapon's kind, coloured by its tier.

    python3 tools/make_weapon_models.py [--assets DIR]
"""
import argparse
import csv
import json
import os

# wpn_type -> (width, height, length) of the held box: rifles, sniper rifles, machine guns.
SIZE = {"1": (0.07, 0.12, 0.62), "2": (0.06, 0.10, 0.95), "3": (0.10, 0.16, 0.75)}
# Darker to brighter along a line's six tiers; enemy guns stay gun-metal.
TIERS = ["#2B2B2B", "#3A3F44", "#4A5A3A", "#5A4A2A", "#6A5A8A", "#B08A2A"]
ENEMY = "#2B2B2B"


def models(table_path):
    with open(table_path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = rows[1]
    name, kind = header.index("wpn_model"), header.index("wpn_type")
    out = {}
    for row in rows[2:]:
        if row and row[name] not in ("", "-1"):
            out.setdefault(row[name], row[kind])
    return out


def color(model):
    digits = model[len("wpn_"):]
    if digits.isdigit() and len(digits) == 4:
        return TIERS[(int(digits[2:]) - 1) % len(TIERS)]
    return ENEMY


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    items = os.path.join(args.assets, "resources", "items")
    for model, kind in sorted(models(os.path.join(args.assets, "tables", "wpnConfig.csv")).items()):
        doc = {"name": model, "components": [
            {"type": "MeshRenderer", "primitive": "box", "color": color(model), "size": list(SIZE.get(kind, SIZE["1"]))}]}
        with open(os.path.join(items, model + ".json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(doc, indent=1) + "\n")
        print(model)


if __name__ == "__main__":
    main()
