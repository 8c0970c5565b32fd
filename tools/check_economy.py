#!/usr/bin/env python3
"""Checks that the economy's tables agree with each other.

The table check (holdline-tables) looks at one cell at a time; this looks across tables: every
cost row a part or gear level names exists and lists real materials, every granted item and
weapon exists, the level tables are complete and their prices grow, the starting profile points at
real rows, and so on. Prints one line per problem and exits 1, or prints a summary and exits 0.

usage: tools/check_economy.py [TABLES_DIR]
"""

import os
import sys

DEFAULT_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "tables")

PLAYER_WEAPONS = [1100 + 100 * c + n for c in range(3) for n in range(1, 7)]
PART_LEVELS = 40
PARTS = 7
HOLDABLE_TYPES = {"1", "2", "3", "4", "9"}
MATERIAL_TYPES = {"2", "3"}
NOT_ITEMS = {"1234": "lucky bag", "5001": "kill record", "5002": "head-shot record", "8888": "diamond drop"}
GOODS_KINDS = list(range(1, 46)) + list(range(60, 67))
SINGLE_WEAPON_KINDS = [7, 8, 9, 10, 11, 21, 22, 23, 31, 35, 36, 37, 38, 39, 40, 42]
BUNDLE_KINDS = [13, 16, 17, 43]
REQUIRED_ITEM_USE = [401, 402, 403, 901] + list(range(601, 610))
RANK_PRIZES = {"10100": 1306, "10500": 1106}
GOLD_VALUE = {"1": 1000, "2": 100, "3": 1}  # gold per unit of money, diamonds, gold


def split_fields(line):
    """A comma outside double quotes splits; quotes stay in the cell, as the game reads it."""
    fields, cur, quoted = [], [], False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        if ch == "," and not quoted:
            fields.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    fields.append("".join(cur))
    return fields


class Table:
    def __init__(self, name, tables_dir):
        self.name = name
        path = os.path.join(tables_dir, name + ".csv")
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().splitlines()
        self.header = split_fields(lines[1]) if len(lines) > 1 else []
        self.rows = []
        for line in lines[2:]:
            fields = split_fields(line)
            if not fields[0]:
                continue
            self.rows.append({self.header[j]: fields[j] for j in range(min(len(self.header), len(fields)))})
        self.by_id = {}
        for row in self.rows:
            self.by_id.setdefault(row[self.header[0]], row)

    def cell(self, rid, column):
        """The cell as the game reads it by id: "-1" for a missing row or an empty cell."""
        row = self.by_id.get(str(rid))
        if row is None:
            return "-1"
        value = row.get(column)
        if value is None or value == "":
            return "-1"
        return value


