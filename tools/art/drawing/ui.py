"""Frames, buttons, bars and switches shared by every screen."""

from kit import *
from registry import add, alias

C = "UIRes/common/"


# [SECTION] Panels -----------------------------------------------------------


def panel_bg():
    w = h = 200
    d = lin("fr", SKY_L, SKY_D) + lin("in", WHITE, CREAM)
    body = (
        rr(10, 8, 180, 178, 46, "url(#fr)", 'filter="url(#sh)"')
        + rr(10, 8, 180, 178, 46, "none", f'stroke="{SKY_D}" stroke-width="3"')
        + gloss(22, 14, 156, 16, 8, 0.35)
        + rr(24, 24, 152, 146, 34, "url(#in)")
        + rr(24, 24, 152, 146, 34, "none", f'stroke="{CREAM_D}" stroke-width="3"')
    )
    return svg(w, h, body, d)


def panel_inner():
    d = lin("g", "#EAF4FF", "#DDEBFB")
    body = rr(4, 4, 112, 112, 26, "url(#g)") + rr(4, 4, 112, 112, 26, "none", f'stroke="#C4D8F0" stroke-width="3"')
    return svg(120, 120, body, d)


def panel_plain():
    body = rr(8, 6, 184, 180, 40, WHITE, 'filter="url(#sh)"') + rr(8, 6, 184, 180, 40, "none", f'stroke="{GRAY_L}" stroke-width="3"')
    return svg(200, 200, body)


def ribbon_title():
    w, h = 560, 140
    d = lin("rb", RED_L, RED_D) + lin("tl", RED_D, "#A82A25")
    tail_l = poly([(8, 52), (92, 52), (92, 118), (8, 118), (36, 85)])
    tail_r = poly([(w - 8, 52), (w - 92, 52), (w - 92, 118), (w - 8, 118), (w - 36, 85)])
    fold_l = poly([(70, 104), (92, 118), (92, 104)])
    fold_r = poly([(w - 70, 104), (w - 92, 118), (w - 92, 104)])
    body = (
        f'<g filter="url(#sh)">{path(tail_l, "url(#tl)")}{path(tail_r, "url(#tl)")}</g>'
        + path(fold_l, "#7E1E1A")
        + path(fold_r, "#7E1E1A")
        + rr(70, 14, w - 140, 90, 26, "url(#rb)", 'filter="url(#sh)"')
        + rr(70, 14, w - 140, 90, 26, "none", f'stroke="{RED_D}" stroke-width="3"')
        + gloss(88, 22, w - 176, 22, 11, 0.35)
    )
    return svg(w, h, body, d)


# [SECTION] Buttons ----------------------------------------------------------


def candy(light, base, dark, w=240, h=112, r=40):
    """The game's button: a light-to-base body on a darker lip, gloss on top."""
    d = lin("b", light, base)
    bw, bh = w - 16, h - 28
    body = (
        rr(8, 12, bw, bh + 4, r, dark, 'filter="url(#sh)"')
        + rr(8, 6, bw, bh, r, "url(#b)")
        + rr(8, 6, bw, bh, r, "none", f'stroke="{dark}" stroke-width="2" opacity="0.6"')
        + gloss(24, 12, bw - 32, bh * 0.36, bh * 0.18, 0.38)
    )
    return svg(w, h, body, d)


BUTTONS = {
    "btn_green": (GREEN_L, GREEN, GREEN_D),
    "btn_yellow": (YELLOW_L, YELLOW, ORANGE_D),
    "btn_orange": ("#FFC55A", ORANGE, ORANGE_D),
    "btn_blue": (SKY_L, SKY, SKY_D),
    "btn_red": (RED_L, RED, RED_D),
    "btn_purple": (PURPLE_L, PURPLE, PURPLE_D),
    "btn_gray": (GRAY_L, GRAY, GRAY_D),
}


