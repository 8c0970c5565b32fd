#!/usr/bin/env python3
"""Writes the screens: the UI prefabs under assets/resources/ and the scenes around them
(Splash, TitleScene, loading, MenuScene).

The screens' behaviour is game code that finds these objects by name; the names below are that
contract. Prefabs and the objects the code looks up:
  mainUI/TitleUI        TitleCanvas: titleEffect, startPicture (the fading picture), startButton
  mainUI/LoadingUI      LoadingCanvas: bar/Image_full (fill = progress), bar/Image_point (moves 760
                        right over the load), TextTip
  mainUI/MainUI         MainCanvas: SceneButton (campaign), InfiniteButton (endless),
                        Imagefuc1..Imagefuc5 (weapons with its badge, gear, shop, missions, sign-in), Icon1..Icon3
                        (activities, gift packs, ranking)
  mainUI/TopBar         TopBar: topBar/{playerInfo/{head, playerLevel, playerName, expBar/fill, expText},
                        gold/{Text, addGold}, diamond/{Text, addDiamond}, energy/{Text, energyTime,
                        addEnergy}, settingButton}
  Screens and boards carry a ScreenInfo (see screen_info) the screen framework opens them by.
  mainUI/LevelScreen    LevelScreen: simple, difficult (tabs), chapterImage, chapterTitle,
                        leftButton, rightButton, pages/page_1..page_8 holding level_1..level_40
                        (each with Text, lock, stars/star_1..star_3), chapterLock/{title, unlock},
                        BackBtn, levelInfoBoard (a copy of mainUI/LevelInfoBoard)
  mainUI/LevelInfoBoard levelInfoBoard: board/{title, goal_1..goal_3, coin, exp,
                        levelLockPanel/condition_1..condition_3, allItem/itemChooseBoard_1..4
                        (icon, name, count, buy/price, greyShader), battleStart/energy, closeButton}
  mainUI/StarAward      StarAward: Box (Box/ef_baoxiang_texiao), StarCount
  mainUI/StarAwardPg    StarAwardPg: Diamond/count, BtnStatus/{NotAchieveBtn, BeReceive,
                        AlReadyReceive}, closeButton
  mainUI/SettingBoard   SettingBoard: board/{musicToggle, effectToggle, aimAssistToggle,
                        fullScreenToggle (each with on, off), musicVolume, effectVolume,
                        sensitivitySlider (each with value), replayGuide, languageButton, keysButton,
                        closeButton}
  mainUI/KeyBoard       KeyBoard: board/{name_CONTROL, key_CONTROL (each control of the key table),
                        keyHint, resetKeys, closeButton}
  mainUI/WeaponScreen   WeaponScreen: tab_1..tab_3 (badge), weaponList/weapon_1..6 (name, state, badge,
                        selectImage), weaponInfo/{weaponName, typeName, combat, stat_1..5 (label,
                        value, next), ownState, buyButton, equipButton}, partPanel/{partButtons/
                        part_1..7 (badge), partName, partStat, partPower, chance, materials,
                        goldCost, upgradeButton, diamondUpgrade/numText, onceButton, allButton,
                        maxMarker, lockedHint}, message, BackBtn
  mainUI/EquipScreen    EquipScreen: equipBg/{equip_1..5 (name, level), canLevelUp_0..4, pieceName,
                        levelText, stat_1..4, chance, goldCost, materials, buttonGrid/
                        {upgradeButton, diamondUpgrade/numText}, maxMarker, onceButton,
                        allButton}, message, BackBtn
  mainUI/ShopScreen     ShopScreen: goldTab, diamondTab, itemsTab, packsTab, vipLine, luckBag,
                        goods/good_1..8 (name, desc, price, buyGood_1..8), prevPage, pageText,
                        nextPage, message, BackBtn
  common/BuyEnergyBoard BuyEnergyBoard: board/{title, icon, amount, tip, buyButton, closeButton}
  mainUI/PlayerBoard    PlayerBoard: board/{name, level, exp, vip, kills, heads, settingsButton, closeButton}
  common/MessageBoard   MessageBoard: board/{title, text, okButton}
  common/NextLevelBoard NextLevelBoard: levelInfoBoard (a copy of mainUI/LevelInfoBoard)
  common/OfferBoard     OfferBoard: board/{title, text, price, buyButton, closeButton}
  common/BuyItemTips    BuyItemTips: board/{title, icon, text, price, buyButton, closeButton}
  battleui/sceneUI      sceneUI: Canvas/joyStickControl/{joystickImage, fireButton, crouchButton,
                        addBulletButton (bulletNum, addbullet_text, addBulletEffect, addbullet_progress),
                        leftDirection, rightDirection, item_1 (rocket), item_2
                        (grenade), item_3 (medical kit) each with Image, item_progress, Text,
                        wp_change_button_1, zoomButton, aimSwitch, BigSkill/BombNumText,
                        ReloadSpecialBullet/bulletClipNum, pauseButton, FpsText},
                        Canvas/Crosshair/{SniperCrosshair,
                        FireCrosshair/CrosshairImage,
                        CrouchCrosshair/crossHairImage, CrouchCrosshair/grenadesProgress},
                        Canvas/hpBar/fill, Canvas/timeText, Canvas/combo/{comboText,
                        commboProgress/ef_kill_guangxiao}, Canvas/killBanner/{bg, Head_1,
                        Dead_1..7}, Canvas/enemyTipsLeft, Canvas/enemyTipsRight, Canvas/luckBag,
                        Canvas/eventMask, Canvas/pausePanel/{title, mission_1..3 (state, text),
                        resumeGame, restartButton, returnButton}, Canvas/warning/{grenadeWarning,
                        rocketWarning}, Canvas/scanEnemy/{Scaning/progressBar, NotTarget, Target,
                        EscapeWarning, TargetKillNum/TextKillNum}, Canvas/ZombieAttack/{leftImage,
                        rightImage, leftImageBig, rightImageBig}
  battleui/ZombieAttack the same overlay on its own
  actor/common/resultFail  resultFail: resultFailImage/{exit, retryButton, gotoEquipButton,
                        gotoWeaponButton, gotoShopButton}
  common/ReBornPresent  ReBornPresent: PanelBg/ImageBg/{ButtonFirstReborn, ButtonReborn,
                        ButtonClose, curebag/TextIntro, rebornClock/clockTime}
  actor/common/resultSucess  resultSucess: resultSucessImage/{Amin, awardNode_1..3/award_k/
                        uief_xingxing_award, award_text_1..3, prgressUnderboard/currentProgress,
                        lvBG/lvNumber, expImg/{expCount, expPercent/vipValue}, passImg/{goldImg,
                        diamondImg} (each with its value and percent/vipValue), sucess_ScrollP/
                        sucess_ScrollZ (the loot cells), exitButtonFirst, rewNext, nextLevel}
  common/SucDropItem    a loot cell: iconbg, icon, num, name
  battleui/endlessui/scorePop  an endless kill's points
  battleui/endlessui/ScoreDes, nextLevelBegin, waveDes  the endless battle's score (Score), wave
                        banner (nextLevelBg, nextLevelT) and wave number (waveT)
  mainUI/RankScreen     RankScreen: root/{highestScore/scoreText, name/{nameText, randomButton},
                        powerStageButton, BackBtn, notice/{grid, firstBattleButton, battleButton,
                        continueButton}, powerStage/board/{closeButton, scrollrect/grid},
                        popAward/board/{Title, AwardPanel, Weapon/{Icon, Name}, closeButton, getButton},
                        getPowerAward/board/{AwardPanel, closeButton}}
  mainUI/RankItem       a list row: PlayerBg, rankIcon, rankText, nameText, scoreText, queryButton,
                        completeButton, gettedText, noImage
  mainUI/PowerStageItem a stage row: pointText, AwardPanel, getAwardButton, uncompleteText, completeText
  common/AwardItem      a reward cell: icon, num
  actor/common/resultSucess also holds resultSucessImage2 (the endless board): Amin, endCounts/{allCount,
                        headCount, comboMax}, passImg/{goldImg/coin_value, diamondImg/diamond_value},
                        sucess_ScrollP/sucess_ScrollZ, ok, repeat
  actor/common/AudioMgr the sound manager

usage: tools/make_screens.py [ASSETS_DIR]
"""

import sys

import campaign as c
from scene_json import (button, camera, canvas, image, label, obj, panel, prefab_copy, rect, text, write_prefab,
                        write_scene)

BG = "#17202B"
PANEL = "#243447"
PANEL_DARK = "#1B2836"
BUTTON = "#3A6EA5"
ACCENT = "#E0A030"
# The kill banner's words by the chain of kills, and the plate under a body kill's words.
KILL_WORDS = ["击杀", "双杀", "三杀", "四杀", "五杀", "六杀", "七杀"]
KILL_PLATE = "#5A3A10"
GREEN = "#3E9E5A"
RED = "#B33A3A"
GREY = "#6B7480"
DIM = "#000000"

TOP_LEFT = dict(anchor=(0, 0), pivot=(0, 0))
TOP_RIGHT = dict(anchor=(1, 0), pivot=(1, 0))
BOTTOM_LEFT = dict(anchor=(0, 1), pivot=(0, 1))
BOTTOM_RIGHT = dict(anchor=(1, 1), pivot=(1, 1))


def tl(x, y, w, h):
    """A rectangle placed by its top-left corner from the parent's top-left corner."""
    return rect(x, y, w, h, **TOP_LEFT)


def mid(dx, dy, w, h):
    """A rectangle placed by its centre from the parent's centre."""
    return rect(dx, dy, w, h)


def full(name, color=DIM, alpha=None, raycast=None, children=None, active=True, sprite=None):
    return panel(name, rect(stretch=True), color, sprite=sprite, alpha=alpha, raycast=raycast, children=children,
                 active=active)


def modal(root_name, board_w, board_h, title, children, order, behaviour=None, back=("board/closeButton",)):
    """A pop-up board on its own canvas: a dimmed screen that takes every touch, and the board."""
    board = panel("board", mid(0, 0, board_w, board_h), PANEL, sprite="common/board",
                  children=[label("title", tl(80, 16, board_w - 160, 50), title, 34, ACCENT)] + children)
    components = [canvas(order), screen_info("board", back=list(back))] + ([{"type": behaviour}] if behaviour else [])
    return obj(root_name, components, children=[full("dim", DIM, alpha=0.6), board])


def close_button(x):
    return button("closeButton", tl(x, 14, 52, 52), "X", RED, size=28)


def toggle(name, x, y):
    return button(name, tl(x, y, 140, 56), None, PANEL_DARK, children=[
        panel("on", tl(4, 4, 64, 48), GREEN, children=[label("Text", rect(stretch=True), "开", 24)]),
        panel("off", tl(72, 4, 64, 48), GREY, active=False, children=[label("Text", rect(stretch=True), "关", 24)]),
    ])


# ------------------------------------------------------------------ start-up screens

