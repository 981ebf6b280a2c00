#pragma once
// A map of a few keys (a session's connections) in one sorted vector: found and walked without
// the pointer chasing of a tree, in the same key order.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform::net::detail {

template <class K, class V>
class FlatMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }

  // A walk: the few keys of a session are found sooner so than by halving.
  iterator find(const K& key) {
    iterator it = items_.begin();
    while (it != items_.end() && it->first != key) ++it;
    return it;
  }
  const_iterator find(const K& key) const { return const_cast<FlatMap*>(this)->find(key); }
  size_t count(const K& key) const { return find(key) != items_.end() ? 1 : 0; }
  V& operator[](const K& key) {
    iterator it = lower(key);
    if (it == items_.end() || it->first != key) it = items_.insert(it, value_type(key, V{}));
    return it->second;
  }
  void erase(iterator it) { items_.erase(it); }
  void erase(const K& key) {
    if (const iterator it = find(key); it != items_.end()) items_.erase(it);
  }

 private:
  iterator lower(const K& key) {
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const value_type& item, const K& k) { return item.first < k; });
  }
  std::vector<value_type> items_;
};

}  // namespace platform::net::detail