def num(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def whole(text):
    v = num(text)
    return v is not None and v == int(v)


class Checker:
    def __init__(self, tables_dir):
        self.dir = tables_dir
        self.problems = []
        self.t = {}

    def table(self, name):
        if name not in self.t:
            self.t[name] = Table(name, self.dir)
        return self.t[name]

    def fail(self, table, rid, message):
        self.problems.append("%s:%s: %s" % (table, rid, message))

    # -- shared helpers ------------------------------------------------------------------------

    def item_ok(self, table, rid, item_id, what):
        items = self.table("items")
        if item_id in NOT_ITEMS:
            self.fail(table, rid, "%s %s is the %s, not an item" % (what, item_id, NOT_ITEMS[item_id]))
            return
        row = items.by_id.get(item_id)
        if row is None:
            self.fail(table, rid, "%s %s has no items row" % (what, item_id))
        elif row.get("items_type") not in HOLDABLE_TYPES:
            self.fail(table, rid, "%s %s has items_type %s, which no inventory holds" %
                      (what, item_id, row.get("items_type")))

    def entries_ok(self, table, rid, entries):
        """Reward entries (kind, id, amount) as the grant reads them."""
        for kind, oid, amount in entries:
            a = num(amount)
            if a is None or a <= 0 or not whole(amount):
                self.fail(table, rid, "entry (%s, %s) has amount %s" % (kind, oid, amount))
            if kind == "3":
                if int(num(oid) or 0) not in PLAYER_WEAPONS:
                    self.fail(table, rid, "grants weapon %s, which is not a player weapon" % oid)
            elif kind == "4":
                self.item_ok(table, rid, oid, "grants item")
            elif kind not in ("1", "2", "5", "6"):
                self.fail(table, rid, "entry kind %s is not a reward kind" % kind)

    def goods_weapons(self, row):
        out = []
        for n in range(1, 6):
            if row.get("object_type_%d" % n) == "3" and (num(row.get("object_nub_%d" % n)) or 0) > 0:
                out.append(int(num(row["object_ID_%d" % n])))
        return out

    # -- tables ------------------------------------------------------------------------------

    def check_weapons(self):
        cfg, goods = self.table("wpnConfig"), self.table("goods")
        player = [int(r["wpn_ID"]) for r in cfg.rows if len(r["wpn_ID"]) < 5]
        if sorted(player) != PLAYER_WEAPONS:
            self.fail("wpnConfig", "-", "player weapons are %s, expected the 18 of the three lines" % sorted(player))
        for line in range(3):
            ids = [1101 + 100 * line + n for n in range(6)]
            power = [num(cfg.cell(w, "fire_power")) for w in ids]
            for a, b, pa, pb in zip(ids, ids[1:], power, power[1:]):
                if pa is None or pb is None or pb <= pa:
                    self.fail("wpnConfig", b, "fire_power %s is not above %s's %s" % (pb, a, pa))
            last_price = None
            for w in ids:
                if cfg.cell(w, "wpn_type") != str(line + 1):
                    self.fail("wpnConfig", w, "wpn_type %s, its line is %d" % (cfg.cell(w, "wpn_type"), line + 1))
                kind = cfg.cell(w, "wpn_shop_ID")
                if kind == "-1":
                    continue
                row = goods.by_id.get(kind)
                if row is None or w not in self.goods_weapons(row):
                    self.fail("wpnConfig", w, "wpn_shop_ID %s does not sell this weapon" % kind)
                    continue
                if int(kind) not in SINGLE_WEAPON_KINDS:
                    continue
                price = num(row["price"]) * GOLD_VALUE.get(row["unit"], 0)
                if last_price is not None and price <= last_price:
                    self.fail("wpnConfig", w, "costs %d gold-equivalent, not more than the weapon before (%d)" %
                              (price, last_price))
                last_price = price
        start = self.table("initial_info").rows[0].get("wpn_all_ID1") if self.table("initial_info").rows else None
        for kind in SINGLE_WEAPON_KINDS:
            row = goods.by_id.get(str(kind))
            if row is None:
                continue
            # Ownership of a single-weapon kind is decided by its first entry.
            if row.get("object_type_1") != "3":
                self.fail("goods", kind, "a single-weapon kind whose first entry is no weapon")
            elif start and int(num(row["object_ID_1"])) == int(num(start)) // 1000:
                self.fail("goods", kind, "sells the weapon every player starts with")

    def check_wpn_up(self):
        up, cfg = self.table("wpn_up"), self.table("wpnConfig")
        if not up.rows:
            self.fail("wpn_up", "-", "no rows")
            return
        first = up.rows[0]
        if int(num(first["wpn_ID"]) or 0) not in PLAYER_WEAPONS:
            self.fail("wpn_up", first["wpn_all_ID"], "the first row (the hero's default weapon) is no player weapon")
        levels = {}
        for r in up.rows:
            wid, lv = r["wpn_ID"], r["wpn_lv"]
            if wid not in cfg.by_id:
                self.fail("wpn_up", r["wpn_all_ID"], "weapon %s has no wpnConfig row" % wid)
            if not whole(wid) or not whole(lv) or int(num(r["wpn_all_ID"])) != int(wid) * 1000 + int(lv):
                self.fail("wpn_up", r["wpn_all_ID"], "id is not wpn_ID x 1000 + wpn_lv")
                continue
            levels.setdefault(wid, []).append(int(lv))
        for wid in cfg.by_id:
            if len(wid) >= 5 and wid not in levels:
                self.fail("wpn_up", wid, "enemy or cannon weapon without level rows")
        for wid, lv in levels.items():
            if sorted(lv) != list(range(1, len(lv) + 1)):
                self.fail("wpn_up", wid, "levels %s are not 1..%d" % (sorted(lv), len(lv)))

    def check_parts(self):
        parts, cost = self.table("wpn_parts"), self.table("cost")
        gold_at = {}
        for w in PLAYER_WEAPONS:
            for p in range(1, PARTS + 1):
                prev_gold = None
                for lv in range(1, PART_LEVELS + 1):
                    rid = str(w * 1000 + p * 100 + lv)
                    row = parts.by_id.get(rid)
                    if row is None:
                        self.fail("wpn_parts", rid, "missing row")
                        continue
                    if row.get("wpn_parts_type") != str(p) or row.get("wpn_parts_lv") != str(lv):
                        self.fail("wpn_parts", rid, "part or level cell does not match the id")
                    s = num(row.get("wpn_success"))
                    gold = num(row.get("wpn_up_gold"))
                    if lv == PART_LEVELS:
                        if row.get("wpn_up_diamond") != "-1":
                            self.fail("wpn_parts", rid, "the top level offers a quick upgrade")
                        continue
                    if s is None or not 0 < s <= 1:
                        self.fail("wpn_parts", rid, "wpn_success %s is not a chance above 0" % row.get("wpn_success"))
                    if gold is None or gold <= 0 or (prev_gold is not None and gold < prev_gold):
                        self.fail("wpn_parts", rid, "wpn_up_gold %s does not grow with the level" % row.get("wpn_up_gold"))
                    prev_gold = gold if gold is not None else prev_gold
                    gold_at[(w, p, lv)] = gold
                    cid = row.get("cost_ID", "")
                    if cid not in cost.by_id:
                        self.fail("wpn_parts", rid, "cost_ID %s has no cost row" % (cid or "(empty)"))
        for (w, p, lv), gold in gold_at.items():
            before = gold_at.get((w - 1, p, lv))
            if w % 100 > 1 and before is not None and gold is not None and gold < before:
                self.fail("wpn_parts", w * 1000 + p * 100 + lv, "costs less gold than the same step of %d" % (w - 1))

    def check_cost(self):
        for r in self.table("cost").rows:
            cid = r["cost_ID"]
            filled = [k for k in range(1, 4) if r.get("obj_ID_%d" % k, "") not in ("", "-1")]
            n = num(r.get("cost_type"))
            if n is None or filled != list(range(1, int(n) + 1)):
                self.fail("cost", cid, "cost_type %s but materials in slots %s" % (r.get("cost_type"), filled))
            for k in filled:
                item = r["obj_ID_%d" % k]
                row = self.table("items").by_id.get(item)
                if row is None or row.get("items_type") not in MATERIAL_TYPES:
                    self.fail("cost", cid, "material %s is no component or medal item" % item)
                amount = num(r.get("obj_nub_%d" % k))
                if amount is None or amount < 1:
                    self.fail("cost", cid, "material %s has amount %s" % (item, r.get("obj_nub_%d" % k)))

    def check_equip(self):
        equip, up, cost = self.table("equip"), self.table("equip_up"), self.table("cost")
        bonus = ["hero_HP_add", "hero_def_add", "hero_crit_add", "hero_reload_speed_add", "hero_item_cool_add",
                 "hero_speed_add", "hero_item_power_add"]
        for eid in range(201, 206):
            row = equip.by_id.get(str(eid))
            if row is None:
                self.fail("equip", eid, "missing piece")
                continue
            if num(row.get("equip_type")) != eid:
                self.fail("equip", eid, "equip_type %s differs from the id" % row.get("equip_type"))
            levels = sorted(int(num(r["equip_LV"])) for r in up.rows if num(r.get("equip_ID")) == eid)
            if not levels or levels != list(range(1, len(levels) + 1)) or levels[-1] > 99:
                self.fail("equip_up", eid, "levels %s are not 1..N (N below 100)" % levels)
                continue
            prev = None
            for lv in levels:
                rid = str(eid * 1000 + lv)
                r = up.by_id.get(rid)
                if r is None:
                    self.fail("equip_up", rid, "level row is not keyed piece x 1000 + level")
                    continue
                for c in bonus:
                    if r.get(c) == "-1":
                        self.fail("equip_up", rid, "%s is -1, which the sums skip as missing" % c)
                if lv == levels[-1]:
                    continue
                gold, s = num(r.get("equip_gold")), num(r.get("equip_success"))
                if gold is None or gold <= 0 or (prev is not None and gold < prev):
                    self.fail("equip_up", rid, "equip_gold %s does not grow with the level" % r.get("equip_gold"))
                prev = gold
                if s is None or not 0 < s <= 1:
                    self.fail("equip_up", rid, "equip_success %s is not a chance above 0" % r.get("equip_success"))
                if r.get("cost_ID") not in cost.by_id:
                    self.fail("equip_up", rid, "cost_ID %s has no cost row" % r.get("cost_ID"))

    def check_hero(self):
        hero, up = self.table("hero"), self.table("hero_up")
        if not hero.rows or not up.rows:
            self.fail("hero", "-", "hero or hero_up has no rows")
            return
        hid = int(num(hero.rows[0]["hero_ID"]))
        rows = [r for r in up.rows if num(r.get("hero_ID")) == hid]
        if not rows or up.rows[0] is not rows[0] or rows[0].get("hero_LV") != "1":
            self.fail("hero_up", up.rows[0]["hero_all_ID"], "the first row is not level 1 of the first hero")
            return
        total = 0.0
        for i, r in enumerate(rows):
            lv = i + 1
            rid = r["hero_all_ID"]
            if rid != str(hid * 1000 + lv) or r.get("hero_LV") != str(lv):
                self.fail("hero_up", rid, "expected level %d as row %d" % (lv, hid * 1000 + lv))
                break
            need = num(r.get("hero_MaxEXP"))
            last = lv == len(rows)
            if need is None or (need < 0) != last:
                self.fail("hero_up", rid, "hero_MaxEXP %s: only the last level is negative" % r.get("hero_MaxEXP"))
            if i > 0 and not last and need is not None and need <= num(rows[i - 1]["hero_MaxEXP"]):
                self.fail("hero_up", rid, "hero_MaxEXP does not grow")
            if num(r.get("hero_TotalEXP")) != total:
                self.fail("hero_up", rid, "hero_TotalEXP %s, the levels before sum to %d" % (r.get("hero_TotalEXP"), total))
            total += need if need and need > 0 else 0

    def check_initial_info(self):
        info = self.table("initial_info")
        if not info.rows:
            self.fail("initial_info", "-", "no row")
            return
        r = info.rows[0]
        rid = r["ID"]
        if r.get("hero_all_ID") not in self.table("hero_up").by_id:
            self.fail("initial_info", rid, "hero_all_ID %s has no hero_up row" % r.get("hero_all_ID"))
        for k in range(1, 6):
            v = r.get("equip_all_ID%d" % k)
            row = self.table("equip_up").by_id.get(v)
            if row is None or num(row["equip_ID"]) != 200 + k:
                self.fail("initial_info", rid, "equip_all_ID%d %s is not a level of piece %d" % (k, v, 200 + k))
        ended = False
        for k in range(1, 4):
            v = num(r.get("wpn_all_ID%d" % k))
            if v == -1:
                ended = True
                continue
            if ended:
                self.fail("initial_info", rid, "wpn_all_ID%d follows an empty slot and is never set up" % k)
            if v is None or int(v) // 1000 not in PLAYER_WEAPONS or int(v) // 1000 // 100 != 10 + k:
                self.fail("initial_info", rid, "wpn_all_ID%d %s is no weapon of line %d" % (k, r.get("wpn_all_ID%d" % k), k))
        for k in range(1, 4):
            self.item_ok("initial_info", rid, r.get("item_ID%d" % k, "-1"), "item_ID%d" % k)

    def check_items(self):
        items = self.table("items")
        for iid in NOT_ITEMS:
            if iid in items.by_id:
                self.fail("items", iid, "is the %s, which must not be an item row" % NOT_ITEMS[iid])
        for iid, t in (("401", "1"), ("402", "1"), ("403", "1"), ("901", "9")):
            if items.cell(iid, "items_type") != t:
                self.fail("items", iid, "needs items_type %s" % t)
        for r in items.rows:
            if r.get("items_type") not in HOLDABLE_TYPES:
                self.fail("items", r["items_ID"], "items_type %s is no inventory category" % r.get("items_type"))

    def check_item_use(self):
        use, up = self.table("item_use"), self.table("wpn_up")
        for iid in REQUIRED_ITEM_USE:
            if str(iid) not in use.by_id:
                self.fail("item_use", iid, "missing row")
        for c in ("item_range", "item_damage_lower", "item_damage_upper"):
            if not whole(use.cell(901, c)):
                self.fail("item_use", 901, "%s %s: the skill reads it as a whole number" % (c, use.cell(901, c)))
        for r in use.rows:
            lo, hi = num(r.get("item_damage_lower")), num(r.get("item_damage_upper"))
            if lo is not None and hi is not None and lo > hi:
                self.fail("item_use", r["item_ID"], "damage range %s..%s is reversed" % (lo, hi))
            if r.get("item_type") == "7" and r.get("shot_wpn") not in up.by_id:
                self.fail("item_use", r["item_ID"], "cannon gun %s has no wpn_up row" % r.get("shot_wpn"))

    def check_shop(self):
        shop = self.table("item_shop")
        for slot in range(1, 5):
            row = shop.by_id.get(str(slot))
            if row is None:
                self.fail("item_shop", slot, "missing slot")
                continue
            if slot <= 3:
                self.item_ok("item_shop", slot, row.get("item_ID"), "item_ID")
            if (num(row.get("out_price")) or 0) <= 0:
                self.fail("item_shop", slot, "out_price %s" % row.get("out_price"))
        seen = {}
        for r in self.table("item_special_bullet").rows:
            iid, wid = r["item_ID"], r.get("wpn_ID")
            if self.table("items").cell(iid, "items_type") != "4":
                self.fail("item_special_bullet", iid, "clip %s is no special-clip item" % iid)
            if int(num(wid) or 0) not in PLAYER_WEAPONS:
                self.fail("item_special_bullet", iid, "wpn_ID %s is no player weapon" % wid)
            if wid in seen:
                self.fail("item_special_bullet", iid, "second clip of weapon %s (first %s)" % (wid, seen[wid]))
            seen.setdefault(wid, iid)

    def check_goods(self):
        goods = self.table("goods")
        for kind in GOODS_KINDS:
            row = goods.by_id.get(str(kind))
            if row is None:
                self.fail("goods", kind, "missing kind")
                continue
            if row.get("unit") not in GOLD_VALUE:
                self.fail("goods", kind, "unit %s is not money, diamonds or gold" % row.get("unit"))
            price = num(row.get("price"))
            if price is None or price < 0:
                self.fail("goods", kind, "price %s" % row.get("price"))
            entries = []
            for n in range(1, 6):
                amount = row.get("object_nub_%d" % n, "")
                if (num(amount) or 0) > 0:
                    entries.append((row.get("object_type_%d" % n), row.get("object_ID_%d" % n), amount))
            self.entries_ok("goods", kind, entries)
        for kind in BUNDLE_KINDS:
            row = goods.by_id.get(str(kind))
            if row is not None and not self.goods_weapons(row):
                self.fail("goods", kind, "a weapon bundle without a weapon")

    def check_rewards(self):
        reward = self.table("reward")
        for r in reward.rows:
            rid = r["ID"]
            n = num(r.get("reward_nub"))
            filled = [k for k in range(1, 6) if r.get("reward_type%d" % k, "") not in ("", "-1")]
            if n is None or filled != list(range(1, int(n) + 1)):
                self.fail("reward", rid, "reward_nub %s but entries in slots %s" % (r.get("reward_nub"), filled))
            self.entries_ok("reward", rid, [(r.get("reward_type%d" % k), r.get("reward_ID%d" % k),
                                             r.get("reward_number%d" % k)) for k in filled])
        for rid, weapon in RANK_PRIZES.items():
            row = reward.by_id.get(rid)
            if row is None or not any(row.get("reward_type%d" % k) == "3" and row.get("reward_ID%d" % k) == str(weapon)
                                      for k in range(1, 6)):
                self.fail("reward", rid, "the ranking prize must grant weapon %d" % weapon)
        online = self.table("online_time_reward")
        prev = None
        for i, r in enumerate(online.rows, start=1):
            if r["ID"] != str(i):
                self.fail("online_time_reward", r["ID"], "ids must run 1..%d" % len(online.rows))
            t = num(r.get("online_time_seconds"))
            if t is None or (prev is not None and t <= prev):
                self.fail("online_time_reward", r["ID"], "online_time_seconds %s does not grow" % r.get("online_time_seconds"))
            prev = t
            if r.get("reward_ID") not in reward.by_id:
                self.fail("online_time_reward", r["ID"], "reward_ID %s has no reward row" % r.get("reward_ID"))

    def check_energy_and_modes(self):
        ps = self.table("physical_strength")
        for n in range(1, 11):
            if (num(ps.cell(n, "buy_strength")) or 0) <= 0 or (num(ps.cell(n, "cost_diamond")) or 0) <= 0:
                self.fail("physical_strength", n, "purchase %d needs a positive amount and price" % n)
        renew = self.table("physical_strength_renew").rows
        if not renew:
            self.fail("physical_strength_renew", "-", "no row")
        else:
            r = renew[0]
            rmax, smax, rtime = num(r.get("renew_max")), num(r.get("store_max")), num(r.get("renew_time"))
            if not rmax or rmax <= 0 or not smax or smax < rmax or not rtime or rtime <= 0:
                self.fail("physical_strength_renew", r["ID"], "needs renew_time > 0 and store_max >= renew_max > 0")
        mode = self.table("mode").rows
        if not mode or mode[0].get("LevelCount") != "80":
            self.fail("mode", mode[0]["ID"] if mode else "-", "the first mode is the campaign of 80 levels")
        if "1" not in self.table("defense").by_id:
            self.fail("defense", 1, "missing the row every body-zone lookup reads")

    def run(self):
        for check in (self.check_weapons, self.check_wpn_up, self.check_parts, self.check_cost, self.check_equip,
                      self.check_hero, self.check_initial_info, self.check_items, self.check_item_use,
                      self.check_shop, self.check_goods, self.check_rewards, self.check_energy_and_modes):
            check()
        return self.problems


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else DEFAULT_DIR
    checker = Checker(tables_dir)
    problems = checker.run()
    for p in problems:
        print(p)
    if problems:
        print("check_economy: %d problems in %s" % (len(problems), tables_dir), file=sys.stderr)
        return 1
    rows = sum(len(t.rows) for t in checker.t.values())
    print("check_economy: %d tables, %d rows, consistent" % (len(checker.t), rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
