#!/usr/bin/env python3
"""Writes the figures the battle draws as glTF 2.0 files into assets/models/: articulated low-poly
humanoids (soldiers by type, zombies, the bosses, civilians and hostages, the player), the drone
and the turret, each with a skeleton (joints, inverse bind matrices, skin weights) and one
animation clip per animator state its controller plays; and the held weapons as static models.

An artist's export of the same file name, joint names and clip names replaces any of them.

Each body's size, colours and extra pieces (shields, hats, a belly) are read from its prefab
(assets/resources/enemy<model>.json), so figure and hit boxes stay the same size. Soldier and role
variants by enemy type are written as enemy<model>_<type>.gltf.

Space: the game's world is left-handed (x right, y up, z ahead); glTF is right-handed with the
model facing +z, so x is mirrored on the way out and the loader mirrors it back.

usage: tools/make_figures.py [ASSETS_DIR] [--out DIR]
Standard library only; the output is byte-for-byte the same on every run.
"""

import argparse
import base64
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------- small maths (game space)


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def axis_angle(axis, deg):
    h = math.radians(deg) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def euler(x=0.0, y=0.0, z=0.0):
    """The game's Quaternion::Euler: z, then x, then y."""
    return qmul(axis_angle((0, 1, 0), y), qmul(axis_angle((1, 0, 0), x), axis_angle((0, 0, 1), z)))


def qrot(q, v):
    x, y, z, w = q
    p = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), (-x, -y, -z, w))
    return p[:3]


def mirror_q(q):
    return (q[0], -q[1], -q[2], q[3])


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(c, k):
    return tuple(min(1.0, max(0.0, v * k)) for v in c)


# ---------------------------------------------------------------- shapes (game space, bind pose)


def box(centre, size, colour, rotation=(0, 0, 0, 1)):
    """Triangles of a box as (positions, normals); outward faces clockwise seen from outside."""
    hx, hy, hz = (abs(s) * 0.5 for s in size)
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    quads = []
    for n, u, v in faces:
        corners = []
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(n[i] * (hx, hy, hz)[i] + su * u[i] * (hx, hy, hz)[i] + sv * v[i] * (hx, hy, hz)[i]
                      for i in range(3))
            corners.append(p)
        quads.append((n, corners))
    return _place(quads, centre, rotation, colour)


def cylinder(centre, size, colour, rotation=(0, 0, 0, 1), segments=10):
    rx, hy, rz = abs(size[0]) * 0.5, abs(size[1]) * 0.5, abs(size[2]) * 0.5
    quads = []
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        p0 = (math.cos(a0) * rx, math.sin(a0) * rz)
        p1 = (math.cos(a1) * rx, math.sin(a1) * rz)
        am = (a0 + a1) * 0.5
        n = (math.cos(am), 0.0, math.sin(am))
        quads.append((n, [(p0[0], -hy, p0[1]), (p1[0], -hy, p1[1]), (p1[0], hy, p1[1]), (p0[0], hy, p0[1])]))
        quads.append(((0, 1, 0), [(0, hy, 0), (0, hy, 0), (p1[0], hy, p1[1]), (p0[0], hy, p0[1])]))
        quads.append(((0, -1, 0), [(0, -hy, 0), (0, -hy, 0), (p0[0], -hy, p0[1]), (p1[0], -hy, p1[1])]))
    return _place(quads, centre, rotation, colour)


def sphere(centre, size, colour, rotation=(0, 0, 0, 1), segments=10, rings=6):
    r = [abs(s) * 0.5 for s in size]
    quads = []

    def point(i, j):
        th = math.pi * j / rings
        ph = 2 * math.pi * i / segments
        d = (math.sin(th) * math.cos(ph), math.cos(th), math.sin(th) * math.sin(ph))
        return d

    for j in range(rings):
        for i in range(segments):
            ds = [point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)]
            m = [sum(d[k] for d in ds) / 4 for k in range(3)]
            ln = math.sqrt(sum(x * x for x in m)) or 1.0
            n = tuple(x / ln for x in m)
            quads.append((n, [tuple(d[k] * r[k] for k in range(3)) for d in ds]))
    return _place(quads, centre, rotation, colour)


def _place(quads, centre, rotation, colour):
    tris = []
    for n, c in quads:
        c = [tuple(qrot(rotation, p)[k] + centre[k] for k in range(3)) for p in c]
        n = qrot(rotation, n)
        for a, b, d in ((0, 1, 2), (0, 2, 3)):
            tri = [c[a], c[b], c[d]]
            # Drop the slivers the caps' centre points make.
            e1 = [tri[1][k] - tri[0][k] for k in range(3)]
            e2 = [tri[2][k] - tri[0][k] for k in range(3)]
            cr = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
            area = sum(x * x for x in cr)
            if area < 1e-14:
                continue
            # Clockwise seen from outside in the left-handed world: the cross product of the
            # edges points inward.
            if sum(cr[k] * n[k] for k in range(3)) > 0:
                tri = [tri[0], tri[2], tri[1]]
            tris.append((tri, n, colour))
    return tris


SHAPES = {"box": box, "cylinder": cylinder, "sphere": sphere}

# ---------------------------------------------------------------- skeletons


class Figure:
    def __init__(self, name):
        self.name = name
        self.joints = []  # (name, parent index or -1, world bind position)
        self.parts = []   # (joint index, triangles)
        self.clips = {}   # name -> (length, {joint: [(t, quat)]}, {joint: [(t, offset)]})
        self.hangs = []   # (name, joint index, local offset)

    def joint(self, name, parent, pos):
        self.joints.append((name, self.index(parent) if parent else -1, tuple(pos)))
        return len(self.joints) - 1

    def index(self, name):
        for i, j in enumerate(self.joints):
            if j[0] == name:
                return i
        raise KeyError(name)

    def add(self, joint, tris):
        self.parts.append((self.index(joint), tris))

    def nearest_joint(self, p, among):
        best, bd = among[0], 1e9
        for name in among:
            q = self.joints[self.index(name)][2]
            d = sum((p[k] - q[k]) ** 2 for k in range(3))
            if d < bd:
                best, bd = name, d
        return best


PELVIS, SPINE, HEAD = "Bip001 Pelvis", "Bip001 Spine", "Bip001 Head"
LUA, LFA, LH = "Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 L Hand"
RUA, RFA, RH = "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand"
LT, LC, RT, RC = "Bip001 L Thigh", "Bip001 L Calf", "Bip001 R Thigh", "Bip001 R Calf"
ARMS = (LUA, LFA, LH, RUA, RFA, RH)
UPPER = (SPINE, HEAD) + ARMS


