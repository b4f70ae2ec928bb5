/*
 * Gives the singleton base its printable class names and its objects made from templates.
 */
#include "app/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/resources/Resources.h"

namespace SingletonSupport {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence free as the deleter. If demangling fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : type.name();
    // Drop namespaces and template arguments: the phone engine printed the bare class name.
    if (auto lt = s.find('<'); lt != std::string::npos) s = s.substr(0, lt);
    // Template arguments must be gone by now, as they may hold "::" too: "app::Pool<ns::Item>"
    // becomes "app::Pool" and then "Pool", not "Item>".
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

engine::GameObject* InstantiateTemplate(const std::string& resPath) {
    if (!engine::Resources::Exists(resPath)) return nullptr;
    return engine::Resources::Instantiate(resPath);
}

}  // namespace SingletonSupport
