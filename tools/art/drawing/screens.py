"""Pictures that belong to one screen: loading, game HUD, result panels, top bar."""

from kit import *
from registry import add
from icons import ad_mark, skip_mark, diamond_shape, parcel, star, coin_shape
from items import shirt


# [SECTION] Loading ---------------------------------------------------------------


def top_car(x, y, col, dark, rot=0, s=1.0):
    """A cute car seen from above, nose up."""
    body = (
        rr(-30, -52, 60, 104, 26, NAVY, 'opacity="0.18" transform="translate(4 6)"')
        + rr(-34, -40, 10, 22, 4, "#39404F") + rr(24, -40, 10, 22, 4, "#39404F")
        + rr(-34, 18, 10, 22, 4, "#39404F") + rr(24, 18, 10, 22, 4, "#39404F")
        + rr(-28, -52, 56, 104, 24, col, f'stroke="{dark}" stroke-width="4"')
        + path("M-20 -22 C-20 -34 20 -34 20 -22 L18 -10 L-18 -10 Z", SKY_L, f'stroke="{dark}" stroke-width="3"')
        + rr(-18, -6, 36, 30, 10, WHITE, 'opacity="0.35"')
        + path("M-18 30 L18 30 L16 40 L-16 40 Z", SKY_L, f'stroke="{dark}" stroke-width="3" opacity="0.9"')
        + circle(-16, -46, 5, YELLOW_L) + circle(16, -46, 5, YELLOW_L)
    )
    return group(body, f"translate({x} {y}) rotate({rot}) scale({s})")


def loading_bg():
    w, h = 852, 1386
    d = lin("sky", "#6CC8FF", "#D8F3FF") + lin("lot", "#8E9BB8", "#6E7C9C") + rad("sun", [(0, "#FFF6C8", 1), (0.5, YELLOW_L, 0.8), (1, YELLOW_L, 0)])
    clouds = ""
    for x, y, s in [(140, 170, 1.0), (640, 110, 0.8), (520, 330, 0.65), (90, 420, 0.55)]:
        clouds += group(
            ellipse(0, 0, 70, 32, WHITE) + circle(-30, -14, 30, WHITE) + circle(18, -26, 38, WHITE) + circle(50, -4, 26, WHITE),
            f"translate({x} {y}) scale({s})",
            'opacity="0.92"',
        )
    city = ""
    for i, (bx, bw, bh, c) in enumerate([(-10, 130, 260, "#A9C8F0"), (110, 110, 340, "#92B6E8"), (210, 150, 220, "#B5D2F4"), (350, 120, 380, "#8DB0E4"), (460, 150, 280, "#A4C4EE"), (600, 110, 330, "#93B8E9"), (700, 170, 240, "#AFCDF2")]):
        top = 720 - bh
        city += rr(bx, top, bw, bh + 40, 18, c)
        for wy in range(top + 30, 700, 56):
            for wx in range(bx + 20, bx + bw - 30, 38):
                city += rr(wx, wy, 20, 26, 5, WHITE, 'opacity="0.45"')
    ground = rr(-20, 700, w + 40, h - 700 + 20, 0, "url(#lot)") + rr(-20, 690, w + 40, 26, 0, "#7BCB5A") + rr(-20, 706, w + 40, 12, 0, "#5FB040")
    lines = ""
    for row_y in (800, 1110):
        lines += rr(40, row_y, w - 80, 8, 4, WHITE, 'opacity="0.8"')
        for x in range(40, w - 20, 154):
            lines += rr(x, row_y, 8, 190, 4, WHITE, 'opacity="0.8"')
    cars = (
        top_car(117, 900, RED, RED_D, 0, 1.25)
        + top_car(271, 900, SKY, SKY_D, 0, 1.25)
        + top_car(579, 900, GREEN, GREEN_D, 0, 1.25)
        + top_car(733, 900, PURPLE, PURPLE_D, 0, 1.25)
        + top_car(117, 1210, YELLOW, ORANGE_D, 0, 1.25)
        + top_car(425, 1240, PINK, PINK_D, 24, 1.25)
        + top_car(733, 1210, ORANGE, ORANGE_D, 0, 1.25)
    )
    slot = rr(356, 808, 138, 182, 12, "none", f'stroke="{YELLOW}" stroke-width="8" stroke-dasharray="24 14"')
    body = (
        f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
        + circle(700, 230, 160, "url(#sun)")
        + clouds
        + city
        + ground
        + lines
        + slot
        + cars
    )
    return svg(w, h, body, d)


