#!/usr/bin/env python3
"""Writes the campaign's tables from campaign.py: level (80 rows), level_title (16 pages), tips,
Sample and levelGuide. The description and header lines of each file stay as they are.

usage: tools/make_campaign_tables.py [TABLES_DIR]
"""

import sys

import campaign as c
import economy as e

# Level tasks (obj_n_type): the first one of every level is the win itself.
WIN, COMBO, HEADSHOTS, BARRELS, GRENADIER_HS, SNIPER_HS, HP_LEFT, TIME = 1, 2, 3, 4, 5, 6, 7, 8
GRENADES_USED, MEDIC_HS, ROCKET_HS, GUNNER_HS = 10, 13, 14, 16

# The enemy a level brings in gets its own head-shot task there.
INTRODUCED_TASK = {2: GRENADIER_HS, 3: SNIPER_HS, 4: GUNNER_HS, 5: ROCKET_HS, 6: MEDIC_HS}


def round_to(value, step):
    return int(step * round(float(value) / step))


# Extra seconds for the modes that hold the player up: a boss's long fight, and a guard level whose
# enemies wait for the guarded person to reach his place and then fire at him, not the player.
SLOW_MODES = {c.BOSS: 30, c.GUARD: 30}
# The difficult track's share of the time.
DIFFICULT_TIME = 0.8


def time_limit(level):
    """Seconds: longer in later chapters and in the slow modes, shorter on the difficult track."""
    chapter, pos = c.chapter_of(level), c.position_of(level)
    if c.general_number(level) == 1:
        seconds = 300  # the tutorial stops and explains
    else:
        seconds = 150 + 15 * (chapter - 1) + 5 * (pos - 1) + SLOW_MODES.get(c.mode_of(level), 0)
    if not c.is_general(level):
        seconds *= DIFFICULT_TIME
    return round_to(seconds, 5)


def reward_coin(level):
    """100 at level 1 growing evenly to 1500 at level 40; half as much again when difficult."""
    n = c.general_number(level)
    coin = 100.0 * (15.0 ** ((n - 1) / 39.0))
    if not c.is_general(level):
        coin *= 1.5
    return round_to(coin, 10)


def reward_exp(level):
    """Grows evenly so that winning levels 1 to 40 once brings the hero to level 20."""
    first = 120.0
    target = e.hero_total_exp(20) + 200  # rounding must not leave the hero just short
    step = (target - c.GENERAL_LEVELS * first) / (c.GENERAL_LEVELS * (c.GENERAL_LEVELS - 1) / 2.0)
    exp = first + step * (c.general_number(level) - 1)
    if not c.is_general(level):
        exp *= 1.5
    return round_to(exp, 5)


def tasks(level):
    """The two tasks after the win, as (type, parameter) pairs."""
    n, chapter, pos = c.general_number(level), c.chapter_of(level), c.position_of(level)
    hard = 0 if c.is_general(level) else 1
    headshots = 2 + chapter // 2 + 2 * hard
    hp = min(45 + 5 * chapter + 10 * hard, 80)
    fast = round_to(time_limit(level) * 0.6, 5)
    combo = 3 + chapter // 2 + hard
    if n == 1:
        return [(HEADSHOTS, 1), (HP_LEFT, 50)]
    if n in INTRODUCED_TASK:
        second = (INTRODUCED_TASK[n], 1 + hard)
        return [second, (HP_LEFT, hp) if pos % 2 else (TIME, fast)]
    by_position = {
        1: [(HEADSHOTS, headshots), (HP_LEFT, hp)],
        2: [(TIME, fast), (COMBO, combo)],
        3: [(BARRELS, 1 + hard), (HEADSHOTS, headshots)],
        4: [(GRENADES_USED, 2), (HP_LEFT, hp)],
        5: [(HEADSHOTS, headshots + 1), (HP_LEFT, hp)],
    }
    return by_position[pos]


def next_level(level):
    return level + 1 if level < c.LEVELS else -1


