/*
 * Makes the canvas layer available to templates in one call: the rect transform with its field
 * reader goes to the transform registry, and the component classes go to the component registry
 * under string names.
 */
#include "engine/canvas/CanvasComponents.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/LineRenderer.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ParticleSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/SkeletonAnimation.h"
#include "engine/canvas/Text.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateTransforms.h"

namespace engine {

// The string is the key and the template argument the class behind it. The two are written
// separately, so renaming a class leaves the key alone, while changing a string breaks templates
// that use the old name. A new canvas component needs its header included above and its own line
// here.
void RegisterCanvasComponents() {
    // The transform is registered apart from the components and passes ApplyTemplateFields along,
    // the member function that takes its fields from a template.
    TemplateTransforms::Register<RectTransform>("rect", &RectTransform::ApplyTemplateFields);
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
}

}  // namespace engine
