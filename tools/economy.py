"""The economy's numbers in one place: weapons, parts, gear, hero levels, items, goods and rewards.

The make_* scripts turn these into rows of assets/tables; check_economy.py reads the written tables
back and checks that the ids agree across them. Standard library only.
"""

import math
import os

TABLES_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "tables")

# ---------------------------------------------------------------------------------------------
# Writing tables
# ---------------------------------------------------------------------------------------------


def fmt(value):
    """A cell as the tables spell numbers: whole values without a point, others short."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if math.isnan(value) or math.isinf(value):
            raise ValueError("not a finite number: %r" % value)
        rounded = round(value, 4)
        if rounded == int(rounded):
            return str(int(rounded))
        return ("%.4f" % rounded).rstrip("0").rstrip(".")
    text = str(value)
    # The reader keeps quotes and splits on bare commas, so texts must carry neither.
    for bad in (",", '"', "\n", "\r"):
        if bad in text:
            raise ValueError("cell %r holds %r" % (text, bad))
    return text


def read_header(name, tables_dir=TABLES_DIR):
    """The description line and the column names of a shipped table file."""
    path = os.path.join(tables_dir, name + ".csv")
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().splitlines()
    if len(lines) < 2:
        raise ValueError("%s has no header line" % path)
    return lines[0], lines[1].split(",")


def write_table(name, rows, tables_dir=TABLES_DIR):
    """Rewrites the rows of a table, keeping its description and header lines.

    Every row is a dict from column name to value; a column the header lacks is an error (the
    header belongs to the catalogue), a header column the row leaves out stays empty.
    """
    description, header = read_header(name, tables_dir)
    known = set(header)
    out = [description, ",".join(header)]
    seen = set()
    for row in rows:
        unknown = [c for c in row if c not in known]
        if unknown:
            raise ValueError("%s: columns %s are not in the header" % (name, unknown))
        rid = fmt(row[header[0]])
        if rid in seen:
            raise ValueError("%s: duplicate id %s" % (name, rid))
        seen.add(rid)
        out.append(",".join(fmt(row[c]) if c in row else "" for c in header))
    path = os.path.join(tables_dir, name + ".csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(out) + "\n")
    return len(out) - 2


# The table check still reads wpn_success as an integer and the item damage bounds as whole
# numbers. Until it takes decimals there, those cells stay whole: every part step succeeds, the
# medical kit heals fully and the buff shares are drawn from 0..1. Turn this on with that change to
# ship the designed chances and shares.
DECIMAL_CELLS = True

# ---------------------------------------------------------------------------------------------
# Price units (EN_UnitType) and the design rate between them (check_economy.py uses the same)
# ---------------------------------------------------------------------------------------------

UNIT_RMB, UNIT_DIAMOND, UNIT_GOLD = 1, 2, 3
GOLD_PER_DIAMOND = 100  # and 10 diamonds to one unit of money

# Reward entry kinds (EN_ObjectType).
OBJ_DIAMOND, OBJ_GOLD, OBJ_WEAPON, OBJ_ITEM, OBJ_ENERGY, OBJ_VIP = 1, 2, 3, 4, 5, 6

# ---------------------------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------------------------

GRENADE, ROCKET, MEDKIT, AVATAR_BOMB = 401, 402, 403, 901
PART_SCRAP, PART_PRECISION, PART_ALLOY = 2001, 2002, 2003       # weapon components
GEAR_FIBRE, GEAR_PLATE = 2101, 2102                               # equipment components
MEDAL_BRONZE, MEDAL_SILVER, MEDAL_GOLD = 3001, 3002, 3003

# items_type of each holdable category.
TYPE_TACTIC, TYPE_COMPONENT, TYPE_MEDAL, TYPE_CLIP, TYPE_AVATAR = 1, 2, 3, 4, 9
HOLDABLE_TYPES = (TYPE_TACTIC, TYPE_COMPONENT, TYPE_MEDAL, TYPE_CLIP, TYPE_AVATAR)


def clip_id(weapon_id):
    """Special clip item of a player weapon: 1101 -> 4101."""
    return 3000 + weapon_id


# (id, type, name, description, picture, grade, usable, buy (diamonds), sell (gold), found in levels, where)
ITEMS = [
    (GRENADE, TYPE_TACTIC, "手雷", "投掷后落地爆炸，伤害范围内所有敌人", "item_grenade", 1, 1, 5, 50,
     "2|4|7|9|12|16", "关卡掉落、战前补给、商城购买"),
    (ROCKET, TYPE_TACTIC, "火箭弹", "瞄准后发射，命中即爆炸", "item_rocket", 2, 1, 7, 80,
     "5|8|11|14|18", "关卡掉落、战前补给、商城购买"),
    (MEDKIT, TYPE_TACTIC, "医疗包", "立即恢复部分生命值", "item_medkit", 1, 1, 7, 60,
     "3|6|10|13|17", "关卡掉落、战前补给、商城购买"),
    (AVATAR_BOMB, TYPE_AVATAR, "空袭", "呼叫六枚炸弹覆盖前方区域", "item_avatar_bomb", 3, 1, 10, 100,
     "15|20|25|30|35|40", "首领关卡掉落、商城购买"),
    (PART_SCRAP, TYPE_COMPONENT, "枪械零件", "升级武器配件的基础材料", "mat_gun_parts", 1, 0, 2, 20,
     "1|2|3|4|6|7|8|9", "普通关卡掉落"),
    (PART_PRECISION, TYPE_COMPONENT, "精密零件", "升级中高级武器配件的材料", "mat_precision_parts", 2, 0, 6, 60,
     "11|12|14|16|17|19|21|22", "中段关卡掉落"),
    (PART_ALLOY, TYPE_COMPONENT, "特种合金", "升级顶级武器配件的稀有材料", "mat_special_alloy", 3, 0, 20, 200,
     "31|33|36|38|41|46|51|56", "后段与困难关卡掉落"),
    (GEAR_FIBRE, TYPE_COMPONENT, "护具纤维", "升级装备的基础材料", "mat_gear_fibre", 1, 0, 2, 20,
     "1|3|5|7|9|11|13", "普通关卡掉落"),
    (GEAR_PLATE, TYPE_COMPONENT, "合金插板", "升级高级装备的材料", "mat_gear_plate", 2, 0, 8, 80,
     "21|23|26|28|31|33|36", "中后段关卡掉落"),
    (MEDAL_BRONZE, TYPE_MEDAL, "铜质勋章", "表彰英勇作战的勋章，高级升级需要", "medal_bronze", 2, 0, 10, 100,
     "5|10|15|20|25|30", "章节末关与首领关掉落"),
    (MEDAL_SILVER, TYPE_MEDAL, "银质勋章", "表彰卓越战功的勋章", "medal_silver", 3, 0, 30, 300,
     "25|30|35|40|45|50", "后段首领关掉落"),
    (MEDAL_GOLD, TYPE_MEDAL, "金质勋章", "最高荣誉勋章", "medal_gold", 4, 0, 100, 1000,
     "55|60|65|70|75|80", "困难首领关掉落"),
]

# ---------------------------------------------------------------------------------------------
# Player weapons
# ---------------------------------------------------------------------------------------------

LINES = {  # category -> (wpn_type, type name, save prefix)
    0: (1, "突击步枪"),
    1: (2, "狙击步枪"),
    2: (3, "机枪"),
}


class Weapon:
    def __init__(self, wid, name, intro, stars, fire_power, fire_rate, magazine, reload, accuracy,
                 crit, penetrate, aim_fov, stability=0.0):
        self.id = wid
        self.category = wid // 100 - 11
        self.tier = wid % 100          # 1..6 within the line
        self.wpn_type, self.type_name = LINES[self.category]
        self.name = name
        self.intro = intro
        self.stars = stars
        self.fire_power = fire_power
        self.fire_rate = fire_rate
        self.magazine = magazine
        self.reload = reload
        self.accuracy = accuracy
        self.crit = crit
        self.penetrate = penetrate
        self.aim_fov = aim_fov
        self.stability = stability

    def dps(self):
        # A sniper rifle fires once per press; about one aimed shot a second.
        rate = 1.0 if self.wpn_type == 2 else self.fire_rate
        return self.fire_power * rate


PLAYER_WEAPONS = [
    # Assault rifles: the all-round line, the starting weapon 1101 among them.
    Weapon(1101, "雏鹰-AR1", "新兵配发的卡宾枪，稳定可靠", 1, 24, 7.0, 30, 2.2, 0.70, 0.05, 0.05, 30),
    Weapon(1102, "灰狼-AR2", "改进型步枪，射速更快", 2, 30, 7.5, 30, 2.1, 0.72, 0.05, 0.06, 30),
    Weapon(1103, "赤狐-AR3", "中口径步枪，威力与精度兼顾", 3, 38, 8.0, 32, 2.0, 0.74, 0.06, 0.08, 29),
    Weapon(1104, "铁鹞-AR4", "特战部队的制式步枪", 3, 48, 8.0, 35, 1.9, 0.76, 0.07, 0.10, 28),
    Weapon(1105, "雷隼-AR5", "高射速精英步枪", 4, 60, 8.5, 36, 1.8, 0.78, 0.08, 0.12, 27),
    Weapon(1106, "苍龙-AR6", "顶级突击步枪，全面强化", 5, 75, 9.0, 40, 1.7, 0.80, 0.10, 0.15, 26),
    # Sniper rifles: few, heavy shots; scope field of view narrows up the line.
    Weapon(1201, "寒鸦-SR1", "入门级栓动狙击步枪", 1, 120, 1.2, 5, 2.8, 0.95, 0.10, 0.30, 14, 1.2),
    Weapon(1202, "夜枭-SR2", "夜战改装的狙击步枪", 2, 150, 1.2, 5, 2.7, 0.95, 0.11, 0.34, 13, 1.1),
    Weapon(1203, "孤狼-SR3", "精确射手步枪，弹匣更大", 3, 190, 1.3, 6, 2.6, 0.96, 0.12, 0.38, 12, 1.0),
    Weapon(1204, "银隼-SR4", "远程狙击利器", 3, 240, 1.3, 6, 2.5, 0.96, 0.14, 0.42, 11, 0.9),
    Weapon(1205, "鹰眼-SR5", "半自动精英狙击步枪", 4, 300, 1.4, 8, 2.4, 0.97, 0.16, 0.48, 10, 0.7),
    Weapon(1206, "天罚-SR6", "反器材狙击步枪，一击致命", 5, 380, 1.4, 10, 2.3, 0.98, 0.20, 0.55, 8, 0.5),
    # Machine guns: big clips and high rates, wider spread, slow reloads.
    Weapon(1301, "野牛-MG1", "轻型机枪，压制火力", 1, 20, 10.0, 80, 3.5, 0.60, 0.03, 0.10, 32),
    Weapon(1302, "犀牛-MG2", "加长枪管的轻机枪", 2, 25, 10.5, 90, 3.4, 0.62, 0.04, 0.12, 32),
    Weapon(1303, "钢熊-MG3", "通用机枪，火力持续", 3, 31, 11.0, 100, 3.3, 0.64, 0.05, 0.14, 31),
    Weapon(1304, "暴风-MG4", "高射速机枪", 3, 38, 11.5, 110, 3.1, 0.66, 0.06, 0.16, 31),
    Weapon(1305, "怒雷-MG5", "重型机枪，弹链供弹", 4, 47, 12.0, 120, 3.0, 0.68, 0.07, 0.18, 30),
    Weapon(1306, "炎龙-MG6", "旋转机枪，火力无双", 5, 58, 13.0, 150, 2.8, 0.70, 0.08, 0.20, 30),
]

WEAPON_BY_ID = {w.id: w for w in PLAYER_WEAPONS}
STARTING_WEAPON = 1101

# Per-line handling: crit multiplier, head-shot multiplier, spread angle at accuracy 0, recoil and
# camera kick, aim speed in first person, crosshair speeds, sounds.
LINE_FEEL = {
    1: dict(crit_damage=1.5, headshot=2.0, accuracy_angle=5.0, recoil=1.0, max_value=3.0, up_value=0.35,
            down_value=0.1, shake_value=0.25, back_speed=0.25, aim_angle=40, increase=60, decrease=40,
            para_1=0.04, para_2=100, sound_fire="wpn_M4_fire", sound_reload="wpn_M4_reload"),
    2: dict(crit_damage=2.0, headshot=3.0, accuracy_angle=1.0, recoil=1.0, max_value=2.0, up_value=1.5,
            down_value=1.0, shake_value=0.2, back_speed=0.3, aim_angle=20, increase=100, decrease=50,
            para_1=0.02, para_2=60, sound_fire="wpn_sniper_fire", sound_reload="wpn_sniper_reload"),
    3: dict(crit_damage=1.5, headshot=1.8, accuracy_angle=7.0, recoil=1.2, max_value=4.0, up_value=0.4,
            down_value=0.15, shake_value=0.35, back_speed=0.2, aim_angle=40, increase=80, decrease=30,
            para_1=0.05, para_2=110, sound_fire="wpn_AK_fire", sound_reload="wpn_AK_reload"),
}

# Goods kind that sells each weapon (wpn_shop_ID) and its price. 1101 is owned from the start and
# 1306 is the ranking prize and part of the elite bundle.
WEAPON_GOODS = {
    # weapon: (kind, unit, price)
    1102: (8, UNIT_GOLD, 6000),
    1103: (9, UNIT_GOLD, 15000),
    1104: (42, UNIT_DIAMOND, 300),
    1105: (35, UNIT_DIAMOND, 600),
    1106: (31, UNIT_DIAMOND, 1200),
    1201: (38, UNIT_GOLD, 4000),
    1202: (10, UNIT_GOLD, 12000),
    1203: (39, UNIT_GOLD, 25000),
    1204: (7, UNIT_DIAMOND, 400),
    1205: (37, UNIT_DIAMOND, 800),
    1206: (11, UNIT_DIAMOND, 1500),
    1301: (40, UNIT_GOLD, 5000),
    1302: (21, UNIT_GOLD, 14000),
    1303: (22, UNIT_GOLD, 28000),
    1304: (23, UNIT_DIAMOND, 500),
    1305: (36, UNIT_DIAMOND, 1000),
}
ELITE_BUNDLE = 43
ELITE_WEAPONS = (1106, 1206, 1306)

# ---------------------------------------------------------------------------------------------
# Weapon parts
# ---------------------------------------------------------------------------------------------

PART_LEVELS = 40
PARTS = 7
BARREL, MAGAZINE, GUNBODY, GUNSTOCK, GUNSIGHT, TRIGGER, GRIP = range(1, 8)
NO_MATERIALS = 1  # cost row with no materials


def part_tier_factor(weapon):
    """Costs grow along a line: the sixth weapon's parts cost 2.5 times the first's."""
    return 1.0 + 0.3 * (weapon.tier - 1)


def round_to(value, step):
    return int(step * round(value / step))


def part_gold(weapon, level):
    """Gold to raise a part from `level` to `level` + 1."""
    k = level - 1
    return round_to((60 + 25 * k + 1.5 * k * k) * part_tier_factor(weapon), 10)


def part_diamonds(weapon, level):
    """The quick upgrade skips chance and materials, so it costs a quarter more than the gold."""
    return max(1, math.ceil(part_gold(weapon, level) * 1.25 / GOLD_PER_DIAMOND))


def part_success(level):
    """Sure up to level 10, then falling to one in two at the last step (39 -> 40)."""
    if level <= 10 or not DECIMAL_CELLS:
        return 1.0
    return round(1.0 - 0.5 * (level - 10) / 29.0, 2)


def material_factor(weapon):
    return 1 + (weapon.tier - 1) // 2  # 1, 1, 2, 2, 3, 3


def part_band(level):
    """Material band of a part level: 1 for levels 1-5, ..., 8 for 36-40."""
    return (level - 1) // 5 + 1


def part_cost_id(weapon, level):
    band = part_band(level)
    if band == 1 or level >= PART_LEVELS:
        return NO_MATERIALS
    return 10000 + material_factor(weapon) * 100 + band


def part_materials(factor, band):
    """Materials of one part upgrade step in a band, for a line weapon's material factor."""
    k = factor
    table = {
        2: [(PART_SCRAP, 2 * k)],
        3: [(PART_SCRAP, 3 * k)],
        4: [(PART_SCRAP, 4 * k), (PART_PRECISION, k)],
        5: [(PART_SCRAP, 5 * k), (PART_PRECISION, 2 * k), (MEDAL_BRONZE, 1)],
        6: [(PART_PRECISION, 3 * k), (PART_ALLOY, k), (MEDAL_BRONZE, 2)],
        7: [(PART_PRECISION, 4 * k), (PART_ALLOY, 2 * k), (MEDAL_SILVER, 1)],
        8: [(PART_ALLOY, 3 * k), (MEDAL_SILVER, 2), (MEDAL_GOLD, 1)],
    }
    return table[band]