def round_btn(light, base, dark, inner, size=88):
    d = lin("b", light, base)
    c = size / 2
    R = c - 6
    body = (
        circle(c, c + 3, R, dark, 'filter="url(#sh)"')
        + circle(c, c - 1, R - 1, "url(#b)")
        + ellipse(c, c - R * 0.45, R * 0.62, R * 0.3, WHITE, 'opacity="0.32"')
        + group(inner, f"translate({c} {c - 1})")
    )
    return svg(size, size, body, d)


X_MARK = stroke("M-13 -13 L13 13 M13 -13 L-13 13", WHITE, 10)
BACK_MARK = stroke("M6 -15 L-10 0 L6 15 M-8 0 L16 0", WHITE, 9)
HELP_MARK = stroke("M-10 -9 C-10 -24 12 -24 12 -9 C12 0 1 1 1 10", WHITE, 8) + circle(1, 20, 5, WHITE)
PLUS_MARK = stroke("M0 -12 L0 12 M-12 0 L12 0", WHITE, 8)


def gear(r_out=24, r_in=17, teeth=8, hole=8, color=WHITE):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        rad_ = r_out if (i % 4) in (1, 2) else r_in
        pts.append((rad_ * math.cos(a), rad_ * math.sin(a)))
    return (
        path(poly(pts), color, f'stroke="{color}" stroke-width="4" stroke-linejoin="round"')
        + circle(0, 0, hole, SKY_D)
    )


# [SECTION] Bars, switches, boxes ----------------------------------------------


def bar_bg(w, h):
    r = h / 2
    d = lin("t", "#1C2A52", "#33467A")
    body = rr(1, 1, w - 2, h - 2, r - 1, "url(#t)", 'opacity="0.85"') + rr(
        1, 1, w - 2, h - 2, r - 1, "none", f'stroke="{WHITE}" stroke-width="2" opacity="0.55"'
    )
    return svg(w, h, body, d)


def bar_fill(w, h, light, base, dark):
    r = h / 2 - 4
    d = lin("f", light, base)
    body = (
        rr(4, 4, w - 8, h - 8, r, "url(#f)")
        + rr(4, 4, w - 8, h - 8, r, "none", f'stroke="{dark}" stroke-width="1.5" opacity="0.7"')
        + gloss(4 + r * 0.6, 6, w - 8 - r * 1.2, (h - 8) * 0.32, (h - 8) * 0.16, 0.45)
    )
    return svg(w, h, body, d)


def toggle(on):
    w, h = 150, 76
    track = (GREEN_L, GREEN, GREEN_D) if on else (GRAY_L, GRAY, GRAY_D)
    d = lin("t", track[1], track[0])
    kx = w - 38 if on else 38
    mark = stroke("M40 29 L40 47", WHITE, 7) if on else circle(w - 42, 38, 9, "none", f'stroke="{WHITE}" stroke-width="6"')
    body = (
        rr(6, 8, w - 12, h - 16, (h - 16) / 2, "url(#t)", 'filter="url(#shs)"')
        + rr(6, 8, w - 12, h - 16, (h - 16) / 2, "none", f'stroke="{track[2]}" stroke-width="3"')
        + mark
        + circle(kx, 38, 27, WHITE, 'filter="url(#shs)"')
        + circle(kx, 38, 27, "none", f'stroke="{track[2]}" stroke-width="3"')
        + circle(kx, 38, 15, track[1], 'opacity="0.35"')
    )
    return svg(w, h, body, d)


def checkbox_bg():
    return svg(56, 56, rr(5, 4, 46, 46, 12, WHITE, 'filter="url(#shs)"') + rr(5, 4, 46, 46, 12, "none", f'stroke="{NAVY_L}" stroke-width="4"'))


def checkbox_tick():
    return svg(56, 56, stroke("M12 28 L24 40 L46 12", NAVY, 13) + stroke("M12 28 L24 40 L46 12", GREEN, 7))


def white():
    return svg(8, 8, '<rect width="8" height="8" fill="#FFFFFF"/>')