def humanoid(name, look):
    s, w = look["scale"], look["bulk"]
    f = Figure(name)
    f.joint("Bip001", None, (0, 0, 0))
    f.joint(PELVIS, "Bip001", (0, 0.9 * s, 0))
    f.joint(SPINE, PELVIS, (0, 1.0 * s, 0))
    f.joint(HEAD, SPINE, (0, 1.5 * s, 0))
    for side, sx in (("L", -1), ("R", 1)):
        x = sx * 0.25 * s * w
        f.joint("Bip001 %s UpperArm" % side, SPINE, (x, 1.44 * s, 0))
        f.joint("Bip001 %s Forearm" % side, "Bip001 %s UpperArm" % side, (x, 1.16 * s, 0))
        f.joint("Bip001 %s Hand" % side, "Bip001 %s Forearm" % side, (x, 0.9 * s, 0))
        lx = sx * 0.1 * s * w
        f.joint("Bip001 %s Thigh" % side, PELVIS, (lx, 0.88 * s, 0))
        f.joint("Bip001 %s Calf" % side, "Bip001 %s Thigh" % side, (lx, 0.47 * s, 0))
    f.hangs = [("Bone001", f.index(LH), (0, -0.06 * s, 0.04 * s)),
               ("rocketfirepoint", f.index(RUA), (0.1 * s, 0.05 * s, 0.2 * s))]

    skin, shirt, trousers = look["skin"], look["shirt"], look["trousers"]
    boots, kit = look.get("boots", (0.12, 0.1, 0.09)), look.get("kit")
    f.add(PELVIS, box((0, 0.86 * s, 0), (0.38 * s * w, 0.2 * s, 0.25 * s * w), trousers))
    f.add(SPINE, box((0, 1.22 * s, 0), (0.44 * s * w, 0.54 * s, 0.26 * s * w), shirt))
    f.add(SPINE, box((0, 1.47 * s, 0), (0.1 * s, 0.08 * s, 0.1 * s), skin))
    f.add(HEAD, box((0, 1.63 * s, 0), (0.24 * s, 0.27 * s, 0.25 * s), skin))
    # Eyes and brow: which way the figure faces reads at a glance.
    f.add(HEAD, box((0, 1.66 * s, 0.126 * s), (0.17 * s, 0.045 * s, 0.012 * s), (0.08, 0.07, 0.07)))
    hair = look.get("hair", shade(skin, 0.45))
    f.add(HEAD, box((0, 1.755 * s, -0.01 * s), (0.25 * s, 0.05 * s, 0.26 * s), hair))
    for side, sx in (("L", -1), ("R", 1)):
        x = sx * 0.25 * s * w
        sleeve = look.get("sleeve", shirt)
        f.add("Bip001 %s UpperArm" % side, box((x, 1.31 * s, 0), (0.13 * s, 0.3 * s, 0.13 * s), sleeve))
        f.add("Bip001 %s Forearm" % side, box((x, 1.04 * s, 0), (0.11 * s, 0.26 * s, 0.11 * s),
                                               look.get("forearm", sleeve)))
        f.add("Bip001 %s Hand" % side, box((x, 0.85 * s, 0.01), (0.09 * s, 0.11 * s, 0.1 * s), skin))
        lx = sx * 0.1 * s * w
        f.add("Bip001 %s Thigh" % side, box((lx, 0.68 * s, 0), (0.16 * s * w, 0.42 * s, 0.17 * s * w), trousers))
        f.add("Bip001 %s Calf" % side, box((lx, 0.29 * s, 0), (0.13 * s * w, 0.38 * s, 0.14 * s * w),
                                            shade(trousers, 0.9)))
        f.add("Bip001 %s Calf" % side, box((lx, 0.05 * s, 0.03 * s), (0.14 * s * w, 0.1 * s, 0.26 * s), boots))
    if kit == "helmet":
        f.add(HEAD, box((0, 1.76 * s, 0), (0.29 * s, 0.1 * s, 0.3 * s), look["gear"]))
        f.add(SPINE, box((0, 1.25 * s, 0), (0.48 * s * w, 0.36 * s, 0.3 * s * w), look["gear"]))
    elif kit == "cap":
        f.add(HEAD, box((0, 1.77 * s, 0), (0.26 * s, 0.07 * s, 0.27 * s), look["gear"]))
        f.add(HEAD, box((0, 1.745 * s, 0.15 * s), (0.22 * s, 0.02 * s, 0.1 * s), look["gear"]))
    elif kit == "hood":
        f.add(HEAD, box((0, 1.7 * s, -0.02 * s), (0.28 * s, 0.2 * s, 0.28 * s), look["gear"]))
        f.add(SPINE, box((0, 1.3 * s, -0.16 * s * w), (0.3 * s * w, 0.36 * s, 0.1 * s * w), look["gear"]))
    elif kit == "pouches":
        f.add(HEAD, box((0, 1.76 * s, 0), (0.29 * s, 0.1 * s, 0.3 * s), look["gear"]))
        for px in (-0.12, 0.0, 0.12):
            f.add(PELVIS, box((px * s * w, 0.93 * s, 0.14 * s * w), (0.08 * s, 0.1 * s, 0.06 * s), (0.3, 0.35, 0.2)))
        f.add(SPINE, box((0, 1.25 * s, -0.19 * s * w), (0.32 * s * w, 0.38 * s, 0.14 * s * w), look["gear"]))
    elif kit == "medic":
        f.add(HEAD, box((0, 1.77 * s, 0), (0.26 * s, 0.07 * s, 0.27 * s), look["gear"]))
        for z in (0.135, -0.135):
            f.add(SPINE, box((0, 1.28 * s, z * s * w), (0.16 * s, 0.05 * s, 0.012 * s), (0.85, 0.1, 0.1)))
            f.add(SPINE, box((0, 1.28 * s, z * s * w), (0.05 * s, 0.16 * s, 0.012 * s), (0.85, 0.1, 0.1)))
    elif kit == "dynamite":
        for px in (-0.15, -0.05, 0.05, 0.15):
            f.add(SPINE, cylinder((px * s * w, 1.15 * s, 0.15 * s * w), (0.06 * s, 0.22 * s, 0.06 * s), (0.8, 0.15, 0.1)))
    elif kit == "suit":
        f.add(SPINE, box((0, 1.34 * s, 0.132 * s * w), (0.06 * s, 0.22 * s, 0.01 * s), (0.6, 0.1, 0.12)))
    elif kit == "cuffs":
        for sx in (-1, 1):
            f.add("Bip001 %s Forearm" % ("L" if sx < 0 else "R"),
                  box((sx * 0.25 * s * w, 0.94 * s, 0), (0.13 * s, 0.04 * s, 0.13 * s), (0.7, 0.7, 0.72)))
    if look.get("elite"):
        # The elite tier: a red armband on each upper arm and a red flash on the headgear.
        red = (0.75, 0.08, 0.06)
        for side, sx in (("L", -1), ("R", 1)):
            f.add("Bip001 %s UpperArm" % side, box((sx * 0.25 * s * w, 1.34 * s, 0), (0.14 * s, 0.06 * s, 0.14 * s), red))
        f.add(HEAD, box((0, 1.79 * s, 0.1 * s), (0.1 * s, 0.05 * s, 0.1 * s), red))
    for piece in look.get("extras", []):
        joint = f.nearest_joint(piece["at"], piece.get("joints", (SPINE, HEAD, LFA, RFA, PELVIS)))
        f.add(joint, SHAPES[piece["shape"]](piece["at"], piece["size"], piece["colour"], piece.get("rotation",
                                                                                                  (0, 0, 0, 1))))
    return f


