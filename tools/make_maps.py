#!/usr/bin/env python3
"""Writes the battle scenes assets/scenes/PlayScene_<map>.json from the layout in campaign.py.

Every map is the same ground plan (floor, walls, the player's cover line, enemy covers, spawn
points behind a row of big props, centres, barrels) dressed in its own props and colours: a depot
yard, a town street, a harbour, a factory floor and the endless base. Objects the combat and enemy
code drives carry their components: the player rig (navigation agent, cover runner, sniper sway,
aim camera and the role prefab), the covers with their breakable walls, the spawner, the
battle-ground centre, and the destructible barrels and crates.

usage: tools/make_maps.py [ASSETS_DIR]
"""

import sys

import campaign as c
from scene_json import (box_collider, camera, canvas, label, mesh, obj, prefab_copy, rect, solid_box, solid_cylinder,
                        write_scene)

THEMES = {
    "Yard": dict(floor="#8A8478", wall="#6E6A62", back=["#B5482F", "#2F6DB5", "#3E8E4F", "#C9A227", "#7A4FB5"],
                 side="#A0522D", mark="#D8B530"),
    "Street": dict(floor="#3C3F44", wall="#9A8F80", back=["#C8B89A", "#A66E5B", "#7F9CB0", "#B9A36A", "#8C7C9E"],
                   side="#5C5F66", mark="#E6E6E6"),
    "Dock": dict(floor="#7B5B3A", wall="#4F5A63", back=["#9C7A4B", "#8B6B3E", "#A4844F", "#7D6340", "#957448"],
                 side="#3F6E8C", mark="#F2F2F2"),
    "Plant": dict(floor="#5B6660", wall="#7A807C", back=["#6F7B82", "#8A949A", "#6F7B82", "#8A949A", "#6F7B82"],
                  side="#857A5A", mark="#E0C040"),
    "Base": dict(floor="#6B6A55", wall="#5E5B48", back=["#7B7A5E", "#6E6D52", "#7B7A5E", "#6E6D52", "#7B7A5E"],
                 side="#706A4A", mark="#F0F0F0"),
}

SANDBAG = "#A89466"
CRATE = "#8B6B3E"
BARREL = "#B23A2A"
COVER = "#9E9E94"


def floor_and_walls(theme):
    w, d = c.FLOOR_SIZE
    h = c.WALL_HEIGHT
    t = 1.0
    floor = obj("Floor", [mesh("box", theme["floor"], (w, 1.0, d)), box_collider((w, 1.0, d))],
                position=(0, -0.5, 0), layer="Floor")
    walls = [
        solid_box("wall_north", (0, 0, d / 2 + t / 2), (w + 2 * t, h, t), theme["wall"]),
        solid_box("wall_south", (0, 0, -d / 2 - t / 2), (w + 2 * t, h, t), theme["wall"]),
        solid_box("wall_west", (-w / 2 - t / 2, 0, 0), (t, h, d), theme["wall"]),
        solid_box("wall_east", (w / 2 + t / 2, 0, 0), (t, h, d), theme["wall"]),
    ]
    return [floor, obj("walls", children=walls)]


def stripe(name, x, z, length, width, color, along_x=True):
    size = (length, 0.02, width) if along_x else (width, 0.02, length)
    return obj(name, [mesh("box", color, size)], position=(x, 0.011, z))


