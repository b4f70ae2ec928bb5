#pragma once
// Tween shortcuts for transforms, named as in the phone engine's tween library.
// Each tween targets the transform (DOTween::Kill(transform) or DOKill finds
// it) and dies quietly when the transform's object is destroyed. World-space
// shortcuts read and write the world position/rotation through the parents;
// Local ones work on the local values. Shakes and punches work in local space.

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace engine {

// [SECTION] Moves
ValueTween<Vector3>* DOMove(Transform* t, Vector3 end, float duration, bool snapping = false);
ValueTween<float>* DOMoveX(Transform* t, float end, float duration, bool snapping = false);
ValueTween<float>* DOMoveY(Transform* t, float end, float duration, bool snapping = false);
ValueTween<float>* DOMoveZ(Transform* t, float end, float duration, bool snapping = false);
ValueTween<Vector3>* DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
ValueTween<float>* DOLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
ValueTween<float>* DOLocalMoveY(Transform* t, float end, float duration, bool snapping = false);
ValueTween<float>* DOLocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

// [SECTION] Scales (local scale)
ValueTween<Vector3>* DOScale(Transform* t, Vector3 end, float duration);
ValueTween<Vector3>* DOScale(Transform* t, float end, float duration);
ValueTween<float>* DOScaleX(Transform* t, float end, float duration);
ValueTween<float>* DOScaleY(Transform* t, float end, float duration);
ValueTween<float>* DOScaleZ(Transform* t, float end, float duration);

// [SECTION] Rotations (Euler degrees; Fast = shortest way, FastBeyond360 = whole turns)
RotationTween* DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
RotationTween* DOLocalRotate(Transform* t, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
ValueTween<Quaternion>* DORotateQuaternion(Transform* t, Quaternion end, float duration);
ValueTween<Quaternion>* DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);

// [SECTION] Paths. SetLookAt on the result turns the transform along the path
// (world rotation for DOPath, local rotation for DOLocalPath).
PathTween* DOPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
PathTween* DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                       PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                       int resolution = 10);

// [SECTION] Shakes and punches (local position / scale / rotation; back home at the end)
ArrayTween* DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
ArrayTween* DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
ArrayTween* DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
ArrayTween* DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
ArrayTween* DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1, bool snapping = false);
ArrayTween* DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// [SECTION] Control of the tweens that target this object (or carry it as id).
int DOKill(Object* target, bool complete = false);
int DOPause(Object* target);
int DOPlay(Object* target);

}  // namespace engine