# ---------------------------------------------------------------- poses and clips

# A pose: joint -> (x, y, z) degrees, plus "pelvis" -> offset and "root" -> (x, y, z) degrees.
HOLD = {RUA: (-55, 0, -8), RFA: (-45, 0, 0), LUA: (-60, 0, 28), LFA: (-50, 0, 12), HEAD: (0, 0, 0)}
AIM = {RUA: (-84, 0, -4), RFA: (-10, 0, 0), LUA: (-86, 0, 30), LFA: (-22, 0, 10), HEAD: (4, 0, 0), SPINE: (4, 0, 0)}
HIP = {RUA: (-40, 0, -6), RFA: (-50, 0, 0), LUA: (-55, 0, 24), LFA: (-45, 0, 10), SPINE: (-6, 0, 0)}
SHOULDER = {RUA: (-100, 0, -14), RFA: (-60, 0, 0), LUA: (-80, 0, 26), LFA: (-30, 0, 8), HEAD: (6, -6, 0)}
RELAXED = {RUA: (0, 0, -6), RFA: (-10, 0, 0), LUA: (0, 0, 6), LFA: (-10, 0, 0)}
CLAWS = {RUA: (-80, 0, -10), RFA: (-15, 0, 0), LUA: (-80, 0, 10), LFA: (-15, 0, 0), HEAD: (12, 0, 8)}
CROUCH = {"pelvis": (0, -0.36, -0.05), LT: (-95, 0, -6), LC: (100, 0, 0), RT: (-40, 0, 4), RC: (118, 0, 0),
          SPINE: (18, 0, 0)}


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def walk_keys(arms, stride, knee, bob, lean=0.0, n=8, arm_swing=0.0):
    """A loop of two steps: (t, pose) keys from 0 to 1."""
    keys = []
    for i in range(n + 1):
        t = i / n
        a = math.sin(2 * math.pi * t)
        c = math.cos(2 * math.pi * t)
        pose = dict(arms)
        pose[LT] = (-stride * a, 0, 0)
        pose[RT] = (stride * a, 0, 0)
        pose[LC] = (knee * max(0.0, c), 0, 0)
        pose[RC] = (knee * max(0.0, -c), 0, 0)
        pose["pelvis"] = (0, -bob * abs(math.sin(2 * math.pi * t)), 0)
        pose[SPINE] = (lean + arms.get(SPINE, (0, 0, 0))[0], 6 * a * (arm_swing > 0), 0)
        if arm_swing:
            pose[LUA] = (arm_swing * a, 0, 6)
            pose[RUA] = (-arm_swing * a, 0, -6)
        keys.append((t, pose))
    return keys


def sway(pose, amount=2.0, n=4, joint=SPINE):
    keys = []
    for i in range(n + 1):
        t = i / n
        p = dict(pose)
        base = p.get(joint, (0, 0, 0))
        p[joint] = (base[0] + amount * math.sin(2 * math.pi * t), base[1], base[2])
        keys.append((t, p))
    return keys


def hold(pose):
    return [(0.0, pose), (1.0, pose)]


def seq(*keys):
    return list(keys)


def die_keys(arms):
    lying = {"root": (-86, 0, 0), "pelvis": (0, -0.05, 0), SPINE: (-10, 0, 0), HEAD: (-15, 20, 0),
             LT: (-20, 0, -10), RT: (-5, 0, 12), LC: (30, 0, 0), RC: (10, 0, 0),
             RUA: (-150, 0, -30), RFA: (-20, 0, 0), LUA: (-140, 0, 40), LFA: (-30, 0, 0)}
    hit = merge(arms, {SPINE: (-18, 0, 0), HEAD: (-20, 0, 0), "pelvis": (0, -0.05, -0.05), LC: (20, 0, 0),
                       RC: (20, 0, 0)})
    buckle = merge(hit, {"root": (-30, 0, 0), LC: (60, 0, 0), RC: (45, 0, 0), LT: (-35, 0, 0), RT: (-25, 0, 0),
                         RUA: (-100, 0, -30), LUA: (-90, 0, 40)})
    return [(0.0, arms), (0.15, hit), (0.45, buckle), (0.8, lying), (1.0, lying)]


def hurt_keys(base, strength):
    jolt = merge(base, {SPINE: (-14 * strength, 8 * strength, 0), HEAD: (-22 * strength, -10 * strength, 0),
                        "pelvis": (0, -0.02 * strength, -0.04 * strength)})
    return [(0.0, base), (0.25, jolt), (1.0, base)]


def reload_keys(base):
    down = merge(base, {LUA: (-30, 0, 35), LFA: (-95, 0, 20), HEAD: (18, 0, 0), RUA: (-35, 0, -4),
                        RFA: (-70, 0, 0)})
    slap = merge(base, {LUA: (-45, 0, 40), LFA: (-110, 0, 25), HEAD: (14, 0, 0), RUA: (-35, 0, -4),
                        RFA: (-70, 0, 0)})
    return [(0.0, base), (0.2, down), (0.45, down), (0.7, slap), (1.0, base)]


