#pragma once
// A timeline of tweens, intervals and callbacks, played as one tween (with its
// own delay, loops, ease — linear unless set — and callbacks).
//
//   Sequence* s = DOTween::Sequence();
//   s->Append(DOScale(btn, 0.94f, 0.1f)->SetEase(Ease::Linear))   // 0.0 .. 0.1
//    ->Append(DOScale(btn, 1.0f, 0.1f)->SetEase(Ease::Linear))    // 0.1 .. 0.2
//    ->Join(DOMoveY(btn, 5, 0.3f))                                // 0.1 .. 0.4 (beside the last)
//    ->AppendCallback([] { ... })                                 // at 0.4
//    ->SetLoops(-1);
//
// Append places at the current end; Join at the start of the last element
// added (after an interval, the interval's start); Insert at an absolute time.
// A nested tween's delay shifts its place; nested infinite loops count as one
// loop and nested speed-based tweens keep their duration in seconds (the
// sequence must know its length up front). Callbacks take no time. Nothing can
// be added once the sequence has started, and a tween can be added only before
// it starts and only to one sequence. Nested tweens read their start values
// when the timeline first reaches them. Incremental loops of a sequence play
// as Restart.

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() { ease = Ease::Linear; }
    SD_TWEEN_FLUENT(Sequence)

    Sequence* Append(Tween* tween);
    Sequence* Prepend(Tween* tween);
    Sequence* Join(Tween* tween);
    Sequence* Insert(float atPosition, Tween* tween);
    Sequence* AppendInterval(float seconds);
    Sequence* PrependInterval(float seconds);
    Sequence* AppendCallback(TweenCallback callback);
    Sequence* PrependCallback(TweenCallback callback);
    Sequence* InsertCallback(float atPosition, TweenCallback callback);

    int ItemCount() const { return static_cast<int>(items.size()); }

protected:
    void ApplyProgress(const Progress& progress) override;
    void OnKilled() override;
    bool IsSequence() const override { return true; }
    bool DoFrom(bool) override;

private:
    struct Item {
        Tween* tween = nullptr;  // or a callback
        TweenCallback callback;
        double start = 0;
        double end = 0;
        double lastLocal = -1;  // where the tween was last put; -1: not since the last rewind
    };

    bool CanAdd(const char* what) const;
    bool CanNest(Tween* tween) const;
    void AddTween(Tween* tween, double at);
    void AddCallback(TweenCallback callback, double at);
    void InsertSorted(Item item);
    void Shift(double seconds);
    double TimelineAt(double local, int loopIndex) const;
    void RunTimeline(double to, GotoMode mode);
    void GotoNested(Item& item, double local, GotoMode mode);
    void RewindAll();

    std::vector<Item> items;  // sorted by start, insertion order among equals
    double lastInsert = 0;
    double timeline = 0;       // where the timeline stands in the current loop
    bool includeStart = true;  // callbacks exactly at `timeline` still due
};

}  // namespace engine
