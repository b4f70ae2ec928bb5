/*
 * Turns a built level's colliders into footprints seen from above and looks for pairs that overlap
 * deeper than a tolerance. Check sorts the colliders into kinds, judges the still pieces once as
 * built, then ticks the engine and judges the moving ones again and again. Beside the footprints
 * it keeps Mover records of the designed paths, taken before the first tick, and measures how far
 * the moving pieces stray from them. Findings go through one report step that keeps the first line
 * for a given key.
 */
#include "gameplay/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenPath.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractLiftBar.h"
#include "gameplay/InteractLiftPile.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/ParkingScript.h"
#include "gameplay/PlayController.h"
#include "gameplay/PropMovementScript.h"

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// [SECTION] footprints: a collider seen from above, with its height range

struct Footprint {
    std::vector<Vector2> hull;  // convex, counter-clockwise, in (x, z)
    float yMin = 0, yMax = 0;
};

// Monotone chain: with the points sorted by x and then z, the first pass builds the lower chain
// and the second comes back along the upper one. A point that makes no left turn is popped, so
// duplicates and points in the middle of a straight edge drop out.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Setting t to k + 1 keeps this pass from popping points of the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The way back ends on the starting point, which is then stored twice; the last copy is cut
    // off.
    h.resize(k - 1);
    return h;
}

// A box is projected from its eight transformed corners, so a turned car keeps its slanted
// outline. Other colliders use the corners of their axis-aligned bounds, which can be larger than
// the shape itself.
Footprint FootprintOf(const Collider* c) {
    Footprint f;
    std::vector<Vector2> pts;
    // The range starts inside out, so the first corner added sets both ends.
    f.yMin = 1e9f;
    f.yMax = -1e9f;
    auto add = [&](Vector3 w) {
        pts.push_back({w.x, w.z});
        f.yMin = std::min(f.yMin, w.y);
        f.yMax = std::max(f.yMax, w.y);
    };
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
        const Transform* t = c->transform();
        // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives the corner
        // at +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{(i & 1 ? 0.5f : -0.5f) * box->size.x, (i & 2 ? 0.5f : -0.5f) * box->size.y,
                                 (i & 4 ? 0.5f : -0.5f) * box->size.z};
            add(t->TransformPoint(c->center + corner));
        }
    } else {
        const engine::Bounds b = c->bounds();
        for (int i = 0; i < 8; ++i)
            add({i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                 i & 4 ? b.max().z : b.min().z});
    }
    f.hull = ConvexHull(std::move(pts));
    return f;
}

// How deep the two footprints overlap (separating axes), 0 when apart.
float OverlapDepth(const Footprint& a, const Footprint& b) {
    // The depth starts as the shared height and can only shrink from there. Heights 0 to 1 and
    // 0.98 to 2 share 0.02, so such a pair stays below a tolerance of 0.05 however much the
    // outlines cover each other.
    float depth = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    if (depth <= 0 || a.hull.size() < 3 || b.hull.size() < 3) return 0;
    for (const Footprint* f : {&a, &b}) {
        const auto& h = f->hull;
        for (size_t i = 0; i < h.size(); ++i) {
            const Vector2 e{h[(i + 1) % h.size()].x - h[i].x, h[(i + 1) % h.size()].y - h[i].y};
            const float len = std::hypot(e.x, e.y);
            if (len < 1e-6f) continue;
            // The normal has length 1, so projected overlaps are in world units and can be
            // compared with the height overlap. For convex outlines, a gap along one edge normal
            // proves that they are apart, and the search can stop there.
            const Vector2 n{-e.y / len, e.x / len};
            auto range = [&n](const Footprint& g) {
                float lo = 1e9f, hi = -1e9f;
                for (Vector2 p : g.hull) {
                    const float d = p.x * n.x + p.y * n.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            auto [a0, a1] = range(a);
            auto [b0, b1] = range(b);
            depth = std::min(depth, std::min(a1, b1) - std::max(a0, b0));
            if (depth <= 0) return 0;
        }
    }
    return depth;
}

// [SECTION] the level's pieces

enum class Kind { Solid, Moving, Slot, Start, Wall };

struct Part {
    const Collider* collider = nullptr;
    std::string piece;  // the level's direct child that holds it
    Kind kind = Kind::Solid;
};

// Climbs until the parent is the level, so a collider deep inside a car is reported under the
// car's name.
std::string PieceName(const GameObject* go, const GameObject* level) {
    while (go && go->transform()->parent() && go->transform()->parent()->gameObject != level)
        go = go->transform()->parent()->gameObject;
    return go ? go->name : std::string("?");
}

// Climbs from the collider because the moving script may sit on a parent. The level object itself
// is not asked. A prop counts when one of its two motion flags is set.
bool IsMoving(const GameObject* go, const GameObject* level) {
    for (; go && go != level;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject : nullptr) {
        if (go->GetComponent<InteractMoveCar>() || go->GetComponent<InteractDriftCar>() ||
            go->GetComponent<InteractDoubleDriftCar>() || go->GetComponent<InteractLiftBar>() ||
            go->GetComponent<InteractLiftPile>())
            return true;
        if (auto* prop = go->GetComponent<PropMovementScript>(); prop && (prop->isMoving || prop->isRotating))
            return true;
    }
    return false;
}

// An object counts as being under itself, so a collider on the car's own object matches too.
bool Under(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject : nullptr)
        if (go == ancestor) return true;
    return false;
}

// [SECTION] designed paths

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // The clamp keeps the nearest point on the segment: for a = (0,0,0), b = (4,0,0), p = (6,0,0),
    // t is 24 / 16 = 1.5, cut to 1, and the distance is 2. A segment of no length uses its start
    // point and avoids a division by zero.
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector3::Distance(p, a + ab * t);
}