def throw_keys(base):
    wind = merge(base, {RUA: (60, 0, -40), RFA: (-90, 0, 0), SPINE: (-10, 25, 0), LUA: (-80, 0, 20)})
    release = merge(base, {RUA: (-160, 0, -10), RFA: (-10, 0, 0), SPINE: (18, -20, 0), LUA: (-30, 0, 10)})
    return [(0.0, base), (0.35, wind), (0.6, release), (1.0, base)]


def summon_keys(base):
    up = merge(base, {RUA: (-170, 0, -15), RFA: (-10, 0, 0), HEAD: (-10, 0, 0)})
    wave = merge(base, {RUA: (-150, 0, -40), RFA: (-40, 0, 0), HEAD: (-10, 0, 0)})
    return [(0.0, base), (0.3, up), (0.55, wave), (0.75, up), (1.0, base)]


def only(keys, joints):
    """Keys that move only `joints` (an upper layer leaves the rest to the layers below)."""
    return [(t, {j: v for j, v in p.items() if j in joints}) for t, p in keys]


def soldier_clips(arms=HOLD, aim=AIM, heavy=False):
    stand = merge(RELAXED, arms)
    crouch = merge(aim, CROUCH)
    clips = {
        "Idle": (2.0, sway(stand, 2.0)),
        "Run": (0.7, walk_keys(merge(arms, {SPINE: (14, 0, 0)}), 42, 80, 0.05)),
        "Walk": (1.1, walk_keys(arms, 24, 40, 0.025)),
        "StandingAimed": (1.0, sway(aim, 1.0, joint=HEAD)),
        "CrouchAimed": (1.0, sway(crouch, 1.0, joint=HEAD)),
        "RpgAimed": (1.0, sway(SHOULDER, 1.0, joint=HEAD)),
        "stand_jiqiang": (1.2, [(i / 8, merge(HIP, {RUA: (-40 - 4 * (i % 2), 0, -6), SPINE: (-6 - 2 * (i % 2), 0, 0)}))
                                for i in range(9)]),
        "Die": (1.2, die_keys(stand)),
        "fire_grenade_right4": (1.0, only(throw_keys(aim), UPPER)),
        "light5": (0.4, only(hurt_keys(aim, 1.0), UPPER + ("pelvis",))),
        "heavy6": (1.1, only(hurt_keys(aim, 2.2), UPPER + ("pelvis",))),
        "StandReload": (2.0, only(reload_keys(aim), ARMS + (HEAD,))),
        "CrouchReload": (2.0, only(reload_keys(crouch), ARMS + (HEAD,))),
        "gesture_summon01": (1.0, only(summon_keys(aim), ARMS + (HEAD,))),
        "gesture_summon02": (1.7, only(summon_keys(aim), ARMS + (HEAD,))),
    }
    if heavy:
        clips["StandingAimed"] = (1.0, sway(HIP, 1.0, joint=HEAD))
    return clips


def boss_clips(arms=HOLD):
    clips = soldier_clips(arms)
    tuck = merge(arms, {"pelvis": (0, -0.25, 0), LT: (-60, 0, 0), RT: (-60, 0, 0), LC: (90, 0, 0), RC: (90, 0, 0)})
    air = merge(arms, {"pelvis": (0, 1.2, 0), LT: (-70, 0, 0), RT: (-50, 0, 0), LC: (100, 0, 0), RC: (80, 0, 0)})
    clips["jump2"] = (1.2, [(0.0, arms), (0.2, tuck), (0.5, air), (0.8, tuck), (1.0, arms)])
    shield = merge(RELAXED, {LUA: (-70, 0, 20), LFA: (-30, 0, 40), RUA: (-30, 0, -10), RFA: (-40, 0, 0)})
    clips["shield_idle"] = (1.5, sway(shield, 2.0))
    up = merge(shield, {RUA: (-175, 0, -10), RFA: (-30, 0, 0), SPINE: (-12, 20, 0)})
    out = merge(shield, {RUA: (-60, 0, -10), RFA: (0, 0, 0), SPINE: (20, -20, 0)})
    clips["axe_throw"] = (1.2, [(0.0, shield), (0.4, up), (0.6, out), (1.0, shield)])
    raise_ = merge(shield, {LUA: (-150, 0, 10), LFA: (-20, 0, 10), SPINE: (-10, 0, 0), "pelvis": (0, 0.05, 0)})
    slam = merge(shield, {LUA: (-60, 0, 20), LFA: (0, 0, 10), SPINE: (35, 0, 0), "pelvis": (0, -0.3, 0.05),
                          LT: (-60, 0, 0), RT: (-20, 0, 0), LC: (70, 0, 0), RC: (60, 0, 0)})
    clips["shield_slam"] = (1.6, [(0.0, shield), (0.35, raise_), (0.55, slam), (0.8, slam), (1.0, shield)])
    swing_up = merge(arms, {RUA: (-150, 0, -40), RFA: (-50, 0, 0), SPINE: (-8, 25, 0)})
    swing = merge(arms, {RUA: (-50, 0, 10), RFA: (-10, 0, 0), SPINE: (22, -25, 0)})
    clips["atk"] = (1.2, [(0.0, arms), (0.35, swing_up), (0.55, swing), (1.0, arms)])
    return clips


def civilian_clips():
    stand = RELAXED
    hands_up = merge(RELAXED, {RUA: (-170, 0, -20), RFA: (-30, 0, 0), LUA: (-170, 0, 20), LFA: (-30, 0, 0)})
    cower = merge(CROUCH, {LT: (-95, 0, -6), RT: (-95, 0, 6), LC: (120, 0, 0), RC: (120, 0, 0),
                           "pelvis": (0, -0.42, -0.05), SPINE: (35, 0, 0), HEAD: (20, 0, 0),
                           RUA: (-140, 0, 10), RFA: (-120, 0, 0), LUA: (-140, 0, -10), LFA: (-120, 0, 0)})
    return {
        "Idle": (2.0, sway(stand, 2.0)),
        "Run": (0.7, walk_keys(RELAXED, 40, 80, 0.05, lean=12, arm_swing=40)),
        "Walk": (1.1, walk_keys(RELAXED, 22, 35, 0.02, arm_swing=20)),
        "Surrender": (1.5, sway(hands_up, 2.0)),
        "Cower": (1.5, sway(cower, 3.0, joint=HEAD)),
        "Die": (1.2, die_keys(stand)),
        "light5": (0.4, only(hurt_keys(stand, 1.0), UPPER + ("pelvis",))),
        "heavy6": (1.1, only(hurt_keys(stand, 2.2), UPPER + ("pelvis",))),
    }


