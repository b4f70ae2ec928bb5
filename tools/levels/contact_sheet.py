#!/usr/bin/env python3
"""The designers' contact sheet: every level as the game's camera sees it,
drawn by the real renderer, in one grid picture with each level's number,
kind and difficulty figure.

  python3 tools/levels/contact_sheet.py SLOTDRIFT_BINARY OUT.png   (./dev levels)

It runs `slotdrift --check-levels` for the figures (the share of winning
(aim, moment) pairs and the median drive of the winning runs) and for one
winning aim per level, whose trail the picture shows; then
`slotdrift --level-shots DIR` for the pictures (offscreen OpenGL); and lays
them out as SVG, which rsvg-convert turns into the PNG.
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "Bundles", "level")
COLUMNS = 10
CELL_W, SHOT_H = 170, 232  # a crop of the 852 x 1386 picture around the lot
CROP_Y, CROP_H = 150, 1160
LABEL_H = 42

LINE = re.compile(r"^Level(\d+)\s+(static|moving)\s*(?:([\d.]+) s)?\s+(\d+) of\s+(\d+) \(aim, moment\) win\s+([\d.]+)%"
                  r"(?:\s+drive ([\d.]+) s median, ([\d.]+) s shortest\s+first win: finger ([+-]?\d+) after ([\d.]+) s)?"
                  r"\s+(.*)$")


def check(binary):
    out = subprocess.run([binary, "--check-levels"], capture_output=True, text=True)
    figures = {}
    for line in out.stdout.splitlines():
        m = LINE.match(line)
        if m:
            figures[int(m.group(1))] = {"share": float(m.group(6)), "median": float(m.group(7) or 0),
                                        "aim": float(m.group(9) or 0), "verdict": m.group(11)}
    return figures, out.stdout


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: contact_sheet.py SLOTDRIFT_BINARY OUT.png")
    binary, target = sys.argv[1], sys.argv[2]
    figures, text = check(binary)
    if not figures:
        sys.exit("contact_sheet: --check-levels printed no levels:\n" + text)
    with tempfile.TemporaryDirectory() as shots:
        with open(os.path.join(shots, "aims.txt"), "w") as f:
            for n, fig in sorted(figures.items()):
                f.write("%d %g\n" % (n, fig["aim"]))
        env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
        subprocess.run([binary, "--level-shots", shots], check=True, env=env, stdout=subprocess.DEVNULL)
        count = max(figures)
        rows = (count + COLUMNS - 1) // COLUMNS
        width, height = COLUMNS * CELL_W, rows * (SHOT_H + LABEL_H) + 40
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 'width="%d" height="%d">' % (width, height),
                 '<rect width="100%" height="100%" fill="#1E2430"/>',
                 '<text x="10" y="26" font-family="Noto Sans" font-size="18" fill="#FFFFFF">slotdrift levels: '
                 'number, kind, share of winning (aim, moment) pairs, median winning drive</text>']
        for n in range(1, count + 1):
            col, row = (n - 1) % COLUMNS, (n - 1) // COLUMNS
            x, y = col * CELL_W, 40 + row * (SHOT_H + LABEL_H)
            with open(os.path.join(shots, "Level%d.png" % n), "rb") as f:
                data = base64.b64encode(f.read()).decode()
            with open(os.path.join(LEVELS, "Level%d.json" % n)) as f:
                doc = json.load(f)
            fig = figures.get(n, {"share": 0, "median": 0, "verdict": "?"})
            parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 %d 852 %d" '
                         'preserveAspectRatio="xMidYMid slice"><image width="852" height="1386" '
                         'xlink:href="data:image/png;base64,%s"/></svg>' % (x + 2, y, CELL_W - 4, SHOT_H, CROP_Y,
                                                                             CROP_H, data))
            colour = "#FFFFFF" if fig["verdict"] == "ok" else "#FF6060"
            parts.append('<text x="%d" y="%d" font-family="Noto Sans" font-size="14" font-weight="bold" '
                         'fill="%s">%d  %s</text>' % (x + 6, y + SHOT_H + 17, colour, n, doc.get("_kind", "")))
            parts.append('<text x="%d" y="%d" font-family="Noto Sans" font-size="12" fill="#C8D0DC">%.1f%% win, '
                         '%.2f s drive</text>' % (x + 6, y + SHOT_H + 34, fig["share"], fig["median"]))
        parts.append("</svg>")
        svg = os.path.join(shots, "sheet.svg")
        with open(svg, "w") as f:
            f.write("\n".join(parts))
        tmp = target + ".tmp.png"
        subprocess.run(["rsvg-convert", "-o", tmp, svg], check=True)
        os.replace(tmp, target)
    print("contact_sheet: wrote %s (%d levels)" % (target, count))


if __name__ == "__main__":
    main()
