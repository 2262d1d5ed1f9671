#pragma once
// Class-wide multicast events. Handlers run in subscription order; subscribing or unsubscribing
// while the event is being raised is safe: newcomers wait for the next raise, and a handler removed
// mid-raise is not called any more.
#include <algorithm>
#include <functional>
#include <vector>

namespace qm {

using EventToken = int;

template <class... Args>
class Event {
 public:
  EventToken Subscribe(std::function<void(Args...)> fn) {
    _entries.push_back({++_nextId, std::move(fn), false});
    return _nextId;
  }
  EventToken operator+=(std::function<void(Args...)> fn) { return Subscribe(std::move(fn)); }

  // Tokens grow with each subscription and compaction keeps the order, so a token is found by
  // binary search; the removed entry lets go of its handler at once and the list is compacted only
  // once half of it is gone. Thousands of goods leaving one event stay linear, not quadratic.
  void Unsubscribe(EventToken token) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), token,
                               [](const Entry& e, EventToken t) { return e.id < t; });
    if (it == _entries.end() || it->id != token || it->removed) return;
    it->removed = true;
    it->fn = nullptr;
    ++_removed;
    if (_raising == 0 && _removed * 2 > _entries.size()) Compact();
  }
  void operator-=(EventToken token) { Unsubscribe(token); }

  void Raise(Args... args) {
    ++_raising;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (_entries[i].removed) continue;
      auto fn = _entries[i].fn;  // the handler may unsubscribe itself while running
      fn(args...);
    }
    if (--_raising == 0 && _removed > 0) Compact();
  }

  void Clear() {
    for (auto& e : _entries)
      if (!e.removed) {
        e.removed = true;
        e.fn = nullptr;
        ++_removed;
      }
    if (_raising == 0) Compact();
  }
  size_t Count() const { return _entries.size() - _removed; }

 private:
  struct Entry {
    EventToken id;
    std::function<void(Args...)> fn;
    bool removed;
  };
  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    _removed = 0;
  }
  std::vector<Entry> _entries;
  size_t _removed = 0;
  EventToken _nextId = 0;
  int _raising = 0;
};

}  // namespace qm
