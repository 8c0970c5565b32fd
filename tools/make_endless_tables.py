#!/usr/bin/env python3
"""Writes the endless mode's tables: endless_level (30 levels), their waves endless_level_all,
the empty endless_level_all2 the spawner rebuilds per wave, enemy_endless (enemies made in
advance), endless_point (starting scores by start wave), endless_reward (score stages),
ranking_list (12 score bands) and name (rival names). The description and header lines of each
file stay as they are.

An endless run plays level 1, 2, ... one level per wave; after the last level the spawner
alternates between the last two, so the levels grow harder up to LEVELS and stay there. A level
brings more enemies in more sub-waves, stronger kinds join as the levels go on, the spawn delays
shorten and each sub-wave comes out while more of the one before still stand.

Every spawn point and enemy cover a row names is one the endless map (PlayScene_Base, written by
make_maps.py from campaign.py) holds.

usage: tools/make_endless_tables.py [TABLES_DIR]
"""

import csv
import os
import random
import sys

import campaign as c
import economy as e

LEVELS = 30
MAX_ROWS = 20  # the spawner reads rows 1 to 20 of a level

RIFLE, GRENADIER, SNIPER, GUNNER, ROCKET = 1001, 1002, 1003, 1004, 1005
E_RIFLE, E_GRENADIER, E_SNIPER, E_GUNNER, E_ROCKET, MEDIC = 2001, 2002, 2003, 2004, 2005, 2006

# The kinds a level may send, from its number on, with how often they come (weights).
ROSTER = [
    (1, RIFLE, 6), (3, GRENADIER, 2), (5, SNIPER, 2), (8, GUNNER, 1), (9, ROCKET, 1),
    (11, E_RIFLE, 3), (12, MEDIC, 1), (14, E_GRENADIER, 2), (16, E_SNIPER, 1),
    (18, E_GUNNER, 1), (20, E_ROCKET, 1),
]
# From this level on the plain riflemen give way to the elite ones.
ELITE_FROM = 22

# Routes from the back to the front: an enemy moves through its covers in this order.
ROUTES = [
    "F1|M1|N1", "F2|M2|N2", "F3|M3|N3", "F4|M4|N4", "F5|M6|N5",
    "E3|M3|N2", "E4|M4|N4", "F2|E1|N1", "F4|E2|N5", "E3|M2|N3", "E4|M5|N3",
]


