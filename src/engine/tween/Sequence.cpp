/*
 * Builds a timeline by placing tweens and callbacks as items sorted by start time, then plays it
 * as one tween. The adding methods first ask CanAdd (and CanNest for tweens), then place an item
 * or just stretch the duration. During play ApplyProgress splits a step into loops and hands each
 * stretch to RunTimeline, which walks the items and moves nested tweens through GotoNested. The
 * timeline position, includeStart and each item's lastLocal record what has been played, and
 * RewindAll resets them together.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// In seconds. Item times are sums of float durations, so two times meant to be equal can differ by
// a tiny amount.
constexpr double kSequenceTimeEpsilon = 1e-6;
// A frame that spans more loops than this skips the ones in between.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

// [SECTION] Building

bool Sequence::CanAdd(const char* what) const {
    if (!active) {
        Log::Error(std::string("Sequence: ") + what + " on a sequence that was killed");
        return false;
    }
    // RunTimeline holds references into items while callbacks run, so an insertion at that point
    // would leave them dangling.
    if (startupDone) {
        Log::Error(std::string("Sequence: ") + what +
                   " refused: nothing can be added once the sequence has started");
        return false;
    }
    // The parent worked out this sequence's end from its duration when it was nested, so later
    // growth would not be seen there.
    if (parent) {
        Log::Error(std::string("Sequence: ") + what + " refused: this sequence is inside another sequence");
        return false;
    }
    return true;
}

bool Sequence::CanNest(Tween* tween) const {
    if (!tween) {
        Log::Error("Sequence: cannot add a null tween");
        return false;
    }
    if (tween == this) {
        Log::Error("Sequence: cannot add a sequence to itself");
        return false;
    }
    if (!tween->active) {
        Log::Error("Sequence: cannot add a tween that was killed");
        return false;
    }
    // One parent only: it drives the tween's position and kills it in OnKilled.
    if (tween->parent) {
        Log::Error("Sequence: cannot add a tween that is already inside a sequence");
        return false;
    }
    if (tween->startupDone || tween->playedOnce) {
        Log::Error("Sequence: cannot add a tween that has already started");
        return false;
    }
    if (tween->manager != manager) {
        Log::Error("Sequence: cannot add a tween of another engine");
        return false;
    }
    return true;
}

// upper_bound puts the new item after those with the same start, which keeps insertion order among
// equals. RunTimeline relies on the sorting to stop early.
void Sequence::InsertSorted(Item item) {
    auto it = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    items.insert(it, std::move(item));
}

// The delay becomes part of the start time. With at 3, a delay of 0.5, a duration of 1 and 2
// loops, the item runs from 3.5 to 5.5, and a following Join begins at 3.5.
void Sequence::AddTween(Tween* tween, double at) {
    at += tween->delay;
    lastInsert = at;
    if (tween->loops == -1) {
        Log::Warning("Sequence: a nested tween cannot loop for ever; it plays one loop");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Log::Warning("Sequence: a nested tween cannot be speed based; its duration is taken as seconds");
        tween->speedBased = false;
    }
    // From here the sequence alone moves the tween, so its own delay is cleared to avoid counting
    // it twice, and autoKill is off so that it survives for rewinds and further loops.
    tween->parent = this;
    tween->delay = 0;
    tween->elapsedDelay = 0;
    tween->delayComplete = true;
    tween->autoKill = false;
    tween->playing = true;
    Item item;
    item.tween = tween;
    item.start = at;
    item.end = at + static_cast<double>(tween->duration) * tween->loops;
    duration = std::max(duration, static_cast<float>(item.end));
    InsertSorted(std::move(item));
    if (manager) manager->rootsDirty = true;
}

void Sequence::AddCallback(TweenCallback callback, double at) {
    lastInsert = at;
    Item item;
    item.callback = std::move(callback);
    item.start = item.end = at;
    duration = std::max(duration, static_cast<float>(at));
    InsertSorted(std::move(item));
}

// Leaves lastInsert alone; both callers set it to 0 afterwards.
void Sequence::Shift(double seconds) {
    for (Item& i : items) {
        i.start += seconds;
        i.end += seconds;
    }
    duration += static_cast<float>(seconds);
}

Sequence* Sequence::Append(Tween* tween) {
    if (!CanAdd("Append") || !CanNest(tween)) return this;
    AddTween(tween, duration);
    return this;
}

Sequence* Sequence::Prepend(Tween* tween) {
    if (!CanAdd("Prepend") || !CanNest(tween)) return this;
    // Must count loops as AddTween will, or the gap would not fit. A delay of 0.2 with 2 loops of
    // 1 second shifts the rest by 2.2, and the tween then fills 0.2 to 2.2.
    int n = tween->loops == -1 ? 1 : tween->loops;
    Shift(static_cast<double>(tween->delay) + static_cast<double>(tween->duration) * n);
    AddTween(tween, 0);
    // AddTween left the delayed start here; a following Join should begin at the very front.
    lastInsert = 0;
    return this;
}

Sequence* Sequence::Join(Tween* tween) {
    if (!CanAdd("Join") || !CanNest(tween)) return this;
    AddTween(tween, lastInsert);
    return this;
}

Sequence* Sequence::Insert(float atPosition, Tween* tween) {
    if (!CanAdd("Insert") || !CanNest(tween)) return this;
    AddTween(tween, std::max(0.0f, atPosition));
    return this;
}

// No item is stored: the gap exists only as extra duration, and negative seconds count as 0.
Sequence* Sequence::AppendInterval(float seconds) {
    if (!CanAdd("AppendInterval")) return this;
    lastInsert = duration;
    duration += std::max(0.0f, seconds);
    return this;
}

Sequence* Sequence::PrependInterval(float seconds) {
    if (!CanAdd("PrependInterval")) return this;
    Shift(std::max(0.0f, seconds));
    lastInsert = 0;
    return this;
}

Sequence* Sequence::AppendCallback(TweenCallback callback) {
    if (!CanAdd("AppendCallback")) return this;
    AddCallback(std::move(callback), duration);
    return this;
}

Sequence* Sequence::PrependCallback(TweenCallback callback) {
    if (!CanAdd("PrependCallback")) return this;
    AddCallback(std::move(callback), 0);
    return this;
}

Sequence* Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (!CanAdd("InsertCallback")) return this;
    AddCallback(std::move(callback), std::max(0.0f, atPosition));
    return this;
}

bool Sequence::DoFrom(bool) {
    Log::Error("Sequence: From is not supported; use From on the tweens inside it");
    return false;
}

// Uses KillInternal because Kill refuses a tween that has a parent.
void Sequence::OnKilled() {
    for (Item& i : items)
        if (i.tween && i.tween->active) i.tween->KillInternal();
}

// [SECTION] Playing

double Sequence::TimelineAt(double local, int loopIndex) const {
    if (duration <= 0) return 0;
    // The ease bends the whole loop, so nested tweens and callbacks are reached at eased times,
    // not at even ones.
    return static_cast<double>(EasedAt(local, IsBackwards(loopIndex))) * duration;
}

void Sequence::ApplyProgress(const Progress& progress) {
    if (progress.mode == GotoMode::Rewind) {
        RewindAll();
        return;
    }
    // Where the previous step left off and where this one lands, as loop + local.
    int prevLoop;
    {
        double prevLocal;
        // LoopPhase reads the members, which GotoInternal has already moved to the new state. The
        // old values are swapped in for one call and then put back.
        int savedLoops = completedLoops;
        double savedPos = position;
        completedLoops = progress.prevLoops;
        position = progress.prevPosition;
        LoopPhase(prevLoop, prevLocal);
        completedLoops = savedLoops;
        position = savedPos;
    }
    int newLoop;
    double newLocal;
    LoopPhase(newLoop, newLocal);

    GotoMode mode = progress.mode;
    if (newLoop < prevLoop) {
        // Jumped back (Goto): start over from the first loop without callbacks.
        RewindAll();
        prevLoop = 0;
        if (mode == GotoMode::Update) mode = GotoMode::Goto;
    }
    // Going from loop 0 to loop 100 plays only the end of loop 99 and the current part of loop
    // 100.
    if (newLoop - prevLoop > kMaxLoopsPerStep) {
        RewindAll();
        prevLoop = newLoop - 1;
    }
    for (int loop = prevLoop; loop < newLoop; ++loop) {
        RunTimeline(TimelineAt(duration, loop), mode);  // finish this loop
        // A callback may have killed the sequence, and its items must not be moved after that.
        if (!active) return;
        if (loopType == LoopType::Yoyo) {
            includeStart = false;  // the turn itself was just passed
        } else {
            // Puts the nested tweens back at their starts and makes callbacks at time 0 due again
            // for the next loop.
            RewindAll();
        }
    }
    RunTimeline(TimelineAt(newLocal, newLoop), mode);
}

// Runs from last to first, so when several tweens change the same property the earliest one
// restores its start value last and wins.
void Sequence::RewindAll() {
    for (size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        if (item.tween && item.lastLocal >= 0 && item.tween->active && item.tween->startupDone &&
            item.tween->TargetAlive()) {
            item.tween->GotoInternal(0, 0, GotoMode::Rewind);
            item.tween->complete = false;
        }
        item.lastLocal = -1;
    }
    timeline = 0;
    includeStart = true;
}

void Sequence::GotoNested(Item& item, double local, GotoMode mode) {
    Tween* t = item.tween;
    // Stored before the checks below, so a skipped tween is not tried again for the same position.
    item.lastLocal = local;
    if (!t->active || t->startupFailed) return;
    // A tween whose target is gone is skipped; the rest of the timeline runs on.
    if (!t->TargetAlive()) return;
    int toLoops;
    double pos;
    double full = static_cast<double>(t->duration) * t->loops;
    // A zero duration goes straight to the end, which also avoids dividing by it. Otherwise, with
    // 3 loops of 0.5, local 1.2 gives 2 finished loops and position 0.2, while 1.5 gives 3 loops
    // and position 0.5.
    if (t->duration <= 0 || local + kSequenceTimeEpsilon >= full) {
        toLoops = t->loops;
        pos = t->duration;
    } else {
        toLoops = static_cast<int>(std::floor(local / t->duration));
        pos = local - static_cast<double>(toLoops) * t->duration;
    }
    GotoMode nestedMode = mode == GotoMode::Complete ? GotoMode::Goto : mode;
    if (!t->startupDone && nestedMode == GotoMode::Rewind) return;
    t->GotoInternal(pos, toLoops, nestedMode);
}

// Moves from the stored position to the given one, forwards in start order or backwards in
// reverse. The stored position changes only after every item is handled.
void Sequence::RunTimeline(double to, GotoMode mode) {
    const double from = timeline;
    const bool callbacks = mode == GotoMode::Update || (mode == GotoMode::Complete && completeWithCallbacks);
    // Items are fixed once the sequence runs, so indexes stay valid while callbacks run.
    if (to >= from) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.start > to + kSequenceTimeEpsilon) break;
            if (!item.tween) {
                // A callback is due after the old position and up to the new one, so two touching
                // steps fire it once. One at 0.4 fires in the step 0.3 to 0.4 and not in 0.4 to
                // 0.5.
                bool due = item.start > from + kSequenceTimeEpsilon ||
                           (includeStart && item.start >= from - kSequenceTimeEpsilon);
                if (callbacks && due && item.callback) {
                    TweenCallback copy = item.callback;
                    copy();
                    if (!active) return;
                }
                continue;
            }
            // Clamping brings a tween that the step jumped over to its end. A first visit still
            // applies local 0, because lastLocal is then -1.
            double local = std::clamp(to - item.start, 0.0, item.end - item.start);
            if (local == item.lastLocal) continue;
            GotoNested(item, local, mode);
            if (!active) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            if (item.start > from + kSequenceTimeEpsilon) continue;
            if (!item.tween) {
                // Backwards the range is mirrored: the step 0.5 to 0.4 fires a callback at 0.4 but
                // not one at 0.5.
                if (callbacks && item.start < from - kSequenceTimeEpsilon &&
                    item.start >= to - kSequenceTimeEpsilon && item.callback) {
                    TweenCallback copy = item.callback;
                    copy();
                    if (!active) return;
                }
                continue;
            }
            // Not reached since the last rewind, so going backwards must not start it.
            if (item.lastLocal < 0) continue;
            double local = std::clamp(to - item.start, 0.0, item.end - item.start);
            if (local == item.lastLocal) continue;
            GotoNested(item, local, mode);
            if (!active) return;
        }
    }
    timeline = to;
    includeStart = false;
}

}  // namespace engine
