"""Pictures of the reward economy: the six games one can redeem for, their
currencies and items, the redeem rows, the chest cards and the lucky draw."""

from kit import *
from registry import add
from icons import diamond_shape, coin_shape, puzzle_piece

W = "UIRes/WZRes/"

# [SECTION] The six games ---------------------------------------------------------
# Invented games, each with one colour family and one motif, so a tab, a tile
# and an order row of the same game read as one thing.

GAMES = {
    1: dict(motif="rocket", light=PURPLE_L, col=PURPLE, dark=PURPLE_D, accent=ORANGE, money="crystal"),
    2: dict(motif="car", light=RED_L, col=RED, dark=RED_D, accent=YELLOW, money="bars"),
    3: dict(motif="lantern", light="#FFB3D1", col=PINK, dark=PINK_D, accent=YELLOW, money="heart"),
    4: dict(motif="leaf", light=GREEN_L, col=GREEN, dark=GREEN_D, accent=ORANGE, money="cash"),
    5: dict(motif="wave", light=SKY_L, col=SKY, dark=SKY_D, accent=GOLD, money="pearl"),
    6: dict(motif="flame", light="#FFCB7A", col=ORANGE, dark=ORANGE_D, accent=RED, money="ruby"),
}


def motif(name, fg=WHITE, edge=NAVY, acc=YELLOW):
    """The game's emblem centred on 0,0 in a box of about 120."""
    o = f'stroke="{edge}" stroke-width="5" stroke-linejoin="round"'
    if name == "car":
        return (
            path("M-50 14 L-50 -4 C-50 -14 -42 -16 -34 -18 L-20 -40 C-16 -46 20 -46 26 -40 L40 -18 C50 -16 54 -10 54 0 L54 14 Z", fg, o)
            + path("M-14 -34 L-22 -18 L-2 -18 L-2 -34 Z M6 -34 L6 -18 L30 -18 L22 -34 Z", SKY_L)
            + circle(-28, 16, 15, NAVY) + circle(-28, 16, 6, GRAY_L)
            + circle(32, 16, 15, NAVY) + circle(32, 16, 6, GRAY_L)
            + rr(-52, -6, 14, 8, 4, acc) + rr(42, -6, 12, 8, 4, RED_L)
        )
    if name == "blocks":
        def cube(x, y, c):
            return (
                path(f"M{x} {y - 34} L{x + 30} {y - 20} L{x} {y - 6} L{x - 30} {y - 20} Z", fg, o)
                + path(f"M{x - 30} {y - 20} L{x} {y - 6} L{x} {y + 28} L{x - 30} {y + 14} Z", c, o)
                + path(f"M{x + 30} {y - 20} L{x} {y - 6} L{x} {y + 28} L{x + 30} {y + 14} Z", c, o + ' opacity="0.75"')
            )
        return cube(-26, 28, acc) + cube(26, 28, acc) + cube(0, -12, acc)
    if name == "rocket":
        return (
            path("M-14 30 L-8 52 L0 40 L8 52 L14 30 Z", ORANGE, f'stroke="{YELLOW}" stroke-width="5" stroke-linejoin="round"')
            + path("M-18 18 L-36 36 L-34 10 Z M18 18 L36 36 L34 10 Z", acc, o)
            + path("M0 -54 C26 -34 26 10 16 32 L-16 32 C-26 10 -26 -34 0 -54 Z", fg, o)
            + circle(0, -10, 11, SKY_L, f'stroke="{edge}" stroke-width="5"')
        )
    if name == "candy":
        return (
            path("M-28 0 L-56 -22 L-52 22 Z M28 0 L56 -22 L52 22 Z", acc, o)
            + circle(0, 0, 32, fg, o)
            + stroke("M0 0 C0 -12 14 -12 14 0 C14 18 -18 18 -18 0 C-18 -26 24 -26 24 2", acc, 7)
        )
    if name == "shuriken":
        pts = star_points(0, 0, 54, 16, 4, -90)
        return path(poly(pts), fg, o) + circle(0, 0, 10, acc, f'stroke="{edge}" stroke-width="5"')
    if name == "lantern":
        return (
            stroke("M0 -56 L0 -42", edge, 5)
            + rr(-26, -46, 52, 12, 5, acc, o)
            + path("M-24 -34 C-38 -8 -38 20 -24 38 L24 38 C38 20 38 -8 24 -34 Z", fg, o)
            + ellipse(0, 2, 14, 20, YELLOW_L) + ellipse(0, 6, 7, 11, YELLOW)
            + rr(-26, 36, 52, 12, 5, acc, o)
        )
    if name == "leaf":
        return (
            path("M0 -50 L40 -36 L40 0 C40 26 20 42 0 52 C-20 42 -40 26 -40 0 L-40 -36 Z", fg, o)
            + path("M0 -28 C22 -18 22 14 0 30 C-22 14 -22 -18 0 -28 Z", acc, f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"')
            + path("M0 -22 L0 26", "none", f'stroke="{edge}" stroke-width="3"')
        )
    if name == "wave":
        return (
            path("M-54 20 C-40 -36 10 -52 40 -24 C20 -30 0 -18 6 0 C12 16 34 14 40 4 C44 30 20 44 -6 44 L-54 44 Z", fg, o)
            + path("M-54 44 C-30 30 -10 54 14 40 C34 30 46 48 54 40 L54 52 L-54 52 Z", acc, f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"')
            + circle(-26, -20, 5, WHITE) + circle(-14, -34, 3.5, WHITE)
        )
    if name == "flame":
        return (
            path("M0 52 C-34 52 -46 24 -36 -2 C-30 10 -22 14 -18 12 C-24 -14 -10 -40 10 -54 C8 -34 26 -24 34 -8 C44 12 38 52 0 52 Z", fg, o)
            + path("M0 46 C-16 46 -22 30 -14 16 C-8 24 -2 22 0 18 C0 6 6 -4 14 -10 C14 4 24 14 22 28 C20 40 12 46 0 46 Z", acc, f'stroke="{edge}" stroke-width="3" stroke-linejoin="round"')
        )
    if name == "crown":
        return (
            path("M-48 28 L-52 -30 L-24 -4 L0 -42 L24 -4 L52 -30 L48 28 Z", acc, o)
            + rr(-50, 22, 100, 18, 6, acc, o)
            + circle(0, 10, 9, RED, f'stroke="{edge}" stroke-width="3"')
            + circle(-28, 12, 6, GEM, f'stroke="{edge}" stroke-width="3"')
            + circle(28, 12, 6, GEM, f'stroke="{edge}" stroke-width="3"')
            + circle(-52, -34, 6, fg, o) + circle(0, -46, 6, fg, o) + circle(52, -34, 6, fg, o)
        )
    raise ValueError(name)


def game_tile(gid, size):
    """A game's app-icon tile (choice screen, player-ID screen, order rows)."""
    g = GAMES[gid]
    d = lin("t", g["light"], g["dark"]) + rad("l", [(0, WHITE, 0.55), (1, WHITE, 0)], 0.5, 0.35, 0.55)
    s = size / 220
    body = (
        rr(10, 8, 200, 200, 48, "url(#t)", 'filter="url(#sh)"')
        + circle(110, 90, 100, "url(#l)")
        + group(motif(g["motif"], WHITE, NAVY, g["accent"]), "translate(110 112)")
        + gloss(26, 16, 168, 48, 24, 0.25)
        + rr(10, 8, 200, 200, 48, "none", f'stroke="{WHITE}" stroke-width="7"')
        + rr(10, 8, 200, 200, 48, "none", f'stroke="{g["dark"]}" stroke-width="2" opacity="0.6"')
    )
    return svg(size, size, group(body, f"scale({s})"), d)


def game_bg(gid):
    w, h = 852, 1386
    g = GAMES[gid]
    d = lin("bg", g["light"], g["col"], stops=[(0, g["light"]), (0.55, g["col"]), (1, g["dark"])])
    pattern = ""
    for row in range(9):
        for col in range(5):
            x = col * 200 + (100 if row % 2 else 0) - 30
            y = row * 170 + 40
            rot = (row * 37 + col * 53) % 40 - 20
            pattern += group(motif(g["motif"], WHITE, WHITE, WHITE), f"translate({x} {y}) rotate({rot}) scale(0.55)", 'opacity="0.10"')
    bokeh = "".join(circle(x, y, r, WHITE, f'opacity="{a}"') for x, y, r, a in [(120, 200, 90, 0.12), (700, 340, 130, 0.10), (260, 900, 150, 0.08), (760, 1150, 110, 0.10)])
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#bg)"/>' + bokeh + pattern, d)


def tab(gid, selected):
    g = GAMES[gid]
    if selected:
        w, h = 260, 104
        d = lin("t", g["light"], g["col"])
        body = (
            rr(6, 6, w - 12, h - 18, 30, "url(#t)", 'filter="url(#sh)"')
            + rr(6, 6, w - 12, h - 18, 30, "none", f'stroke="{WHITE}" stroke-width="5"')
            + gloss(22, 12, w - 44, 22, 11, 0.35)
            + group(motif(g["motif"], WHITE, NAVY, g["accent"]), f"translate({w / 2} {h / 2 - 6}) scale(0.52)")
        )
    else:
        w, h = 240, 96
        d = lin("t", WHITE, GRAY_L)
        body = (
            rr(6, 6, w - 12, h - 16, 28, "url(#t)", 'filter="url(#shs)"')
            + rr(6, 6, w - 12, h - 16, 28, "none", f'stroke="{GRAY}" stroke-width="3"')
            + group(motif(g["motif"], g["light"], g["dark"], GRAY_L), f"translate({w / 2} {h / 2 - 4}) scale(0.46)", 'opacity="0.85"')
        )
    return svg(w, h, body, d)


# [SECTION] Currencies of the games -------------------------------------------------


def money_shape(kind):
    o = f'stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"'
    if kind == "cash":
        note = lambda dx, dy, r: group(
            rr(-40, -24, 80, 48, 8, GREEN, o) + rr(-32, -16, 64, 32, 5, GREEN_L) + circle(0, 0, 11, GREEN, f'stroke="{GREEN_D}" stroke-width="3"')
            + stroke("M0 -6 L0 6", GREEN_D, 4), f"translate({dx} {dy}) rotate({r})")
        return note(-4, 6, -10) + note(4, -4, 6)
    if kind == "bars":
        bar = lambda x, y: path(f"M{x - 22} {y + 12} L{x - 14} {y - 12} L{x + 14} {y - 12} L{x + 22} {y + 12} Z", GOLD, o) + path(
            f"M{x - 12} {y - 8} L{x + 10} {y - 8}", "none", f'stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.7"')
        return bar(-23, 18) + bar(23, 18) + bar(0, -6)
    if kind == "crystal":
        return (
            path("M0 -42 L26 -14 L16 38 L-16 38 L-26 -14 Z", PURPLE, o)
            + path("M0 -42 L10 -14 L6 38 L-6 38 L-10 -14 Z", PURPLE_L, 'opacity="0.8"')
            + path("M-26 -14 L26 -14", "none", f'stroke="{PURPLE_D}" stroke-width="3"')
            + path(poly(star_points(-12, -20, 7, 2, 4, 0)), WHITE)
        )
    if kind == "heart":
        return path("M0 36 C-50 4 -44 -38 -18 -38 C-8 -38 -2 -32 0 -24 C2 -32 8 -38 18 -38 C44 -38 50 4 0 36 Z", PINK, o) + ellipse(-18, -20, 9, 6, WHITE, 'opacity="0.7"')
    if kind == "token":
        return group(coin_shape(0.95, ("#FFD08A", ORANGE, ORANGE_D), path(poly(star_points(0, 0, 18, 6, 4, -90)), ORANGE_D)), "")
    if kind == "pearl":
        return (
            path("M-44 18 C-44 -30 44 -30 44 18 Z", "#F4C9A8", o)
            + path("M-44 18 C-40 -22 -14 -30 -12 18 M12 18 C14 -30 40 -22 44 18", "none", f'stroke="#D89A72" stroke-width="3"')
            + circle(0, 6, 22, "#EAF6FF", o)
            + ellipse(-8, -2, 8, 6, WHITE)
            + rr(-48, 14, 96, 14, 7, "#F4C9A8", o)
        )
    if kind == "ruby":
        return group(diamond_shape(0.9, (RED_L, RED, RED_D, "#A3231E")), "")
    raise ValueError(kind)


def money(gid, size):
    c = size / 2
    return svg(size, size, group(money_shape(GAMES[gid]["money"]), f"translate({c} {c}) scale({size / 110})", 'filter="url(#shs)"'))


# [SECTION] Items (skins) and their pieces -------------------------------------------

from items import ITEMS


def item_shape(gid, n, col, dark, acc):
    return ITEMS[gid][n - 1][1](col, dark, acc)


def item_colors(gid, n):
    g = GAMES[gid]
    # Alternate the game's own colour with its accent so the five items of one
    # game differ in colour as well as in shape.
    if n % 2:
        return g["col"], g["dark"], g["accent"]
    return g["accent"], g["dark"], g["col"]


def item(gid, n):
    g = GAMES[gid]
    col, dark, acc = item_colors(gid, n)
    d = rad("b", [(0, WHITE, 1), (0.7, g["light"], 1), (1, g["col"], 1)], 0.5, 0.4, 0.75)
    body = (
        rr(8, 6, 144, 144, 32, "url(#b)", 'filter="url(#sh)"')
        + rr(8, 6, 144, 144, 32, "none", f'stroke="{WHITE}" stroke-width="5"')
        + group(item_shape(gid, n, col, dark, acc), "translate(80 80) scale(0.95)", 'filter="url(#shs)"')
    )
    return svg(160, 160, body, d)


def piece(gid, n):
    g = GAMES[gid]
    col, dark, acc = item_colors(gid, n)
    d = rad("b", [(0, WHITE, 1), (1, g["light"], 1)], 0.5, 0.45, 0.7)
    clip = '<clipPath id="pc">' + puzzle_piece(60, 60, 1.45, WHITE) + "</clipPath>"
    body = (
        clip
        + puzzle_piece(60, 62, 1.45, NAVY, 'opacity="0.25" filter="url(#blur)"')
        + puzzle_piece(60, 60, 1.45, "url(#b)")
        + group(group(item_shape(gid, n, col, dark, acc), "translate(60 62) scale(0.72)"), "", 'clip-path="url(#pc)"')
        + puzzle_piece(60, 60, 1.45, "none", f'stroke="{g["dark"]}" stroke-width="3.5" stroke-linejoin="round"')
    )
    return svg(120, 120, body, d)


# [SECTION] Chest-reward cards, grades, redeem rows ---------------------------------


def card_frame(light, base, dark):
    w, h = 160, 200
    d = lin("f", light, dark) + rad("r", [(0, WHITE, 1), (1, light, 1)], 0.5, 0.4, 0.7)
    body = (
        rr(8, 6, 144, 184, 24, "url(#f)", 'filter="url(#sh)"')
        + rr(20, 18, 120, 160, 16, "url(#r)")
        + rr(20, 18, 120, 160, 16, "none", f'stroke="{dark}" stroke-width="3"')
        + gloss(16, 10, 128, 8, 4, 0.5)
        + path(poly(star_points(80, 16, 12, 5)), light, f'stroke="{dark}" stroke-width="3" stroke-linejoin="round"')
    )
    return svg(w, h, body, d)


def grade_badge(letter, col, dark):
    body = circle(32, 32, 26, col, f'stroke="{WHITE}" stroke-width="5" filter="url(#shs)"') + bubble_text(letter, 32 - 0.3 * text_width(letter) / 2, 17, 0.3, WHITE, dark, main_w=20, out_w=30, hi=False)
    return svg(64, 64, body)


def order_row(stripe, tint):
    w, h = 160, 140
    clip = '<clipPath id="c">' + rr(8, 6, 144, 122, 26, WHITE) + "</clipPath>"
    body = (
        clip
        + rr(8, 6, 144, 122, 26, tint, 'filter="url(#sh)"')
        + f'<rect x="8" y="6" width="18" height="122" fill="{stripe}" clip-path="url(#c)"/>'
        + rr(8, 6, 144, 122, 26, "none", f'stroke="{stripe}" stroke-width="3"')
    )
    return svg(w, h, body)


def choose_on():
    d = rad("g", [(0.7, YELLOW, 0), (0.86, YELLOW, 0.7), (1, YELLOW, 0)])
    body = (
        rr(14, 14, 212, 212, 54, "none", f'stroke="{YELLOW}" stroke-width="16" opacity="0.45" filter="url(#blur)"')
        + rr(16, 16, 208, 208, 52, "none", f'stroke="{YELLOW}" stroke-width="8"')
        + rr(16, 16, 208, 208, 52, "none", f'stroke="{WHITE}" stroke-width="2.5"')
    )
    return svg(240, 240, body, d)


# [SECTION] Lucky draw ---------------------------------------------------------------

MULTIPLIERS = ["1.1", "1.5", "2", "2.5", "3", "4", "5", "7", "10"]


def mult_colors(m):
    v = float(m)
    if v < 2:
        return GREEN_L, GREEN_D
    if v < 3:
        return SKY_L, SKY_D
    if v < 5:
        return PURPLE_L, PURPLE_D
    return YELLOW, ORANGE_D


def multiplier(m):
    s = 0.8
    tw = text_width("x" + m)
    w = int(s * (tw + 40) + 16)
    h = 120
    fill, edge = mult_colors(m)
    return w, h, svg(w, h, bubble_text("x" + m, 8 + s * 20, 12, s, fill, edge if fill != YELLOW else NAVY))


CELL = 120
# The strip is read through a uv window of width 1 whose x is 0.5468 + k/9;
# the pointer stands at the middle of the window, so cell k must be centred at
# u = 0.0468 + k/9, a little left of k/9 + 1/18. Every cell is shifted left by
# that difference and the first cell wraps round to the right end.
STRIP_SHIFT = (1 / 18 - 0.0468) * CELL * 9


def strip(dim):
    w, h = CELL * 9, 120
    cells = ""
    for i in range(10):
        k = i % 9
        x = i * CELL - STRIP_SHIFT
        bg = CREAM if k % 2 == 0 else "#FFE6AE"
        fill, edge = mult_colors(MULTIPLIERS[k])
        tw = text_width("x" + MULTIPLIERS[k], 10)
        s = 0.42
        cells += (
            f'<rect x="{x:.2f}" y="0" width="{CELL}" height="{h}" fill="{bg}"/>'
            + f'<rect x="{x:.2f}" y="0" width="3" height="{h}" fill="{CREAM_D}"/>'
            + bubble_text("x" + MULTIPLIERS[k], x + CELL / 2 - s * tw / 2, 38, s, fill, edge if fill != YELLOW else NAVY, gap=10, main_w=22, out_w=36)
        )
    shade = f'<rect width="{w}" height="{h}" fill="{NAVY}" opacity="0.35"/>' if dim else ""
    edge = f'<rect width="{w}" height="10" fill="{NAVY}" opacity="0.12"/><rect y="{h - 10}" width="{w}" height="10" fill="{NAVY}" opacity="0.12"/>'
    return svg(w, h, cells + edge + shade)


def roll_pointer():
    body = path("M8 6 L52 6 L30 44 Z", RED, f'stroke="{WHITE}" stroke-width="5" stroke-linejoin="round" filter="url(#shs)"')
    return svg(60, 56, body)


def roll_frame():
    d = lin("g", YELLOW_L, ORANGE)
    ring = (
        '<mask id="m"><rect width="160" height="160" fill="white"/>'
        + rr(26, 26, 108, 108, 16, "black")
        + "</mask>"
    )
    frame = rr(6, 6, 148, 148, 34, "url(#g)", 'filter="url(#sh)"') + gloss(18, 10, 124, 10, 5, 0.5)
    body = ring + f'<g mask="url(#m)">{frame}</g>' + rr(26, 26, 108, 108, 16, "none", f'stroke="{ORANGE_D}" stroke-width="4"') + rr(6, 6, 148, 148, 34, "none", f'stroke="{ORANGE_D}" stroke-width="3"')
    return svg(160, 160, body, d)


def register():
    for gid in GAMES:
        add(W + f"bg_game{gid}", 852, 1386, "games", lambda g=gid: game_bg(g), note=f"page background of game {gid} (img)")
        add(W + f"tab_game{gid}_s", 240, 96, "games", lambda g=gid: tab(g, False), note=f"tab of game {gid}, not selected (btnImgS)")
        add(W + f"tab_game{gid}_b", 260, 104, "games", lambda g=gid: tab(g, True), note=f"tab of game {gid}, selected (btnImgB)")
        add(W + f"UiChooseGame/choose_game{gid}", 220, 220, "games", lambda g=gid: game_tile(g, 220), note=f"game {gid} tile (chooseGameImg)")
        add(W + f"money/money_game{gid}_s", 64, 64, "games", lambda g=gid: money(g, 64), note=f"currency of game {gid}, small (moneyImgS)")
        add(W + f"money/money_game{gid}_b", 160, 160, "games", lambda g=gid: money(g, 160), note=f"currency of game {gid}, large (moneyImgBig)")
        add(W + f"tiXian/order_game{gid}", 96, 96, "games", lambda g=gid: game_tile(g, 96), note=f"game {gid} on an order row (tiXianIcon)")
        add(W + f"tiXian/order_game{gid}_b", 200, 200, "games", lambda g=gid: game_tile(g, 200), note=f"game {gid} on the order confirmation (tiXianIconB)")
    for gid in GAMES:
        for n in range(1, 6):
            add(W + f"skin/skin_{gid}_{n}", 160, 160, "items", lambda g=gid, k=n: item(g, k), note=f"item {n} of game {gid}: {ITEMS[gid][n - 1][0]}")
            add(W + f"pieces/piece_{gid}_{n}", 120, 120, "items", lambda g=gid, k=n: piece(g, k), note=f"piece of skin_{gid}_{n}")
    add(W + "card_gold", 160, 200, "chest", lambda: card_frame(YELLOW_L, GOLD, GOLD_D), note="grade S card frame (Type/jinse)")
    add(W + "card_purple", 160, 200, "chest", lambda: card_frame(PURPLE_L, PURPLE, PURPLE_D), note="grade A card frame (Type/zise)")
    add(W + "card_blue", 160, 200, "chest", lambda: card_frame(SKY_L, SKY, SKY_D), note="grade B card frame (Type/lanse)")
    add(W + "grade_S", 64, 64, "chest", lambda: grade_badge("S", GOLD, GOLD_D), note="grade letter badge")
    add(W + "grade_A", 64, 64, "chest", lambda: grade_badge("A", PURPLE, PURPLE_D), note="grade letter badge")
    add(W + "grade_B", 64, 64, "chest", lambda: grade_badge("B", SKY, SKY_D), note="grade letter badge")
    add(W + "row_red", 160, 140, "redeem", lambda: order_row(RED, "#FFF1F0"), [40, 40, 40, 40], "order row, waiting for ads (Sliced)")
    add(W + "row_yellow", 160, 140, "redeem", lambda: order_row(ORANGE, "#FFF8E6"), [40, 40, 40, 40], "order row, counting down (Sliced)")
    add(W + "row_green", 160, 140, "redeem", lambda: order_row(GREEN, "#F0FBE8"), [40, 40, 40, 40], "order row, in the queue (Sliced)")
    add(W + "row_gray", 160, 140, "redeem", lambda: order_row(GRAY, "#F2F4F8"), [40, 40, 40, 40], "order row, expired (Sliced)")
    add(W + "UiChooseGame/choose_on", 240, 240, "games", choose_on, note="glowing frame over a picked game tile (onChoose)")
    for m in MULTIPLIERS:
        w, h, _ = multiplier(m)
        add(f"UIRes/chouJiang/x{m}", w, h, "luckydraw", lambda mm=m: multiplier(mm)[2], note=f"multiplier picture x{m}")
    add("UIRes/chouJiang/roll_strip", CELL * 9, 120, "luckydraw", lambda: strip(False), note="scrolling strip, nine cells in table order (RawImage uvRect)")
    add("UIRes/chouJiang/roll_strip_back", CELL * 9, 120, "luckydraw", lambda: strip(True), note="darker copy of the strip (rollbackBar)")
    add("UIRes/chouJiang/roll_pointer", 60, 56, "luckydraw", roll_pointer, note="red pointer above the strip's middle")
    add("UIRes/chouJiang/roll_frame", 160, 160, "luckydraw", roll_frame, [48, 48, 48, 48], "gold frame round the strip, hollow (Sliced, fillCenter off)")
