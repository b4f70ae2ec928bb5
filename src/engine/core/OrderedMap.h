#pragma once
// A small map that remembers insertion order, like the platform dictionaries
// the game's records were written against (their documents list entries in
// the order they were added). Lookups are linear: the game's maps are small.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear() { items.clear(); }

    iterator find(const K& key) {
        return std::find_if(items.begin(), items.end(), [&](const value_type& p) { return p.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(items.begin(), items.end(), [&](const value_type& p) { return p.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }
    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        items.emplace_back(key, V{});
        return items.back().second;
    }
    V* get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        items.erase(it);
        return true;
    }
    bool operator==(const OrderedMap& o) const { return items == o.items; }

private:
    std::vector<value_type> items;
};

}  // namespace engine
