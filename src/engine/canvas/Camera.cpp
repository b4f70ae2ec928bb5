/*
 * Maps points between world space, viewport fractions and screen pixels, and builds the renderer's
 * matrices. World points go through ToView into camera space, are scaled by the half size of the
 * view to viewport fractions and then by pixelRect to pixels; the way back reverses these steps,
 * and ScreenPointToRay builds on it. Enabled cameras sit in a shared instance list that main and
 * allCameras read.
 */
#include "engine/canvas/Camera.h"

#include <algorithm>

#include "engine/canvas/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
using Cameras = InstanceList<Camera>;
}  // namespace

Camera::Camera() = default;
// Removes the camera here as well as in OnDisable, so the list keeps no pointer to a destroyed
// one.
Camera::~Camera() {
    Cameras::Remove(this);
}

void Camera::OnEnable() {
    Cameras::AddOnce(this);
}
void Camera::OnDisable() {
    Cameras::Remove(this);
}

Camera* Camera::main() {
    for (Camera* c : Cameras::All())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras::All();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Taken from the viewport, not the whole screen: a rect of {0, 0, 0.5, 1} on 800 x 600 gives 400 /
// 600, about 0.67. A zero height gives 1 instead of a division by zero.
float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1;
}

Vector3 Camera::ToView(Vector3 world) const {
    Transform* t = transform();
    Vector3 d = world - t->position();
    return Quaternion::Inverse(t->rotation()) * d;
}

Vector3 Camera::FromView(Vector3 view) const {
    Transform* t = transform();
    return t->position() + t->rotation() * view;
}

// In perspective halfH is the half height at distance 1, hence the division by depth. With a field
// of view of 90, a view point at y = 5, z = 10 gives 0.5 + 0.5 * 0.5 = 0.75. The depth keeps its
// sign, so a negative z marks a point behind the camera.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = ToView(world);
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad / 2);
    float halfW = halfH * aspect();
    float x = v.x, y = v.y;
    if (!orthographic) {
        // Behind the camera the division flips sides, as the engine's own does.
        float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        x /= z;
        y /= z;
    }
    return {0.5f + 0.5f * x / halfW, 0.5f + 0.5f * y / halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad / 2);
    float halfW = halfH * aspect();
    float x = (vp.x * 2 - 1) * halfW, y = (vp.y * 2 - 1) * halfH;
    // Perspective needs a real depth in vp.z: at 0 every viewport point lands on the camera's own
    // position.
    if (!orthographic) {
        x *= vp.z;
        y *= vp.z;
    }
    return FromView({x, y, vp.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect p = pixelRect();
    float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0;
    float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->forward());
    // A second point one unit deeper on the same pixel gives the perspective direction.
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    Matrix4x4 flip;
    // Negates z after the inverse, turning forward from +z to -z. The transform's scale is left
    // out, as in ToView.
    flip.At(2, 2) = -1;
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    orthographic = ctx.Bool(f, "orthographic", orthographic);
    orthographicSize = ctx.Float(f, "orthographicSize", orthographicSize);
    fieldOfView = ctx.Float(f, "fieldOfView", fieldOfView);
    nearClipPlane = ctx.Float(f, "nearClipPlane", nearClipPlane);
    farClipPlane = ctx.Float(f, "farClipPlane", farClipPlane);
    depth = ctx.Float(f, "depth", depth);
    clearColor = ctx.Bool(f, "clearColor", clearColor);
    backgroundColor = ctx.ColorValue(f, "backgroundColor", backgroundColor);
    cullingMask = ctx.Int(f, "cullingMask", cullingMask);
    if (f.contains("rect")) {
        auto& r = f["rect"];
        // The rect is taken whole or not at all: on an error the previous viewport stays.
        if (r.is_array() && r.size() == 4 && r[0].is_number() && r[1].is_number() && r[2].is_number() &&
            r[3].is_number())
            rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        else
            ctx.Error("rect", "expected [x, y, width, height]");
    }
}

}  // namespace engine