def enemy_points():
    """enemy id -> the points a kill of it scores (enemy.csv)."""
    path = os.path.join(e.TABLES_DIR, "enemy.csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    return {int(r["enemy_ID"]): float(r["enemy_points"]) for r in csv.DictReader(lines)}


ENEMY_POINTS = enemy_points()


def count_of(level):
    return min(MAX_ROWS, 2 + level)


def subwaves_of(level):
    if level <= 2:
        return 1
    if level <= 6:
        return 2
    if level <= 14:
        return 3
    return 4


def threshold_of(level, wave):
    """How many of the sub-wave before may still stand when this one comes out."""
    if wave == 1:
        return 0
    return min(3, level // 6)


def weights_of(level):
    out = []
    for start, kind, weight in ROSTER:
        if level < start:
            continue
        if kind == RIFLE and level >= ELITE_FROM:
            weight = 2
        out.append((kind, weight))
    return out


_ENEMIES = {}


def draw_enemies(level, seed):
    rng = random.Random(seed)
    weights = weights_of(level)
    total = sum(w for _, w in weights)
    enemies = [E_RIFLE if level >= ELITE_FROM else RIFLE]
    while len(enemies) < count_of(level):
        pick = rng.random() * total
        for kind, w in weights:
            pick -= w
            if pick < 0:
                enemies.append(kind)
                break
        else:
            enemies.append(weights[-1][0])
    return enemies


def level_enemies(level):
    """The enemies of a level in order, drawn by weight (the same every time the tables are
    written); the first is always a plain or elite rifleman. A draw that would send fewer points
    than the level before is drawn again (and, still short, has its weakest replaced by the
    strongest kind), so no level is easier than the one before it."""
    if level in _ENEMIES:
        return _ENEMIES[level]
    points = ENEMY_POINTS
    floor = sum(points[k] for k in level_enemies(level - 1)) if level > 1 else 0
    enemies = draw_enemies(level, level)
    for attempt in range(1, 50):
        if sum(points[k] for k in enemies) >= floor:
            break
        enemies = draw_enemies(level, level * 1000 + attempt)
    # Still short: the weakest (after the first) give way to the strongest kind of the level.
    strongest = max((kind for kind, _ in weights_of(level)), key=lambda k: points[k])
    while sum(points[k] for k in enemies) < floor:
        weakest = min(range(1, len(enemies)), key=lambda i: points[enemies[i]])
        if points[enemies[weakest]] >= points[strongest]:
            break
        enemies[weakest] = strongest
    _ENEMIES[level] = enemies
    return enemies


def split(count, parts):
    """Sizes of `parts` sub-waves adding up to count, later ones no smaller."""
    base, extra = divmod(count, parts)
    return [base + (1 if k >= parts - extra else 0) for k in range(parts)]


def wave_rows(level):
    enemies = level_enemies(level)
    sizes = split(len(enemies), subwaves_of(level))
    spawns = sorted(c.spawn_points(c.ENDLESS_MAP))
    delay_step = max(0.5, 2.0 - level * 0.06)
    rows, k = [], 0
    for wave, size in enumerate(sizes, start=1):
        for j in range(size):
            n = k + 1
            rows.append({
                "ID": "%d_%d" % (level, n), "wave": wave, "enemy_number": threshold_of(level, wave),
                "enemy_ID": enemies[k], "spawn_pos": spawns[(level + k * 4) % len(spawns)],
                "attack_pos": ROUTES[(level * 2 + k) % len(ROUTES)], "spawn_delay": int(j * delay_step),
                "pm_ID": -1, "pm_spawn": -1, "pm_delay": -1, "pm_move": -1, "kidnap_ID": -1,
            })
            k += 1
    return rows


def endless_level_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        rows.append({
            "ID": level, "reward_coin": 40 + 10 * level,
            "BattleGroundCenter": (level - 1) % len(c.NEAR_CENTERS) + 1, "cannon_ID": -1, "cannon_points": -1,
            "enemy_blindageHP": 400 + 20 * level, "items_multiply": round(1.0 + 0.02 * level, 2),
            "player_move_point": "2|3|4" if level <= 10 else "1|2|3|4|5",
        })
    return rows


def endless_level_all_rows():
    return [row for level in range(1, LEVELS + 1) for row in wave_rows(level)]


def enemy_endless_rows():
    """Each kind as many times as one level sends it at most: a wave then needs no new body."""
    most = {}
    for level in range(1, LEVELS + 1):
        for kind in set(level_enemies(level)):
            most[kind] = max(most.get(kind, 0), level_enemies(level).count(kind))
    return [{"ID": i, "enemy_ID": kind, "enemy_nub": most[kind]} for i, kind in enumerate(sorted(most), start=1)]


# ------------------------------------------------------------------ scores

def level_score(level, points):
    """What clearing a level scores about: each kill its enemy's points (a third more for the
    head shots among them) plus 20 for every kill in the chain so far, the chain starting over
    with the level."""
    return sum(points[kind] * 1.3 + 20 * n for n, kind in enumerate(level_enemies(level), start=1))


def score_after(waves, points):
    """The score of a run from wave 0 that has cleared `waves` waves."""
    total = 0.0
    for w in range(1, waves + 1):
        level = w if w <= LEVELS else (LEVELS - 1 if (w - LEVELS) % 2 else LEVELS)
        total += level_score(level, points)
    return total


START_WAVES = list(range(10, 101, 10))


def endless_point_rows(points):
    # A run continued from wave s starts with a little less than a run from 0 scored by then.
    return [{"ID": s, "endless_level": s, "level_point": int(round(score_after(s, points) * 0.8, -2))}
            for s in START_WAVES]


# Bands from the best down: (lowest score, rank at that score); each band reaches up to the next
# one's lowest score. The rivals come from bands 1-5: about what a run to wave 25, 20, 15, 12 and 9
# scores.
BANDS = [
    (300000, 3), (200000, 10), (120000, 30), (70000, 80), (40000, 150), (20000, 400), (10000, 900),
    (5000, 1900), (2500, 4900), (1000, 6400), (300, 7400), (0, 7900),
]
TOP_BAND_CEILING = 600000


def band_steps():
    """(low, high, rank, step) per band: the step lets a band's best score rank just below the
    lowest score of the band above (a band narrower than its ranks starts its ranks lower)."""
    out = []
    for band, (low, rank) in enumerate(BANDS, start=1):
        high = TOP_BAND_CEILING if band == 1 else BANDS[band - 2][0]
        above = 1 if band == 1 else out[-1][2]
        step = max(1, (high - low) // max(1, rank - above))
        while rank - (high - 1 - low) // step < above:
            step += 1
        if rank - (high - 1 - low) // step > above + 2:
            rank = above + 1 + (high - 1 - low)
        out.append((low, high, rank, step))
    return out


def ranking_list_rows():
    rows = []
    for band, (low, high, rank, step) in enumerate(band_steps(), start=1):
        first, last = e.PROPOSED_RANKING_REWARDS[band]
        rows.append({"ID": band, "player_points1": low, "player_points2": high, "points_ranking2": rank,
                     "ranking_points": step, "reward_ID1": first, "reward_ID2": last})
    return rows


def endless_reward_rows():
    return [{"ID": sid, "points": points, "reward_ID1": first, "reward_ID2": last}
            for sid, points, first, last in e.PROPOSED_ENDLESS_REWARD]


MEN = ["子龙", "志强", "建国", "海峰", "天明", "国栋", "振华", "伟", "刚", "磊", "浩然", "晨阳", "宇航", "俊杰",
       "立新", "铁军", "鹏飞", "文博", "嘉诚", "一鸣"]
WOMEN = ["晓燕", "丽娜", "雪梅", "婷婷", "佳怡", "诗涵", "欣然", "静", "敏", "慧琳", "雨桐", "思琪", "梦瑶", "若兰",
         "可欣", "紫萱", "秀英", "玉洁", "晴", "悦"]
SURNAMES = ["王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱", "高", "林", "何",
            "郭", "马", "罗"]


def name_rows():
    # The last two rows are never drawn; they repeat the first two so nothing is lost.
    n = len(SURNAMES)
    rows = [{"ID": i + 1, "name_man": MEN[i], "name_woman": WOMEN[i], "surname_single": SURNAMES[i]} for i in range(n)]
    for i in range(2):
        rows.append({"ID": n + i + 1, "name_man": MEN[i], "name_woman": WOMEN[i], "surname_single": SURNAMES[i]})
    return rows


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else e.TABLES_DIR
    points = ENEMY_POINTS
    writers = [
        ("endless_level", endless_level_rows()), ("endless_level_all", endless_level_all_rows()),
        ("endless_level_all2", []), ("enemy_endless", enemy_endless_rows()),
        ("endless_point", endless_point_rows(points)), ("endless_reward", endless_reward_rows()),
        ("ranking_list", ranking_list_rows()), ("name", name_rows()),
    ]
    for name, rows in writers:
        print("%s: %d rows" % (name, e.write_table(name, rows, tables_dir)))


if __name__ == "__main__":
    main(sys.argv)
