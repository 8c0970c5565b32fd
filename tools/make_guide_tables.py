#!/usr/bin/env python3
"""Writes the tutorial: the steps of `guide` and the group skips of `guide_skip`.

Level 1 teaches aiming by drag, firing, reloading, crouching, moving cover, a grenade and the
medical kit and ends at the escaping king; back in the menu the steps lead to the weapon screen
for a first part upgrade, then the gear and the shop. Later levels bring a close-up on each new
kind of enemy (grenadier, sniper, rocket soldier, medic) with its lesson, the avatar bomb and the
first hostage level. Each hint names the desktop key beside the touch.

Only one step can wait at a time and a code that arrives for another step is lost, so level 1's
lessons start on codes that come early and again and again (the player reached a point, an enemy
under the crosshair) or follow the step before; only the king's waits for a code sent once, and
by then the earlier lessons are long done.

Codes are the ones the game sends: "GUIDE_START" 1 a chained step, 3 a reload done, 4 the player
reached a point, 6 an enemy under the crosshair, 18 the main menu, 36 the shop, 38 the weapon
screen, 39 the gear screen, 42 the crouch, 63 the king below half his hit points, 64-67 a level's
new enemy arrived (levelGuide); "GUIDE_FINISH" 1 a tap, 23 the close-up ended, 29/30/31 the
menu's weapon, gear and shop buttons, 39 a gear upgraded, 50 a weapon part upgraded.

usage: tools/make_guide_tables.py [ASSETS_DIR]
"""

import os
import sys

import economy as e

TAP = 1
CLOSE_UP_DONE = 23

# Buttons of the highlight table.
JOYSTICK, FIRE, CROUCH, RELOAD, RIGHT, GRENADE, MEDKIT, ROCKET = 5, 6, 7, 8, 10, 13, 22, 23
MENU_WEAPONS, MENU_GEAR, UPGRADE, SKILL = 25, 27, 34, 47
NONE = -1

# Close-up objects.
GRENADIER, SNIPER, MEDIC, ROCKETEER = 1, 3, 4, 5

# Group skip kinds.
SKIP_GEAR, SKIP_WEAPON, SKIP_SHOP = 1, 2, 3

SNIPER_RIFLE = 1201

# (order, level, start, finish, button, finger_ctrl, pause, text, extra cells)
STEPS = [
    # Level 1: the controls while the player looks round at the first point, the rest at the
    # first enemy in the crosshair; the fight stands still while a lesson reads. A quit mid-fight
    # resumes at the group it was in.
    (1, 1, 4, TAP, JOYSTICK, 2, 1, "在屏幕上拖动来瞄准敌人（电脑：按住鼠标左键拖动）", {}),
    (1, 1, 1, TAP, FIRE, 1, 1, "点开火按钮射击（电脑：空格键或鼠标右键）", {}),
    (1, 1, 1, TAP, RELOAD, 1, 1, "子弹打空会自动换弹，也可以点换弹按钮（R键）", {}),
    (1, 1, 1, TAP, CROUCH, 1, 1, "点蹲下按钮躲进掩体，敌人就打不到你（C键）", {}),
    (2, 1, 6, TAP, FIRE, 1, 0, "准星对准敌人了，开火！（空格键）", {}),
    (2, 1, 1, TAP, RIGHT, 1, 1, "点方向按钮跑到左右的掩体（A/D键或方向键）", {}),
    (2, 1, 1, TAP, GRENADE, 1, 1, "敌人扎堆时点手雷按钮，按住瞄准松开投出（按住G键）", {}),
    (2, 1, 1, TAP, MEDKIT, 1, 1, "血量低时点医疗包回血（H键）", {}),
    (3, 1, 63, TAP, NONE, 0, 0, "敌人首领受伤了，继续射击别让他逃走！", {}),
    # Back in the menu: the first part upgrade, then the gear and the shop; each group is
    # skipped once its action was done some other way.
    (4, -1, 18, 29, MENU_WEAPONS, 1, 0, "战斗胜利！点武器按钮去强化你的枪", {"skip": SKIP_WEAPON, "masking": 1}),
    (4, -1, 38, 50, UPGRADE, 1, 0, "点升级按钮，用金币强化选中的配件", {"masking": 1}),
    (4, -1, 1, TAP, NONE, 0, 0, "强化成功！配件越强，枪越好用（点击继续）", {"send_diamond": 20}),
    (5, -1, 18, 30, MENU_GEAR, 1, 0, "点装备按钮，给英雄的装备升级", {"skip": SKIP_GEAR, "masking": 1}),
    (5, -1, 39, 39, UPGRADE, 1, 0, "选一件装备，点升级按钮让它更结实", {"masking": 1}),
    (6, -1, 18, 31, NONE, 0, 0, "点底部的商店按钮，手雷、医疗包和金币都在那里买", {"skip": SKIP_SHOP}),
    (6, -1, 36, TAP, NONE, 0, 0, "商店里用金币或钻石买道具和礼包，打不过时来看看（点击继续）", {}),
    # Later levels: each new enemy is shown in a close-up first.
    (7, 2, 64, CLOSE_UP_DONE, NONE, 0, 0, "-1", {"camera": 1, "camera_object": GRENADIER, "dialog": -1,
                                                 "camera_word": "投弹兵：会把手雷扔到你身边", "god_state": 1}),
    (7, 2, 1, TAP, RIGHT, 1, 0, "看到地上的手雷预警就换个掩体躲开（A/D键）", {}),
    (8, 3, 65, CLOSE_UP_DONE, NONE, 0, 0, "-1", {"camera": 1, "camera_object": SNIPER, "dialog": -1,
                                                "camera_word": "狙击手：躲在远处一枪很痛", "god_state": 1}),
    (8, 3, 1, TAP, NONE, 0, 1, "送你一把狙击枪！拿着它点瞄准镜按钮开镜（Z键），远处的敌人也一枪拿下（点击继续）",
     {"wpn_ID": SNIPER_RIFLE}),
    (9, 4, 4, TAP, SKILL, 1, 1, "敌人太多时点技能按钮，呼叫轰炸清场（E键）", {}),
    (10, 5, 66, CLOSE_UP_DONE, NONE, 0, 0, "-1", {"camera": 1, "camera_object": ROCKETEER, "dialog": -1,
                                                 "camera_word": "火箭兵：火箭能炸穿掩体", "god_state": 1}),
    (10, 5, 1, TAP, ROCKET, 1, 0, "点火箭按钮，按住瞄准松开发射，先干掉火箭兵（按住F键）", {}),
    (11, 6, 67, CLOSE_UP_DONE, NONE, 0, 0, "-1", {"camera": 1, "camera_object": MEDIC, "dialog": -1,
                                                 "camera_word": "医疗兵：会给受伤的敌人回血", "god_state": 1}),
    (11, 6, 1, TAP, NONE, 0, 0, "先打医疗兵，不然敌人会越打越多血（点击继续）", {}),
    (12, 11, 4, TAP, NONE, 0, 1, "绑匪抓了人质！别打中人质，瞄准绑匪的头开火（点击继续）", {}),
]

