#pragma once
// Class-wide multicast events. Handlers run in subscription order; subscribing or unsubscribing
// while the event is being raised is safe: newcomers wait for the next raise, and a handler removed
// mid-raise is not called any more.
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

  void Unsubscribe(EventToken token) {
    for (auto& e : _entries)
      if (e.id == token) e.removed = true;
    if (_raising == 0) Compact();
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
    if (--_raising == 0) Compact();
  }

  void Clear() {
    for (auto& e : _entries) e.removed = true;
    if (_raising == 0) Compact();
  }
  size_t Count() const {
    size_t c = 0;
    for (auto& e : _entries) c += e.removed ? 0 : 1;
    return c;
  }

 private:
  struct Entry {
    EventToken id;
    std::function<void(Args...)> fn;
    bool removed;
  };
  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> _entries;
  EventToken _nextId = 0;
  int _raising = 0;
};

}  // namespace qm
