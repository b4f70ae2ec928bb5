#!/usr/bin/env python3
"""Writes the level templates content/Bundles/level/Level1.json ... LevelN.json.

Levels are hand-placed here rather than in 40 JSON files so that the shared
pieces (walls, parked cars, the slot, the moving pieces) stay consistent. Each
level is a list of placements; `gate` helpers put a pair of parked cars around
the curve of one chosen aim, so the layout follows the car's real trajectory
maths instead of guesswork. `slotdrift --check-levels` is the judge of whether
a level can be won; `--preview N` here prints a rough top view while designing.

Run:  python3 tools/levels/make_levels.py            (writes the templates)
      python3 tools/levels/make_levels.py --preview 7   (aims, rough drives, layout)
"""
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "Bundles", "level")
PIECES = "Prefabs/Level/"
# Meshes only draw the level; the physics alone plays it.
VISUALS = True

# [SECTION] trajectory maths (mirrors PlayController + ParabolaExtension)

def trajectory(fx, p):
    """World points of the aimed curve for finger x `fx` (UI units)."""
    dt = 0.02
    d = fx * 1.2
    yaw = max(-45.0, min(45.0, d * 0.15))
    fw = (math.sin(math.radians(yaw)), 0.0, math.cos(math.radians(yaw)))
    s = max(-15.0, min(15.0, -(d * 0.05)))
    g = (s, 0.0, -abs(s) ** 0.6)
    v0 = p["v"]
    v = [v0[i] + fw[i] * 25 + fw[i] / p["mass"] * dt for i in range(3)]
    x = [0.0, 0.0, 0.0]
    damp = max(1 - dt * p["drag"], 0.0)
    n = max(1, math.ceil(p["tbs"])) if p["tbs"] > 0 else 0
    pts = []
    for _ in range(p["steps"]):
        for _ in range(n):
            v = [(v[i] + g[i] * dt) * damp for i in range(3)]
            x = [x[i] + v[i] * dt + 0.5 * g[i] * dt * dt for i in range(3)]
        pts.append((x[0], x[2]))
    return pts


def point_at_z(pts, z):
    """First point of the polyline (from the origin) where it reaches depth z."""
    prev = (0.0, 0.0)
    for q in pts:
        if (prev[1] - z) * (q[1] - z) <= 0 and prev[1] != q[1]:
            t = (z - prev[1]) / (q[1] - prev[1])
            return (prev[0] + (q[0] - prev[0]) * t, z)
        prev = q
    return None


# [SECTION] pieces
#
# Every piece builder returns its template node with a "_layout" entry that
# the layout check reads (and build() strips): "solid" footprints that stay
# put, "sweep" footprints a moving piece takes over its motion, or "slot".
# A footprint is (x, z, width, depth, yaw in degrees).

def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, **extra):
    n = {"name": name, "transform": {"position": [round(v, 3) for v in pos], "rotation": list(rot)}}
    if scale is not None:
        n["transform"]["scale"] = list(scale)
    n.update(extra)
    return n


def mesh(size, center, color):
    if not VISUALS:
        return []
    return [{"type": "MeshRenderer", "mesh": "cube", "size": size, "offset": center, "color": color}]


def laid(n, **layout):
    n["_layout"] = layout
    return n


