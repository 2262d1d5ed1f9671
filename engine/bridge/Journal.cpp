/*
 * Keeps a bounded queue of JSON entries per channel name, created on the first append. Producers
 * go through the static Write, which finds the current engine's journal and calls Append; readers
 * either take the queue with Drain or look at it with Peek.
 */
#include "engine/bridge/Journal.h"

#include "engine/time/Time.h"

namespace qm {

void Journal::Write(std::string_view channel, nlohmann::json entry) {
  if (!Engine::HasCurrent()) return;
  Engine::Current().Service<Journal>().Append(channel, std::move(entry));
}

void Journal::Append(std::string_view channel, nlohmann::json entry) {
  // A bare 5 becomes {"value": 5} before the stamps are added, since members can be set only on an
  // object.
  if (!entry.is_object()) entry = nlohmann::json{{"value", std::move(entry)}};
  if (!entry.contains("frame")) entry["frame"] = Time::frameCount();
  if (!entry.contains("time")) entry["time"] = Time::timeAsDouble();
  auto it = _channels.find(channel);
  if (it == _channels.end()) it = _channels.emplace(std::string(channel), Channel{}).first;
  Channel& ch = it->second;
  ch.entries.push_back(std::move(entry));
  // Append number 10001 without a drain discards the oldest entry and makes dropped 1.
  if (ch.entries.size() > kMaxEntries) {
    ch.entries.pop_front();
    ++ch.dropped;
  }
}

std::vector<nlohmann::json> Journal::Drain(std::string_view channel) {
  auto it = _channels.find(channel);
  if (it == _channels.end()) return {};
  std::vector<nlohmann::json> out(std::make_move_iterator(it->second.entries.begin()),
                                  std::make_move_iterator(it->second.entries.end()));
  // The channel itself stays in the map, so its dropped count survives the drain.
  it->second.entries.clear();
  return out;
}

const std::deque<nlohmann::json>& Journal::Peek(std::string_view channel) {
  // Static, so the reference returned for an unknown channel stays valid after the call.
  static const std::deque<nlohmann::json> kEmpty;
  auto it = _channels.find(channel);
  return it == _channels.end() ? kEmpty : it->second.entries;
}

size_t Journal::Dropped(std::string_view channel) const {
  auto it = _channels.find(channel);
  return it == _channels.end() ? 0 : it->second.dropped;
}

// Erases the channels with their dropped counts, and ends the life of references obtained from
// Peek.
void Journal::Clear() { _channels.clear(); }

}  // namespace qm
