#!/usr/bin/env python3
"""Writes the wave tables of campaign levels 11 to 80 and the enemy rows they bring in.

The boss levels 15, 20, 30, 35, 40 and their difficult mirrors belong to make_boss_content.py and
levels 1 to 10 are made by hand; both are left as they are. Every other general level gets waves
built from its chapter's plan below: the chapter's enemies, the mode's own people (hostages and
their kidnappers, the marked target and its look-alikes, bombers, the guarded person), more waves
and more enemies at once from chapter to chapter. A difficult level l + 40 mirrors level l: the
same rows with the difficult chapter's enemy rows (hit points and weapons x1.6 to x2.2), and one
or two more waves.

Enemy rows written here (merged into enemy.csv by id, other rows kept):
  5CRR  general chapter C (3 to 8), role RR: the chapter-2 elite or the special role's row, made
        stronger chapter by chapter (GENERAL_SCALE)
  6CRR  difficult chapter C (1 to 8), role RR: the general chapter's row times the chapter's
        difficult factor (campaign.difficult_factor)

All the numbers a balance pass turns are in the "Difficulty knobs" block.

usage: tools/make_waves.py [TABLES_DIR]
"""

import os
import sys

import campaign as c
import economy as e

# Roles: the number is the enemy type of the role's rows.
RIFLE, MEDIC, SNIPER, GRENADIER, GUNNER, ROCKET = 1, 2, 3, 4, 5, 6
BOMBER, GUARDED, TARGET, FLEEING, HOSTAGE, KIDNAPPER = 7, 8, 9, 10, 11, 12
DRONE, TURRET = 16, 17
ZOMBIE_M, ZOMBIE_F, ZOMBIE_BOMB, ZOMBIE_SHIELD, ZOMBIE_KING, ZOMBIE_THROW = 18, 19, 20, 21, 22, 23
LOOK_ALIKE = 91
ZOMBIES = {ZOMBIE_M, ZOMBIE_F, ZOMBIE_BOMB, ZOMBIE_SHIELD, ZOMBIE_KING, ZOMBIE_THROW}
POISONERS = {ZOMBIE_BOMB, ZOMBIE_THROW}

# ---------------------------------------------------------------------------------------------
# Difficulty knobs
# ---------------------------------------------------------------------------------------------

# Per general chapter: waves, enemies per wave (the first group's, then a held group's that comes
# when the wave before is down), how many of the wave before may still stand when a wave comes,
# the seconds between two enemies of a group, and how many more the held groups of the chapter's
# later levels (from the third) bring.
CHAPTER_WAVES = {
    3: dict(waves=4, first=4, held=2, carry=1, gap=2, late=1),
    4: dict(waves=5, first=4, held=2, carry=1, gap=2, late=1),
    5: dict(waves=5, first=3, held=2, carry=1, gap=2, late=1),
    6: dict(waves=6, first=4, held=2, carry=2, gap=2, late=1),
    7: dict(waves=6, first=4, held=2, carry=2, gap=2, late=0),
    8: dict(waves=7, first=4, held=1, carry=2, gap=2, late=0),
}
# More waves on the difficult track, by chapter, each of a first and a held group of these sizes.
HARD_EXTRA_WAVES = {1: 2, 2: 1, 3: 1, 4: 1, 5: 2, 6: 2, 7: 1, 8: 1}
# (The hand-made chapter-2 levels are long already: their mirrors get a smaller one.)
HARD_EXTRA_WAVE = {c: dict(first=3, held=1) for c in range(1, 9)}
HARD_EXTRA_WAVE[2] = dict(first=1, held=0)
# How much of the difficult factor (campaign.difficult_factor, 1.6 to 2.2) the difficult
# enemies' hit points and their weapons and blows take. Hit points take less: tougher enemies
# in less time lose a battle on the clock with the player unhurt, which teaches nothing.
# (Chapter 2's hand-made levels are the densest of all for their time: their mirrors take less
# of both, or the clock beats even a sure shot.)
HARD_HP_SHARE = {1: 0.2, 2: 0.1, 3: 0.2, 4: 0.2, 5: 0.2, 6: 0.2, 7: 0.2, 8: 0.2}
HARD_ATTACK_SHARE = {1: 0.7, 2: 0.4, 3: 0.7, 4: 0.7, 5: 0.7, 6: 0.7, 7: 0.7, 8: 0.7}
# Enemies alive at once at most, counting the worst case of the release rule.
LIVE_CAP = 12
ROWS_MIN, ROWS_MAX = 20, 60