def box(name, x, z, w, d, h=1.5, tag="Barrier", rot=0.0, y=0.0, color=None):
    if color is None:
        color = "#7D8796" if tag == "Barrier" else "#8A7A60"
    return node(name, (x, y, z), (0, rot, 0), tag=tag, components=[
        {"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]},
        *mesh([w, h, d], [0, h / 2, 0], color)])


def paint(name, x, z, w, d, color="#E8ECF2", yaw=0.0):
    """A flat mark on the ground (no collider)."""
    return node(name, (round(x, 3), 0.012, round(z, 3)), (0, round(yaw, 2), 0),
                components=mesh([round(w, 3), 0.02, round(d, 3)], [0, 0, 0], color))


def dashes(name, points, closed=False, color="#F2F4F8", dash=0.9, gap=0.7, width=0.14):
    """A dashed line through the (x, z) points: the lane a traffic car keeps to."""
    if not VISUALS:
        return []
    pts = list(points) + ([points[0]] if closed else [])
    out, carry, k = [], 0.0, 0
    for (x0, z0), (x1, z1) in zip(pts, pts[1:]):
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 1e-6:
            continue
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        s = carry
        while s < length:
            e = min(s + dash, length)
            m = (s + e) / 2 / length
            out.append(paint("%s%d" % (name, k), x0 + (x1 - x0) * m, z0 + (z1 - z0) * m, width, e - s, color, yaw))
            k += 1
            s = e + gap
        carry = s - length
    return out


def circle_points(cx, cz, r, n=24):
    return [(cx + r * math.cos(2 * math.pi * i / n), cz + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def walls(x0, x1, z0, z1):
    w, h = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    out = [box("WallLeft", x0 - 0.5, cz, 1, h + 2), box("WallRight", x1 + 0.5, cz, 1, h + 2),
           box("WallBack", cx, z0 - 0.5, w, 1), box("WallFront", cx, z1 + 0.5, w, 1)]
    if VISUALS:
        # A yellow kerb line just inside the walls frames the lot.
        out.append(node("Kerb", children=[
            paint("KerbLeft", x0 + 0.15, cz, 0.16, h, "#F2C230"), paint("KerbRight", x1 - 0.15, cz, 0.16, h, "#F2C230"),
            paint("KerbBack", cx, z0 + 0.15, w, 0.16, "#F2C230"), paint("KerbFront", cx, z1 - 0.15, w, 0.16, "#F2C230")]))
    return out


PARKED = (1.8, 3.4)
TRAFFIC = (1.6, 3.0)
PLAYER = (1.2, 2.2)
SLOT = (2.6, 2.6)


def parked(name, x, z, rot=0.0):
    n = {"name": name, "template": PIECES + "ParkedCar",
         "transform": {"position": [round(x, 3), 0, round(z, 3)], "rotation": [0, rot, 0]}}
    return laid(n, solid=[(x, z, PARKED[0], PARKED[1], rot)])


def cone(name, x, z):
    return laid({"name": name, "template": PIECES + "Cone", "transform": {"position": [round(x, 3), 0, round(z, 3)]}},
                solid=[(x, z, 0.6, 0.6, 0)])


PROP_TEMPLATES = {"Carton": "Carton", "GarbageBag": "GarbageBag", "MuTou": "WoodPile", "MuTong": "Barrel"}
PROP_SIZES = {"Carton": (0.9, 0.9), "GarbageBag": (0.8, 0.8), "MuTou": (1.4, 0.6), "MuTong": (0.8, 0.8)}


def prop(tag, name, x, z):
    w, d = PROP_SIZES[tag]
    return laid({"name": name, "template": PIECES + PROP_TEMPLATES[tag],
                 "transform": {"position": [round(x, 3), 0, round(z, 3)]}}, solid=[(x, z, w, d, 0)])


def slot(x, z, rot=0.0):
    return laid({"name": "ParkingSlot", "template": PIECES + "ParkingSlot",
                 "transform": {"position": [round(x, 3), 0, round(z, 3)], "rotation": [0, rot, 0]}},
                slot=(x, z, SLOT[0], SLOT[1], rot))


def lane_car(name, start, end, speed, start_time=0.0):
    """A traffic car driving from `start` to `end` (x, z) again and again."""
    yaw = math.degrees(math.atan2(end[0] - start[0], end[1] - start[1]))
    n = node(name, children=[
        {"name": "Car", "template": PIECES + "TrafficCar",
         "transform": {"position": [start[0], 0, start[1]], "rotation": [0, round(yaw, 3), 0]},
         "components": [{"type": "InteractMoveCar", "startPos": "@" + name + "/Start",
                         "endPos": "@" + name + "/End", "startTime": start_time, "speed": speed}]},
        node("Start", (start[0], 0, start[1])),
        node("End", (end[0], 0, end[1])),
        node("Marks", children=dashes("Dash", [start, end]))])
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    k = max(2, int(length / 0.5))
    sweep = [(start[0] + (end[0] - start[0]) * i / k, start[1] + (end[1] - start[1]) * i / k) + TRAFFIC + (yaw,)
             for i in range(k + 1)]
    return laid(n, sweep=sweep, cycle=start_time + length / speed)


def drift_car(name, cx, cz, radius, duration, clockwise, phase=0.0):
    """A traffic car circling the pivot at (cx, cz), starting `phase` degrees round."""
    a = math.radians(phase)
    n = node(name, (cx, 0, cz), children=[
        node("Pivot", children=[
            {"name": "Car", "template": PIECES + "TrafficCar",
             "transform": {"position": [round(radius * math.cos(a), 3), 0, round(-radius * math.sin(a), 3)],
                           "rotation": [0, round(phase + (0 if clockwise else 180), 3), 0]},
             "components": [{"type": "InteractDriftCar", "driftPoint": "@" + name + "/Pivot",
                             "duration": duration, "isClockwise": clockwise}]}]),
        node("Marks", (-cx, 0, -cz), children=dashes("Dash", circle_points(cx, cz, radius), True, dash=0.5, gap=0.5))])
    sweep = []
    for i in range(36):
        t = 2 * math.pi * i / 36
        sweep.append((cx + radius * math.cos(t), cz - radius * math.sin(t)) + TRAFFIC + (math.degrees(t),))
    return laid(n, sweep=sweep, cycle=duration)


def catmull_rom(points, per=12):
    """The course a tween takes through the points (ends mirrored)."""
    pts = list(points)
    c0 = (2 * pts[0][0] - pts[1][0], 2 * pts[0][1] - pts[1][1])
    c1 = (2 * pts[-1][0] - pts[-2][0], 2 * pts[-1][1] - pts[-2][1])
    ext = [c0] + pts + [c1]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(per):
            t = k / per
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t * t * t) for j in range(2)))
    out.append(pts[-1])
    return out


def course_car(name, points, speed):
    """A traffic car looping a Catmull-Rom course through the (x, z) points,
    back to the first one so the loop closes."""
    loop = list(points) + [points[0]]
    refs = ["@" + name + "/P" + str(i) for i in range(len(loop))]
    kids = [{"name": "Car", "template": PIECES + "TrafficCar",
             "transform": {"position": [points[0][0], 0, points[0][1]]},
             "components": [{"type": "InteractDoubleDriftCar", "pathTra": refs, "speed": speed}]}]
    kids += [node("P" + str(i), (p[0], 0, p[1])) for i, p in enumerate(loop)]
    curve = catmull_rom(loop)
    kids.append(node("Marks", children=dashes("Dash", curve[::2], False, dash=0.6, gap=0.6)))
    sweep = []
    length = 0.0
    for a, b in zip(curve, curve[1:]):
        length += math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        sweep.append(a + TRAFFIC + (yaw,))
    return laid(node(name, children=kids), sweep=sweep, cycle=length / speed)


