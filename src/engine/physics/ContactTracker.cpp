#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

uint64_t IdKey(const Object* o) {
    ObjectId id = o->Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Still part of the scene as far as reports go: a handler that switched it
// off or destroyed it has taken it out of the rest of this step's reports.
bool IsLive(const Collider* c) {
    return c && c->enabled && !c->IsDestroying() && c->gameObject && !c->gameObject->IsDestroying() &&
           c->gameObject->activeInHierarchy();
}

void AddBehaviours(const GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : go->Components())
        if (auto* b = c->As<Behaviour>(); b && !c->IsDestroying()) out.emplace_back(b);
}

// The behaviours that hear about a collider's contacts: those on its object
// and, when it belongs to a rigidbody further up, those on the body's object.
// Into `out`, kept between events so that a step allocates nothing for them.
void Receivers(const Collider* c, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    AddBehaviours(c->gameObject, out);
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject != c->gameObject)
        AddBehaviours(rb->gameObject, out);
}

// A body whose points may name different colliders (ResolveParty's child index).
bool IsCompound(const btCollisionObject* o) {
    if (o->getUserIndex() != kOwnerBody) return false;
    auto* b = static_cast<const BodyState*>(o->getUserPointer());
    return b && b->solids.size() > 1;
}

}  // namespace

bool ContactTracker::WasTouching(const Key& key) const {
    auto it = std::lower_bound(touching.begin(), touching.end(), key,
                               [](const Touching& t, const Key& k) { return t.key < k; });
    return it != touching.end() && it->key == key;
}

