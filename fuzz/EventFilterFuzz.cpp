// The filter text of a filtered emission ("name:Car*;tag:P;layer:5"): parsed
// into rules and walked over listeners registered for scene objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "events/EventMgr.h"
#include "events/SFilter.h"

namespace {
// Never destroyed: the object slot table is a static of the engine library,
// which may be gone before a static of this file would be torn down.
engine::Engine* engineInstance = nullptr;
int calls = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    engineInstance = new engine::Engine();
    const char* names[] = {"Car1", "CarRed", "Post", "", "*", "name:x", "#"};
    int layer = 0;
    for (const char* n : names) {
        auto* obj = engine::GameObject::Create(n);
        obj->tag = layer % 2 ? "Barrier" : "Untagged";
        obj->layer = layer++;
        EventMgr::StartListening("HIT", engine::Ref<engine::GameObject>(obj),
                                 engine::Action([] { ++calls; }));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzzsupport::Text(data, size);
    SFilter rule = SFilter::FromPattern(text);
    rule.Matches(text);
    rule.Matches("Car1");
    rule.Matches("");

    // First line: the event name; the rest: the filter.
    auto cut = text.find('\n');
    std::string name = cut == std::string::npos ? "HIT" : text.substr(0, cut);
    std::string filter = cut == std::string::npos ? text : text.substr(cut + 1);
    EventMgr::EmitEvent(name, filter, 0);
    EventMgr::EmitEvent("HIT", filter, 0);
    return 0;
}