def swing_bar(name, x, z, length, yaw):
    """A barrier arm hinged at (x, z), lying along `yaw` across the course,
    that swings aside over 3 s, stays open 3 s, swings back over 3 s and stays
    shut 3 s. It turns about the vertical: its holder tips the arm's own x
    axis upright, so the piece's 'lift' swings it sideways like a car park's
    swing barrier, and a car released at once meets it shut. It opens back
    towards the start, along the side wall it is hinged on."""
    opens_left = x < 0
    n = node(name, (x, 0, z), children=[
        {"name": "Post", "template": PIECES + "BarPost"},
        node("Hinge", (0, 0.7, 0), (0, yaw, 90), children=[
            node("Arm", components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                    {"type": "InteractLiftBar", "isLeft": opens_left}], children=[
                node("Beam", (0, 0, length / 2 + 0.3), tag="Barrier", components=[
                    {"type": "BoxCollider", "size": [0.8, 0.3, length]},
                    *mesh([0.8, 0.3, length], [0, 0, 0], "#E04030")],
                    children=[node("Stripe%d" % k, (0, 0, round(-length / 2 + 0.9 + 1.6 * k, 2)),
                                   components=mesh([0.82, 0.32, 0.7], [0, 0, 0], "#FFFFFF"))
                              for k in range(int((length - 0.9) // 1.6)) if VISUALS])])])])
    sweep = []
    for i in range(10):
        a = yaw + (90 if opens_left else -90) * i / 9
        r = length / 2 + 0.3
        sweep.append((x + r * math.sin(math.radians(a)), z + r * math.cos(math.radians(a)), 0.3, length, a))
    return laid(n, solid=[(x, z, 0.5, 0.5, 0)], sweep=sweep, cycle=12)


def lift_pile(name, x, z, width=1.2, sinks=True):
    """A post at (x, z). A sinking one stands up at first, goes down into the
    ground over 3 s, stays down 3 s, comes back up over 3 s and stands 3 s; a
    rising one does the opposite, starting down."""
    if sinks:
        center, lift = 0.9, -2.0
    else:
        center, lift = -1.1, 2.0
    n = node(name, (x, 0, z), components=[
        {"type": "InteractLiftPile", "pileTra": "@" + name + "/Pile", "liftValue": lift}], children=[
        node("Pile", tag="Barrier", components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [width, 1.8, width], "center": [0, center, 0]},
            *mesh([width, 1.8, width], [0, center, 0], "#F0C020")],
            children=[node("Band%d" % k, (0, y, 0), components=mesh([width + 0.03, 0.25, width + 0.03], [0, 0, 0], "#26262B"))
                      for k, y in enumerate((center + 0.35, center - 0.25)) if VISUALS])])
    return laid(n, sweep=[(x, z, width, width, 0)], cycle=12)


def sliding_prop(name, start, target, speed, tag="Barrier", size=(1.2, 1.0, 1.2)):
    """A crate sliding from `start` towards `target` (x, z) and snapping back."""
    n = node(name, (start[0], 0, start[1]), tag=tag, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": list(size), "center": [0, size[1] / 2, 0]},
        *mesh(list(size), [0, size[1] / 2, 0], "#B07030"),
        {"type": "PropMovementScript", "TrahsHold": 0.2, "isMoving": True,
         "targetPosition": [target[0], 0, target[1]], "speed": speed, "isRotating": False,
         "targetRotation": [0, 0, 0], "speedRotation": 0}])
    length = math.hypot(target[0] - start[0], target[1] - start[1])
    k = max(2, int(length / 0.4))
    sweep = [(start[0] + (target[0] - start[0]) * i / k, start[1] + (target[1] - start[1]) * i / k, size[0], size[2], 0)
             for i in range(k + 1)]
    return laid(n, sweep=sweep, cycle=length / speed)


def spinning_prop(name, x, z, tag="MuTong"):
    """A decorative prop that turns on the spot and starts again."""
    w, d = PROP_SIZES[tag]
    n = {"name": name, "template": PIECES + PROP_TEMPLATES[tag], "transform": {"position": [x, 0, z]},
         "components": [{"type": "PropMovementScript", "TrahsHold": 0.15, "isMoving": False,
                         "targetPosition": [x, 0, z], "speed": 0, "isRotating": True,
                         "targetRotation": [0, 350, 0], "speedRotation": 1.5}]}
    r = math.hypot(w, d)
    return laid(n, sweep=[(x, z, r, r, 0)])


# [SECTION] layout check
#
# The same rules `slotdrift --check-levels` applies by running a level, read
# here from the pieces' own footprints and swept paths, so that a broken
# layout is never written: no two solid footprints in one another, the slot
# and the player's start uncovered, everything inside the walls, and no moving
# piece's path across a standing piece, the slot or the start.

TOLERANCE = 0.05


def corners(f):
    x, z, w, d, yaw = f
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    out = []
    for lx, lz in ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)):
        out.append((x + lx * c + lz * s, z - lx * s + lz * c))
    return out


def overlap(a, b):
    """Depth of the overlap of two footprints (separating axes), 0 when apart."""
    pa, pb = corners(a), corners(b)
    depth = 1e9
    for poly in (pa, pb):
        for i in range(4):
            (x0, z0), (x1, z1) = poly[i], poly[(i + 1) % 4]
            n = (z0 - z1, x1 - x0)
            ln = math.hypot(*n)
            if ln < 1e-9:
                continue
            n = (n[0] / ln, n[1] / ln)
            ra = [p[0] * n[0] + p[1] * n[1] for p in pa]
            rb = [p[0] * n[0] + p[1] * n[1] for p in pb]
            depth = min(depth, min(max(ra), max(rb)) - max(min(ra), min(rb)))
            if depth <= 0:
                return 0.0
    return depth


def layout_problems(lv):
    x0, x1, z0, z1 = lv["area"]
    solids, sweeps, slots = [], [], []
    for piece in lv["pieces"]:
        lay = piece.get("_layout", {})
        for f in lay.get("solid", []):
            solids.append((piece["name"], f))
        if "slot" in lay:
            slots.append((piece["name"], lay["slot"]))
        if lay.get("sweep"):
            sweeps.append((piece["name"], lay["sweep"]))
    start = ("the player's start", (0.0, 0.0) + PLAYER + (0.0,))
    problems = []

    def outside(f):
        return any(px < x0 - TOLERANCE or px > x1 + TOLERANCE or pz < z0 - TOLERANCE or pz > z1 + TOLERANCE
                   for px, pz in corners(f))

    for name, f in solids + slots + [start]:
        if outside(f):
            problems.append("%s lies beyond the walls" % name)
    for i, (na, fa) in enumerate(solids):
        for nb, fb in solids[i + 1:]:
            if na != nb and overlap(fa, fb) > TOLERANCE:
                problems.append("%s overlaps %s" % (na, nb))
    for na, fa in solids:
        for nb, fb in slots:
            if overlap(fa, fb) > TOLERANCE:
                problems.append("%s covers the slot (%s)" % (na, nb))
        if overlap(fa, start[1]) > TOLERANCE:
            problems.append("%s covers the player's start" % na)
    for name, sweep in sweeps:
        hit = set()
        for f in sweep:
            if outside(f):
                hit.add("the walls")
            for nb, fb in solids + slots + [start]:
                if nb != name and overlap(f, fb) > TOLERANCE:
                    hit.add("the slot" if (nb, fb) in slots else nb)
        for other in sorted(hit):
            problems.append("%s's path crosses %s" % (name, other))
    return problems


# [SECTION] design helpers

def gate(p, fx, z, gap, names, rot=0.0):
    """Two parked cars left and right of the curve of aim `fx` where it reaches depth z."""
    c = point_at_z(trajectory(fx, p), z)
    if c is None:
        raise SystemExit("gate: aim %s never reaches z=%s" % (fx, z))
    half = (gap + PARKED[0]) / 2
    return [parked(names[0], round(c[0] - half, 2), z, rot), parked(names[1], round(c[0] + half, 2), z, rot)]


# The slot sits this far past the end of its aim's curve, along the last
# stretch: the drifted car (0.6 deep) meets the 1.4 trigger only in the last
# few tenths of a unit, where the out-cubic ease is slowest, so the drive
# lasts nearly the whole motion. The car still ends inside the painted bay.
SLOT_AHEAD = 1.0


def end_of(fx, p, k=None, ahead=None):
    """Where the slot for aim `fx` goes: `ahead` past the end of its curve
    (SLOT_AHEAD by default), or point k of the curve when k is given."""
    pts = trajectory(fx, p)
    if k is not None:
        return (round(pts[k][0], 2), round(pts[k][1], 2))
    e, q = pts[-1], pts[-2]
    n = math.hypot(e[0] - q[0], e[1] - q[1])
    a = SLOT_AHEAD if ahead is None else ahead
    return (round(e[0] + (e[0] - q[0]) / n * a, 2), round(e[1] + (e[1] - q[1]) / n * a, 2))


def at_depth(fx, p, z):
    c = point_at_z(trajectory(fx, p), z)
    if c is None:
        raise SystemExit("aim %s never reaches z=%s" % (fx, z))
    return round(c[0], 2)


def pocket(p, fx, names, width=3.4, side=True, back=None):
    """The slot at the end of aim `fx`, with parked cars beside it (and one
    behind it when `back` is given, that far beyond the slot)."""
    x, z = end_of(fx, p)
    out = [slot(x, z)]
    if side:
        half = width / 2 + PARKED[0] / 2
        out += [parked(names[0], round(x - half, 2), z), parked(names[1], round(x + half, 2), z)]
    if back is not None:
        out.append(parked(names[2] if len(names) > 2 else "PocketBack", x, round(z + back, 2), 90))
    return out


def params(drag=0.6, steps=44, tbs=2, v=(0, 0, 0), mass=1.0):
    return {"drag": drag, "steps": steps, "tbs": tbs, "v": list(v), "mass": mass}


def path_length(fx, p):
    prev, total = (0.0, 0.0), 0.0
    for q in trajectory(fx, p):
        total += math.hypot(q[0] - prev[0], q[1] - prev[1])
        prev = q
    return total


TRIGGER = 1.4  # the slot's trigger, smaller than the painted bay
LIGHT_PROPS = ("Carton", "GarbageBag", "WoodPile", "Barrel")  # bumped, not crashed into


def drive(fx, lv):
    """A rough run of aim `fx` on level `lv`, standing pieces only: the car
    eased along the Catmull-Rom curve through its points over length / 20 s,
    its body turning a quarter from 0.1 s to 0.5 s. Returns ("park", seconds),
    ("crash", seconds, piece) or ("miss", seconds). The game's own judge is
    `slotdrift --check-levels`; this lands within a few hundredths of it."""
    p = lv["p"]
    pts = [(0.0, 0.0)] + trajectory(fx, p)
    curve = catmull_rom(pts, 10)
    lengths = [0.0]
    for a, b in zip(curve, curve[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    solids = [(pc["name"], f) for pc in lv["pieces"] if pc.get("template", "").split("/")[-1] not in LIGHT_PROPS
              for f in pc.get("_layout", {}).get("solid", [])]
    slots = [pc["_layout"]["slot"][:2] + (TRIGGER, TRIGGER, pc["_layout"]["slot"][4])
             for pc in lv["pieces"] if "slot" in pc.get("_layout", {})]
    x0, x1, z0, z1 = lv["area"]
    turn = -90 if fx > 0 else 90
    heading, t, j = math.degrees(math.atan2(pts[1][0], pts[1][1])), 0.0, 1
    while t < total / 20 + 0.3:
        t += 1 / 60
        s = total * (1 - (1 - min(t * 20 / total, 1.0)) ** 3)
        while j < len(lengths) - 1 and lengths[j] < s:
            j += 1
        a, b = curve[j - 1], curve[j]
        f = 0.0 if lengths[j] == lengths[j - 1] else min(1.0, (s - lengths[j - 1]) / (lengths[j] - lengths[j - 1]))
        pos = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        if math.hypot(b[0] - a[0], b[1] - a[1]) > 1e-6:
            heading = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        car = pos + PLAYER + (heading + turn * min(max((t - 0.1) / 0.4, 0.0), 1.0),)
        for name, fp in solids:
            if overlap(car, fp) > 0:
                return ("crash", t, name)
        for fp in slots:
            if overlap(car, fp) > 0 and math.hypot(pos[0] - fp[0], pos[1] - fp[1]) < 3.0:
                return ("park", t)
        if any(px < x0 or px > x1 or pz < z0 or pz > z1 for px, pz in corners(car)):
            return ("crash", t, "a wall")
    return ("miss", t)


# [SECTION] the levels
#
# A designed sequence: each piece kind is taught alone, used, then combined
# with the others, then twisted. Lots are large (the camera sees about 15 by
# 28 units) so that a winning drive lasts a second or so and the drift turn
# is seen to complete.

AREA = (-7.2, 7.2, -2, 32)


def level(p, pieces, note, kind, area=AREA):
    return {"p": p, "pieces": pieces, "area": area, "note": note, "kind": kind}

def blocker_on(p, fx, z, name="Blocker", rot=0.0):
    """A parked car where the straight line (the aim of a finger left in the
    middle) meets depth z: releasing without aiming crashes into it."""
    return parked(name, at_depth(0 if fx is None else fx, p, z), z, rot)


def crossing(p, fx, z):
    """Where aim `fx` reaches depth z: (x, z)."""
    return (at_depth(fx, p, z), z)


FOCAL = params(drag=0.7, steps=50)
LONG = params(drag=0.22, steps=40)
MID = params(drag=0.3, steps=44)
WIDE_R = params(drag=0.3, steps=40, v=(2.5, 0, 0))
WIDE_L = params(drag=0.3, steps=40, v=(-2.5, 0, 0))


def levels():
    L = []
    add = L.append
    # -- Teach aiming: the car straight ahead is in the way; curve round it.
    add(level(FOCAL, [slot(*end_of(100, FOCAL)), cone("Cone1", 0, 17.0), parked("Row1", -5.6, 21.4),
                      parked("Row2", 5.6, 21.4)], "round the cone from either side", "aim"))
    add(level(MID, [slot(*end_of(-100, MID)), blocker_on(MID, None, 15), parked("Row1", 3.8, 20)],
              "aim left", "aim"))
    add(level(MID, [slot(*end_of(100, MID)), blocker_on(MID, None, 15), parked("Row1", -3.8, 20)],
              "aim right", "aim"))
    add(level(LONG, [slot(*end_of(-100, LONG)), blocker_on(LONG, None, 18), parked("Row1", 3.6, 24)] +
              [cone("Cone%d" % i, 3.5, 6 + 4 * i) for i in range(3)], "a long left curve", "aim"))
    add(level(LONG, [slot(*end_of(150, LONG)), blocker_on(LONG, None, 16), parked("Row1", -3.2, 22),
                     cone("Cone1", at_depth(75, LONG, 16), 16)], "a hard right", "aim"))
    # -- Gates and pockets: the curve must be exact.
    p = MID
    add(level(p, pocket(p, 100, ("PocketL", "PocketR"), 3.6) + gate(p, 100, 10, 3.8, ("GateL", "GateR")),
              "through the gate into the pocket", "aim"))
    p = LONG
    add(level(p, pocket(p, -100, ("PocketL", "PocketR"), 3.3) + [blocker_on(p, None, 14)],
              "a pocket far left", "aim"))
    p = WIDE_R
    add(level(p, pocket(p, 50, ("PocketL", "PocketR"), 3.3)[:1] + gate(p, 50, 12, 4.2, ("GateL", "GateR")),
              "the side wind of v", "aim"))
    # -- Drifting: the car arrives sideways; bays beside the lane.
    p = MID
    e = end_of(-125, p)
    add(level(p, [slot(*e)] + [parked("Bay%d" % i, x, e[1]) for i, x in
                               enumerate((e[0] - 2.8, e[0] + 2.8, e[0] + 5.6)) if abs(x) < 6.2] + [cone("Cone1", 0, 11)],
              "drift into the row of bays", "drift"))
    p = MID
    e = end_of(125, p)
    add(level(p, [slot(*e), parked("BayL", e[0] - 2.8, e[1]), parked("BayR", e[0] + 2.8, e[1]),
                  parked("BayL2", e[0] - 5.6, e[1]), blocker_on(p, None, 12)],
              "the drift completes in the bay", "drift"))
    # -- Props: light things to bump (only a sound).
    p = MID
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 15), prop("Carton", "Carton1", -1.6, 6),
                  prop("Carton", "Carton2", -2.8, 9), prop("GarbageBag", "Bag1", 3, 8)],
              "boxes to bump", "props"))
    p = LONG
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 17), prop("MuTong", "Barrel1", 2.2, 10),
                  prop("MuTou", "Wood1", 1.0, 5), spinning_prop("Barrel2", -4.5, 20, "MuTong")],
              "barrels and wood", "props"))
    # -- Lane cars: alone first, then with the rest.
    p = MID
    c = crossing(p, -100, 12)
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 16), lane_car("Lane1", (-5.4, 12), (5.4, 12), 7)],
              "first traffic: wait for the lane car", "lane"))
    p = LONG
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 18), lane_car("Lane1", (5.4, 14), (-5.4, 14), 8, 0.3)],
              "traffic the other way", "lane"))
    p = LONG
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 20)] + gate(p, -100, 12, 3.4, ("GateL", "GateR")) +
              [lane_car("Lane1", (5.4, 17), (-5.4, 17), 10, 0.5)], "lane behind a gate", "lane"))
    p = MID
    add(level(p, pocket(p, 100, ("PocketL", "PocketR"), 3.6) + [blocker_on(p, None, 12.5),
              lane_car("Lane1", (-5.4, 7), (5.4, 7), 9), lane_car("Lane2", (5.4, 18.3), (-5.4, 18.3), 7, 0.8)],
              "two lanes", "lane"))
    # -- Circling cars.
    p = MID
    c = crossing(p, 100, 13)
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 19.5), drift_car("Circle1", c[0] - 1.2, 13, 2.6, 3, True)],
              "first circling car", "circle"))
    p = LONG
    c = crossing(p, -100, 15)
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 21.5), drift_car("Circle1", c[0] + 1.0, 14.5, 2.4, 2.5, False, 90)],
              "a faster circle", "circle"))
    p = MID
    add(level(p, [slot(*end_of(-100, p)), cone("Cone1", 0, 14.5), drift_car("Circle1", -3.6, 9, 2.2, 3, True),
                  drift_car("Circle2", 3.6, 9, 2.2, 3, False)] + gate(p, -100, 24, 3.2, ("GateL", "GateR"))[1:],
              "two circles, two ways round", "circle"))
    # -- Looped courses.
    p = MID
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 17),
                  course_car("Course1", [(-5, 9), (-1, 7), (3, 9), (-1, 12)], 7)] +
              gate(p, -100, 24, 3.2, ("GateL", "GateR"))[1:], "first looped course", "course"))
    p = LONG
    add(level(p, pocket(p, 100, ("PocketL", "PocketR"), 3.0) + [blocker_on(p, None, 21.5),
              course_car("Course1", [(-4.5, 14), (0, 12), (4.5, 14), (0, 17)], 8)], "a course before the pocket", "course"))
    # -- Barrier arms: shut when the level starts, open after a moment.
    p = MID
    c = crossing(p, 100, 11)
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 16), swing_bar("Bar1", 6.4, 11, 8.5, -90)] +
              gate(p, 100, 24, 3.2, ("GateL", "GateR")),
              "first barrier arm: wait for it to open", "arm"))
    p = LONG
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 19), swing_bar("Bar1", -6.4, 13, 8.5, 90)] +
              gate(p, -100, 24.5, 3.2, ("GateL", "GateR"))[1:],
              "an arm from the left", "arm"))
    p = MID
    add(level(p, pocket(p, -125, ("PocketL", "PocketR")) + [blocker_on(p, None, 14),
              swing_bar("Bar1", -6.4, 10, 8.0, 90)], "an arm before the pocket", "arm"))
    # -- Posts: sinking ones stand up at first.
    p = MID
    c = crossing(p, 100, 12)
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 16), lift_pile("Pile1", c[0], 12, 1.6)],
              "first post: wait for it to sink", "post"))
    p = LONG
    c = crossing(p, -100, 14)
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 19), lift_pile("Pile1", c[0], 14, 1.6),
                  lift_pile("Pile2", c[0] + 2.4, 14, 1.6)], "two posts side by side", "post"))
    p = MID
    c = crossing(p, -100, 10)
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 16), lift_pile("Pile1", c[0], 10, 1.6),
                  cone("Cone1", c[0] - 2.2, 10)], "a post beside a cone", "post"))
    # -- Sliding crates.
    p = MID
    add(level(p, [slot(*end_of(100, p)), blocker_on(p, None, 16), sliding_prop("Crate1", (-5.8, 10), (5.8, 10), 5)] +
              gate(p, 100, 24, 3.2, ("GateL", "GateR")),
              "first sliding crate", "crate"))
    p = LONG
    add(level(p, [slot(*end_of(-100, p)), blocker_on(p, None, 19), sliding_prop("Crate1", (5.8, 14), (-5.8, 14), 6),
                  sliding_prop("Crate2", (-5.8, 8), (5.8, 8), 4)] + gate(p, -100, 24.5, 3.2, ("GateL", "GateR"))[1:],
              "two crates", "crate"))
    # -- Combined: two kinds at once, then more.
    combos = [
        ("lane", "arm"), ("circle", "post"), ("course", "crate"), ("lane", "circle"), ("arm", "post"),
        ("lane", "crate"), ("circle", "arm"), ("course", "post"), ("lane", "post"), ("circle", "crate"),
        ("course", "arm"), ("arm", "crate"), ("lane", "course"), ("post", "crate"), ("circle", "course"),
        ("lane", "arm", "post"), ("circle", "arm", "lane"), ("course", "lane", "post"), ("lane", "circle", "arm"),
        ("post", "crate", "course"), ("arm", "lane", "crate"), ("circle", "post", "lane"), ("course", "post", "lane"),
        ("lane", "circle", "post"), ("lane", "crate", "post"), ("circle", "arm", "crate"),
        ("lane", "course", "post"), ("circle", "lane", "post"), ("arm", "course", "circle"),
        ("lane", "circle", "course"), ("crate", "lane", "arm"),
    ]
    presets = [MID, LONG, WIDE_R, MID, LONG, LONG]
    mixed = []
    for k, kinds in enumerate(combos):
        p = presets[k % len(presets)]
        fx = -100 if p is WIDE_R else (100 + 25 * (k % 3)) * (1 if k % 2 == 0 else -1)
        tweak = TWEAKS.get(k, {})
        mixed.append(combined(p, tweak.get("fx", fx), kinds, k, tweak, FRAMES[k]))
    # Two kinds first, then three, each run from the gentler to the harder
    # (the order the level check's figures gave).
    L += [mixed[k] for k in MIXED_ORDER]
    return L


