#pragma once
// A table of the economy configuration: entries in the order the document
// lists them (item order within a game depends on it) with a hash index, since
// the language table is looked up for every label refresh.

#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class ConfigMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear() {
        items.clear();
        index.clear();
    }
    void reserve(size_t n) {
        items.reserve(n);
        index.reserve(n);
    }

    bool contains(const K& key) const { return index.count(key) != 0; }
    V* get(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &items[it->second].second;
    }
    const V* get(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &items[it->second].second;
    }
    // A key listed twice keeps its first position and its last value, as a
    // dictionary filled member by member would.
    V& set(const K& key, V value) {
        auto it = index.find(key);
        if (it != index.end()) return items[it->second].second = std::move(value);
        index.emplace(key, items.size());
        items.emplace_back(key, std::move(value));
        return items.back().second;
    }

private:
    std::vector<value_type> items;
    std::unordered_map<K, size_t> index;
};
