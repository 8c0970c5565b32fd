#!/usr/bin/env python3
"""Writes the bosses' content: their skill rows (boss_skill), their enemy and behaviour rows
(merged into enemy and enemyAI, other rows kept), the pooled objects they throw (PREFEB_CONFIG
rows), their bodies and objects (assets/resources/), the boss level waves (level_15, 20, 30, 35,
40 and their difficult mirrors 55, 60, 70, 75, 80) and the three boss trees (assets/trees/).

Skill columns as the boss tasks read them:
  shield king  type 1 shield: param_1 first cool-down, param_2 cool-down, param_3 minions needed
               (more than this many besides him), param_5 slam radius, param_6 slam damage
               type 2 axe: param_3 axe speed, param_4 flight time, param_5 damage, param_6 radius
               type 3 jump: param_3 jump time, param_4 landing reach in front of the player
  cowboy       type 7 burst, type 8 fire bomb (param_4 flight time, param_5 its item row),
               type 9 rocket (param_5 rocket speed)
  gunner       type 4 storm (param_1 cool-down, param_2..param_6 the storm's delay, warning time,
               sweep time, width and damage per step), type 5 relocation (param_1 cool-down)

usage: tools/make_boss_content.py [ASSETS_DIR]
"""

import copy
import json
import os
import sys

import campaign as c
import economy as e
import make_boss_trees
from scene_json import (button, canvas, image, label, obj, panel, rect, text, write_json, write_prefab)

# ---------------------------------------------------------------------------------------------
# Skills
# ---------------------------------------------------------------------------------------------

SHIELD, AXE, JUMP, ESCAPE = 1, 2, 3, 4
STORM, RELOCATE = 4, 5
BURST, FIRE_BOMB, ROCKET = 7, 8, 9

# The king's axe speed comes from one skill row for every king (the tree names it).
AXE_SPEED_SKILL = "3102"


def skill(sid, kind, p1=0, p2=0, p3=0, p4=0, p5=0, p6=0):
    return {"skill_ID": sid, "skill_type": kind, "param_1": p1, "param_2": p2, "param_3": p3, "param_4": p4,
            "param_5": p5, "param_6": p6}


SKILLS = [
    # The level-1 king: a gentle shield and axe for the tutorial, and the escape (1304).
    skill(1301, SHIELD, p1=3, p2=20, p3=0, p5=45, p6=30),
    skill(1302, AXE, p1=6, p2=18, p3=14, p4=1.6, p5=40, p6=2.5),
    skill(1304, ESCAPE, p5=45, p6=1),
    # The king of level 15 (and 55).
    skill(3101, SHIELD, p1=4, p2=20, p3=0, p5=45, p6=70),
    skill(3102, AXE, p1=9, p2=14, p3=14, p4=1.6, p5=110, p6=2.5),
    skill(3103, JUMP, p1=16, p2=22, p3=1.2, p4=7),
    # The cowboy of level 20 (and 60).
    skill(3201, BURST, p1=3, p2=7),
    skill(3202, FIRE_BOMB, p1=6, p2=14, p4=1.1, p5=e.FIRE_BOMB),
    skill(3203, ROCKET, p1=11, p2=16, p5=18),
    # The gunner of level 30 (and 70): storm delay, warning, sweep, width, damage per step.
    skill(3301, STORM, p1=5, p2=0.3, p3=1.5, p4=2.0, p5=1.5, p6=2),
    skill(3302, RELOCATE, p1=12),
    # The king of level 35 (and 75): quicker and harder.
    skill(3501, SHIELD, p1=4, p2=16, p3=0, p5=45, p6=90),
    skill(3502, AXE, p1=7, p2=11, p3=16, p4=1.4, p5=140, p6=2.8),
    skill(3503, JUMP, p1=12, p2=18, p3=1.0, p4=6),
    # The cowboy of level 40 (and 80).
    skill(3401, BURST, p1=3, p2=9),
    skill(3402, FIRE_BOMB, p1=5, p2=11, p4=1.0, p5=e.FIRE_BOMB),
    skill(3403, ROCKET, p1=9, p2=13, p5=20),
]