def conditions(level):
    """What the information board lists while unmet: the level before, and at a chapter's start
    a star total (general track) or a hero level a player going in order has (difficult track)."""
    out = []
    if level > 1:
        out.append((1, level - 1))
    chapter = c.chapter_of(level)
    if c.position_of(level) == 1 and chapter > 1:
        if c.is_general(level):
            out.append((3, 5 * (chapter - 1)))
        else:
            out.append((2, max(hero_level_before(level) - 2, 1)))
    return out


def hero_level_before(level):
    """The hero level of a player who has won every level before this one once."""
    return c.hero_level_after(sum(reward_exp(l) for l in range(1, level)))


def cover_tags(level):
    if c.chapter_of(level) in c.MELEE_CHAPTERS:
        # Zombies stand close beside the cover the player holds; beside an outer cover they would
        # be beyond his turn. The middle three keep them in front.
        return [2, 3, 4]
    count = c.cover_count(level)
    if count == 3:
        return [2, 3, 4]
    if count == 4:
        return [1, 2, 3, 4] if c.position_of(level) % 2 else [2, 3, 4, 5]
    return [1, 2, 3, 4, 5]


def battle_center(level):
    """From chapter 3 on the player faces straight ahead: hostages, bombers and zombies come up
    at the sides, and a cover facing a near centre cannot turn far enough the other way. The
    boss fights keep the centre they were made for."""
    if c.chapter_of(level) >= 3 and c.mode_of(level) != c.BOSS:
        return c.FAR_CENTER
    return c.NEAR_CENTERS[(c.position_of(level) - 1) % len(c.NEAR_CENTERS)]


def level_name(level):
    chapter, pos = c.chapter_of(level), c.position_of(level)
    track = "" if c.is_general(level) else "困难 "
    return "%s%s %d-%d" % (track, c.CHAPTER_TITLES[chapter], chapter, pos)


def level_rows():
    rows = []
    for level in range(1, c.LEVELS + 1):
        chapter = c.chapter_of(level)
        hard = not c.is_general(level)
        factor = c.difficult_factor(chapter) if hard else 1.0
        mode = c.mode_of(level)
        if hard:
            energy = 8
        elif level == 1:
            energy = -1
        else:
            energy = 6 if mode == c.BOSS else 5
        row = {
            "ID": level, "name": level_name(level), "playscene": c.map_of(level), "level_mode": mode,
            "energy": energy, "time": time_limit(level), "image": chapter,
            "reward_coin": reward_coin(level), "reward_exp": reward_exp(level),
            "obj_1_type": WIN, "obj_1_param": 0,
        }
        for k, (kind, param) in enumerate(tasks(level), start=2):
            row["obj_%d_type" % k] = kind
            row["obj_%d_param" % k] = param
        nxt = next_level(level)
        row.update({"unlock_1_type": 1 if nxt > 0 else -1, "unlock_1_param": nxt,
                    "unlock_2_type": -1, "unlock_2_param": -1, "unlock_3_type": -1, "unlock_3_param": -1})
        conds = conditions(level)
        for k in (2, 3, 4):
            kind, param = conds[k - 2] if k - 2 < len(conds) else (-1, -1)
            row["condition_%d_type" % k] = kind
            row["condition_%d_param" % k] = param
        cannon = c.CANNON_LEVELS.get(c.general_number(level))
        row.update({
            "player_blindageHP": 1200 + 100 * (chapter - 1),
            "BattleGroundCenter": battle_center(level),
            "cannon_ID": cannon if cannon else -1,
            "cannon_points": "|".join(str(p) for p in c.CANNON_POINTS) if cannon else -1,
            "enemy_blindageHP": round_to((400 + 50 * (chapter - 1)) * factor, 10),
            "items_multiply": round((1.0 + 0.05 * (chapter - 1)) * factor, 2),
            "player_move_point": "|".join(str(t) for t in cover_tags(level)),
        })
        rows.append(row)
    return rows


