#pragma once
// Templates name their components by type ("Image", "Button", "UIGift2_61").
// Each module registers its types once at start-up through an explicit call
// (static initialisers in static libraries would be dropped by the linker).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }
    // nullptr when the type is unknown.
    static std::unique_ptr<Component> Create(const std::string& type);
    static bool Has(const std::string& type);
};

}  // namespace engine