DIALOG_BOARD = 4

# What a group skip means, for the designers: the groups above that carry a skip kind.
SKIP_DONE = {
    SKIP_GEAR: "a gear piece was upgraded (equipUpgrade)",
    SKIP_WEAPON: "a weapon part was upgraded (weaponUpgrade)",
    SKIP_SHOP: "the tutorial's sniper rifle was bought or given (shopBuy)",
}


def rows():
    out = []
    in_group = {}
    for i, (order, level, start, finish, button, finger_ctrl, pause, text, extra) in enumerate(STEPS):
        in_group[order] = in_group.get(order, 0) + 1
        row = {
            "ID": i + 1, "guide_order": order, "guide_step": in_group[order], "level": level, "level_out": -1,
            "conditions_start": start, "conditions_finish": finish, "together": -1, "skip": -1,
            "skipNext": -1, "ingore": -1, "pause": pause, "masking": 0, "start_UI": -1, "unlock_UI": 99,
            "button": button, "finger": 1 if finger_ctrl else 0, "finger_ctrl": finger_ctrl,
            "finger_X": 0, "finger_Y": 60, "dialog": DIALOG_BOARD, "dialog_X": 0, "dialog_Y": -180,
            "guide_word": text, "camera": 0, "camera_object": -1, "camera_word": -1, "god_state": -1,
            "BUFF": -1, "goods_ID": -1, "wpn_ID": -1, "send_diamond": -1, "musicId": -1,
        }
        row.update(extra)
        for cell in (text, str(row["camera_word"])):
            if "," in cell:
                raise ValueError("step %d: a comma would split the cell" % (i + 1))
        out.append(row)
    return out


def skip_rows(steps):
    out = []
    for r in steps:
        if r["skip"] != -1 and r["guide_step"] == 1:
            out.append({"ID": len(out) + 1, "guide_order": r["guide_order"], "skip": r["skip"],
                        "done_when": SKIP_DONE[r["skip"]]})
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    tables = os.path.join(assets, "tables")
    steps = rows()
    n = e.write_table("guide", steps, tables)
    k = e.write_table("guide_skip", skip_rows(steps), tables)
    print("guide: %d steps, guide_skip: %d groups" % (n, k))


if __name__ == "__main__":
    main()
