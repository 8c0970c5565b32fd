"""The campaign in one place: chapters, level modes and the battle maps' shared layout.

make_campaign_tables.py writes the level rows from it and make_maps.py the battle scenes, so the
names a level row gives (cover tags, centre numbers, cannon ids) are the names its map holds.
Standard library only.

Names in a battle map that the tables and the code rely on:
  barrier/cover_<tag>          the player's covers, tagged 1 to 5 from left to right;
                               `player_move_point` lists tags, the first is where a level starts
  bornPoint/spawnPoint_<n>     enemy spawn points, out of the player's sight (`spawn_pos`, `pm_spawn`)
  blindage/blindage_<name>     enemy cover points (`attack_pos`, `pm_move` names): near row N1-N5,
                               middle row M1-M6, far row F1-F5, endless extras E1-E4
  safeSpots/blindage_<name>    where freed hostages run to, on the player's side (`pm_move` names
                               S1, S2); not enemy covers, so enemies never take them
  CenterPoint_<v>              battle centres the player turns to (`BattleGroundCenter`)
  cannons/cannon_<id>          the player's turrets, tagged with their id (`cannon_points`)
  BossPos, CameraPos           where boss close-ups look from and at
  Player/CameraRoot/Main Camera  the camera rig the combat code drives
"""

import os

import economy

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS_DIR = os.path.join(ROOT, "assets")

SCENE_PREFIX = "PlayScene_"
GENERAL_LEVELS = 40
LEVELS = 80
CHAPTER_LEVELS = 5

# ---------------------------------------------------------------------------------------------
# Chapters and levels
# ---------------------------------------------------------------------------------------------

NORMAL, BUST, SAVE_PEOPLE, DARK_KILL, GUARD, BOSS = 1, 2, 3, 4, 5, 6
N, B, S, D, G, X = NORMAL, BUST, SAVE_PEOPLE, DARK_KILL, GUARD, BOSS

CHAPTER_MAPS = {1: "Yard", 2: "Street", 3: "Dock", 4: "Plant", 5: "Yard", 6: "Street", 7: "Dock", 8: "Plant"}
ENDLESS_MAP = "Base"
BATTLE_MAPS = ["Yard", "Street", "Dock", "Plant", "Base"]

CHAPTER_MODES = {
    1: [N, N, N, N, N],
    2: [N, N, N, N, N],
    3: [S, N, D, B, X],
    4: [G, N, S, N, X],
    5: [N, D, G, B, X],
    6: [N, S, D, G, X],
    7: [N, B, S, N, X],
    8: [G, D, N, S, X],
}

CHAPTER_TITLES = {
    1: "货场初战", 2: "街巷追击", 3: "码头营救", 4: "工厂防线",
    5: "尸潮货场", 6: "混战街区", 7: "码头炮台", 8: "最终决战",
}

# Levels whose player has turrets: the chapter of drone squads and cannons.
CANNON_LEVELS = {32: 801, 34: 802, 35: 803}
CANNON_POINTS = [1, 2]


def is_general(level):
    return level <= GENERAL_LEVELS


def general_number(level):
    """1 to 40: the level itself, or the general level a difficult one mirrors."""
    return level if is_general(level) else level - GENERAL_LEVELS


def chapter_of(level):
    return (general_number(level) - 1) // CHAPTER_LEVELS + 1


def position_of(level):
    """1 to 5 within the chapter."""
    return (general_number(level) - 1) % CHAPTER_LEVELS + 1


def mode_of(level):
    return CHAPTER_MODES[chapter_of(level)][position_of(level) - 1]


def map_of(level):
    return CHAPTER_MAPS[chapter_of(level)]


def difficult_factor(chapter):
    """How much harder the difficult mirror of a chapter is: 1.6 in chapter 1 to 2.2 in chapter 8."""
    return 1.6 + 0.6 * (chapter - 1) / 7.0


def cover_count(level):
    chapter = chapter_of(level)
    if chapter <= 2:
        return 3
    if chapter <= 5:
        return 4
    return 5


def hero_level_after(exp):
    """The hero level a player reaches with that much experience gathered from level 1."""
    level = 1
    while level < economy.HERO_LEVELS and economy.hero_total_exp(level + 1) <= exp:
        level += 1
    return level


# ---------------------------------------------------------------------------------------------
# Battle map layout (every map dresses the same ground plan in its own props)
# ---------------------------------------------------------------------------------------------

# The floor spans x -30..30 and z -20..20 with its top at y 0; the enemies come from +z.
FLOOR_SIZE = (60.0, 40.0)
WALL_HEIGHT = 4.0

