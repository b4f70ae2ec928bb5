"""The thirty items of the economy table, one small drawing each, centred on
0,0 in a box of about 110. Each takes the item's main colour, a dark shade and
an accent, so colour follows the game while the shape follows the item."""

from kit import *

O = f'stroke="{NAVY}" stroke-width="5" stroke-linejoin="round"'
O3 = f'stroke="{NAVY}" stroke-width="3" stroke-linejoin="round"'


def hi(d):
    return path(d, "none", f'stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.5"')


def shirt(col, dark, acc, badge="star"):
    body = (
        path("M-18 -40 L-48 -26 L-40 0 L-28 -4 L-28 42 L28 42 L28 -4 L40 0 L48 -26 L18 -40 C12 -30 -12 -30 -18 -40 Z", col, O)
        + path("M-18 -40 C-12 -30 12 -30 18 -40", "none", f'stroke="{NAVY}" stroke-width="5"')
    )
    if badge == "star":
        body += rr(-28, 4, 56, 12, 0, acc) + path(poly(star_points(0, 26, 9, 4)), WHITE)
    elif badge == "medal":
        body += rr(-4, -30, 8, 60, 0, dark, 'opacity="0.6"') + circle(-14, -8, 8, acc, O3) + path(poly(star_points(-14, -8, 5, 2)), WHITE)
    else:  # armour plates
        body += path("M-28 -4 L28 -4 M-28 14 L28 14", "none", f'stroke="{dark}" stroke-width="5"') + circle(0, -14, 9, acc, O3)
    return body


def sword(col, dark, acc):
    return group(
        path("M-6 -56 L6 -56 L8 14 L0 24 L-8 14 Z", "#E9EEF6", O)
        + path("M0 -52 L0 12", "none", f'stroke="{GRAY}" stroke-width="3"')
        + rr(-30, 14, 60, 12, 6, acc, O)
        + rr(-6, 26, 12, 24, 4, dark, O)
        + circle(0, 56, 8, col, O),
        "rotate(35)",
    )


def jetpack(col, dark, acc):
    tank = lambda x: rr(x - 14, -40, 28, 70, 14, col, O) + hi(f"M{x - 6} -28 L{x - 6} 10")
    flame = lambda x: path(f"M{x - 10} 34 L{x} 58 L{x + 10} 34 Z", ORANGE, f'stroke="{YELLOW}" stroke-width="4" stroke-linejoin="round"')
    return flame(-18) + flame(18) + rr(-8, -30, 16, 50, 4, dark, O) + tank(-18) + tank(18) + rr(-34, -10, 68, 10, 4, acc, O3)


def cape(col, dark, acc):
    return (
        path("M-22 -42 C-30 0 -46 30 -44 48 C-20 38 0 50 0 50 C0 50 20 38 44 48 C46 30 30 0 22 -42 Z", col, O)
        + path("M-22 -42 C-8 -32 8 -32 22 -42", "none", f'stroke="{dark}" stroke-width="8"')
        + circle(0, -38, 9, acc, O3)
        + path(poly(star_points(0, 10, 12, 5)), WHITE, 'opacity="0.8"')
    )


def helmet(col, dark, acc, visor=True):
    body = path("M-42 20 C-46 -44 46 -44 42 20 L30 34 L-30 34 Z", col, O)
    if visor:
        body += path("M-30 -10 C-20 -22 20 -22 30 -10 L28 10 L-28 10 Z", SKY_L, O3) + hi("M-22 -10 C-14 -16 -4 -18 4 -18")
    else:
        body += rr(-8, -40, 16, 70, 0, WHITE, 'opacity="0.85"') + rr(-8, -40, 16, 70, 0, acc, 'opacity="0.5"') + path("M-34 0 L-12 0 L-12 22 L-34 22 Z", "#39404F", O3)
    return body + rr(-34, 28, 68, 10, 5, dark, O3)


def kart(col, dark, acc):
    return (
        path("M-52 14 L-46 -10 L-16 -12 L-6 -32 L20 -32 L30 -12 L50 -8 L54 14 Z", col, O)
        + path("M-2 -28 L-10 -12 L24 -12 L16 -28 Z", SKY_L)
        + rr(-54, -4, 16, 8, 4, acc)
        + circle(-30, 18, 14, NAVY) + circle(-30, 18, 5, acc)
        + circle(32, 18, 14, NAVY) + circle(32, 18, 5, acc)
        + hi("M-40 -8 L-18 -10")
    )


