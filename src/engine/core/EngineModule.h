#pragma once
// A subsystem the engine drives in its frame order (tweens, physics, sound,
// canvas input, bundles...). Modules are owned by the engine and created by
// their own layer; the core knows nothing about them beyond this contract.

#include "engine/core/FastCast.h"

namespace engine {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnFrameBegin() {}                    // after input is latched
    virtual void OnFixedStep(float dt) { (void)dt; }  // inside the fixed-step loop
    virtual void OnUpdate() {}                        // after behaviours' Update and timed routines
    virtual void OnLateUpdate() {}
    virtual void OnEndFrame() {}  // after the destroy queue
    virtual void OnRender() {}
    // Order within a phase: lower first.
    virtual int Order() const { return 0; }

    // This module as a T, or nullptr (GetModule asks this many times a frame).
    template <class T>
    T* As() {
        return FastCast<T>(this, castIndex);
    }

private:
    FastCastIndex castIndex;
};

}  // namespace engine
