"""Reward icons, small symbols, the hand, stars and light effects."""

from kit import *
from registry import add, alias

C = "UIRes/common/"


# [SECTION] Rewards ------------------------------------------------------------


def diamond_shape(s=1.0, cols=(GEM_L, GEM, GEM_D, GEM_DD)):
    """A faceted gem centred on 0,0, about 80 x 70 at scale 1."""
    l, m, d, dd = cols
    top = [(-26, -30), (26, -30), (42, -10), (-42, -10)]
    body = (
        path(poly([(-42, -10), (42, -10), (0, 38)]), d)
        + path(poly([(-42, -10), (-14, -10), (0, 38)]), m)
        + path(poly([(14, -10), (42, -10), (0, 38)]), dd)
        + path(poly(top), m)
        + path(poly([(-26, -30), (-8, -30), (-14, -10), (-42, -10)]), l)
        + path(poly([(-8, -30), (8, -30), (14, -10), (-14, -10)]), WHITE, 'opacity="0.55"')
        + path(poly([(-14, -10), (14, -10), (0, 38)]), m, 'opacity="0.9"')
        + path(poly(top[:2] + [(42, -10), (0, 38), (-42, -10)]), "none", f'stroke="{dd}" stroke-width="3" stroke-linejoin="round"')
        + path(poly(star_points(-22, -22, 9, 2.5, 4, 0)), WHITE, 'opacity="0.9"')
    )
    return group(body, f"scale({s})")


def icon_diamond(size=96):
    c = size / 2
    return svg(size, size, group(diamond_shape(size / 100), f"translate({c} {c - 2})", 'filter="url(#shs)"'))


def coin_shape(s=1.0, cols=(GOLD_L, GOLD, GOLD_D), mark=None):
    l, m, d = cols
    star = mark if mark is not None else path(poly(star_points(0, 0, 17, 8)), d, 'stroke-linejoin="round"')
    body = (
        circle(0, 4, 40, d)
        + circle(0, 0, 40, m)
        + circle(0, 0, 30, l, 'opacity="0.55"')
        + circle(0, 0, 30, "none", f'stroke="{d}" stroke-width="3"')
        + star
        + path("M-28 -16 A32 32 0 0 1 -10 -30", "none", f'stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.8"')
    )
    return group(body, f"scale({s})")


def icon_coin(size=96):
    c = size / 2
    return svg(size, size, group(coin_shape(size / 100), f"translate({c} {c - 2})", 'filter="url(#shs)"'))


def coin_stack():
    body = ""
    for i, (x, y) in enumerate([(-20, 20), (22, 20), (0, -6)]):
        body += group(coin_shape(0.62), f"translate({x} {y})")
    return svg(120, 120, group(body, "translate(60 60)", 'filter="url(#shs)"'))


def card_shape(s=1.0, col=PURPLE, dark=PURPLE_D):
    back = rr(-30, -38, 56, 74, 10, dark, 'transform="rotate(-12)"')
    front = (
        rr(-24, -36, 56, 74, 10, WHITE)
        + rr(-24, -36, 56, 74, 10, "none", f'stroke="{dark}" stroke-width="4"')
        + rr(-18, -30, 44, 62, 7, col)
        + puzzle_piece(4, 1, 0.42, WHITE)
        + gloss(-14, -27, 36, 12, 6, 0.4)
    )
    return group(group(back) + group(front, "rotate(8)"), f"scale({s})")


def puzzle_piece(cx, cy, s, fill, extra=""):
    d = (
        "M-30 -30 L-8 -30 C-8 -44 8 -44 8 -30 L30 -30 L30 -8 C44 -8 44 8 30 8 "
        "L30 30 L8 30 C8 16 -8 16 -8 30 L-30 30 L-30 8 C-16 8 -16 -8 -30 -8 Z"
    )
    return path(d, fill, f'transform="translate({cx} {cy}) scale({s})" {extra}')


def icon_card():
    return svg(96, 96, group(card_shape(1.0), "translate(48 50)", 'filter="url(#shs)"'))


