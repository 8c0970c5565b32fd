"""Node builders shared by the tree generators (make_boss_trees.py, make_role_trees.py)."""


def task(kind, **fields):
    node = {"type": kind}
    if fields:
        node["fields"] = fields
    return node


def seq(*children, name=None):
    node = {"type": "Sequence", "children": list(children)}
    if name:
        node["name"] = name
    return node


def sel(*children, name=None):
    node = {"type": "Selector", "children": list(children)}
    if name:
        node["name"] = name
    return node


def force(child):
    return {"type": "ForceSuccess", "child": child}


def inv(child):
    return {"type": "Inverter", "child": child}