def zombie_clips():
    lurch = merge(CLAWS, {SPINE: (14, 0, 6)})
    swipe_a = merge(lurch, {RUA: (-120, 0, -50), RFA: (-30, 0, 0), SPINE: (0, 25, 0)})
    swipe_b = merge(lurch, {RUA: (-60, 0, 20), RFA: (0, 0, 0), SPINE: (25, -25, 0)})
    both_up = merge(lurch, {RUA: (-170, 0, -10), LUA: (-170, 0, 10), SPINE: (-10, 0, 0)})
    both_down = merge(lurch, {RUA: (-50, 0, -10), LUA: (-50, 0, 10), SPINE: (40, 0, 0), "pelvis": (0, -0.1, 0)})
    return {
        "Idle": (2.0, sway(lurch, 4.0)),
        "Run": (0.9, walk_keys(lurch, 38, 70, 0.05, lean=20)),
        "Walk": (1.3, walk_keys(lurch, 18, 25, 0.03, lean=14)),
        "attack01": (1.1, [(0.0, lurch), (0.35, swipe_a), (0.55, swipe_b), (1.0, lurch)]),
        "attack02": (1.3, [(0.0, lurch), (0.4, both_up), (0.6, both_down), (1.0, lurch)]),
        "throw": (1.2, throw_keys(lurch)),
        "Die": (1.4, die_keys(lurch)),
        "light5": (0.4, only(hurt_keys(lurch, 1.2), UPPER + ("pelvis",))),
        "heavy6": (1.1, only(hurt_keys(lurch, 2.4), UPPER + ("pelvis",))),
    }


def player_clips():
    aim = AIM
    run = walk_keys(merge(HOLD, {SPINE: (12, 0, 0)}), 42, 80, 0.05)
    crouch = merge(aim, CROUCH)
    slide = merge(HOLD, {"pelvis": (0, -0.45, 0), LT: (-80, 0, 0), RT: (-30, 0, 0), LC: (60, 0, 0), RC: (120, 0, 0),
                         SPINE: (-10, 0, 0)})
    fire = [(0.0, aim), (0.3, merge(aim, {RUA: (-92, 0, -4), SPINE: (0, 0, 0)})), (1.0, aim)]
    side = lambda sign: walk_keys(merge(HOLD, {"root": (0, 60 * sign, 0)}), 36, 70, 0.05)
    grenade = merge(aim, {RUA: (40, 0, -30), RFA: (-100, 0, 0), SPINE: (-8, 20, 0)})
    victory = merge(RELAXED, {RUA: (-170, 0, -20), RFA: (-20, 0, 0)})
    return {
        "StandingAim": (1.0, sway(aim, 1.0, joint=HEAD)),
        "FireTree": (0.3, fire),
        "RunTree": (0.7, run), "run_forward": (0.7, run),
        "RunRight": (0.7, side(1)), "RunLeft": (0.7, side(-1)),
        "SlideTree": (0.4, hold(slide)), "CrouchRightSlide": (0.4, hold(slide)), "CrouchLeftSlide": (0.4, hold(slide)),
        "CrouchTree": (1.0, sway(crouch, 1.0, joint=HEAD)),
        "crouchrightforword": (1.0, sway(crouch, 1.0, joint=HEAD)),
        "crouchleftforword": (1.0, sway(crouch, 1.0, joint=HEAD)),
        "AimGrenadeTree": (1.0, hold(grenade)),
        "FireGrenadeTree": (0.8, throw_keys(aim)),
        "aim_stand_RPG_right": (0.6, hold(SHOULDER)),
        "fire_RPG_right": (0.7, [(0.0, SHOULDER), (0.2, merge(SHOULDER, {SPINE: (-10, 0, 0)})), (1.0, SHOULDER)]),
        "AvatarCall": (1.5, summon_keys(aim)),
        "Dead": (1.5, die_keys(aim)),
        "victory": (2.0, sway(victory, 4.0)),
        "UpIdle": (1.0, only(hold(aim), ARMS)),
        "ReloadTree": (1.0, only(reload_keys(aim), ARMS + (HEAD,))),
        "ReloadLeft": (1.0, only(reload_keys(aim), ARMS + (HEAD,))),
        "ReloadRight": (1.0, only(reload_keys(aim), ARMS + (HEAD,))),
        "Sweapweapon": (0.6, only([(0.0, aim), (0.5, merge(aim, {RUA: (-20, 0, -10), RFA: (-90, 0, 0)})), (1.0, aim)],
                                  ARMS)),
    }


def set_clips(f, clips, moves=None):
    """Keys name joints (or "root" for the skeleton's root); `moves` maps the keys that offset a
    joint's place instead of turning it ("pelvis" by default) to that joint."""
    moves = {"pelvis": PELVIS} if moves is None else moves
    for name, (length, keys) in clips.items():
        rot, pos = {}, {}
        joints = set()
        for _, pose in keys:
            joints.update(pose.keys())
        for j in sorted(joints):
            # A joint a key leaves out holds its rest pose there.
            track = [(t * length, pose.get(j, (0, 0, 0))) for t, pose in keys]
            if j in moves:
                pos[f.index(moves[j])] = track
            else:
                rot[f.index("Bip001" if j == "root" else j)] = [(t, euler(*v)) for t, v in track]
        f.clips[name] = (length, rot, pos)


# ---------------------------------------------------------------- machines