void ContactTracker::Update(PhysicsWorld& world) {
    btCollisionDispatcher& dispatcher = *world.dispatcher;
    // Scratch kept between steps; a handler that steps the world again (never
    // done by the game, but legal) gets scratch of its own.
    Scratch own;
    bool nested = busy;
    Scratch& s = nested ? own : scratch;
    std::vector<Candidate>& candidates = s.candidates;
    std::vector<Event>& events = s.events;
    std::vector<Touching>& now = s.now;
    std::vector<int>& slots = s.slots;
    const uint64_t self = ++updates;
    size_t used = 0;  // candidates in use: the rest keep their allocations for later steps
    events.clear();
    now.clear();
    s.marks.clear();
    int manifolds = dispatcher.getNumManifolds();
    if (memos.size() < static_cast<size_t>(manifolds)) memos.resize(static_cast<size_t>(manifolds));
    if (steadyNext && SteadyStep(world, manifolds, events, self)) {
        Send(events, s.receivers, nested);
        return;
    }
    // Candidates by pair in an open-addressed table at most half full: a
    // manifold holds up to four points, each of which can name another pair
    // of colliders (children of compounds). Only the entries used are freed
    // afterwards, so a step does not wipe the whole table.
    size_t mask = 15;
    while (mask + 1 < static_cast<size_t>(manifolds) * 8) mask = mask * 2 + 1;
    if (slots.size() < mask + 1) slots.assign(mask + 1, -1);
    mask = slots.size() - 1;
    auto slotOf = [&](const Key& key) -> size_t {
        // The ids' indexes sit in the high halves: mix them down into the low bits.
        uint64_t h = key.a * 0x9E3779B97F4A7C15ull ^ (key.b + 0x632BE59BD9B4E019ull);
        h ^= h >> 32;
        h *= 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (slots[i] < 0 || candidates[static_cast<size_t>(slots[i])].key == key) return i;
    };
    bool anyPerPoint = false;  // a compound's manifold: points may name different pairs
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        PairMemo& memo = memos[static_cast<size_t>(i)];
        if (memo.manifold != m || memo.object0 != o0 || memo.object1 != o1 ||
            memo.bindings != world.bindings) {
            memo = PairMemo{};
            memo.manifold = m;
            memo.object0 = o0;
            memo.object1 = o1;
            memo.bindings = world.bindings;
            // Only a compound's points name a child each; for two plain shapes
            // (nearly every manifold) the pair is worked out once, not per point.
            memo.plain = !IsCompound(o0) && !IsCompound(o1);
            if (memo.plain) {
                Party p0 = ResolveParty(o0, -1), p1 = ResolveParty(o1, -1);
                memo.resolved = p0.collider && p1.collider;
                if (memo.resolved) {
                    Collider* c0 = p0.collider->collider;
                    Collider* c1 = p1.collider->collider;
                    uint64_t k0 = IdKey(c0), k1 = IdKey(c1);
                    memo.swap = k1 < k0;
                    memo.key = {memo.swap ? k1 : k0, memo.swap ? k0 : k1};
                    memo.a = memo.swap ? c1 : c0;
                    memo.b = memo.swap ? c0 : c1;
                    memo.bodyA = memo.swap ? p1.body : p0.body;
                    memo.bodyB = memo.swap ? p0.body : p1.body;
                    memo.trigger = p0.collider->trigger || p1.collider->trigger;
                }
            }
        }
        const bool perPoint = !memo.plain;
        anyPerPoint = anyPerPoint || perPoint;
        if (!perPoint && !memo.resolved) continue;
        Candidate* last = nullptr;
        Key key = memo.key;
        bool swap = memo.swap;
        Ref<Collider> ca = memo.a, cb = memo.b;
        const BodyState *ba = memo.bodyA, *bb = memo.bodyB;
        bool trigger = memo.trigger;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (perPoint) {
                Party p0 = ResolveParty(o0, pt.m_index0);
                Party p1 = ResolveParty(o1, pt.m_index1);
                if (!p0.collider || !p1.collider) continue;
                Collider* c0 = p0.collider->collider;
                Collider* c1 = p1.collider->collider;
                uint64_t k0 = IdKey(c0), k1 = IdKey(c1);
                swap = k1 < k0;
                key = {swap ? k1 : k0, swap ? k0 : k1};
                ca = swap ? c1 : c0;
                cb = swap ? c0 : c1;
                ba = swap ? p1.body : p0.body;
                bb = swap ? p0.body : p1.body;
                trigger = p0.collider->trigger || p1.collider->trigger;
            }
            // Points of one manifold nearly always share their pair.
            Candidate* cand = last && last->key == key ? last : nullptr;
            if (!cand) {
                size_t slot = slotOf(key);
                if (slots[slot] >= 0) {
                    cand = &candidates[static_cast<size_t>(slots[slot])];
                } else {
                    slots[slot] = static_cast<int>(used);
                    if (used == candidates.size()) candidates.emplace_back();
                    Candidate& c = candidates[used++];
                    c.contacts.clear();
                    c.touch = false;
                    c.velocityA = c.velocityB = Vector3{};
                    c.key = key;
                    c.slot = slot;
                    c.a = ca;
                    c.b = cb;
                    c.trigger = trigger;
                    // A plain manifold whose pair it put in the list last step
                    // needs no search for it.
                    c.wasTouching = (!perPoint && memo.touchedIn != 0 && memo.touchedIn == touchingFrom) ||
                                    WasTouching(key);
                    // Only a new collision reports the velocities.
                    if (!c.wasTouching && !trigger) {
                        if (ba) c.velocityA = ba->preStepVelocity;
                        if (bb) c.velocityB = bb->preStepVelocity;
                    }
                    cand = &c;
                }
            }
            if (!perPoint && j == 0)
                s.marks.emplace_back(static_cast<size_t>(i), static_cast<size_t>(cand - candidates.data()));
            last = cand;
            if (pt.getDistance() < kTouchDistance || cand->wasTouching) cand->touch = true;
            // The rest of a plain manifold's points name the same pair: once it
            // touches, only a new collision still wants them (for its contacts).
            // A resting body's manifold is done after its first point.
            if (!perPoint && cand->touch && (cand->wasTouching || cand->trigger)) break;
            if (!cand->wasTouching && !cand->trigger) {
                // Bullet's normal points from body1 towards body0.
                Vector3 n = FromBt(pt.m_normalWorldOnB);
                Contact ct;
                ct.pointOnA = FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
                ct.pointOnB = FromBt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
                ct.normalTowardA = swap ? -n : n;
                ct.separation = pt.getDistance();
                cand->contacts.push_back(ct);
            }
        }
    }
    for (size_t k = 0; k < used; ++k) slots[candidates[k].slot] = -1;
    size_t plainTouching = 0;
    for (const auto& [memo, cand] : s.marks)
        if (candidates[cand].touch) {
            memos[memo].touchedIn = self;
            ++plainTouching;
        }

    for (size_t k = 0; k < used; ++k) {
        const Candidate& c = candidates[k];
        if (!c.touch) continue;
        now.push_back({c.key, c.a, c.b, c.trigger});
        if (c.trigger) {
            if (!c.wasTouching) events.push_back({EventKind::TriggerEnter, c.a, c.b});
            events.push_back({EventKind::TriggerStay, c.a, c.b});
        } else if (!c.wasTouching) {
            events.push_back({EventKind::CollisionEnter, c.a, c.b, &c});
        }
    }
    // Sorted by key (the keys are distinct, so any sort gives the same list);
    // while the manifolds keep their order, last step's permutation sorts it.
    bool sameOrder = now.size() == s.orderKeys.size();
    for (size_t k = 0; sameOrder && k < now.size(); ++k) sameOrder = now[k].key == s.orderKeys[k];
    if (!sameOrder) {
        s.orderKeys.clear();
        s.order.clear();
        for (size_t k = 0; k < now.size(); ++k) {
            s.orderKeys.push_back(now[k].key);
            s.order.push_back(static_cast<uint32_t>(k));
        }
        std::sort(s.order.begin(), s.order.end(),
                  [&](uint32_t x, uint32_t y) { return now[x].key < now[y].key; });
    }
    std::vector<Touching>& sorted = s.sorted;
    sorted.clear();
    for (uint32_t k : s.order) sorted.push_back(now[k]);
    for (const Touching& t : touching) {
        if (!t.trigger) continue;
        bool still = std::binary_search(sorted.begin(), sorted.end(), t,
                                        [](const Touching& x, const Touching& y) { return x.key < y.key; });
        if (!still) events.push_back({EventKind::TriggerExit, t.a, t.b});
    }
    // The new state is in place before any handler runs, so a handler that
    // steps or queries the world sees a consistent tracker.
    touching.swap(sorted);
    touchingFrom = self;
    // Every pair touching now came from a plain manifold of its own: the next
    // step may find the very same manifolds (see SteadyStep).
    steadyNext = !anyPerPoint && plainTouching == touching.size();
    for (size_t k = 0; k < used; ++k)
        if (candidates[k].contacts.size() > 1)
            std::sort(candidates[k].contacts.begin(), candidates[k].contacts.end(),
                      [](const Contact& x, const Contact& y) { return x.separation < y.separation; });
    Send(events, s.receivers, nested);
}