# ---------------------------------------------------------------------------------------------
# Bosses: enemy rows and their behaviour rows
# ---------------------------------------------------------------------------------------------

KING, COWBOY, GUNNER = 13, 14, 15
# Bodies: 7 the king, 8 the cowboy, 9 the gunner, 10 the king with the level-15 weapon tip.
KING_MODEL, COWBOY_MODEL, GUNNER_MODEL, KING_TIP_MODEL = 7, 8, 9, 10

# Behaviour rows of the bosses: one block of ids, so other enemies' rows never meet them.
BOSS_AI = {7: ["1301", "1302"], 101: ["3101", "3102", "3103"], 102: ["3201", "3202", "3203"],
           103: ["3301", "3302"], 104: ["3501", "3502", "3503"], 105: ["3401", "3402", "3403"]}

# level -> (enemy id, model, type, name, enemy level, hp, def, speed, atk, ai, weapon, item, power, points)
# A boss's defence stays low: the player meets him with the gun a player has by then, and
# armour above its power would leave every shot at 1. His weapon and thrown items stay mild; the
# fight is long because of his hit points and his skills.
BOSSES = {
    1: (1013, KING_MODEL, KING, "盾王", 5, 1500, 10, 3.0, 40, 7, 10401001, -1, 1, 1000),
    15: (1015, KING_TIP_MODEL, KING, "盾王", 8, 5200, 6, 3.0, 40, 101, 10401002, -1, 1, 1500),
    20: (1020, COWBOY_MODEL, COWBOY, "牛仔", 10, 6000, 6, 3.2, 45, 102, 10401002, 402, 0.3, 1800),
    30: (1030, GUNNER_MODEL, GUNNER, "机枪狂魔", 13, 7000, 7, 2.6, 50, 103, 10402002, -1, 1, 2200),
    35: (1035, KING_MODEL, KING, "盾王", 15, 7600, 7, 3.2, 55, 104, 10401003, -1, 1, 2500),
    40: (1040, COWBOY_MODEL, COWBOY, "牛仔", 18, 8000, 8, 3.4, 60, 105, 10401003, 402, 0.25, 3000),
}


def boss_enemy_rows():
    rows = []
    for level, b in sorted(BOSSES.items()):
        rows.append(enemy_row(*b))
        if level == 1:
            continue
        hard = level + c.GENERAL_LEVELS
        f = c.difficult_factor(c.chapter_of(level))
        eid, model, kind, name, lv, hp, dfn, speed, atk, ai, wpn, item, power, points = b
        # The tip belongs to level 15 itself; the mirror's king is the plain one.
        model = KING_MODEL if model == KING_TIP_MODEL else model
        rows.append(enemy_row(1000 + hard, model, kind, name, lv + 5, round(hp * f * 0.5, -2), dfn + 1,
                              speed, round(atk * f), ai, wpn + 1, item, power, round(points * 1.5)))
    return rows


def enemy_row(eid, model, kind, name, lv, hp, dfn, speed, atk, ai, wpn, item, power, points):
    return {"enemy_ID": eid, "enemy_model": model, "enemy_type": kind, "enemy_name": name, "enemy_LV": lv,
            "enemy_HP": int(hp), "enemy_def": dfn, "enemy_speed": speed, "enemy_atk": atk, "enemyAI_ID": ai,
            "wpn_all_ID": wpn, "item_ID": item, "item_power": power, "drop_ID": 4, "enemy_points": points}