# The player's covers, tag -> x; each cover object stands where the player stops and carries its
# wall 1.6 ahead of it, so the stand point (0.75 ahead along its forward) is sheltered.
COVER_TAGS = [1, 2, 3, 4, 5]
COVER_X = {1: -12.0, 2: -6.0, 3: 0.0, 4: 6.0, 5: 12.0}
COVER_Z = -15.2
COVER_WALL = dict(size=(2.6, 1.2, 0.6), center=(0.0, 0.6, 1.6))
STAND_AHEAD = 0.75

# Enemy covers: name -> (x, z, kind). A sandbag wall is low (Empty layer: the enemy may crouch
# behind it); a crate stack is chest high (Crate layer: the enemy stands behind it, head and
# shoulders above, so the player always has something to shoot at). Each faces the player: the
# enemy's points lie 1.5 behind it.
BLINDAGES = {
    "N1": (-16.0, 1.0, "sandbag"), "N2": (-8.0, 1.0, "sandbag"), "N3": (0.0, 1.0, "sandbag"),
    "N4": (8.0, 1.0, "sandbag"), "N5": (16.0, 1.0, "sandbag"),
    "M1": (-20.0, 6.0, "crates"), "M2": (-12.0, 6.0, "sandbag"), "M3": (-4.0, 6.0, "crates"),
    "M4": (4.0, 6.0, "crates"), "M5": (12.0, 6.0, "sandbag"), "M6": (20.0, 6.0, "crates"),
    "F1": (-16.0, 11.0, "crates"), "F2": (-8.0, 11.0, "sandbag"), "F3": (0.0, 11.0, "sandbag"),
    "F4": (8.0, 11.0, "sandbag"), "F5": (16.0, 11.0, "crates"),
}
ENDLESS_BLINDAGES = {
    "E1": (-22.0, 1.0, "crates"), "E2": (22.0, 1.0, "crates"),
    "E3": (-4.0, 13.0, "sandbag"), "E4": (4.0, 13.0, "sandbag"),
}
BLINDAGE_SIZE = {"sandbag": (2.4, 1.1, 0.7), "crates": (1.8, 1.3, 1.2)}
BLINDAGE_LAYER = {"sandbag": "Empty", "crates": "Crate"}

# The row of big props in front of the spawn points (containers, shop fronts, crate stacks, tanks):
# x centres, all 8 wide, 2 deep and 2.6 high, with 3-unit gaps to walk through.
BACK_ROW_X = [-22.0, -11.0, 0.0, 11.0, 22.0]
BACK_ROW_Z = 16.0
BACK_ROW_SIZE = (8.0, 2.6, 2.0)
# Side screens along the walls; spawn points sit between them and the wall.
SIDE_X = 27.0
SIDE_SIZE = (2.4, 2.6, 16.0)
SIDE_Z = 3.0

SPAWN_BACK_Z = 18.5
SPAWN_SIDE_X = 29.1


def spawn_points(map_name):
    """Spawn point number -> (x, z): behind the back row and behind the side screens."""
    points = [(x, SPAWN_BACK_Z) for x in BACK_ROW_X]
    side_z = [-1.0, 4.0, 9.0] if map_name == ENDLESS_MAP else [3.0, 8.0]
    for z in side_z:
        points.append((-SPAWN_SIDE_X, z))
        points.append((SPAWN_SIDE_X, z))
    return {n: p for n, p in enumerate(points, start=1)}


def blindages(map_name):
    out = dict(BLINDAGES)
    if map_name == ENDLESS_MAP:
        out.update(ENDLESS_BLINDAGES)
    return out


# Safe spots on the player's side, left and right: name -> (x, z).
SAFE_SPOTS = {"S1": (-22.0, -12.0), "S2": (22.0, -12.0)}

# Battle centres: v -> (x, z). The player faces the centre from each cover and turns 60 degrees
# either way from there. Centre 4 lies far down the middle, so that every cover faces nearly
# straight ahead and both sides of the field stay within the turn.
CENTERS = {1: (0.0, 8.0), 2: (-8.0, 8.0), 3: (8.0, 8.0), 4: (0.0, 30.0)}
NEAR_CENTERS = [1, 2, 3]
FAR_CENTER = 4
# Chapters whose enemies come right up to the player's covers.
MELEE_CHAPTERS = {5, 6, 8}

# Turrets between the player's covers, id -> x.
CANNON_X = {1: -9.0, 2: 9.0}
CANNON_Z = -16.6
CANNON_MAPS = {"Dock", ENDLESS_MAP}

BOSS_POS = (0.0, 12.0)
CAMERA_POS = (0.0, 3.0, 3.0)
PLAYER_ROOT = (0.0, -17.5)

# Barrels to shoot, near the enemy covers so that blowing one up hurts the enemies there.
BARRELS = [(-11.0, 3.8), (5.5, 8.8), (-13.5, 13.0), (14.0, 3.6), (18.5, 13.2)]
