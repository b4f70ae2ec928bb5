/*
 * Keeps a process-wide table from kind name to a factory and an optional field reader. Create
 * makes the Transform for a node, and ApplyFields later hands the same kind's reader that
 * Transform and its JSON. A second set remembers which kinds were already warned about, and both
 * registering and unregistering clear that mark.
 */
#include "engine/resources/TemplateTransforms.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Kind {
    TemplateTransforms::Factory factory;
    TemplateTransforms::Apply apply;
};
// Main thread only, like every registry filled at start-up.
std::map<std::string, Kind>& Kinds() {
    static std::map<std::string, Kind> kinds;
    return kinds;
}
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

void TemplateTransforms::Register(const std::string& kind, Factory factory, Apply apply) {
    Warned().erase(kind);
    // An empty factory removes the kind, so Create never calls an empty function.
    if (!factory) {
        Kinds().erase(kind);
        return;
    }
    Kinds()[kind] = Kind{std::move(factory), std::move(apply)};
}

void TemplateTransforms::Unregister(const std::string& kind) {
    Kinds().erase(kind);
    Warned().erase(kind);
}

bool TemplateTransforms::Has(const std::string& kind) {
    return Kinds().count(kind) > 0;
}

std::unique_ptr<Transform> TemplateTransforms::Create(const std::string& kind, const std::string& file) {
    auto it = Kinds().find(kind);
    if (it != Kinds().end())
        if (std::unique_ptr<Transform> t = it->second.factory()) return t;
    // insert reports true only for a new name, which limits the log to one line per kind. A
    // factory that returned null ends up here too.
    if (Warned().insert(kind).second)
        Log::Warning(file + ": no \"" + kind + "\" transform is registered; using a plain Transform");
    return std::make_unique<Transform>();
}

void TemplateTransforms::ApplyFields(const std::string& kind, Transform& transform,
                                     const nlohmann::json& fields, TemplateContext& ctx) {
    auto it = Kinds().find(kind);
    if (it != Kinds().end() && it->second.apply) it->second.apply(transform, fields, ctx);
}

}  // namespace engine
