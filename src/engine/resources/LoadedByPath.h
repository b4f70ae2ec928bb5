#pragma once
// What one kind of asset (fonts, materials, sprites, sound clips) has loaded,
// by resource path: a second Load of the same path hands out the same object
// until the kind's ClearCache empties the map.

#include <map>
#include <memory>
#include <string>

namespace engine {

template <class T>
std::map<std::string, std::shared_ptr<T>>& LoadedByPath() {
    static std::map<std::string, std::shared_ptr<T>> loaded;
    return loaded;
}

}  // namespace engine
