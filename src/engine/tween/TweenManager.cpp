/*
 * Owns the pooled tweens and drives them once a frame. TakeSlot hands out an object, reusing a
 * free one of the same type where it can, and Register gives it a fresh serial and puts it on the
 * list of roots that Update walks. A dead tween goes through Bury into the graveyard and stays
 * readable there until OnEndFrame recycles it into a free list. The calls by target or id work
 * over the same roots. TweenHandle finds its tween through the current engine's manager, by slot
 * and serial.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/MoveTween.h"

namespace engine {

namespace {
TweenManager* gCached = nullptr;
uint64_t gNextSerial = 0;  // run-wide, so handles never match a tween of another engine
}  // namespace

TweenManager::TweenManager(Engine* owner) : engine(owner) {}

TweenManager::~TweenManager() {
    if (gCached == this) gCached = nullptr;
    // No callbacks now: the engine is going away with everything they might touch.
    for (auto& s : slots) {
        s.tween->active = false;
        s.tween->serial = 0;
    }
}

// The cached pointer counts only while its engine is the current one; after a switch of engine the
// module is looked up again. Gives nullptr when no engine runs or the module has not been added
// yet.
TweenManager* TweenManager::Find() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (gCached && gCached->engine == e) return gCached;
    TweenManager* m = e->GetModule<TweenManager>();
    if (m) gCached = m;
    return m;
}

TweenManager& TweenManager::Get() {
    if (TweenManager* m = Find()) return *m;
    Engine* e = Engine::Current();
    if (!e) {
        // Stands in so that callers still get a usable reference. Its engine is null, so OnUpdate
        // returns at once, and handles to its tweens read as none because Find gives nullptr
        // without an engine.
        static TweenManager orphan(nullptr);
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Error("Tween: no engine is running; tweens made now never advance");
        }
        return orphan;
    }
    gCached = e->AddModule<TweenManager>(e);
    return *gCached;
}

// Only reserves memory, with negative counts taken as zero. For 200 tweeners and 50 sequences,
// slots and roots get room for 250 and the graveyard for 250 / 4 + 8 = 70.
void TweenManager::SetTweensCapacity(int tweeners, int sequences) {
    size_t total = static_cast<size_t>(std::max(0, tweeners) + std::max(0, sequences));
    slots.reserve(total);
    roots.reserve(total);
    graveyard.reserve(total / 4 + 8);
}

Tween* TweenManager::TakeSlot(std::type_index type, Tween* (*make)(), void (*renew)(Tween*)) {
    for (auto& list : freeLists) {
        if (list.type != type || list.slots.empty()) continue;
        uint32_t index = list.slots.back();
        list.slots.pop_back();
        Tween* t = slots[index].tween.get();
        // Fresh again: a stale pointer may have poked the pooled object since.
        slots[index].renew(t);
        // Written after renew, so the index is right whatever renew does to the object.
        t->slot = index;
        return t;
    }
    // Growing the vector may move the Slot entries but not the tweens, which sit behind
    // unique_ptr, so Tween pointers already handed out stay valid.
    slots.push_back({std::unique_ptr<Tween>(make()), type, renew});
    Tween* t = slots.back().tween.get();
    t->slot = static_cast<uint32_t>(slots.size() - 1);
    return t;
}

void TweenManager::Register(Tween* t) {
    t->manager = this;
    t->active = true;
    // Incremented before use, so the first serial is 1 and 0 stays free to mean "none" in a
    // handle.
    t->serial = ++gNextSerial;
    t->createdFrame = engine ? engine->clock.frameCount : 0;
    roots.push_back(t);
}

// Leaves the tween in roots, since Update may be walking that list by index right now; the dirty
// flag has it taken out later.
void TweenManager::Bury(Tween* t) {
    graveyard.push_back(t);
    rootsDirty = true;
}

void TweenManager::CompactRoots() {
    if (!rootsDirty) return;
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](Tween* t) { return !t->active || t->parent; }),
                roots.end());
    rootsDirty = false;
}

void TweenManager::Recycle() {
    if (graveyard.empty()) return;
    // Must come before any slot is freed: a dead tween still listed in roots would be listed twice
    // once its slot was reused and registered again.
    CompactRoots();
    std::vector<Tween*> dead;
    // Swapped out first, so a tween buried while captures are being destroyed lands in the emptied
    // list and waits for the next call.
    dead.swap(graveyard);
    for (Tween* t : dead) {
        uint32_t index = t->slot;
        Slot& s = slots[index];
        s.renew(t);  // drops the getters, setters and callbacks with their captures
        // A newly built tween starts with active true, so a pooled one has to be switched off
        // explicitly.
        t->active = false;
        t->slot = index;
        bool found = false;
        for (auto& list : freeLists) {
            if (list.type == s.type) {
                list.slots.push_back(index);
                found = true;
                break;
            }
        }
        if (!found) freeLists.push_back({s.type, {index}});
    }
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    long frame = engine ? engine->clock.frameCount : 0;
    // Tweens made while this runs (by callbacks) are appended and wait for the next frame.
    size_t count = roots.size();
    TransformMoveTween::Run run;
    // The manager's own timeScale applies to both clocks: with deltas of 0.02 scaled and 0.04
    // unscaled and a timeScale of 0.5, the steps are 0.01 and 0.02.
    const double scaledStep = static_cast<double>(scaledDelta) * timeScale;
    const double unscaledStep = static_cast<double>(unscaledDelta) * timeScale;
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, because a callback that makes a tween may reallocate roots.
        Tween* t = roots[i];
        if (!t->active || t->parent || t->createdFrame == frame) continue;
        const double step = t->updateType == UpdateType::Unscaled ? unscaledStep : scaledStep;
        // Moves in their steady state, stepped inline; siblings in a row share
        // one check of their parent's pose.
        if (t->stepKind == Tween::StepKind::TransformMove &&
            static_cast<TransformMoveTween*>(t)->StepSteady(step, run))
            continue;
        run.Forget();  // the general path may run anything
        t->Advance(step);
    }
    // Left until the walk is over; erasing inside the loop would shift later tweens down and skip
    // some.
    CompactRoots();
}

void TweenManager::OnUpdate() {
    if (!engine) return;
    Update(engine->clock.deltaTime, engine->clock.unscaledDeltaTime);
}

void TweenManager::OnEndFrame() {
    Recycle();
}

// [SECTION] By target or id

bool TweenManager::Matches(const Tween* t, const TweenId& key) {
    // An empty key matches nothing, so it cannot select every tween that has no id.
    if (!t->active || t->parent || key.IsNone()) return false;
    // An object key finds tweens that animate the object as well as those that carry it as their
    // id; other kinds compare with the id alone.
    if (key.kind == TweenId::Kind::Object && t->target == key.object) return true;
    return t->id == key;
}

std::vector<Tween*> TweenManager::FindTweens(const TweenId& key, bool playingOnly) const {
    std::vector<Tween*> out;
    for (Tween* t : roots)
        if (Matches(t, key) && (!playingOnly || t->playing)) out.push_back(t);
    return out;
}

// Callbacks run by these may kill or make tweens: they work on a snapshot and
// skip what died meanwhile (dead tweens keep their memory until the frame ends).
int TweenManager::Kill(const TweenId& key, bool complete) {
    int n = 0;
    for (Tween* t : FindTweens(key)) {
        if (!t->active) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

// Tweens made by callbacks during the sweep are not in the snapshot and survive it.
int TweenManager::KillAll(bool complete) {
    std::vector<Tween*> snapshot;
    for (Tween* t : roots)
        if (t->active && !t->parent) snapshot.push_back(t);
    int n = 0;
    for (Tween* t : snapshot) {
        if (!t->active) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::Pause(const TweenId& key) {
    int n = 0;
    for (Tween* t : FindTweens(key, true))
        if (t->active && t->playing) {
            t->Pause();
            ++n;
        }
    return n;
}

// Completed tweens kept alive by SetAutoKill(false) are passed over and not counted; Restart does
// take them.
int TweenManager::Play(const TweenId& key) {
    int n = 0;
    for (Tween* t : FindTweens(key))
        if (t->active && !t->playing && !t->complete) {
            t->Play();
            ++n;
        }
    return n;
}

// Infinite loops (-1) have no end to jump to, so they are left running and out of the count.
int TweenManager::Complete(const TweenId& key) {
    int n = 0;
    for (Tween* t : FindTweens(key))
        if (t->active && t->loops != -1 && !t->complete) {
            t->Complete();
            ++n;
        }
    return n;
}

int TweenManager::Restart(const TweenId& key) {
    int n = 0;
    for (Tween* t : FindTweens(key))
        if (t->active) {
            t->Restart();
            ++n;
        }
    return n;
}

// Copies all roots and tests each when its turn comes, so one that an earlier callback paused or
// killed is not counted.
int TweenManager::PauseAll() {
    std::vector<Tween*> snapshot(roots);
    int n = 0;
    for (Tween* t : snapshot)
        if (t->active && !t->parent && t->playing) {
            t->Pause();
            ++n;
        }
    return n;
}

int TweenManager::PlayAll() {
    std::vector<Tween*> snapshot(roots);
    int n = 0;
    for (Tween* t : snapshot)
        if (t->active && !t->parent && !t->playing && !t->complete) {
            t->Play();
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const TweenId& key, bool alsoCheckIfPlaying) const {
    for (Tween* t : roots)
        if (Matches(t, key) && (!alsoCheckIfPlaying || t->playing)) return true;
    return false;
}

int TweenManager::TotalPlayingTweens() const {
    int n = 0;
    for (Tween* t : roots)
        if (t->active && !t->parent && t->playing) ++n;
    return n;
}

int TweenManager::TotalActiveTweens() const {
    int n = 0;
    for (Tween* t : roots)
        if (t->active && !t->parent) ++n;
    return n;
}

Tween* TweenManager::Resolve(TweenHandle handle) const {
    if (handle.serial == 0 || handle.slot >= slots.size()) return nullptr;
    Tween* t = slots[handle.slot].tween.get();
    // If slot 3 was handed out with serial 17 and later reused with serial 42, a handle {3, 17}
    // fails here and gives nullptr.
    return t->serial == handle.serial && t->active ? t : nullptr;
}

// [SECTION] TweenHandle

TweenHandle::TweenHandle(const Tween* tween) {
    // A null or dead tween leaves the handle at serial 0, so IsSet is false too.
    if (tween && tween->IsActive()) *this = tween->Handle();
}

Tween* TweenHandle::Get() const {
    if (serial == 0) return nullptr;
    TweenManager* m = TweenManager::Find();
    return m ? m->Resolve(*this) : nullptr;
}

bool TweenHandle::IsPlaying() const {
    Tween* t = Get();
    return t && t->IsPlaying();
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Get()) t->Kill(complete);
}

void TweenHandle::Complete() const {
    if (Tween* t = Get()) t->Complete();
}

void TweenHandle::Pause() const {
    if (Tween* t = Get()) t->Pause();
}

void TweenHandle::Play() const {
    if (Tween* t = Get()) t->Play();
}

void TweenHandle::Restart() const {
    if (Tween* t = Get()) t->Restart();
}

float TweenHandle::Elapsed(bool includeLoops) const {
    Tween* t = Get();
    return t ? t->Elapsed(includeLoops) : 0.0f;
}

// 0 means the tween is gone, while -1 comes from a live tween with infinite loops.
float TweenHandle::Duration(bool includeLoops) const {
    Tween* t = Get();
    return t ? t->Duration(includeLoops) : 0.0f;
}

}  // namespace engine