MIXED_ORDER = [2, 11, 4, 0, 13, 8, 10, 9, 12, 3, 5, 14, 6, 1, 7,
               16, 19, 15, 30, 23, 22, 24, 27, 17, 20, 29, 26, 25, 28, 21, 18]


# What stands round each mixed level's slot and curve, so that no two of them
# look or play alike: a parked car in the straight line only ("open"), side
# cars round the slot ("pocket"), a row of parked bays ("bays"), two parked
# cars the curve must thread near its end ("gate"), or cones along the outside
# of the curve that punish a wide aim ("cones").
FRAMES = ["open", "pocket", "cones", "bays", "pocket", "gate", "cones", "pocket", "bays", "gate",
          "pocket", "cones", "gate", "pocket", "bays",
          "open", "cones", "gate", "bays", "cones", "pocket", "gate", "bays", "cones", "open",
          "gate", "pocket", "bays", "cones", "pocket", "open"]
FRAME_NOTES = {"open": "behind a parked car", "pocket": "into a pocket", "bays": "into a row of bays",
               "gate": "through a gate", "cones": "along a line of cones"}


TWEAKS = {5: {"fx": -125}, 9: {"clockwise": True}, 11: {"fx": -125}, 26: {"lane_speed": 11}, 27: {"clockwise": True}}