# General enemies against the chapter-2 elite (soldiers) or the special role's own row: hit
# points, weapon power and melee attack together.
GENERAL_SCALE = {3: 1.0, 4: 1.08, 5: 1.12, 6: 1.16, 7: 1.24, 8: 1.32}
# Their weapons and blows grow faster: the player's gear grows too, and what he should feel from
# chapter to chapter is the fire coming at him.
GENERAL_ATTACK = {3: 1.0, 4: 1.12, 5: 1.25, 6: 1.35, 7: 1.5, 8: 1.6}
# Zombies start from their own rows in the chapter that brings them in.
ZOMBIE_SCALE = {5: 1.0, 6: 1.08, 8: 1.16}
ZOMBIE_ATTACK = {5: 1.0, 6: 1.2, 8: 1.3}
# The zombie king's hit points in his chapter; his difficult mirror's grow by this share of what
# the difficult factor adds (a long fight already; his storm hits every step he is not ducked).
ZOMBIE_KING_HP = 1500
HARD_BOSS_HP_SHARE = 0.25
# The zombie king's wave: he comes with this many zombies and nothing after them.
ZOMBIE_KING_ESCORT = 1
# The mode's people per general chapter: kidnappers (SAVE_PEOPLE), marked targets and their
# look-alikes (DARK_KILL), bombers (BUST).
KIDNAPPERS = {3: 2, 4: 2, 6: 3, 7: 3, 8: 3}
TARGETS = {3: 1, 5: 1, 6: 2, 8: 2}
LOOK_ALIKES = {3: 2, 5: 2, 6: 3, 8: 3}
BOMBERS = {3: 2, 5: 3, 7: 3}
# Hit points of the people in the field, by general chapter: the person the player guards (GUARD;
# the enemies turn their guns on him), hostages and fleeing people (a stray bullet or two must not
# end the level).
PEOPLE_HP = {
    3: {HOSTAGE: 600},
    4: {GUARDED: 3600, HOSTAGE: 600, FLEEING: 300},
    5: {GUARDED: 3800},
    6: {GUARDED: 4500, HOSTAGE: 600, FLEEING: 300},
    7: {HOSTAGE: 600, FLEEING: 300},
    8: {GUARDED: 5500, HOSTAGE: 600, FLEEING: 300},
}

# ---------------------------------------------------------------------------------------------
# Roles and their enemy rows
# ---------------------------------------------------------------------------------------------


# The row a role's general rows are made from (the role number is the enemy type).
BASE_ROW = {RIFLE: 2001, GRENADIER: 2002, SNIPER: 2003, GUNNER: 2004, ROCKET: 2005, MEDIC: 2006,
            BOMBER: 3007, GUARDED: 3008, TARGET: 3009, FLEEING: 3010, HOSTAGE: 3011, KIDNAPPER: 3012,
            DRONE: 3016, TURRET: 3017, ZOMBIE_M: 3018, ZOMBIE_F: 3019, ZOMBIE_BOMB: 3020, ZOMBIE_SHIELD: 3021,
            ZOMBIE_KING: 3022, ZOMBIE_THROW: 3023, LOOK_ALIKE: 3091}
# Rows of the hand-made levels and what they are on the difficult track. The tutorial king of
# level 1 escapes by a script level 41 does not have; there he is a heavy gunner.
TUTORIAL_KING = "1013"
HAND_ROLE = {1001: RIFLE, 1002: GRENADIER, 1003: SNIPER, 1004: GUNNER, 1005: ROCKET, int(TUTORIAL_KING): GUNNER,
             2001: RIFLE, 2002: GRENADIER, 2003: SNIPER, 2004: GUNNER, 2005: ROCKET, 2006: MEDIC}
