#pragma once
// The tween facility's front door, in the style of the phone engine's tween
// library: generic tweens over a getter/setter pair, sequences, shakes and
// punches, and control of running tweens by target or id. Everything works on
// TweenManager::Get() (the running engine's manager).
//
// Writing a shortcut for a new kind of object (canvas widgets, materials...):
// capture the object, give To a getter and a setter, and SetTarget the object
// so the tween dies quietly with it (the setter is never called once the
// target is gone, so capturing a raw pointer is safe):
//
//   inline ValueTween<float>* DOFade(CanvasGroup* g, float end, float duration) {
//       return DOTween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration)
//           ->SetTarget(g);
//   }
//   inline ValueTween<Color>* DOColor(Image* img, Color end, float duration) {
//       return DOTween::To([img] { return img->color; }, [img](Color c) { img->color = c; }, end, duration)
//           ->SetTarget(img);
//   }
//
// Kill(target) then finds these tweens by that object, like DOKill on a transform.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/ArrayTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class DOTween {
public:
    // [SECTION] Making tweens
    static ValueTween<float>* To(std::function<float()> getter, std::function<void(float)> setter, float end,
                                 float duration);
    static ValueTween<Vector2>* To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                   Vector2 end, float duration);
    static ValueTween<Vector3>* To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                   Vector3 end, float duration);
    static ValueTween<Quaternion>* To(std::function<Quaternion()> getter,
                                      std::function<void(Quaternion)> setter, Quaternion end, float duration);
    static ValueTween<Color>* To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                 float duration);
    // A rotation to Euler angles (degrees) in the given mode.
    static RotationTween* ToRotation(std::function<Quaternion()> getter,
                                     std::function<void(Quaternion)> setter, Vector3 endEuler, float duration,
                                     RotateMode mode = RotateMode::Fast);
    static PathTween* ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                             PathMode mode = PathMode::Full3D, int resolution = 10);
    static ArrayTween* ToArray(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               std::vector<Vector3> offsets, std::vector<float> durations);
    // ⌊vibrato × duration⌋ segments (at least 2); each direction is the last
    // angle − 180° ± random(randomness); fadeOut drops the magnitude by
    // strength/segments per segment and makes segment i last ∝ (i + 1); the
    // last offset is 0. ignoreZAxis keeps the shake in the XY plane; otherwise
    // each direction is also turned about Y by ± random(randomness). Linear
    // per segment; draws from Random::Global().
    static ArrayTween* Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             float duration, float strength = 3, int vibrato = 10, float randomness = 90,
                             bool ignoreZAxis = true, bool fadeOut = true);
    // Per-axis strength.
    static ArrayTween* Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);
    // Out along `direction` and back, bouncing ⌊vibrato × duration⌋ times;
    // elasticity (0..1) is how far it swings past the start.
    static ArrayTween* Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 direction, float duration, int vibrato = 10, float elasticity = 1);
    static engine::Sequence* Sequence();

    // [SECTION] Control by target or id. An object argument matches tweens
    // whose target or id is that object; a number or text matches ids. Only
    // tweens not inside a sequence are matched. Each returns how many it hit.
    static int Kill(const TweenId& targetOrId, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const TweenId& targetOrId);
    static int Play(const TweenId& targetOrId);
    static int Complete(const TweenId& targetOrId);
    static int Restart(const TweenId& targetOrId);
    static int PauseAll();
    static int PlayAll();
    static bool IsTweening(const TweenId& targetOrId, bool alsoCheckIfPlaying = false);
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // A capacity hint (tweeners, sequences); never a limit.
    static void SetTweensCapacity(int tweeners, int sequences);

private:
    template <class T>
    static ValueTween<T>* MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                                    float duration);
};

}  // namespace engine