def inside_walls(pieces):
    return [c for c in pieces if abs(c["transform"]["position"][0]) + PARKED[0] / 2 < AREA[1]]


def combined(p, fx, kinds, k, tweak=None, frame="open"):
    """The slot at the end of aim `fx` behind a blocker, the frame's standing
    pieces, and one moving piece of each kind across the way, at depths spread
    along the curve. `tweak` retimes a piece where the plain recipe gives no
    chance soon enough."""
    tweak = tweak or {}
    e = end_of(fx, p)
    # Through a gate, its inner car stands in the straight line instead.
    pieces = [slot(*e)] + ([] if frame == "gate" else [blocker_on(p, None, round(e[1] - 6.5, 1))])
    if frame == "pocket":
        pieces += inside_walls(pocket(p, fx, ("PocketL", "PocketR"), 3.4 - 0.02 * k)[1:])
    elif frame == "bays":
        pieces += inside_walls([parked("Bay%d" % i, round(e[0] + dx, 2), e[1])
                                for i, dx in enumerate((-2.8, 2.8, -5.6 if fx > 0 else 5.6))])
    elif frame == "gate":
        pieces += inside_walls(gate(p, fx, round(e[1] - 3.8, 1), 3.6, ("GateL", "GateR")))
    top = e[1] - 12.5
    depths = [6 + (top - 6) * i / max(1, len(kinds) - 1) for i in range(len(kinds))] if len(kinds) > 1 else [9]
    side = 1 if fx > 0 else -1
    for i, (kind, z) in enumerate(zip(kinds, depths)):
        z = round(z, 1)
        cx = at_depth(fx, p, z)
        name = kind.capitalize() + str(i + 1)
        if kind == "lane":
            a, b = (-5.4, z), (5.4, z)
            pieces.append(lane_car(name, a if i % 2 == 0 else b, b if i % 2 == 0 else a,
                                   tweak.get("lane_speed", 7 + k % 4), 0.2 * (k % 3)))
        elif kind == "circle":
            pieces.append(drift_car(name, cx - side * 1.3, z, 2.2, 3 + (k % 3) * 0.5, tweak.get("clockwise", k % 2 == 0),
                                    45 * (k % 4)))
        elif kind == "course":
            pieces.append(course_car(name, [(-4.5, z), (0, z - 1.8), (4.5, z), (0, z + 1.8)], 7 + k % 3))
        elif kind == "arm":
            # An arm swings back towards the start: keep it clear of the car.
            z = max(z, 9.5)
            cx = at_depth(fx, p, z)
            hx = 6.4 if fx > 0 else -6.4
            pieces.append(swing_bar(name, hx, z, abs(hx - cx) + 2.2, -90 if hx > 0 else 90))
        elif kind == "post":
            pieces.append(lift_pile(name, cx, z, 1.6))
        elif kind == "crate":
            a, b = (-5.8, z), (5.8, z)
            pieces.append(sliding_prop(name, a if i % 2 else b, b if i % 2 else a, 4 + k % 3))
    if frame == "cones":
        # Cones just outside the curve; any that a moving piece would cross stay out.
        side = 1 if fx > 0 else -1
        for i, z in enumerate((8, 12, 16, 20)):
            c = cone("Edge%d" % (i + 1), round(at_depth(fx, p, z) + side * 2.0, 2), z)
            wide = laid(dict(c), solid=[(c["_layout"]["solid"][0][:2]) + (1.6, 1.6, 0)])  # with a margin
            trial = level(p, pieces + [wide], "", "mix")
            if not any(("Edge%d" % (i + 1)) in problem for problem in layout_problems(trial)):
                pieces.append(c)
    note = " + ".join(kinds) + ", " + FRAME_NOTES[frame]
    return level(p, pieces, note, "mix")


