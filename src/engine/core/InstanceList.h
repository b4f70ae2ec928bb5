#pragma once
// The live objects of one kind in the order they joined: the list behind a
// kind's All() (cameras, canvases, the scene renderers). The kind adds itself
// when it starts to count and removes itself when it stops or is deleted.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> all;
        return all;
    }
    // For a new object, which cannot be listed yet.
    static void Add(T* item) { All().push_back(item); }
    // For one that may be listed already (enabled again): listed once.
    static void AddOnce(T* item) {
        auto& all = All();
        if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    }
    static void Remove(T* item) {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), item), all.end());
    }
};

}  // namespace engine