def drone(name, prefab_parts):
    f = Figure(name)
    f.joint("Bip001", None, (0, 0, 0))
    f.joint("body", "Bip001", (0, 0, 0))
    for i in range(1, 5):
        p = next((q for q in prefab_parts if q["name"] == "rotor_%d" % i), None)
        f.joint("rotor_%d" % i, "body", p["pos"] if p else (0, 0, 0))
    for p in prefab_parts:
        joint = p["name"] if p["name"].startswith("rotor_") else "body"
        f.add(joint, SHAPES[p["shape"]](p["at"], p["size"], p["colour"], p["rotation"]))
    # Arms from the hub to each rotor.
    for sx in (-1, 1):
        for sz in (-1, 1):
            f.add("body", box((sx * 0.28, 0.0, sz * 0.28), (0.08, 0.05, 0.8), (0.2, 0.22, 0.25), euler(0, 45 * sx * sz, 0)))
    spin = {"rotor_%d" % i: None for i in range(1, 5)}

    def spinning(extra, bobs):
        keys = []
        n = 6
        for k in range(n + 1):
            t = k / n
            pose = dict(extra)
            for r in spin:
                pose[r] = (0, 360.0 * 2 * t * (1 if r in ("rotor_1", "rotor_4") else -1), 0)
            pose["pelvis_body"] = (0, bobs * math.sin(2 * math.pi * t), 0)
            keys.append((t, pose))
        return keys

    idle = spinning({}, 0.06)
    run = spinning({"body": (14, 0, 0)}, 0.03)
    fall = [(0.0, {"body": (0, 0, 0), "pelvis_body": (0, 0, 0)}),
            (0.5, {"body": (30, 0, 50), "pelvis_body": (0, -1.2, 0)}),
            (1.0, {"body": (60, 0, 95), "pelvis_body": (0, -2.45, 0)})]
    jolt = [(0.0, {"body": (0, 0, 0)}), (0.3, {"body": (-18, 0, 12)}), (1.0, {"body": (0, 0, 0)})]
    set_clips(f, {"Idle": (1.0, idle), "Run": (1.0, run), "Die": (0.8, fall), "light5": (0.3, jolt)}, {"pelvis_body": "body"})
    return f


def turret(name, prefab_parts):
    f = Figure(name)
    f.joint("Bip001", None, (0, 0, 0))
    f.joint("body", "Bip001", (0, 0.0, 0))
    f.joint("head", "body", (0, 1.6, 0))
    for p in prefab_parts:
        joint = "head" if p["name"] == "head" else "body"
        f.add(joint, SHAPES[p["shape"]](p["at"], p["size"], p["colour"], p["rotation"]))
    # Ribs round the drum and a vision slit, so the turret reads as a machine.
    for k in range(4):
        a = 90 * k + 45
        f.add("body", box((0.55 * math.cos(math.radians(a)), 0.7, 0.55 * math.sin(math.radians(a))),
                          (0.12, 1.3, 0.12), (0.28, 0.28, 0.22)))
    f.add("head", box((0, 1.68, 0.3), (0.4, 0.06, 0.1), (0.9, 0.3, 0.1)))
    idle = [(k / 4, {"head": (0, 10 * math.sin(2 * math.pi * k / 4), 0)}) for k in range(5)]
    aimed = [(0.0, {"head": (0, 0, 0)}), (0.1, {"head": (-6, 0, 0)}), (0.4, {"head": (0, 0, 0)}),
             (1.0, {"head": (0, 0, 0)})]
    down = [(0.0, {"body": (0, 0, 0), "head": (0, 0, 0), "pelvis_body": (0, 0, 0)}),
            (0.5, {"body": (8, 0, 10), "head": (25, 0, 20), "pelvis_body": (0, -0.3, 0)}),
            (1.0, {"body": (12, 0, 16), "head": (40, 0, 35), "pelvis_body": (0, -0.5, 0)})]
    set_clips(f, {"Idle": (1.0, idle), "StandingAimed": (1.0, aimed), "Die": (0.8, down)}, {"pelvis_body": "body"})
    return f


# ---------------------------------------------------------------- weapons


def weapon(name, length, height, colour, extras=()):
    f = Figure(name)
    f.joint("grip", None, (0, 0, 0))
    dark = shade(colour, 0.6)
    f.add("grip", box((0, 0.02, length * 0.25), (0.06, height, length * 0.6), colour))
    f.add("grip", cylinder((0, 0.04, length * 0.72), (0.035, length * 0.4, 0.035), dark, euler(90, 0, 0)))
    f.add("grip", box((0, -0.06, 0.05), (0.04, 0.12, 0.05), dark))
    f.add("grip", box((0, 0.0, -0.12), (0.05, height * 0.9, 0.2), dark))
    for e in extras:
        f.add("grip", e)
    return f


def weapons():
    metal = (0.17, 0.17, 0.18)
    return [
        weapon("wpn_rifle", 0.7, 0.1, metal, [box((0, -0.1, 0.22), (0.04, 0.12, 0.06), metal)]),
        weapon("wpn_sniper", 1.0, 0.08, (0.2, 0.22, 0.18),
               [cylinder((0, 0.1, 0.2), (0.05, 0.26, 0.05), (0.08, 0.08, 0.08), euler(90, 0, 0))]),
        weapon("wpn_mg", 0.85, 0.14, (0.14, 0.14, 0.13), [box((0, -0.12, 0.2), (0.12, 0.12, 0.14), (0.3, 0.28, 0.15))]),
        weapon("wpn_rpg", 1.1, 0.06, (0.3, 0.34, 0.22),
               [cylinder((0, 0.06, 0.3), (0.13, 1.1, 0.13), (0.3, 0.34, 0.22), euler(90, 0, 0))]),
    ]


# ---------------------------------------------------------------- reading the prefabs


def prefab_parts(assets, prefab):
    """The visible pieces of a prefab's figure, placed relative to the animator's object."""
    with open(os.path.join(assets, "resources", prefab + ".json"), encoding="utf-8") as fh:
        root = json.load(fh)

    def find_animated(o):
        if any(c.get("type") == "Animator" for c in o.get("components", [])):
            return o
        for ch in o.get("children", []):
            r = find_animated(ch)
            if r:
                return r
        return None

    model = find_animated(root) or root
    out = []

    def walk(o, origin, rot, under_hand):
        t = o.get("transform", {})
        lp = t.get("position", [0, 0, 0])
        lr = euler(*t.get("rotation", [0, 0, 0]))
        p = tuple(origin[k] + qrot(rot, lp)[k] for k in range(3))
        r = qmul(rot, lr)
        hand = under_hand or any(c.get("type") == "RightHand" for c in o.get("components", []))
        for c in o.get("components", []):
            if c.get("type") != "MeshRenderer" or hand:
                continue
            centre = c.get("center", [0, 0, 0])
            at = tuple(p[k] + qrot(r, centre)[k] for k in range(3))
            shape = c.get("primitive", "box")
            if shape == "capsule":
                shape = "cylinder"
            out.append({"name": o["name"], "pos": p, "at": at, "rotation": r, "shape": shape,
                        "size": c.get("size", [1, 1, 1]), "colour": rgb(c.get("color", "#FFFFFF"))})
        for ch in o.get("children", []):
            walk(ch, p, r, hand)

    for ch in model.get("children", []):
        walk(ch, (0, 0, 0), (0, 0, 0, 1), False)
    return out


BODY = {"head", "body", "pelvis", "legL", "legR", "armL", "armR"}