float DistanceToPolyline(Vector3 p, const std::vector<Vector3>& line) {
    // A single point has no segments, so the loop below would leave the huge starting value.
    if (line.size() == 1) return Vector3::Distance(p, line[0]);
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// One moving piece, with what it is measured against.
struct Mover {
    std::string piece;
    const Transform* moved = nullptr;
    bool onFloor = false;       // a car: must stay above the floor
    std::vector<Vector3> line;  // designed positions as a polyline (lanes, courses, props)
    Vector3 pivot;              // circling cars: the pivot, and the radius and height kept
    float radius = -1, height = 0;
    Vector3 hinge, axis;  // barrier arms: the hinge point and the axis they turn about
    bool arm = false;
    float yLo = 0, yHi = 0;  // posts: local height range
    Vector3 postAt;
    bool post = false;

    // Distance from the design, by the first shape that is set: circle, arm, post, then polyline.
    // A radius of -1 means no circle. A mover without any shape gives 0 and so passes the path
    // test.
    float Deviation() const {
        const Vector3 p = moved->position();
        if (radius >= 0)
            return std::fabs(std::hypot(p.x - pivot.x, p.z - pivot.z) - radius) + std::fabs(p.y - height);
        // The dot product is 1 while the arm's axis keeps its direction, and swinging about that
        // axis leaves it so. The factor 10 puts tilt on the scale of distances: 10 degrees off
        // adds about 0.15, 13 degrees about 0.26.
        if (arm) return Vector3::Distance(p, hinge) + (1 - Vector3::Dot(moved->right(), axis)) * 10;
        if (post) {
            // Height is compared in the post's local space, as the range was built there; sideways
            // drift is measured in world space.
            const float y = moved->localPosition.y;
            return std::hypot(p.x - postAt.x, p.z - postAt.z) + std::max({0.0f, yLo - y, y - yHi});
        }
        return line.empty() ? 0 : DistanceToPolyline(p, line);
    }
};

Mover NewMover(std::string piece, const Transform* moved, bool onFloor = false) {
    Mover m;
    m.piece = std::move(piece);
    m.moved = moved;
    m.onFloor = onFloor;
    return m;
}

// Reads radius, hinge, axis and post position from the pose the pieces have now, so it must run
// before the level is played. Afterwards a piece already pushed away would be measured against its
// wrong place.
std::vector<Mover> Movers(GameObject* level) {
    std::vector<Mover> out;
    for (auto* c : level->GetComponentsInChildren<InteractMoveCar>(true)) {
        Mover m = NewMover(PieceName(c->gameObject, level), c->transform(), true);
        // With an end missing, the line stays empty and the path test has nothing to compare; the
        // floor and overlap tests still apply.
        if (c->startPos && c->endPos) m.line = {c->startPos->position(), c->endPos->position()};
        out.push_back(m);
    }
    for (auto* c : level->GetComponentsInChildren<InteractDriftCar>(true)) {
        // The car that rides the pivot: its body, wherever the script sits.
        auto* body = c->GetComponentInChildren<engine::Rigidbody>(true);
        Mover m = NewMover(PieceName(c->gameObject, level), body ? body->transform() : c->transform(), true);
        if (Transform* pivot = c->driftPoint.Get()) {
            m.pivot = pivot->position();
            const Vector3 p = m.moved->position();
            m.radius = std::hypot(p.x - m.pivot.x, p.z - m.pivot.z);
            m.height = p.y;
        }
        out.push_back(m);
    }
    for (auto* c : level->GetComponentsInChildren<InteractDoubleDriftCar>(true)) {
        Mover m = NewMover(PieceName(c->gameObject, level), c->transform(), true);
        if (c->path.size() >= 2) {
            engine::TweenPath path;
            path.Build(c->path, engine::PathType::CatmullRom, 30);
            // The curve becomes 401 points, both ends included, so the deviation is measured to
            // short chords close to the curve.
            for (int i = 0; i <= 400; ++i) m.line.push_back(path.PointAtPercent(i / 400.0f));
        } else {
            m.line = c->path;
        }
        out.push_back(m);
    }
    for (auto* c : level->GetComponentsInChildren<InteractLiftBar>(true)) {
        Mover m = NewMover(PieceName(c->gameObject, level), c->transform());
        m.arm = true;
        m.hinge = c->transform()->position();
        m.axis = c->transform()->right();
        out.push_back(m);
    }
    for (auto* c : level->GetComponentsInChildren<InteractLiftPile>(true)) {
        Transform* postT = c->pileTra.Get();
        if (!postT) continue;
        Mover m = NewMover(PieceName(c->gameObject, level), postT);
        m.post = true;
        m.postAt = postT->position();
        const float y0 = postT->localPosition.y;
        // The range covers local 0, the lift value and the height as built, whatever their signs:
        // a lift of 1.2 and a start at -0.3 allow -0.3 to 1.2.
        m.yLo = std::min({0.0f, c->liftValue, y0});
        m.yHi = std::max({0.0f, c->liftValue, y0});
        out.push_back(m);
    }
    for (auto* c : level->GetComponentsInChildren<PropMovementScript>(true)) {
        if (!c->isMoving && !c->isRotating) continue;
        Mover m = NewMover(PieceName(c->gameObject, level), c->transform());
        // A prop that only turns gets a single point, so it must stay where it is; a travelling
        // one may be anywhere between start and target.
        m.line = {c->startPosition};
        if (c->isMoving) m.line.push_back(c->targetPosition);
        out.push_back(m);
    }
    return out;
}

std::string Seconds(float t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f s", t);
    return b;
}

std::string Units(float d) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", d);
    return b;
}

