/*
 * Forwards a component's name, tag and transform queries to its game object, answering null, empty
 * or false when it has none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Handed out by reference, so it has to outlive the call.
const std::string kEmpty;
}

Transform* Component::transform() const {
    return gameObject ? gameObject->transform() : nullptr;
}
const std::string& Component::name() const {
    return gameObject ? gameObject->name : kEmpty;
}
const std::string& Component::tag() const {
    return gameObject ? gameObject->tag : kEmpty;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject && gameObject->tag == t;
}

}  // namespace engine
