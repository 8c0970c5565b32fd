#!/usr/bin/env python3
"""Writes the prefabs of the special roles into assets/resources/: the bodies of civilians,
hostages, zombies, the healing drone and the enemy turret (enemy<model>), and the small objects
the roles make: the count-down over a head, the planted bomb, the venom blob, the burning patch,
the heal effect and the screen flash overlay of zombie blows.

usage: tools/make_role_prefabs.py [ASSETS_DIR]
"""

import os
import sys

from scene_json import image, mesh, obj, panel, rect, text, write_prefab

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def part(name, position, collider, marker, shape, color, size, mass):
    components = [collider, {"type": "Rigidbody", "mass": mass, "isKinematic": True}]
    if marker:
        components.append({"type": marker})
    components.append(mesh(shape, color, size))
    return obj(name, components, position=position, layer="Enemy")


def humanoid(name, skin, shirt, trousers, height=1.8, walker=True, gun=False, extra=None, bulk=1.0):
    """A standing body: head, torso, pelvis, legs and an arm on the Enemy layer, ragdoll bodies, and
    (with a gun) the right hand that holds it."""
    s = height / 1.8
    w = bulk
    head_r = 0.14 * s
    parts = [
        part("head", (0, 1.62 * s, 0), {"type": "SphereCollider", "radius": head_r}, "HitPoint", "sphere", skin,
             (2 * head_r,) * 3, 4),
        part("body", (0, 1.2 * s, 0), {"type": "BoxCollider", "size": [0.46 * s * w, 0.6 * s, 0.28 * s * w]},
             "BodyPoint", "box", shirt, (0.46 * s * w, 0.6 * s, 0.28 * s * w), 12),
        part("pelvis", (0, 0.82 * s, 0), {"type": "BoxCollider", "size": [0.4 * s * w, 0.2 * s, 0.26 * s * w]},
             "BodyPoint", "box", trousers, (0.4 * s * w, 0.2 * s, 0.26 * s * w), 8),
        part("legL", (-0.11 * s, 0.38 * s, 0), {"type": "CapsuleCollider", "radius": 0.09 * s, "height": 0.76 * s},
             None, "capsule", trousers, (0.18 * s, 0.76 * s, 0.18 * s), 5),
        part("legR", (0.11 * s, 0.38 * s, 0), {"type": "CapsuleCollider", "radius": 0.09 * s, "height": 0.76 * s},
             None, "capsule", trousers, (0.18 * s, 0.76 * s, 0.18 * s), 5),
        part("armL", (-0.3 * s * w, 1.18 * s, 0.08), {"type": "CapsuleCollider", "radius": 0.07 * s,
                                                        "height": 0.6 * s},
             None, "capsule", skin, (0.14 * s, 0.6 * s, 0.14 * s), 3),
        part("armR", (0.3 * s * w, 1.18 * s, 0.08), {"type": "CapsuleCollider", "radius": 0.07 * s,
                                                       "height": 0.6 * s},
             None, "capsule", skin, (0.14 * s, 0.6 * s, 0.14 * s), 3),
    ]
    if gun:
        parts.append(obj("Bip001 R Hand", [{"type": "RightHand"}, {"type": "Shooter", "ProjectileFiringRate": 0.3}],
                         children=[obj("gun", [mesh("box", "#2B2B2B", (0.07, 0.12, 0.589))], rotation=(90, 0, 0))],
                         position=(0.24 * s, 1.25 * s, 0.34), rotation=(-90, 0, 0)))
    parts += extra or []
    components = [{"type": "EnemyModel"}, {"type": "DamageHandler"},
                  {"type": "BehaviorTree", "startWhenEnabled": False}]
    if walker:
        components.append({"type": "NavMeshAgent", "speed": 3.5, "radius": 0.4 * w, "height": height,
                           "stoppingDistance": 0.3})
    components.append({"type": "AudioSource", "spatial": True})
    return obj(name, components, children=[obj("model", [{"type": "Animator"}], children=parts)])


def drone(name):
    body = [
        part("head", (0, 0, 0), {"type": "SphereCollider", "radius": 0.22}, "HitPoint", "sphere", "#E0E0E0",
             (0.44, 0.3, 0.44), 3),
        part("body", (0, -0.05, 0), {"type": "BoxCollider", "size": [1.1, 0.12, 1.1]}, "BodyPoint", "box", "#3F6FB0",
             (1.1, 0.12, 1.1), 3),
        obj("cross", [mesh("box", "#D03030", (0.4, 0.02, 0.12), (0, 0.16, 0)),
                      mesh("box", "#D03030", (0.12, 0.02, 0.4), (0, 0.16, 0))]),
    ]
    for i, (x, z) in enumerate(((-0.55, -0.55), (0.55, -0.55), (-0.55, 0.55), (0.55, 0.55)), start=1):
        body.append(obj("rotor_%d" % i, [mesh("cylinder", "#202020", (0.5, 0.03, 0.5))], position=(x, 0.05, z)))
    # Flies at head height: the model hangs 2.6 above the object's point.
    model = obj("model", [{"type": "Animator"}], children=body, position=(0, 2.6, 0))
    return obj(name, [{"type": "EnemyModel"}, {"type": "DamageHandler"},
                      {"type": "BehaviorTree", "startWhenEnabled": False}, {"type": "AudioSource", "spatial": True}],
               children=[model])


