#!/usr/bin/env python3
"""Writes every picture's SVG under tools/art/svg/ and the catalogue
tools/art/catalog.json. Run it after changing a drawing:

    python3 tools/art/drawing/draw_art.py

The build does not run this script: it converts the committed SVGs listed in
the catalogue (tools/art/CMakeLists.txt), so Python is only needed to edit art.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
REPO = os.path.dirname(os.path.dirname(ART))
sys.path.insert(0, HERE)

import registry  # noqa: E402
import ui  # noqa: E402
import icons  # noqa: E402
import economy  # noqa: E402
import screens  # noqa: E402

GROUP_TITLES = [
    ("common", "Shared frames, buttons, bars, switches, symbols"),
    ("rewards", "Rewards (diamonds, coins, cards, chests)"),
    ("effects", "Light effects (tint and fade them)"),
    ("settings", "Settings rows (UISet_61)"),
    ("loading", "Loading screen (UILoading_61, UIAgree_61)"),
    ("hud", "Game HUD, retry and success panels"),
    ("top", "Top bar (UIGameTop_61)"),
    ("gift", "Flying gift (UIGift_61)"),
    ("games", "The six games (myUISJson SkinExchange pictures)"),
    ("items", "Items and pieces (myUISJson SkinExchangeChild pictures)"),
    ("chest", "Chest reward cards (UICongrats_61)"),
    ("redeem", "Redeem list order rows (UIWithdraw_61)"),
    ("luckydraw", "Lucky draw (UIDiamondMore_61)"),
]


def main():
    for mod in (ui, icons, economy, screens):
        mod.register()
    pics = registry.PICTURES
    by_path = {}
    for p in pics:
        if p["path"] in by_path:
            sys.exit(f"duplicate picture path {p['path']}")
        by_path[p["path"]] = p
    sprites = {}
    for p in pics:
        if "alias" in p:
            continue
        rel = f"tools/art/svg/{p['path']}.svg"
        out = os.path.join(REPO, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        text = p["fn"]()
        with open(out, "w") as f:
            f.write(text)
        p["svg"] = rel
    for p in pics:
        src = by_path[p["alias"]] if "alias" in p else p
        e = {"svg": src["svg"], "size": [src["w"], src["h"]]}
        if src.get("border"):
            e["border"] = src["border"]
        e["group"] = p["group"]
        note = p.get("note") or src.get("note")
        if "alias" in p:
            note = (note + ", " if p.get("note") else "") + f"same picture as {p['alias']}"
        if note:
            e["note"] = note
        sprites[p["path"]] = e
    doc = {
        "_about": "Every picture of the game: resource path -> SVG source, pixel size [w, h] and, for "
        "9-slice pictures, border [left, bottom, right, top] in pixels. Written by "
        "tools/art/drawing/draw_art.py; converted to content/Resources/<path>.png at build time.",
        "sprites": sprites,
    }
    with open(os.path.join(ART, "catalog.json"), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    write_tables(sprites)
    print(f"{len(sprites)} pictures, {sum(1 for p in pics if 'alias' not in p)} SVG files")


def write_tables(sprites):
    """Fills the generated part of tools/art/README.md (between the markers)."""
    readme = os.path.join(ART, "README.md")
    with open(readme) as f:
        text = f.read()
    start, end = "<!-- pictures -->", "<!-- /pictures -->"
    lines = [start]
    for g, title in GROUP_TITLES:
        rows = [(k, v) for k, v in sprites.items() if v["group"] == g]
        if not rows:
            continue
        lines += ["", f"### {title}", "", "| path | size | 9-slice border | what |", "|---|---|---|---|"]
        for k, v in rows:
            b = ",".join(str(x) for x in v["border"]) if "border" in v else ""
            lines.append(f"| `{k}` | {v['size'][0]}x{v['size'][1]} | {b} | {v.get('note', '')} |")
    lines += ["", end]
    i, j = text.index(start), text.index(end) + len(end)
    with open(readme, "w") as f:
        f.write(text[:i] + "\n".join(lines) + text[j:])


if __name__ == "__main__":
    main()