def level_title_rows():
    rows = []
    for page in range(1, 17):
        chapter = (page - 1) % 8 + 1
        general = page <= 8
        title = c.CHAPTER_TITLES[chapter] if general else "困难 " + c.CHAPTER_TITLES[chapter]
        if page == 1:
            unlock = "完成教学关卡d%开启本章"
        elif page == 9:
            unlock = "通关普通模式全部关卡d%开启困难模式"
        else:
            unlock = "通关上一章节d%开启本章"
        rows.append({"ID": page, "level_name": title, "level_unlock": unlock,
                     "reward_number1": 20 + 5 * (chapter - 1) if general else 40 + 10 * (chapter - 1)})
    return rows


TIPS = [
    "点击左右方向按钮可以在掩体之间移动",
    "蹲在掩体后面可以躲避大部分子弹",
    "爆头伤害更高，瞄准敌人的头部",
    "射击油桶可以炸伤附近的敌人",
    "手雷适合对付躲在掩体后的敌人",
    "火箭弹可以一次消灭一群敌人",
    "血量不足时记得使用医疗包",
    "狙击枪开镜后瞄准更稳定",
    "医疗兵会治疗其他敌人，优先消灭他们",
    "自爆敌人靠近前一定要击倒他",
    "保护人质模式中不要误伤人质",
    "暗杀模式中用狙击镜找出真正的目标",
    "升级武器配件可以大幅提升战斗力",
    "装备可以提升生命值和防御力",
    "困难关卡的敌人更强，奖励也更多",
    "每天登录可以领取签到奖励",
    "体力会随时间自动恢复",
    "连续击杀敌人可以获得连击",
    "绑匪的倒计时结束前击毙他，人质就会逃走",
    "炸弹客安放炸弹后，要在倒计时结束前击毙他",
    "护卫模式中敌人会攻击要员，先打离他最近的敌人",
    "丧尸王召唤毒风暴时蹲在掩体后躲避",
    "治疗无人机会给敌人回血，优先击落",
    "敌方炮台血厚火力猛，用火箭弹对付它",
]


def tips_rows():
    return [{"ID": i, "tips_word": t} for i, t in enumerate(TIPS, start=1)]


def sample_rows():
    return [{"ID": 1, "Sample": "Simple"}, {"ID": 2, "Sample": "Difficult"}, {"ID": 3, "Sample": "Simple1-1"}]


# Scripted enemies of the tutorial levels, keyed level "_" wave-table row key: the wave tables give
# these rows the keys named here. The close-up names are the objects the tutorial looks at; the
# trigger codes from 61 up are the per-level codes the tutorial's steps start on.
LEVEL_GUIDE = [
    # level, row key, enemyname, arrived, killed, blood1 (percent), blood1_guide
    (1, "1", "-1", "61", "62", -1, -1),
    (1, "king", "-1", "-1", "-1", 50, 63),
    (2, "grenadier", "grenderGuid", "64", "-1", -1, -1),
    (3, "sniper", "sniperGuid", "65", "-1", -1, -1),
    (5, "rocket", "rockerGuid", "66", "-1", -1, -1),
    (6, "medic", "curerGuid", "67", "-1", -1, -1),
]


def level_guide_rows():
    rows = []
    for level, key, name, arrived, killed, blood1, blood1_guide in LEVEL_GUIDE:
        rows.append({"ID": "%d_%s" % (level, key), "enemyname": name, "arrived": arrived, "killed": killed,
                     "fire": "-1", "blood1": blood1, "guideKilled": -1, "blood1_guide": blood1_guide})
    return rows


WRITERS = [("level", level_rows), ("level_title", level_title_rows), ("tips", tips_rows),
           ("Sample", sample_rows), ("levelGuide", level_guide_rows)]


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else e.TABLES_DIR
    for name, make in WRITERS:
        print("%s: %d rows" % (name, e.write_table(name, make(), tables_dir)))


if __name__ == "__main__":
    main(sys.argv)