def back_row(map_name, theme):
    """The big props the spawn points hide behind, and the screens along the side walls."""
    names = {"Yard": "container", "Street": "shopfront", "Dock": "cratestack", "Plant": "machinehouse",
             "Base": "bunker"}[map_name]
    sx, sy, sz = c.BACK_ROW_SIZE
    items = []
    for i, x in enumerate(c.BACK_ROW_X, start=1):
        color = theme["back"][i - 1]
        height = sy
        trim = []
        if map_name == "Street":
            height = 4.5  # two storeys, an awning over the door
            trim.append(obj("awning", [mesh("box", "#C0392B" if i % 2 else "#2E86C1", (sx * 0.8, 0.15, 1.2),
                                            (0, 2.4, -1.5))]))
        elif map_name == "Yard":
            trim.append(obj("doors", [mesh("box", "#303030", (0.1, sy * 0.9, sz * 0.9), (sx / 2, sy / 2, 0))]))
        elif map_name == "Plant":
            trim.append(obj("tank", [mesh("cylinder", "#A7B1B7", (5.0, 6.0, 5.0), (0, 3.0, 2.5))]))
        elif map_name == "Dock":
            trim.append(obj("top_crates", [mesh("box", CRATE, (sx * 0.6, 1.4, sz), (-1.0, sy + 0.7, 0))]))
        elif map_name == "Base":
            trim.append(obj("roof_sandbags", [mesh("box", SANDBAG, (sx, 0.5, sz + 0.4), (0, sy + 0.25, 0))]))
        items.append(solid_box("%s_%d" % (names, i), (x, 0, c.BACK_ROW_Z), (sx, height, sz), color, children=trim))
    side_names = {"Yard": "side_containers", "Street": "parked_bus", "Dock": "ship_hull", "Plant": "pipe_rack",
                  "Base": "hesco_wall"}[map_name]
    sw, sh, sl = c.SIDE_SIZE
    side_length = sl + (4.0 if map_name == c.ENDLESS_MAP else 0.0)
    for side, x in (("west", -c.SIDE_X), ("east", c.SIDE_X)):
        items.append(solid_box("%s_%s" % (side_names, side), (x, 0, c.SIDE_Z), (sw, sh, side_length), theme["side"]))
    return obj("backRow", children=items)


def yard_props(theme):
    return [
        solid_box("gate_post_west", (-4.5, 0, 19.2), (0.8, 5.0, 0.8), "#505050"),
        solid_box("gate_post_east", (4.5, 0, 19.2), (0.8, 5.0, 0.8), "#505050"),
        obj("gate_beam", [mesh("box", theme["mark"], (9.8, 0.6, 0.6))], position=(0, 5.3, 19.2)),
        shootable(solid_box("crate_stack_1", (-24.0, 0, -9.0), (2.0, 2.0, 2.0), CRATE, layer="Crate"), WOODEN_CRATE),
        shootable(solid_box("crate_stack_2", (-21.8, 0, -9.5), (1.4, 1.4, 1.4), CRATE, layer="Crate"), WOODEN_CRATE),
        shootable(solid_box("crate_stack_3", (23.5, 0, -8.0), (2.0, 2.0, 2.0), CRATE, layer="Crate"), WOODEN_CRATE),
        solid_box("forklift", (20.5, 0, -10.5), (1.6, 2.2, 3.0), "#E0A020", yaw=20),
        solid_box("container_behind", (-24.0, 0, -17.0), (8.0, 2.6, 2.4), "#5A7F9A"),
        stripe("lane_1", 0, -4.0, 44.0, 0.25, theme["mark"]),
        stripe("lane_2", 0, 13.5, 44.0, 0.25, theme["mark"]),
    ]


def street_props(theme):
    def car(name, x, z, yaw, color):
        return solid_box(name, (x, 0, z), (2.0, 1.4, 4.2), color, yaw=yaw,
                         children=[obj("cabin", [mesh("box", "#2B2B2B", (1.8, 0.7, 2.2), (0, 1.75, -0.2))])])

    props = [
        stripe("sidewalk_north", 0, 13.8, 52.0, 1.6, "#8E8E8E"),
        stripe("sidewalk_south", 0, -18.8, 58.0, 2.0, "#8E8E8E"),
        stripe("centre_line", 0, -5.0, 50.0, 0.2, theme["mark"]),
        car("car_1", -23.0, -7.0, 10, "#B03030"),
        car("car_2", 23.0, -2.0, -15, "#3060B0"),
        car("car_3", 21.5, -12.0, 80, "#D0D0D0"),
        solid_box("barricade_1", (-23.0, 0, 9.0), (3.0, 1.0, 0.4), "#E07020"),
        solid_box("barricade_2", (23.0, 0, 9.5), (3.0, 1.0, 0.4), "#E07020"),
    ]
    for i, x in enumerate((-18.0, -6.0, 6.0, 18.0), start=1):
        props.append(solid_cylinder("lamp_%d" % i, (x, 0, 14.2), 0.2, 4.5, "#404040"))
    return props


