"""Small builders for scene and prefab files (assets/scenes/<name>.json, assets/resources/<path>.json).

An object entry is a dict with name, tag, layer, active, transform, components and children; only
keys that differ from the loader's defaults are written, so the files stay short to read. Widget
rectangles are in canvas units of the 1280 x 720 reference canvas (origin top-left, y down).
Standard library only.
"""

import json
import os


def _vec(v):
    return [round(float(x), 3) for x in v]


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, tag=None, layer=None,
        active=True):
    entry = {"name": name}
    if tag:
        entry["tag"] = tag
    if layer and layer != "Default":
        entry["layer"] = layer
    if not active:
        entry["active"] = False
    transform = {}
    if position is not None and any(position):
        transform["position"] = _vec(position)
    if rotation is not None and any(rotation):
        transform["rotation"] = _vec(rotation)
    if scale is not None and tuple(scale) != (1, 1, 1):
        transform["scale"] = _vec(scale)
    if transform:
        entry["transform"] = transform
    if components:
        entry["components"] = components
    if children:
        entry["children"] = children
    return entry


def prefab_copy(path, **overrides):
    entry = {"prefab": path}
    entry.update(overrides)
    return entry


# ------------------------------------------------------------------ 3-D

def mesh(primitive, color, size=None, center=None):
    c = {"type": "MeshRenderer", "primitive": primitive, "color": color}
    if size is not None:
        c["size"] = _vec(size)
    if center is not None and any(center):
        c["center"] = _vec(center)
    return c


def box_collider(size, center=None):
    c = {"type": "BoxCollider", "size": _vec(size)}
    if center is not None and any(center):
        c["center"] = _vec(center)
    return c


def solid_box(name, position, size, color, layer=None, yaw=0.0, tag=None, lift=True, children=None):
    """A box standing on the ground (its base at the position's height), drawn and solid."""
    center = (0.0, size[1] / 2.0, 0.0) if lift else (0.0, 0.0, 0.0)
    return obj(name, [mesh("box", color, size, center), box_collider(size, center)], children=children,
               position=position, rotation=(0, yaw, 0), layer=layer, tag=tag)


def solid_cylinder(name, position, diameter, height, color, layer=None):
    size = (diameter, height, diameter)
    center = (0.0, height / 2.0, 0.0)
    return obj(name, [mesh("cylinder", color, size, center), box_collider(size, center)],
               position=position, layer=layer)


def camera(fov=45.0, near=0.3, far=300.0, background=None):
    c = {"type": "Camera", "fieldOfView": fov, "nearClipPlane": near, "farClipPlane": far}
    if background:
        c["backgroundColor"] = background
    return c


# ------------------------------------------------------------------ widgets

def rect(x=0.0, y=0.0, w=100.0, h=100.0, anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    """A rectangle: with `stretch` it fills its parent, otherwise it is w x h with its pivot at
    (x, y) from the anchor point."""
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def image(color="#FFFFFF", sprite=None, alpha=None, fill=None, raycast=None, fill_method=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if alpha is not None:
        c["alpha"] = alpha
    if fill is not None:
        # A fill method makes the image a filled one ("type" is the component's name).
        c["fillMethod"] = fill_method or "Horizontal"
        c["fillAmount"] = fill
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size=24, color="#FFFFFF", align="MiddleCenter", count_up=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if count_up:
        t["countUp"] = True
    return t


def canvas(order=0):
    c = {"type": "Canvas", "renderMode": "Screen"}
    if order:
        c["sortingOrder"] = order
    return c


def panel(name, r, color="#20262E", sprite=None, children=None, active=True, alpha=None, raycast=None, fill=None,
          fill_method=None):
    return obj(name, [r, image(color, sprite, alpha=alpha, raycast=raycast, fill=fill, fill_method=fill_method)],
               children=children, active=active)


def label(name, r, value, size=24, color="#FFFFFF", align="MiddleCenter", active=True, count_up=False):
    """A text; `count_up`: an amount won, which the screen counts up to."""
    return obj(name, [r, text(value, size, color, align, count_up)], active=active)


def button(name, r, caption=None, color="#3A6EA5", sprite=None, size=24, children=None, active=True,
           interactable=True):
    kids = []
    if caption is not None:
        kids.append(label("Text", rect(stretch=True), caption, size))
    kids.extend(children or [])
    b = {"type": "Button"}
    if not interactable:
        b["interactable"] = False
    return obj(name, [r, image(color, sprite), b], children=kids, active=active)


# ------------------------------------------------------------------ files

def dumps(value, indent=0, width=120):
    """JSON with a value on one line when it fits, otherwise one member per line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dumps(v, indent + 1, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 1, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(doc) + "\n")


def write_scene(assets_dir, name, objects):
    write_json(os.path.join(assets_dir, "scenes", name + ".json"), {"objects": objects})


def write_prefab(assets_dir, path, entry):
    write_json(os.path.join(assets_dir, "resources", path + ".json"), entry)
