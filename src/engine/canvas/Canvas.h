#pragma once
// The root of a UI tree. A screen-space canvas is sized to the screen divided
// by its scale factor and placed either over everything (overlay) or in front
// of its camera at planeDistance (camera mode, how the game's UI camera sees
// its layers). Canvases draw in renderOrder: overlay after camera canvases,
// then by camera depth, sortingOrder and creation.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas sorts as a canvas of its own
    float scaleFactor = 1;         // set by a CanvasScaler
    float referencePixelsPerUnit = 100;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The canvas that sorts this one: itself when root or overriding.
    Canvas* SortingCanvas();
    Canvas* rootCanvas();
    // The camera screen points go through (none for overlay or a camera-less canvas).
    Camera* EventCamera() const;
    int renderOrder() const { return order; }

    // Sizes and places a screen-space root canvas from Screen and its camera.
    void UpdateRootTransform();

    static const std::vector<Canvas*>& All();
    // Root and overriding canvases, sorted in draw order (renderOrder set).
    static std::vector<Canvas*> SortedForDrawing();

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    int order = 0;
    long serial = 0;
};

}  // namespace engine