def boss_ai_rows(header):
    # The timings of a steady heavy gunner: long bursts, short pauses, no crouching to speak of.
    timing = {"aim_crouch": 0.2, "aim_delay_lowerlimit": 0.2, "aim_delay_upperlimit": 0.6, "aim_idle": 0.2,
              "aim_lowerlimit": 1.0, "aim_move": 0.2, "aim_reload": 0.3, "aim_upperlimit": 2.0, "atk_distance": 60,
              "gap_lowerlimit": 1.5, "gap_upperlimit": 3.0, "hurt_dodge": 0.3, "idle_lowerlimit": 0.5,
              "idle_upperlimit": 1.5, "move_idle": 0.2, "reload_no": 0.3, "reload_yes": 0.7, "shot_crouch": 0.3,
              "shot_fire": 0.8, "shot_lowerlimit": 1.5, "shot_move": 0.2, "shot_other": 0.3, "shot_stay": 0.5,
              "shot_upperlimit": 3.0}
    rows = []
    for aid, skills in sorted(BOSS_AI.items()):
        row = {"enemyAI_ID": aid}
        row.update({k: v for k, v in timing.items() if k in header})
        for n in range(1, 4):
            row["skill_%d" % n] = skills[n - 1] if n <= len(skills) else -1
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Tables: merge by id, keeping rows that are not the bosses'
# ---------------------------------------------------------------------------------------------