def part_bonus(weapon, part, level):
    """The bonuses a part gives at `level` (level 1 adds nothing).

    Reload speed and recoil are a duration and a kick, so their bonuses are negative: a better grip
    reloads faster, a better stock kicks less.
    """
    t = (level - 1) / float(PART_LEVELS - 1)  # 0 at level 1, 1 at level 40
    b = {
        "fire_power_add": int(round(weapon.fire_power * 1.2 / PARTS * t)),
        "penetrate_add": 0.0, "magazine_size_add": 0.0, "crit_add": 0.0, "recoil_add": 0.0,
        "accuracy_add": 0.0, "fire_rate_add": 0.0, "reload_speed_add": 0.0,
    }
    if part == BARREL:
        b["penetrate_add"] = round(0.2 * t, 4)
    elif part == MAGAZINE:
        b["magazine_size_add"] = float(int(round(weapon.magazine * 0.6 * t)))
    elif part == GUNBODY:
        b["crit_add"] = round(0.12 * t, 4)
    elif part == GUNSTOCK:
        b["recoil_add"] = -round(LINE_FEEL[weapon.wpn_type]["recoil"] * 0.5 * t, 4)
    elif part == GUNSIGHT:
        b["accuracy_add"] = round((1.0 - weapon.accuracy) * 0.5 * t, 4)
    elif part == TRIGGER:
        b["fire_rate_add"] = round(weapon.fire_rate * 0.4 * t, 4)
    elif part == GRIP:
        b["reload_speed_add"] = -round(weapon.reload * 0.4 * t, 4)
    b["wpn_combat_add"] = 3 * b["fire_power_add"] + 2 * (level - 1)
    return b


