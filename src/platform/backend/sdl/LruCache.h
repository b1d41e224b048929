#pragma once

// A cost-bounded least-recently-used map; the sprite and text caches use it.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace mg::backend {

// A map that forgets its least recently used entries once their total cost
// passes a budget or their number passes a limit, so long runs stay flat.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(size_t costBudget, size_t maxEntries) : budget_(costBudget), maxEntries_(maxEntries) {}

  // The entry for `key`, now the most recently used; null when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->stamp = stamp_;
    return &it->second->value;
  }

  // Adds or replaces an entry; older entries go until the cache fits again.
  // The new entry itself always stays.
  Value& Insert(const Key& key, Value value, size_t cost) {
    Erase(key);
    order_.push_front(Entry{key, std::move(value), cost, stamp_});
    index_.emplace(key, order_.begin());
    total_ += cost;
    Trim();
    return order_.front().value;
  }

  // Entries found or added from now on carry `stamp` (a frame number, say).
  void SetStamp(uint64_t stamp) { stamp_ = stamp; }
  // Forgets the entries last used before `stamp`.
  void EraseOlderThan(uint64_t stamp) {
    // Most recently used first: the old ones are all at the back.
    while (!order_.empty() && order_.back().stamp < stamp) PopBack();
  }
  // Forgets the entries last used before `stamp` that `pick(key, value)` picks.
  template <class Pick>
  void EraseOlderThanIf(uint64_t stamp, Pick pick) {
    for (auto it = order_.begin(); it != order_.end();) {
      if (it->stamp < stamp && pick(it->key, it->value)) {
        total_ -= it->cost;
        index_.erase(it->key);
        it = order_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void SetBudget(size_t costBudget) {
    budget_ = costBudget;
    Trim();
  }

  // Forgets the entry for `key` unless it was used at `stamp` or later.
  void EraseIfOlderThan(const Key& key, uint64_t stamp) {
    auto it = index_.find(key);
    if (it != index_.end() && it->second->stamp < stamp) Erase(it);
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it != index_.end()) Erase(it);
  }

  void Clear() {
    index_.clear();
    order_.clear();
    total_ = 0;
  }

  size_t size() const { return order_.size(); }
  size_t cost() const { return total_; }
  size_t budget() const { return budget_; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
    uint64_t stamp;
  };
  using Position =
      typename std::unordered_map<Key, typename std::list<Entry>::iterator, Hash>::iterator;
  void Erase(Position it) {
    total_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }
  void PopBack() {
    Entry& last = order_.back();
    total_ -= last.cost;
    index_.erase(last.key);
    order_.pop_back();
  }
  void Trim() {
    while ((total_ > budget_ || order_.size() > maxEntries_) && order_.size() > 1) PopBack();
  }
  size_t budget_;
  size_t maxEntries_;
  size_t total_ = 0;
  uint64_t stamp_ = 0;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace mg::backend
