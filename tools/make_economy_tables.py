#!/usr/bin/env python3
"""Writes the economy's tables (everything but wpn_parts, see make_wpn_parts.py) from economy.py.

Tables: wpnConfig, wpn_up, cost, equip, equip_up, defense, hero, hero_up, initial_info, items,
item_use, item_shop, item_special_bullet, goods, physical_strength, physical_strength_renew,
online_time_reward, mode, reward, language. The description and header lines of each file stay as
they are; only the rows are rewritten.

usage: tools/make_economy_tables.py [TABLES_DIR]
"""

import sys

import economy as e


def wpn_config_rows():
    rows = []
    for w in e.PLAYER_WEAPONS:
        feel = e.LINE_FEEL[w.wpn_type]
        shop = e.WEAPON_GOODS.get(w.id)
        if shop:
            shop_id = shop[0]
        elif w.id in e.ELITE_WEAPONS:
            shop_id = e.ELITE_BUNDLE
        else:
            shop_id = -1
        row = {
            "wpn_ID": w.id, "wpn_type": w.wpn_type, "type_name": w.type_name, "wpn_name": w.name,
            "wpn_introduce": w.intro, "wpn_model": "wpn_%d" % w.id, "wpn_texture": "tex_wpn_%d" % w.id,
            "wpn_config": "icon_wpn_%d" % w.id, "wpn_shop_ID": shop_id, "highest_star": w.stars,
            "highest_level": e.PART_LEVELS, "wpn_combat": e.weapon_combat(w), "fire_power": float(w.fire_power),
            "penetrate": w.penetrate, "wpn_penetrate": w.penetrate, "crit": w.crit,
            "crit_damage": feel["crit_damage"], "headshot_damage": feel["headshot"], "fire_rate": w.fire_rate,
            "reload_speed": w.reload, "magazine_size": float(w.magazine), "bullet_nub": float(w.magazine * 6),
            "accuracy": w.accuracy, "accuracy_angle": feel["accuracy_angle"], "stability_angle": w.stability,
            "recoil": feel["recoil"], "aim_angle": float(feel["aim_angle"]), "aim_fov": float(w.aim_fov),
            "back_speed": feel["back_speed"], "decrease_speed": float(feel["decrease"]),
            "increase_spped": float(feel["increase"]), "down_value": feel["down_value"],
            "up_value": feel["up_value"], "max_value": feel["max_value"], "shake_value": feel["shake_value"],
            "spark_rate": 1.0, "spark_type": 2.0 if w.stars >= 5 else 1.0, "is_ballistic": 0,
            "para_1": feel["para_1"], "para_2": float(feel["para_2"]), "fire_effect": "-1",
            "sound_fire": feel["sound_fire"], "sound_reload": feel["sound_reload"],
        }
        for part in range(1, e.PARTS + 1):
            row["wpn_parts_%d" % part] = "part_%d_%d" % (w.id, part)
        rows.append(row)
    for w in e.ENEMY_WEAPONS:
        row = {
            "wpn_ID": w.id, "wpn_type": w.wpn_type, "type_name": e.LINES[w.wpn_type - 1][1], "wpn_name": w.name,
            "wpn_introduce": "-1", "wpn_model": w.model, "wpn_texture": "-1", "wpn_config": "-1",
            "wpn_shop_ID": -1, "highest_star": 1, "highest_level": e.ENEMY_WEAPON_LEVELS,
            "wpn_combat": int(round(w.fire_power * w.fire_rate * 0.6)), "fire_power": float(w.fire_power),
            "penetrate": 0.0, "wpn_penetrate": 0.0, "crit": w.crit, "crit_damage": 1.5,
            "headshot_damage": w.headshot, "fire_rate": w.fire_rate, "reload_speed": w.reload,
            "magazine_size": float(w.magazine), "bullet_nub": float(w.magazine * 10), "accuracy": w.accuracy,
            "accuracy_angle": w.accuracy_angle, "stability_angle": 0.0, "recoil": 1.0, "aim_angle": 40.0,
            "aim_fov": 30.0, "back_speed": 0.25, "decrease_speed": 40.0, "increase_spped": 60.0,
            "down_value": 0.1, "up_value": 0.3, "max_value": 3.0, "shake_value": 0.3, "spark_rate": 1.0,
            "spark_type": 1.0, "is_ballistic": 0, "para_1": 0.0, "para_2": 100.0,
            "fire_effect": "ef_diren_gongji", "sound_fire": w.sound,
            "sound_reload": w.sound.replace("_fire", "_reload"),
        }
        for part in range(1, e.PARTS + 1):
            row["wpn_parts_%d" % part] = "-1"
        rows.append(row)
    return rows