# [SECTION] output

def strip_layout(n):
    if isinstance(n, dict):
        return {k: strip_layout(v) for k, v in n.items() if k != "_layout"}
    if isinstance(n, list):
        return [strip_layout(v) for v in n]
    return n


def build(i, lv):
    p = lv["p"]
    x0, x1, z0, z1 = lv["area"]
    kids = [
        node("PlayController", components=[{
            "type": "PlayController", "lrObj": PIECES + "Arrow", "carObj": "@Car",
            "v": p["v"], "stepCount": p["steps"], "timeBeteenStep": p["tbs"], "mass": p["mass"],
            "drag": p["drag"]}]),
        {"name": "Car", "template": PIECES + "PlayerCar"},
        box("Ground", (x0 + x1) / 2, (z0 + z1) / 2, 60, 60, 1, "Untagged", y=-1, color="#5C636E"),
    ] + walls(x0, x1, z0, z1) + lv["pieces"]
    doc = {"name": "Level%d" % i, "_note": lv["note"], "_kind": lv["kind"], "children": strip_layout(kids)}
    return doc


def preview(i, lv):
    """The aims' end points and the layout verdict of one level."""
    p = lv["p"]
    print("Level%d %s (%s) drag=%s steps=%s tbs=%s v=%s" % (i, lv["note"], lv["kind"], p["drag"], p["steps"],
                                                           p["tbs"], p["v"]))
    for fx in range(-250, 251, 25):
        e = trajectory(fx, p)[-1]
        r = drive(fx, lv)
        verdict = {"park": "parks after %.2f s", "crash": "crashes into %s after %.2f s",
                   "miss": "stops short after %.2f s"}[r[0]] % ((r[2], r[1]) if r[0] == "crash" else (r[1],))
        print("  aim %4d ends at (%5.2f, %5.2f), %.1f units: %s" % (fx, e[0], e[1], path_length(fx, p), verdict))
    for problem in layout_problems(lv):
        print("  layout: " + problem)