def chest(open_):
    w, h = 240, 220
    d = lin("wood", BROWN_L, BROWN) + lin("lid", "#E79A58", BROWN_L) + rad("gl", [(0, YELLOW_L, 1), (0.6, YELLOW, 0.6), (1, YELLOW, 0)])
    base = (
        rr(30, 110, 180, 92, 18, "url(#wood)")
        + rr(30, 110, 180, 92, 18, "none", f'stroke="{BROWN_D}" stroke-width="5"')
        + rr(52, 110, 18, 92, 0, GOLD)
        + rr(170, 110, 18, 92, 0, GOLD)
        + rr(30, 110, 180, 14, 0, BROWN_D, 'opacity="0.35"')
    )
    if not open_:
        lid = (
            path("M30 114 L30 80 C30 44 210 44 210 80 L210 114 Z", "url(#lid)")
            + path("M30 114 L30 80 C30 44 210 44 210 80 L210 114 Z", "none", f'stroke="{BROWN_D}" stroke-width="5" stroke-linejoin="round"')
            + path("M52 114 L52 62 L70 56 L70 114 Z", GOLD)
            + path("M170 56 L188 62 L188 114 L170 114 Z", GOLD)
            + path("M48 70 C80 54 160 54 192 70", "none", f'stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.35"')
            + rr(102, 94, 36, 44, 10, GOLD, f'stroke="{GOLD_D}" stroke-width="4"')
            + circle(120, 112, 6, BROWN_D)
            + rr(117, 114, 6, 14, 3, BROWN_D)
        )
        glow = ""
    else:
        # Opened back: the lid shows its inside above the chest and the
        # treasure sits between the two.
        lid = (
            path("M40 96 L58 26 C64 14 176 14 182 26 L200 96 Z", BROWN_D)
            + path("M52 96 L66 34 C72 26 168 26 174 34 L188 96 Z", BROWN, 'opacity="0.9"')
            + path("M40 96 L58 26 C64 14 176 14 182 26 L200 96 Z", "none", f'stroke="{BROWN_D}" stroke-width="5" stroke-linejoin="round"')
            + path("M62 96 L76 24 L92 22 L80 96 Z", GOLD)
            + path("M160 96 L148 22 L164 24 L178 96 Z", GOLD)
        )
        glow = (
            circle(120, 90, 100, "url(#gl)")
            + group(coin_shape(0.42), "translate(152 96)")
            + group(diamond_shape(0.5), "translate(90 90) rotate(-14)")
            + group(diamond_shape(0.42), "translate(124 80) rotate(10)")
        )
    shadow = ellipse(120, 204, 92, 10, NAVY, 'opacity="0.18"')
    if open_:
        body = f'<g filter="url(#shs)">{lid}</g>' + glow + f'<g filter="url(#sh)">{shadow}{base}</g>'
    else:
        body = f'<g filter="url(#sh)">{shadow}{base}</g>' + f'<g filter="url(#shs)">{lid}</g>'
    if open_:
        body += path(poly(star_points(56, 64, 12, 4, 4, 0)), WHITE) + path(poly(star_points(190, 50, 9, 3, 4, 0)), WHITE)
    return svg(w, h, body, d)


def chest_small():
    return svg(72, 72, f'<g transform="translate(-7 -6) scale(0.36)">{chest_inner_small()}</g>')


def chest_inner_small():
    # The closed chest drawn again at a third of its size (shadow filters
    # would look heavy on a small icon, so it is drawn flat).
    s = chest(False)
    return s[s.index("</defs>") + 7 : s.rindex("</svg>")]


def parcel(x, y, s=1.0):
    body = (
        rr(-30, -24, 60, 52, 8, RED)
        + rr(-30, -24, 60, 52, 8, "none", f'stroke="{RED_D}" stroke-width="4"')
        + rr(-7, -24, 14, 52, 0, YELLOW)
        + rr(-34, -30, 68, 16, 6, RED_L, f'stroke="{RED_D}" stroke-width="4"')
        + rr(-7, -30, 14, 16, 0, YELLOW)
        + stroke("M0 -30 C-14 -48 -30 -40 -18 -30 M0 -30 C14 -48 30 -40 18 -30", YELLOW, 7)
    )
    return group(body, f"translate({x} {y}) scale({s})")


def icon_gift():
    return svg(110, 110, group(parcel(0, 0, 1.25), "translate(55 62)", 'filter="url(#shs)"'))


