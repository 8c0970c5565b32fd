#!/usr/bin/env python3
"""Writes the item pictures: one prefab per picture name of the items table (`items_pic`), plus the
battle buff's, under assets/resources/icons/. The renderer draws flat shapes (rectangles, rings,
stars), so each picture is a few of them laid out on a 64 x 64 grid that stretches with the icon
it is shown in. Each picture differs from every other by its shapes or colours.

usage: tools/make_icons.py [ASSETS_DIR]
"""

import csv
import os
import sys

import campaign as c
from scene_json import image, obj, write_prefab

GRID = 64.0


def part(name, x, y, w, h, color, sprite=None, alpha=None):
    """A shape at (x, y) of size w x h on the 64 grid, anchored so it scales with the icon."""
    r = {"type": "RectTransform", "anchorMin": [x / GRID, y / GRID], "anchorMax": [(x + w) / GRID, (y + h) / GRID],
         "sizeDelta": [0, 0]}
    return obj(name, [r, image(color, sprite, alpha=alpha, raycast=False)])


def ring(name, x, y, size, color):
    return part(name, x, y, size, size, color, sprite="icons/ring")


def star(name, x, y, size, color):
    return part(name, x, y, size, size, color, sprite="icons/star")


def picture(shapes):
    full = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return obj("picture", [full], children=shapes)


def grenade():
    return picture([part("body", 16, 22, 32, 34, "#4E6B2E"), ring("rim", 12, 18, 40, "#A8C070"),
                    part("lever", 30, 8, 18, 8, "#9AA3AD"), ring("pin", 20, 6, 12, "#D8DDE2")])


def rocket():
    return picture([part("tube", 26, 14, 12, 40, "#7A8088"), part("head", 24, 4, 16, 12, "#C0392B"),
                    part("finL", 16, 46, 10, 12, "#D07A2A"), part("finR", 38, 46, 10, 12, "#D07A2A"),
                    part("flame", 28, 56, 8, 6, "#F5C242")])


def medkit():
    return picture([part("box", 8, 14, 48, 40, "#F2F2F2"), part("handle", 24, 8, 16, 8, "#B0B6BC"),
                    part("crossV", 28, 20, 8, 28, "#D0342C"), part("crossH", 18, 30, 28, 8, "#D0342C")])


def avatar_bomb():
    return picture([star("blast", 6, 6, 52, "#F5A623"), part("bomb", 22, 20, 20, 24, "#2E3338"),
                    part("tail", 26, 12, 12, 8, "#5A6066")])


def buff():
    return picture([star("glow", 4, 4, 56, "#F0C419"), part("arrow", 28, 18, 8, 30, "#FFFFFF"),
                    part("tipL", 22, 22, 8, 8, "#FFFFFF"), part("tipR", 34, 22, 8, 8, "#FFFFFF")])


def material(index):
    """Parts and alloys: a gear of a colour, with one to five bars."""
    colors = ["#8A96A3", "#5BA3D0", "#B07CC6", "#C9A66B", "#6DBE8C"]
    col = colors[index % len(colors)]
    shapes = [ring("gear", 8, 8, 48, col), part("hub", 24, 24, 16, 16, col)]
    for k in range(index + 1):
        shapes.append(part("bar_%d" % k, 10 + k * 10, 54, 6, 6, "#FFFFFF"))
    return picture(shapes)


def medal(color):
    return picture([part("ribbonL", 18, 2, 10, 22, "#2F6FB0"), part("ribbonR", 36, 2, 10, 22, "#C23B3B"),
                    ring("disc", 12, 20, 40, color), star("star", 20, 28, 24, color)])


def clip(weapon_id):
    """A special clip: a magazine in its weapon line's colour, one stripe per tier."""
    line = weapon_id // 100 % 10  # 1 rifles, 2 sniper rifles, 3 machine guns
    tier = weapon_id % 100
    body = {1: "#3F7F4F", 2: "#3F5F8F", 3: "#8F4F3F"}.get(line, "#6B7480")
    shapes = [part("mag", 20, 8, 24, 48, body), part("lip", 22, 4, 20, 6, "#C8A040")]
    for k in range(tier):
        shapes.append(part("tier_%d" % k, 24, 50 - k * 7, 16, 4, "#F2E6B0"))
    return picture(shapes)


def pictures(assets):
    out = {"item_buff": buff()}
    makers = {"item_grenade": grenade, "item_rocket": rocket, "item_medkit": medkit,
              "item_avatar_bomb": avatar_bomb}
    medals = {"medal_bronze": "#B87333", "medal_silver": "#C0C6CC", "medal_gold": "#E8C547"}
    materials = 0
    with open(os.path.join(assets, "tables", "items.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = rows[1]
    col = header.index("items_pic")
    for row in rows[2:]:
        if len(row) <= col or not row[col] or row[col] == "-1":
            continue
        pic = row[col]
        if pic in out:
            continue
        if pic in makers:
            out[pic] = makers[pic]()
        elif pic in medals:
            out[pic] = medal(medals[pic])
        elif pic.startswith("clip_"):
            out[pic] = clip(int(pic[5:]))
        elif pic.startswith("mat_"):
            out[pic] = material(materials)
            materials += 1
        else:
            raise SystemExit("no picture for %s: add one to tools/make_icons.py" % pic)
    return out


def main(argv):
    assets = argv[1] if len(argv) > 1 else c.ASSETS_DIR
    for name, entry in sorted(pictures(assets).items()):
        write_prefab(assets, "icons/" + name, entry)
        print("resources/icons/%s" % name)


if __name__ == "__main__":
    main(sys.argv)