def dock_props(theme):
    def crane(name, x):
        legs = [solid_box("leg_%d" % i, (dx, 0, dz), (0.6, 12.0, 0.6), "#D4A017")
                for i, (dx, dz) in enumerate(((-2.0, -1.0), (2.0, -1.0), (-2.0, 1.0), (2.0, 1.0)), start=1)]
        beam = obj("jib", [mesh("box", "#D4A017", (1.0, 1.0, 16.0), (0, 12.5, -4.0))])
        return obj(name, children=legs + [beam], position=(x, 0, 18.6))

    props = [crane("crane_west", -16.0), crane("crane_east", 16.0),
             obj("sea", [mesh("plane", "#1F4E79", (40.0, 1.0, 80.0))], position=(52.0, -0.3, 0))]
    for i, z in enumerate((-12.0, -6.0, 0.0, 6.0, 12.0), start=1):
        props.append(solid_cylinder("bollard_%d" % i, (22.5, 0, z), 0.5, 0.7, "#303030"))
    props += [
        shootable(solid_box("crates_low_1", (-24.0, 0, -8.0), (2.4, 1.2, 2.4), CRATE, layer="Crate"), WOODEN_CRATE),
        shootable(solid_box("crates_low_2", (-23.5, 0, -11.0), (1.2, 2.4, 1.2), CRATE, layer="Crate"), WOODEN_CRATE),
        stripe("pier_edge", 24.2, 0, 38.0, 0.3, theme["mark"], along_x=False),
    ]
    return props


def plant_props(theme):
    def pipe(name, z, y, length, color):
        # A cylinder stands along y; turned 90 degrees about z it runs along x.
        return obj(name, [mesh("cylinder", color, (0.6, length, 0.6))], position=(0, y, z), rotation=(0, 0, 90))

    props = [
        pipe("pipe_north_1", 19.4, 3.0, 58.0, "#B08D57"),
        pipe("pipe_north_2", 19.4, 3.8, 58.0, "#7D8C95"),
        pipe("pipe_south", -19.4, 3.2, 58.0, "#B08D57"),
        obj("catwalk", [mesh("box", "#4A5258", (40.0, 0.2, 1.6))], position=(0, 4.6, 18.4)),
        solid_cylinder("tank_west", (-24.0, 0, -9.0), 3.4, 5.0, "#A7B1B7"),
        solid_cylinder("tank_east", (24.0, 0, -9.0), 3.4, 5.0, "#A7B1B7"),
        solid_box("control_box", (21.0, 0, -14.5), (1.6, 1.8, 1.0), "#3B6E9E"),
        stripe("safety_line_1", 0, -11.5, 50.0, 0.3, theme["mark"]),
        stripe("safety_line_2", 0, 13.6, 50.0, 0.3, theme["mark"]),
    ]
    return props


def base_props(theme):
    props = []
    for i, (x, z) in enumerate(((-27.0, -17.0), (27.0, -17.0), (-27.0, 18.2), (27.0, 18.2)), start=1):
        legs = [obj("legs", [mesh("box", "#5C4A32", (1.6, 5.0, 1.6), (0, 2.5, 0)), box_collider((1.6, 5.0, 1.6),
                                                                                             (0, 2.5, 0))])]
        hut = obj("hut", [mesh("box", "#7B6B4E", (2.4, 1.6, 2.4), (0, 5.8, 0))])
        props.append(obj("watchtower_%d" % i, children=legs + [hut], position=(x, 0, z)))
    props += [
        solid_cylinder("flag_pole", (0, 0, 19.3), 0.2, 8.0, "#C0C0C0"),
        obj("flag", [mesh("box", "#A02020", (2.4, 1.4, 0.05), (1.2, 7.2, 0))], position=(0, 0, 19.3)),
        stripe("helipad", -20.0, -11.0, 5.0, 5.0, theme["mark"]),
    ]
    return props


PROPS = {"Yard": yard_props, "Street": street_props, "Dock": dock_props, "Plant": plant_props, "Base": base_props}


# The pieces of a player's stone wall, (name, x offset, bottom, height) as shares of the wall:
# three columns of a lower and an upper piece. Enemy fire wears a piece down; a lower piece takes
# the upper one of its column with it ("break_1" takes "break_2"). They overlap a little so that no
# shot passes through a seam.
WALL_PIECES = [("break_1", -1 / 3, 0.0, 0.6), ("break_2", -1 / 3, 0.6, 0.4), ("break_3", 0.0, 0.0, 0.6),
               ("break_4", 0.0, 0.6, 0.4), ("break_5", 1 / 3, 0.0, 0.6), ("break_6", 1 / 3, 0.6, 0.4)]
PIECE_OVERLAP = 0.04


def wall_pieces(size, center):
    w, h, d = size
    cx, cy, cz = center
    bottom_y = cy - h / 2
    pieces = []
    for name, x, bottom, share in WALL_PIECES:
        piece = (w / 3 + PIECE_OVERLAP, h * share + PIECE_OVERLAP, d)
        at = (cx + x * w, bottom_y + h * (bottom + share / 2), cz)
        pieces.append(obj(name, [mesh("box", COVER, piece, at), box_collider(piece, at), {"type": "CannonDamage"}],
                          layer="PlayerCover"))
    return pieces