HAND_CHAPTER_BASE = {1: {RIFLE: 1001, GRENADIER: 1002, SNIPER: 1003, GUNNER: 1004, ROCKET: 1005, MEDIC: 2006}}
# People the player protects are never made stronger on the difficult track.
PEOPLE = {GUARDED, FLEEING, HOSTAGE}


def general_id(chapter, role):
    return 5000 + 100 * chapter + role


def hard_id(chapter, role):
    return 6000 + 100 * chapter + role


def read_rows(name, tables_dir):
    path = os.path.join(tables_dir, name + ".csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[1].split(",")
    return header, [dict(zip(header, line.split(","))) for line in lines[2:] if line.strip()]


class Weapons:
    """Enemy weapon power by all-id, and the stronger weapons of each line to step up to."""
    LINES = [[10001, 10002, 10003], [10101, 10102], [10201, 10202], [10301], [10501], [10601]]

    def __init__(self, tables_dir):
        _, rows = read_rows("wpn_up", tables_dir)
        self.levels = {}
        for r in rows:
            self.levels.setdefault(int(r["wpn_ID"]), []).append(int(r["wpn_lv"]))

    @staticmethod
    def power(all_id):
        wid, level = divmod(int(all_id), 1000)
        w = e.ENEMY_WEAPON_BY_ID[wid]
        return w.fire_power + e.enemy_level_bonus(w, level)["fire_power_add"]

    def stronger(self, all_id, factor):
        """The weapon of the same line whose power comes nearest `factor` times this one's."""
        if int(all_id) < 0:
            return int(all_id)
        wid = int(all_id) // 1000
        line = next((l for l in self.LINES if wid in l), [wid])
        want = self.power(all_id) * factor
        best = None
        for w in line[line.index(wid):]:
            for level in sorted(self.levels.get(w, [])):
                cand = w * 1000 + level
                score = abs(self.power(cand) - want)
                if best is None or score < best[0] - 1e-9:
                    best = (score, cand)
        return best[1] if best else int(all_id)


class EnemyRows:
    """The enemy rows the wave tables use, made on first use from their base rows."""

    def __init__(self, tables_dir):
        _, rows = read_rows("enemy", tables_dir)
        # Rows an earlier run wrote are made again, never read back.
        self.base = {r["enemy_ID"]: r for r in rows if not generated_id(r["enemy_ID"])}
        self.weapons = Weapons(tables_dir)
        self.made = {}

    def row(self, eid):
        return self.made.get(str(eid)) or self.base[str(eid)]

    def scaled(self, new_id, base_id, factor, name_prefix, level_add, hp=None, attack=None):
        """A row made from another: hit points times `factor`, weapon and melee blow times
        `attack` (the same factor unless given)."""
        attack = factor if attack is None else attack
        base = self.row(base_id)
        row = dict(base)
        row["enemy_ID"] = str(new_id)
        row["enemy_name"] = name_prefix + base["enemy_name"]
        row["enemy_LV"] = str(int(base["enemy_LV"]) + level_add)
        row["enemy_HP"] = e.fmt(hp if hp is not None else round(float(base["enemy_HP"]) * factor / 10.0) * 10)
        row["enemy_atk"] = e.fmt(round(float(base["enemy_atk"]) * attack))
        row["wpn_all_ID"] = str(self.weapons.stronger(base["wpn_all_ID"], attack))
        row["enemy_points"] = e.fmt(round(float(base["enemy_points"]) * factor / 10.0) * 10)
        self.made[str(new_id)] = row
        return new_id

    def general(self, chapter, role):
        """The enemy id of a role in a general chapter."""
        if chapter in HAND_CHAPTER_BASE and role in HAND_CHAPTER_BASE[chapter]:
            return HAND_CHAPTER_BASE[chapter][role]
        if chapter <= 2 and role in BASE_ROW:
            return BASE_ROW[role]
        if role in PEOPLE:
            hp = PEOPLE_HP.get(chapter, {}).get(role)
            return self.scaled(general_id(chapter, role), BASE_ROW[role], 1.0, "", 0, hp=hp) if hp else BASE_ROW[role]
        zombie = role in ZOMBIES
        scale = ZOMBIE_SCALE[chapter] if zombie else GENERAL_SCALE[chapter]
        attack = ZOMBIE_ATTACK[chapter] if zombie else GENERAL_ATTACK[chapter]
        hp = ZOMBIE_KING_HP if role == ZOMBIE_KING else None
        return self.scaled(general_id(chapter, role), BASE_ROW[role], scale, "", chapter - 2, hp=hp, attack=attack)

    def hard(self, chapter, role):
        general = self.general(chapter, role)
        factor = c.difficult_factor(chapter)
        if role == GUARDED:
            # The guarded person stands up to the harder fire as long as in the general level.
            hp = float(self.row(general)["enemy_HP"]) * (1.0 + (factor - 1.0) * HARD_ATTACK_SHARE[chapter])
            return self.scaled(hard_id(chapter, role), general, 1.0, "", 0, hp=round(hp, -2))
        if role in PEOPLE:
            return general
        hp = None
        if role == ZOMBIE_KING:
            hp = round(float(self.row(general)["enemy_HP"]) * (1.0 + (factor - 1.0) * HARD_BOSS_HP_SHARE), -2)
        attack = 1.0 + (factor - 1.0) * HARD_ATTACK_SHARE[chapter]
        tougher = 1.0 + (factor - 1.0) * HARD_HP_SHARE[chapter]
        return self.scaled(hard_id(chapter, role), general, tougher, "", 5, hp=hp, attack=attack)

    def rows(self):
        return [self.made[k] for k in sorted(self.made, key=int)]


def generated_id(eid):
    return len(eid) == 4 and eid[0] in "56"


def role_of(enemy_id, enemies):
    eid = int(enemy_id)
    if eid in HAND_ROLE:
        return HAND_ROLE[eid]
    return int(enemies.row(eid)["enemy_type"])


# ---------------------------------------------------------------------------------------------
# Where they go
# ---------------------------------------------------------------------------------------------

SPAWNS = [1, 5, 6, 7, 8, 9, 3, 2, 4]
# Zombies come from behind the back row, straight at the player: from the sides they would reach
# the outer covers from beyond the player's turn.
FRONT_SPAWNS = [2, 4, 3, 1, 5]
ROUTES = {
    RIFLE: ["F2|M2|N1", "F4|M5|N5", "F3|M3|N2", "F1|M1|N2", "F5|M6|N4", "F3|M4|N3"],
    GRENADIER: ["F1|M3|N2", "F5|M4|N4", "F2|M2|N3"],
    SNIPER: ["F1|F2|F3", "F3|F4|F5", "F2|F3|F4"],
    GUNNER: ["F2|M2|M3", "F4|M5|M4"],
    ROCKET: ["F4|F3|M5", "F1|F3|M1"],
    MEDIC: ["F3|M3|M4", "F2|M2|M3"],
    KIDNAPPER: ["M3", "M2", "M4"],
    BOMBER: ["M3", "M2", "M5", "M4"],
    DRONE: ["M2|M3|M4|M5", "M5|M4|M3|M2"],
    TURRET: ["M3", "M4", "M2"],
    ZOMBIE_M: ["N2", "N3", "N4"], ZOMBIE_F: ["N4", "N2", "N3"], ZOMBIE_BOMB: ["N3"], ZOMBIE_SHIELD: ["N3", "N2"],
    ZOMBIE_KING: ["N3"], ZOMBIE_THROW: ["F2|M2|N1", "F4|M4|N4"],
    # The marked target zig-zags across the whole field, coming close on the way, and gets away
    # at its far end; its look-alikes stroll.
    TARGET: ["F1|M1|N2|M3|N3|M4|N4|M6|F5", "F5|M6|N4|M4|N3|M3|N2|M1|F1"],
    LOOK_ALIKE: ["M2|M3|M4", "M5|M4|M3", "F2|F3|F4"],
}
# A hostage walks in from the side to its spot (the last point of its route; freed, it runs to the
# first, a safe spot on the player's side), and stops where it is when its kidnapper comes for it: the kidnapper waits long
# enough for it to get there. He stands behind it, on the side it came from, where the player
# sees him beside it rather than hidden by it.
HOSTAGE_SPOTS = [(6, "S1|N2"), (7, "S2|N4"), (8, "S1|N1"), (9, "S2|N5")]
KIDNAPPER_WAIT = 10
# Fleeing people run across.
FLEE_ROUTES = ["F1|M1|N1", "F5|M6|N5"]
# The guarded person walks up close to the player's line, to the middle near cover.
GUARD_ROUTE = "M3|N3"


class Level:
    """Rows of one wave table as they are built."""

    def __init__(self, number):
        self.number = number
        self.rows = []
        self.spawn = 0
        self.used = {}

    def route(self, role):
        routes = ROUTES.get(role, ROUTES[RIFLE])
        n = self.used.get(role, 0)
        self.used[role] = n + 1
        return routes[n % len(routes)]

    def next_spawn(self, role=None):
        s = SPAWNS[self.spawn % len(SPAWNS)]
        self.spawn += 1
        if role in ZOMBIES:
            s = FRONT_SPAWNS[self.spawn % len(FRONT_SPAWNS)]
        return s

    def add(self, wave, threshold, enemy, role, delay, person=None, spawn=None):
        key = str(len(self.rows) + 1)
        row = {"ID": key, "wave": wave, "enemy_number": threshold, "enemy_ID": enemy,
               "spawn_pos": spawn if spawn is not None else self.next_spawn(role), "attack_pos": self.route(role), "spawn_delay": delay,
               "pm_ID": -1, "pm_spawn": -1, "pm_delay": -1, "pm_move": -1, "kidnap_ID": -1}
        if person:
            row.update(person)
            if role == KIDNAPPER:
                row["kidnap_ID"] = int(key)
        self.rows.append(row)
        return row


# ---------------------------------------------------------------------------------------------
# Chapter plans: what each wave holds
# ---------------------------------------------------------------------------------------------

# Soldier mixes by chapter: the roles drawn in turn to fill a wave.
MIXES = {
    3: [RIFLE, RIFLE, GRENADIER, RIFLE, SNIPER, RIFLE, GUNNER, MEDIC, RIFLE, ROCKET],
    4: [RIFLE, RIFLE, GRENADIER, RIFLE, SNIPER, GUNNER, RIFLE, MEDIC, ROCKET, RIFLE],
    5: [ZOMBIE_M, ZOMBIE_F, ZOMBIE_M, ZOMBIE_SHIELD, ZOMBIE_F, ZOMBIE_BOMB, ZOMBIE_M, ZOMBIE_THROW],
    6: [RIFLE, ZOMBIE_M, RIFLE, ZOMBIE_F, GRENADIER, ZOMBIE_BOMB, SNIPER, ZOMBIE_SHIELD, MEDIC, GUNNER,
        ZOMBIE_THROW, ROCKET],
    7: [RIFLE, RIFLE, DRONE, GRENADIER, SNIPER, RIFLE, GUNNER, MEDIC, DRONE, ROCKET, TURRET, RIFLE],
    8: [RIFLE, ZOMBIE_M, GRENADIER, DRONE, SNIPER, RIFLE, GUNNER, ZOMBIE_F, MEDIC, ROCKET, TURRET, RIFLE,
        ZOMBIE_SHIELD],
}
# The enemy a level brings in comes in each of its waves from the second on.
INTRODUCES = {17: DRONE, 19: TURRET, 21: ZOMBIE_SHIELD}


def mix_roles(level, count, offset):
    mix = MIXES[c.chapter_of(level)]
    if c.mode_of(level) == c.GUARD:
        # Zombies go for the guarded person and stand idle beside the player's cover, out of his
        # turn: a guard level is held against soldiers (the chapter before's, in the zombies' own).
        # Turrets pour their fire into a person who cannot take cover.
        mix = [r for r in mix if r not in ZOMBIES and r != TURRET] or MIXES[c.chapter_of(level) - 1]
    return [mix[(offset + i) % len(mix)] for i in range(count)]


def general_plan(level):
    """Waves as lists of groups (threshold, [(role, person)]), the mode's people placed in them."""
    chapter, mode = c.chapter_of(level), c.mode_of(level)
    k = CHAPTER_WAVES[chapter]
    pos = c.position_of(level)
    waves = k["waves"]
    held = k["held"] + (k["late"] if pos >= 3 else 0)
    plan = []
    offset = 3 * pos
    for w in range(1, waves + 1):
        first = mix_roles(level, k["first"], offset)
        offset += k["first"]
        rest = mix_roles(level, held, offset)
        offset += held
        if w > 1 and level in INTRODUCES:
            first[-1] = INTRODUCES[level]
        if w == 1:
            plan.append([(0, [(r, None) for r in first + rest])])
        else:
            plan.append([(k["carry"], [(r, None) for r in first]), (0, [(r, None) for r in rest])])
    place_mode_people(level, mode, plan)
    return plan


def spread(count, waves, start=2):
    """Which waves (1-based) carry `count` special enemies, spread from `start` to the last."""
    span = list(range(start, waves + 1))
    if count <= 0 or not span:
        return []
    return [span[(i * len(span)) // count] for i in range(count)]


def replace_in(group, role, person=None, last=False):
    """Puts a special enemy at the front of a group (or at its end) in place of a soldier."""
    entries = group[1]
    if last:
        entries[-1] = (role, person)
    else:
        entries.insert(0, (role, person))
        entries.pop()


def place_mode_people(level, mode, plan):
    chapter = c.chapter_of(level)
    waves = len(plan)
    if mode == c.SAVE_PEOPLE:
        for i, w in enumerate(spread(KIDNAPPERS[chapter], waves)):
            # The hostage walks in with the group; its kidnapper comes a little after it.
            replace_in(plan[w - 1][0], KIDNAPPER, {"hostage": HOSTAGE_SPOTS[i % len(HOSTAGE_SPOTS)]})
        if chapter >= 4 and not POISONERS & set(MIXES[chapter]):
            # A civilian runs for it with the last wave, when fewer guns and grenades fly (not
            # among zombies whose blasts and venom would burn him where he hides).
            g = plan[-1][0]
            g[1][-1] = (g[1][-1][0], {"fleeing": FLEE_ROUTES[chapter % len(FLEE_ROUTES)]})
    elif mode == c.DARK_KILL:
        # The marked targets come late, so the level is not over at its first wave.
        for w in spread(TARGETS[chapter], waves, start=max(2, waves - TARGETS[chapter])):
            replace_in(plan[w - 1][0], TARGET)
        for w in spread(LOOK_ALIKES[chapter], waves, start=1):
            replace_in(plan[w - 1][-1], LOOK_ALIKE, last=True)
    elif mode == c.BUST:
        for w in spread(BOMBERS[chapter], waves, start=1):
            replace_in(plan[w - 1][0], BOMBER)
    elif mode == c.GUARD:
        g = plan[0][0]
        g[1][0] = (g[1][0][0], {"guarded": GUARD_ROUTE})
    elif mode == c.BOSS:
        # The zombie king comes last, with a few of his own.
        escort = [(r, None) for r in mix_roles(level, ZOMBIE_KING_ESCORT, 0)]
        plan[-1] = [(plan[-1][0][0], [(ZOMBIE_KING, None)] + escort)]


# ---------------------------------------------------------------------------------------------
# Turning plans into rows
# ---------------------------------------------------------------------------------------------

def person_cells(person, chapter, enemies, spawn, hard):
    if not person:
        return None
    kind, route = next(iter(person.items()))
    if kind == "hostage":
        spawn, route = route
    role = {"hostage": HOSTAGE, "fleeing": FLEEING, "guarded": GUARDED}[kind]
    pid = enemies.hard(chapter, role) if hard else enemies.general(chapter, role)
    return {"pm_ID": pid, "pm_spawn": spawn, "pm_delay": 0, "pm_move": route}


def rows_from_plan(level, plan, enemies, hard=False, first_wave=1, into=None):
    chapter = c.chapter_of(level)
    gap = CHAPTER_WAVES.get(chapter, CHAPTER_WAVES[3])["gap"]
    out = into or Level(level)
    for w, groups in enumerate(plan, start=first_wave):
        for threshold, entries in groups:
            delay = 0
            for role, person in entries:
                eid = enemies.hard(chapter, role) if hard else enemies.general(chapter, role)
                spawn = SPAWNS[out.spawn % len(SPAWNS)]
                cells = person_cells(person, chapter, enemies, spawn, hard)
                if role == KIDNAPPER:
                    # He comes from where his hostage came, once it stands at its spot.
                    out.add(w, threshold, eid, role, delay + KIDNAPPER_WAIT, cells, spawn=cells["pm_spawn"])
                else:
                    out.add(w, threshold, eid, role, delay, cells)
                delay += gap
    return out


def extra_waves(level, count, start):
    """The difficult track's further waves: the chapter's mix, after the mirrored ones."""
    chapter = c.chapter_of(level)
    carry = CHAPTER_WAVES.get(chapter, CHAPTER_WAVES[3])["carry"]
    size = HARD_EXTRA_WAVE[chapter]
    plan = []
    offset = 5
    for _ in range(count):
        first = mix_roles_any(chapter, size["first"], offset)
        offset += size["first"]
        rest = mix_roles_any(chapter, size["held"], offset)
        offset += size["held"]
        plan.append([(carry, [(r, None) for r in first]), (0, [(r, None) for r in rest])])
    return plan


HAND_MIXES = {1: [RIFLE, RIFLE, GRENADIER, SNIPER, RIFLE, GUNNER], 2: [RIFLE, GRENADIER, RIFLE, MEDIC, SNIPER, GUNNER]}


def mix_roles_any(chapter, count, offset):
    mix = MIXES.get(chapter) or HAND_MIXES[chapter]
    return [mix[(offset + i) % len(mix)] for i in range(count)]


def mirror_rows(level, general_rows, enemies):
    """Level l + 40 from level l's rows: the difficult enemies, the same people, more waves."""
    chapter = c.chapter_of(level)
    out = Level(level)
    for r in general_rows:
        row = dict(r)
        row["enemy_ID"] = enemies.hard(chapter, role_of(r["enemy_ID"], enemies))
        if str(r["pm_ID"]) != "-1":
            row["pm_ID"] = enemies.hard(chapter, role_of(r["pm_ID"], enemies))
        out.rows.append(row)
    out.spawn = len(out.rows)
    last_wave = max(int(r["wave"]) for r in general_rows)
    numeric = [int(r["ID"]) for r in general_rows if str(r["ID"]).isdigit()]
    base_key = max(numeric) if numeric else len(general_rows)
    extra = Level(level)
    extra.spawn = out.spawn
    rows_from_plan(level, extra_waves(level, HARD_EXTRA_WAVES[chapter], last_wave + 1), enemies, hard=True,
                   first_wave=last_wave + 1, into=extra)
    for i, row in enumerate(extra.rows, start=1):
        row["ID"] = str(base_key + i)
        if int(row["kidnap_ID"]) > 0:
            row["kidnap_ID"] = base_key + i
        out.rows.append(row)
    return out


# ---------------------------------------------------------------------------------------------
# Checks on what is built
# ---------------------------------------------------------------------------------------------

def worst_alive(rows):
    """Most enemies alive at once when the player kills only what each release waits for."""
    groups = []
    for r in rows:
        key = (int(r["wave"]), int(r["enemy_number"]))
        if groups and groups[-1][0] == key:
            groups[-1][1] += 1
        else:
            groups.append([key, 1])
    alive, unreleased = {}, {}
    for (w, _), n in groups:
        unreleased[w] = unreleased.get(w, 0) + n
    worst = 0
    for i, ((w, threshold), n) in enumerate(groups):
        if w == 1 and i > 0:
            raise ValueError("a second group in wave 1 is never released")
        if w > 1:
            prev = w - 1
            if unreleased.get(prev, 0) > threshold:
                raise ValueError("a group of wave %d waits for rows of wave %d that never come" % (w, prev))
            alive[prev] = min(alive.get(prev, 0), threshold)
        alive[w] = alive.get(w, 0) + n
        unreleased[w] -= n
        worst = max(worst, sum(alive.values()))
    return worst


def check(level, rows):
    if not ROWS_MIN <= len(rows) <= ROWS_MAX:
        raise ValueError("level %d: %d rows, not %d to %d" % (level, len(rows), ROWS_MIN, ROWS_MAX))
    alive = worst_alive(rows)
    if alive > LIVE_CAP:
        raise ValueError("level %d: up to %d enemies alive, more than %d" % (level, alive, LIVE_CAP))
    waves = [int(r["wave"]) for r in rows]
    if waves != sorted(waves):
        raise ValueError("level %d: rows out of wave order" % level)


# ---------------------------------------------------------------------------------------------
# The levels
# ---------------------------------------------------------------------------------------------

BOSS_CONTENT = {15, 20, 30, 35, 40}   # make_boss_content.py's, with their mirrors
HAND_MADE = set(range(1, 11))


# The chapters whose tables this script writes (general levels and their difficult mirrors).
CHAPTERS = {1, 2, 3, 4, 5, 6, 7, 8}


def generated_general():
    return [l for l in range(11, c.GENERAL_LEVELS + 1) if l not in BOSS_CONTENT and c.chapter_of(l) in CHAPTERS]


def generated_difficult():
    return [l + c.GENERAL_LEVELS for l in range(1, c.GENERAL_LEVELS + 1)
            if l not in BOSS_CONTENT and c.chapter_of(l) in CHAPTERS]


def build(tables_dir):
    """All generated tables: {"level_N": rows}, and the enemy rows they use."""
    enemies = EnemyRows(tables_dir)
    tables = {}
    general = {}
    for level in range(1, c.GENERAL_LEVELS + 1):
        if level in BOSS_CONTENT or c.chapter_of(level) not in CHAPTERS:
            continue
        if level in HAND_MADE:
            _, rows = read_rows("level_%d" % level, tables_dir)
        else:
            rows = rows_from_plan(level, general_plan(level), enemies).rows
            check(level, rows)
            tables["level_%d" % level] = rows
        general[level] = rows
    for level in generated_difficult():
        rows = mirror_rows(level, general[level - c.GENERAL_LEVELS], enemies).rows
        check(level, rows)
        tables["level_%d" % level] = rows
    return tables, enemies.rows()


def merge_enemies(rows, tables_dir):
    """Other rows stay where they are; this script's rows follow them in id order."""
    header, old = read_rows("enemy", tables_dir)
    out = [r for r in old if not generated_id(r["enemy_ID"])] + rows
    return e.write_table("enemy", [{k: v for k, v in r.items() if k in header} for r in out], tables_dir)


def main(argv):
    tables_dir = argv[1] if len(argv) > 1 else e.TABLES_DIR
    tables, enemy_rows = build(tables_dir)
    print("enemy: %d rows" % merge_enemies(enemy_rows, tables_dir))
    for name in sorted(tables, key=lambda n: int(n.split("_")[1])):
        print("%s: %d rows" % (name, e.write_table(name, tables[name], tables_dir)))


if __name__ == "__main__":
    main(sys.argv)