def bird():
    w, h = 240, 200
    d = lin("bd", SKY_L, SKY_D)
    body = (
        stroke("M112 118 L106 142 M140 118 L146 142", BROWN, 5)
        + parcel(126, 162, 0.85)
        + ellipse(126, 80, 66, 54, "url(#bd)")
        + ellipse(126, 80, 66, 54, "none", f'stroke="{SKY_D}" stroke-width="4"')
        + ellipse(140, 98, 36, 24, "#E9F7FF")
        + path("M60 72 L26 58 L34 82 L20 96 L62 94 Z", SKY_D)
        + path("M104 70 C80 30 40 40 46 60 C60 86 96 90 112 86 Z", SKY_L, f'stroke="{SKY_D}" stroke-width="4" stroke-linejoin="round"')
        + circle(162, 62, 15, WHITE)
        + circle(166, 63, 8, NAVY)
        + circle(169, 60, 3, WHITE)
        + path("M186 76 L214 84 L186 94 Z", ORANGE, f'stroke="{ORANGE_D}" stroke-width="3" stroke-linejoin="round"')
        + ellipse(150, 90, 9, 5, PINK, 'opacity="0.6"')
        + path("M112 28 C118 10 134 12 128 30", "none", f'stroke="{SKY_D}" stroke-width="6" stroke-linecap="round"')
    )
    return svg(w, h, group(body, "", 'filter="url(#sh)"'), d)


# [SECTION] Hand, stars, small symbols ----------------------------------------


def hand():
    """A cartoon hand pointing up-left; the fingertip is near (40, 14)."""
    w, h = 150, 180
    d = lin("sk", "#FFE6CF", SKIN)
    o = f'stroke="{NAVY}" stroke-width="6" stroke-linejoin="round"'
    body = (
        rr(26, 6, 34, 100, 17, "url(#sk)", o + ' transform="rotate(-18 43 60)"')
        + path("M44 86 C44 70 64 64 74 72 C80 60 98 60 104 72 C112 62 130 66 130 82 L132 126 C132 160 108 172 82 172 C56 172 40 150 36 128 L26 102 C22 90 36 84 44 96 Z", "url(#sk)", o)
        + stroke("M74 72 L76 100 M104 72 L104 100", NAVY, 5)
        + path("M54 36 C52 26 58 16 62 22", "none", f'stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.6" transform="rotate(-18 43 60)"')
        + ellipse(98, 136, 18, 10, SKIN_D, 'opacity="0.5"')
    )
    return svg(w, h, group(body, "", 'filter="url(#sh)"'), d)


def star(on, size=100):
    c = size / 2
    pts = star_points(0, 2, 40, 18)
    d = lin("st", YELLOW_L, ORANGE) if on else lin("st", "#D5DCE8", GRAY)
    edge = ORANGE_D if on else GRAY_D
    body = (
        path(poly(pts), "url(#st)", f'stroke="{edge}" stroke-width="7" stroke-linejoin="round"')
        + path(poly(star_points(-6, -4, 16, 7)), WHITE, 'opacity="0.45"')
    )
    return svg(size, size, group(body, f"translate({c} {c}) scale({size / 100})", 'filter="url(#shs)"'), d)


def tile_icon(color, dark, inner, size=72):
    """A rounded square badge with a white symbol (settings rows)."""
    d = lin("t", color, dark)
    c = size / 2
    body = (
        rr(4, 3, size - 8, size - 10, 18, "url(#t)", 'filter="url(#shs)"')
        + gloss(10, 7, size - 20, (size - 10) * 0.3, 10, 0.3)
        + group(inner, f"translate({c} {c - 2})")
    )
    return svg(size, size, body, d)


SPEAKER = path("M-18 -8 L-8 -8 L4 -18 L4 18 L-8 8 L-18 8 Z", WHITE, 'stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"') + stroke(
    "M11 -8 C16 -3 16 3 11 8 M16 -15 C26 -6 26 6 16 15", WHITE, 4
)
NOTE = circle(-8, 12, 8, WHITE) + circle(12, 6, 8, WHITE) + stroke("M-1 12 L-1 -16 L19 -22 L19 6", WHITE, 5) + stroke("M-1 -8 L19 -14", WHITE, 5)
PHONE = rr(-11, -19, 22, 38, 5, "none", f'stroke="{WHITE}" stroke-width="5"') + stroke("M-21 -8 L-17 -4 L-21 0 L-17 4 M21 -8 L17 -4 L21 0 L17 4", WHITE, 3.5) + circle(0, 12, 2.5, WHITE)
SHIELD = path("M0 -20 L17 -13 L17 0 C17 11 8 18 0 21 C-8 18 -17 11 -17 0 L-17 -13 Z", WHITE) + stroke("M-7 0 L-1 6 L9 -6", SKY_D, 5)
DOC = rr(-14, -19, 28, 38, 5, WHITE) + stroke("M-7 -9 L7 -9 M-7 -1 L7 -1 M-7 7 L3 7", PURPLE_D, 3.5)
MAIL = rr(-19, -13, 38, 26, 5, WHITE) + stroke("M-17 -10 L0 3 L17 -10", ORANGE_D, 4)