def wheels(col, dark, acc):
    spokes = "".join(f'<rect x="-3" y="-22" width="6" height="20" rx="3" fill="{acc}" transform="rotate({a})"/>' for a in range(0, 360, 72))
    return (
        path("M-54 18 L-70 10 M-54 30 L-74 30 M-54 42 L-70 50", "none", f'stroke="{col}" stroke-width="6" stroke-linecap="round"')
        + circle(8, 30 - 30, 46, "#39404F", O)
        + circle(8, 0, 28, col, O3)
        + group(spokes, "translate(8 0)")
        + circle(8, 0, 8, WHITE, O3)
    )


def trail(col, dark, acc):
    return (
        path("M-50 30 C-20 30 0 10 50 -30 C30 10 10 40 -50 30 Z", acc, 'opacity="0.7"')
        + path("M-50 12 C-20 12 10 -10 46 -46 C34 -4 6 26 -50 12 Z", col, O)
        + path("M-44 44 C-10 46 20 30 40 10", "none", f'stroke="{dark}" stroke-width="7" stroke-linecap="round"')
        + circle(-34, 16, 6, WHITE, 'opacity="0.8"') + circle(-14, 30, 4, WHITE, 'opacity="0.8"')
    )


def glove(col, dark, acc):
    return (
        path("M-30 48 L-30 -4 C-30 -20 -14 -22 -12 -8 L-12 -34 C-12 -46 4 -46 4 -34 L4 -40 C4 -52 20 -52 20 -40 L20 -22 C24 -34 38 -30 36 -16 L30 18 C28 34 20 40 20 48 Z", col, O)
        + path("M-30 -2 C-46 -10 -54 6 -40 16 L-28 24", col, O)
        + rr(-34, 36, 58, 16, 6, acc, O3)
        + hi("M-4 -30 L-4 -12")
    )


def dress(col, dark, acc):
    return (
        path("M-14 -44 L14 -44 L18 -14 L44 46 L-44 46 L-18 -14 Z", col, O)
        + rr(-20, -18, 40, 10, 4, acc, O3)
        + path("M-34 30 C-20 38 -8 30 0 38 C8 30 20 38 34 30", "none", f'stroke="{WHITE}" stroke-width="4" opacity="0.7"')
        + path("M-14 -44 L-22 -54 M14 -44 L22 -54", "none", f'stroke="{NAVY}" stroke-width="4" stroke-linecap="round"')
    )


def lantern(col, dark, acc):
    return (
        stroke("M0 -54 L0 -42", NAVY, 5) + path("M-12 -56 C-12 -66 12 -66 12 -56", "none", f'stroke="{NAVY}" stroke-width="4"')
        + rr(-24, -44, 48, 10, 4, dark, O3)
        + path("M-22 -34 C-34 -10 -34 18 -22 34 L22 34 C34 18 34 -10 22 -34 Z", col, O)
        + ellipse(0, 0, 13, 18, YELLOW_L) + ellipse(0, 4, 7, 10, WHITE)
        + rr(-24, 34, 48, 10, 4, dark, O3)
        + path(poly(star_points(30, -30, 8, 3, 4, 0)), acc)
    )


def wand(col, dark, acc):
    return group(
        rr(-5, -20, 10, 76, 5, dark, O)
        + rr(-5, 34, 10, 8, 0, acc)
        + path(poly(star_points(0, -36, 26, 11)), acc, O)
        + path(poly(star_points(0, -36, 10, 4)), WHITE, 'opacity="0.8"'),
        "rotate(25)",
    ) + path(poly(star_points(-36, -40, 7, 2.5, 4, 0)), col) + path(poly(star_points(34, 10, 6, 2, 4, 0)), col)


def boots(col, dark, acc):
    boot = lambda x: path(f"M{x - 12} -38 L{x + 12} -38 L{x + 12} 22 L{x + 30} 26 C{x + 38} 28 {x + 38} 44 {x + 28} 44 L{x - 14} 44 Z", col, O) + rr(x - 14, -42, 28, 12, 5, acc, O3)
    return group(boot(-18), "translate(-6 0)") + group(boot(16), "translate(4 6)")


