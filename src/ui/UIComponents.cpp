/*
 * Ties the type names written in templates to the component classes that implement them, one
 * registration per class.
 */
#include "ui/UIComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/CameraScreen.h"
#include "ui/CircleText.h"
#include "ui/ShiPei1_61.h"
#include "ui/ShiPei_61.h"
#include "ui/TextVerticalGradientThreeColor.h"
#include "ui/TextVerticalGradientTwoColor.h"
#include "ui/UIBaseAniFull_61.h"
#include "ui/UIBaseAni_61.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"
#include "ui/fps_61.h"

// Must run before a template naming one of these types is loaded. The strings are template data:
// changing one breaks the templates that use it, even if the class keeps its name. UIBase and the
// two animated bases are registered themselves, so a template can name them directly without a
// subclass.
void RegisterUIComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UIBase>("UIBase");
    ComponentRegistry::Register<UIBaseAni_61>("UIBaseAni_61");
    ComponentRegistry::Register<UIBaseAniFull_61>("UIBaseAniFull_61");
    ComponentRegistry::Register<UIEffect_61>("UIEffect_61");
    ComponentRegistry::Register<ShiPei_61>("ShiPei_61");
    ComponentRegistry::Register<ShiPei1_61>("ShiPei1_61");
    ComponentRegistry::Register<TextVerticalGradientTwoColor>("TextVerticalGradientTwoColor");
    ComponentRegistry::Register<TextVerticalGradientThreeColor>("TextVerticalGradientThreeColor");
    ComponentRegistry::Register<CircleText>("CircleText");
    ComponentRegistry::Register<fps_61>("fps_61");
    ComponentRegistry::Register<CameraScreen>("CameraScreen");
}
