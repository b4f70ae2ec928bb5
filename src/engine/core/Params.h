#pragma once
// The loosely typed parameter list that screens are opened with: callbacks,
// records, text, ints, bools... Getters answer the stored value when its type
// matches, and a default otherwise.

#include <any>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::any> values) : items(values) {}
    template <class... T>
    static Params Of(T&&... values) {
        Params p;
        (p.items.emplace_back(std::forward<T>(values)), ...);
        return p;
    }

    size_t Count() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    void Add(std::any value) { items.push_back(std::move(value)); }
    const std::any& At(size_t i) const { return items.at(i); }

    template <class T>
    bool Is(size_t i) const {
        return i < items.size() && items[i].type() == typeid(T);
    }
    template <class T>
    T Get(size_t i, T fallback = T{}) const {
        if (i >= items.size()) return fallback;
        if (const T* v = std::any_cast<T>(&items[i])) return *v;
        return fallback;
    }
    template <class T>
    const T* Ptr(size_t i) const {
        return i < items.size() ? std::any_cast<T>(&items[i]) : nullptr;
    }
    int GetInt(size_t i, int fallback = 0) const;
    float GetFloat(size_t i, float fallback = 0) const;
    bool GetBool(size_t i, bool fallback = false) const;
    std::string GetString(size_t i, const std::string& fallback = {}) const;

private:
    std::vector<std::any> items;
};

}  // namespace engine
