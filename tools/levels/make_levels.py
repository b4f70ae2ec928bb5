#!/usr/bin/env python3
"""Writes the level templates content/Bundles/level/Level1.json ... LevelN.json.

Levels are hand-placed here rather than in 40 JSON files so that the shared
pieces (walls, parked cars, the slot, the moving pieces) stay consistent. Each
level is a list of placements; `gate` helpers put a pair of parked cars around
the curve of one chosen aim, so the layout follows the car's real trajectory
maths instead of guesswork. `slotdrift --check-levels` is the judge of whether
a level can be won; `--preview N` here prints a rough top view while designing.

Run:  python3 tools/levels/make_levels.py            (writes the templates)
      python3 tools/levels/make_levels.py --preview 7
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

def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, **extra):
    n = {"name": name, "transform": {"position": list(pos), "rotation": list(rot)}}
    if scale is not None:
        n["transform"]["scale"] = list(scale)
    n.update(extra)
    return n


def mesh(size, center, color):
    if not VISUALS:
        return []
    return [{"type": "MeshRenderer", "mesh": "cube", "size": size, "offset": center, "color": color}]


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


def parked(name, x, z, rot=0.0):
    n = {"name": name, "template": PIECES + "ParkedCar",
         "transform": {"position": [x, 0, z], "rotation": [0, rot, 0]}}
    return n


def cone(name, x, z):
    return {"name": name, "template": PIECES + "Cone", "transform": {"position": [x, 0, z]}}


PROP_TEMPLATES = {"Carton": "Carton", "GarbageBag": "GarbageBag", "MuTou": "WoodPile", "MuTong": "Barrel"}


def prop(tag, name, x, z):
    return {"name": name, "template": PIECES + PROP_TEMPLATES[tag], "transform": {"position": [x, 0, z]}}


def slot(x, z, rot=0.0):
    return {"name": "ParkingSlot", "template": PIECES + "ParkingSlot",
            "transform": {"position": [x, 0, z], "rotation": [0, rot, 0]}}


def lane_car(name, start, end, speed, start_time=0.0):
    """A traffic car driving from `start` to `end` (x, z) again and again."""
    yaw = math.degrees(math.atan2(end[0] - start[0], end[1] - start[1]))
    return node(name, children=[
        {"name": "Car", "template": PIECES + "TrafficCar",
         "transform": {"position": [start[0], 0, start[1]], "rotation": [0, yaw, 0]},
         "components": [{"type": "InteractMoveCar", "startPos": "@" + name + "/Start",
                         "endPos": "@" + name + "/End", "startTime": start_time, "speed": speed}]},
        node("Start", (start[0], 0, start[1])),
        node("End", (end[0], 0, end[1])),
        node("Marks", children=dashes("Dash", [start, end]))])


def drift_car(name, cx, cz, radius, duration, clockwise):
    """A traffic car circling the pivot at (cx, cz)."""
    return node(name, (cx, 0, cz), children=[
        node("Pivot", children=[
            {"name": "Car", "template": PIECES + "TrafficCar",
             "transform": {"position": [radius, 0, 0], "rotation": [0, 0 if clockwise else 180, 0]},
             "components": [{"type": "InteractDriftCar", "driftPoint": "@" + name + "/Pivot",
                             "duration": duration, "isClockwise": clockwise}]}]),
        node("Marks", (-cx, 0, -cz), children=dashes("Dash", circle_points(cx, cz, radius), True, dash=0.5, gap=0.5))])


def course_car(name, points, speed):
    """A traffic car looping a Catmull-Rom course through the (x, z) points."""
    refs = ["@" + name + "/P" + str(i) for i in range(len(points))]
    kids = [{"name": "Car", "template": PIECES + "TrafficCar",
             "transform": {"position": [points[0][0], 0, points[0][1]]},
             "components": [{"type": "InteractDoubleDriftCar", "pathTra": refs, "speed": speed}]}]
    kids += [node("P" + str(i), (p[0], 0, p[1])) for i, p in enumerate(points)]
    kids.append(node("Marks", children=dashes("Dash", points, True, dash=0.6, gap=0.6)))
    return node(name, children=kids)


def lift_bar(name, x, z, length, to_right=True):
    """A barrier arm hinged at (x, z) lying across the course, raised every 12 s."""
    # The holder turns the arm's own z axis onto the world x axis; the arm
    # lifts by turning about its own x axis (-90 lifts an arm along +z).
    holder_yaw = 90 if to_right else -90
    return node(name, (x, 0, z), (0, holder_yaw, 0), children=[
        {"name": "Post", "template": PIECES + "BarPost"},
        node("Arm", (0, 0.9, 0), components=[{"type": "InteractLiftBar", "isLeft": False}], children=[
            node("Beam", (0, 0, length / 2), tag="Barrier", components=[
                {"type": "BoxCollider", "size": [0.3, 0.3, length]},
                *mesh([0.3, 0.3, length], [0, 0, 0], "#E04030")],
                children=[node("Stripe%d" % k, (0, 0, round(-length / 2 + 0.9 + 1.6 * k, 2)),
                               components=mesh([0.32, 0.32, 0.7], [0, 0, 0], "#FFFFFF"))
                          for k in range(int((length - 0.9) // 1.6)) if VISUALS])])])


def lift_pile(name, x, z, lift=2.0, width=1.0):
    """A post that rises out of the ground at (x, z) every 12 s."""
    return node(name, (x, 0, z), components=[
        {"type": "InteractLiftPile", "pileTra": "@" + name + "/Pile", "liftValue": lift}], children=[
        node("Pile", tag="Barrier", components=[
            {"type": "BoxCollider", "size": [width, 2, width], "center": [0, -1.2, 0]},
            *mesh([width, 2, width], [0, -1.2, 0], "#F0C020")],
            children=[node("Band%d" % k, (0, y, 0), components=mesh([width + 0.03, 0.25, width + 0.03], [0, 0, 0], "#26262B"))
                      for k, y in enumerate((-0.55, -1.15)) if VISUALS])])


def sliding_prop(name, start, target, speed, tag="Barrier", size=(1.2, 1.0, 1.2)):
    """A crate sliding from `start` towards `target` (x, z) and snapping back."""
    return node(name, (start[0], 0, start[1]), tag=tag, components=[
        {"type": "BoxCollider", "size": list(size), "center": [0, size[1] / 2, 0]},
        *mesh(list(size), [0, size[1] / 2, 0], "#B07030"),
        {"type": "PropMovementScript", "TrahsHold": 0.2, "isMoving": True,
         "targetPosition": [target[0], 0, target[1]], "speed": speed, "isRotating": False,
         "targetRotation": [0, 0, 0], "speedRotation": 0}])


def spinning_prop(name, x, z, tag="MuTong"):
    """A decorative prop that turns on the spot and starts again."""
    return {"name": name, "template": PIECES + PROP_TEMPLATES[tag], "transform": {"position": [x, 0, z]},
            "components": [{"type": "PropMovementScript", "TrahsHold": 0.15, "isMoving": False,
                            "targetPosition": [x, 0, z], "speed": 0, "isRotating": True,
                            "targetRotation": [0, 350, 0], "speedRotation": 1.5}]}


# [SECTION] layout helpers

def gate(p, fx, z, gap, names, rot=0.0):
    """Two parked cars left and right of the curve of aim `fx` where it reaches depth z."""
    c = point_at_z(trajectory(fx, p), z)
    if c is None:
        raise SystemExit("gate: aim %s never reaches z=%s" % (fx, z))
    # Parked cars are 1.8 wide; the drifting car sweeps about 2.2, so the
    # opening given is the room left beside it plus that sweep.
    half = (gap + 1.4) / 2 + 0.9
    return [parked(names[0], round(c[0] - half, 2), z, rot), parked(names[1], round(c[0] + half, 2), z, rot)]


def pocket(p, fx, names, width=3.2):
    """The slot at the end of aim `fx`, walled left and right by parked cars
    so that only curves arriving from behind it get in."""
    x, z = end_of(fx, p)
    half = width / 2 + 0.9
    return [slot(x, z), parked(names[0], round(x - half, 2), z + 0.4), parked(names[1], round(x + half, 2), z + 0.4)]


def end_of(fx, p, k=None):
    pts = trajectory(fx, p)
    q = pts[-1] if k is None else pts[k]
    return (round(q[0], 2), round(q[1], 2))


def params(drag=1.5, steps=30, tbs=2, v=(0, 0, 0), mass=1.0):
    return {"drag": drag, "steps": steps, "tbs": tbs, "v": list(v), "mass": mass}


# [SECTION] the levels

def level(p, pieces, area=(-6, 6, -3, 17), note=""):
    return {"p": p, "pieces": pieces, "area": area, "note": note}


def levels():
    L = []
    # 1-3: aim at a slot to one side; the car straight ahead is in the way.
    p = params()
    L.append(level(p, [slot(*end_of(140, p)), parked("Blocker", 0, 9.5), parked("Parked1", -3.5, 9)],
                   note="aim right"))
    p = params()
    L.append(level(p, [slot(*end_of(-150, p)), parked("Blocker", 0.2, 10), parked("Parked1", 3.2, 8.5),
                       cone("Cone1", -4.8, 12.5)], note="aim left"))
    p = params(drag=1.2)
    L.append(level(p, [slot(*end_of(110, p)), parked("Blocker", -0.9, 12), parked("Parked1", -4.0, 10),
                       parked("Parked2", 4.8, 9.5), cone("Cone1", 2.4, 15.5)], note="a small aim"))
    # 4-8: gates teach the hook of the drift.
    p = params()
    L.append(level(p, [slot(*end_of(220, p))] + gate(p, 220, 5.5, 3.4, ("GateL", "GateR")) +
                   [parked("Blocker", 0, 11)], note="through the gap"))
    p = params(drag=1.2)
    L.append(level(p, [slot(*end_of(-200, p))] + gate(p, -200, 4.5, 3.2, ("GateL", "GateR")) +
                   [parked("Blocker", 0.5, 13), cone("Cone1", 3, 8)]))
    p = params(drag=1.8, steps=34)
    L.append(level(p, [slot(*end_of(70, p)), parked("Blocker", -1.4, 9.6, 90), parked("Row1", 4.2, 7),
                       parked("Row2", -4.2, 7), cone("Cone1", 2.6, 12.5)], note="a short hook"))
    p = params(drag=1.0, steps=28)
    L.append(level(p, [slot(*end_of(170, p))] + gate(p, 170, 8, 3.0, ("GateL", "GateR")) +
                   [parked("Blocker", -0.5, 15.5, 90)]))
    p = params(drag=1.5, v=(-4, 0, 0))
    L.append(level(p, [slot(*end_of(150, p))] + gate(p, 150, 6, 3.0, ("GateL", "GateR")) +
                   [parked("Blocker", -2.8, 10)], note="the side wind of v"))
    # 9-14: props to bump (sounds) among the parked cars.
    p = params()
    L.append(level(p, pocket(p, -180, ("PocketL", "PocketR"), 2.6) + [parked("Blocker", 0, 10),
                   prop("Carton", "Carton1", -2.4, 5),
                       prop("Carton", "Carton2", -3.2, 5.6), parked("Parked1", 3.5, 6)]))
    p = params(drag=1.3)
    L.append(level(p, [slot(*end_of(120, p)), parked("Blocker", -0.8, 12)] +
                   gate(p, 120, 7, 3.0, ("GateL", "GateR")) +
                   [prop("GarbageBag", "Bag1", 1.6, 3.5), prop("GarbageBag", "Bag2", 2.3, 4)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, [slot(*end_of(-90, p)), parked("Blocker", 0.6, 11.5)] +
                   gate(p, -90, 6.5, 2.8, ("GateL", "GateR")) + [prop("MuTou", "Wood1", -0.8, 3.5)]))
    p = params(drag=1.4)
    L.append(level(p, [slot(*end_of(200, p)), parked("Blocker", 0, 11)] +
                   gate(p, 200, 4, 3.0, ("GateL", "GateR")) +
                   [prop("MuTong", "Barrel1", 3.6, 6.4), prop("MuTong", "Barrel2", 3.0, 7.2),
                    spinning_prop("Barrel3", -4.5, 14, "MuTong")]))
    p = params(drag=1.1, steps=28)
    L.append(level(p, [slot(*end_of(-130, p))] + gate(p, -130, 9, 2.8, ("GateL", "GateR")) +
                   [parked("Blocker", 1.0, 14.5, 90), prop("Carton", "Carton1", -1.0, 5),
                    prop("GarbageBag", "Bag1", 0.9, 5.5)]))
    p = params(drag=1.5, v=(3, 0, 0))
    L.append(level(p, [slot(*end_of(-160, p))] + gate(p, -160, 5, 2.8, ("GateL", "GateR")) +
                   [parked("Blocker", 2.4, 10.5), prop("MuTou", "Wood1", -0.5, 2.8),
                    prop("MuTong", "Barrel1", 4.5, 13)]))
    # 15-20: lane cars crossing the course; release when the lane is clear.
    p = params()
    L.append(level(p, [slot(*end_of(130, p)), parked("Blocker", -0.4, 10.5),
                       lane_car("Lane1", (-7, 5.5), (8, 5.5), 6)], note="first traffic"))
    p = params(drag=1.3)
    L.append(level(p, [slot(*end_of(-170, p)), parked("Blocker", 0.6, 12)] +
                   gate(p, -170, 5, 3.4, ("GateL", "GateR")) +
                   [lane_car("Lane1", (7, 8), (-8, 8), 7, 1.0)]))
    p = params(drag=1.5)
    L.append(level(p, [slot(*end_of(180, p)), parked("Blocker", 0, 11),
                       lane_car("Lane1", (-7, 4), (8, 4), 8), lane_car("Lane2", (8, 7.5), (-7, 7.5), 6, 0.8)]))
    p = params(drag=1.2, steps=28)
    L.append(level(p, [slot(*end_of(-110, p))] + gate(p, -110, 10, 3.0, ("GateL", "GateR")) +
                   [parked("Blocker", 1.4, 14.5, 90), lane_car("Lane1", (-7, 6), (8, 6), 9, 0.5),
                    prop("Carton", "Carton1", 3.5, 3)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, [slot(*end_of(150, p))] + gate(p, 150, 7.5, 3.2, ("GateL", "GateR")) +
                   [parked("Blocker", -0.6, 12), lane_car("Lane1", (0.5, -1.5), (0.5, 18), 5, 0),
                    lane_car("Lane2", (8, 4), (-7, 4), 7, 2.0)]))
    p = params(drag=1.4, v=(-2, 0, 0))
    L.append(level(p, [slot(*end_of(210, p))] + gate(p, 210, 5, 3.2, ("GateL", "GateR")) +
                   [parked("Blocker", -1.5, 11), lane_car("Lane1", (-7, 3), (8, 3), 10, 0.3),
                    lane_car("Lane2", (8, 9), (-7, 9), 8, 1.1), prop("GarbageBag", "Bag1", -4, 6)]))
    # 21-25: barrier arms.
    p = params()
    L.append(level(p, [slot(*end_of(120, p)), parked("Blocker", -0.6, 10.5), parked("Parked1", -4, 6),
                       lift_bar("Bar1", -6, 5.5, 12)], note="first barrier arm"))
    p = params(drag=1.3)
    L.append(level(p, [slot(*end_of(-190, p)), parked("Blocker", 0.5, 12)] +
                   gate(p, -190, 5.5, 3.4, ("GateL", "GateR")) + [lift_bar("Bar1", 6, 8, 12, False)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, [slot(*end_of(80, p)), parked("Blocker", -1.5, 11), lift_bar("Bar1", -6, 4, 12),
                       lift_bar("Bar2", 6, 8.5, 12, False), prop("Carton", "Carton1", -3, 10)]))
    p = params(drag=1.1, steps=28)
    L.append(level(p, [slot(*end_of(-140, p))] + gate(p, -140, 9, 3.0, ("GateL", "GateR")) +
                   [parked("Blocker", 1.2, 15, 90), lift_bar("Bar1", 6, 5, 12, False),
                    lane_car("Lane1", (-7, 12), (8, 12), 6, 1.5)]))
    p = params(drag=1.5, v=(2, 0, 0))
    L.append(level(p, [slot(*end_of(-90, p)), parked("Blocker", 2.5, 11), lift_bar("Bar1", -6, 3.5, 12),
                       lift_bar("Bar2", 6, 7, 12, False), prop("MuTou", "Wood1", 4, 4)]))
    # 26-30: rising posts.
    p = params()
    c = point_at_z(trajectory(160, p), 5)
    L.append(level(p, [slot(*end_of(160, p)), parked("Blocker", -0.5, 10.5), parked("Parked1", -3.8, 7),
                       lift_pile("Pile1", round(c[0], 2), 5, 2, 2.4)], note="first rising post"))
    p = params(drag=1.3)
    c = point_at_z(trajectory(-150, p), 7)
    L.append(level(p, [slot(*end_of(-150, p)), parked("Blocker", 0.6, 12)] +
                   gate(p, -150, 4, 3.4, ("GateL", "GateR")) +
                   [lift_pile("Pile1", round(c[0], 2), 7, 2, 2.6)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, [slot(*end_of(100, p)), parked("Blocker", -1.2, 11.5)] +
                   [lift_pile("Pile%d" % i, -3 + 2 * i, 6, 2, 1.6) for i in range(5)]))
    p = params(drag=1.2, steps=28)
    c = point_at_z(trajectory(-120, p), 10)
    L.append(level(p, [slot(*end_of(-120, p))] + gate(p, -120, 6, 3.2, ("GateL", "GateR")) +
                   [parked("Blocker", 1.5, 15, 90), lift_pile("Pile1", round(c[0], 2), 10, 2, 2.4),
                    lane_car("Lane1", (8, 3), (-7, 3), 9, 0.4)]))
    p = params(drag=1.5, v=(-3, 0, 0))
    c = point_at_z(trajectory(190, p), 6)
    L.append(level(p, [slot(*end_of(190, p)), parked("Blocker", -2.2, 10.5), parked("Blocker2", 0.6, 8.6),
                       lift_pile("Pile1", round(c[0], 2), 6, 2, 2.4),
                       lane_car("Lane1", (8, 9), (-7, 9), 7, 0.6), prop("GarbageBag", "Bag1", 4.5, 2)]))
    # 31-35: circling cars and looped courses.
    p = params()
    L.append(level(p, [slot(*end_of(-140, p)), parked("Blocker", 0.4, 10.5), parked("Parked1", 3.6, 7),
                       drift_car("Circle1", -2.0, 5.5, 2.5, 4, True)], note="first circling car"))
    p = params(drag=1.3)
    L.append(level(p, [slot(*end_of(170, p)), parked("Blocker", -0.6, 12),
                       drift_car("Circle1", 2.2, 6, 2.2, 3.5, False), cone("Cone1", -3, 5)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, pocket(p, -70, ("PocketL", "PocketR")) + [parked("Blocker", 1.4, 11),
                       course_car("Course1", [(-4, 3), (4, 3), (4, 8), (-4, 8)], 7)],
                   note="first looped course"))
    p = params(drag=1.2, steps=28)
    L.append(level(p, [slot(*end_of(130, p))] + gate(p, 130, 10, 3.0, ("GateL", "GateR")) +
                   [parked("Blocker", -1.3, 15, 90),
                    course_car("Course1", [(-5, 5), (0, 2.5), (5, 5), (0, 7.5)], 6),
                    drift_car("Circle1", -3.5, 12, 1.8, 3, True)]))
    p = params(drag=1.5, v=(2, 0, 0))
    L.append(level(p, pocket(p, -120, ("PocketL", "PocketR")) + [parked("Blocker", 2.4, 10.5),
                       drift_car("Circle1", 0.5, 4.5, 2.0, 3, False),
                       course_car("Course1", [(-5, 9), (-1, 7), (3, 9), (-1, 11)], 5)]))
    # 36-40: everything at once.
    p = params(drag=1.4)
    c = point_at_z(trajectory(160, p), 8)
    L.append(level(p, pocket(p, 160, ("PocketL", "PocketR")) + [parked("Blocker", -0.4, 11.5),
                       sliding_prop("Crate1", (-6, 4.5), (6, 4.5), 4),
                       lift_pile("Pile1", round(c[0], 2), 8, 2, 2.4), prop("Carton", "Carton1", -3.5, 9),
                       prop("MuTong", "Barrel1", 4.8, 14)], note="sliding crate"))
    p = params(drag=1.3)
    L.append(level(p, [slot(*end_of(-180, p)), parked("Blocker", 0.6, 12)] +
                   gate(p, -180, 4.5, 3.4, ("GateL", "GateR")) +
                   [sliding_prop("Crate1", (6, 8), (-6, 8), 5), lift_bar("Bar1", 6, 10.5, 12, False),
                    prop("GarbageBag", "Bag1", -4.6, 2), prop("MuTou", "Wood1", 2.5, 14)]))
    p = params(drag=1.6, steps=32)
    L.append(level(p, pocket(p, 90, ("PocketL", "PocketR")) + [parked("Blocker", -1.2, 11.5),
                       lane_car("Lane1", (-7, 3.5), (8, 3.5), 8, 0.4),
                       drift_car("Circle1", -3.5, 8, 1.8, 3, True),
                       sliding_prop("Crate1", (6, 6.5), (-6, 6.5), 3, "Carton", (1.0, 0.8, 1.0)),
                       prop("MuTong", "Barrel1", 3.5, 13)]))
    p = params(drag=1.2, steps=28)
    c = point_at_z(trajectory(-150, p), 7)
    L.append(level(p, [slot(*end_of(-150, p))] + gate(p, -150, 10, 3.2, ("GateL", "GateR")) +
                   [parked("Blocker", 1.5, 15, 90), lift_pile("Pile1", round(c[0], 2), 7, 2, 2.4),
                    lane_car("Lane1", (8, 4), (-7, 4), 9, 1.2),
                    course_car("Course1", [(2, 9), (5, 11), (2, 13), (-1, 11)], 4)]))
    p = params(drag=1.5, v=(-2, 0, 0))
    L.append(level(p, pocket(p, 200, ("PocketL", "PocketR")) + [parked("Blocker", -1.6, 10.5),
                       lift_bar("Bar1", -6, 3.5, 12), sliding_prop("Crate1", (6, 6.5), (-6, 6.5), 4),
                       drift_car("Circle1", -3.5, 12.5, 1.6, 3, False),
                       lane_car("Lane1", (8, 9), (-7, 9), 10, 0.7),
                       prop("Carton", "Carton1", 4.5, 2), prop("GarbageBag", "Bag1", -4.5, 6),
                       prop("MuTou", "Wood1", 4.6, 14.5), prop("MuTong", "Barrel1", -4.6, 15)],
                   note="the busiest level"))
    return L


# [SECTION] output

def build(i, lv):
    p = lv["p"]
    x0, x1, z0, z1 = lv["area"]
    kids = [
        node("PlayController", components=[{
            "type": "PlayController", "lrObj": PIECES + "Arrow", "carObj": "@Car",
            "v": p["v"], "stepCount": p["steps"], "timeBeteenStep": p["tbs"], "mass": p["mass"],
            "drag": p["drag"]}]),
        {"name": "Car", "template": PIECES + "PlayerCar"},
        box("Ground", (x0 + x1) / 2, (z0 + z1) / 2, 40, 40, 1, "Untagged", y=-1, color="#5C636E"),
    ] + walls(x0, x1, z0, z1) + lv["pieces"]
    doc = {"name": "Level%d" % i}
    if lv["note"]:
        doc["_note"] = lv["note"]
    doc["children"] = kids
    return doc


def preview(i, lv):
    """A rough top view: # walls and parked cars, S the slot, digits the end of aims."""
    p = lv["p"]
    print("Level%d %s drag=%s steps=%s tbs=%s v=%s" % (i, lv["note"], p["drag"], p["steps"], p["tbs"], p["v"]))
    for fx in range(-250, 251, 50):
        e = trajectory(fx, p)[-1]
        print("  aim %4d ends at (%5.2f, %5.2f)" % (fx, e[0], e[1]))


