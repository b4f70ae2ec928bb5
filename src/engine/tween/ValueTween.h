#pragma once
// A tweener over a getter/setter pair of one value type: float, Vector2,
// Vector3, Quaternion or Color. The getter is read once, when the tween starts
// (or at From); the setter is called on every step.

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Relative(float start, float offset) { return start + offset; }
    static float Change(float start, float end) { return end - start; }
    static float Evaluate(float start, float, float change, float t, int inc) {
        return start + change * (t + static_cast<float>(inc));
    }
    static float Distance(float start, float end) { return std::fabs(end - start); }
    static float Snap(float v) { return Mathf::Round(v); }
};

template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Relative(Vector2 start, Vector2 offset) { return start + offset; }
    static Vector2 Change(Vector2 start, Vector2 end) { return end - start; }
    static Vector2 Evaluate(Vector2 start, Vector2, Vector2 change, float t, int inc) {
        return start + change * (t + static_cast<float>(inc));
    }
    static float Distance(Vector2 start, Vector2 end) { return (end - start).Magnitude(); }
    static Vector2 Snap(Vector2 v) { return {Mathf::Round(v.x), Mathf::Round(v.y)}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Relative(Vector3 start, Vector3 offset) { return start + offset; }
    static Vector3 Change(Vector3 start, Vector3 end) { return end - start; }
    static Vector3 Evaluate(Vector3 start, Vector3, Vector3 change, float t, int inc) {
        return start + change * (t + static_cast<float>(inc));
    }
    static float Distance(Vector3 start, Vector3 end) { return (end - start).Magnitude(); }
    static Vector3 Snap(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }
};

template <>
struct TweenValueTraits<Color> {
    static Color Relative(Color start, Color offset) { return start + offset; }
    static Color Change(Color start, Color end) { return end - start; }
    static Color Evaluate(Color start, Color, Color change, float t, int inc) {
        return start + change * (t + static_cast<float>(inc));
    }
    static float Distance(Color start, Color end) {
        Color d = end - start;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
    static Color Snap(Color v) { return v; }
};

// Quaternions slerp start -> end; relative means end is applied after start.
// Incremental loops are not meaningful for an orientation and act as Restart.
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Relative(Quaternion start, Quaternion offset) { return (start * offset).Normalized(); }
    static Quaternion Change(Quaternion, Quaternion end) { return end; }
    static Quaternion Evaluate(Quaternion start, Quaternion end, Quaternion, float t, int) {
        return Quaternion::SlerpUnclamped(start, end, t);
    }
    static float Distance(Quaternion start, Quaternion end) { return Quaternion::Angle(start, end); }
    static Quaternion Snap(Quaternion v) { return v; }
};

template <class T>
class ValueTween : public Tween {
public:
    using Traits = TweenValueTraits<T>;
    SD_TWEEN_FLUENT(ValueTween)

    // Rounds every written value to whole numbers (not for Color/Quaternion).
    ValueTween* SetSnapping(bool value = true) {
        snapping = value;
        return this;
    }

    // What a step reads comes first, on one cache line (see Tween's layout).
    std::function<void(T)> setter;
    T startValue{};

protected:
    T change{};

public:
    bool snapping = false;
    std::function<T()> getter;
    T endValue{};  // as given; the absolute end once started

protected:
    bool Startup() override {
        if (!getter || !setter) {
            Log::Error("Tween: a value tween needs both a getter and a setter");
            return false;
        }
        if (!fromApplied) {
            startValue = getter();
            if (relative) endValue = Traits::Relative(startValue, endValue);
        }
        change = Traits::Change(startValue, endValue);
        return true;
    }
    float SpeedDistance() const override { return Traits::Distance(startValue, endValue); }
    // The value at an eased fraction of the loop, snapped when asked. Forced
    // inline for the moves' steady step (a value returned by a call goes
    // through memory).
    [[gnu::always_inline]] T ValueAt(float eased, int incremental) const {
        T v = Traits::Evaluate(startValue, endValue, change, eased, incremental);
        return snapping ? Traits::Snap(v) : v;
    }
    void ApplyValue(float eased, int incremental) override { setter(ValueAt(eased, incremental)); }
    bool DoFrom(bool isRelative) override {
        if (!getter || !setter) return false;
        T current = getter();
        startValue = isRelative ? Traits::Relative(current, endValue) : endValue;
        endValue = current;
        setter(snapping ? Traits::Snap(startValue) : startValue);
        return true;
    }
};

}  // namespace engine