def look_of(parts, **extra):
    by = {p["name"]: p for p in parts}
    head = by["head"]
    s = head["at"][1] / 1.62
    bulk = by["body"]["size"][0] / (0.46 * s)
    look = {"scale": s, "bulk": bulk, "skin": head["colour"], "shirt": by["body"]["colour"],
            "trousers": by.get("legL", by["pelvis"])["colour"], "sleeve": by.get("armL", by["body"])["colour"],
            "extras": [dict(p, joints=(SPINE, HEAD, LFA, RFA, PELVIS)) for p in parts if p["name"] not in BODY]}
    for p in look["extras"]:
        # A shield rides the chest: held ahead of the body whatever the arms do.
        if p["name"] in ("shield", "belly"):
            p["joints"] = (SPINE,)
        elif p["name"] == "hat":
            p["joints"] = (HEAD,)
    look.update(extra)
    if look.get("forearm") is None and look["sleeve"] != look["skin"]:
        look["forearm"] = look["sleeve"]
    return look


OLIVE, KHAKI = (0.25, 0.3, 0.18), (0.42, 0.38, 0.26)

# file name -> (prefab, clips, look overrides)
HUMANS = {
    "enemy1": ("enemy1", "soldier", {"kit": "helmet", "gear": OLIVE}),                       # rifleman
    "enemy1_3": ("enemy1", "soldier", {"kit": "hood", "gear": (0.2, 0.27, 0.16),            # sniper
                                       "shirt": (0.3, 0.36, 0.22), "sleeve": (0.3, 0.36, 0.22)}),
    "enemy1_4": ("enemy1", "soldier", {"kit": "pouches", "gear": KHAKI,                      # grenadier
                                       "shirt": (0.45, 0.4, 0.28), "sleeve": (0.45, 0.4, 0.28)}),
    "enemy2": ("enemy2", "soldier", {"kit": "medic", "gear": (0.95, 0.95, 0.95)}),           # medic
    "enemy1_6": ("enemy1", "soldier", {"kit": "helmet", "gear": (0.3, 0.3, 0.22),            # rocket man
                                       "shirt": (0.32, 0.34, 0.3), "sleeve": (0.32, 0.34, 0.3)}),
    "enemy3": ("enemy3", "heavy", {"kit": "helmet", "gear": (0.2, 0.21, 0.23)}),             # machine gunner
    "enemy4": ("enemy4", "civilian", {}),                                                    # civilian
    "enemy4_10": ("enemy4", "civilian", {"shirt": (0.35, 0.55, 0.75), "sleeve": (0.35, 0.55, 0.75)}),
    "enemy4_11": ("enemy4", "civilian", {"kit": "cuffs", "shirt": (0.9, 0.55, 0.2),          # hostage
                                         "sleeve": (0.9, 0.55, 0.2), "trousers": (0.9, 0.55, 0.2)}),
    "enemy5": ("enemy5", "zombie", {}),
    "enemy6": ("enemy6", "zombie", {"hair": (0.25, 0.15, 0.12)}),
    "enemy7": ("enemy7", "boss", {"kit": "helmet", "gear": (0.45, 0.12, 0.12)}),            # shield king
    "enemy8": ("enemy8", "boss", {"kit": "suit"}),                                           # cowboy
    "enemy9": ("enemy9", "bossgun", {"kit": "helmet", "gear": (0.18, 0.22, 0.14)}),          # machine-gun boss
    "enemy10": ("enemy10", "boss", {"kit": "helmet", "gear": (0.45, 0.12, 0.12)}),
    "enemy11": ("enemy11", "zombie", {}),
    "enemy12": ("enemy12", "zombie", {"hair": (0.15, 0.2, 0.12)}),                           # zombie king
    "enemy13": ("enemy13", "zombie", {"extras_more": "venom"}),
    "enemy14": ("enemy14", "soldier", {"kit": "cap", "gear": (0.12, 0.12, 0.12)}),           # kidnapper
    "enemy14_7": ("enemy14", "soldier", {"kit": "dynamite"}),                                # bomber
    "enemy14_9": ("enemy14", "soldier", {"kit": "suit", "shirt": (0.2, 0.22, 0.3),           # target
                                         "sleeve": (0.2, 0.22, 0.3)}),
    "enemy14_91": ("enemy14", "soldier", {"kit": "helmet", "gear": (0.35, 0.33, 0.25),       # deserter
                                          "shirt": (0.35, 0.38, 0.28), "sleeve": (0.35, 0.38, 0.28)}),
    "enemy17": ("enemy17", "zombie", {}),
}
# The elite tier of the soldiers (enemy level 4 and up): darker cloth and the red marks.
ELITES = ["enemy1_1", "enemy1_3", "enemy1_4", "enemy1_6", "enemy3_5"]

CLIPS = {"soldier": soldier_clips, "heavy": lambda: soldier_clips(HIP, heavy=True), "civilian": civilian_clips,
         "zombie": zombie_clips, "boss": boss_clips, "bossgun": lambda: boss_clips(HIP), "player": player_clips}


def elites():
    out = {}
    for name in ELITES:
        base = name if name in HUMANS else name.rsplit("_", 1)[0]
        prefab, kind, extra = HUMANS[base]
        out[name + "_elite"] = (prefab, kind, dict(extra, elite=True))
    return out


def figures(assets):
    out = []
    for name, (prefab, kind, extra) in list(HUMANS.items()) + list(elites().items()):
        parts = prefab_parts(assets, prefab)
        extra = dict(extra)
        venom = extra.pop("extras_more", None)
        look = look_of(parts, **extra)
        if look.get("elite"):
            for key in ("shirt", "sleeve", "forearm", "trousers", "gear"):
                if look.get(key):
                    look[key] = shade(look[key], 0.7)
        if venom:
            s = look["scale"]
            for k, (x, y) in enumerate(((-0.12, 1.3), (0.1, 1.2), (0.02, 1.4))):
                look["extras"].append({"name": "sac%d" % k, "at": (x * s, y * s, 0.15 * s), "size": (0.12, 0.12, 0.1),
                                       "colour": (0.55, 0.8, 0.2), "shape": "sphere", "joints": (SPINE,)})
        f = humanoid(name, look)
        set_clips(f, CLIPS[kind]())
        out.append(f)
    # The player: the figure seen in a third-person shot, in the police colours.
    police = humanoid("Police", {"scale": 1.0, "bulk": 1.0, "skin": rgb("#D9B38C"), "shirt": (0.16, 0.22, 0.36),
                                 "sleeve": (0.16, 0.22, 0.36), "trousers": (0.12, 0.14, 0.2), "kit": "helmet",
                                 "gear": (0.1, 0.12, 0.16)})
    set_clips(police, player_clips())
    out.append(police)
    out.append(drone("enemy15", prefab_parts(assets, "enemy15")))
    out.append(turret("enemy16", prefab_parts(assets, "enemy16")))
    return out