def round_white():
    return svg(64, 64, rr(0, 0, 64, 64, 24, WHITE))


def input_bg():
    d = lin("i", "#F1F5FB", WHITE)
    body = rr(4, 4, 192, 72, 22, "url(#i)") + rr(4, 4, 192, 72, 22, "none", f'stroke="{GRAY}" stroke-width="4"')
    return svg(200, 80, body, d)


def toast_bg():
    return svg(120, 80, rr(2, 2, 116, 76, 30, NAVY, 'opacity="0.88"'))


def tip_bubble():
    body = rr(6, 4, 148, 104, 30, WHITE, 'filter="url(#sh)"') + rr(6, 4, 148, 104, 30, "none", f'stroke="{SKY}" stroke-width="5"')
    return svg(160, 120, body)


def tip_arrow():
    return svg(48, 28, path("M4 2 L44 2 L24 26 Z", WHITE, f'stroke="{SKY}" stroke-width="5" stroke-linejoin="round"') + rr(2, 0, 44, 5, 0, WHITE))


def frame_guide():
    d = rad("g", [(0.6, YELLOW, 0), (0.85, YELLOW, 0.55), (1, YELLOW, 0)])
    body = (
        rr(6, 6, 108, 108, 28, "none", f'stroke="{YELLOW}" stroke-width="14" opacity="0.35" filter="url(#blur)"')
        + rr(10, 10, 100, 100, 24, "none", f'stroke="{YELLOW}" stroke-width="7"')
        + rr(10, 10, 100, 100, 24, "none", f'stroke="{WHITE}" stroke-width="2" opacity="0.8"')
    )
    return svg(120, 120, body, d)


def row_card(stripe=None, tint=WHITE):
    w, h = 160, 140
    body = rr(8, 6, 144, 122, 26, tint, 'filter="url(#sh)"')
    if stripe:
        body += (
            '<clipPath id="c">' + rr(8, 6, 144, 122, 26, WHITE) + "</clipPath>"
            f'<rect x="8" y="6" width="16" height="122" fill="{stripe}" clip-path="url(#c)"/>'
        )
    body += rr(8, 6, 144, 122, 26, "none", f'stroke="{stripe or GRAY_L}" stroke-width="3" opacity="0.8"')
    return svg(w, h, body)


def level_badge():
    body = rr(4, 4, 212, 72, 36, NAVY, 'opacity="0.72" filter="url(#shs)"') + rr(
        4, 4, 212, 72, 36, "none", f'stroke="{WHITE}" stroke-width="3" opacity="0.7"'
    )
    return svg(220, 84, body)


def pill_dark():
    body = rr(3, 3, 214, 58, 29, "#1C2A52", 'opacity="0.55"') + rr(3, 3, 214, 58, 29, "none", f'stroke="{WHITE}" stroke-width="2" opacity="0.45"')
    return svg(220, 64, body)