def splash_scene():
    ui = obj("SplashCanvas", [canvas()], children=[
        full("bg", "#0B0F14"),
        label("logo", mid(0, -30, 900, 120), "HOLDLINE", 96, ACCENT),
        label("studio", mid(0, 80, 900, 40), "坚守防线", 32),
    ])
    return [obj("Main Camera", [camera(background="#000000")], tag="Main Camera"), obj("Splash", [{"type": "Splash"}], children=[ui])]


def title_ui():
    return obj("TitleCanvas", [canvas()], children=[
        full("bg", "#2B3440", sprite="title/bg"),
        panel("titleEffect", mid(0, -150, 760, 220), "#3D4F66", sprite="title/effect", alpha=0.6),
        label("logo", mid(0, -170, 900, 110), "坚守防线", 88, ACCENT),
        label("subtitle", mid(0, -95, 900, 40), "HOLDLINE", 34),
        panel("startPicture", mid(0, 200, 520, 70), "#000000", sprite="title/start", alpha=0.35, raycast=False,
              children=[label("Text", rect(stretch=True), "点击屏幕开始游戏", 32)]),
        # The whole screen starts the game.
        obj("startButton", [rect(stretch=True), image(DIM, alpha=0.0), {"type": "Button"}]),
        label("version", rect(-20, -16, 300, 30, **BOTTOM_RIGHT), "v1.0.0", 20, GREY, "LowerRight"),
    ])


def loading_ui():
    bar_w = 760  # the marker runs this far over a whole load
    bar = panel("bar", mid(0, 230, bar_w, 26), PANEL_DARK, sprite="loading/bar_bg", children=[
        panel("Image_full", rect(stretch=True), ACCENT, sprite="loading/bar_full", fill=0.0),
        panel("Image_point", rect(0, 0, 36, 36, anchor=(0, 0.5), pivot=(0.5, 0.5)), "#FFFFFF",
              sprite="loading/point"),
    ])
    return obj("LoadingCanvas", [canvas()], children=[
        full("bg", BG, sprite="loading/bg"),
        label("loadingText", mid(0, 180, 600, 40), "加载中...", 28),
        bar,
        label("TextTip", mid(0, 290, 1000, 40), "", 26, "#C8D0DA"),
    ])


def ui_scene(holder, behaviour, prefab, background):
    """A camera and the screen, under the object whose code drives it."""
    return [obj("Main Camera", [camera(background=background)], tag="Main Camera"),
            obj(holder, [{"type": t} for t in behaviour], children=[prefab_copy(prefab)])]


# ------------------------------------------------------------------ menu

def currency(name, x, icon_color, value, add_button):
    kids = [panel("icon", tl(0, 8, 40, 40), icon_color, sprite="common/icon_" + name),
            label("Text", tl(46, 8, 130, 40), value, 26, align="MiddleLeft")]
    if add_button:
        kids.append(button(add_button, tl(176, 10, 36, 36), "+", GREEN, size=26))
    return panel(name, tl(x, 8, 220, 56), PANEL_DARK, children=kids)


def screen_info(kind="screen", top_bar=True, back=None):
    """How the screen framework opens a prefab: a full screen or a pop-up board, with or without the
    top bar over it, and the buttons (paths below the root) that close it."""
    c = {"type": "ScreenInfo", "kind": kind, "topBar": top_bar}
    if back:
        c["back"] = ",".join(back)
    return c


def top_bar():
    """The menu's top bar on its own canvas, shown over the menu and over screens that want it."""
    head = button("head", tl(4, 4, 52, 52), None, "#8AA0B8", sprite="common/head")
    bar = panel("topBar", tl(0, 0, 1280, 72), PANEL, children=[
        panel("playerInfo", tl(10, 6, 340, 60), PANEL_DARK, children=[
            head,
            label("playerLevel", tl(62, 4, 90, 26), "Lv.1", 22, ACCENT, "MiddleLeft"),
            label("playerName", tl(152, 4, 180, 26), "指挥官", 20, align="MiddleLeft"),
            panel("expBar", tl(62, 36, 180, 16), "#2C3440", children=[
                panel("fill", rect(stretch=True), "#9B7BD4", raycast=False, fill=0.0)]),
            label("expText", tl(246, 32, 90, 24), "0/0", 16, "#C8D0DA", "MiddleLeft"),
        ]),
        currency("gold", 380, "#E8C547", "0", "addGold"),
        currency("diamond", 620, "#5BC0EB", "0", "addDiamond"),
        panel("energy", tl(860, 8, 320, 56), PANEL_DARK, children=[
            panel("icon", tl(0, 8, 40, 40), GREEN, sprite="common/icon_energy"),
            label("Text", tl(46, 8, 110, 40), "30/30", 26, align="MiddleLeft"),
            label("energyTime", tl(160, 8, 110, 40), "", 20, "#C8D0DA", "MiddleLeft"),
            button("addEnergy", tl(276, 10, 36, 36), "+", GREEN, size=26),
        ]),
        button("settingButton", tl(1200, 10, 60, 52), "设", GREY, sprite="common/setting", size=24),
    ])
    return obj("TopBar", [canvas(30), {"type": "TopBar"}], children=[bar])


def corner_badge(x=None):
    """The red dot on a button whose screen has something to take."""
    return panel("badge", rect(-4, 4, 22, 22, **TOP_RIGHT) if x is None else tl(x, 4, 22, 22), RED, raycast=False,
                 active=False)


def main_ui():
    modes = [
        button("SceneButton", mid(-200, -10, 340, 240), "战役模式", "#8C3B2E", sprite="main/mode_campaign", size=40),
        button("InfiniteButton", mid(200, -10, 340, 240), "无尽模式", "#2E5E8C", sprite="main/mode_endless", size=40),
    ]
    functions = ["武器", "装备", "商店", "任务", "签到"]
    func_bar = panel("funcBar", rect(0, 0, 1280, 110, anchor=(0.5, 1), pivot=(0.5, 1)), PANEL, children=[
        button("Imagefuc%d" % (i + 1), tl(150 + i * 200, 12, 180, 86), name, BUTTON, sprite="main/func_%d" % (i + 1),
               size=30, children=[badge(148, 6)] if i == 0 else [corner_badge()] if i >= 3 else None)
               for i, name in enumerate(functions)
    ])
    icons = panel("activityIcons", tl(1170, 100, 100, 330), PANEL_DARK, alpha=0.0, raycast=False, children=[
        button("Icon%d" % (i + 1), tl(10, 10 + i * 105, 80, 90), name, ACCENT, sprite="main/icon_%d" % (i + 1), size=22,
               children=[corner_badge()] if i == 0 else None)
        for i, name in enumerate(["活动", "礼包", "排行"])
    ])
    return obj("MainCanvas", [canvas()], children=[full("bg", BG, sprite="main/bg")] + modes + [func_bar, icons])


def level_button(level_in_tab, x, y):
    chapter = (level_in_tab - 1) // 5 + 1
    pos = (level_in_tab - 1) % 5 + 1
    stars = panel("stars", tl(0, 100, 110, 30), DIM, alpha=0.0, raycast=False, active=False, children=[
        panel("star_%d" % k, tl(4 + (k - 1) * 36, 0, 30, 30), ACCENT, sprite="level/star") for k in (1, 2, 3)])
    return button("level_%d" % level_in_tab, tl(x, y, 110, 96), None, BUTTON, sprite="level/open", children=[
        label("Text", tl(0, 4, 110, 48), "%d-%d" % (chapter, pos), 30),
        panel("lock", tl(39, 52, 32, 32), GREY, sprite="level/lock"),
        stars,
    ])


def level_screen():
    pages = []
    path = [(120, 330), (330, 250), (540, 330), (750, 250), (960, 330)]
    for page in range(1, 9):
        buttons = [level_button((page - 1) * 5 + j + 1, x, y) for j, (x, y) in enumerate(path)]
        pages.append(obj("page_%d" % page, [tl(50, 0, 1180, 500)], children=buttons, active=page == 1))
    lock = panel("chapterLock", tl(240, 200, 800, 300), PANEL_DARK, active=False, children=[
        panel("lockIcon", tl(370, 20, 60, 60), GREY, sprite="level/lock"),
        label("title", tl(0, 90, 800, 60), "", 36, ACCENT),
        label("unlock", tl(0, 160, 800, 120), "", 28),
    ])
    return obj("LevelScreen", [canvas(5), screen_info(top_bar=False)], children=[
        full("bg", BG, sprite="level/bg"),
        panel("chapterImage", tl(50, 90, 1180, 520), "#2E4057", sprite="chapter/chapter_1"),
        label("chapterTitle", tl(340, 90, 600, 60), c.CHAPTER_TITLES[1], 36, ACCENT),
        button("simple", tl(40, 12, 180, 60), "普通", BUTTON, size=28),
        button("difficult", tl(230, 12, 180, 60), "困难", GREY, size=28),
        button("leftButton", tl(60, 320, 60, 100), "<", PANEL_DARK, size=40),
        button("rightButton", tl(1160, 320, 60, 100), ">", PANEL_DARK, size=40),
        obj("pages", [tl(0, 90, 1280, 520)], children=pages),
        lock,
        button("BackBtn", tl(1100, 12, 150, 60), "返回", RED, size=28),
        prefab_copy("mainUI/LevelInfoBoard", active=False),
    ])


def item_choose_board(k, x):
    """A pre-battle item card: the item's picture, name and count, its price in diamonds, the buy button."""
    return panel("itemChooseBoard_%d" % k, tl(x, 0, 190, 170), PANEL_DARK, children=[
        panel("icon", tl(8, 8, 64, 64), "#17202B", sprite="items/choose_%d" % k),
        label("name", tl(78, 8, 108, 32), "", 20, align="MiddleLeft"),
        label("count", tl(78, 42, 108, 28), "x0", 20, "#C8D0DA", "MiddleLeft"),
        panel("currency", tl(40, 82, 26, 26), "#5BC0EB", sprite="common/icon_diamond", children=[
            label("price", tl(32, -2, 90, 30), "", 22, ACCENT, "MiddleLeft")]),
        button("buy", tl(35, 118, 120, 44), "购买", GREEN, size=22),
        # Over a locked card; its button still answers, with the reason.
        panel("greyShader", rect(stretch=True), "#000000", alpha=0.55, raycast=False),
    ])


