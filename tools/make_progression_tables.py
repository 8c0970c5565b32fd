#!/usr/bin/env python3
"""Writes the progression content: missions, the sign-in calendars and cumulative track, the
activities' tasks and reward counts, and the activity template the offline activity service
delivers (assets/settings/activities.json).

Tables: mission, sign_in_28, sign_in_29, sign_in_30, sign_in_31, sign_in_total, active,
active_mission. The description and header lines of each file stay as they are.

usage: tools/make_progression_tables.py [ASSETS_DIR]
"""

import json
import os
import sys

import economy as e

GOLD, DIAMOND, ITEM, ENERGY = e.OBJ_GOLD, e.OBJ_DIAMOND, e.OBJ_ITEM, e.OBJ_ENERGY
GRENADE, ROCKET, MEDKIT = 401, 402, 403

DAILY, MAIN = 1, 2
COUNTING, YES_NO = 2, 1

# ------------------------------------------------------------------ missions

# Daily missions: (condition, target, description, reward entries, pinned).
DAILY_MISSIONS = [
    (101, 1, "VIP每日奖励", [(DIAMOND, 0, 30)], True),
    (102, 1, "完成1场战斗", [(GOLD, 0, 300)], False),
    (105, 30, "击杀30名敌人", [(GOLD, 0, 500)], False),
    (104, 10, "爆头10次", [(DIAMOND, 0, 10)], False),
    (103, 1, "战前购买1次增益", [(GOLD, 0, 200)], False),
    (108, 3, "使用3次手雷或医疗包", [(ITEM, GRENADE, 2)], False),
    (106, 3, "强化武器配件3次", [(GOLD, 0, 400)], False),
    (107, 2, "升级装备2次", [(GOLD, 0, 400)], False),
    (109, 1, "午间领取体力(12:00-14:00)", [(ENERGY, 0, 20)], False),
    (110, 1, "傍晚领取体力(18:00-20:00)", [(ENERGY, 0, 20)], False),
    (111, 1, "夜间领取体力(21:00-23:00)", [(ENERGY, 0, 20)], False),
]

# Main-line chains, in chain order: (condition, description pattern, targets, reward per step).
MAIN_CHAINS = [
    (5, "赢得{0}场战斗", [1, 5, 20, 50, 100], lambda k: [(GOLD, 0, 500 * k)]),
    (1, "拥有{0}把武器", [2, 4, 6, 9, 12, 18], lambda k: [(DIAMOND, 0, 10 * k)]),
    (2, "强化武器配件{0}次", [5, 20, 50, 100], lambda k: [(GOLD, 0, 800 * k)]),
    (3, "升级装备{0}次", [5, 20, 50], lambda k: [(GOLD, 0, 800 * k)]),
    (4, "角色达到{0}级", [5, 10, 20, 30], lambda k: [(DIAMOND, 0, 20 * k)]),
    (6, "累计爆头{0}次", [10, 50, 200, 500], lambda k: [(GOLD, 0, 600 * k), (ITEM, GRENADE, k)]),
    (7, "普通难度通过第{0}章", [1, 2, 4, 7], lambda k: [(DIAMOND, 0, 30 * k)]),
    (8, "困难难度通过第{0}章", [1, 3, 7], lambda k: [(DIAMOND, 0, 50 * k), (ITEM, MEDKIT, 2)]),
]


def reward_cells(entries, prefix_type, prefix_id, prefix_num, count=3):
    cells = {}
    for n in range(1, count + 1):
        if n <= len(entries):
            t, i, num = entries[n - 1]
            cells.update({prefix_type + str(n): t, prefix_id + str(n): i, prefix_num + str(n): num})
    return cells


def mission_rows():
    rows = []

    def add(kind, chain, cond, cond_type, target, name, describe, rewards):
        mid = len(rows) + 1
        row = {"mission_ID": mid, "mission_name": name, "mission_describe": describe, "mission_type": kind,
               "mission_main_type": chain, "mission_complete": cond, "mission_complete_type": cond_type,
               "mission_complete_number": target}
        row.update(reward_cells(rewards, "mission_reward_type", "mission_reward_ID", "mission_reward_number"))
        rows.append(row)

    for cond, target, text, rewards, pinned in DAILY_MISSIONS:
        yes_no = cond == 101 or cond >= 109
        add(DAILY, 1 if pinned else 0, cond, YES_NO if yes_no else COUNTING, target, "每日任务", text, rewards)
    for chain, (cond, pattern, targets, reward) in enumerate(MAIN_CHAINS, start=1):
        for k, target in enumerate(targets, start=1):
            add(MAIN, chain, cond, COUNTING, target, "主线任务", pattern.format(target), reward(k))
    return rows


