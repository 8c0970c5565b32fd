#!/usr/bin/env python3
"""Every text a player can read, from the tables, scenes, prefabs, settings and the code.

The asset files are read by `holdline-tables` itself when it looks for texts without English;
the code's texts it cannot see, so this tool writes them to assets/locale/code_texts.json
(text and the first file it is written in). Run it after changing a Chinese string in src/.

  tools/extract_texts.py            rewrite assets/locale/code_texts.json
  tools/extract_texts.py --check    exit 1 when that file is not what the code holds now
  tools/extract_texts.py --list     print every text (assets and code) with where it is, one a line
  tools/extract_texts.py --missing  the same, only those en.json has no entry of their own for
"""
import csv
import io
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
SRC = os.path.join(ROOT, "src")
OUT = os.path.join(ASSETS, "locale", "code_texts.json")
ENGLISH = os.path.join(ASSETS, "locale", "en.json")

CJK = re.compile("[\u2e80-\u2fff\u3000-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]")
# Lines whose Chinese goes to the log, not the screen.
LOG_CALL = re.compile(r"Logger::|LogSystem::")
# The logger's own caller format.
SKIP_FILES = {os.path.join("src", "platform", "Log.cpp"), os.path.join("src", "platform", "Log.h")}


def literals(code):
    """(line, text) of each string literal outside comments, escapes decoded."""
    out = []
    i, n, line = 0, len(code), 1
    while i < n:
        c = code[i]
        if c == "\n":
            line += 1
            i += 1
        elif code.startswith("//", i):
            j = code.find("\n", i)
            i = n if j < 0 else j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += code.count("\n", i, j)
            i = j
        elif c == "'":
            j = i + 1
            while j < n and code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            j, text = i + 1, []
            while j < n and code[j] != '"':
                if code[j] == "\\" and j + 1 < n:
                    esc = code[j + 1]
                    text.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(esc, esc))
                    j += 2
                else:
                    text.append(code[j])
                    j += 1
            out.append((line, "".join(text)))
            i = j + 1
        else:
            i += 1
    return out


def code_texts():
    """{text: "src/file:line"} for every Chinese string in the code that can reach the screen."""
    found = {}
    for root, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, ROOT)
            if rel in SKIP_FILES:
                continue
            code = open(path, encoding="utf-8").read()
            lines = code.split("\n")
            for line, text in literals(code):
                text = text.strip()
                if not CJK.search(text) or LOG_CALL.search(lines[line - 1]):
                    continue
                found.setdefault(text, "%s:%d" % (rel, line))
    return found


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def asset_texts():
    """[(text, "assets/file:line")] of the tables' cells and the JSON files' strings."""
    out = []
    tables = os.path.join(ASSETS, "tables")
    for name in sorted(os.listdir(tables)):
        if not name.endswith(".csv"):
            continue
        lines = open(os.path.join(tables, name), encoding="utf-8").read().split("\n")
        for number, line in enumerate(lines[2:], start=3):
            for cell in next(csv.reader(io.StringIO(line)), []):
                if CJK.search(cell):
                    out.append((cell.strip(), "assets/tables/%s:%d" % (name, number)))
    for folder in ("scenes", "resources", "settings"):
        for root, _, files in os.walk(os.path.join(ASSETS, folder)):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(root, name)
                try:
                    doc = json.load(open(path, encoding="utf-8"))
                except ValueError:
                    continue
                for text in strings(doc):
                    if CJK.search(text):
                        out.append((text.strip(), os.path.relpath(path, ROOT)))
    return out


def render(found):
    # The file alone, not the line: an edit elsewhere in that file must not make the list stale.
    rows = [{"text": t, "at": found[t].rsplit(":", 1)[0]} for t in sorted(found)]
    return json.dumps(rows, ensure_ascii=False, indent=1) + "\n"


def main(args):
    found = code_texts()
    if "--check" in args:
        now = open(OUT, encoding="utf-8").read() if os.path.exists(OUT) else ""
        if now != render(found):
            print("%s is out of date: run tools/extract_texts.py" % os.path.relpath(OUT, ROOT))
            return 1
        return 0
    if "--list" in args or "--missing" in args:
        english = json.load(open(ENGLISH, encoding="utf-8")) if os.path.exists(ENGLISH) else {}
        seen = set()
        for text, where in asset_texts() + [(t, w) for t, w in found.items()]:
            for part in text.split("\n"):
                part = part.strip()
                if part in seen or ("--missing" in args and part in english):
                    continue
                seen.add(part)
                print("%s\t%s" % (where, part))
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(render(found))
    print("%s: %d texts" % (os.path.relpath(OUT, ROOT), len(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
