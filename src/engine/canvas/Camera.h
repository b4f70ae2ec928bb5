#pragma once
// A camera: orthographic for the UI and the top-down scene, or perspective for
// the 3D view. Camera space is the engine's left-handed one (forward = +z);
// the matrices handed to the renderer are the GL-style ones.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;         // lower draws first
    Rect rect{0, 0, 1, 1};   // viewport, fractions of the screen
    bool clearColor = true;  // false: depth only
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;

    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    // x, y in pixels (origin bottom-left), z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    Matrix4x4 worldToCameraMatrix() const;  // GL convention (looks down -z)
    Matrix4x4 projectionMatrix() const;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    Vector3 ToView(Vector3 world) const;  // left-handed camera space
    Vector3 FromView(Vector3 view) const;
};

}  // namespace engine