def read_rows(name, tables_dir):
    path = os.path.join(tables_dir, name + ".csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[1].split(",")
    rows = []
    for line in lines[2:]:
        if line.strip():
            rows.append(dict(zip(header, line.split(","))))
    return header, rows


def merge_table(name, ours, tables_dir):
    header, rows = read_rows(name, tables_dir)
    key = header[0]
    mine = {e.fmt(r[key]): r for r in ours}
    out = []
    for r in rows:
        rid = r[key]
        out.append(mine.pop(rid) if rid in mine else r)
    out.extend(mine.values())
    return e.write_table(name, out, tables_dir)


POOLED = [("KingShieldAxe", "items/KingShieldAxe", 3), ("FireBomb", "items/FireBomb", 3),
          ("FireGround", "items/FireGround", 3)]


def pool_rows():
    return [{"name": n, "path": p, "count": k} for n, p, k in POOLED]


# ---------------------------------------------------------------------------------------------
# Waves
# ---------------------------------------------------------------------------------------------

RIFLE, GRENADIER, SNIPER, GUNNER_SOLDIER, ROCKETEER, MEDIC = 1001, 1002, 1003, 1004, 1005, 2006
ELITE = {RIFLE: 2001, GRENADIER: 2002, SNIPER: 2003, GUNNER_SOLDIER: 2004, ROCKETEER: 2005, MEDIC: 2006}

# Cover lists by role: riflemen come close, snipers stay far, gunners hold the middle.
PATHS = {
    RIFLE: ["F2|M2|N1", "F4|M5|N5", "F3|M3|N2", "F1|M1|N2", "F5|M6|N4", "F3|M4|N3"],
    GRENADIER: ["F1|M3|N2", "F5|M4|N4", "F2|M2|N3"],
    SNIPER: ["F1|F2|F3", "F3|F4|F5", "F2|F3|F4"],
    GUNNER_SOLDIER: ["F2|M2|M3", "F4|M5|M4"],
    ROCKETEER: ["F4|F3|M5", "F1|F3|M1"],
    MEDIC: ["F3|M3|M4", "F2|M2|M3"],
}
# Where each boss makes his stand: the king charges to the first, the others walk the list.
BOSS_PATH = {KING: "M3|M4|F3", COWBOY: "F3|M4|M3", GUNNER: "M4|F4|M3"}

# Each boss level: the waves before the boss, the boss's wave (his escort), and the waves that
# keep coming while he fights; each wave a list of (enemy, count) and its release threshold.
PLANS = {
    15: {"before": [([(RIFLE, 3), (GRENADIER, 1)], 0), ([(RIFLE, 2), (GUNNER_SOLDIER, 1), (SNIPER, 1)], 1)],
         "escort": [(RIFLE, 2)], "after": [([(RIFLE, 2), (GRENADIER, 1)], 2), ([(RIFLE, 1), (SNIPER, 1)], 1)]},
    20: {"before": [([(RIFLE, 3), (SNIPER, 1)], 0), ([(RIFLE, 2), (ROCKETEER, 1), (GRENADIER, 1)], 1)],
         "escort": [(RIFLE, 1), (GRENADIER, 1)], "after": [([(RIFLE, 2), (SNIPER, 1)], 2), ([(RIFLE, 2)], 1)]},
    30: {"before": [([(RIFLE, 3), (GRENADIER, 1)], 0), ([(RIFLE, 2), (GUNNER_SOLDIER, 1), (MEDIC, 1)], 1),
                    ([(RIFLE, 2), (ROCKETEER, 1), (SNIPER, 1)], 1)],
         "escort": [(RIFLE, 2)], "after": [([(RIFLE, 2), (GRENADIER, 1)], 2), ([(RIFLE, 1), (SNIPER, 1)], 1)]},
    35: {"before": [([(RIFLE, 3), (ROCKETEER, 1)], 0), ([(RIFLE, 2), (GUNNER_SOLDIER, 1), (SNIPER, 1)], 1),
                    ([(RIFLE, 2), (MEDIC, 1), (GRENADIER, 1)], 1)],
         "escort": [(RIFLE, 2), (GRENADIER, 1)],
         "after": [([(RIFLE, 2), (ROCKETEER, 1)], 2), ([(RIFLE, 2), (SNIPER, 1)], 1)]},
    40: {"before": [([(RIFLE, 3), (GRENADIER, 1)], 0), ([(RIFLE, 2), (GUNNER_SOLDIER, 1), (SNIPER, 1)], 1),
                    ([(RIFLE, 2), (ROCKETEER, 1), (MEDIC, 1)], 1), ([(RIFLE, 3), (GRENADIER, 1)], 1)],
         "escort": [(RIFLE, 2)],
         "after": [([(RIFLE, 1), (GRENADIER, 1)], 2), ([(RIFLE, 1), (SNIPER, 1)], 1), ([(RIFLE, 2)], 1)]},
}
SPAWN_ORDER = [1, 5, 6, 7, 8, 9, 3, 2, 4]


def wave_rows(level):
    general = c.general_number(level)
    plan = PLANS[general]
    hard = not c.is_general(level)
    boss_id = 1000 + level
    boss_type = BOSSES[general][2]
    rows = []
    spawn = [0]
    used = {}

    def soldier(kind):
        paths = PATHS[kind]
        n = used.get(kind, 0)
        used[kind] = n + 1
        return (ELITE[kind] if hard else kind), paths[n % len(paths)]

    def add(key, wave, threshold, eid, path, delay):
        rows.append({"ID": key, "wave": wave, "enemy_number": threshold, "enemy_ID": eid,
                     "spawn_pos": SPAWN_ORDER[spawn[0] % len(SPAWN_ORDER)], "attack_pos": path,
                     "spawn_delay": delay, "pm_ID": -1, "pm_spawn": -1, "pm_delay": -1, "pm_move": -1,
                     "kidnap_ID": -1})
        spawn[0] += 1

    def add_wave(wave, group, threshold):
        delay = 0
        for kind, count in group:
            for _ in range(count):
                eid, path = soldier(kind)
                add(len(rows) + 1, wave, threshold, eid, path, delay)
                delay += 2

    before = list(plan["before"])
    if hard:
        # One more wave before the boss on the difficult track.
        before.append(([(RIFLE, 2), (GRENADIER, 1), (SNIPER, 1)], 1))
    wave = 0
    for group, threshold in before:
        wave += 1
        add_wave(wave, group, threshold)
    wave += 1
    # The boss comes with his escort once the wave before is down.
    add("boss", wave, 0, boss_id, BOSS_PATH[boss_type], 1)
    delay = 3
    for kind, count in plan["escort"]:
        for _ in range(count):
            eid, path = soldier(kind)
            add(len(rows) + 1, wave, 0, eid, path, delay)
            delay += 2
    for group, threshold in plan["after"]:
        wave += 1
        add_wave(wave, group, threshold)
    return rows


BOSS_LEVELS = [15, 20, 30, 35, 40]


def boss_levels():
    return BOSS_LEVELS + [l + c.GENERAL_LEVELS for l in BOSS_LEVELS]


# ---------------------------------------------------------------------------------------------
# Bodies and objects
# ---------------------------------------------------------------------------------------------

def base_body(assets):
    """The king's body as the boss bodies' starting point, without what this script adds."""
    with open(os.path.join(assets, "resources", "enemy7.json"), encoding="utf-8") as f:
        body = json.load(f)
    body["components"] = [x for x in body["components"] if x["type"] not in ("EffectOnBoss", "Level15BoosAk")]
    model = body["children"][0]
    model["children"] = [ch for ch in model["children"] if ch["name"] not in ("Bone001", "rocketfirepoint")]
    return body


def find_child(node, name):
    for ch in node.get("children", []):
        if ch["name"] == name:
            return ch
    return None


def recolor(node, colors):
    for comp in node.get("components", []):
        if comp.get("type") == "MeshRenderer" and node["name"] in colors:
            comp["color"] = colors[node["name"]]
    for ch in node.get("children", []):
        recolor(ch, colors)


def king_body(assets, tip=False):
    body = base_body(assets)
    body["components"].append({"type": "EffectOnBoss"})
    if tip:
        body["name"] = "enemy%d" % KING_TIP_MODEL
        body["components"].append({"type": "Level15BoosAk"})
    return body


def shieldless_body(assets, model, colors):
    """A boss body of the king's build without his shield, in its own colours."""
    body = base_body(assets)
    body["name"] = "enemy%d" % model
    body["components"].append({"type": "EffectOnBoss"})
    shape = body["children"][0]
    shape["children"] = [ch for ch in shape["children"] if ch["name"] != "shield"]
    recolor(shape, colors)
    return body, shape


def cowboy_body(assets):
    body, model = shieldless_body(assets, COWBOY_MODEL, {
        "body": "#8B5A2B", "pelvis": "#5C3A1E", "legL": "#3B3B5C", "legR": "#3B3B5C", "armL": "#8B5A2B",
        "head": "#C9A27E"})
    # A hat, the bottle bone over the left shoulder and the rocket's hang point on the right.
    model["children"].append(obj("hat", [{"type": "MeshRenderer", "primitive": "cylinder", "color": "#4A3020",
                                          "size": [0.6, 0.12, 0.6]}], position=(0, 2.36, 0)))
    model["children"].append(obj("Bone001", position=(-0.35, 1.95, 0.1)))
    model["children"].append(obj("rocketfirepoint", position=(0.45, 1.95, 0.25)))
    return body


def gunner_body(assets):
    body, model = shieldless_body(assets, GUNNER_MODEL, {
        "body": "#3E4A2E", "pelvis": "#2E3A22", "legL": "#2E3A22", "legR": "#2E3A22", "armL": "#3E4A2E"})
    # The minigun: a long barrel in his right hand.
    gun = find_child(find_child(model, "Bip001 R Hand"), "gun")
    for comp in gun["components"]:
        if comp["type"] == "MeshRenderer":
            comp.update(primitive="cylinder", size=[0.22, 1.1, 0.22], color="#1E1E1E")
    return body


def axe():
    return obj("KingShieldAxe", [{"type": "AxeControl"}, {"type": "AudioSource", "spatial": True}],
               children=[obj("axe", [{"type": "MeshRenderer", "primitive": "box", "color": "#9AA5B1",
                                      "size": [0.7, 0.12, 0.5]},
                                     {"type": "ParticleEffect", "effect": "ef_King_Axe_fly", "loop": True,
                                      "duration": 0, "color": "#D0E4FF"}])])


def fire_bomb():
    return obj("FireBomb", [{"type": "FireBomb"}, {"type": "AudioSource", "spatial": True}],
               children=[obj("bottle", [{"type": "MeshRenderer", "primitive": "cylinder", "color": "#A0522D",
                                         "size": [0.14, 0.3, 0.14]},
                                        {"type": "ParticleEffect", "effect": "ef_Cowboy_ranshaoping", "loop": True,
                                         "duration": 0, "color": "#FF8C1A"}])])


def fire_ground():
    return obj("FireGround", [{"type": "Explosion"},
                              {"type": "ParticleEffect", "effect": "ef_FireGround", "loop": True, "duration": 0,
                               "color": "#FF5A1A"},
                              {"type": "MeshRenderer", "primitive": "cylinder", "color": "#B83A0A",
                               "size": [6.0, 0.04, 6.0]}])


def quiet(entry):
    """A widget that takes no touch."""
    for comp in entry.get("components", []):
        if comp["type"] in ("Image", "Text"):
            comp["raycastTarget"] = False
    return entry


def boss_warn():
    # The entrance banner, high on the screen so the field and the boss coming on stay in view.
    # The root fills the screen: the entrance puts it at the anchored origin.
    # It shows what comes and takes no touch: the player keeps aiming through it.
    band = panel("warnBand", rect(0, -200, 860, 96), "#7A0A0A", alpha=0.85, raycast=False,
                 children=[quiet(label("warnText", rect(stretch=True), "WARNING  首领来袭", 52, "#FFD24A"))])
    return obj("BossWarn", [rect(stretch=True)], children=[band])


def tip_canvas():
    board = panel("systemBoard", rect(0, 0, 620, 300), "#20262E", children=[
        label("boardText", rect(0, -30, 560, 160), "", 30, "#FFFFFF"),
        label("okText", rect(0, 95, 300, 50), "试用", 30, "#FFD24A"),
    ])
    return obj("TipCanvas", [canvas(40)], children=[
        panel("dim", rect(stretch=True), "#000000", alpha=0.55),
        button("TipButton", rect(stretch=True), None, "#000000", children=[board]),
    ])


def fade_system():
    return obj("fadeSystem", children=[obj("fadeCanvas", [canvas(60)], children=[
        obj("fadeImage", [rect(stretch=True), image("#000000", alpha=0.0)], children=[
            label("Text", rect(0, 0, 900, 120), "", 48, "#FFFFFF")])])])


def camera_animation_root():
    return obj("CameraAnimationRoot", [{"type": "Animator"}])


def write_bodies(assets):
    prefabs = {
        "enemy%d" % KING_MODEL: king_body(assets),
        "enemy%d" % KING_TIP_MODEL: king_body(assets, tip=True),
        "enemy%d" % COWBOY_MODEL: cowboy_body(assets),
        "enemy%d" % GUNNER_MODEL: gunner_body(assets),
        "items/KingShieldAxe": axe(),
        "items/FireBomb": fire_bomb(),
        "items/FireGround": fire_ground(),
        "items/fadeSystem": fade_system(),
        "battleui/BossWarn": boss_warn(),
        "common/TipCanvas": tip_canvas(),
        "Camera/CameraAnimationRoot": camera_animation_root(),
    }
    for path, entry in prefabs.items():
        write_prefab(assets, path, entry)
    return sorted(prefabs)


def add_attack_state(assets):
    """The boss controller's "atk" state (the axe throw's pose), added once."""
    path = os.path.join(assets, "controllers", "enemy_boss.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    base = doc["layers"][0]
    if not any(s["name"] == "atk" for s in base["states"]):
        throw = next(s for s in base["states"] if s["name"] == "axe_throw")
        atk = copy.deepcopy(throw)
        atk["name"] = "atk"
        base["states"].append(atk)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main(argv):
    assets = argv[1] if len(argv) > 1 else c.ASSETS_DIR
    tables = os.path.join(assets, "tables")
    print("boss_skill: %d rows" % merge_table("boss_skill", SKILLS, tables))
    print("enemy: %d rows" % merge_table("enemy", boss_enemy_rows(), tables))
    header, _ = read_rows("enemyAI", tables)
    print("enemyAI: %d rows" % merge_table("enemyAI", boss_ai_rows(header), tables))
    print("PREFEB_CONFIG: %d rows" % merge_table("PREFEB_CONFIG", pool_rows(), tables))
    for level in boss_levels():
        print("level_%d: %d rows" % (level, e.write_table("level_%d" % level, wave_rows(level), tables)))
    for path in write_bodies(assets):
        print("resources/%s" % path)
    add_attack_state(assets)
    for name in make_boss_trees.write_trees(assets):
        print("trees/%s" % name)


if __name__ == "__main__":
    main(sys.argv)