def bag(col, dark, acc, kind="satchel"):
    if kind == "kit":
        return (
            rr(-46, -26, 92, 70, 14, WHITE, O)
            + path("M-18 -26 L-18 -40 L18 -40 L18 -26", "none", f'stroke="{NAVY}" stroke-width="6"')
            + rr(-10, -12, 20, 44, 3, col) + rr(-22, 0, 44, 20, 3, col)
            + rr(-46, 30, 92, 10, 0, dark, 'opacity="0.4"')
        )
    if kind == "pouch":
        return (
            path("M-16 -30 C-50 -10 -50 46 0 46 C50 46 50 -10 16 -30 Z", col, O)
            + path("M-22 -30 L22 -30", "none", f'stroke="{acc}" stroke-width="8" stroke-linecap="round"')
            + path("M-10 -32 L-18 -50 M10 -32 L18 -50", "none", f'stroke="{NAVY}" stroke-width="4" stroke-linecap="round"')
            + circle(0, 12, 12, dark, O3) + path("M0 0 L0 -8", "none", f'stroke="{ORANGE}" stroke-width="4"')
        )
    return (
        path("M-30 -20 C-30 -50 30 -50 30 -20", "none", f'stroke="{dark}" stroke-width="7"')
        + rr(-44, -22, 88, 64, 16, col, O)
        + path("M-44 -8 C-44 10 44 10 44 -8 L44 -22 L-44 -22 Z", dark, O3)
        + rr(-8, 0, 16, 16, 4, acc, O3)
    )


def cannon(col, dark, acc):
    return (
        group(rr(-50, -16, 84, 32, 14, col, O) + rr(30, -20, 14, 40, 6, dark, O) + hi("M-38 -8 L18 -8"), "rotate(-20)")
        + circle(-6, 26, 20, BROWN, O) + circle(-6, 26, 7, acc, O3)
        + rr(-46, 38, 70, 10, 5, dark, O3)
    )


def shield(col, dark, acc):
    return (
        path("M0 -50 L40 -36 L40 0 C40 26 20 42 0 52 C-20 42 -40 26 -40 0 L-40 -36 Z", col, O)
        + path("M0 -38 L28 -28 L28 0 C28 18 14 30 0 38 Z", dark, 'opacity="0.35"')
        + path("M0 -20 C18 -14 18 14 0 24 C-18 14 -18 -14 0 -20 Z", acc, O3)
        + path("M0 -16 L0 22", "none", f'stroke="{NAVY}" stroke-width="3"')
    )


def goggles(col, dark, acc):
    lens = lambda x: circle(x, 0, 20, SKY_L, O) + path(f"M{x - 10} -8 C{x - 6} -12 {x} -14 {x + 4} -12", "none", f'stroke="{WHITE}" stroke-width="4" stroke-linecap="round"')
    return (
        path("M-56 0 C-56 -26 56 -26 56 0", "none", f'stroke="{dark}" stroke-width="9" stroke-linecap="round"')
        + rr(-50, -24, 100, 48, 22, col, O)
        + lens(-22) + lens(22)
        + rr(-6, -4, 12, 8, 3, acc)
    )


def crown(col, dark, acc):
    return (
        path("M-48 28 L-52 -30 L-24 -4 L0 -42 L24 -4 L52 -30 L48 28 Z", col, O)
        + rr(-50, 22, 100, 18, 6, dark, O)
        + circle(0, 10, 9, acc, O3) + circle(-28, 12, 6, WHITE, O3) + circle(28, 12, 6, WHITE, O3)
        + circle(-52, -34, 6, acc, O3) + circle(0, -46, 6, acc, O3) + circle(52, -34, 6, acc, O3)
    )


def trident(col, dark, acc):
    return group(
        rr(-5, -24, 10, 84, 5, dark, O)
        + path("M-26 -50 L-26 -20 C-26 -8 26 -8 26 -20 L26 -50 M0 -58 L0 -14", "none", f'stroke="{NAVY}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"')
        + path("M-26 -50 L-26 -20 C-26 -8 26 -8 26 -20 L26 -50 M0 -58 L0 -14", "none", f'stroke="{col}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"')
        + rr(-10, -12, 20, 10, 4, acc, O3),
        "rotate(20)",
    )


def surfboard(col, dark, acc):
    return group(
        path("M0 -58 C26 -30 26 30 0 58 C-26 30 -26 -30 0 -58 Z", col, O)
        + path("M0 -54 L0 54", "none", f'stroke="{acc}" stroke-width="8"')
        + path("M-14 -10 C-6 -14 6 -14 14 -10", "none", f'stroke="{WHITE}" stroke-width="4" opacity="0.8"')
        + hi("M-10 -36 C-14 -20 -14 -4 -14 6"),
        "rotate(30)",
    )