// The step nearly every step of a settled scene is: the manifolds with points
// are last step's touching ones, at the same places, each a plain pair of its
// own. Then no pair begins or ends, the touching list stands as it is, and only
// the triggers' stays are told, in the order the full walk gives them. False,
// with nothing changed, for anything else.
bool ContactTracker::SteadyStep(PhysicsWorld& world, int manifolds, std::vector<Event>& events,
                                uint64_t self) {
    btCollisionDispatcher& dispatcher = *world.dispatcher;
    size_t live = 0;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PairMemo& memo = memos[static_cast<size_t>(i)];
        if (memo.manifold != m || memo.object0 != m->getBody0() || memo.object1 != m->getBody1() ||
            memo.bindings != world.bindings || !memo.plain || !memo.resolved ||
            memo.touchedIn != touchingFrom)
            return false;
        ++live;
    }
    if (live != touching.size()) return false;
    for (int i = 0; i < manifolds; ++i) {
        if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() == 0) continue;
        PairMemo& memo = memos[static_cast<size_t>(i)];
        memo.touchedIn = self;
        if (memo.trigger) events.push_back({EventKind::TriggerStay, memo.a, memo.b});
    }
    touchingFrom = self;
    return true;
}

void ContactTracker::Send(const std::vector<Event>& events, std::vector<Ref<Behaviour>>& receivers,
                          bool nested) {
    if (events.empty()) return;
    busy = true;
    for (const Event& e : events) Dispatch(e, receivers);
    receivers.clear();  // holds no references between steps
    busy = nested;
}

void ContactTracker::Dispatch(const Event& e, std::vector<Ref<Behaviour>>& receivers) {
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? e.a : e.b).Get();
        Collider* other = (side == 0 ? e.b : e.a).Get();
        if (!IsLive(self) || !IsLive(other)) return;
        // Built per side: the other party's rigidbody may have changed in a
        // handler of the first side.
        Collision collision;
        if (e.kind == EventKind::CollisionEnter) {
            Rigidbody* otherBody = other->attachedRigidbody();
            collision.collider = other;
            collision.rigidbody = otherBody;
            collision.gameObject = otherBody ? otherBody->gameObject : other->gameObject;
            collision.transform = collision.gameObject->transform();
            const Candidate& c = *e.candidate;
            collision.relativeVelocity = side == 0 ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
            collision.contacts.reserve(c.contacts.size());
            for (const Contact& ct : c.contacts) {
                ContactPoint p;
                p.point = side == 0 ? ct.pointOnB : ct.pointOnA;
                p.normal = side == 0 ? ct.normalTowardA : -ct.normalTowardA;
                p.separation = ct.separation;
                p.thisCollider = self;
                p.otherCollider = other;
                collision.contacts.push_back(p);
            }
        }
        Ref<Collider> selfRef(self), otherRef(other);
        Receivers(self, receivers);
        for (Ref<Behaviour>& ref : receivers) {
            Behaviour* b = ref.Get();
            if (!b || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
            if (!IsLive(selfRef.Get()) || !IsLive(otherRef.Get())) return;
            switch (e.kind) {
                case EventKind::CollisionEnter:
                    b->OnCollisionEnter(collision);
                    break;
                case EventKind::TriggerEnter:
                    b->OnTriggerEnter(other);
                    break;
                case EventKind::TriggerStay:
                    b->OnTriggerStay(other);
                    break;
                case EventKind::TriggerExit:
                    b->OnTriggerExit(other);
                    break;
            }
        }
    }
}

}  // namespace engine
