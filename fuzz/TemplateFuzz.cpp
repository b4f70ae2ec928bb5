// A template (prefab JSON) built into objects with every engine and game
// component type registered, the way a screen or level piece is opened, then
// run for a few frames and torn down.

#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "app/App_61.h"
#include "app/GameComponents.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "engine/tween/TweenManager.h"
#include "events/EventMgr.h"
#include "sdk/Mgr.h"
#include "sdk/game/SDKManager.h"

// Runs once per process, so the component types are registered a single time and stay available to
// every later input; the engine itself is built anew per input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    engine::PlayerPrefs::Store().Open(fuzzsupport::ScratchDir() / "prefs.json");
    SDKManager::startCrashReporter = false;
    engine::RegisterCanvasComponents();
    engine::RegisterSceneComponents();
    engine::RegisterSoundComponents();
    RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto tpl = engine::Template::FromText(text, "fuzz.json");
    // Text that yields no template ends the run here, before an engine or any module is created.
    if (!tpl) return 0;
    {
        // Scoped to this block so that each input gets its own engine, and declared first so it is
        // still alive during the resets at the end.
        engine::Engine e;
        engine::TweenManager::Get();
        engine::PhysicsWorld::Get();
        engine::RenderModule::Ensure();
        engine::CanvasModule::Ensure();
        engine::SceneRenderer::Ensure();
        engine::AudioModule::Ensure();
        tpl->Instantiate();
        // Three steps of 1/60 s, about 0.05 s of game time.
        for (int i = 0; i < 3; ++i) e.Tick(1 / 60.f);
        // The scene goes before the registry: a template may hold a BaseScene_61, whose Awake
        // fills App_61, and its OnDestroy still compares itself with that entry.
        e.ClearScene();
        App_61::Reset();
        EventMgr::ResetForTests();
        SDKManager::ResetForTests();
    }
    // The store outlives the engine, so values saved by one input are wiped before the next.
    engine::PlayerPrefs::Store().DeleteAll();
    return 0;
}