def symbol(inner, size=56, s=1.0):
    c = size / 2
    return svg(size, size, group(inner, f"translate({c} {c}) scale({s})", 'filter="url(#shs)"'))


def clock_mark(face=WHITE, edge=SKY_D):
    return circle(0, 0, 20, face, f'stroke="{edge}" stroke-width="5"') + stroke("M0 -11 L0 0 L8 5", NAVY, 4)


def lock_mark():
    return stroke("M-10 -4 L-10 -12 C-10 -26 10 -26 10 -12 L10 -4", GRAY_D, 6) + rr(-16, -6, 32, 26, 6, GOLD, f'stroke="{GOLD_D}" stroke-width="3"') + circle(0, 6, 4, BROWN_D)


def queue_mark():
    people = ""
    for x, c in [(-14, GRAY), (14, GRAY), (0, SKY)]:
        people += circle(x, -8, 8, c, f'stroke="{NAVY}" stroke-width="2.5"') + path(f"M{x - 12} 20 C{x - 12} 4 {x + 12} 4 {x + 12} 20 Z", c, f'stroke="{NAVY}" stroke-width="2.5"')
    return people


def ad_mark():
    return rr(-20, -13, 30, 26, 6, WHITE, f'stroke="{NAVY}" stroke-width="3"') + path("M12 -4 L22 -11 L22 11 L12 4 Z", WHITE, f'stroke="{NAVY}" stroke-width="3" stroke-linejoin="round"') + path("M-10 -6 L2 0 L-10 6 Z", RED)


def skip_mark():
    return path("M-20 -14 L-2 0 L-20 14 Z", WHITE, f'stroke="{NAVY}" stroke-width="3" stroke-linejoin="round"') + path("M0 -14 L18 0 L0 14 Z", WHITE, f'stroke="{NAVY}" stroke-width="3" stroke-linejoin="round"')


def retry_mark(col=WHITE, width=8):
    return stroke("M16 -10 A19 19 0 1 0 19 6", col, width) + path("M6 -16 L24 -18 L20 0 Z", col, f'stroke="{col}" stroke-width="{width - 5}" stroke-linejoin="round"')


