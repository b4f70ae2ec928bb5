#include "engine/resources/ComponentRegistry.h"

#include <unordered_map>

namespace engine {

namespace {
// Registration happens at start-up on the main thread, before any template is
// built, so the table needs no lock. A function-local static avoids depending
// on the order in which static libraries initialise.
std::unordered_map<std::string, ComponentRegistry::Factory>& Table() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory) {
    // A later registration replaces the earlier one, so a test can swap in its
    // own version of a type.
    if (factory)
        Table()[type] = std::move(factory);
    else
        Table().erase(type);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
    auto it = Table().find(type);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& type) {
    return Table().count(type) > 0;
}

}  // namespace engine
