#pragma once
// Small value types shared by every tween: loop kinds, update kinds, rotation
// and path modes, and the id a tween can be tagged with.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

using TweenCallback = std::function<void()>;

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run backwards (end -> start, the ease mirrored in time)
    Incremental,  // each loop continues from where the last ended: A->B, B->2B-A...
};

enum class UpdateType {
    Normal,    // scaled game time
    Unscaled,  // real time, independent of the engine's time scale
};

enum class RotateMode {
    Fast,           // shortest way to the target angles (never more than 180 per axis)
    FastBeyond360,  // the whole difference counted: +360 on y is one full turn
    WorldAxisAdd,   // the angles are added about the world axes
    LocalAxisAdd,   // the angles are added about the object's own axes
};

enum class PathType { Linear, CatmullRom };
enum class PathMode { Full3D };

// What a tween linked to a game object does when that object changes state.
// Whatever the choice, a link to an object that is gone kills the tween.
enum class LinkBehaviour {
    KillOnDestroy,
    KillOnDisable,
    PauseOnDisable,
    PauseOnDisablePlayOnEnable,
};

// A tween's id: nothing, a number, a text or an engine object. Kill, Pause,
// Play and IsTweening take one of these and match it against a tween's id and,
// when it is an object, also against the tween's target.
struct TweenId {
    enum class Kind : uint8_t { None, Int, String, Object };
    Kind kind = Kind::None;
    int number = 0;
    std::string text;
    ObjectId object;

    TweenId() = default;
    TweenId(int n) : kind(Kind::Int), number(n) {}
    TweenId(const char* s) : kind(s ? Kind::String : Kind::None), text(s ? s : "") {}
    TweenId(std::string s) : kind(Kind::String), text(std::move(s)) {}
    TweenId(std::string_view s) : kind(Kind::String), text(s) {}
    // Templates, so that a literal 0 picks the number and not a null object.
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    TweenId(const T* o) {
        if (o) {
            kind = Kind::Object;
            object = static_cast<const Object*>(o)->Id();
        }
    }
    template <class T>
    TweenId(const Ref<T>& r) : TweenId(r.Get()) {}

    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const TweenId& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case Kind::None:
                return true;
            case Kind::Int:
                return number == o.number;
            case Kind::String:
                return text == o.text;
            case Kind::Object:
                return object == o.object;
        }
        return false;
    }
};

}  // namespace engine
