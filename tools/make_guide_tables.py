#!/usr/bin/env python3
"""Writes the tutorial: the steps of `guide` (level 1's fight, then the menu's way to the first
part upgrade). Each hint names the desktop key beside the touch. guide_skip keeps its header
only: nothing reads it yet.

Codes are the ones the game sends: "GUIDE_START" 4 the player reached his first point, 6 an enemy
under the crosshair, 3 a reload done, 42 the crouch, 61/62 the first scripted enemy arrived /
died, 15 more than ten kills, 63 the king below half his hit points, 18 the main menu, 38 the
weapon screen; "GUIDE_FINISH" 1 a tap, 29 the menu's weapon button, 50 a part upgrade, 56 back
from a won level.

usage: tools/make_guide_tables.py [ASSETS_DIR]
"""

import os
import sys

import economy as e

TAP = 1

# Buttons of the highlight table.
JOYSTICK, FIRE, CROUCH, RELOAD, RIGHT, GRENADE, MEDKIT = 5, 6, 7, 8, 10, 13, 22
MENU_WEAPONS, PART_UPGRADE = 25, 34

# (order, level, start, finish, button, finger_ctrl, pause, text, extra cells)
STEPS = [
    # Level 1: one group per lesson, so a quit mid-fight resumes at the lesson it was in.
    (1, 1, 4, TAP, JOYSTICK, 2, 1, "拖动屏幕或按住鼠标左键拖动来瞄准敌人（点击继续）", {}),
    (1, 1, 1, TAP, FIRE, 1, 0, "点开火按钮或按住空格键/鼠标右键开火", {}),
    (2, 1, 6, TAP, FIRE, 1, 0, "准星对准敌人了，开火！（空格键）", {}),
    (3, 1, 3, TAP, RELOAD, 1, 0, "弹匣打空会自动换弹，也可点换弹按钮或按R键", {}),
    (4, 1, 42, TAP, CROUCH, 1, 0, "点蹲下按钮或按C键躲进掩体，敌人就打不到你", {}),
    (5, 1, 61, TAP, RIGHT, 1, 0, "点方向按钮或按A/D键跑到左右的掩体", {}),
    (6, 1, 62, TAP, GRENADE, 1, 0, "敌人扎堆时点手雷按钮或按住G键瞄准，松开投出", {}),
    (7, 1, 15, TAP, MEDKIT, 1, 0, "血量低时点医疗包或按H键回血", {}),
    (8, 1, 63, TAP, -1, 0, 0, "敌人首领受伤了，继续射击别让他逃走！", {}),
    # Back in the menu: to the weapon screen for the first part upgrade; skipped once a weapon
    # was upgraded some other way.
    (9, -1, 18, 29, MENU_WEAPONS, 1, 0, "战斗胜利！点武器按钮去强化你的枪", {"skip": 2, "masking": 1}),
    (9, -1, 38, 50, PART_UPGRADE, 1, 0, "选一个配件，点金币升级强化它", {"masking": 1}),
    (9, -1, 1, TAP, -1, 0, 0, "强化成功！配件越强，枪越好用（点击继续）", {"send_diamond": 20}),
]

DIALOG_BOARD = 4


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
        if "," in text:
            raise ValueError("step %d: a comma would split the cell" % (i + 1))
        out.append(row)
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    tables = os.path.join(assets, "tables")
    n = e.write_table("guide", rows(), tables)
    print("guide: %d steps" % n)


if __name__ == "__main__":
    main()