def wpn_up_rows():
    # Player weapons first: the hero record takes its default weapon from the first row.
    rows = []
    zero = {c: 0.0 for c in ("fire_power_add", "penetrate_add", "crit_add", "fire_rate_add", "magazine_size_add",
                             "reload_speed_add", "accuracy_add", "recoil_add")}
    for w in e.PLAYER_WEAPONS:
        row = {"wpn_all_ID": w.id * 1000 + 1, "wpn_ID": w.id, "wpn_lv": 1, "wpn_money": 0, "wpn_combat_add": 0}
        row.update(zero)
        rows.append(row)
    for w in e.ENEMY_WEAPONS:
        for level in range(1, e.ENEMY_WEAPON_LEVELS + 1):
            row = {"wpn_all_ID": w.id * 1000 + level, "wpn_ID": w.id, "wpn_lv": level, "wpn_money": 0}
            row.update(e.enemy_level_bonus(w, level))
            rows.append(row)
    return rows


def cost_row(cid, materials):
    row = {"cost_ID": cid, "cost_type": len(materials)}
    for k, (item, count) in enumerate(materials, start=1):
        row["obj_ID_%d" % k] = item
        row["obj_nub_%d" % k] = count
    return row


def cost_rows():
    rows = [cost_row(e.NO_MATERIALS, [])]
    for factor in (1, 2, 3):
        for band in range(2, 9):
            rows.append(cost_row(10000 + factor * 100 + band, e.part_materials(factor, band)))
    for band in range(2, 7):
        rows.append(cost_row(20000 + band, e.EQUIP_MATERIALS[band]))
    return rows


def equip_rows():
    rows = []
    for eid, (name, pic, combat, base, _per_level) in sorted(e.EQUIP.items()):
        row = {"equip_ID": eid, "equip_type": eid, "equip_name": name, "equip_pic": pic, "equip_combat": combat,
               "hero_wpn_add": base.get("hero_wpn_add", 0.0)}
        for c in e.EQUIP_BONUS_COLUMNS:
            row[c] = base.get(c, 0.0) if c != "hero_HP_add" else base.get(c, 0)
        rows.append(row)
    return rows


def equip_up_rows():
    rows = []
    for eid, (_name, _pic, combat, _base, per_level) in sorted(e.EQUIP.items()):
        for level in range(1, e.EQUIP_LEVELS + 1):
            k = level - 1
            top = level >= e.EQUIP_LEVELS
            row = {
                "equip_all_ID": eid * 1000 + level, "equip_ID": eid, "equip_LV": level,
                "equip_gold": 0 if top else e.equip_gold(level),
                "equip_diamond": -1 if top else e.equip_diamonds(level),
                "equip_success": 0.0 if top else e.equip_success(level),
                "cost_ID": e.equip_cost_id(level),
                "equip_combat_add": int(round(combat * 0.25 * k)),
            }
            for c in e.EQUIP_BONUS_COLUMNS:
                step = per_level.get(c, 0)
                row[c] = step * k if c == "hero_HP_add" else round(step * k, 4)
            rows.append(row)
    return rows