def register():
    add(C + "panel_bg", 200, 200, "common", panel_bg, [72, 72, 72, 72], "pop-up panel: blue frame, cream inside (Sliced)")
    alias("UIRes/WZRes/panel_bg", C + "panel_bg", "common", "same panel under the reward-screen folder")
    add(C + "panel_inner", 120, 120, "common", panel_inner, [40, 40, 40, 40], "light blue inset box for text areas and lists (Sliced)")
    add(C + "panel_plain", 200, 200, "common", panel_plain, [60, 60, 60, 60], "white card with shadow (Sliced)")
    add(C + "ribbon_title", 560, 140, "common", ribbon_title, [130, 40, 130, 40], "red title ribbon with tails (Sliced)")
    for name, cols in BUTTONS.items():
        add(C + name, 240, 112, "common", (lambda c=cols: candy(*c)), [56, 52, 56, 46], "candy button, text on top (Sliced)")
    add(C + "btn_close", 88, 88, "common", lambda: round_btn(RED_L, RED, RED_D, X_MARK), note="round red X")
    alias(C + "close", C + "btn_close", "common")
    add(C + "btn_back", 88, 88, "common", lambda: round_btn(SKY_L, SKY, SKY_D, BACK_MARK), note="round blue back arrow")
    add(C + "btn_help", 88, 88, "common", lambda: round_btn(YELLOW_L, YELLOW, ORANGE_D, HELP_MARK), note="round yellow ? (btnShuoMing)")
    add(C + "btn_plus", 52, 52, "common", lambda: round_btn(GREEN_L, GREEN, GREEN_D, group(PLUS_MARK, "scale(0.7)"), 52), note="small green + beside a balance")
    add(C + "btn_settings", 96, 96, "common", lambda: round_btn(SKY_L, SKY, SKY_D, gear(), 96), note="round blue gear")
    alias(C + "icon_settings", C + "btn_settings", "common")
    add(C + "bar_bg", 440, 40, "common", lambda: bar_bg(440, 40), [22, 18, 22, 18], "progress track (Filled or Sliced)")
    add(C + "bar_fill", 440, 40, "common", lambda: bar_fill(440, 40, GREEN_L, GREEN, GREEN_D), [22, 18, 22, 18], "green fill, same size as bar_bg")
    add(C + "bar_fill_yellow", 440, 40, "common", lambda: bar_fill(440, 40, YELLOW_L, YELLOW, ORANGE_D), [22, 18, 22, 18], "yellow fill, same size as bar_bg")
    add(C + "bar_fill_blue", 440, 40, "common", lambda: bar_fill(440, 40, SKY_L, SKY, SKY_D), [22, 18, 22, 18], "blue fill, same size as bar_bg")
    add(C + "bar_small_bg", 300, 28, "common", lambda: bar_bg(300, 28), [16, 12, 16, 12], "small track (order rows, item rows, top bar)")
    add(C + "bar_small_fill", 300, 28, "common", lambda: bar_fill(300, 28, YELLOW_L, YELLOW, ORANGE_D), [16, 12, 16, 12], "small yellow fill")
    add(C + "bar_small_fill_green", 300, 28, "common", lambda: bar_fill(300, 28, GREEN_L, GREEN, GREEN_D), [16, 12, 16, 12], "small green fill")
    add(C + "toggle_on", 150, 76, "common", lambda: toggle(True), note="switch on (green, knob right)")
    add(C + "toggle_off", 150, 76, "common", lambda: toggle(False), note="switch off (grey, knob left)")
    add(C + "checkbox_bg", 56, 56, "common", checkbox_bg, note="tick box")
    add(C + "checkbox_tick", 56, 56, "common", checkbox_tick, note="tick mark over checkbox_bg")
    add(C + "white", 8, 8, "common", white, [2, 2, 2, 2], "plain white; tint it (backdrops, dividers)")
    add(C + "round_white", 64, 64, "common", round_white, [26, 26, 26, 26], "white rounded box; tint it (Sliced)")
    add(C + "input_bg", 200, 80, "common", input_bg, [30, 30, 30, 30], "text input field (Sliced)")
    add(C + "toast_bg", 120, 80, "common", toast_bg, [40, 38, 40, 38], "dark pill of a floating tip (Sliced)")
    add(C + "tip_bubble", 160, 120, "common", tip_bubble, [44, 44, 44, 40], "white speech bubble of the guide (Sliced)")
    add(C + "tip_arrow", 48, 28, "common", tip_arrow, note="pointer under tip_bubble")
    add(C + "frame_guide", 120, 120, "common", frame_guide, [40, 40, 40, 40], "glowing yellow frame over a guided control (Sliced)")
    add(C + "level_badge", 220, 84, "common", level_badge, [42, 40, 42, 40], "dark pill behind 'LEVEL n' (Sliced)")
    add(C + "pill_dark", 220, 64, "common", pill_dark, [32, 30, 32, 30], "dark capsule behind a balance (Sliced)")
    add(C + "row_bg", 160, 140, "common", row_card, [40, 40, 40, 40], "white list row card (Sliced)")