# ---------------------------------------------------------------- glTF writing


def to_gltf_vec(v):
    return (-v[0], v[1], v[2])


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, values, kind, component, count, target=None, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        for v in values:
            self.data += struct.pack("<" + fmt, *v) if isinstance(v, tuple) else struct.pack("<" + fmt, v)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if minmax:
            cols = list(zip(*[v if isinstance(v, tuple) else (v,) for v in values]))
            acc["min"] = [round(f32(min(c)), 6) for c in cols]
            acc["max"] = [round(f32(max(c)), 6) for c in cols]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def r6(x):
    v = round(x, 6)
    return 0.0 if v == 0 else v


def write_gltf(f, path):
    buf = Buffer()
    nodes = []
    jn = len(f.joints)
    for i, (name, parent, pos) in enumerate(f.joints):
        base = f.joints[parent][2] if parent >= 0 else (0, 0, 0)
        local = to_gltf_vec(tuple(pos[k] - base[k] for k in range(3)))
        node = {"name": name}
        if any(abs(c) > 1e-9 for c in local):
            node["translation"] = [r6(c) for c in local]
        kids = [k for k, j in enumerate(f.joints) if j[1] == i]
        kids += [jn + h for h, hang in enumerate(f.hangs) if hang[1] == i]
        if kids:
            node["children"] = kids
        nodes.append(node)
    for name, joint, offset in f.hangs:
        nodes.append({"name": name, "translation": [r6(c) for c in to_gltf_vec(offset)]})

    positions, normals, colours, joints, weights, indices = [], [], [], [], [], []
    for joint, tris in f.parts:
        for tri, n, colour in tris:
            # Mirroring x turns the winding round: glTF's front faces are anticlockwise.
            for p in (tri[0], tri[2], tri[1]):
                indices.append(len(positions))
                positions.append(tuple(f32(c) for c in to_gltf_vec(p)))
                normals.append(tuple(f32(c) for c in to_gltf_vec(n)))
                colours.append(tuple(f32(c) for c in colour) + (1.0,))
                joints.append((joint, 0, 0, 0))
                weights.append((1.0, 0.0, 0.0, 0.0))
    count = len(positions)
    attrs = {
        "POSITION": buf.add("3f", positions, "VEC3", 5126, count, 34962, minmax=True),
        "NORMAL": buf.add("3f", normals, "VEC3", 5126, count, 34962),
        "COLOR_0": buf.add("4f", colours, "VEC4", 5126, count, 34962),
    }
    skinned = len(f.joints) > 1 or f.clips
    if skinned:
        attrs["JOINTS_0"] = buf.add("4B", joints, "VEC4", 5121, count, 34962)
        attrs["WEIGHTS_0"] = buf.add("4f", weights, "VEC4", 5126, count, 34962)
    index_acc = buf.add("I", indices, "SCALAR", 5125, len(indices), 34963)

    mesh_node = len(nodes)
    mesh_entry = {"name": f.name, "mesh": 0}
    if skinned:
        mesh_entry["skin"] = 0
    nodes.append(mesh_entry)
    gltf = {"asset": {"version": "2.0", "generator": "holdline tools/make_figures.py"}, "scene": 0,
            "scenes": [{"nodes": [0, mesh_node]}], "nodes": nodes,
            "meshes": [{"name": f.name, "primitives": [{"attributes": attrs, "indices": index_acc, "mode": 4}]}]}
    if skinned:
        ibm = []
        for _, _, pos in f.joints:
            g = to_gltf_vec(pos)
            ibm.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, f32(-g[0]), f32(-g[1]), f32(-g[2]), 1))
        gltf["skins"] = [{"name": f.name, "skeleton": 0, "joints": list(range(jn)),
                          "inverseBindMatrices": buf.add("16f", ibm, "MAT4", 5126, jn)}]
    animations = []
    for name, (length, rot, pos) in f.clips.items():
        samplers, channels = [], []
        for joint, track in sorted(rot.items()):
            times = [f32(t) for t, _ in track]
            inp = buf.add("f", times, "SCALAR", 5126, len(times), minmax=True)
            quats = []
            prev = None
            for _, q in track:
                q = mirror_q(q)
                # Keep neighbouring keys in one hemisphere, so interpolation takes the short way.
                if prev and sum(q[k] * prev[k] for k in range(4)) < 0:
                    q = tuple(-c for c in q)
                prev = q
                quats.append(tuple(f32(c) for c in q))
            out = buf.add("4f", quats, "VEC4", 5126, len(quats))
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": joint, "path": "rotation"}})
        for joint, track in sorted(pos.items()):
            times = [f32(t) for t, _ in track]
            inp = buf.add("f", times, "SCALAR", 5126, len(times), minmax=True)
            name_, parent, jpos = f.joints[joint]
            base = f.joints[parent][2] if parent >= 0 else (0, 0, 0)
            rest = tuple(jpos[k] - base[k] for k in range(3))
            vals = [tuple(f32(c) for c in to_gltf_vec(tuple(rest[k] + off[k] for k in range(3)))) for _, off in track]
            out = buf.add("3f", vals, "VEC3", 5126, len(vals))
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": joint, "path": "translation"}})
        animations.append({"name": name, "samplers": samplers, "channels": channels})
    if animations:
        gltf["animations"] = animations
    gltf["accessors"] = buf.accessors
    gltf["bufferViews"] = buf.views
    gltf["buffers"] = [{"byteLength": len(buf.data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buf.data)).decode()}]
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        json.dump(gltf, fh, separators=(",", ":"), sort_keys=False)
        fh.write("\n")


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the figures and weapons as glTF files.")
    parser.add_argument("assets", nargs="?", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--out", help="folder to write to (default ASSETS/models)")
    opts = parser.parse_args(argv[1:])
    assets = opts.assets
    out_dir = opts.out or os.path.join(assets, "models")
    os.makedirs(out_dir, exist_ok=True)
    for f in figures(assets) + weapons():
        write_gltf(f, os.path.join(out_dir, f.name + ".gltf"))
        print(f.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