def level_info_board():
    board = panel("board", mid(0, 10, 900, 620), PANEL, sprite="common/board", children=[
        label("title", tl(80, 14, 740, 54), "", 34, ACCENT),
        button("closeButton", tl(834, 14, 52, 52), "X", RED, size=28),
        label("missionTitle", tl(40, 76, 400, 30), "关卡任务", 24, "#C8D0DA", "MiddleLeft"),
    ] + [label("goal_%d" % k, tl(60, 106 + (k - 1) * 36, 520, 34), "", 24, align="MiddleLeft") for k in (1, 2, 3)] + [
        label("rewardTitle", tl(600, 76, 260, 30), "通关奖励", 24, "#C8D0DA", "MiddleLeft"),
        panel("coin", tl(600, 110, 260, 40), PANEL_DARK, children=[
            panel("icon", tl(4, 4, 32, 32), "#E8C547", sprite="common/icon_gold"),
            label("Text", tl(44, 0, 200, 40), "0", 24, align="MiddleLeft")]),
        panel("exp", tl(600, 160, 260, 40), PANEL_DARK, children=[
            panel("icon", tl(4, 4, 32, 32), "#9B7BD4", sprite="common/icon_exp"),
            label("Text", tl(44, 0, 200, 40), "0", 24, align="MiddleLeft")]),
        panel("levelLockPanel", tl(40, 220, 820, 120), "#3A2530", active=False, children=[
            label("condition_%d" % k, tl(20, 8 + (k - 1) * 36, 780, 34), "", 22, "#F0C0C0", "MiddleLeft")
            for k in (1, 2, 3)]),
        obj("allItem", [tl(40, 350, 820, 170)], children=[item_choose_board(k, (k - 1) * 210) for k in (1, 2, 3, 4)]),
        button("battleStart", tl(300, 540, 300, 64), "开始战斗", "#C0502E", sprite="level/start", size=32, children=[
            panel("energy", tl(310, 12, 110, 40), PANEL_DARK, children=[
                panel("icon", tl(4, 6, 28, 28), GREEN, sprite="common/icon_energy"),
                label("Text", tl(34, 0, 72, 40), "-5", 24, align="MiddleLeft")])]),
    ])
    return obj("levelInfoBoard", [rect(stretch=True), image(DIM, alpha=0.6)], children=[board])


def star_award():
    return obj("StarAward", [tl(1060, 600, 200, 100)], children=[
        button("Box", tl(0, 0, 100, 100), None, ACCENT, sprite="level/box_closed", children=[
            obj("ef_baoxiang_texiao", [rect(stretch=True), image("#FFF2A0", alpha=0.4, raycast=False)])]),
        label("StarCount", tl(104, 30, 96, 40), "0/15", 26),
    ])


def star_award_page():
    status = obj("BtnStatus", [tl(150, 230, 300, 64)], children=[
        button("NotAchieveBtn", rect(stretch=True), "未达成", GREY, size=26, interactable=False),
        button("BeReceive", rect(stretch=True), "领取", GREEN, size=26, active=False),
        button("AlReadyReceive", rect(stretch=True), "已领取", GREY, size=26, active=False, interactable=False),
    ])
    board = panel("board", mid(0, 0, 600, 340), PANEL, sprite="common/board", children=[
        label("title", tl(80, 16, 440, 50), "章节奖励", 34, ACCENT),
        close_button(534),
        label("hint", tl(0, 80, 600, 40), "本章获得15颗星即可领取", 24, "#C8D0DA"),
        panel("Diamond", tl(200, 140, 200, 60), PANEL_DARK, children=[
            panel("icon", tl(8, 10, 40, 40), "#5BC0EB", sprite="common/icon_diamond"),
            label("count", tl(56, 0, 140, 60), "X0", 30, align="MiddleLeft")]),
        status,
    ])
    return obj("StarAwardPg", [rect(stretch=True), image(DIM, alpha=0.6)], children=[board], active=False)


def slider(name, x, y, w, value, maximum=100, minimum=0):
    """A slider with its fill and, to its right, its value."""
    return obj(name, [tl(x, y, w, 40),
                      {"type": "Slider", "minValue": minimum, "maxValue": maximum, "value": value,
                       "wholeNumbers": True, "fillImage": "fill"}], children=[
        panel("background", rect(stretch=True), PANEL_DARK),
        panel("fill", rect(stretch=True), ACCENT, raycast=False, fill=(value - minimum) / float(maximum - minimum)),
        label("value", tl(w + 10, 0, 70, 40), str(value), 24, align="MiddleLeft"),
    ])


def setting_board():
    """Music and effects (switch and volume), aim sensitivity, aim assist, the language, full
    screen and the way to the key board."""
    kids = [close_button(724)]
    rows = [("music", "音乐"), ("effect", "音效"), ("sensitivity", "灵敏度"), ("aimAssist", "辅助瞄准"),
            ("language", "语言")]
    for i, (name, caption) in enumerate(rows):
        kids.append(label(name + "Label", tl(60, 90 + i * 80, 180, 56), caption, 28, align="MiddleLeft"))
    kids += [
        toggle("musicToggle", 250, 90), slider("musicVolume", 420, 98, 240, 100),
        toggle("effectToggle", 250, 170), slider("effectVolume", 420, 178, 240, 100),
        slider("sensitivitySlider", 250, 258, 410, 50, maximum=100, minimum=1),
        toggle("aimAssistToggle", 250, 330),
        button("replayGuide", tl(450, 330, 260, 56), "重玩新手教程", BUTTON, size=24),
        button("languageButton", tl(250, 410, 180, 56), "中文", BUTTON, size=26),
        label("fullScreenLabel", tl(450, 410, 110, 56), "全屏", 28, align="MiddleLeft"),
        toggle("fullScreenToggle", 570, 410),
        button("keysButton", tl(250, 490, 260, 56), "按键设置", BUTTON, size=26),
    ]
    return modal("SettingBoard", 800, 580, "设置", kids, 40, behaviour="SettingsBoard")


# The named controls a key can hold, as the key board lists them (the desktop's key table).
KEY_CONTROLS = [("Fire", "开火"), ("Reload", "换弹"), ("Crouch", "蹲下"), ("RunLeft", "左移"), ("RunRight", "右移"),
                ("Swap", "换枪"), ("Zoom", "开镜"), ("AimAssist", "辅助瞄准"), ("Grenade", "手雷"), ("Rocket", "火箭弹"),
                ("Medikit", "医疗包"), ("Skill", "技能"), ("SpecialBullet", "特殊弹"), ("Pause", "暂停 / 返回")]


