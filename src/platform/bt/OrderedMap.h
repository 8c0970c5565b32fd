#pragma once
// A small map that keeps its keys in insertion order. The tree variables walk their maps in that
// order (a skill map is scanned "in its key order", first ready skill wins), so a hash map or a
// sorted map would change the game. Sizes are a handful of entries, so lookups are linear.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace hl {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& [k, v] : items) Set(k, v);
    }

    V* Find(const K& key) {
        for (auto& e : items_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    void Set(const K& key, V value) {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            items_.emplace_back(key, std::move(value));
    }
    // Like Set with a value-initialised V for a new key.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    // The others keep their order.
    bool Erase(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { items_.clear(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> items_;
};

}  // namespace hl