def turret(name):
    """An enemy gun turret: the Cannon turns the barrel "m010_cannon/up" (its -y ahead), whose
    mount holds the gun."""
    mount = obj("gun_mount", [{"type": "RightHand"}, {"type": "Shooter", "ProjectileFiringRate": 0.2}],
                position=(0, -0.8, 0))
    # The barrel sits high enough to fire over a sandbag wall.
    up = obj("up", [mesh("box", "#4A4A3C", (0.5, 1.6, 0.5), (0, -0.6, 0))], children=[mount],
             position=(0, 1.6, 0), rotation=(-90, 0, 0))
    parts = [
        part("head", (0, 1.6, 0), {"type": "SphereCollider", "radius": 0.35}, "HitPoint", "sphere", "#6B6B50",
             (0.7, 0.5, 0.7), 30),
        part("body", (0, 0.7, 0), {"type": "BoxCollider", "size": [1.2, 1.4, 1.2]}, "BodyPoint", "cylinder",
             "#5A5A44", (1.2, 1.4, 1.2), 80),
    ]
    base = obj("m010_cannon", children=[up])
    return obj(name, [{"type": "EnemyModel"}, {"type": "DamageHandler"},
                      {"type": "BehaviorTree", "startWhenEnabled": False}, {"type": "AudioSource", "spatial": True},
                      {"type": "Cannon"}],
               children=[obj("model", [{"type": "Animator"}], children=parts), base])


def shield_plate():
    # Stops bullets from the front: a plate on a blocking layer that takes no damage.
    return obj("shield", [mesh("box", "#7A7F85", (0.8, 1.3, 0.08)), {"type": "BoxCollider", "size": [0.8, 1.3, 0.08]}],
               position=(0, 1.05, 0.42), layer="Sand")


def bloated_belly():
    return obj("belly", [mesh("sphere", "#7FA04A", (0.6, 0.55, 0.5))], position=(0, 1.05, 0.12))


BODIES = {
    # model: builder
    "4": lambda: humanoid("enemy4", "#E8C3A0", "#D8D0B0", "#5B6B8A"),                       # civilian, hostage
    "5": lambda: humanoid("enemy5", "#9DB38A", "#6E5A48", "#4A4438"),                       # male zombie
    "6": lambda: humanoid("enemy6", "#A9BD96", "#8A5A70", "#4A4438", height=1.7),           # female zombie
    "15": lambda: drone("enemy15"),                                                          # healing drone
    "16": lambda: turret("enemy16"),                                                         # enemy turret
    "17": lambda: humanoid("enemy17", "#8FAA70", "#6B7D3A", "#4A4438", bulk=1.3, extra=[bloated_belly()]),
    "11": lambda: humanoid("enemy11", "#9DB38A", "#4E5A60", "#3A3A3A", extra=[shield_plate()]),
    "12": lambda: humanoid("enemy12", "#7F9A6A", "#5A2E2E", "#2E2A26", height=2.4, bulk=1.4),  # zombie king
    "13": lambda: humanoid("enemy13", "#9DB38A", "#3E6E3E", "#4A4438"),                    # venom thrower
    "14": lambda: humanoid("enemy14", "#E8C3A0", "#3A3A3A", "#2A2A2A", gun=True),           # kidnapper, bomber
}


def count_down_view():
    """Above a head: a ring of the time left and its whole seconds."""
    time = obj("Time", [rect(0, 0, 120, 120)], children=[
        panel("back", rect(0, 0, 120, 120), color="#000000", alpha=0.55),
        obj("SliderImage", [rect(0, 0, 120, 120),
                            image("#E03030", fill=1.0, fill_method="Radial360")]),
        obj("NumText", [rect(0, 0, 120, 120), text("", size=64)]),
    ])
    return obj("CountDownView", [canvas_world(), rect(0, 0, 120, 120),
                                 {"type": "CountDownView"}, {"type": "AudioSource", "spatial": True}], children=[time])


def canvas_world():
    return {"type": "Canvas", "renderMode": "World"}


def bomb():
    return obj("Bomb", [{"type": "BombModel"}, {"type": "Explosion"}, {"type": "AudioSource", "spatial": True}],
               children=[obj("case", [mesh("box", "#3A3A3A", (0.35, 0.22, 0.18))]),
                         obj("Flash", [mesh("sphere", "#FF2020", (0.08, 0.08, 0.08))], position=(0, 0.14, 0),
                             active=False)])


def spray_venom():
    return obj("SprayVenom", [{"type": "PathHandle"}, {"type": "CreateZombieBomb"}, {"type": "AudioSource", "spatial": True},
                              mesh("sphere", "#7CCB2A", (0.3, 0.3, 0.3))])


def zombie_bomb():
    return obj("ZombieBomb", [{"type": "ZombieBomb"}, {"type": "Explosion"}, {"type": "AudioSource", "spatial": True},
                              {"type": "ParticleEffect", "effect": "ef_zombie_poison", "duration": 5.0, "loop": True,
                               "color": "#6FBF2A"}],
               children=[obj("pool", [mesh("cylinder", "#5FAF2A", (3.0, 0.03, 3.0))])])


def cure_effect():
    return obj("ef_zhiliao", [{"type": "CureCtrl"}, {"type": "ParticleEffect", "effect": "ef_zhiliao", "duration": 3.0,
                                                     "loop": True, "color": "#40E060"}])


SMALL = {
    "actor/common/CountDownView": count_down_view,
    "actor/common/Bomb": bomb,
    "items/SprayVenom": spray_venom,
    "items/ZombieBomb": zombie_bomb,
    "effect/ef_zhiliao": cure_effect,
}


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(ROOT, "assets")
    for model, make in BODIES.items():
        write_prefab(assets, "enemy" + model, make())
        print("enemy" + model)
    for path, make in SMALL.items():
        write_prefab(assets, path, make())
        print(path)


if __name__ == "__main__":
    main(sys.argv)