def player_covers():
    """The player's covers: each point object carries its stone wall (parent "barrier_shiTou") of
    six breakable pieces: enemy fire wears them down from the level row's `player_blindageHP` and
    breaks them; the point stays where it is. The break effect sits beside the wall."""
    covers = []
    wall = c.COVER_WALL
    for tag in c.COVER_TAGS:
        stone = obj("barrier_shiTou", [{"type": "AudioSource", "spatial": True}],
                    children=wall_pieces(wall["size"], wall["center"]) + [
            obj("ef_yanti_posui", [{"type": "ParticleEffect", "effect": "ef_yanti_posui", "playOnAwake": False,
                                    "duration": 1.0, "color": COVER}], position=wall["center"]),
        ])
        covers.append(obj("cover_%d" % tag, [{"type": "SceneCover", "m_tag": tag}], children=[stone],
                          position=(c.COVER_X[tag], 0, c.COVER_Z), tag=str(tag), layer="PlayerCover"))
    return obj("barrier", [{"type": "BlindageHP"}], children=covers)


def enemy_covers(map_name):
    covers = []
    for name, (x, z, kind) in c.blindages(map_name).items():
        size = c.BLINDAGE_SIZE[kind]
        center = (0, size[1] / 2, 0)
        color = SANDBAG if kind == "sandbag" else CRATE
        # Facing the player (-z): the enemy's points lie behind, on the far side.
        covers.append(obj("blindage_" + name, [mesh("box", color, size, center), box_collider(size, center)],
                          position=(x, 0, z), rotation=(0, 180, 0), layer=c.BLINDAGE_LAYER[kind]))
    return obj("blindage", children=covers)


def safe_spots():
    """Where a freed hostage runs: named like cover points, since a route names its points so, but
    outside "blindage", so no enemy takes them for cover."""
    return obj("safeSpots", children=[obj("blindage_" + name, position=(x, 0, z))
                                      for name, (x, z) in sorted(c.SAFE_SPOTS.items())])


def spawn_points(map_name):
    points = []
    for n, (x, z) in c.spawn_points(map_name).items():
        # Facing into the field.
        yaw = 180 if z > c.BACK_ROW_Z else (90 if x < 0 else -90)
        points.append(obj("spawnPoint_%d" % n, position=(x, 0, z), rotation=(0, yaw, 0)))
    return obj("bornPoint", children=points)


# Item rows of the props' hit points.
OIL_BARREL = "701"
WOODEN_CRATE = "702"


def shootable(entry, item_id):
    entry["components"].append({"type": "SimpleDamage", "itemId": item_id})
    return entry


def barrels(map_name):
    items = [shootable(solid_cylinder("barrel_%d" % i, (x, 0, z), 0.9, 1.2, BARREL, layer="Crate"), OIL_BARREL)
             for i, (x, z) in enumerate(c.BARRELS, start=1)]
    if map_name == "Yard":
        # The crate the tutorial points the camera at.
        items.append(shootable(solid_box("Pf_Crate01_Guide", (-3.0, 0, 3.6), (1.2, 1.2, 1.2), "#C8963E",
                                         layer="Crate"), WOODEN_CRATE))
    return obj("barrels", children=items)


def cannons():
    """The player's turrets: hidden until a level lists them, then armed with the level's turret
    item; each runs the turret tree and fires partner bullets from the mount on its barrel."""
    items = []
    for cid, x in sorted(c.CANNON_X.items()):
        mount = obj("gun_mount", [{"type": "RightHand"}, {"type": "Shooter", "ProjectileFiringRate": 0.2}],
                    position=(0, -0.8, 0))
        turret = obj("up", [mesh("box", "#3C4A3C", (0.5, 1.6, 0.5), (0, -0.6, 0))], children=[mount],
                     position=(0, 1.2, 0), rotation=(-90, 0, 0))
        base = obj("m010_cannon", [mesh("cylinder", "#556B55", (1.2, 1.0, 1.2), (0, 0.5, 0)),
                                   box_collider((1.2, 1.0, 1.2), (0, 0.5, 0))], children=[turret])
        items.append(obj("cannon_%d" % cid, [{"type": "SceneCannon", "m_id": cid}, {"type": "Cannon"},
                                             {"type": "AudioSource", "spatial": True},
                                             {"type": "BehaviorTree", "tree": "CannonAi", "startWhenEnabled": True}],
                         children=[base], position=(x, 0, c.CANNON_Z), tag=str(cid), layer="Police"))
    return obj("cannons", children=items)