def weapon_combat(weapon):
    return int(round(weapon.dps() * 0.6))


# ---------------------------------------------------------------------------------------------
# Enemy and cannon weapons (ids longer than four characters) and their levels
# ---------------------------------------------------------------------------------------------

ENEMY_WEAPON_LEVELS = 10


class EnemyWeapon:
    def __init__(self, wid, wpn_type, name, model, fire_power, fire_rate, magazine, reload, accuracy,
                 accuracy_angle, crit, headshot, sound):
        self.id = wid
        self.wpn_type = wpn_type
        self.name = name
        self.model = model
        self.fire_power = fire_power
        self.fire_rate = fire_rate
        self.magazine = magazine
        self.reload = reload
        self.accuracy = accuracy
        self.accuracy_angle = accuracy_angle
        self.crit = crit
        self.headshot = headshot
        self.sound = sound


ENEMY_WEAPONS = [
    EnemyWeapon(10001, 1, "制式步枪", "wpn_enemy_rifle_1", 10, 3.0, 30, 2.5, 0.50, 4.0, 0.02, 1.5, "wpn_MP5_fire"),
    EnemyWeapon(10002, 1, "改进步枪", "wpn_enemy_rifle_2", 14, 3.5, 30, 2.4, 0.55, 4.0, 0.03, 1.5, "wpn_MP5_fire"),
    EnemyWeapon(10003, 1, "精英步枪", "wpn_enemy_rifle_3", 20, 4.0, 30, 2.3, 0.60, 3.5, 0.04, 1.5, "wpn_M4_fire"),
    EnemyWeapon(10101, 2, "狙击步枪", "wpn_enemy_sniper_1", 60, 0.4, 5, 3.0, 0.90, 1.0, 0.05, 1.5, "wpn_sniper_fire"),
    EnemyWeapon(10102, 2, "重型狙击步枪", "wpn_enemy_sniper_2", 90, 0.5, 5, 3.0, 0.92, 1.0, 0.06, 1.5, "wpn_sniper_fire"),
    EnemyWeapon(10201, 3, "轻机枪", "wpn_enemy_mg_1", 8, 8.0, 100, 4.0, 0.40, 6.0, 0.02, 1.5, "wpn_AK_fire"),
    EnemyWeapon(10202, 3, "重机枪", "wpn_enemy_mg_2", 12, 9.0, 120, 4.0, 0.45, 6.0, 0.03, 1.5, "wpn_AK_fire"),
    EnemyWeapon(10301, 1, "火箭兵手枪", "wpn_enemy_pistol", 8, 2.0, 12, 2.0, 0.50, 4.0, 0.02, 1.5, "wpn_MP5_fire"),
    EnemyWeapon(10401, 1, "首领步枪", "wpn_boss_rifle", 25, 5.0, 40, 2.0, 0.65, 3.5, 0.05, 1.5, "wpn_M4_fire"),
    EnemyWeapon(10402, 3, "首领转管机枪", "wpn_boss_minigun", 18, 12.0, 200, 4.5, 0.50, 6.0, 0.04, 1.5, "wpn_AK_fire"),
    EnemyWeapon(10501, 3, "无人机机炮", "-1", 10, 6.0, 60, 3.0, 0.50, 5.0, 0.02, 1.0, "wpn_MP5_fire"),
    EnemyWeapon(10601, 3, "敌方炮台", "-1", 15, 6.0, 100, 3.0, 0.50, 5.0, 0.03, 1.0, "wpn_AK_fire"),
    # The player's mounted cannons (item_use 801-803 name them through shot_wpn).
    EnemyWeapon(10701, 3, "机枪炮台", "-1", 40, 6.0, 200, 3.0, 0.70, 3.0, 0.05, 1.5, "wpn_AK_fire"),
    EnemyWeapon(10702, 3, "重机枪炮台", "-1", 60, 6.0, 200, 3.0, 0.72, 3.0, 0.06, 1.5, "wpn_AK_fire"),
    EnemyWeapon(10703, 1, "速射炮台", "-1", 90, 4.0, 100, 3.0, 0.75, 2.5, 0.08, 1.5, "wpn_AK_fire"),
]
ENEMY_WEAPON_BY_ID = {w.id: w for w in ENEMY_WEAPONS}