def compact(doc):
    """Indented JSON with short lists of numbers kept on one line."""
    text = json.dumps(doc, indent=1, ensure_ascii=False)
    return re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)(?:,\s*(-?[\d.]+))?\s*\]",
                  lambda m: "[" + ", ".join(g for g in m.groups() if g is not None) + "]", text)


# Where each level of levels() is shipped: Level1 is ORDER[0] and so on. The
# aiming levels come first, then the timing levels, each block from the
# largest to the smallest share of winning aims that --check-levels reports.
ORDER = [1, 2, 9, 8, 14, 4, 10, 3, 5, 7, 11, 13, 6, 25, 17, 23, 15, 21, 38, 40, 16, 19, 37, 33, 12, 22, 32, 34,
         24, 18, 26, 28, 31, 35, 20, 27, 29, 36, 39, 30]


def main():
    designed = levels()
    assert sorted(ORDER) == list(range(1, len(designed) + 1)), "ORDER must name every level once"
    all_levels = [designed[i - 1] for i in ORDER]
    if len(sys.argv) > 2 and sys.argv[1] == "--preview":
        n = int(sys.argv[2])
        preview(n, all_levels[n - 1])
        return
    os.makedirs(OUT, exist_ok=True)
    for i, lv in enumerate(all_levels, 1):
        with open(os.path.join(OUT, "Level%d.json" % i), "w") as f:
            f.write(compact(build(i, lv)) + "\n")
    print("wrote %d levels to %s" % (len(all_levels), OUT))


if __name__ == "__main__":
    main()