std::string Describe(const Part& p) {
    if (p.kind == Kind::Slot) return "the slot (" + p.piece + ")";
    if (p.kind == Kind::Start) return "the player's start";
    return p.piece;
}

}  // namespace

std::vector<std::string> LevelLayout::Check(GameObject* level, float seconds) {
    std::vector<std::string> problems;
    if (!level) return {"the level was not built"};
    // Keys already reported. A fault that lasts for many frames gives one line, with the time at
    // which it was first seen.
    std::set<std::string> said;
    auto report = [&](const std::string& key, const std::string& text) {
        if (said.insert(key).second) problems.push_back(text);
    };

    const GameObject* car = nullptr;
    if (auto* pc = level->GetComponentInChildren<PlayController>(true)) car = pc->carObj.Get();

    std::vector<Part> parts;
    for (Collider* c : level->GetComponentsInChildren<Collider>(true)) {
        if (!c->enabled || !c->gameObject->activeInHierarchy()) continue;
        Part p{c, PieceName(c->gameObject, level)};
        // The order of these tests matters. The player's car comes first, so its triggers and
        // solid parts alike mark the start; other triggers are dropped unless they carry a
        // ParkingScript. Moving is tested before ground, so a post that begins sunk in the floor
        // stays in the list and is judged once it rises.
        if (car && Under(c->gameObject, car)) {
            p.kind = Kind::Start;
        } else if (c->isTrigger) {
            if (!c->GetComponent<ParkingScript>()) continue;
            p.kind = Kind::Slot;
        } else if (p.piece.rfind("Wall", 0) == 0) {
            p.kind = Kind::Wall;
        } else if (IsMoving(c->gameObject, level)) {
            p.kind = Kind::Moving;
        } else if (c->bounds().max().y <= 0.01f) {
            continue;  // the ground
        }
        parts.push_back(p);
    }

    // The lot: the room between the walls named for their side.
    float lot[4] = {-1e9f, 1e9f, -1e9f, 1e9f};  // x0, x1, z0, z1
    for (const Part& p : parts) {
        if (p.kind != Kind::Wall) continue;
        const engine::Bounds b = p.collider->bounds();
        if (p.piece == "WallLeft") lot[0] = b.max().x;
        if (p.piece == "WallRight") lot[1] = b.min().x;
        if (p.piece == "WallBack") lot[2] = b.max().z;
        if (p.piece == "WallFront") lot[3] = b.min().z;
    }

    std::vector<Footprint> prints(parts.size());
    // Still pieces keep the prints made once below; during play this is called for the moving kind
    // alone, which saves rebuilding the rest.
    auto refresh = [&](Kind kind) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].kind == kind) prints[i] = FootprintOf(parts[i].collider);
    };
    for (size_t i = 0; i < parts.size(); ++i) prints[i] = FootprintOf(parts[i].collider);

    // One hull corner past a wall's inner face by more than the tolerance is enough. The y of a
    // hull point is the world z.
    auto beyondWalls = [&](const Footprint& f) {
        for (Vector2 q : f.hull)
            if (q.x < lot[0] - overlapTolerance || q.x > lot[1] + overlapTolerance ||
                q.y < lot[2] - overlapTolerance || q.y > lot[3] + overlapTolerance)
                return true;
        return false;
    };
    // A moving piece's own part against everything still; `when` < 0 for the
    // layout as built.
    auto judge = [&](size_t i, float when) {
        const Part& a = parts[i];
        const Footprint& fa = prints[i];
        if (fa.yMax <= 0.02f) return;  // sunk into the ground
        const std::string at = when < 0 ? "" : " at " + Seconds(when);
        if (a.kind != Kind::Wall && beyondWalls(fa))
            report(a.piece + "|beyond", Describe(a) + " lies beyond the walls" + at);
        for (size_t j = 0; j < parts.size(); ++j) {
            const Part& b = parts[j];
            // Parts of the same piece may overlap one another. Moving parts are skipped as the
            // second partner, so two moving pieces are not compared; a still piece against a
            // moving one is judged from the moving side.
            if (j == i || b.piece == a.piece || b.kind == Kind::Moving) continue;
            if (a.kind == Kind::Wall && b.kind == Kind::Wall) continue;
            if (OverlapDepth(fa, prints[j]) <= overlapTolerance) continue;
            // The names are put in order so that a pair has the same key from either side; two
            // still pieces are met twice, once as (i, j) and once as (j, i).
            const std::string key = std::min(a.piece, b.piece) + "|" + std::max(a.piece, b.piece);
            if (b.kind == Kind::Wall)
                report(key, Describe(a) + " starts inside the wall " + b.piece + at);
            else if (a.kind == Kind::Moving)
                report(key, a.piece + "'s path crosses " + Describe(b) + at);
            else if (a.kind == Kind::Slot || b.kind == Kind::Slot)
                report(key, Describe(a.kind == Kind::Slot ? b : a) + " covers " +
                                Describe(a.kind == Kind::Slot ? a : b));
            else
                report(key, Describe(a) + " overlaps " + Describe(b));
        }
    };
    // Walls are not judged themselves, but the pieces judged here are still compared with them.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].kind != Kind::Moving && parts[i].kind != Kind::Wall) judge(i, -1);

    // Played with no finger on the screen: where the moving pieces really go.
    std::vector<Mover> movers = Movers(level);
    engine::Engine& e = engine::Engine::Get();
    const int frames = static_cast<int>(seconds * 60);
    // One pass more than there are ticks: 30 s gives 1800 ticks and passes 0 to 1800, so the state
    // as built and the state after the last tick are both looked at. Judging on even passes gives
    // 30 looks per second of play.
    for (int f = 0; f <= frames; ++f) {
        const float now = f / 60.0f;
        if (f % 2 == 0) {
            // The prints must be renewed before judging, or the pieces would be compared at their
            // earlier positions.
            refresh(Kind::Moving);
            for (size_t i = 0; i < parts.size(); ++i)
                if (parts[i].kind == Kind::Moving) judge(i, now);
            for (size_t k = 0; k < movers.size(); ++k) {
                const Mover& m = movers[k];
                const float d = m.Deviation();
                if (d > pathTolerance) {
                    report(m.piece + "|path",
                           m.piece + " leaves its path by " + Units(d) + " at " + Seconds(now));
                }
                if (m.onFloor && m.moved->position().y < -0.05f)
                    report(m.piece + "|floor", m.piece + " sinks under the floor (y " +
                                                   Units(m.moved->position().y) + ") at " + Seconds(now));
            }
        }
        if (f < frames) e.Tick(1 / 60.0f);
    }
    return problems;
}
