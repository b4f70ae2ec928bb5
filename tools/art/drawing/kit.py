"""Shared palette, shadows and shape helpers for every picture of the game.

Each picture is a function returning SVG text for a canvas of exactly its
catalogue size (viewBox = pixel size), so rsvg-convert -w W -h H renders it
1:1. Shadows are drawn inside the canvas: 9-slice borders leave room for them.
"""

import math

# Palette: one bright, friendly set used everywhere. Outlines and dark text use
# NAVY rather than black so the pictures stay soft.
NAVY = "#2B3A67"
NAVY_L = "#4A5C8F"
SKY_L = "#7FD0FF"
SKY = "#43B0FF"
SKY_D = "#1F7FE0"
GREEN_L = "#9BEB62"
GREEN = "#5FCB2E"
GREEN_D = "#36A012"
YELLOW_L = "#FFE98A"
YELLOW = "#FFD23B"
ORANGE = "#FFA51C"
ORANGE_D = "#E07A00"
RED_L = "#FF8F86"
RED = "#FF5C54"
RED_D = "#D23A33"
PURPLE_L = "#C9A3FF"
PURPLE = "#A06BFF"
PURPLE_D = "#7240DC"
PINK = "#FF78AE"
PINK_D = "#E0488A"
CREAM = "#FFF8EC"
CREAM_D = "#F2DEBA"
GRAY_L = "#E3E8F2"
GRAY = "#B5C0D4"
GRAY_D = "#8793AD"
WHITE = "#FFFFFF"
GEM_L = "#B8F6FF"
GEM = "#4FDCFF"
GEM_D = "#1C9BE8"
GEM_DD = "#1470C8"
GOLD_L = "#FFF09A"
GOLD = "#FFC928"
GOLD_D = "#E59400"
BROWN_L = "#D9894A"
BROWN = "#B4652C"
BROWN_D = "#7F4119"
SKIN = "#FFD9B8"
SKIN_D = "#F0B68C"


def svg(w, h, body, defs=""):
    """A whole document; the standard shadow filters are always defined."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f"<defs>{SHADOW_DEFS}{defs}</defs>\n{body}\n</svg>\n"
    )


# "sh": soft drop shadow under a shape; "shs": a small one for icons;
# "blur": plain softening for glows. Regions are generous so nothing clips.
SHADOW_DEFS = (
    '<filter id="sh" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dy="5" result="b"/>'
    f'<feFlood flood-color="{NAVY}" flood-opacity="0.30"/><feComposite in2="b" operator="in"/>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="shs" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dy="3" result="b"/>'
    f'<feFlood flood-color="{NAVY}" flood-opacity="0.28"/><feComposite in2="b" operator="in"/>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="blur" x="-50%" y="-50%" width="200%" height="200%">'
    '<feGaussianBlur stdDeviation="6"/></filter>'
)


def lin(id_, c1, c2, x1=0, y1=0, x2=0, y2=1, stops=None):
    """A linear gradient in the shape's own box (top to bottom by default)."""
    s = stops or [(0, c1), (1, c2)]
    st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in s)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    st = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{st}</radialGradient>'


def rr(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def stroke(d, color, width, extra=""):
    return (
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
        f'stroke-linecap="round" stroke-linejoin="round" {extra}/>'
    )


def poly(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"


def star_points(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rad_ = R if i % 2 == 0 else r
        pts.append((cx + rad_ * math.cos(a), cy + rad_ * math.sin(a)))
    return pts


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def gloss(x, y, w, h, r, opacity=0.35):
    """The white highlight band on top of buttons and badges."""
    return rr(x, y, w, h, r, WHITE, f'opacity="{opacity}"')


# A small rounded stroke font for the few texts that are part of a picture
# (the logo and the lucky-draw multipliers), so the pictures do not depend on
# which fonts a machine has. Glyphs sit in a 100-unit-high box.
GLYPHS = {
    "0": (60, "M30 6 C4 6 4 94 30 94 C56 94 56 6 30 6 Z"),
    "1": (44, "M10 24 L28 8 L28 94"),
    "2": (60, "M8 28 C8 0 52 0 52 28 C52 52 8 68 8 94 L54 94"),
    "3": (60, "M8 16 C20 0 52 2 50 26 C48 44 32 48 26 48 C52 48 56 70 50 82 C42 100 12 98 6 84"),
    "4": (62, "M42 94 L42 6 L6 68 L58 68"),
    "5": (60, "M50 6 L14 6 L10 46 C30 34 54 42 54 66 C54 96 16 100 6 84"),
    "7": (58, "M6 6 L54 6 L24 94"),
    "x": (56, "M8 42 L48 94 M48 42 L8 94"),
    ".": (24, None),
    "S": (60, "M50 16 C40 2 8 2 8 26 C8 50 52 46 52 72 C52 98 14 100 6 84"),
    "L": (54, "M10 6 L10 94 L48 94"),
    "O": (66, "M33 6 C4 6 4 94 33 94 C62 94 62 6 33 6 Z"),
    "T": (60, "M4 6 L56 6 M30 6 L30 94"),
    "D": (62, "M10 6 L10 94 L24 94 C62 94 62 6 24 6 Z"),
    "R": (60, "M10 94 L10 6 L30 6 C58 6 58 50 30 50 L10 50 M30 50 L52 94"),
    "I": (34, "M17 6 L17 94"),
    "F": (54, "M48 6 L10 6 L10 94 M10 48 L40 48"),
    "A": (60, "M6 94 L30 6 L54 94 M16 62 L44 62"),
    "B": (60, "M10 94 L10 6 L30 6 C54 6 54 48 30 48 L10 48 M30 48 C60 48 60 94 30 94 L10 94 Z"),
    " ": (30, None),
}


def text_width(s, gap=16):
    return sum(GLYPHS[c][0] for c in s) + gap * (len(s) - 1)


def text_paths(s, gap=16):
    """Path data of a string laid out from x = 0 (plus dot centres)."""
    x = 0
    ds, dots = [], []
    for c in s:
        w, d = GLYPHS[c]
        if d:
            ds.append(f'<path transform="translate({x} 0)" d="{d}"/>')
        elif c == ".":
            dots.append((x + w / 2, 90))
        x += w + gap
    return ds, dots


def bubble_text(s, x, y, scale, fill, outline=NAVY, gap=16, main_w=22, out_w=38, hi=True):
    """Chunky casual lettering: a wide outline stroke, a coloured stroke and a
    thin white highlight, with a soft shadow under the whole word."""
    ds, dots = text_paths(s, gap)
    glyphs = "".join(ds)
    dots_out = "".join(circle(cx, cy, out_w / 2, outline) for cx, cy in dots)
    dots_in = "".join(circle(cx, cy, main_w / 2, fill) for cx, cy in dots)
    style = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body = (
        f'<g {style} stroke="{outline}" stroke-width="{out_w}">{glyphs}</g>{dots_out}'
        f'<g {style} stroke="{fill}" stroke-width="{main_w}">{glyphs}</g>{dots_in}'
    )
    if hi:
        body += (
            f'<g {style} stroke="{WHITE}" stroke-width="{main_w * 0.28:.1f}" opacity="0.55" '
            f'transform="translate(-3 -4)">{glyphs}</g>'
        )
    return f'<g transform="translate({x} {y}) scale({scale})" filter="url(#sh)">{body}</g>'