def arrow_right_mark(col=GREEN, edge=GREEN_D):
    return path("M-20 -8 L2 -8 L2 -18 L22 0 L2 18 L2 8 L-20 8 Z", col, f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"')


def tick_badge():
    return circle(0, 0, 22, GREEN, f'stroke="{WHITE}" stroke-width="5"') + stroke("M-10 0 L-3 8 L11 -8", WHITE, 6)


def flag_mark():
    return stroke("M-14 22 L-14 -22", NAVY, 5) + path("M-14 -22 L18 -14 L-14 -2 Z", RED, f'stroke="{RED_D}" stroke-width="3" stroke-linejoin="round"')


def arrow_marker():
    """One marker of the aimed curve, pointing up (+y of the picture is its tip)."""
    body = (
        stroke("M12 50 L32 18 L52 50", NAVY, 20, 'opacity="0.35" transform="translate(0 4)"')
        + stroke("M12 50 L32 18 L52 50", WHITE, 16)
        + stroke("M12 50 L32 18 L52 50", YELLOW, 8)
    )
    return svg(64, 64, body)


def wheel():
    """The loading screen's spinning wheel: a cartoon car tyre."""
    spokes = "".join(
        f'<rect x="-4" y="-30" width="8" height="26" rx="4" fill="{GRAY_D}" transform="rotate({a})"/>' for a in range(0, 360, 72)
    )
    tread = "".join(
        f'<rect x="-5" y="-56" width="10" height="10" rx="3" fill="#4B5366" transform="rotate({a})"/>' for a in range(0, 360, 30)
    )
    body = (
        circle(0, 0, 54, "#39404F")
        + tread
        + circle(0, 0, 36, GRAY_D)
        + circle(0, 0, 32, "#DCE3EE")
        + spokes
        + circle(0, 0, 12, YELLOW, f'stroke="{ORANGE_D}" stroke-width="3"')
        + path("M-40 -26 A48 48 0 0 1 -18 -44", "none", f'stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.35"')
    )
    return svg(128, 128, group(body, "translate(64 62)", 'filter="url(#shs)"'))


# [SECTION] Light effects (tint and fade them in templates) --------------------


def fx_glow():
    d = rad("g", [(0, WHITE, 0.95), (0.35, YELLOW_L, 0.6), (1, YELLOW, 0)])
    return svg(256, 256, circle(128, 128, 128, "url(#g)"), d)


def fx_rays():
    d = rad("f", [(0, WHITE, 0.9), (0.55, WHITE, 0.45), (1, WHITE, 0)])
    rays = ""
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        rays += path(poly([(256, 256), (256 + 256 * math.cos(a0), 256 + 256 * math.sin(a0)), (256 + 256 * math.cos(a1), 256 + 256 * math.sin(a1))]), "url(#f)")
    return svg(512, 512, f'<g fill="{YELLOW_L}">{rays}</g>', d)


def fx_sparkle():
    return svg(64, 64, path(poly(star_points(32, 32, 30, 6, 4, -90)), WHITE) + circle(32, 32, 8, WHITE) + path(poly(star_points(32, 32, 18, 3, 4, -45)), WHITE, 'opacity="0.6"'))


def fx_smoke():
    body = "".join(circle(x, y, r, WHITE, f'opacity="{a}"') for x, y, r, a in [(50, 80, 34, 0.85), (84, 66, 38, 0.9), (72, 92, 30, 0.8), (40, 56, 22, 0.7), (100, 96, 22, 0.75)])
    return svg(140, 140, group(body, "", 'filter="url(#shs)"'))


def fx_shine():
    d = lin("s", WHITE, WHITE, 0, 0, 1, 0, [(0, "#FFFFFF00"), (0.5, "#FFFFFFCC"), (1, "#FFFFFF00")])
    return svg(120, 240, path("M40 0 L100 0 L80 240 L20 240 Z", "url(#s)"), d)


def fx_emoji(kind):
    """A round face in a speech bubble, the reaction over a car after a crash or a win."""
    bubble = rr(8, 8, 112, 100, 40, WHITE, f'stroke="{NAVY}" stroke-width="5"') + path(
        "M46 104 L58 124 L70 104 Z", WHITE, f'stroke="{NAVY}" stroke-width="5" stroke-linejoin="round"') + rr(
        44, 100, 28, 8, 2, WHITE)
    face = circle(64, 58, 36, YELLOW, f'stroke="{ORANGE_D}" stroke-width="4"')
    eye = f'stroke="{NAVY}" stroke-width="6" stroke-linecap="round"'
    if kind == "happy":
        feat = circle(51, 50, 5, NAVY) + circle(77, 50, 5, NAVY) + path("M46 66 Q64 86 82 66", "none", eye)
    elif kind == "cool":
        feat = (rr(38, 42, 24, 14, 6, NAVY) + rr(66, 42, 24, 14, 6, NAVY) + stroke("M60 47 L68 47", NAVY, 4)
                + path("M50 70 Q66 80 80 66", "none", eye))
    elif kind == "cry":
        feat = (path("M44 50 Q51 44 58 50", "none", eye) + path("M70 50 Q77 44 84 50", "none", eye)
                + path("M50 78 Q64 66 78 78", "none", eye)
                + path("M47 56 Q42 68 47 72 Q53 68 47 56 Z", SKY, f'stroke="{SKY_D}" stroke-width="2"'))
    else:  # angry
        face = circle(64, 58, 36, RED, f'stroke="{RED_D}" stroke-width="4"')
        feat = (stroke("M42 42 L58 50", NAVY, 6) + stroke("M86 42 L70 50", NAVY, 6) + circle(52, 56, 4, NAVY)
                + circle(76, 56, 4, NAVY) + path("M50 78 Q64 68 78 78", "none", eye))
    return svg(128, 128, group(bubble + face + feat, "", 'filter="url(#shs)"'))


def register():
    add(C + "icon_diamond", 96, 96, "rewards", icon_diamond, note="diamond (zuanShi)")
    add(C + "icon_diamond_small", 48, 48, "rewards", lambda: icon_diamond(48), note="diamond for counters")
    add(C + "icon_coin", 96, 96, "rewards", icon_coin, note="gold coin (jinBi)")
    add(C + "icon_coin_small", 48, 48, "rewards", lambda: icon_coin(48), note="coin for counters")
    add(C + "icon_coin_stack", 120, 120, "rewards", coin_stack, note="pile of coins (coin exchange offers)")
    add(C + "icon_card", 96, 96, "rewards", icon_card, note="skin-piece card (card flights, card button)")
    add(C + "icon_chest_closed", 240, 220, "rewards", lambda: chest(False), note="closed chest")
    add(C + "icon_chest_open", 240, 220, "rewards", lambda: chest(True), note="open chest with glow and rewards")
    add(C + "icon_chest_small", 72, 72, "rewards", chest_small, note="small closed chest (level-progress bar end)")
    add(C + "icon_gift", 110, 110, "rewards", icon_gift, note="wrapped parcel")
    add("UIRes/gift/bird", 240, 200, "gift", bird, note="flying bird carrying a parcel, facing right")
    add(C + "hand", 150, 180, "common", hand, note="pointing hand, fingertip near the top-left (40,14)")
    add(C + "star_on", 100, 100, "common", lambda: star(True), note="lit rating star")
    add(C + "star_off", 100, 100, "common", lambda: star(False), note="grey rating star")
    add(C + "icon_sound", 72, 72, "settings", lambda: tile_icon(SKY, SKY_D, SPEAKER), note="speaker badge")
    add(C + "icon_music", 72, 72, "settings", lambda: tile_icon(PURPLE, PURPLE_D, NOTE), note="music-note badge")
    add(C + "icon_vibrate", 72, 72, "settings", lambda: tile_icon(ORANGE, ORANGE_D, PHONE), note="vibrating-phone badge")
    add(C + "icon_privacy", 72, 72, "settings", lambda: tile_icon(SKY, SKY_D, SHIELD), note="shield badge (privacy policy)")
    add(C + "icon_terms", 72, 72, "settings", lambda: tile_icon(PURPLE, PURPLE_D, DOC), note="document badge (terms of use)")
    add(C + "icon_mail", 72, 72, "settings", lambda: tile_icon(ORANGE, ORANGE_D, MAIL), note="envelope badge (contact)")
    add(C + "icon_clock", 56, 56, "common", lambda: symbol(clock_mark()), note="clock (timers)")
    add(C + "icon_lock", 56, 56, "common", lambda: symbol(lock_mark()), note="padlock")
    add(C + "icon_queue", 56, 56, "common", lambda: symbol(queue_mark()), note="people in a queue")
    add(C + "icon_ad", 56, 56, "common", lambda: symbol(ad_mark()), note="video camera: this button plays an ad")
    add(C + "icon_skip", 56, 56, "common", lambda: symbol(skip_mark()), note="fast-forward chevrons")
    add(C + "icon_retry", 56, 56, "common", lambda: symbol(retry_mark(NAVY, 14) + retry_mark()), note="circular arrow")
    add(C + "icon_arrow_right", 56, 56, "common", lambda: symbol(arrow_right_mark()), note="green arrow (exchange A -> B)")
    add(C + "icon_tick", 56, 56, "common", lambda: symbol(tick_badge()), note="green tick badge (picked)")
    add(C + "icon_level", 56, 56, "common", lambda: symbol(flag_mark()), note="finish flag (level redeem)")
    add("UIRes/game/arrow_marker", 64, 64, "hud", arrow_marker, note="aim-curve marker, points up")
    add("UIRes/loading/wheel", 128, 128, "loading", wheel, note="spinning tyre (lunzi)")
    add(C + "fx_glow", 256, 256, "effects", fx_glow, note="soft round glow")
    add(C + "fx_rays", 512, 512, "effects", fx_rays, note="light rays behind rewards (rotate it)")
    add(C + "fx_sparkle", 64, 64, "effects", fx_sparkle, note="twinkle")
    add(C + "fx_smoke", 140, 140, "effects", fx_smoke, note="smoke puff (gift chest 'yan')")
    add(C + "fx_shine", 120, 240, "effects", fx_shine, note="diagonal light band (liuguang)")
    for kind in ("happy", "cool", "cry", "angry"):
        add(C + "fx_emoji_" + kind, 128, 128, "effects", lambda k=kind: fx_emoji(k), note=kind + " face in a bubble (reaction over the car)")