def compass(col, dark, acc):
    return (
        circle(0, 0, 44, col, O) + circle(0, 0, 32, WHITE, O3)
        + path("M0 -26 L8 0 L0 26 L-8 0 Z", acc, O3) + path("M0 -26 L8 0 L-8 0 Z", RED)
        + circle(0, 0, 4, NAVY) + rr(-8, -54, 16, 12, 5, dark, O3)
    )


def scarf(col, dark, acc):
    return (
        path("M6 -6 L26 44 L8 50 L-10 0 Z", col, O)
        + path("M10 40 L28 34 M4 26 L22 20", "none", f'stroke="{acc}" stroke-width="5"')
        + path("M10 50 L8 58 M17 47 L17 56 M24 45 L26 53", "none", f'stroke="{NAVY}" stroke-width="3" stroke-linecap="round"')
        + path("M-46 -34 C-20 -14 20 -14 46 -34 L46 -12 C20 8 -20 8 -46 -12 Z", col, O)
        + path("M-40 -26 C-16 -10 16 -10 40 -26", "none", f'stroke="{WHITE}" stroke-width="4" opacity="0.5"')
    )


def bow(col, dark, acc):
    return (
        path("M-14 -54 C30 -30 30 30 -14 54", "none", f'stroke="{NAVY}" stroke-width="14" stroke-linecap="round"')
        + path("M-14 -54 C30 -30 30 30 -14 54", "none", f'stroke="{col}" stroke-width="8" stroke-linecap="round"')
        + path("M-14 -54 L-14 54", "none", f'stroke="{GRAY_D}" stroke-width="3"')
        + path("M-44 0 L30 0", "none", f'stroke="{BROWN}" stroke-width="5"')
        + path("M30 -10 L46 0 L30 10 Z", acc, O3)
        + path("M-44 -8 L-34 0 L-44 8", "none", f'stroke="{acc}" stroke-width="5"')
    )


def wings(col, dark, acc):
    wing = (
        path("M-4 0 C-20 -40 -50 -48 -58 -40 C-50 -30 -56 -20 -48 -14 C-56 -6 -50 6 -40 6 C-46 16 -34 24 -24 18 C-16 20 -8 12 -4 0 Z", col, O)
        + path("M-10 -4 C-22 -22 -36 -30 -46 -32", "none", f'stroke="{acc}" stroke-width="4" stroke-linecap="round"')
    )
    return wing + group(wing, "scale(-1 1)") + ellipse(0, 2, 7, 16, dark, O3)


def ring(col, dark, acc):
    return (
        circle(0, 12, 32, "none", f'stroke="{NAVY}" stroke-width="18"')
        + circle(0, 12, 32, "none", f'stroke="{col}" stroke-width="10"')
        + path("M-18 -22 L-10 -36 L10 -36 L18 -22 L0 -8 Z", acc, O)
        + path("M-10 -36 L-4 -22 L4 -22 L10 -36", "none", f'stroke="{WHITE}" stroke-width="2.5" opacity="0.7"')
        + path("M-22 30 C-30 20 -30 8 -26 0", "none", f'stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.6"')
    )


# Item n of game g, in the economy table's order (skin_g_n).
ITEMS = {
    1: [("suit", lambda c, d, a: shirt(c, d, a, "star")), ("blade", sword), ("jetpack", jetpack), ("cape", cape), ("visor", helmet)],
    2: [("kart", kart), ("wheels", wheels), ("helmet", lambda c, d, a: helmet(c, d, a, False)), ("exhaust trail", trail), ("gloves", glove)],
    3: [("dress", dress), ("lantern", lantern), ("wand", wand), ("boots", boots), ("satchel", bag)],
    4: [("commander uniform", lambda c, d, a: shirt(c, d, a, "medal")), ("cannon", cannon), ("shield", shield), ("goggles", goggles), ("medic kit", lambda c, d, a: bag(c, d, a, "kit"))],
    5: [("crown", crown), ("trident", trident), ("surfboard", surfboard), ("compass", compass), ("scarf", scarf)],
    6: [("armour", lambda c, d, a: shirt(c, d, a, "armour")), ("bow", bow), ("wings", wings), ("ring", ring), ("pouch", lambda c, d, a: bag(c, d, a, "pouch"))],
}
