#pragma once
// Named channels of JSON entries that subsystems append to as things happen ("sounds" when a clip
// plays, "events" when an analytics event is logged, "haptics" when the device vibrates ...) and
// that the bridge's drain commands hand out: each drain returns what arrived since the last one.
//
// One journal per engine. Entries are stamped with the frame and game time they were written in.
// A channel that nobody drains keeps only its newest kMaxEntries.
#include <cstddef>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace qm {

class Journal : public EngineService {
 public:
  static constexpr size_t kMaxEntries = 10000;

  // Appends to the current engine's journal (nothing when there is no engine, as in a bare unit
  // test of a producer). An object entry gets "frame" and "time" members unless it has them; any
  // other value is wrapped as {"frame", "time", "value"}.
  static void Write(std::string_view channel, nlohmann::json entry);

  void Append(std::string_view channel, nlohmann::json entry);
  // Everything since the last drain of this channel, oldest first.
  std::vector<nlohmann::json> Drain(std::string_view channel);
  // Without draining.
  const std::deque<nlohmann::json>& Peek(std::string_view channel);
  // Entries dropped from a channel because it was full, since the journal began.
  size_t Dropped(std::string_view channel) const;
  void Clear();

 private:
  struct Channel {
    std::deque<nlohmann::json> entries;
    size_t dropped = 0;
  };
  std::map<std::string, Channel, std::less<>> _channels;
};

}  // namespace qm