def logo():
    w, h = 600, 320
    d = lin("ly", YELLOW_L, ORANGE)
    l1, l2 = "SLOT", "DRIFT"
    s1, s2 = 1.0, 0.95
    x1 = (w - s1 * text_width(l1, 20)) / 2
    x2 = (w - s2 * text_width(l2, 20)) / 2
    sign = group(
        rr(-36, -36, 72, 72, 18, SKY_D, f'stroke="{WHITE}" stroke-width="6"')
        + stroke("M-10 22 L-10 -20 L6 -20 C26 -20 26 6 6 6 L-10 6", WHITE, 11),
        "translate(520 62) rotate(10)",
        'filter="url(#sh)"',
    )
    swoosh = stroke("M70 292 C200 252 400 252 540 292", WHITE, 12, 'opacity="0.85"') + stroke("M110 306 C230 280 380 280 500 306", SKY, 8, 'opacity="0.8"')
    body = (
        swoosh
        + bubble_text(l1, x1, 24, s1, "url(#ly)", NAVY, gap=20, main_w=26, out_w=44)
        + bubble_text(l2, x2, 160, s2, "url(#ly)", NAVY, gap=20, main_w=26, out_w=44)
        + sign
    )
    return svg(w, h, body, d)


# [SECTION] Game HUD, retry and success ----------------------------------------------


def btn_skip():
    w, h = 260, 96
    d = lin("b", YELLOW_L, YELLOW)
    body = (
        rr(8, 12, w - 16, h - 24, 36, ORANGE_D, 'filter="url(#sh)"')
        + rr(8, 6, w - 16, h - 26, 35, "url(#b)")
        + gloss(24, 12, w - 48, 20, 10, 0.4)
        # The marks keep to the ends: the middle (x 66 to 204) holds the label,
        # room for the longer words of other languages.
        + group(ad_mark(), f"translate(40 {h / 2 - 5})")
        + group(skip_mark(), f"translate({w - 30} {h / 2 - 5}) scale(0.6)")
    )
    return svg(w, h, body, d)


def fail_car():
    w, h = 300, 220
    d = lin("c", RED_L, RED)
    car = (
        path("M-100 20 L-100 -4 C-100 -18 -88 -22 -74 -24 L-46 -58 C-40 -66 34 -66 42 -58 L70 -24 C88 -22 100 -14 100 0 L100 20 Z", "url(#c)", f'stroke="{NAVY}" stroke-width="6" stroke-linejoin="round"')
        + path("M-38 -50 L-58 -26 L-8 -26 L-8 -50 Z M4 -50 L4 -26 L56 -26 L36 -50 Z", SKY_L, f'stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"')
        + stroke("M-30 -44 L-20 -32 M20 -46 L30 -30", WHITE, 4)
        + circle(-58, 22, 24, NAVY) + circle(-58, 22, 10, GRAY_L)
        + circle(60, 22, 24, NAVY) + circle(60, 22, 10, GRAY_L)
        + rr(88, -10, 16, 12, 5, YELLOW_L, f'stroke="{NAVY}" stroke-width="3"')
        + stroke("M100 -10 L104 -2 L98 6", NAVY, 4)
    )
    stars = "".join(group(path(poly(star_points(0, 0, 14, 6)), YELLOW, f'stroke="{ORANGE_D}" stroke-width="3" stroke-linejoin="round"'), f"translate({x} {y}) rotate({r})") for x, y, r in [(110, 40, 10), (150, 24, -12), (190, 40, 20)])
    ring = ellipse(150, 44, 56, 14, "none", f'stroke="{ORANGE}" stroke-width="3" stroke-dasharray="10 8" opacity="0.8"')
    smoke = "".join(circle(x, y, r, WHITE, 'opacity="0.9"') for x, y, r in [(262, 110, 18), (276, 92, 14), (284, 120, 12)])
    body = ellipse(150, 196, 110, 12, NAVY, 'opacity="0.18"') + group(car, "translate(150 154) rotate(-8)", 'filter="url(#sh)"') + ring + stars + group(smoke, "", 'filter="url(#shs)"')
    return svg(w, h, body, d)