def defense_rows():
    return [
        # Row 1 serves the player and every ordinary enemy: the head is the weak spot.
        {"ID": 1, "def_head": 0.3, "def_body": 1.0, "def_limbs": 1.2},
        {"ID": 2, "def_head": 0.6, "def_body": 1.5, "def_limbs": 1.5},   # shielded troops
        {"ID": 3, "def_head": 0.8, "def_body": 1.2, "def_limbs": 1.2},   # bosses
        {"ID": 4, "def_head": 0.2, "def_body": 0.8, "def_limbs": 1.0},   # zombies
        {"ID": 5, "def_head": 1.0, "def_body": 1.0, "def_limbs": 1.0},   # drones and turrets: no weak spot
    ]


def hero_rows():
    b = e.HERO_BASE
    return [{"hero_ID": e.HERO_ID, "hero_model": 1, "hero_name": "猎鹰", "hero_HP": b["hp"],
             "hero_def": b["defence"], "hero_crit": b["crit"], "hero_speed": b["speed"], "hero_wpn": b["wpn"]}]


def hero_up_rows():
    rows = []
    for level in range(1, e.HERO_LEVELS + 1):
        bonus = e.hero_level_bonus(level)
        rows.append({
            "hero_all_ID": e.HERO_ID * 1000 + level, "hero_ID": e.HERO_ID, "hero_LV": level,
            "hero_MaxEXP": e.hero_max_exp(level), "hero_TotalEXP": e.hero_total_exp(level),
            "hero_renew_max": bonus["energy"], "hero_HP_add": bonus["hp"], "hero_def_add": bonus["defence"],
            "hero_crit_add": bonus["crit"], "hero_speed_add": bonus["speed"], "hero_wpn_add": bonus["wpn"],
        })
    return rows


def initial_info_rows():
    # The first data row: the profile reads it by position, the level screen by id "1".
    return [{
        "ID": 1, "gold_nub": 2000, "diamond_nub": 50, "level_no": 0, "hero_all_ID": e.HERO_ID * 1000 + 1,
        "hero_EXP": 0,
        "equip_all_ID1": 201001, "equip_all_ID2": 202001, "equip_all_ID3": 203001, "equip_all_ID4": 204001,
        "equip_all_ID5": 205001,
        "wpn_all_ID1": e.STARTING_WEAPON * 1000 + 1, "wpn_lv1": 1, "wpn_all_ID2": -1, "wpn_lv2": 1,
        "wpn_all_ID3": -1, "wpn_lv3": 1,
        "item_ID1": e.GRENADE, "item_nub1": 3, "item_ID2": e.ROCKET, "item_nub2": 2, "item_ID3": e.MEDKIT,
        "item_nub3": 2,
        "music": 1, "sound_effect": 1, "aim_assist": 1, "sensitivity": 50,
    }]