# The rig's pivot above the role's feet, and the camera's place from it: over the right shoulder
# and behind, far enough out that the figure stays clear of the middle third of the view at every
# aim the limits allow, standing and crouched. A run to the right takes the camera 1.3 to the
# left (the camera's sideways shift), over the other shoulder, as far out on that side.
AIM_PIVOT_HEIGHT = 1.55
CAMERA_OFFSET = (0.65, 0.3, -0.9)
PLAYER_MUZZLE = "Player/Police/rightHand/playerGun/muzzle"


def player_rig():
    # The player's gun fires from the camera along its view: the shot goes where the crosshair is;
    # the flash and the streak show at the muzzle of the weapon in the role's hand.
    cam = obj("Main Camera", [camera(fov=45.0, background="#8FB3CC"), {"type": "FPSCameraController"},
                              {"type": "ShockShake"}, {"type": "Shoot", "muzzle": PLAYER_MUZZLE}], tag="Main Camera",
              # What is under the crosshair is cast from the camera along its view.
              children=[obj("CrossHairSight", [{"type": "CrossHairSight"}])], position=CAMERA_OFFSET)
    # The aim turns the root about the role's own axis, so the camera swings round the body over
    # its shoulder and the figure keeps its place at the side of the view whatever the aim.
    root = obj("CameraRoot", [{"type": "CameraRootController"}], children=[cam],
               position=(0.0, AIM_PIVOT_HEIGHT, 0.0), rotation=(5, 0, 0))
    x, z = c.PLAYER_ROOT
    # The agent walks the root from cover to cover; the role prefab rides along under it.
    # The player strafes between covers: the body keeps facing the battle, not the way it runs.
    return obj("Player", [{"type": "NavMeshAgent", "updateRotation": False}, {"type": "PlayerRootController"}, {"type": "SniperSway"},
                          {"type": "PlayerThrowables"}, {"type": "CannonsManager"}, {"type": "CurePolice"}],
               children=[root, prefab_copy("actor/player/Police")], position=(x, 0, z), tag="Player",
               layer="Police")


def close_up_rigs():
    """The boss close-up on the main camera, and the tutorial's close-up rig with its caption."""
    caption = obj("closeUpCanvas", [canvas(30)], children=[
        label("closeUpText", rect(0, 240, 900, 80), "", 40, "#FFFFFF")])
    rig = obj("CloseUpManager", [{"type": "CloseUpManager"}],
              children=[obj("Camera", [dict(camera(fov=60.0), depth=1)]), caption])
    return [obj("CameraFeature", [{"type": "CameraFeatureCtl"}]), rig]


def battle_scene(map_name):
    theme = THEMES[map_name]
    env = floor_and_walls(theme) + [back_row(map_name, theme), obj("props", children=PROPS[map_name](theme))]
    objects = [obj("Environment", children=env), player_covers(), enemy_covers(map_name), spawn_points(map_name)]
    if map_name != c.ENDLESS_MAP:
        objects.append(safe_spots())
    objects += [obj("CenterPoint_%d" % v, position=(x, 0, z)) for v, (x, z) in sorted(c.CENTERS.items())]
    objects.append(barrels(map_name))
    if map_name in c.CANNON_MAPS:
        objects.append(cannons())
    objects += [
        obj("BossPos", position=(c.BOSS_POS[0], 0, c.BOSS_POS[1]), rotation=(0, 180, 0)),
        obj("CameraPos", position=c.CAMERA_POS),
        player_rig(),
        obj("EnemyBornManager", [{"type": "EnemyBornManager"}]),
    ]
    if map_name != c.ENDLESS_MAP:
        objects += close_up_rigs()
    objects += [
        obj("BattleGroundCenter", [{"type": "BattleGroundCenter"}]),
    ]
    return objects


def main(argv):
    assets = argv[1] if len(argv) > 1 else c.ASSETS_DIR
    for map_name in c.BATTLE_MAPS:
        write_scene(assets, c.SCENE_PREFIX + map_name, battle_scene(map_name))
        print("%s%s" % (c.SCENE_PREFIX, map_name))


if __name__ == "__main__":
    main(sys.argv)