# ------------------------------------------------------------------ sign-in

def month_entry(n):
    """Row n of a month: a weekly rhythm, the seventh day the big one; VIP doubles marked rows."""
    day = (n - 1) % 7 + 1
    if day == 7:
        return DIAMOND, 0, 20 + 5 * ((n - 1) // 7), 1
    return [
        (GOLD, 0, 300, 1),
        (ENERGY, 0, 10, 0),
        (ITEM, GRENADE, 2, 0),
        (GOLD, 0, 500, 1),
        (ITEM, MEDKIT, 1, 0),
        (DIAMOND, 0, 5, 1),
    ][day - 1]


def sign_in_rows(days):
    rows = []
    for n in range(1, days + 1):
        t, i, num, vip = month_entry(n)
        row = {"ID": n, "items_type": t, "items_ID": i, "items_nub": num}
        if vip:
            row["VIP_level"] = 1
        rows.append(row)
    return rows


NAMES = {GOLD: "金币", DIAMOND: "钻石", ENERGY: "体力", (ITEM, GRENADE): "手雷", (ITEM, ROCKET): "火箭弹",
         (ITEM, MEDKIT): "医疗包"}


def entry_name(t, i):
    return NAMES[(t, i)] if t == ITEM else NAMES[t]


def total_day(aid):
    return aid if aid <= 5 else 5 + (aid - 5) * 3


def total_entries(aid):
    entries = [(GOLD, 0, 500 + 100 * aid)]
    if aid % 5 == 0:
        entries.append((DIAMOND, 0, 10 * (aid // 5)))
    if aid % 3 == 0:
        entries.append((ITEM, ROCKET if aid % 2 else GRENADE, 1 + aid // 10))
    elif aid % 4 == 0:
        entries.append((ENERGY, 0, 20))
    return entries[:3]


def sign_in_total_rows():
    rows = []
    for aid in range(1, 41):
        entries = total_entries(aid)
        row = {"ID": aid, "day": total_day(aid), "items_nub": len(entries)}
        for n, (t, i, num) in enumerate(entries, start=1):
            row.update({"items_type%d" % n: t, "items_ID%d" % n: i, "items_nub%d" % n: num,
                        "items_name%d" % n: entry_name(t, i)})
        rows.append(row)
    return rows


# ------------------------------------------------------------------ activities

# EN_CDTYPE
UP_PART, JOIN_ENDLESS, UP_EQUIP, HEAD, CHAPTER, CURE, KILL, LEVEL, GRENADES, COST_DIAMOND = range(1, 11)
BUY_1304, BUY_1205, ACT_CHAPTER, ACT_STRENGTH = 11, 12, 13, 14
REPLACE, ADD = 1, 2

def weapon_name(wid):
    return next(w.name for w in e.PLAYER_WEAPONS if w.id == wid)


# Tasks by mode: (chapter or day, description, read type, kind, target).
MODE_TASKS = {
    1: [t for c in range(1, 6) for t in (
        (c, "赢得%d场战役" % c, ADD, ACT_CHAPTER, c),
        (c, "击杀%d名敌人" % (20 * c), ADD, KILL, 20 * c))],
    2: [(1, "获得" + weapon_name(1304), REPLACE, BUY_1304, 1)],
    3: [(1, "获得" + weapon_name(1205), REPLACE, BUY_1205, 1)],
    4: [(1, "强化武器配件10次", ADD, UP_PART, 10), (1, "升级装备10级", ADD, UP_EQUIP, 10),
        (1, "消耗100钻石", ADD, COST_DIAMOND, 100), (1, "参加3次无尽模式", ADD, JOIN_ENDLESS, 3)],
    5: [],
    6: [(1, "击杀100名敌人", ADD, KILL, 100), (1, "爆头击杀30次", ADD, HEAD, 30),
        (1, "投掷10枚手雷", ADD, GRENADES, 10), (1, "使用5个医疗包", ADD, CURE, 5)],
    7: [(1, "消耗5点体力", ADD, ACT_STRENGTH, 5), (1, "赢得5场战役", ADD, ACT_CHAPTER, 5),
        (1, "角色达到10级", REPLACE, LEVEL, 10), (1, "通过普通第25关", REPLACE, CHAPTER, 1)],
}

# The events the offline service delivers, windows in days from today.
ACTIVITIES = [
    dict(id=101, mode=1, name="七日征程", title="章节挑战", pic="act_chapter", start=-1, days=14, drop=1.0, exp=1.0,
         desc="每章两个任务，完成后领取章节奖励&新章节次日零点开启", tips="每日零点开启新章节"),
    dict(id=102, mode=2, name="机枪特惠", title="新枪上架", pic="act_weapon_1304", start=-2, days=30, drop=1.0,
         exp=1.0, desc="获得机枪" + weapon_name(1304) + "即可领取奖励", tips="前往商店获得武器"),
    dict(id=103, mode=3, name="狙击步枪特惠", title="精准射手", pic="act_weapon_1205", start=-2, days=30, drop=1.0,
         exp=1.0, desc="获得狙击步枪" + weapon_name(1205) + "即可领取奖励", tips="前往商店获得武器"),
    dict(id=104, mode=4, name="强化周", title="成长任务", pic="act_growth", start=-3, days=10, drop=1.0, exp=1.5,
         desc="活动期间战斗经验提升50%&完成任务领取奖励", tips="经验 x1.5"),
    dict(id=105, mode=5, name="版本公告", title="欢迎指挥官", pic="act_notice", start=-7, days=60, drop=1.0, exp=1.0,
         desc="坚守防线，守住每一个掩体&活动每日更新，敬请关注", tips=""),
    dict(id=106, mode=6, name="战斗狂欢", title="击杀挑战", pic="act_battle", start=-1, days=7, drop=1.5, exp=1.0,
         desc="活动期间战斗掉落提升50%&完成任务领取奖励", tips="掉落 x1.5"),
    dict(id=107, mode=7, name="指挥官之路", title="成长之路", pic="act_road", start=0, days=21, drop=1.0, exp=1.0,
         desc="消耗体力、赢得战役、提升等级", tips=""),
]
NOTICES = [dict(id=201, mode=5, name="维护公告", title="公告", pic="notice", start=-1, days=30, drop=1.0, exp=1.0,
                desc="离线模式下活动由本地提供", tips="")]


def task_rewards(mode, k):
    """Reward k of a mode's activity: one per task (mode 1: one per chapter)."""
    if mode == 1:
        return [(DIAMOND, 0, 10 * k), (GOLD, 0, 500 * k)]
    if mode in (2, 3):
        return [(DIAMOND, 0, 100), (ITEM, GRENADE, 5)]
    return [(GOLD, 0, 400 + 200 * k)] + ([(DIAMOND, 0, 10)] if k % 2 == 0 else [])


def reward_count(mode):
    return 5 if mode == 1 else len(MODE_TASKS[mode])


def active_rows():
    return [{"ID": a["id"], "reward_nub": reward_count(a["mode"])} for a in ACTIVITIES + NOTICES]


def active_mission_rows():
    rows = []
    for mode in sorted(MODE_TASKS):
        for index, (chapter, text, read, kind, target) in enumerate(MODE_TASKS[mode], start=1):
            rows.append({"id": len(rows) + 1, "active_mode": mode, "active_days": chapter,
                         "active_mission_type": index, "active_mission_describe": text,
                         "mission_complete_type": read, "active_mission_complete": kind,
                         "active_mission_complete_number": target})
    return rows


def template_element(a, classify):
    n = reward_count(a["mode"])
    el = {"active_ID": a["id"], "Status": 1, "Classify": classify, "Priority": a["id"] % 100, "Name": a["name"],
          "Mark": 1 if a["drop"] > 1 or a["exp"] > 1 else 0, "Mode": a["mode"], "Title": a["title"],
          "Description": a["desc"], "PictureID": a["pic"], "Tips": a["tips"], "StartDays": a["start"],
          "Days": a["days"], "DropRate": a["drop"], "ExpRate": a["exp"], "reward_nub": n}
    for k in range(1, n + 1):
        el["Reward%d" % k] = json.dumps([{"type": t, "ID": i, "nub": num} for t, i, num in task_rewards(a["mode"], k)])
    return el


def activity_template():
    return [template_element(a, 2) for a in ACTIVITIES] + [template_element(a, 3) for a in NOTICES]


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    tables = os.path.join(assets, "tables")
    written = {"mission": mission_rows(), "sign_in_total": sign_in_total_rows(), "active": active_rows(),
               "active_mission": active_mission_rows()}
    for days in (28, 29, 30, 31):
        written["sign_in_%d" % days] = sign_in_rows(days)
    for name, rows in written.items():
        print("%s: %d rows" % (name, e.write_table(name, rows, tables)))
    path = os.path.join(assets, "settings", "activities.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(activity_template(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("settings/activities.json: %d events" % len(activity_template()))


if __name__ == "__main__":
    main(sys.argv)