def success_stars():
    w, h = 340, 170
    one = star(True, 100)
    inner = one[one.index("</defs>") + 7 : one.rindex("</svg>")]
    d = lin("st", YELLOW_L, ORANGE)
    body = (
        group(inner, "translate(20 60) rotate(-14 50 50)")
        + group(inner, "translate(220 60) rotate(14 50 50)")
        + group(inner, "translate(95 0) scale(1.5)")
    )
    return svg(w, h, body, d)


# [SECTION] Top bar ---------------------------------------------------------------------


def topbar_bg():
    w, h = 852, 160
    d = lin("g", NAVY, NAVY, stops=[(0, "#2B3A67D0"), (0.7, "#2B3A6780"), (1, "#2B3A6700")])
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>', d)


def showcase(col, light, dark, inner):
    d = lin("b", light, col) + rad("g", [(0, WHITE, 0.6), (1, WHITE, 0)])
    body = (
        circle(60, 64, 52, dark, 'filter="url(#sh)"')
        + circle(60, 60, 50, "url(#b)")
        + circle(60, 48, 40, "url(#g)")
        + circle(60, 60, 50, "none", f'stroke="{WHITE}" stroke-width="5"')
        + group(inner, "translate(60 62)")
    )
    return svg(120, 120, body, d)


def register():
    add("UIRes/loading/loading_bg", 852, 1386, "loading", loading_bg, note="full-screen parking-lot scene")
    add("UIRes/loading/logo", 600, 320, "loading", logo, note="game logo (wordmark + P sign)")
    add("UIRes/game/btn_skip", 260, 96, "hud", btn_skip, note="skip-level button: ad camera left, small chevrons right; the label goes between them (x 66 to 204)")
    add("UIRes/game/fail_car", 300, 220, "hud", fail_car, note="crashed car with dizzy stars (retry panel)")
    add("UIRes/game/success_stars", 340, 170, "hud", success_stars, note="three stars (success panel)")
    add("UIRes/top/bar_bg", 852, 160, "top", topbar_bg, note="dark strip fading downwards behind the top bar")
    add("UIRes/top/btn_redeem", 120, 120, "top", lambda: showcase(PURPLE, PURPLE_L, PURPLE_D, parcel(0, 4, 0.9)), note="showcase button: gift (btnRedeem)")
    add("UIRes/top/btn_skins", 120, 120, "top", lambda: showcase(PINK, "#FFB3D1", PINK_D, group(shirt(YELLOW, ORANGE_D, SKY), "scale(0.62)")), note="showcase button: outfit")
    add("UIRes/top/btn_cash", 120, 120, "top", lambda: showcase(SKY, SKY_L, SKY_D, group(diamond_shape(0.62), "translate(0 -2)")), note="showcase button: diamond (btnZhuanShi)")
    add("UIRes/top/btn_coins", 120, 120, "top", lambda: showcase(ORANGE, "#FFCB7A", ORANGE_D, group(coin_shape(0.6), "")), note="showcase button: coin")