def key_board():
    """The keys of the named controls: tap a control's key, then press the new one."""
    kids = [close_button(924)]
    for i, (control, caption) in enumerate(KEY_CONTROLS):
        x, y = 40 + (i // 7) * 480, 84 + (i % 7) * 62
        kids.append(label("name_" + control, tl(x, y, 190, 54), caption, 26, align="MiddleLeft"))
        kids.append(button("key_" + control, tl(x + 200, y, 220, 54), "", BUTTON, size=24))
    kids += [
        label("keyHint", tl(40, 524, 920, 44), "点一个按键，再按下新的键", 24),
        button("resetKeys", tl(370, 576, 260, 56), "恢复默认", BUTTON, size=26),
    ]
    return modal("KeyBoard", 1000, 650, "按键设置", kids, 45, behaviour="KeyBoard")


def buy_energy_board():
    """The video-reward board: what one video gives (energy, gold or diamonds)."""
    kids = [
        close_button(534),
        panel("icon", tl(250, 80, 100, 100), GREEN, sprite="common/icon_energy"),
        label("amount", tl(0, 186, 600, 44), "x60", 32, ACCENT),
        label("tip", tl(0, 232, 600, 40), "观看视频获得体力", 26),
        button("buyButton", tl(180, 286, 240, 64), "观看视频", GREEN, size=28),
    ]
    return modal("BuyEnergyBoard", 600, 380, "体力", kids, 50, behaviour="EnergyBoard")


def player_board():
    """The avatar's board: the hero's card, and the way to the settings."""
    rows = ["name", "level", "exp", "vip", "kills", "heads"]
    kids = [close_button(534), panel("head", tl(40, 90, 120, 120), "#8AA0B8", sprite="common/head")]
    for i, name in enumerate(rows):
        kids.append(label(name, tl(190, 84 + i * 40, 370, 38), "", 26, align="MiddleLeft"))
    kids.append(button("settingsButton", tl(180, 340, 240, 60), "设置", BUTTON, size=28))
    return modal("PlayerBoard", 600, 430, "指挥官", kids, 40, behaviour="PlayerBoard")


def message_board():
    """A message: a refused purchase, a purchase made, a level gained."""
    kids = [label("text", tl(30, 80, 500, 120), "", 28),
            button("okButton", tl(170, 220, 220, 60), "确定", GREEN, size=28)]
    return modal("MessageBoard", 560, 310, "", kids, 60, behaviour="MessageBoard", back=("board/okButton",))


def offer_board():
    """An offer when gold, diamonds or a battle item ran out."""
    kids = [close_button(554),
            label("text", tl(30, 80, 560, 90), "", 26),
            label("price", tl(30, 176, 560, 40), "", 28, ACCENT),
            button("buyButton", tl(190, 236, 240, 64), "购买", GREEN, size=28)]
    return modal("OfferBoard", 620, 330, "", kids, 55, behaviour="OfferBoard")


def bomb_offer_board():
    """The in-battle offer of avatar bombs, when none is left."""
    kids = [close_button(554),
            panel("icon", tl(40, 90, 100, 100), "#17202B", sprite="items/item_901"),
            label("text", tl(160, 80, 430, 110), "", 26, align="MiddleLeft"),
            label("price", tl(30, 196, 560, 36), "", 28, ACCENT),
            button("buyButton", tl(190, 244, 240, 64), "购买", GREEN, size=28)]
    return modal("BuyItemTips", 620, 340, "", kids, 55, behaviour="BombOfferBoard")


def next_level_board():
    """The next level's board over the success board: the level board on a canvas of its own."""
    return obj("NextLevelBoard", [canvas(50), screen_info("board", back=["levelInfoBoard/board/closeButton"]),
                                  {"type": "NextLevelBoard"}], children=[prefab_copy("mainUI/LevelInfoBoard")])


def pause_panel():
    """The battle's pause panel, shown over the interface while the game is paused."""
    kids = [label("title", tl(0, 70, 700, 44), "", 28)]
    for k in (1, 2, 3):
        kids.append(panel("mission_%d" % k, tl(60, 124 + (k - 1) * 56, 580, 48), PANEL_DARK, children=[
            panel("state", tl(8, 8, 32, 32), GREY, sprite="unfinished"),
            label("text", tl(52, 0, 520, 48), "", 24, align="MiddleLeft"),
        ]))
    board = panel("board", mid(0, 0, 700, 420), PANEL, sprite="common/board", children=[
        label("heading", tl(0, 16, 700, 50), "暂停", 34, ACCENT)] + kids + [
        button("resumeGame", tl(40, 320, 190, 64), "继续游戏", GREEN, size=26),
        button("restartButton", tl(255, 320, 190, 64), "重新开始", BUTTON, size=26),
        button("returnButton", tl(470, 320, 190, 64), "返回关卡", RED, size=26),
    ])
    return obj("pausePanel", [rect(stretch=True), image(DIM, alpha=0.6)], children=[board], active=False)


# ------------------------------------------------------------------ battle interface

def round_button(name, r, caption, color, sprite, size=26, children=None, caption_box=None):
    """A battle button; `caption_box` keeps the caption to a band clear of the counts in `children`."""
    if caption_box is None:
        return button(name, r, caption, color, sprite=sprite, size=size, children=children)
    return button(name, r, None, color, sprite=sprite, size=size,
                  children=[label("Text", caption_box, caption, size)] + (children or []))


def item_button(name, x, caption, color, picture):
    """A battle item's button, showing the item's picture (tools/make_icons.py)."""
    return button(name, rect(x, -40, 96, 96, **BOTTOM_RIGHT), None, color, sprite="battle/" + name, children=[
        panel("Image", tl(18, 10, 60, 60), "#20262E", alpha=0.85, raycast=False, sprite="battle/icon_" + name,
              children=[prefab_copy("icons/" + picture)]),
        panel("item_progress", rect(stretch=True), DIM, alpha=0.5, raycast=False, fill=0.0, fill_method="Vertical"),
        label("Text", tl(0, 70, 96, 26), caption, 20),
    ])


def with_behaviour(entry, *components):
    entry["components"].extend(components)
    return entry


# The standing crosshair: four arms around a dot. The arms open by the weapon's spread
# (at most about 22 units for the loosest gun), so they start close enough to the dot for that to show.
ARM_GAP = 8       # from the centre to an arm's inner end
ARM_LENGTH = 14
ARM_WIDTH = 3
HIT_MARKER = 40   # the ring that flashes round the arms when a bullet strikes an enemy


def fire_crosshair():
    at = ARM_GAP + ARM_LENGTH / 2.0
    arms = [("crossFireLeft", -at, 0, ARM_LENGTH, ARM_WIDTH), ("crossFireRight", at, 0, ARM_LENGTH, ARM_WIDTH),
            ("crossFireUp", 0, at, ARM_WIDTH, ARM_LENGTH), ("crossFireDown", 0, -at, ARM_WIDTH, ARM_LENGTH)]
    # The arms' code counts "up" as +y; flipped, +y points up the screen here.
    return obj("CrosshairImage", [mid(0, 0, 4, 4), image("#FFFFFF", raycast=False)], scale=(1, -1, 1),
               children=[panel(name, mid(x, y, w, h), "#FFFFFF", raycast=False) for name, x, y, w, h in arms])


def hit_marker():
    return panel("CrossFireHit", mid(0, 0, HIT_MARKER, HIT_MARKER), "#FFFFFF", sprite="battle/hit_ring", alpha=0.9,
                 raycast=False, active=False)


def grenade_warning():
    """The screen's warning of a grenade or rocket coming in: shown full and faded out."""
    # Hidden until a warning comes; the two never show at once.
    def warning(name, words):
        return obj(name, [rect(stretch=True), dict(text(words, 44, RED), alpha=0.0)], active=False)
    return obj("warning", [mid(0, -150, 520, 70), {"type": "WaringEffect"}],
               children=[warning("grenadeWarning", "小心手雷!"), warning("rocketWarning", "小心火箭弹!")])


def scan_display():
    """The covert mode's scope scan below the crosshair, the escape warning and the target count;
    all hidden until the scan shows one of the three states (one at a time)."""
    return obj("scanEnemy", [rect(stretch=True), {"type": "ScanEnemyUI"}], children=[
        panel("Scaning", mid(0, 110, 260, 44), PANEL_DARK, alpha=0.7, raycast=False, active=False, children=[
            panel("progressBar", rect(0, 0, 260, 44, anchor=(0, 0.5), pivot=(0, 0.5)), GREEN, alpha=0.8,
                  raycast=False),
            label("scanText", rect(stretch=True), "扫描中", 24)]),
        label("NotTarget", mid(0, 110, 260, 44), "不是目标", 28, "#F2F2F2", active=False),
        label("Target", mid(0, 110, 260, 44), "发现目标", 28, RED, active=False),
        label("EscapeWarning", mid(0, -230, 520, 50), "目标要逃跑了!", 34, RED, active=False),
        panel("TargetKillNum", rect(-20, 100, 180, 44, **TOP_RIGHT), PANEL_DARK, alpha=0.7, raycast=False,
              active=False, children=[label("TextKillNum", rect(stretch=True), "0/1", 26)]),
    ])


def zombie_attack():
    """Red marks at the screen's sides; a zombie's blow flashes its side (a bigger one for others)."""
    def side(name, x, w):
        return panel(name, rect(x, 0, w, 720, anchor=(0, 0.5), pivot=(0, 0.5)), "#C01010", alpha=0.0, raycast=False)
    return obj("ZombieAttack", [rect(stretch=True), {"type": "ZombiAttackEffect"}],
               children=[side("leftImage", 0, 200), side("rightImage", 1080, 200), side("leftImageBig", 0, 420),
                         side("rightImageBig", 860, 420)])


def scene_ui():
    joystick = obj("joyStickControl", [rect(stretch=True)], tag="Joystick", children=[
        # Dragging anywhere right of the movement buttons aims.
        obj("joystickImage", [rect(330, 80, 930, 640, **TOP_LEFT), image(DIM, alpha=0.0), {"type": "Joystick"}]),
        with_behaviour(round_button("fireButton", rect(-40, -40, 170, 170, **BOTTOM_RIGHT), "开火", RED, "battle/fire",
                                    32), {"type": "FireButtonPress"}),
        with_behaviour(round_button("crouchButton", rect(-230, -40, 110, 110, **BOTTOM_RIGHT), "蹲下", BUTTON,
                                    "battle/crouch"), {"type": "CrouchButtonPress"}),
        with_behaviour(round_button("addBulletButton", rect(-40, -230, 110, 90, **BOTTOM_RIGHT), "换弹", BUTTON,
                                    "battle/reload", caption_box=tl(0, 28, 110, 34), children=[
                                        label("bulletNum", tl(0, 62, 110, 26), "", 20),
                                        # The seconds a reload still takes, and its glow.
                                        label("addbullet_text", tl(0, 2, 110, 26), "", 20, ACCENT),
                                        panel("addBulletEffect", rect(stretch=True), ACCENT, alpha=0.35,
                                              raycast=False, active=False),
                                        panel("addbullet_progress", rect(stretch=True), DIM, alpha=0.5, raycast=False,
                                              fill=0.0, fill_method="Radial360")]),
                       {"type": "AddBulletButtonPress"}),
        with_behaviour(round_button("leftDirection", rect(40, -60, 110, 110, **BOTTOM_LEFT), "<", PANEL, "battle/left",
                                    44), {"type": "RunButtonPress", "side": "left"}),
        with_behaviour(round_button("rightDirection", rect(170, -60, 110, 110, **BOTTOM_LEFT), ">", PANEL,
                                    "battle/right", 44), {"type": "RunButtonPress", "side": "right"}),
        with_behaviour(item_button("item_1", -360, "火箭弹", "#7A4A2A", "item_rocket"), {"type": "ThrowGrenades"}),
        with_behaviour(item_button("item_2", -470, "手雷", "#4A6A2A", "item_grenade"), {"type": "ThrowGrenades"}),
        with_behaviour(item_button("item_3", -580, "医疗包", "#2A6A6A", "item_medkit"), {"type": "AddHpButton"}),
        with_behaviour(round_button("wp_change_button_1", rect(-170, -230, 110, 90, **BOTTOM_RIGHT), "换枪", BUTTON,
                                    "battle/swap"), {"type": "ChangeWeapon"}),
        # Only shown while a sniper rifle is in hand.
        with_behaviour(round_button("zoomButton", rect(-290, -230, 110, 90, **BOTTOM_RIGHT), "开镜", BUTTON,
                                    "battle/zoom"), {"type": "SniperZoomButton"}),
        with_behaviour(round_button("aimSwitch", rect(40, 100, 110, 60, **TOP_LEFT), "辅助", GREY, "battle/aim", 24),
                       {"type": "AimSwitchButton"}),
        with_behaviour(round_button("BigSkill", rect(-40, -340, 96, 96, **BOTTOM_RIGHT), "空袭", "#8C3B8C",
                                    "battle/skill", 24, caption_box=tl(0, 16, 96, 50),
                                    children=[label("BombNumText", tl(0, 70, 96, 26), "", 20)]),
                       {"type": "PlaySkills"}),
        # Its count is the spare special clips.
        with_behaviour(round_button("ReloadSpecialBullet", rect(-150, -340, 96, 96, **BOTTOM_RIGHT), "特殊弹",
                                    "#8C6B2E", "battle/special", 22, caption_box=tl(0, 16, 96, 50),
                                    children=[label("bulletClipNum", tl(0, 70, 96, 26), "", 20)]),
                       {"type": "SpecialBulletButtonPress"}),
        round_button("pauseButton", rect(-20, 16, 70, 70, **TOP_RIGHT), "II", PANEL, "battle/pause", 30),
        label("FpsText", rect(20, 170, 200, 30, **TOP_LEFT), "", 20, GREEN, "MiddleLeft", active=False),
    ])
    crosshair = obj("Crosshair", [mid(0, 0, 120, 120), {"type": "CrosshairColorChange"}], children=[
        obj("FireCrosshair", [rect(stretch=True), {"type": "FireCrosshairEffect", "hitSize": HIT_MARKER}],
            active=False, children=[fire_crosshair(), hit_marker()]),
        # The scope of a sniper rifle, shown while it is open.
        obj("SniperCrosshair", [rect(stretch=True)], active=False, children=[
            panel("scopeRing", mid(0, 0, 110, 110), "#202020", sprite="battle/scope_ring", alpha=0.9, raycast=False),
            panel("scopeLineH", mid(0, 0, 100, 2), "#101010", raycast=False),
            panel("scopeLineV", mid(0, 0, 2, 100), "#101010", raycast=False),
        ]),
        obj("CrouchCrosshair", [rect(stretch=True)], children=[
            panel("crossHairImage", mid(0, 0, 40, 40), "#FFFFFF", sprite="battle/crosshair_crouch", alpha=0.8,
                  raycast=False),
            panel("grenadesProgress", mid(0, 0, 90, 90), ACCENT, sprite="battle/grenade_ring", alpha=0.0,
                  raycast=False, fill=0.0, fill_method="Radial360"),
        ]),
    ])
    hp = with_behaviour(panel("hpBar", tl(20, 20, 360, 30), PANEL_DARK, raycast=False, children=[
        panel("fill", rect(stretch=True), GREEN, raycast=False, fill=1.0),
        label("Text", rect(stretch=True), "", 20),
    ]), {"type": "PlayerHpProgress", "fill": "fill"})
    hp["tag"] = "HpProgress"
    # Gold number and a light shrinking bar on a dark plate, so both read over any scene.
    combo = obj("combo", [tl(20, 240, 150, 96), image(PANEL_DARK, alpha=0.0, raycast=False)], children=[
        label("comboText", tl(0, 4, 150, 60), "", 48, ACCENT),
        panel("commboProgress", tl(12, 72, 126, 12), "#F2F2F2", alpha=0.0, raycast=False, fill=1.0, children=[
            obj("ef_kill_guangxiao", [rect(stretch=True), image("#FFF6C0", alpha=0.0, raycast=False)])]),
    ])
    # Each picture carries its words, which fade in and out with it over the dark plate; one shows
    # at a time (the banner's code wakes it), so they are shipped hidden.
    banner = obj("killBanner", [mid(0, -180, 240, 80)], children=[
        panel("bg", mid(0, 0, 300, 90), DIM, alpha=0.0, raycast=False),
        panel("Head_1", rect(stretch=True), RED, sprite="battle/headshot", alpha=0.0, raycast=False, active=False,
              children=[label("Text", rect(stretch=True), "爆头!", 44)])] + [
        panel("Dead_%d" % k, rect(stretch=True), KILL_PLATE, sprite="battle/kill_%d" % k, alpha=0.0, raycast=False,
              active=False, children=[label("Text", rect(stretch=True), KILL_WORDS[k - 1], 44, ACCENT)])
        for k in range(1, 8)])
    ui = obj("Canvas", [canvas(10)], children=[
        joystick,
        crosshair,
        hp,
        label("timeText", rect(0, 16, 240, 50, anchor=(0.5, 0), pivot=(0.5, 0)), "3 : 00", 36),
        label("scoreText", rect(0, 66, 300, 40, anchor=(0.5, 0), pivot=(0.5, 0)), "", 30, ACCENT, active=False),
        combo,
        banner,
        panel("enemyTipsLeft", rect(10, 0, 60, 120, anchor=(0, 0.5), pivot=(0, 0.5)), RED, sprite="battle/tip_left",
              alpha=0.0, raycast=False),
        panel("enemyTipsRight", rect(-10, 0, 60, 120, anchor=(1, 0.5), pivot=(1, 0.5)), RED,
              sprite="battle/tip_right", alpha=0.0, raycast=False),
        button("luckBag", rect(-110, 100, 80, 80, **TOP_RIGHT), "福袋", ACCENT, active=False, size=22),
        zombie_attack(),
        grenade_warning(),
        scan_display(),
        full("eventMask", DIM, alpha=0.0, active=False),
        pause_panel(),
    ])
    return obj("sceneUI", children=[ui])


def result_fail():
    board = panel("resultFailImage", mid(0, 0, 760, 480), PANEL, sprite="result/fail", children=[
        label("title", tl(0, 20, 760, 60), "失败", 48, RED),
        label("failText", tl(0, 96, 760, 40), "提升战力再来挑战吧", 26),
        button("gotoWeaponButton", tl(60, 170, 200, 100), "强化武器", BUTTON, size=26),
        button("gotoEquipButton", tl(280, 170, 200, 100), "升级装备", BUTTON, size=26),
        button("gotoShopButton", tl(500, 170, 200, 100), "商店", BUTTON, size=26),
        button("exit", tl(100, 360, 240, 64), "返回关卡", RED, size=28),
        button("retryButton", tl(420, 360, 240, 64), "重新挑战", GREEN, size=28),
    ])
    return obj("resultFail", [canvas(30)], children=[full("dim", DIM, alpha=0.6), board])


def reborn_board():
    """The revive board: a video revive, a paid one, or giving up."""
    inner = panel("ImageBg", mid(0, 0, 640, 420), PANEL, sprite="common/board", children=[
        label("title", tl(80, 16, 480, 50), "复活", 36, ACCENT),
        panel("rebornClock", tl(270, 76, 100, 100), PANEL_DARK, children=[
            label("clockTime", rect(stretch=True), "10", 48)]),
        panel("curebag", tl(60, 190, 520, 60), PANEL_DARK, children=[
            label("TextIntro", rect(stretch=True), "", 24)]),
        button("ButtonFirstReborn", tl(60, 290, 240, 70), "免费复活", GREEN, size=28),
        button("ButtonReborn", tl(340, 290, 240, 70), "钻石复活", BUTTON, size=28),
        button("ButtonClose", tl(574, 14, 52, 52), "X", RED, size=28),
    ])
    return obj("ReBornPresent", [canvas(45)], children=[
        panel("PanelBg", rect(stretch=True), DIM, alpha=0.6, children=[inner])])


# The success board, top to bottom: title, stars, task lines, level and experience bar, the
# rewards row, the loot list and the buttons; each band clear of the next.
SUCCESS_W, SUCCESS_H = 960, 600
LOOT_CELL_W, LOOT_CELL_H = 96, 84  # the board's code steps the cells 100 apart
REWARDS_Y = 104
LOOT_Y = 182
BUTTONS_Y = 262


def reward_icon(name, x, y, sprite, color, value_name, percent_name):
    """An icon with its amount and, beside it, the VIP bonus."""
    return panel(name, mid(x, y, 48, 48), color, sprite=sprite, raycast=False, children=[
        label(value_name, mid(84, 0, 110, 40), "0", 24, align="MiddleLeft", count_up=True),
        obj(percent_name, [mid(190, 0, 90, 30)], children=[label("vipValue", mid(0, 0, 90, 30), "+0%", 20, "#FFD24A")]),
    ])


def result_success():
    stars = [panel("awardNode_%d" % k, mid(x, -150, 100, 100), "#FFD24A", sprite="star_on", raycast=False,
                   active=False, children=[obj("award_%d" % k, [mid(0, 0, 100, 100)], children=[
                       obj("uief_xingxing_award", [mid(0, 0, 160, 160),
                                                   {"type": "ParticleEffect", "effect": "uief_xingxing_award",
                                                    "duration": 1}], active=False)])])
             for k, x in ((1, -140), (2, 0), (3, 140))]
    tasks = [label("award_text_%d" % k, mid(-120, y, 480, 30), "", 22, align="MiddleLeft")
             for k, y in ((1, -74), (2, -42), (3, -10))]
    level = [
        panel("prgressUnderboard", mid(40, 42, 520, 24), "#2C3440", sprite="exp_under", raycast=False, children=[
            panel("currentProgress", mid(0, 0, 520, 24), "#5AC85A", sprite="exp_fill", raycast=False, fill=0.0)]),
        panel("lvBG", mid(-270, 42, 56, 56), "#3C78C8", sprite="lv_bg", raycast=False, children=[
            label("lvNumber", mid(0, 0, 56, 56), "1", 28)]),
    ]
    rewards = [
        reward_icon("expImg", -350, REWARDS_Y, "icon_exp", "#9ADCFF", "expCount", "expPercent"),
        obj("passImg", [mid(60, REWARDS_Y, 480, 48)], children=[
            reward_icon("goldImg", -120, 0, "icon_gold", "#FFD24A", "coin_value", "goldPercent"),
            reward_icon("diamondImg", 170, 0, "icon_diamond", "#6AD8FF", "diamond_value", "dimondPercent"),
        ]),
    ]
    # The cells line up from the list's middle outward: the content is centred and as wide as its cells.
    loot = obj("sucess_ScrollP", [mid(0, LOOT_Y, 800, LOOT_CELL_H)], children=[
        obj("sucess_ScrollZ", [mid(0, 0, 0, LOOT_CELL_H)])])

    def board_button(name, x, caption, color):
        # The board's code wakes them once the rewards are counted.
        return obj(name, [mid(x, BUTTONS_Y, 200, 64), image(color, "btn_" + name),
                          {"type": "Button", "interactable": False}],
                   children=[label("label", mid(0, 0, 200, 64), caption, 26)])

    title = panel("Amin", mid(0, -252, 420, 80), "#FFD24A", sprite="title_success", raycast=False, active=False,
                  children=[label("title", mid(0, 0, 420, 80), "胜利", 44, "#3A2A00")])
    board = panel("resultSucessImage", mid(0, 0, SUCCESS_W, SUCCESS_H), "#1E2A3A", sprite="board_success", active=False,
                  children=[title] + stars + tasks + level + rewards + [loot] + [
                      board_button("exitButtonFirst", -300, "返回", "#3C78C8"),
                      board_button("rewNext", 0, "双倍奖励", "#C87828"),
                      board_button("nextLevel", 300, "下一关", "#3C78C8"),
                  ])
    return obj("resultSucess", [canvas(40)], children=[board, result_success_endless()])


def drop_cell():
    """One loot cell of the success board, placed by its centre at the list's middle height."""
    return obj("SucDropItem", [rect(0, 0, LOOT_CELL_W, LOOT_CELL_H, anchor=(0, 0.5)), image(PANEL_DARK)], children=[
        panel("iconbg", tl(18, 4, 60, 60), "#2C3E52", sprite="frame_4"),
        panel("icon", tl(24, 10, 48, 48), ACCENT, sprite="items/icon"),
        label("num", tl(46, 44, 46, 20), "x1", 18, align="MiddleRight", count_up=True),
        label("name", tl(0, 64, LOOT_CELL_W, 20), "", 16),
    ])


def score_popup():
    """An endless kill's points, rising over the total."""
    return obj("scorePop", [mid(0, -120, 420, 44)], children=[
        label("Text", rect(stretch=True), "", 28, "#FF4040")])


# ------------------------------------------------------------------ economy screens
# The weapon, gear and shop screens leave the top 72 units to the menu's top bar and write the
# last purchase or upgrade result on their "message" line.

SCREEN_Y = 146  # below the top bar and the screen's own header row
SCREEN_H = 520


def screen_header(title, tabs=(), tab_badges=False):
    kids = [button(name, tl(20 + i * 160, 82, 150, 54), caption, GREY, size=26,
                   children=[badge(128, 4, 18)] if tab_badges else None) for i, (name, caption) in enumerate(tabs)]
    kids += [label("title", tl(680, 82, 380, 54), title, 34, ACCENT),
             button("BackBtn", tl(1110, 82, 150, 54), "返回", RED, size=28)]
    return kids


def badge(x, y, size=26):
    """The red dot of "something can be done here"."""
    return panel("badge", tl(x, y, size, size), RED, sprite="common/badge", raycast=False, active=False)


def select_mark(h):
    return panel("selectImage", tl(0, 0, 8, h), ACCENT, raycast=False, active=False)


def stat_row(name, y, w, caption):
    return obj(name, [tl(0, y, w, 40)], children=[
        label("label", tl(20, 0, 150, 40), caption, 24, "#C8D0DA", "MiddleLeft"),
        label("value", tl(170, 0, 150, 40), "0", 24, align="MiddleLeft"),
        label("next", tl(320, 0, w - 330, 40), "", 22, GREEN, "MiddleLeft"),
    ])


def two_line_button(name, r, caption, color):
    """A button with its caption and, under it, a price ("numText")."""
    return obj(name, [r, image(color), {"type": "Button"}], children=[
        label("Text", tl(0, 2, r["sizeDelta"][0], 30), caption, 24),
        label("numText", tl(0, 32, r["sizeDelta"][0], 24), "", 20, "#FFE9A8"),
    ])


WEAPON_TABS = [("tab_1", "突击步枪"), ("tab_2", "狙击步枪"), ("tab_3", "机枪")]
PART_LABELS = ["枪管", "弹夹", "枪身", "枪托", "瞄准具", "扳机", "握把"]
WEAPON_STATS = ["火力", "射速", "弹夹", "精准度", "换弹"]


def weapon_screen():
    weapons = [button("weapon_%d" % (i + 1), tl(0, i * 87, 300, 80), None, PANEL_DARK, children=[
        select_mark(80),
        label("name", tl(16, 4, 230, 38), "", 26, align="MiddleLeft"),
        label("state", tl(16, 44, 230, 32), "", 20, "#C8D0DA", "MiddleLeft"),
        badge(262, 8),
    ]) for i in range(6)]
    info = panel("weaponInfo", tl(336, SCREEN_Y, 520, SCREEN_H), PANEL, children=[
        label("weaponName", tl(0, 8, 520, 46), "", 32, ACCENT),
        label("typeName", tl(0, 54, 520, 30), "", 22, "#C8D0DA"),
        panel("combat", tl(110, 90, 300, 100), PANEL_DARK, sprite="weapons/combat", children=[
            label("Text", rect(stretch=True), "", 40, ACCENT)]),
    ] + [stat_row("stat_%d" % (i + 1), 200 + i * 42, 520, caption) for i, caption in enumerate(WEAPON_STATS)] + [
        label("ownState", tl(0, 412, 520, 34), "", 24),
        button("buyButton", tl(30, 452, 220, 60), "购买", GREEN, size=24),
        button("equipButton", tl(270, 452, 220, 60), "装备", BUTTON, size=24),
    ])
    parts = [button("part_%d" % (k + 1), tl((k % 4) * 97, (k // 4) * 62, 90, 56), None, PANEL_DARK, children=[
        select_mark(56), label("Text", tl(8, 0, 62, 56), caption, 20), badge(72, 2, 16),
    ]) for k, caption in enumerate(PART_LABELS)]
    part_panel = panel("partPanel", tl(872, SCREEN_Y, 388, SCREEN_H), PANEL, children=[
        obj("partButtons", [tl(0, 0, 388, 120)], children=parts),
        label("partName", tl(0, 128, 388, 36), "", 26, ACCENT),
        label("partStat", tl(0, 166, 388, 32), "", 22),
        label("partPower", tl(0, 200, 388, 30), "", 22),
        label("chance", tl(0, 232, 388, 30), "", 22, "#C8D0DA"),
        label("materials", tl(0, 264, 388, 30), "", 22, "#C8D0DA"),
        label("goldCost", tl(0, 296, 388, 30), "", 22, "#E8C547"),
        button("upgradeButton", tl(0, 334, 188, 58), "金币升级", GREEN, size=24),
        two_line_button("diamondUpgrade", tl(200, 334, 188, 58), "钻石升级", "#2E6E9E"),
        button("onceButton", tl(0, 400, 188, 58), "一键满级", "#8C5A2E", size=24),
        button("allButton", tl(200, 400, 188, 58), "全部满级", "#8C5A2E", size=24),
        label("maxMarker", tl(0, 334, 388, 58), "已满级", 32, ACCENT, active=False),
        label("lockedHint", tl(0, 466, 388, 50), "", 22, "#F0C0C0"),
    ])
    return obj("WeaponScreen", [canvas(6), screen_info(back=["BackBtn"]), {"type": "WeaponScreen"}], children=[
        full("bg", BG, sprite="weapon/bg"),
    ] + screen_header("武器", WEAPON_TABS, tab_badges=True) + [
        obj("weaponList", [tl(20, SCREEN_Y, 300, SCREEN_H)], children=weapons),
        info, part_panel,
        label("message", tl(20, 674, 1240, 36), "", 24, "#FFE9A8"),
    ])


EQUIP_STATS = ["战力", "生命", "防御", "特性"]


def equip_screen():
    slots = [button("equip_%d" % (i + 1), tl(i * 248, 0, 236, 110), None, PANEL_DARK, children=[
        select_mark(110),
        label("name", tl(16, 8, 180, 44), "", 26),
        label("level", tl(16, 54, 204, 40), "Lv.1", 24, ACCENT),
    ]) for i in range(5)]
    badges = [panel("canLevelUp_%d" % i, tl(i * 248 + 202, 6, 26, 26), RED, sprite="common/badge", raycast=False,
                    active=False) for i in range(5)]
    grid = obj("buttonGrid", [tl(640, 290, 580, 64)], children=[
        button("upgradeButton", tl(0, 0, 280, 64), "升级", GREEN, size=26),
        two_line_button("diamondUpgrade", tl(300, 0, 280, 64), "钻石升级", "#2E6E9E"),
    ])
    bg = panel("equipBg", tl(20, SCREEN_Y, 1240, SCREEN_H), PANEL, children=slots + badges + [
        label("pieceName", tl(20, 130, 600, 44), "", 30, ACCENT, "MiddleLeft"),
        label("levelText", tl(20, 176, 600, 36), "", 26, align="MiddleLeft"),
    ] + [obj("stat_%d" % (i + 1), [tl(0, 220 + i * 44, 620, 40)], children=[
        label("label", tl(20, 0, 150, 40), caption, 24, "#C8D0DA", "MiddleLeft"),
        label("value", tl(170, 0, 200, 40), "0", 24, align="MiddleLeft"),
        label("next", tl(370, 0, 240, 40), "", 22, GREEN, "MiddleLeft"),
    ]) for i, caption in enumerate(EQUIP_STATS)] + [
        label("chance", tl(640, 130, 600, 36), "", 24, "#C8D0DA", "MiddleLeft"),
        label("goldCost", tl(640, 170, 600, 36), "", 24, "#E8C547", "MiddleLeft"),
        label("materials", tl(640, 210, 600, 60), "", 22, "#C8D0DA", "MiddleLeft"),
        grid,
        label("maxMarker", tl(640, 290, 580, 64), "已满级", 32, ACCENT, active=False),
        button("onceButton", tl(640, 380, 280, 60), "一键满级", "#8C5A2E", size=24),
        button("allButton", tl(940, 380, 280, 60), "全部满级", "#8C5A2E", size=24),
    ])
    # Its own back button leaves through the gear rules (which announce the leaving).
    return obj("EquipScreen", [canvas(6), screen_info(), {"type": "EquipScreen"}], children=[
        full("bg", BG, sprite="equip/bg"),
    ] + screen_header("装备") + [bg, label("message", tl(20, 674, 1240, 36), "", 24, "#FFE9A8")])


SHOP_TABS = [("goldTab", "金币"), ("diamondTab", "钻石"), ("itemsTab", "道具"), ("packsTab", "礼包")]
SHOP_CARDS = 8


def shop_card(i):
    col, row = i % 4, i // 4
    return panel("good_%d" % (i + 1), tl(20 + col * 310, 196 + row * 228, 300, 218), PANEL, children=[
        panel("icon", tl(10, 10, 44, 44), ACCENT, sprite="shop/icon", raycast=False),
        label("name", tl(60, 8, 236, 48), "", 26, ACCENT, "MiddleLeft"),
        label("desc", tl(10, 60, 280, 56), "", 20),
        label("price", tl(0, 118, 300, 34), "", 24, "#E8C547"),
        # Named apart, so an input script can tap one card's button.
        button("buyGood_%d" % (i + 1), tl(60, 156, 180, 54), "购买", GREEN, size=24),
    ])


def shop_screen():
    return obj("ShopScreen", [canvas(7), screen_info(back=["BackBtn"]), {"type": "ShopScreen"}], children=[
        full("bg", BG, sprite="shop/bg"),
    ] + screen_header("商店", SHOP_TABS) + [
        label("vipLine", tl(20, 146, 900, 42), "", 22, "#FFD24A", "MiddleLeft"),
        label("luckBag", tl(940, 146, 320, 42), "", 22, align="MiddleRight"),
        obj("goods", [tl(0, 0, 1280, 720)], children=[shop_card(i) for i in range(SHOP_CARDS)]),
        button("prevPage", tl(20, 664, 110, 48), "<", PANEL_DARK, size=28),
        label("pageText", tl(136, 664, 100, 48), "1/1", 24),
        button("nextPage", tl(242, 664, 110, 48), ">", PANEL_DARK, size=28),
        label("message", tl(370, 664, 890, 48), "", 24, "#FFE9A8"),
    ])


# ------------------------------------------------------------------ endless mode

RANK_ROW_W, RANK_ROW_H = 780, 64
STAGE_ROW_W, STAGE_ROW_H = 820, 72
AWARD_CELL_W, AWARD_CELL_H = 170, 56


def award_item():
    """A reward cell: the icon of its kind and the amount (the screen's code fills both)."""
    return obj("awardItem", [tl(0, 0, AWARD_CELL_W, AWARD_CELL_H), image(PANEL_DARK)], children=[
        panel("icon", tl(6, 8, 40, 40), ACCENT, sprite="common/icon_gold", raycast=False),
        label("num", tl(50, 8, 116, 40), "x0", 20, align="MiddleLeft"),
    ])


def rank_item():
    """One row of the weekly list: place (a medal for 1-3), name, week score and the reward."""
    medals = [panel("rankIcon", tl(16, 10, 44, 44), ACCENT, sprite="rank/medal_1", raycast=False, active=False,
                    children=[label("Text", rect(stretch=True), "1", 26, "#2A2000")])]
    return obj("rankItem", [tl(0, 0, RANK_ROW_W, RANK_ROW_H), image(PANEL_DARK)], children=[
        panel("PlayerBg", rect(stretch=True), "#2E5E8C", raycast=False, active=False),
    ] + medals + [
        label("rankText", tl(0, 0, 80, RANK_ROW_H), "", 26, ACCENT),
        label("nameText", tl(90, 0, 300, RANK_ROW_H), "", 24, align="MiddleLeft"),
        label("scoreText", tl(390, 0, 200, RANK_ROW_H), "0", 24, "#C8D0DA", "MiddleLeft"),
        button("queryButton", tl(620, 10, 140, 44), "查看奖励", BUTTON, size=20),
        button("completeButton", tl(620, 10, 140, 44), "领取奖励", GREEN, size=20, active=False),
        label("gettedText", tl(620, 10, 140, 44), "已领取", 22, GREY, active=False),
        label("noImage", tl(620, 10, 140, 44), "无奖励", 22, GREY, active=False),
    ])


def power_stage_item():
    """One score stage: the score to reach, its rewards and its state."""
    return obj("powerStageItem", [tl(0, 0, STAGE_ROW_W, STAGE_ROW_H), image(PANEL_DARK)], children=[
        label("pointText", tl(16, 0, 280, STAGE_ROW_H), "", 24, align="MiddleLeft"),
        obj("AwardPanel", [tl(300, 8, 2 * (AWARD_CELL_W + 8), AWARD_CELL_H)]),
        button("getAwardButton", tl(680, 14, 124, 44), "领取", GREEN, size=22, active=False),
        label("uncompleteText", tl(680, 14, 124, 44), "未达成", 22, GREY),
        label("completeText", tl(680, 14, 124, 44), "已领取", 22, GREY, active=False),
    ])


def award_popup(name, title, with_weapon):
    """A pop-up of reward cells over the endless screen, with its close (and claim) buttons."""
    kids = [label("Title", tl(70, 16, 500, 50), title, 30, ACCENT),
            obj("AwardPanel", [tl(40, 90, 560, AWARD_CELL_H)]),
            button("closeButton", tl(574, 14, 52, 52), "X", RED, size=28)]
    if with_weapon:
        kids.append(panel("Weapon", tl(40, 160, 560, 80), PANEL_DARK, active=False, children=[
            panel("Icon", tl(10, 8, 120, 64), ACCENT, sprite="weapons/icon", raycast=False),
            label("Name", tl(140, 8, 400, 64), "", 26, align="MiddleLeft")]))
        kids.append(button("getButton", tl(200, 260, 240, 60), "领取", GREEN, size=28, active=False))
    board = panel("board", mid(0, 0, 640, 340), PANEL, sprite="common/board", children=kids)
    return obj(name, [rect(stretch=True)], active=False, children=[full("dim", DIM, alpha=0.6), board])


def rank_screen():
    """The endless screen: best score, name, the week's list of six, the stage panel, the starts."""
    left = [
        panel("highestScore", tl(40, 96, 380, 90), PANEL, children=[
            label("caption", tl(16, 6, 348, 30), "历史最高积分", 22, "#C8D0DA", "MiddleLeft"),
            label("scoreText", tl(16, 38, 348, 46), "0", 36, ACCENT, "MiddleLeft")]),
        panel("name", tl(40, 200, 380, 90), PANEL, children=[
            label("caption", tl(16, 6, 200, 30), "我的名字", 22, "#C8D0DA", "MiddleLeft"),
            label("nameText", tl(16, 38, 240, 46), "", 28, align="MiddleLeft"),
            button("randomButton", tl(266, 30, 100, 48), "换名", BUTTON, size=22)]),
        button("powerStageButton", tl(40, 304, 380, 80), "积分奖励", "#8C6B2E", size=30),
        label("rule", tl(40, 400, 380, 150), "每周一重置排行；\n一周内最高积分计入排行。", 22, "#C8D0DA",
              "UpperLeft"),
        button("BackBtn", tl(40, 620, 200, 64), "返回", RED, size=28),
    ]
    notice = panel("notice", tl(450, 96, 800, 600), PANEL, children=[
        label("title", tl(0, 4, 800, 44), "本周排行", 30, ACCENT),
        obj("grid", [tl(10, 52, RANK_ROW_W, 6 * (RANK_ROW_H + 6))]),
        button("firstBattleButton", tl(250, 500, 300, 76), "开始挑战", "#C0502E", size=32),
        button("battleButton", tl(90, 500, 300, 76), "重新开始", "#C0502E", size=30, active=False),
        button("continueButton", tl(410, 500, 300, 76), "继续挑战", GREEN, size=30, active=False),
    ])
    stages = obj("powerStage", [rect(stretch=True)], active=False, children=[
        full("dim", DIM, alpha=0.6),
        panel("board", mid(0, 20, 880, 560), PANEL, sprite="common/board", children=[
            label("Title", tl(70, 12, 740, 50), "积分奖励", 32, ACCENT),
            button("closeButton", tl(814, 12, 52, 52), "X", RED, size=28),
            obj("scrollrect", [tl(30, 70, STAGE_ROW_W, 470)], children=[
                obj("grid", [tl(0, 0, STAGE_ROW_W, 470)])]),
        ]),
    ])
    root = obj("root", [rect(stretch=True)], children=left + [
        notice, stages, award_popup("popAward", "", True), award_popup("getPowerAward", "获得奖励", False)])
    return obj("RankScreen", [canvas(5), screen_info(back=["root/BackBtn"]), {"type": "RankUI"}],
               children=[full("bg", BG, sprite="rank/bg"), root])


def endless_score():
    """The endless battle's score, right of the clock."""
    return obj("ScoreDes", [rect(317, 88, 260, 44, anchor=(0.5, 0), pivot=(0.5, 0.5))], children=[
        label("caption", tl(0, 0, 90, 44), "积分", 24, "#C8D0DA", "MiddleRight"),
        label("Score", tl(100, 0, 160, 44), "0", 32, ACCENT, "MiddleLeft")])


def endless_wave_banner():
    """The banner of a new wave, over the middle of the view."""
    return obj("nextLevelBegin", [rect(0, 100, 520, 110)], active=False, children=[
        panel("nextLevelBg", rect(stretch=True), "#000000", sprite="battle/wave_banner", alpha=0.0, raycast=False),
        label("nextLevelT", rect(stretch=True), "", 52, ACCENT)])


def endless_wave_number():
    """The wave being fought, under the clock."""
    return obj("waveDes", [rect(0, 76, 240, 40, anchor=(0.5, 0), pivot=(0.5, 0.5))], children=[
        label("caption", tl(0, 0, 110, 40), "波次", 24, "#C8D0DA", "MiddleRight"),
        label("waveT", tl(120, 0, 120, 40), "1", 30, align="MiddleLeft")])


def result_success_endless():
    """The endless result board: the run's score, head shots, best combo, coins and diamonds."""
    def button_at(name, x, caption, color):
        return obj(name, [mid(x, 200, 220, 64), image(color), {"type": "Button", "interactable": False}],
                   children=[label("label", mid(0, 0, 220, 64), caption, 26)])

    return panel("resultSucessImage2", mid(0, 0, 820, 520), "#1E2A3A", sprite="board_success", active=False, children=[
        panel("Amin", mid(0, -210, 420, 80), "#FFD24A", raycast=False, active=False,
              children=[label("title", mid(0, 0, 420, 80), "挑战结束", 40, "#3A2A00")]),
        obj("endCounts", [mid(0, -80, 700, 150)], children=[
            label("allCount", mid(0, -40, 700, 60), "0", 48, ACCENT),
            label("headCount", mid(-170, 30, 320, 40), "", 24),
            label("comboMax", mid(170, 30, 320, 40), "", 24)]),
        obj("passImg", [mid(0, 60, 600, 48)], children=[
            reward_icon("goldImg", -170, 0, "icon_gold", "#FFD24A", "coin_value", "goldPercent"),
            reward_icon("diamondImg", 110, 0, "icon_diamond", "#6AD8FF", "diamond_value", "dimondPercent")]),
        obj("sucess_ScrollP", [mid(0, 130, 700, LOOT_CELL_H)], children=[obj("sucess_ScrollZ", [mid(0, 0, 0, LOOT_CELL_H)])]),
        button_at("ok", -150, "返回", "#3C78C8"),
        button_at("repeat", 150, "再来一次", "#C87828"),
    ])


def audio_manager():
    # Two sources: effects first, then the looping music.
    return obj("AudioMgr", [{"type": "AudioMusicManager"}, {"type": "AudioSource", "playOnAwake": False},
                            {"type": "AudioSource", "playOnAwake": False, "loop": True}])


# ------------------------------------------------------------------ missions, sign-in, activities

MISSION_ROWS = 5


def reward_slot(name, x, y):
    """A reward entry: its kind's colour, its name and the amount."""
    return panel(name, tl(x, y, 140, 64), PANEL_DARK, active=False, children=[
        panel("icon", tl(4, 12, 40, 40), ACCENT, raycast=False),
        label("name", tl(48, 4, 90, 28), "", 18, "#C8D0DA", "MiddleLeft"),
        label("amount", tl(48, 32, 90, 28), "", 20, align="MiddleLeft"),
    ])


def mission_row(k):
    return panel("row_%d" % k, tl(40, 206 + (k - 1) * 90, 1200, 84), PANEL, active=False, children=[
        label("describe", tl(20, 0, 460, 84), "", 26, align="MiddleLeft"),
        reward_slot("reward_1", 500, 10), reward_slot("reward_2", 650, 10), reward_slot("reward_3", 800, 10),
        button("claimButton", tl(990, 16, 190, 52), "领取", GREEN, size=26, active=False),
        panel("undone", tl(990, 16, 190, 52), PANEL_DARK, active=False, children=[
            label("progress", rect(stretch=True), "", 24, "#C8D0DA")]),
        panel("taken", tl(990, 16, 190, 52), GREY, active=False, children=[
            label("Text", rect(stretch=True), "已领取", 24)]),
    ])


def mission_screen():
    """Daily and main-line missions in pages of five rows: what to do, the reward, its state."""
    tabs = [button("dailyTab", tl(40, 130, 200, 60), None, BUTTON, children=[
                label("Text", rect(stretch=True), "每日任务", 26), corner_badge()]),
            button("mainTab", tl(250, 130, 200, 60), None, GREY, children=[
                label("Text", rect(stretch=True), "主线任务", 26), corner_badge()])]
    return obj("MissionScreen", [canvas(12), screen_info(back=["BackBtn"]), {"type": "MissionScreen"}], children=[
        full("bg", BG),
        label("title", tl(480, 130, 320, 60), "任务", 36, ACCENT),
    ] + tabs + [mission_row(k) for k in range(1, MISSION_ROWS + 1)] + [
        button("prevPage", tl(480, 660, 90, 50), "<", PANEL_DARK, size=30),
        label("pageText", tl(580, 660, 120, 50), "1/1", 24),
        button("nextPage", tl(710, 660, 90, 50), ">", PANEL_DARK, size=30),
        button("BackBtn", tl(1090, 130, 150, 60), "返回", RED, size=28),
    ])


def reward_board():
    """What a claim gave."""
    kids = [reward_slot("entry_%d" % k, 40 + (k - 1) * 180, 100) for k in (1, 2, 3)] + [
        button("okButton", tl(180, 200, 240, 60), "确定", GREEN, size=28)]
    return modal("RewardBoard", 600, 290, "获得奖励", kids, 65, behaviour="RewardBoard", back=("board/okButton",))


SLOT_W, SLOT_H = 124, 58


def attendance_slot(n):
    x = (n - 1) % 5 * (SLOT_W + 4)
    y = 50 + (n - 1) // 5 * (SLOT_H + 4)
    return panel("attItem_%d" % n, tl(x, y, SLOT_W, SLOT_H), PANEL_DARK, children=[
        label("day", tl(4, 2, 40, 22), str(n), 16, "#C8D0DA", "MiddleLeft"),
        label("vip", tl(60, 2, 60, 22), "VIPx2", 14, ACCENT, "MiddleRight", active=False),
        panel("icon", tl(6, 27, 26, 26), ACCENT, raycast=False),
        label("amount", tl(36, 24, 86, 32), "", 17, align="MiddleLeft"),
        panel("done", rect(stretch=True), GREEN, alpha=0.92, raycast=False, active=False, children=[
            label("Text", rect(stretch=True), "已签", 22)]),
    ])


def attendance_board():
    """The month calendar (one slot per day, the n-th sign-in takes slot n) and the cumulative track."""
    month = obj("month", [tl(30, 80, 640, 550)], children=[
        label("monthText", tl(0, 0, 200, 44), "", 30, ACCENT, "MiddleLeft"),
        label("countText", tl(200, 0, 440, 44), "", 24, align="MiddleRight"),
        obj("scroll", [tl(0, 0, 640, 490)], children=[attendance_slot(n) for n in range(1, 32)]),
        button("signButton", tl(200, 492, 240, 54), "签到", GREEN, size=28),
        label("checkText", tl(450, 492, 190, 54), "签到成功", 24, GREEN, active=False),
    ])
    awards = [button("addAward_%d" % a, tl(((a - 1) % 5) * 94, 50, 86, 86), None, BUTTON, active=a <= 5, children=[
        label("Text", tl(0, 6, 86, 34), str(a), 26),
        label("day", tl(0, 44, 86, 30), "", 16, "#C8D0DA"),
        panel("finished", rect(stretch=True), GREY, alpha=0.7, raycast=False, active=False)])
        for a in range(1, 41)]
    detail = panel("detail", tl(0, 200, 470, 290), PANEL_DARK, children=[
        label("title", tl(0, 6, 470, 40), "", 26, ACCENT),
    ] + [panel("entry_%d" % k, tl(20, 50 + (k - 1) * 50, 430, 44), PANEL, active=False, children=[
        panel("icon", tl(4, 4, 36, 36), ACCENT, raycast=False),
        label("name", tl(50, 0, 220, 44), "", 22, align="MiddleLeft"),
        label("amount", tl(280, 0, 140, 44), "", 22, align="MiddleRight")]) for k in (1, 2, 3)] + [
        button("takeButton", tl(135, 222, 200, 54), "领取", GREEN, size=26, active=False),
        label("takenMark", tl(135, 222, 200, 54), "已领取", 26, GREY, active=False),
        label("notReachedMark", tl(85, 222, 300, 54), "", 24, "#C8D0DA", active=False),
    ])
    track = obj("total", [tl(700, 80, 470, 550)], children=[
        label("totalText", tl(0, 0, 470, 44), "", 26, align="MiddleLeft")] + awards + [
        button("prevAwards", tl(0, 146, 80, 44), "<", PANEL, size=26),
        label("awardPage", tl(90, 146, 290, 44), "", 22, "#C8D0DA"),
        button("nextAwards", tl(390, 146, 80, 44), ">", PANEL, size=26),
        detail,
    ])
    kids = [close_button(1134), month, track]
    return modal("AttendanceBoard", 1200, 640, "每日签到", kids, 42, behaviour="AttendanceBoard")


ACT_TABS = 8


def activity_screen():
    """The running activities on the left; the chosen one's page on the right, laid out by its mode."""
    tabs = [button("act_%d" % k, tl(40, 140 + (k - 1) * 64, 260, 58), None, PANEL, active=False, children=[
        label("Text", tl(10, 0, 240, 58), "", 24, align="MiddleLeft"), corner_badge()]) for k in range(1, ACT_TABS + 1)]
    chapters = obj("chapterPage", [tl(0, 150, 920, 420)], active=False, children=[
        panel("chapter_%d" % c, tl(0, (c - 1) * 84, 920, 78), PANEL, children=[
            label("title", tl(12, 0, 150, 78), "", 24, ACCENT, "MiddleLeft"),
            label("task_1", tl(170, 4, 390, 34), "", 20, align="MiddleLeft"),
            label("task_2", tl(170, 40, 390, 34), "", 20, align="MiddleLeft"),
            label("reward", tl(565, 0, 150, 78), "", 18, ACCENT),
            button("claim", tl(728, 14, 172, 50), "领取", GREEN, size=24, active=False),
            label("msg", tl(724, 0, 192, 78), "", 16, "#C8D0DA", active=False),
        ]) for c in range(1, 6)])
    tasks = obj("taskPage", [tl(0, 150, 920, 420)], active=False, children=[
        panel("task_%d" % k, tl(0, (k - 1) * 70, 920, 64), PANEL, active=False, children=[
            label("text", tl(12, 0, 420, 64), "", 22, align="MiddleLeft"),
            label("progress", tl(440, 0, 120, 64), "", 22, "#C8D0DA"),
            label("reward", tl(560, 0, 170, 64), "", 18, ACCENT),
            button("claim", tl(740, 8, 160, 48), "领取", GREEN, size=24, active=False),
            label("taken", tl(740, 8, 160, 48), "已领取", 22, GREY, active=False),
        ]) for k in range(1, 7)])
    picture = obj("picturePage", [tl(0, 150, 920, 420)], active=False, children=[
        panel("picture", tl(0, 0, 420, 300), "#2E4057", children=[label("Text", rect(stretch=True), "", 28)]),
        label("reward", tl(450, 20, 460, 60), "", 22, ACCENT, "MiddleLeft"),
        button("GotoButton", tl(450, 230, 240, 64), "前往获得", BUTTON, size=26, active=False),
        button("GetButton", tl(450, 230, 240, 64), "领取", GREEN, size=26, active=False),
        button("GotButton", tl(450, 230, 240, 64), "已领取", GREY, size=26, active=False, interactable=False),
    ])
    text_page = obj("textPage", [tl(0, 150, 920, 420)], active=False, children=[
        label("text", tl(0, 0, 920, 300), "", 26)])
    page = obj("page", [tl(320, 140, 920, 570)], children=[
        label("title", tl(0, 0, 920, 44), "", 32, ACCENT, "MiddleLeft"),
        label("window", tl(0, 44, 920, 30), "", 20, "#C8D0DA", "MiddleLeft"),
        label("desc", tl(0, 76, 920, 70), "", 22, align="UpperLeft"),
        chapters, tasks, picture, text_page,
        label("empty", tl(0, 150, 920, 200), "", 28, active=False),
    ])
    return obj("ActivityScreen", [canvas(12), screen_info(back=["BackBtn"]), {"type": "ActivityScreen"}], children=[
        full("bg", BG),
        label("heading", tl(40, 84, 260, 50), "活动", 34, ACCENT, "MiddleLeft"),
    ] + tabs + [page, button("BackBtn", tl(1090, 84, 150, 50), "返回", RED, size=26)])


# ------------------------------------------------------------------ tutorial overlay

def guide_system():
    """The tutorial's overlay: a grey shade of four pieces round a hole over the step's control
    (placed by the code; the control shows clear and alone takes touches there; framed by
    "highlight"), the pointing hand and the text board the step types out. Drawn above every
    board so none hides the hint."""
    shade = [panel(n, mid(0, 0, 10, 10), "#000000", alpha=0.55) for n in ("shadeTop", "shadeBottom", "shadeLeft", "shadeRight")]
    return obj("guideSystem", [canvas(60), {"type": "GuideEffectManager"}], children=[
        obj("greyShade", [rect(stretch=True)], children=shade, active=False),
        panel("highlight", mid(0, 0, 100, 100), ACCENT, alpha=0.18, raycast=False, active=False),
        panel("hand", mid(0, 0, 110, 70), "#F2C14E", raycast=False, active=False, children=[
            label("handText", rect(stretch=True), "点这里", 26, "#20262E")]),
        button("skipGuide", rect(-20, 100, 200, 56, **TOP_RIGHT), "跳过教程", BUTTON, size=24, active=False),
        panel("normalSmallBoard", mid(0, -170, 640, 120), PANEL, alpha=0.92, raycast=False, children=[
            label("boardText", tl(16, 8, 608, 104), "", 26, "#FFFFFF", "MiddleLeft")]),
    ])


def text_pop():
    """The typing text box of level 1's ending; a tap shows the whole text."""
    return obj("TextPopEffect", [canvas(61), screen_info("board", top_bar=False), {"type": "TextPopEffect"}], children=[
        obj("tapArea", [rect(stretch=True), image(DIM, alpha=0.0), {"type": "Button"}]),
        panel("box", mid(0, 220, 900, 130), PANEL, alpha=0.92, raycast=False, children=[
            label("Text", tl(24, 12, 852, 106), "", 30, "#FFFFFF", "MiddleLeft")]),
    ])


PREFABS = {
    "mainUI/TitleUI": title_ui,
    "mainUI/LoadingUI": loading_ui,
    "mainUI/MainUI": main_ui,
    "mainUI/TopBar": top_bar,
    "mainUI/LevelScreen": level_screen,
    "mainUI/LevelInfoBoard": level_info_board,
    "mainUI/StarAward": star_award,
    "mainUI/StarAwardPg": star_award_page,
    "mainUI/SettingBoard": setting_board,
    "mainUI/KeyBoard": key_board,
    "mainUI/WeaponScreen": weapon_screen,
    "mainUI/EquipScreen": equip_screen,
    "mainUI/ShopScreen": shop_screen,
    "common/BuyEnergyBoard": buy_energy_board,
    "mainUI/PlayerBoard": player_board,
    "common/MessageBoard": message_board,
    "common/NextLevelBoard": next_level_board,
    "common/OfferBoard": offer_board,
    "common/BuyItemTips": bomb_offer_board,
    "battleui/sceneUI": scene_ui,
    "battleui/ZombieAttack": zombie_attack,
    "actor/common/resultFail": result_fail,
    "actor/common/resultSucess": result_success,
    "actor/common/AudioMgr": audio_manager,
    "common/ReBornPresent": reborn_board,
    "common/SucDropItem": drop_cell,
    "battleui/endlessui/scorePop": score_popup,
    "battleui/endlessui/ScoreDes": endless_score,
    "battleui/endlessui/nextLevelBegin": endless_wave_banner,
    "battleui/endlessui/waveDes": endless_wave_number,
    "mainUI/RankScreen": rank_screen,
    "mainUI/RankItem": rank_item,
    "mainUI/PowerStageItem": power_stage_item,
    "common/AwardItem": award_item,
    "mainUI/MissionScreen": mission_screen,
    "common/RewardBoard": reward_board,
    "mainUI/AttendanceBoard": attendance_board,
    "mainUI/ActivityScreen": activity_screen,
    "items/guideSystem": guide_system,
    "items/TextPopEffect": text_pop,
}


def main(argv):
    assets = argv[1] if len(argv) > 1 else c.ASSETS_DIR
    for path, make in PREFABS.items():
        write_prefab(assets, path, make())
        print("resources/%s" % path)
    scenes = {
        "Splash": splash_scene(),
        "TitleScene": ui_scene("TitleMain", ["TitleMain"], "mainUI/TitleUI", "#000000"),
        "loading": ui_scene("Loading", ["Loading"], "mainUI/LoadingUI", "#000000"),
        "MenuScene": [obj("Main Camera", [camera(background=BG)], tag="Main Camera"),
                      obj("MainSceneControl", [{"type": t} for t in ["MainFunc", "MainUiControl", "SelectModeUI",
                                                                      "ScreenStack", "EconomyButtons"]],
                          children=[prefab_copy("mainUI/MainUI"), prefab_copy("mainUI/TopBar")])],
    }
    for name, objects in scenes.items():
        write_scene(assets, name, objects)
        print("scenes/%s" % name)


if __name__ == "__main__":
    main(sys.argv)