def items_rows():
    rows = []
    for (iid, itype, name, desc, pic, grade, usable, buy, sell, found, where) in e.ITEMS:
        rows.append({"items_ID": iid, "items_type": itype, "items_name": name, "items_describe": desc,
                     "items_pic": pic, "items_value": grade, "items_use": usable, "items_buy": buy,
                     "items_sell": sell, "items_get": found, "items_get_word": where})
    for w in e.PLAYER_WEAPONS:
        rows.append({"items_ID": e.clip_id(w.id), "items_type": e.TYPE_CLIP, "items_name": w.name + "特种弹夹",
                     "items_describe": "装填后子弹附加额外伤害", "items_pic": "clip_%d" % w.id,
                     "items_value": min(4, 1 + w.tier // 2), "items_use": 0, "items_buy": 5 + 2 * w.tier,
                     "items_sell": 50 * w.tier, "items_get": "15|20|25|30|35|40",
                     "items_get_word": "首领关卡掉落、特种弹商店"})
    return rows


def item_use_rows():
    def row(iid, itype, name, desc, nub=0, price=0, rng=0, lower=0.0, upper=0.0, angle=0.0, cool=0.0, hp=0.0,
            gap=0, time=0.0, wpn="-1"):
        return {"item_ID": iid, "item_type": itype, "item_name": name, "item_describe": desc, "item_nub": nub,
                "item_price": price, "item_range": rng, "item_damage_lower": lower, "item_damage_upper": upper,
                "atk_angle": angle, "item_cool": cool, "item_HP": hp, "shot_gap": gap, "shot_time": time,
                "shot_wpn": wpn}

    rows = [
        row(e.GRENADE, e.IT_GRENADE, "手雷", "范围爆炸伤害", nub=3, price=15, rng=6, lower=300, upper=400, cool=3.0),
        row(e.ROCKET, e.IT_RPG, "火箭弹", "命中爆炸，威力巨大", nub=3, price=20, rng=5, lower=500, upper=700,
            cool=3.0),
        # Heals this share of the hero's maximum hit points; a healer enemy scales it by its item power.
        row(e.MEDKIT, e.IT_CURE, "医疗包", "恢复生命值", nub=3, price=20, lower=e.MEDKIT_HEAL[0],
            upper=e.MEDKIT_HEAL[1], cool=3.0),
    ]
    for bid, (name, desc, lower, upper) in sorted(e.BUFFS.items()):
        rows.append(row(bid, e.IT_PLAYER_ADD, name, desc, nub=1, price=10, lower=lower, upper=upper))
    rows += [
        # Shootable props: an oil barrel blows up enemies nearby, a crate only breaks.
        row(e.OIL_BARREL, e.IT_OIL, "油桶", "击毁后爆炸", rng=6, lower=250, upper=350, hp=60.0),
        row(e.CRATE, e.IT_BURN, "木箱", "可被击毁", hp=40.0),
        # A boss's fire bomb: burning ground that pulses every shot_gap seconds for shot_time seconds.
        row(e.FIRE_BOMB, e.IT_BURN, "燃烧瓶", "落地后持续燃烧", rng=4, lower=30, upper=50, gap=1, time=5.0),
    ]
    cannons = [(801, "机枪炮台", 60, 90.0, 2000.0), (802, "重机枪炮台", 70, 90.0, 3000.0),
               (803, "速射炮台", 80, 60.0, 4000.0)]
    for iid, name, rng, angle, hp in cannons:
        rows.append(row(iid, e.IT_CANNON, name, "自动索敌射击的炮台", rng=rng, angle=angle, hp=hp, gap=3, time=4.0,
                        wpn=str(e.CANNON_ITEMS[iid])))
    # Whole numbers: the skill reads its range and damage as integers.
    rows.append(row(e.AVATAR_BOMB, e.IT_AVATAR, "空袭", "呼叫六枚炸弹轰炸前方", nub=e.AVATAR_PACK,
                    price=e.AVATAR_PRICE, rng=5, lower=800, upper=1000, cool=0.0))
    return rows


def item_shop_rows():
    # Slots 1-3 match the battle buttons item_1 (rocket), item_2 (grenade) and the medical kit.
    return [
        {"ID": 1, "item_ID": e.ROCKET, "item_name": "火箭弹", "item_describe": "购买3枚火箭弹", "item_number": 3,
         "out_price": 20, "out_unit": e.UNIT_DIAMOND, "unlock_word": "完成火箭弹教学后解锁"},
        {"ID": 2, "item_ID": e.GRENADE, "item_name": "手雷", "item_describe": "购买3枚手雷", "item_number": 3,
         "out_price": 15, "out_unit": e.UNIT_DIAMOND, "unlock_word": "完成手雷教学后解锁"},
        {"ID": 3, "item_ID": e.MEDKIT, "item_name": "医疗包", "item_describe": "购买3个医疗包", "item_number": 3,
         "out_price": 20, "out_unit": e.UNIT_DIAMOND, "unlock_word": "完成医疗包教学后解锁"},
        {"ID": 4, "item_ID": -1, "item_name": "战斗增益", "item_describe": "随机获得一种本场战斗增益", "item_number": 1,
         "out_price": 10, "out_unit": e.UNIT_DIAMOND, "unlock_word": "完成增益教学后解锁"},
    ]


def special_bullet_rows():
    rows = []
    for w in e.PLAYER_WEAPONS:
        rows.append({
            "item_ID": e.clip_id(w.id), "item_type": e.TYPE_CLIP, "wpn_ID": w.id, "item_name": w.name + "特种弹夹",
            "item_word": "子弹附加固定伤害与百分比伤害", "items_pic": "clip_%d" % w.id,
            "fixed_damage": int(round(w.fire_power * 0.25)), "Percent_damage": round(0.25 + 0.05 * w.tier, 2),
            "item_number": 3, "item_price": float(500 * w.tier),
        })
    return rows


ELITE = e.ELITE_BUNDLE


def goods():
    """Kind -> (show_type, rebuy, board, title, text, unit, price, entries)."""
    G, D, W, I, V = e.OBJ_GOLD, e.OBJ_DIAMOND, e.OBJ_WEAPON, e.OBJ_ITEM, e.OBJ_VIP
    RMB, DIA, GOLD = e.UNIT_RMB, e.UNIT_DIAMOND, e.UNIT_GOLD
    kinds = {
        1: (1, 1, "gold_small", "一袋金币", "获得6000金币", DIA, 60, [(G, 0, 6000)]),
        2: (1, 1, "gold_big", "一箱金币", "获得30000金币", DIA, 280, [(G, 0, 30000)]),
        3: (1, 1, "gold_huge", "金币宝箱", "获得60000金币", DIA, 520, [(G, 0, 60000)]),
        4: (1, 1, "diamond_small", "一把钻石", "获得60钻石", RMB, 6, [(D, 0, 60)]),
        5: (1, 1, "diamond_big", "一袋钻石", "获得330钻石", RMB, 30, [(D, 0, 330)]),
        6: (1, 1, "diamond_huge", "一箱钻石", "获得800钻石", RMB, 68, [(D, 0, 800)]),
        12: (4, 0, "present_newbie", "新手礼包", "金币与战斗道具，仅限购买一次", RMB, 1,
             [(G, 0, 10000), (I, e.GRENADE, 5), (I, e.ROCKET, 5), (I, e.MEDKIT, 3)]),
        13: (4, 0, "present_best", "超值武器礼包", "三条武器线各一把四阶武器", RMB, 30,
             [(W, 1104, 1), (W, 1204, 1), (W, 1304, 1), (D, 0, 200)]),
        14: (4, 0, "present_vip", "VIP礼包", "永久VIP特权：钻石八折、经验金币钻石加成", RMB, 30,
             [(V, 0, 1), (W, 1102, 1), (D, 0, 300)]),
        15: (2, 1, "present_item", "道具礼包", "手雷、火箭弹、医疗包各5个", DIA, 100,
             [(I, e.GRENADE, 5), (I, e.ROCKET, 5), (I, e.MEDKIT, 5)]),
        16: (4, 0, "present_sniper", "狙击礼包", "狙击步枪与专用特种弹夹", RMB, 12,
             [(W, 1203, 1), (I, e.clip_id(1203), 3), (G, 0, 10000)]),
        17: (4, 0, "present_assault", "突击礼包", "突击步枪与专用特种弹夹", RMB, 12,
             [(W, 1103, 1), (I, e.clip_id(1103), 3), (G, 0, 10000)]),
        18: (2, 1, "present_reborn", "原地复活", "立即复活并获得2个医疗包", DIA, 50, [(I, e.MEDKIT, 2)]),
        19: (2, 1, "present_grenade", "手雷补给", "获得10枚手雷", DIA, 60, [(I, e.GRENADE, 10)]),
        20: (2, 1, "present_rocket", "火箭弹补给", "获得10枚火箭弹", DIA, 60, [(I, e.ROCKET, 10)]),
        24: (1, 1, "gold_mountain", "金币金库", "获得120000金币", DIA, 1000, [(G, 0, 120000)]),
        25: (1, 1, "diamond_mountain", "钻石宝库", "获得1600钻石", RMB, 128, [(D, 0, 1600)]),
        26: (2, 1, "present_grenade_pro", "爆破专家礼包", "大量手雷与医疗包", RMB, 6,
             [(I, e.GRENADE, 20), (I, e.MEDKIT, 5)]),
        27: (2, 1, "present_rocket_pro", "火箭专家礼包", "大量火箭弹与医疗包", RMB, 6,
             [(I, e.ROCKET, 20), (I, e.MEDKIT, 5)]),
        28: (2, 1, "present_medal", "勋章礼包", "铜质与银质勋章", DIA, 150,
             [(I, e.MEDAL_BRONZE, 10), (I, e.MEDAL_SILVER, 3)]),
        29: (2, 1, "present_medal_supreme", "至尊勋章礼包", "银质与金质勋章", RMB, 30,
             [(I, e.MEDAL_SILVER, 10), (I, e.MEDAL_GOLD, 5)]),
        30: (5, 1, "present_once_max", "一键满级", "所选配件或装备立即升到满级", RMB, 6, []),
        32: (4, 0, "present_cheap", "特惠礼包", "超低价礼包，仅限购买一次", RMB, 1,
             [(D, 0, 60), (G, 0, 5000), (I, e.GRENADE, 3)]),
        33: (2, 1, "present_cheap_reborn", "免费复活", "观看视频复活并获得2个医疗包", RMB, 0, [(I, e.MEDKIT, 2)]),
        34: (2, 1, "present_cure", "医疗补给", "获得10个医疗包", DIA, 60, [(I, e.MEDKIT, 10)]),
        41: (2, 1, "present_medal_small", "勋章小礼包", "获得5枚铜质勋章", DIA, 50, [(I, e.MEDAL_BRONZE, 5)]),
        44: (5, 1, "present_weapon_all_max", "武器全配件满级", "当前武器的七个配件立即满级", RMB, 30, []),
        45: (5, 1, "present_equip_all_max", "装备全部满级", "五件装备立即升到满级", RMB, 30, []),
        60: (2, 1, "present_battle_supply", "战前补给", "手雷、火箭弹与医疗包", DIA, 30,
             [(I, e.GRENADE, 2), (I, e.ROCKET, 1), (I, e.MEDKIT, 1)]),
        61: (2, 1, "present_battle_cure", "战前医疗包", "获得3个医疗包", DIA, 20, [(I, e.MEDKIT, 3)]),
        62: (2, 1, "present_battle_rocket", "战前火箭弹", "获得3枚火箭弹", DIA, 20, [(I, e.ROCKET, 3)]),
        63: (2, 1, "present_battle_grenade", "战前手雷", "获得3枚手雷", DIA, 15, [(I, e.GRENADE, 3)]),
        64: (2, 1, "present_equip_parts", "装备材料包", "升级装备所需材料", DIA, 80,
             [(I, e.GEAR_FIBRE, 20), (I, e.GEAR_PLATE, 5)]),
        65: (2, 1, "present_weapon_parts", "配件材料包", "升级武器配件所需材料", DIA, 80,
             [(I, e.PART_SCRAP, 20), (I, e.PART_PRECISION, 5), (I, e.PART_ALLOY, 1)]),
        66: (2, 1, "present_skill", "空袭补给", "获得%d次空袭" % e.AVATAR_PACK, DIA, e.AVATAR_PRICE,
             [(I, e.AVATAR_BOMB, e.AVATAR_PACK)]),
    }
    kinds[ELITE] = (4, 0, "present_elite", "精英武器礼包", "三条武器线的顶级武器", RMB, 98,
                    [(W, wid, 1) for wid in e.ELITE_WEAPONS] + [(D, 0, 500)])
    for wid, (kind, unit, price) in e.WEAPON_GOODS.items():
        w = e.WEAPON_BY_ID[wid]
        kinds[kind] = (3, 0, "present_weapon_%d" % wid, w.name, w.intro, unit, price, [(W, wid, 1)])
    return kinds



def entry_cells(entries, type_col, id_col, amount_col):
    """Reward entries (kind, id, amount) as the numbered columns 1..5 of a row."""
    if len(entries) > 5:
        raise ValueError("more than five entries: %s" % (entries,))
    cells = {}
    for n, (otype, oid, amount) in enumerate(entries, start=1):
        cells[type_col % n], cells[id_col % n], cells[amount_col % n] = otype, oid, amount
    return cells


def goods_rows():
    rows = []
    for kind, (show, rebuy, board, title, text, unit, price, entries) in sorted(goods().items()):
        row = {"goods_ID": kind, "show_type": show, "rebuy": rebuy, "pre_name": board, "describe": title,
               "word_describe": text, "unit": unit, "price": float(price)}
        row.update(entry_cells(entries, "object_type_%d", "object_ID_%d", "object_nub_%d"))
        rows.append(row)
    return rows


def physical_strength_rows():
    prices = [30, 40, 50, 60, 80, 100, 120, 150, 180, 200]
    return [{"ID": n, "buy_strength": 60, "cost_diamond": p} for n, p in enumerate(prices, start=1)]


def physical_strength_renew_rows():
    # One point every 6 minutes up to 30; rewards and purchases may stack up to 999.
    return [{"ID": 1, "renew_time": 360.0, "renew_max": 30, "store_max": 999}]


def online_time_reward_rows():
    return [{"ID": n, "online_time_seconds": float(s), "reward_ID": r}
            for n, (s, r) in enumerate(e.ONLINE_REWARDS, start=1)]


def mode_rows():
    # Row order is the mode index: 0 campaign, 1 endless (the endless button tests its lock), then the
    # two modes that no screen enters yet.
    return [
        {"ID": 1, "ModeName": "战役", "LevelCount": 80, "LockState": 0},
        {"ID": 2, "ModeName": "无尽", "LevelCount": 0, "LockState": 0},
        {"ID": 3, "ModeName": "丧尸", "LevelCount": 0, "LockState": -1},
        {"ID": 4, "ModeName": "突围", "LevelCount": 0, "LockState": -1},
    ]


def reward_table_rows():
    rows = []
    for rid, entries in sorted(e.reward_rows().items()):
        row = {"ID": rid, "reward_nub": len(entries)}
        row.update(entry_cells(entries, "reward_type%d", "reward_ID%d", "reward_number%d"))
        rows.append(row)
    return rows


def language_rows():
    words = ["突击步枪", "狙击步枪", "机枪",
             "枪管", "弹夹", "枪身", "枪托", "光学瞄准具", "扳机", "握把",
             "穿透率:", "弹夹容量:", "暴击率:", "后座力:", "精准度:", "射击速度:", "切换速度:",
             "战斗力", "攻击力", "已满级", "金币", "钻石", "体力"]
    return [{"ID": n, "word": w} for n, w in enumerate(words, start=1)]


WRITERS = [
    ("wpnConfig", wpn_config_rows), ("wpn_up", wpn_up_rows), ("cost", cost_rows), ("equip", equip_rows),
    ("equip_up", equip_up_rows), ("defense", defense_rows), ("hero", hero_rows), ("hero_up", hero_up_rows),
    ("initial_info", initial_info_rows), ("items", items_rows), ("item_use", item_use_rows),
    ("item_shop", item_shop_rows), ("item_special_bullet", special_bullet_rows), ("goods", goods_rows),
    ("physical_strength", physical_strength_rows), ("physical_strength_renew", physical_strength_renew_rows),
    ("online_time_reward", online_time_reward_rows), ("mode", mode_rows), ("reward", reward_table_rows),
    ("language", language_rows),
]


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else e.TABLES_DIR
    for name, make in WRITERS:
        print("%s: %d rows" % (name, e.write_table(name, make(), tables_dir)))


if __name__ == "__main__":
    main(sys.argv)