def enemy_level_bonus(weapon, level):
    """Bonuses of an enemy weapon at `level`: level 10 hits 2.35 times as hard as level 1."""
    k = level - 1
    return {
        "wpn_combat_add": int(round(weapon.fire_power * 0.15 * k * 3)),
        "fire_power_add": round(weapon.fire_power * 0.15 * k, 4),
        "penetrate_add": 0.0,
        "crit_add": round(0.005 * k, 4),
        "fire_rate_add": round(weapon.fire_rate * 0.03 * k, 4),
        "magazine_size_add": 0.0,
        "reload_speed_add": 0.0,
        "accuracy_add": round(min(0.01 * k, 0.95 - weapon.accuracy), 4),
        "recoil_add": 0.0,
    }


# ---------------------------------------------------------------------------------------------
# Hero
# ---------------------------------------------------------------------------------------------

HERO_ID = 1
HERO_LEVELS = 40  # the result board stops experience at level 40
HERO_BASE = dict(hp=1000, defence=1.0, crit=0.05, speed=1.0, wpn=0.0)


def hero_max_exp(level):
    """Experience from `level` to the next; negative at the last level."""
    if level >= HERO_LEVELS:
        return -1
    k = level - 1
    return 100 + 30 * k + 4 * k * k


def hero_total_exp(level):
    """Experience gathered from level 1 up to reaching `level`."""
    return sum(hero_max_exp(l) for l in range(1, level))