def compact(doc):
    """Indented JSON with short lists of numbers kept on one line."""
    text = json.dumps(doc, indent=1, ensure_ascii=False)
    return re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)(?:,\s*(-?[\d.]+))?\s*\]",
                  lambda m: "[" + ", ".join(g for g in m.groups() if g is not None) + "]", text)


def main():
    all_levels = levels()
    if len(sys.argv) > 2 and sys.argv[1] == "--preview":
        n = int(sys.argv[2])
        preview(n, all_levels[n - 1])
        return
    bad = []
    for i, lv in enumerate(all_levels, 1):
        bad += ["Level%d (%s): %s" % (i, lv["note"], problem) for problem in layout_problems(lv)]
    if bad:
        print("make_levels: nothing written; the layout check refuses:", file=sys.stderr)
        for line in bad:
            print("  " + line, file=sys.stderr)
        sys.exit(1)
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if re.fullmatch(r"Level\d+\.json", old) and int(old[5:-5]) > len(all_levels):
            os.remove(os.path.join(OUT, old))
    for i, lv in enumerate(all_levels, 1):
        with open(os.path.join(OUT, "Level%d.json" % i), "w") as f:
            f.write(compact(build(i, lv)) + "\n")
    print("wrote %d levels to %s" % (len(all_levels), OUT))


if __name__ == "__main__":
    main()