def hero_level_bonus(level):
    k = level - 1
    return dict(hp=60 * k, defence=round(0.15 * k, 4), crit=round(0.002 * k, 4), speed=round(0.005 * k, 4),
                wpn=round(0.005 * k, 4), energy=k // 5)


# ---------------------------------------------------------------------------------------------
# Equipment
# ---------------------------------------------------------------------------------------------

EQUIP_LEVELS = 30
# id: (name, picture, combat, base bonuses, bonuses per level, material item)
EQUIP = {
    201: ("战术护目镜", "equip_eye", 40,
          dict(hero_HP_add=0, hero_def_add=0.5, hero_crit_add=0.02, hero_wpn_add=0.02),
          dict(hero_HP_add=10, hero_def_add=0.1, hero_crit_add=0.003)),
    202: ("防弹背心", "equip_armor", 60,
          dict(hero_HP_add=150, hero_def_add=1.0, hero_reload_speed_add=-0.05),
          dict(hero_HP_add=40, hero_def_add=0.25, hero_reload_speed_add=-0.008)),
    203: ("作战服", "equip_bdu", 50,
          dict(hero_HP_add=200, hero_def_add=0.8, hero_item_cool_add=0.02),
          dict(hero_HP_add=30, hero_def_add=0.2, hero_item_cool_add=0.005)),
    204: ("作战靴", "equip_shoes", 40,
          dict(hero_HP_add=100, hero_def_add=0.4, hero_speed_add=0.02),
          dict(hero_HP_add=15, hero_def_add=0.1, hero_speed_add=0.004)),
    205: ("战术手套", "equip_glove", 40,
          dict(hero_HP_add=50, hero_def_add=0.3, hero_item_power_add=0.05, hero_wpn_add=0.05),
          dict(hero_HP_add=10, hero_def_add=0.1, hero_item_power_add=0.01)),
}
EQUIP_BONUS_COLUMNS = ["hero_HP_add", "hero_def_add", "hero_crit_add", "hero_reload_speed_add",
                       "hero_item_cool_add", "hero_speed_add", "hero_item_power_add"]


def equip_gold(level):
    k = level - 1
    return round_to(200 + 80 * k + 6 * k * k, 10)


def equip_diamonds(level):
    return max(1, math.ceil(equip_gold(level) * 1.25 / GOLD_PER_DIAMOND))


def equip_success(level):
    if level <= 10:
        return 1.0
    return round(1.0 - 0.4 * (level - 10) / 19.0, 2)


def equip_band(level):
    return (level - 1) // 5 + 1  # 1..6 for levels 1..30


def equip_cost_id(level):
    band = equip_band(level)
    if band == 1 or level >= EQUIP_LEVELS:
        return NO_MATERIALS
    return 20000 + band


EQUIP_MATERIALS = {
    2: [(GEAR_FIBRE, 2)],
    3: [(GEAR_FIBRE, 4)],
    4: [(GEAR_FIBRE, 6), (MEDAL_BRONZE, 1)],
    5: [(GEAR_FIBRE, 6), (GEAR_PLATE, 2), (MEDAL_BRONZE, 2)],
    6: [(GEAR_PLATE, 4), (MEDAL_SILVER, 1)],
}

# ---------------------------------------------------------------------------------------------
# Battle items (item_use)
# ---------------------------------------------------------------------------------------------

# EN_ITEM_TYPE
IT_GRENADE, IT_RPG, IT_CURE, IT_PLAYER_ADD, IT_OIL, IT_RELIVE, IT_CANNON, IT_BURN, IT_AVATAR = range(1, 10)

def share(lower, upper):
    """Bounds of a share drawn per use; whole 0..1 while the tables cannot carry decimals there."""
    return (lower, upper) if DECIMAL_CELLS else (0, 1)


# The share of the hero's maximum hit points one medical kit heals.
MEDKIT_HEAL = (0.35, 0.5) if DECIMAL_CELLS else (1, 1)

BUFFS = {
    # id: (name with the D% marker the board replaces, description, lower, upper)
    601: ("生命值提升D%", "本场战斗生命上限提升") + share(0.2, 0.4),
    602: ("防御提升D%", "本场战斗防御提升") + share(0.1, 0.3),
    603: ("武器威力提升D%", "本场战斗武器伤害提升") + share(0.1, 0.3),
    604: ("暴击率提升D%", "本场战斗暴击率提升") + share(0.05, 0.15),
    605: ("经验加成D%", "本场战斗获得经验提升") + share(0.2, 0.5),
    606: ("生命值提升至9999", "本场战斗生命上限变为9999", 0.0, 0.0),
    607: ("手雷无限", "本场战斗手雷数量不限", 0.0, 0.0),
    608: ("火箭弹无限", "本场战斗火箭弹数量不限", 0.0, 0.0),
    609: ("医疗包无限", "本场战斗医疗包数量不限", 0.0, 0.0),
}

AVATAR_PACK, AVATAR_PRICE = 3, 30
CANNON_ITEMS = {801: 10701001, 802: 10702001, 803: 10703001}
OIL_BARREL, CRATE, FIRE_BOMB = 701, 702, 711

# ---------------------------------------------------------------------------------------------
# Rewards (reward table) and the online-time rewards
# ---------------------------------------------------------------------------------------------

ONLINE_REWARDS = [  # (seconds online today, reward id)
    (300, 101), (900, 102), (1800, 103), (3600, 104), (5400, 105), (7200, 106),
]

RANK_PRIZE_TOP, RANK_PRIZE_FIFTH = 10100, 10500


RANKING_BANDS = 12


def reward_rows():
    """Reward id -> list of (kind, id, amount) entries."""
    r = {
        # Online time.
        101: [(OBJ_GOLD, 0, 500)],
        102: [(OBJ_ITEM, GRENADE, 2)],
        103: [(OBJ_GOLD, 0, 1500)],
        104: [(OBJ_DIAMOND, 0, 10)],
        105: [(OBJ_ITEM, PART_SCRAP, 5), (OBJ_GOLD, 0, 1000)],
        106: [(OBJ_DIAMOND, 0, 30), (OBJ_ITEM, MEDKIT, 2)],
        # Endless score stages, three choices each (one is drawn per week).
        201: [(OBJ_GOLD, 0, 1000)],
        202: [(OBJ_ITEM, GRENADE, 3)],
        203: [(OBJ_ITEM, PART_SCRAP, 5)],
        204: [(OBJ_GOLD, 0, 3000)],
        205: [(OBJ_ITEM, ROCKET, 3)],
        206: [(OBJ_ITEM, PART_SCRAP, 10)],
        207: [(OBJ_DIAMOND, 0, 20)],
        208: [(OBJ_ITEM, MEDAL_BRONZE, 2)],
        209: [(OBJ_ITEM, PART_PRECISION, 3)],
        210: [(OBJ_GOLD, 0, 10000)],
        211: [(OBJ_ITEM, MEDKIT, 5)],
        212: [(OBJ_ITEM, PART_PRECISION, 5)],
        213: [(OBJ_DIAMOND, 0, 50)],
        214: [(OBJ_ITEM, MEDAL_BRONZE, 5)],
        215: [(OBJ_ITEM, GEAR_FIBRE, 10)],
        216: [(OBJ_DIAMOND, 0, 100)],
        217: [(OBJ_ITEM, MEDAL_SILVER, 2)],
        218: [(OBJ_ITEM, PART_ALLOY, 2)],
        # The two ranking prizes that replace a band's reward while the weapon is not owned.
        RANK_PRIZE_TOP: [(OBJ_WEAPON, 1306, 1), (OBJ_DIAMOND, 0, 100)],
        RANK_PRIZE_FIFTH: [(OBJ_WEAPON, 1106, 1), (OBJ_DIAMOND, 0, 50)],
    }
    # Weekly ranking bands 1 (best) to 12: three choices each, 10000 + band x 100 + choice.
    band_diamonds = [150, 100, 80, 60, 40, 30, 20, 15, 12, 10, 8, 5]
    band_gold = [30000, 20000, 15000, 10000, 8000, 5000, 3000, 2500, 2000, 1500, 1000, 800]
    for band in range(1, RANKING_BANDS + 1):
        d, g = band_diamonds[band - 1], band_gold[band - 1]
        base = 10000 + band * 100
        r[base + 1] = [(OBJ_DIAMOND, 0, d)]
        r[base + 2] = [(OBJ_GOLD, 0, g), (OBJ_ITEM, GRENADE, max(1, 8 - band))]
        r[base + 3] = [(OBJ_ITEM, MEDAL_BRONZE, max(1, 8 - band)), (OBJ_ITEM, PART_PRECISION, max(1, 8 - band))]
    return r


# Proposed rows for the tables that name these rewards but belong to the endless work.
PROPOSED_ENDLESS_REWARD = [(1, 1000, 201, 203), (2, 3000, 204, 206), (3, 6000, 207, 209),
                           (4, 10000, 210, 212), (5, 20000, 213, 215), (6, 40000, 216, 218)]
PROPOSED_RANKING_REWARDS = {band: (10000 + band * 100 + 1, 10000 + band * 100 + 3)
                            for band in range(1, RANKING_BANDS + 1)}
